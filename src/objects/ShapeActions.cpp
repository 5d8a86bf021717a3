/*
 * Registers the basic object kinds and carries out the shape and picture commands on an object
 * list's selection. Square, Circle, Flip and Fit To Label change the object in place and then
 * record an inverse command built before the change. The conversions build a replacement object
 * and run a replace command through the undo manager. Every recorded step is closed as its own
 * named group.
 */
#include "objects/ShapeActions.h"

#include "base/Graphics.h"
#include "base/Services.h"
#include "objects/BasicCmd.h"
#include "objects/DrawObjectCmd.h"
#include "objects/ImageCmd.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"
#include "undo/UndoMngr.h"

#include <QCoreApplication>

// Each kind is tied to a factory that creates its class for the given list.
void RegisterBasicShapeKinds() {
    RegisterObjectKind(okRectangle, [](TDrawObjects* o) { return std::make_unique<TDrawRectangle>(o); });
    RegisterObjectKind(okEllipse, [](TDrawObjects* o) { return std::make_unique<TDrawEllipse>(o); });
    RegisterObjectKind(okLine, [](TDrawObjects* o) { return std::make_unique<TDrawLine>(o); });
    RegisterObjectKind(okPolygon, [](TDrawObjects* o) { return std::make_unique<TDrawPoligon>(o); });
    RegisterObjectKind(okPicture, [](TDrawObjects* o) { return std::make_unique<TDrawImage>(o); });
}

TDrawObject* SingleSelected(const TDrawObjects& List) {
    // No selection, or two or more selected objects, gives nullptr.
    if (List.SelectedCount() != 1)
        return nullptr;
    return List.Items(List.FirstSelected());
}

namespace {

// Cmd is the inverse of a change already made, so it is added rather than executed. Closing the
// group makes it one named undo step. Without an undo manager the command is dropped and the
// change stays.
void Record(std::unique_ptr<TUndoCmd> Cmd, TUndoCmdKind Kind, const QString& Name) {
    if (TUndoMngr* undo = Services().UndoMngr) {
        undo->Add(std::move(Cmd));
        undo->CloseGroup({Kind}, Name);
    }
}

// Puts Replacement in Source's place, both in the object indices and in the drawing order, through
// the undo manager so that one undo brings the source back.
bool Replace(TDrawObjects& List, TDrawObject* Source, std::unique_ptr<TDrawObject> Replacement,
             const QString& Name) {
    // The replacement enters the list selected and owned by it. Source's index and drawing
    // position are read before the list keeps the replacement, and the command uses them to put it
    // in Source's place.
    Replacement->State = osSelected;
    Replacement->Owner = &List;
    const int index = List.IndexOf(Source);
    const int position = List.DrawingPositionOf(index);
    TDrawObject* kept = List.Keep(std::move(Replacement));
    TReplaceDrawObjectCmd cmd(Source, &List, index, position, kept);
    TUndoMngr* undo = Services().UndoMngr;
    // Without an undo manager the replacement is made directly, and the result is always true.
    if (!undo) {
        cmd.Execute();
        return true;
    }
    // The manager's result is passed on, and the group is closed whether or not it succeeded.
    const bool ok = undo->Execute(cmd);
    undo->CloseGroup({ckObjects}, Name);
    return ok;
}

template <class T> T* SingleSelectedAs(const TDrawObjects& List) {
    return dynamic_cast<T*>(SingleSelected(List));
}

// Exactly a rectangle or an ellipse: the polygon and the rounded rectangle are not what the menu
// offers these conversions for.
TDrawRectangle* SelectedRectangle(const TDrawObjects& List) {
    auto* r = SingleSelectedAs<TDrawRectangle>(List);
    // The cast also accepts subclasses of the rectangle; the Kind check narrows it to a plain
    // rectangle.
    return r && r->Kind == okRectangle ? r : nullptr;
}

TDrawEllipse* SelectedEllipse(const TDrawObjects& List) {
    auto* e = SingleSelectedAs<TDrawEllipse>(List);
    return e && e->Kind == okEllipse ? e : nullptr;
}

TDrawImage* FirstSelectedPicture(const TDrawObjects& List) {
    const int i = List.FirstSelected();
    // Only the first selected object counts, even when more are selected. A negative index means
    // nothing is selected, and a non-picture gives nullptr.
    return i < 0 ? nullptr : dynamic_cast<TDrawImage*>(List.Items(i));
}

bool Flip(TDrawObjects& List, int Type) {
    TDrawImage* pic = FirstSelectedPicture(List);
    if (!pic)
        return false;
    // A missing or null image is left as it is, but the step is still recorded. Types 4 and 6 are
    // their own inverse, so a command holding the same Type undoes the flip. Type 4 is named "Flip
    // Horizontal" and any other type "Flip Vertical".
    if (pic->Image && !pic->Image->isNull())
        *pic->Image = gp::RotateFlip(*pic->Image, Type);
    Record(std::make_unique<TRotateFlipCmd>(pic, Type), ckImage,
           Type == 4 ? QCoreApplication::translate("Zarvello", "Flip Horizontal")
                     : QCoreApplication::translate("Zarvello", "Flip Vertical"));
    return true;
}

} // namespace

