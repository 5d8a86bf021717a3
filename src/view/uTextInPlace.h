// The on-label text editor: a rich-text object opened for typing where it stands, at the window's
// zoom and turned with the object. It reads and writes the object's RTF with the same reader and
// writer as the text palette, so both show the same document; every change becomes a text command,
// and a burst of typing is one undo step. Ctrl+B, Ctrl+I and Ctrl+U set bold, italic and underline.
#pragma once

#include <QByteArray>
#include <QGraphicsView>
#include <QString>

class QGraphicsScene;
class QGraphicsTextItem;
class QTextCharFormat;
class QTextDocument;
class TDrawRichText;

class TTextInPlace : public QGraphicsView {
    Q_OBJECT
  public:
    // Opens over Parent (the drawing area) for Obj; Scale is screen pixels per millimetre.
    TTextInPlace(QWidget* Parent, TDrawRichText* Obj);
    ~TTextInPlace() override;

    // Places the editor over the object for the window's scale and the drawing area's origin (the
    // viewport pixel of label point (0, 0)).
    void Place(double PixelsPerUnit, const QPointF& Origin);
    void SelectAll();
    // Turns bold, italic or underline on for the selection when it is not on everywhere in it, off
    // otherwise; without a selection, for what is typed next.
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();

    TDrawRichText* Object() const { return obj_; }
    // True while the editor's own change runs through the history (whose report must not close it).
    bool Applying() const { return applying_; }
    QTextDocument* Document() const;
    QGraphicsTextItem* Item() const { return item_; }

  signals:
    // The object's text changed (after its command ran).
    void TextChanged();
    // The editor wants to close (Escape, or the focus went elsewhere).
    void Finished();

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    static bool FormatKey(const QKeyEvent& e);
    void Changed();
    void MergeFormat(const QTextCharFormat& Format);

    TDrawRichText* obj_;
    QGraphicsScene* scene_;
    QGraphicsTextItem* item_;
    bool loading_ = false;
    bool applying_ = false;
    // True while the typing goes on a burst that the next key may join.
    bool burst_ = false;
    // The name of the step a change of format makes; empty while the user types.
    QString stepName_;
};
