// Painting of the gesture feedback (rubber band, point caption, the turn of the angle state, the
// frame of a selected group) and of the grid and the guidelines.
#pragma once

#include "view/DiagramControl.h"

namespace gp {
class Graphics;
}

class TDiagramDraw : public TDiagramControl {
  public:
    using TDiagramControl::TDiagramControl;

    // After everything else of a paint: the band of a band selection, the caption of a handle
    // drag, the rotation corners in the angle state, the frame and handles of a selected group.
    void PaintOverlay(gp::Graphics& Graphics, TEditTool Tool, TDragState State) const;
    // The grid of the settings over the label body.
    void PaintGrid(gp::Graphics& Graphics, float BodyWidth, float BodyHeight) const;
    // The guidelines, across the label and Margin millimetres beyond it.
    void PaintGuides(gp::Graphics& Graphics, float BodyWidth, float BodyHeight, float Margin) const;
};
