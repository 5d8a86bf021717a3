/*
 * Builds the grid as one path, vertical lines then horizontal ones from the origin, and strokes it
 * with a hairline pen in the configured grid colour.
 */
#include "view/Grid.h"

#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"

QPainterPath GridPath(float width, float height, int stepX, int stepY) {
    QPainterPath path;
    // The counter is long long so i * step cannot overflow, and the bound is inclusive: width 50
    // with step 10 gives six lines, at 0, 10 ... 50.
    if (stepX > 0)
        for (long long i = 0; i * stepX <= width; ++i) {
            const double x = double(i * stepX);
            path.moveTo(x, 0);
            path.lineTo(x, height);
        }
    if (stepY > 0)
        for (long long i = 0; i * stepY <= height; ++i) {
            const double y = double(i * stepY);
            path.moveTo(0, y);
            path.lineTo(width, y);
        }
    return path;
}

void PaintGrid(gp::Graphics& g, float bodyWidth, float bodyHeight) {
    const TConfig& c = Config();
    const TColor bgr = c.ColorGrid;
    // The stored colour's low byte moves up to ARGB's red position and its third byte down to
    // blue; green stays, and alpha is 200.
    const gp::ARGB argb =
        (gp::ARGB(200) << 24) | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    g.DrawPath(gp::Pen(argb, 0), GridPath(bodyWidth, bodyHeight, c.WidthGrid, c.HeightGrid));
}
