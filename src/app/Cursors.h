// The pointer pictures of the label windows, cursor numbers 6 to 27, drawn by the program itself.
#pragma once

#include <QCursor>

// The cursor registered under Index (6 to 27); the arrow for anything else.
QCursor MakeAppCursor(int Index);
