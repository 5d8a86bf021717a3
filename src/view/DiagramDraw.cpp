/*
 * Paints the editor's overlay on top of the label and the grid and guidelines under it. The
 * overlay is chosen by state: in the angle state, the turned frame, its corner markers, the centre
 * cross and, while turning, the angle so far; otherwise the frame and eight handles of a selected
 * group. Once the pointer has left StartPoint, it also draws the rubber band or the picture frame,
 * and the point caption during a handle drag.
 */
#include "view/DiagramDraw.h"

#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "objects/DrawUtils.h"
#include "objects/oDrawObject.h"
#include "view/Grid.h"

#include <QFont>

#include <cmath>

namespace {

// A round marker with an arrow bent around it: the corner that turns the selection.
void AddRotationMarker(QPainterPath& Path, const QPointF& C, double R) {
    // All corner markers go into one path, so the caller fills and outlines them with two calls.
    Path.addEllipse(C, R, R);
}

} // namespace

void TDiagramDraw::PaintOverlay(gp::Graphics& Graphics, TEditTool Tool, TDragState State) const {
    const double h = HandleSize();
    // The group frame below is skipped in these two states, so only the rotation frame shows.
    if (State == dsAngleCursor || State == dsRotating) {
        if (objects_ && objects_->SelectedCount() > 0) {
            const std::array<QPointF, 4> corners = RotationCorners();
            QPainterPath frame;
            // Joining the corners in order and closing the path draws the frame at its turned
            // angle, not as an upright rectangle.
            frame.moveTo(corners[0]);
            for (int i = 1; i < 4; ++i)
                frame.lineTo(corners[std::size_t(i)]);
            frame.closeSubpath();
            Graphics.DrawPath(gp::Pen(0xFF0078D7, 0, gp::DashDash), frame);
            QPainterPath markers;
            for (const QPointF& c : corners)
                AddRotationMarker(markers, c, h * 0.75);
            Graphics.FillPath(gp::Brush::Solid(0xFF0078D7), markers);
            Graphics.DrawPath(gp::Pen(0xFFFFFFFF, 0), markers);
            // The point the selection turns about.
            const QPointF c = RotationCentre();
            QPainterPath cross;
            cross.moveTo(c.x() - h, c.y());
            cross.lineTo(c.x() + h, c.y());
            cross.moveTo(c.x(), c.y() - h);
            cross.lineTo(c.x(), c.y() + h);
            Graphics.DrawPath(gp::Pen(0xFF0078D7, 0), cross);
            if (State == dsRotating) {
                // The angle turned so far, in a box beside the pointer, the same size at every zoom.
                const double size = h * 1.6;
                QFont font(QStringLiteral("Arial"));
                font.setPixelSize(std::max(1, int(std::lround(size))));
                const QString text = QStringLiteral("%1°").arg(double(rotation_), 0, 'f', 1);
                // The width is estimated per character: "12.5°" has 5 characters, giving size *
                // (0.62 * 5 + 0.6) = size * 3.7.
                const QRectF box(CurrentPoint.x() + h, CurrentPoint.y() + h,
                                 size * 0.62 * text.size() + size * 0.6, size * 1.4);
                Graphics.FillRectangle(gp::Brush::Solid(0xF0FFFFFF), box);
                Graphics.DrawRectangle(gp::Pen(0xFF0078D7, 0), box);
                Graphics.DrawString(text, font, gp::Brush::Solid(0xFF000000), box, Qt::AlignCenter);
            }
        }
    }
    const QRectF group = GroupFrame();
    // GroupFrame is empty unless the selection is exactly one group of several objects.
    if (!group.isEmpty() && State != dsAngleCursor && State != dsRotating) {
        Graphics.DrawRectangle(gp::Pen(0xFF00A0A0, 0, gp::DashDash), group);
        QPainterPath handles;
        for (TFrameHandle hd :
             {fhTopLeft, fhTopRight, fhBottomRight, fhBottomLeft, fhTop, fhRight, fhBottom, fhLeft})
            AddHandleSquare(handles, group.topLeft() +
                                         HandlePosition(hd, float(group.width()), float(group.height())));
        DrawHandles(Graphics, handles);
    }
    // While the pointer has not moved from StartPoint there is no band, frame or caption to draw.
    if (CurrentPoint == StartPoint)
        return;
    const gp::Pen pen(0x64000000, 0); // black, alpha 100, hairline
    // The rubber band, and the frame the picture tool drags out before it asks for the file.
    if ((Tool == etSelect && State == dsRubberBand) || (Tool == etImage && State == dsCreating))
        Graphics.DrawRectangle(pen, RectFromCorners(StartPoint, CurrentPoint));
    if (State == dsHandleDrag)
        DrawPointCaption(Graphics, CurrentPoint.x(), CurrentPoint.y());
}

void TDiagramDraw::PaintGrid(gp::Graphics& Graphics, float BodyWidth, float BodyHeight) const {
    ::PaintGrid(Graphics, BodyWidth, BodyHeight);
}

void TDiagramDraw::PaintGuides(gp::Graphics& Graphics, float BodyWidth, float BodyHeight,
                               float Margin) const {
    if (GuidesX.empty() && GuidesY.empty())
        return;
    // Each guide runs past the label by Margin at both ends.
    QPainterPath path;
    for (float x : GuidesX) {
        path.moveTo(x, -Margin);
        path.lineTo(x, BodyHeight + Margin);
    }
    for (float y : GuidesY) {
        path.moveTo(-Margin, y);
        path.lineTo(BodyWidth + Margin, y);
    }
    const TColor c = Config().ColorGuidlines;
    // Black, the default, would vanish on dark designs: guidelines then show in a clear blue.
    const gp::ARGB argb =
        c == 0 ? 0xFF1E90FF : (0xFF000000 | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
    Graphics.DrawPath(gp::Pen(argb, 0, gp::DashDash), path);
}