bool ConvertToSquare(TDrawObjects& List) {
    TDrawRectangle* r = SelectedRectangle(List);
    if (!r)
        return false;
    // The old frame is captured before Width changes. For example, a 40 × 25 rectangle becomes 25
    // × 25, and undo brings back 40.
    auto undo = std::make_unique<TRectCmd>(r, r->X, r->Y, r->Width, r->Height);
    r->Width = r->Height;
    Record(std::move(undo), ckGeometry, QCoreApplication::translate("Zarvello", "Square"));
    return true;
}

bool ConvertToCircle(TDrawObjects& List) {
    TDrawEllipse* e = SelectedEllipse(List);
    if (!e)
        return false;
    // As for Square: an ellipse of 30 × 18 becomes 18 × 18.
    auto undo = std::make_unique<TRectCmd>(e, e->X, e->Y, e->Width, e->Height);
    e->Width = e->Height;
    Record(std::move(undo), ckGeometry, QCoreApplication::translate("Zarvello", "Circle"));
    return true;
}

bool ConvertToPolygon(TDrawObjects& List) {
    TDrawRectangle* r = SelectedRectangle(List);
    if (!r)
        return false;
    auto p = std::make_unique<TDrawPoligon>(&List);
    // The polygon takes its shape from the rectangle's frame.
    p->AssignFromFrame(*r);
    return Replace(List, r, std::move(p), QCoreApplication::translate("Zarvello", "Convert To Polygon"));
}

bool ConvertToEllipse(TDrawObjects& List) {
    TDrawRectangle* r = SelectedRectangle(List);
    if (!r)
        return false;
    auto e = std::make_unique<TDrawEllipse>(&List);
    e->AssignObject(*r);
    return Replace(List, r, std::move(e), QCoreApplication::translate("Zarvello", "Convert To Ellipse"));
}

bool ConvertToRectangle(TDrawObjects& List) {
    TDrawEllipse* e = SelectedEllipse(List);
    if (!e)
        return false;
    auto r = std::make_unique<TDrawRectangle>(&List);
    r->AssignRounded(*e);
    return Replace(List, e, std::move(r), QCoreApplication::translate("Zarvello", "Convert To Rectangle"));
}

bool FlipHorizontal(TDrawObjects& List) {
    return Flip(List, 4);
}

bool FlipVertical(TDrawObjects& List) {
    return Flip(List, 6);
}

bool FitToLabel(TDrawObjects& List, float LabelWidth, float LabelHeight) {
    TDrawImage* pic = FirstSelectedPicture(List);
    if (!pic)
        return false;
    // The frame is saved before the picture is moved. With a 100 × 50 label, a picture at (10, 5)
    // sized 30 × 20 becomes (0, 0) sized 100 × 50, and undo restores the old frame.
    auto undo = std::make_unique<TRectCmd>(pic, pic->X, pic->Y, pic->Width, pic->Height);
    pic->X = 0;
    pic->Y = 0;
    pic->Width = LabelWidth;
    pic->Height = LabelHeight;
    Record(std::move(undo), ckGeometry, QCoreApplication::translate("Zarvello", "Fit To Label"));
    return true;
}
