#include "view/uTextInPlace.h"

#include "base/Exceptions.h"
#include "base/Services.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "text/oDrawRichText.h"
#include "undo/UndoMngr.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <exception>

namespace {
// Document pixels per millimetre: rich text is laid out at 96 dpi.
constexpr double DocPixelsPerUnit = 96 / 25.4;
// A pause longer than this ends a burst of typing, and the next key starts a new undo step.
constexpr int BurstMs = 1500;
} // namespace

TTextInPlace::TTextInPlace(QWidget* Parent, TDrawRichText* Obj)
    : QGraphicsView(Parent), obj_(Obj), scene_(new QGraphicsScene(this)), item_(new QGraphicsTextItem) {
    setObjectName(QStringLiteral("edtTextInPlace"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setBackgroundBrush(Qt::white);
    setStyleSheet(QStringLiteral("QGraphicsView { border: 1px solid #0078d7; }"));
    setScene(scene_);
    scene_->addItem(item_);
    item_->setTextInteractionFlags(Qt::TextEditorInteraction);
    QTextDocument* doc = item_->document();
    doc->setDocumentMargin(0);
    loading_ = true;
    const QByteArray& rtf = obj_->RtfText;
    if (!ReadRtf(std::string_view(rtf.constData(), std::size_t(rtf.size())), *doc))
        doc->clear();
    loading_ = false;
    item_->setTextWidth(std::max(1.0, double(obj_->Width) * DocPixelsPerUnit));
    connect(doc, &QTextDocument::contentsChanged, this, &TTextInPlace::Changed);
    item_->setFocus();
}

TTextInPlace::~TTextInPlace() = default;

QTextDocument* TTextInPlace::Document() const {
    return item_->document();
}

void TTextInPlace::Place(double PixelsPerUnit, const QPointF& Origin) {
    const double s = PixelsPerUnit / DocPixelsPerUnit;
    setTransform(QTransform::fromScale(s, s));
    item_->setTextWidth(std::max(1.0, double(obj_->Width) * DocPixelsPerUnit));
    item_->setRotation(obj_->Angle);
    // The box is the object's frame, or the text when it runs longer.
    const double h = std::max(double(obj_->Height) * DocPixelsPerUnit, item_->boundingRect().height());
    const QRectF own(0, 0, item_->textWidth(), h);
    const QRectF bounds = item_->mapRectToScene(own);
    setSceneRect(bounds);
    const QPointF at = Origin + QPointF(obj_->X, obj_->Y) * PixelsPerUnit + bounds.topLeft() * s;
    setGeometry(QRect(at.toPoint(), (bounds.size() * s).toSize() + QSize(2, 2)));
}

void TTextInPlace::SelectAll() {
    QTextCursor c(item_->document());
    c.select(QTextCursor::Document);
    item_->setTextCursor(c);
}

void TTextInPlace::MergeFormat(const QTextCharFormat& Format) {
    // A format key ends the burst of typing before it: the text typed so far is one step, the
    // format another, and what is typed next a third. Without a selection the format applies to
    // what is typed next, as in every word processor; the text already there stays as it is.
    burst_ = false;
    QTextCursor c = item_->textCursor();
    stepName_ = QCoreApplication::translate("Zarvello", "Text Format");
    c.mergeCharFormat(Format);
    item_->setTextCursor(c);
    stepName_.clear();
    burst_ = false;
}

void TTextInPlace::ToggleBold() {
    QTextCharFormat f;
    f.setFontWeight(item_->textCursor().charFormat().fontWeight() > QFont::Normal ? QFont::Normal
                                                                                  : QFont::Bold);
    MergeFormat(f);
}

void TTextInPlace::ToggleItalic() {
    QTextCharFormat f;
    f.setFontItalic(!item_->textCursor().charFormat().fontItalic());
    MergeFormat(f);
}

void TTextInPlace::ToggleUnderline() {
    QTextCharFormat f;
    f.setFontUnderline(!item_->textCursor().charFormat().fontUnderline());
    MergeFormat(f);
}

void TTextInPlace::Changed() {
    if (loading_)
        return;
    TUndoMngr* undo = Services().UndoMngr;
    if (!undo || !obj_->Owner || obj_->Owner->IndexOf(obj_) < 0)
        return;
    const QByteArray rtf = QByteArray::fromStdString(WriteRtf(*item_->document()));
    // Typing joins the burst it belongs to; a change of format is a step of its own, which no
    // typing joins.
    const bool typing = stepName_.isEmpty();
    const QString key = typing ? QStringLiteral("text:%1").arg(quintptr(obj_)) : QString();
    const QString name = typing ? QCoreApplication::translate("Zarvello", "Typing") : stepName_;
    applying_ = true;
    try {
        if (typing && burst_)
            undo->Extend(key, BurstMs);
        TDrawRichTextCmd cmd(obj_, rtf);
        undo->Execute(cmd);
        undo->CloseGroup({ckText}, name, key);
    } catch (const std::exception&) {
        // The text stays in the editor; the next key tries again.
        undo->CloseGroup({ckText}, name, key);
    }
    burst_ = typing;
    applying_ = false;
    emit TextChanged();
}

bool TTextInPlace::event(QEvent* e) {
    // The format keys are the editor's own, whatever the windows around it bind to them.
    if (e->type() == QEvent::ShortcutOverride && FormatKey(*static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QGraphicsView::event(e);
}

bool TTextInPlace::FormatKey(const QKeyEvent& e) {
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
           (e.key() == Qt::Key_B || e.key() == Qt::Key_I || e.key() == Qt::Key_U);
}

void TTextInPlace::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        emit Finished();
        return;
    }
    if (FormatKey(*e)) {
        switch (e->key()) {
        case Qt::Key_B:
            ToggleBold();
            return;
        case Qt::Key_I:
            ToggleItalic();
            return;
        case Qt::Key_U:
            ToggleUnderline();
            return;
        default:
            break;
        }
    }
    QGraphicsView::keyPressEvent(e);
}

void TTextInPlace::focusOutEvent(QFocusEvent* e) {
    QGraphicsView::focusOutEvent(e);
    // The keyboard going elsewhere in the label's window ends the editing. A palette or a menu
    // taking it for a while (the text palette beside the editor) does not: the user comes back.
    if (e->reason() != Qt::PopupFocusReason)
        QTimer::singleShot(0, this, [this] {
            QWidget* f = QApplication::focusWidget();
            if (f && f != this && !isAncestorOf(f) && f->window() == window())
                emit Finished();
        });
}
