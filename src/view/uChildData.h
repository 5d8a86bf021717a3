// The second layer of a label window: the label body and the version it shows.
#pragma once

#include "view/uChildBasic.h"

class TMediaBody;
class TMediaVersion;
class TDrawObjects;

class TfmChildData : public TfmChildBasic {
    Q_OBJECT
  public:
    using TfmChildBasic::TfmChildBasic;

    TMediaBody* Body = nullptr;
    TMediaVersion* Version = nullptr;
    bool VersionOpened = false;

    // The version's object list; none until a version is opened.
    TDrawObjects* Objects() const;
};
