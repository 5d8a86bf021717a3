// TfmText: the text palette. It edits the RTF of the selected rich-text or text-art object in a rich
// text editor read and written by the project's own RTF reader and writer, so that the palette and
// the label show the same document; every change becomes one undoable text command. Its second page
// picks the effect of a text-art object.
#pragma once

#include "palettes/uPallet.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QTextDocument;
class QTextEdit;
class QToolBar;
class QToolButton;
class TColorButton;
class TDrawObject;
class TDrawRichText;
class TDrawTextArt;

inline constexpr int EffectPictureCount = 17;
inline constexpr int EffectPictureSize = 48;

// Picture Index (0–16) of the effects. Pictures 2–13 are a short word bent by the text-art engine
// with that effect; the others stand for nothing the text art can do and are not offered.
QImage EffectPicture(int Index);
// The name of effect Kind (2–13) as the effect lists show it.
QString EffectName(int Kind);
// Fills an effect list with the twelve effects (row r is effect r + 2), named, with their pictures.
void FillEffectList(QListWidget* List);
// The effect of a row of such a list, and the row of an effect (-1 for none).
inline int EffectOfRow(int Row) {
    return Row >= 0 ? Row + 2 : -1;
}
inline int RowOfEffect(int Effect) {
    return Effect >= 2 && Effect <= 13 ? Effect - 2 : -1;
}

class TfmText : public TfmPallet {
    Q_OBJECT
  public:
    explicit TfmText(TPaletteHost* Host);

    void BindObject(TDrawObject* Object);
    void BindRichText(TDrawRichText* Object);
    void BindTextArt(TDrawTextArt* Object);
    void Unbind();
    // What ShowTextPalette does after showing: with nothing bound the size box is emptied.
    void AfterShow();
    // The effect marked in the list, or -1 when no text art is bound.
    int MarkedEffect() const;
    // After binding a new object: the whole text selected and the keyboard in the editor, so that
    // typing replaces the starting text.
    void FocusForTyping();
    // The column names of the project's merge data (none: no data): "Insert field" offers them as
    // ${Name} at the editor's cursor, and hides while there are none.
    void SetMergeColumns(const QStringList& Columns);

    TDrawRichText* BoundRichText = nullptr;
    TDrawTextArt* BoundTextArt = nullptr;
    bool Updating = false;
    // The colour of the font dialog's font: the face colour a text-art object gets with its text.
    QColor FontColor = Qt::black;
    // Turns the editor's document into the RTF a command sets; the project's RTF writer unless a test
    // puts something else in.
    std::function<QByteArray(const QTextDocument&)> RtfOf;

    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QComboBox* FontName = nullptr;
    QLineEdit* FontSize = nullptr;
    QWidget* UpDown1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    TColorButton* btnTextBkgnd = nullptr;
    QToolButton* LeftAlign = nullptr;
    QToolButton* CenterAlign = nullptr;
    QToolButton* RightAlign = nullptr;
    QToolButton* btnBold = nullptr;
    QToolButton* btnItalic = nullptr;
    QToolButton* btnUnderline = nullptr;
    QTextEdit* M0004ed = nullptr;
    QListWidget* lv = nullptr;
    QWidget* pnFields = nullptr;
    QToolButton* btnInsertField = nullptr;
    QMenu* pmFields = nullptr;

  protected:
    int HelpContext(int Page) const override { return 100 + Page; }
    bool eventFilter(QObject* Watched, QEvent* E) override;

  private:
    void EditorChanged();
    void SelectionChanged();
    void FontNameChanged(const QString& Name);
    void FontSizeChanged();
    void AlignClicked(int Tag);
    void FontDialogClicked();
    void BackgroundChanged();
    void EffectClicked(int Index);
    void EnableTextControls(bool On);
    void StyleClicked(int Which);
    // The editor's paper: white, or dark grey when the text is too light to read on white.
    void UpdatePaper();
    void LoadEditor(const QByteArray& Rtf);
    bool BindingLive() const;
    // Typing: the change came from keys typed, and a burst of them is one undo step.
    void RunTextCommand(bool Typing);
    // Runs a change of the format, which is an undo step of its own.
    void Formatting(const std::function<void()>& Change);
    bool formatting_ = false;
    // The next typing starts a new undo step rather than joining the burst before.
    bool burstEnded_ = false;
};
