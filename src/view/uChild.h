// A label window: one version of a label in a document child of the main window, with its context
// menu and the object commands the main window's menus forward to it.
#pragma once

#include "objects/oDrawObject.h"
#include "view/uChildToolbar.h"

#include <QMenu>

class QAction;
class QDropEvent;

class TfmChild : public TfmChildToolbar {
    Q_OBJECT
  public:
    explicit TfmChild(IChildHost& Host, QWidget* parent = nullptr);
    ~TfmChild() override;

    QMenu* pmView = nullptr;
    QAction *miCut = nullptr, *miCopy = nullptr, *miPaste = nullptr, *miDelete = nullptr;
    QAction *miBringtofront = nullptr, *miSendtoBack = nullptr, *miMoveUp = nullptr, *miMoveDown = nullptr;
    QAction *miPropSeporator = nullptr, *miProps = nullptr, *miEdit = nullptr;
    QAction* miConvertTo = nullptr;
    QAction *miSquare = nullptr, *miPolygon = nullptr, *miEllipse = nullptr, *miCircle = nullptr,
            *miRectangle = nullptr;

    void OpenVersion(TMediaBody* ABody, TMediaVersion* AVersion);
    void SetLabelSize(float Width, float Height);
    void LastZoom();
    void SetRulersVisible(bool On);
    void RefreshPalettes();
    void RepaintDrawing() override { pw->update(); }
    void UpdateCaption();
    int SelectedCount() const;
    template <class T> bool AllSelectedAre() const;
    // The kind (4 or 5) when exactly one rectangle or ellipse is selected, else 0.
    int SingleShapeKind() const;
    void SelectAll();
    bool ShowsVersion(const TMediaVersion* V) const { return Version == V; }
    void PictureCommand(int N);
    void ImageEffect(int Effect);
    void PrintPreview();
    void PrintVersion();
    // The selected object lowest in the drawing order, or none.
    TDrawObject* FirstSelectedObject() const;

    // The context menu's state for the current selection (what pmViewPopup sets).
    void pmViewPopup();
    // True when the menu may open now (not while a line is being drawn).
    bool pwContextPopup() const;

    void miCutClick();
    void miCopyClick();
    void miPasteClick();
    void miDeleteClick() { DeleteSelection(); }
    void miBringtofrontClick();
    void miSendtoBackClick();
    void miMoveUpClick();
    void miMoveDownClick();
    void miPropsClick();
    void miEditClick();
    void miSquareClick();
    void miPolygonClick();
    void miEllipseClick();
    void miCircleClick();
    void miRectangleClick();

    // A picture of another program is on the desktop's clipboard (one we put there does not count).
    static bool ForeignPictureOnClipboard();

    // Places a picture file at a design point as a new, selected picture object with one undo step.
    bool PlacePicture(const QImage& Image, const QPoint& At, const QString& FileName = QString());

  protected:
    void FinishText(int X, int Y) override;
    void DoRefreshPalettes() override { RefreshPalettes(); }

  private:
    void Order(void (TDrawObjects::*Op)());
    void Convert(bool (*Op)(TDrawObjects&), bool Refresh);
    void DropFiles(QDropEvent* e);
    // The selected objects drawn on a transparent picture, for other programs.
    QImage SelectionPicture() const;
    // Puts the picture on the system clipboard, marked as ours.
    static void OfferToOtherPrograms(const QImage& Picture);
};

template <class T> bool TfmChild::AllSelectedAre() const {
    const TDrawObjects* list = Objects();
    return list && list->AllSelectedAre<T>();
}
