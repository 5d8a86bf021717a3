// The pointer pictures of the label windows, cursor numbers 6 to 27, drawn by the program itself.
#pragma once

#include <QCursor>

// The cursor registered under Index (6 to 27); the arrow for anything else. The picture is drawn
// for a device pixel ratio (0: the highest of the desktop's screens), so that it is sharp on a
// high-density screen; its size and hot spot stay the same in view pixels.
QCursor MakeAppCursor(int Index, qreal Ratio = 0);
