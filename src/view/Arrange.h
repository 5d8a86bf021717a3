// The arrange commands on the selection of an object list: align, distribute, same size, centre
// on the label, turn by a quarter, group and ungroup, duplicate and paste. Each records one named
// undo step in the process-wide undo manager and returns whether anything changed.
//
// A group counts as one piece: it aligns, distributes and resizes by its bounds, so that its
// objects keep their places relative to each other. Locked objects (and groups holding one) are
// left where they are.
#pragma once

#include "base/Services.h"

#include <QRectF>

#include <vector>

class TDrawObject;
class TDrawObjects;

enum TAlign : std::uint8_t { alLeft, alCentre, alRight, alTop, alMiddle, alBottom };

// How many pieces (groups, and objects of no group) the selection holds.
int SelectedPieces(const TDrawObjects& List);
// Aligns the pieces of the selection with one another (to the selection's bounds) or, with Label
// not empty, with the label. A single piece always aligns with the label.
bool AlignSelected(TDrawObjects& List, TAlign How, const QRectF& Label);
// Spreads three or more pieces so that the gaps between them are equal; the outermost stay.
bool DistributeSelected(TDrawObjects& List, bool Horizontally);
// Gives every piece the width and/or height of the piece of the first selected object (the rearmost
// one), keeping its top-left corner.
bool SameSizeSelected(TDrawObjects& List, bool Width, bool Height);
// Moves the selection as a whole so that its middle is the label's.
bool CentreOnLabel(TDrawObjects& List, const QRectF& Label);
// Turns the selection about the middle of its bounds.
bool RotateSelected(TDrawObjects& List, float Degrees);
// Makes the selected objects one new group (two or more objects), or takes them out of their groups.
bool GroupSelected(TDrawObjects& List);
bool UngroupSelected(TDrawObjects& List);
// Whether the selection holds two or more objects, or any grouped one.
bool CanGroup(const TDrawObjects& List);
bool CanUngroup(const TDrawObjects& List);
// Copies of the selection moved by (DX, DY), selected instead of it, as one step.
std::vector<TDrawObject*> DuplicateSelected(TDrawObjects& List, float DX, float DY);
// Copies of the clipboard entries moved by (DX, DY), selected, as one step.
std::vector<TDrawObject*> PasteClipboard(TDrawObjects& List, const TClipboardList& Clipboard, float DX,
                                         float DY);
// Records the insertion of objects just added to List as one step with the given name.
void RecordInserted(TDrawObjects& List, const std::vector<TDrawObject*>& Added, const QString& Name);
