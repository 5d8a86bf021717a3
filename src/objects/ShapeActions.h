// The shape commands of the label window and the main menu, as operations on an object list:
// "Convert To" between rectangles, ellipses and polygons, and the picture commands. Each acts on
// the list's selection and records its undo in the process-wide undo manager.
#pragma once

class TDrawObjects;
class TDrawObject;

// The kinds whose classes live here (rectangle, ellipse, line, polygon, picture) join CreateObject.
// Safe to call more than once.
void RegisterBasicShapeKinds();

// The single selected object, or none when not exactly one is selected.
TDrawObject* SingleSelected(const TDrawObjects& List);

// "Square" on a rectangle and "Circle" on an ellipse: Width := Height, one undo step. False when
// the selection does not fit.
bool ConvertToSquare(TDrawObjects& List);
bool ConvertToCircle(TDrawObjects& List);
// Replace the single selected rectangle by a polygon of its unrotated corners, by an ellipse, or
// the single selected ellipse by a rounded rectangle; one undo step puts the source back.
bool ConvertToPolygon(TDrawObjects& List);
bool ConvertToEllipse(TDrawObjects& List);
bool ConvertToRectangle(TDrawObjects& List);

// Picture commands on the first selected object when it is a picture.
bool FlipHorizontal(TDrawObjects& List);
bool FlipVertical(TDrawObjects& List);
// Origin to (0, 0), size to the label's; rotation and skews stay.
bool FitToLabel(TDrawObjects& List, float LabelWidth, float LabelHeight);
