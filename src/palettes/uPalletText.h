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

// Picture Index (0–16) of the effect list. Pictures 2–13 are a short word bent by the text-art
// engine with that effect.
QImage EffectPicture(int Index);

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
    QTextEdit* M0004ed = nullptr;
    QListWidget* lv = nullptr;

  protected:
    int HelpContext(int Page) const override { return 100 + Page; }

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
    void LoadEditor(const QByteArray& Rtf);
    bool BindingLive() const;
    void RunTextCommand();
};
