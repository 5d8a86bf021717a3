// What a label window needs of the frame that holds it: the current tool, the cursors, the status
// bar, the palettes and the dialogs. The main window implements it; tests drive label windows with
// a small host of their own.
#pragma once

#include "view/DiagramBasic.h"

#include <QList>
#include <QRect>
#include <QString>

class QCursor;
class QImage;
class TDrawObject;
class TDrawObjects;
class TMediaBody;
class TMediaVersion;
class TfmChild;

class IChildHost {
  public:
    virtual ~IChildHost() = default;

    virtual TEditTool CurrentTool() const = 0;
    // Checks the select tool's action and button and makes etSelect the current tool (which runs
    // the tool change of the active window).
    virtual void SwitchToSelectTool() = 0;
    // The cursor registered under Index (6 to 27); the arrow for 0 and unknown numbers.
    virtual QCursor AppCursor(int Index) const = 0;
    // The third panel of the status bar.
    virtual void SetPointerText(const QString& Text) = 0;

    virtual void ChildActivated(TfmChild* Child) = 0;
    virtual void ChildDeactivated(TfmChild* Child) = 0;
    virtual void ChildDestroyed(TfmChild* Child) = 0;
    // The zoom of the active window changed: check the zoom action with this tag only.
    virtual void CheckZoomAction(int Zoom) = 0;

    // The picture-open dialog; an empty name when the user cancels.
    virtual QString ChoosePictureFile() = 0;

    // Palettes: each call reaches only palettes that exist (and, for the refresh, are visible).
    virtual void RefreshPalettes(TDrawObject* First) = 0;
    // The window's selection (or what our clipboard holds) may have changed: what the commands
    // need follows.
    virtual void SelectionChanged(TfmChild* Child) = 0;
    // Shows the text palette for Obj; ForTyping selects its whole text and puts the keyboard there.
    // KeepClear: where on the screen the palette should not cover, the most important first.
    virtual void ShowTextPalette(TDrawObject* Obj, bool ForTyping = false,
                                 const QList<QRect>& KeepClear = {}) = 0;
    virtual void ShowPropertiesPalette(TDrawObject* Obj) = 0;
    virtual void ShowVersionLayers(TMediaVersion* Version) = 0;
    // Objects have left List (delete, cut, conversion): palettes let go of them.
    virtual void ObjectsGone(TDrawObjects* List) = 0;
    // List is about to go with its window: palettes let go of everything in it.
    virtual void ListClosing(TDrawObjects* List) = 0;

    // Tells the user something went wrong (a picture that cannot be read).
    virtual void ShowMessage(const QString& Text) = 0;

    // A project file was dropped on the window: it opens as File > Open would open it.
    virtual void OpenDroppedProject(const QString& FileName) = 0;

    // Dialogs reached from the window; each returns whether the user confirmed.
    virtual bool RunImageEffect(TDrawObject& Picture, int Effect) = 0;
    virtual bool RunPrintPreview(TMediaBody& Body, TMediaVersion& Version) = 0;
    virtual void RunPrintVersion(TMediaBody& Body, TMediaVersion& Version) = 0;
};
