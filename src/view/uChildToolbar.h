// The fifth layer of a label window. It adds nothing of its own; it keeps the place where a
// window-level toolbar would go.
#pragma once

#include "view/uChildDraw.h"

class TfmChildToolbar : public TfmChildDraw {
    Q_OBJECT
  public:
    using TfmChildDraw::TfmChildDraw;
};
