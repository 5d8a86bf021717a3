// The grid of a label window: lines every WidthGrid and HeightGrid millimetres over the label
// body, drawn in one hairline path.
#pragma once

#include <QPainterPath>

namespace gp {
class Graphics;
}

// Vertical lines at 0, stepX, 2·stepX ... up to the width, then horizontal ones likewise. A step
// of 0 or less draws no lines in that direction.
QPainterPath GridPath(float width, float height, int stepX, int stepY);

// Draws the grid of the current settings (WidthGrid, HeightGrid, ColorGrid at alpha 200).
void PaintGrid(gp::Graphics& g, float bodyWidth, float bodyHeight);
