// An object's style as the format palette, the object properties dialog and Copy Style see it: the
// outline, the face and shadow fillings and where the shadow falls. A rich text whose box has no
// format of its own shows a clear box, since that is what it draws, and the first change of its
// style gives the box its format, starting from that clear box.
#pragma once

#include "objects/FormatObject.h"
#include "undo/UndoCmd.h"

#include <memory>
#include <vector>

class TDrawObject;

struct TObjectStyle {
    TOutlineFormat Outline;
    TFillingFormat Front;
    TFillingFormat Shadow;
    float ShadowOfset = 0;
    float ShadowAngle = 0;
};

// The style Obj shows.
TObjectStyle ShownStyle(const TDrawObject& Obj);
// For a rich text whose box has no format of its own: the command that gives it one, clear
// (no filling, outline or shadow) until the commands that follow it set more; none for any other
// object. Undone by the same command with the mark and the kinds it replaced, so that undoing
// gives back the stored format as it was.
std::unique_ptr<TUndoCmd> OwnBoxCmd(TDrawObject* Obj);
// The commands that give Obj Style: OwnBoxCmd first when anything differs from what Obj shows,
// then one for each value that differs. Empty when Obj already shows Style.
std::vector<std::unique_ptr<TUndoCmd>> StyleCmds(TDrawObject* Obj, const TObjectStyle& Style);
