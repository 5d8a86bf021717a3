// Painting of the gesture feedback (rubber band, point caption) and of the grid.
#pragma once

#include "view/DiagramControl.h"

namespace gp {
class Graphics;
}

class TDiagramDraw : public TDiagramControl {
  public:
    using TDiagramControl::TDiagramControl;

    // After everything else of a paint: the band of a band selection, the caption of a handle drag.
    void PaintOverlay(gp::Graphics& Graphics, TEditTool Tool, TDragState State) const;
    // The grid of the settings over the label body.
    void PaintGrid(gp::Graphics& Graphics, float BodyWidth, float BodyHeight) const;
};
