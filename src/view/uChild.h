// A label window: one version of a label in a document child of the main window, with its context
// menu and the object commands the main window's menus forward to it.
#pragma once

#include "objects/oDrawObject.h"
#include "view/Arrange.h"
#include "view/uChildToolbar.h"

#include <QMenu>
#include <QPointer>

class QAction;
class QDropEvent;
class TMergeBar;
struct TMergeSource;
class TTextInPlace;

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
    QAction *miDuplicate = nullptr, *miGroup = nullptr, *miUngroup = nullptr, *miRotate = nullptr;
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
    // Pastes what was copied as many times as asked, each copy one grid step on from the one
    // before; one undo step each.
    void miPasteClick();
    // Copies of the selection one grid step away, selected, as one undo step (Ctrl+D).
    void miDuplicateClick();
    void miDeleteClick() { DeleteSelection(); }
    void miBringtofrontClick();
    void miSendtoBackClick();
    void miMoveUpClick();
    void miMoveDownClick();
    // The turning corners for the selection, as a double click or a second click shows them.
    void miRotateClick();
    void miPropsClick();
    void miEditClick();
    void miSquareClick();
    void miPolygonClick();
    void miEllipseClick();
    void miCircleClick();
    void miRectangleClick();

    // The arrange commands, each one undo step (see Arrange.h). Align lines up with the label when
    // the setting says so or when only one piece is selected.
    void AlignCommand(TAlign How);
    void DistributeCommand(bool Horizontally);
    void SameSizeCommand(bool Width, bool Height);
    void CentreOnLabelCommand();
    void RotateCommand(float Degrees);
    void GroupCommand();
    void UngroupCommand();

    // The on-label editor of a rich-text object, while one is open.
    TTextInPlace* TextEditor() const;
    // Opens it for Obj (a rich-text object of this window); with SelectAll the whole text is
    // selected, ready to be typed over.
    bool EditTextInPlace(TDrawObject* Obj, bool SelectAll);
    void EndTextEdit();
    // Scrolls so that a stretch of the label (millimetres) is in view.
    void EnsureVisible(const QRectF& Area);

    // The project's merge data (an empty source: none), with the project's file for a relative
    // name. While the data is there and the version has fields, the record bar shows and the label
    // shows a record's values.
    void SetMerge(const TMergeSource& Source, const QString& ProjectFile);
    // The record bar, at the foot of the window; hidden while there is nothing to browse.
    TMergeBar* MergeBar = nullptr;
    // The merged copy the label shows now, or none when it shows the version's own objects.
    const TDrawObjects* MergedObjects() const { return ShownObjects(); }

    // A picture of another program is on the desktop's clipboard (one we put there does not count).
    static bool ForeignPictureOnClipboard();

    // Places a picture at a design point as a new, selected picture object with one undo step.
    bool PlacePicture(const QImage& Image, const QPointF& At, const QString& FileName = QString());
    // Reads a picture file and places it; a file the decoder refuses is said so (its name and
    // why) and nothing is placed.
    bool PlacePictureFile(const QString& FileName, const QPointF& At);

  protected:
    void FinishText(float X, float Y) override;
    void DoRefreshPalettes() override { RefreshPalettes(); }
    bool EditTextInPlace(TDrawObject* Obj) override { return EditTextInPlace(Obj, false); }
    bool CheckPictureFile(const QString& FileName) override;
    void resizeEvent(QResizeEvent* e) override;
    void ViewChanged() override { PlaceTextEditor(); }
    const TDrawObjects* ShownObjects() const override;

  private:
    // The bar follows the data and the version's fields.
    void UpdateMergeBar();
    QString mergeFolder_; // where a merged picture's relative file name starts
    // The merged copy of the record shown, and what it was made from.
    struct TMergedKey {
        const TMediaVersion* Version = nullptr;
        qint64 Record = 0;
        int UndoCount = -1, RedoCount = -1;
        std::size_t UndoBytes = 0;
        friend bool operator==(const TMergedKey&, const TMergedKey&) = default;
    };
    mutable std::unique_ptr<TDrawObjects> merged_;
    mutable TMergedKey mergedKey_;
    void Order(void (TDrawObjects::*Op)(), const QString& Name);
    // The step between pasted copies: the grid's, or 5 mm without a grid.
    QPointF PasteStep() const;
    void PlaceTextEditor();
    QPointer<TTextInPlace> textEditor_;
    bool editorChanging_ = false;
    void Convert(bool (*Op)(TDrawObjects&), bool Refresh);
    // Where the text palette opened for Obj should not cover the screen: the object, then the
    // label in view.
    QList<QRect> KeepClearOf(const TDrawObject* Obj) const;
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
