// The label window as a designer works in it: pointer precision at every zoom, what a click with a
// creation tool makes, selections dragged as a whole, the angle state, guidelines out of the rulers,
// the pointer's numbers against the rulers, handles, the arrange commands, groups and text typed on
// the label. Where a user's path can break (a real mouse event, a key) the test goes through it.
#include "LabelWindowFixture.h"

#include "objects/DrawUtils.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"
#include "richtext/RtfReader.h"
#include "text/oDrawRichText.h"
#include "view/Arrange.h"
#include "view/DiagramDraw.h"
#include "view/StartingTexts.h"
#include "view/oAxis.h"
#include "view/uTextInPlace.h"

#include <QBuffer>
#include <QClipboard>
#include <QGraphicsTextItem>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineF>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>
#include <QtTest>

namespace {

// The box of the pixels of one colour in a picture of the window.
QRect ColourBox(const QImage& Image, QRgb Colour) {
    QRect box;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if ((Image.pixel(x, y) & 0xFFFFFF) == (Colour & 0xFFFFFF))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

QString PlainOf(const QByteArray& Rtf) {
    QTextDocument doc;
    ReadRtf(std::string_view(Rtf.constData(), std::size_t(Rtf.size())), doc);
    return doc.toPlainText().trimmed();
}

// The text of a saved rich-text object, laid out as a document.
std::unique_ptr<QTextDocument> SavedText(const QJsonObject& Saved) {
    auto doc = std::make_unique<QTextDocument>();
    const QByteArray rtf = Saved[QStringLiteral("RtfText")].toString().toLatin1();
    ReadRtf(std::string_view(rtf.constData(), std::size_t(rtf.size())), *doc);
    return doc;
}

// The format of the character at Index of a document's text.
QTextCharFormat FormatAt(QTextDocument& Doc, int Index) {
    QTextCursor c(&Doc);
    c.setPosition(Index);
    c.setPosition(Index + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

TDrawRectangle* Rect(TLabelWindowFixture& f, float x, float y, float w, float h, TColor Colour = 0xFF0000) {
    auto r = std::make_unique<TDrawRectangle>(&f.list());
    r->X = x;
    r->Y = y;
    r->Width = w;
    r->Height = h;
    r->FrontColor1 = Colour;
    r->State = osUnselected;
    TDrawRectangle* out = r.get();
    f.list().Add(std::move(r));
    return out;
}

} // namespace

class TestDesignTools : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // A green picture of 96 x 48 pixels at 96 dpi: 25.4 x 12.7 mm at its own size.
    QString InchWidePicture() {
        const QString file = dir_.filePath(QStringLiteral("96dpi.png"));
        QImage pixels(96, 48, QImage::Format_ARGB32);
        pixels.fill(Qt::green);
        pixels.setDotsPerMeterX(3780);
        pixels.setDotsPerMeterY(3780);
        pixels.save(file);
        return file;
    }

  private slots:
    // A rectangle drawn and then dragged with real mouse events at literal pixels lands, on the
    // screen, within one pixel of where the pointer went: at 25 %, 100 % and 400 %.
    void pointerPrecision_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("25 %") << 1;
        QTest::newRow("100 %") << 4;
        QTest::newRow("400 %") << 16;
    }
    void pointerPrecision() {
        QFETCH(int, zoom);
        TLabelWindowFixture f;
        f.window->SetZoomLevel(zoom);
        QWidget* pw = f.window->pw;
        // Inside the label at every zoom: around the middle of the view at 25 % and 100 %, near its
        // top left at 400 %, where the label fills the view.
        const QPoint base = zoom == 16 ? QPoint(60, 50) : QPoint(pw->width() / 2 - 40, pw->height() / 2 - 30);
        const QPoint a = base, b = base + QPoint(37, 23);
        f.host.SetTool(etRectangle);
        QTest::mousePress(pw, Qt::LeftButton, {}, a);
        QTest::mouseMove(pw, b);
        QTest::mouseRelease(pw, Qt::LeftButton, {}, b);
        QCOMPARE(f.list().Count(), 1);
        TDrawObject* r = f.list().Items(0);
        r->FrontColor1 = 0x0000FF; // red
        f.list().DeselectAll();
        QRect box = ColourBox(f.window->RenderVisible(false), qRgb(255, 0, 0));
        QVERIFY2(std::abs(box.left() - a.x()) <= 1 && std::abs(box.top() - a.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(box.left()).arg(box.top())));
        QVERIFY2(std::abs(box.right() + 1 - b.x()) <= 1 && std::abs(box.bottom() + 1 - b.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(box.right()).arg(box.bottom())));
        // Dragged by 13 and 7 pixels: 13 and 7 pixels on, not a whole millimetre's worth.
        const QRect before = box;
        QTest::mousePress(pw, Qt::LeftButton, {}, a + QPoint(10, 10));
        QTest::mouseMove(pw, a + QPoint(23, 17));
        QTest::mouseRelease(pw, Qt::LeftButton, {}, a + QPoint(23, 17));
        f.list().DeselectAll();
        box = ColourBox(f.window->RenderVisible(false), qRgb(255, 0, 0));
        QVERIFY2(std::abs(box.left() - before.left() - 13) <= 1 &&
                     std::abs(box.top() - before.top() - 7) <= 1,
                 qPrintable(
                     QStringLiteral("%1,%2").arg(box.left() - before.left()).arg(box.top() - before.top())));
    }

    // A click with the text tool makes a text of a sensible size, open on the label with its
    // starting text selected, so that typing replaces it; a click with the picture tool places the
    // picture at its own size.
    void clickWithTextAndPictureTools() {
        TLabelWindowFixture f;
        f.host.SetTool(etText);
        QTest::mouseClick(f.window->pw, Qt::LeftButton, {}, f.At(20, 20));
        QCOMPARE(f.list().Count(), 1);
        auto* text = dynamic_cast<TDrawRichText*>(f.list().Items(0));
        QVERIFY(text);
        QVERIFY(text->Width >= 40 && text->Height >= 10);
        QCOMPARE(text->RtfText, QByteArray(RichTextStartingText));
        TTextInPlace* editor = f.window->TextEditor();
        QVERIFY(editor);
        QVERIFY(editor->Item()->textCursor().hasSelection());
        QTest::keyClicks(editor, QStringLiteral("Hi"));
        QCOMPARE(PlainOf(text->RtfText), QStringLiteral("Hi"));
        f.window->EndTextEdit();

        const QString file = InchWidePicture();
        f.host.pictureFile = file;
        f.host.SetTool(etImage);
        QCOMPARE(f.host.pictureDialogs, 0);
        // One click: the file is asked for, and the picture goes where the click was.
        QTest::mouseClick(f.window->pw, Qt::LeftButton, {}, f.At(30, 60));
        QCOMPARE(f.host.pictureDialogs, 1);
        QCOMPARE(f.host.tool, etSelect);
        const QJsonArray saved = f.SavedObjects(dir_.filePath(QStringLiteral("click.zvp")));
        QCOMPARE(saved.size(), 2);
        const QJsonObject pic = saved[1].toObject();
        QCOMPARE(pic[QStringLiteral("Class")].toString(), QStringLiteral("TDrawImage"));
        QVERIFY(f.Near(pic[QStringLiteral("X")].toDouble(), 30) &&
                f.Near(pic[QStringLiteral("Y")].toDouble(), 60));
        // 96 pixels at 96 dpi: an inch, 25.4 mm.
        const double w = pic[QStringLiteral("Width")].toDouble(),
                     h = pic[QStringLiteral("Height")].toDouble();
        QVERIFY2(std::abs(w - 25.4) < 0.1 && std::abs(h - 12.7) < 0.1,
                 qPrintable(QStringLiteral("%1 x %2").arg(w).arg(h)));
    }

    // Pictures the decoder refuses are said so, with the file's name and why, and nothing is placed:
    // from the picture tool, dropped, pasted as a file a file manager copied.
    void refusedPictures() {
        TLabelWindowFixture f;
        QImage good(40, 40, QImage::Format_ARGB32);
        good.fill(Qt::red);
        QByteArray png;
        {
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            good.save(&b, "PNG");
        }
        const QString truncated = dir_.filePath(QStringLiteral("truncated.png"));
        QFile t(truncated);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(png.left(png.size() / 2));
        t.close();
        const QString notes = dir_.filePath(QStringLiteral("notes.png"));
        QFile n(notes);
        QVERIFY(n.open(QIODevice::WriteOnly));
        n.write("These are notes, not a picture.\n");
        n.close();
        for (const QString& file : {truncated, notes}) {
            f.host.messages.clear();
            f.host.pictureFile = file;
            f.host.SetTool(etImage);
            f.Drag(10, 10, 40, 40);
            QCOMPARE(f.host.messages.size(), 1);
            QVERIFY(f.host.messages.front().contains(QFileInfo(file).fileName()));
            QVERIFY(f.host.messages.front().contains(QLatin1String("because")) ||
                    f.host.messages.front().contains(QLatin1String(": ")));
            QCOMPARE(f.list().Count(), 0);
            QCOMPARE(f.host.tool, etSelect);

            f.host.messages.clear();
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(file)});
            QDragEnterEvent enter(f.At(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(f.window->pw, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(f.At(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(f.window->pw, &drop);
            QTRY_COMPARE(f.host.messages.size(), 1);
            QCOMPARE(f.list().Count(), 0);

            f.host.messages.clear();
            auto* copied = new QMimeData;
            copied->setUrls({QUrl::fromLocalFile(file)});
            QApplication::clipboard()->setMimeData(copied);
            f.window->miPasteClick();
            QCOMPARE(f.host.messages.size(), 1);
            QCOMPARE(f.list().Count(), 0);
        }
        QVERIFY(!f.undo.CanUndo());
        QApplication::clipboard()->clear();
    }

    // Dragging one object of a selection moves the whole selection, even with a large object
    // behind it, and one undo step takes it all back.
    void selectionMovesAsOne() {
        TLabelWindowFixture f;
        Rect(f, 0, 0, 120, 120, 0xEEEEEE); // a background under everything
        TDrawRectangle* a = Rect(f, 20, 20, 16, 16);
        TDrawRectangle* b = Rect(f, 60, 20, 16, 16);
        a->State = b->State = osSelected;
        f.Drag(28, 28, 48, 38);
        QCOMPARE(a->State, osSelected);
        QCOMPARE(b->State, osSelected);
        QVERIFY(f.Near(a->X, 40) && f.Near(b->X, 80) && f.Near(a->Y, 30));
        QCOMPARE(f.list().Items(0)->X, 0.f);
        QCOMPARE(f.UndoSteps(), 1);
        f.undo.Undo();
        QCOMPARE(a->X, 20.f);
        QCOMPARE(b->X, 60.f);
    }

    // A double click enters the angle state; a corner then turns the selection about its middle,
    // with Shift in steps of 15°, as one undo step; the state stays for the next turn.
    void rotationByMouse() {
        TLabelWindowFixture f;
        TDrawRectangle* r = Rect(f, 40, 40, 40, 20);
        r->State = osSelected;
        QTest::mouseDClick(f.window->pw, Qt::LeftButton, {}, f.At(60, 50));
        QTest::mouseRelease(f.window->pw, Qt::LeftButton, {}, f.At(60, 50));
        QCOMPARE(f.window->DragState, dsAngleCursor);
        const QPointF centre = f.window->Control->RotationCentre();
        QCOMPARE(centre, QPointF(60, 50));
        // The top-right corner (80, 40), dragged round towards (70, 70) with Shift.
        QTest::mousePress(f.window->pw, Qt::LeftButton, Qt::ShiftModifier, f.At(80, 40));
        QCOMPARE(f.window->DragState, dsRotating);
        QTest::mouseMove(f.window->pw, f.At(75, 68));
        QTest::mouseRelease(f.window->pw, Qt::LeftButton, Qt::ShiftModifier, f.At(75, 68));
        QCOMPARE(f.window->DragState, dsAngleCursor);
        const double turned = r->Angle;
        QVERIFY2(std::fmod(turned, 15.0) == 0 && turned > 0, qPrintable(QString::number(turned)));
        // The middle stays where it was.
        const QPointF mid = r->LocalToWorld(QPointF(r->Width / 2, r->Height / 2));
        QVERIFY(QLineF(mid, centre).length() < 1e-3);
        QCOMPARE(f.undo.UndoName(), QStringLiteral("Rotate"));
        QCOMPARE(f.UndoSteps(), 1);
        f.undo.Undo();
        QCOMPARE(r->Frame(), (TFrame{40, 40, 40, 20, 0, 0, 0}));
        // The window shows the state: round markers on the corners.
        f.window->RenderVisible(false);
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.window->DragState, dsIdle);
    }

    // A press on the top ruler pulls out a horizontal guideline; shapes then snap to it; dropped
    // back on the ruler it goes.
    void guidelinesFromTheRuler() {
        TLabelWindowFixture f;
        f.window->SetRulersVisible(true);
        QApplication::processEvents();
        f.config.SnapGuidlines = true;
        QWidget* px = f.window->px;
        const QPoint inPw = f.At(30, 40.3);
        const QPoint inPx = px->mapFromGlobal(f.window->pw->mapToGlobal(inPw));
        QTest::mousePress(px, Qt::LeftButton, {}, QPoint(inPx.x(), 10));
        QTest::mouseMove(px, inPx);
        QTest::mouseRelease(px, Qt::LeftButton, {}, inPx);
        QCOMPARE(f.window->Control->GuidesY.size(), std::size_t(1));
        QVERIFY(f.Near(f.window->Control->GuidesY[0], 40.3));
        QVERIFY(f.config.ShowGuidlines);
        // Kept with the settings for labels of this size.
        QCOMPARE(f.config.Guides(120, 120).Ys.size(), std::size_t(1));
        // A rectangle drawn near it starts on it.
        f.host.SetTool(etRectangle);
        f.Drag(10, 41, 30, 60);
        QCOMPARE(f.list().Items(0)->Y, f.window->Control->GuidesY[0]);
        // Dragged back onto the ruler, it goes.
        f.host.SetTool(etSelect);
        f.list().DeselectAll();
        const QPoint on = f.At(100, f.window->Control->GuidesY[0]);
        QTest::mousePress(f.window->pw, Qt::LeftButton, {}, on);
        QCOMPARE(f.window->DragState, dsGuideDrag);
        QTest::mouseMove(f.window->pw, QPoint(on.x(), -5));
        QTest::mouseRelease(f.window->pw, Qt::LeftButton, {}, QPoint(on.x(), -5));
        QVERIFY(f.window->Control->GuidesY.empty());
        QVERIFY(f.config.Guides(120, 120).Ys.empty());
    }

    // The status bar's numbers are the rulers' millimetres: under the ruler's "60" the pointer
    // reads 60.
    void pointerNumbersMatchTheRulers_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100 %") << 4;
        QTest::newRow("400 %") << 16;
    }
    void pointerNumbersMatchTheRulers() {
        QFETCH(int, zoom);
        TLabelWindowFixture f;
        f.window->SetRulersVisible(true);
        f.window->SetZoomLevel(zoom);
        QApplication::processEvents();
        const int at = zoom == 16 ? 20 : 60;
        auto tick = [&](bool horizontal) {
            TAxis& axis = horizontal ? static_cast<TAxis&>(*f.window->AxisX) : *f.window->AxisY;
            for (const TTick& t : axis.Ticks(f.window->RulerWindow(horizontal)))
                if (t.Label == at)
                    return t.Position;
            return -1000;
        };
        // Where the ticks are drawn, in the rulers' own pixels, brought into the drawing area.
        auto into = [&](QWidget* ruler, QPoint p) {
            return f.window->pw->mapFromGlobal(ruler->mapToGlobal(p));
        };
        const int x = into(f.window->px, QPoint(tick(true) + TAxis::RulerSize, 0)).x();
        const int y = into(f.window->py, QPoint(0, tick(false))).y();
        f.window->pwMouseMove({}, QPoint(x, y));
        const QStringList parts = f.host.pointer.split(QRegularExpression(QStringLiteral("[= ]")));
        QCOMPARE(parts.size(), 5); // X= .. Y= .. mm
        QVERIFY2(f.Near(parts[1].toDouble(), at) && f.Near(parts[3].toDouble(), at),
                 qPrintable(f.host.pointer));
        QVERIFY(f.host.pointer.endsWith(QLatin1String(" mm")));
    }

    // Handles keep one size on the screen at every zoom, and show on a dark filling: white squares
    // edged in black.
    void handlesOnTheScreen_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100 %") << 4;
        QTest::newRow("400 %") << 16;
    }
    void handlesOnTheScreen() {
        QFETCH(int, zoom);
        TLabelWindowFixture f;
        f.window->SetZoomLevel(zoom);
        TDrawRectangle* r = Rect(f, 6, 6, 20, 20, 0x101010);
        r->State = osSelected;
        const QImage img = f.window->RenderVisible(false);
        // The handle of the top edge's middle, on the dark face of the rectangle.
        const QPoint c = f.At(16, 6);
        QCOMPARE(QColor(img.pixel(c + QPoint(0, 2))), QColor(Qt::white));
        int run = 0;
        for (int x = c.x() - 10; x <= c.x() + 10; ++x)
            if (QColor(img.pixel(x, c.y() + 2)).lightness() > 200)
                ++run;
        QVERIFY2(run >= 6 && run <= 10, qPrintable(QString::number(run)));
    }

    // Align, distribute, same size and centre through the window: each one undo step; a group
    // counts as one piece.
    void arrange() {
        TLabelWindowFixture f;
        TDrawRectangle* a = Rect(f, 10, 10, 10, 10);
        TDrawRectangle* b = Rect(f, 40, 30, 20, 5);
        TDrawRectangle* c = Rect(f, 90, 60, 6, 6);
        f.list().SelectAll();
        f.window->AlignCommand(alLeft);
        QVERIFY(a->X == 10 && b->X == 10 && c->X == 10);
        f.window->AlignCommand(alBottom);
        QVERIFY(a->Y + a->Height == 66 && b->Y + b->Height == 66);
        f.undo.Undo();
        f.undo.Undo();
        QCOMPARE(b->X, 40.f);
        f.window->DistributeCommand(true);
        // Gaps between 10..20, 40..60 and 90..96: (86 - 36) / 2 = 25 each.
        QCOMPARE(b->X, 45.f);
        f.window->SameSizeCommand(true, true);
        QCOMPARE(b->Width, 10.f);
        QCOMPARE(c->Height, 10.f);
        f.list().DeselectAll();
        b->State = osSelected;
        f.window->CentreOnLabelCommand();
        QCOMPARE(b->X + b->Width / 2, 60.f);
        QCOMPARE(b->Y + b->Height / 2, 60.f);
        QCOMPARE(f.UndoSteps(), 3); // distribute, same size, centre: the undone aligns are gone
        // A group aligns as one piece: its objects keep their places relative to each other.
        f.list().DeselectAll();
        a->State = c->State = osSelected;
        f.window->GroupCommand();
        QCOMPARE(a->Group, c->Group);
        QVERIFY(a->Group != 0);
        f.list().DeselectAll();
        f.Down(a->X + 5, a->Y + 5);
        f.Up(a->X + 5, a->Y + 5);
        QCOMPARE(c->State, osSelected); // a click on one selects the group
        b->State = osSelected;
        const float gap = c->X - a->X;
        f.window->AlignCommand(alRight);
        QCOMPARE(c->X - a->X, gap);
        QCOMPARE(f.undo.UndoName(), QStringLiteral("Align Right"));
    }

    // A selected group resizes as one through the handles of its bounds, and turns as one.
    void groupResizesAndTurnsAsOne() {
        TLabelWindowFixture f;
        TDrawRectangle* a = Rect(f, 20, 20, 20, 10);
        TDrawRectangle* b = Rect(f, 50, 40, 10, 20);
        a->State = b->State = osSelected;
        QVERIFY(GroupSelected(f.list()));
        QCOMPARE(f.window->Control->GroupFrame(), QRectF(20, 20, 40, 40));
        // The bottom-right handle of the group, dragged to make it twice as large.
        f.Drag(60, 60, 100, 100);
        QVERIFY(std::abs(b->X - 80) < 0.2f && std::abs(b->Width - 20) < 0.2f);
        QVERIFY(std::abs(a->Width - 40) < 0.2f && a->X == 20);
        QCOMPARE(f.UndoSteps(), 2);
        f.undo.Undo();
        QCOMPARE(b->Frame(), (TFrame{50, 40, 10, 20, 0, 0, 0}));
        f.window->RotateCommand(90);
        QCOMPARE(a->Angle, 90.f);
        QCOMPARE(b->Angle, 90.f);
    }

    // Text typed on the label: a double click on a rich-text object opens its editor over it at the
    // window's zoom; typing is one undo step a burst; Ctrl+B sets bold; Escape closes the editor.
    void textOnTheLabel() {
        TLabelWindowFixture f;
        f.window->SetZoomLevel(8);
        f.host.SetTool(etText);
        f.Drag(10, 10, 70, 30);
        f.window->EndTextEdit();
        auto* text = static_cast<TDrawRichText*>(f.list().Items(0));
        f.list().DeselectAll();
        QTest::mouseDClick(f.window->pw, Qt::LeftButton, {}, f.At(20, 15));
        TTextInPlace* editor = f.window->TextEditor();
        QVERIFY(editor);
        // Over the object, at its size on the screen.
        const QRect where = editor->geometry();
        QVERIFY(std::abs(where.left() - f.At(10, 10).x()) <= 2);
        QVERIFY(std::abs(where.width() - (f.At(70, 10).x() - f.At(10, 10).x())) <= 3);
        const int steps = f.UndoSteps();
        QTextCursor end = editor->Item()->textCursor();
        end.movePosition(QTextCursor::End);
        editor->Item()->setTextCursor(end);
        QTest::keyClicks(editor, QStringLiteral("!!"));
        QVERIFY(PlainOf(text->RtfText).endsWith(QLatin1String("!!")));
        QCOMPARE(f.UndoSteps(), steps + 1);
        QCOMPARE(f.undo.UndoName(), QStringLiteral("Typing"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(text->RtfText.contains("\\b"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!f.window->TextEditor());
        f.undo.Undo();
        f.undo.Undo();
        QCOMPARE(text->RtfText, QByteArray(RichTextStartingText));
    }

    // A format key while typing on the label ends the burst and keeps every character typed: bold
    // and italic apply to what is typed next, each burst is one undo step.
    void formatKeysWhileTyping() {
        TLabelWindowFixture f;
        f.host.SetTool(etText);
        f.Drag(10, 10, 90, 30);
        f.window->EndTextEdit();
        f.list().DeselectAll();
        f.DoubleClick(20, 15);
        TTextInPlace* editor = f.window->TextEditor();
        QVERIFY(editor);
        const int steps = f.UndoSteps();
        // Over the whole starting text, whose first letter is plain.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("0100 ext 12"));
        QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("X"));
        QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Y"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!f.window->TextEditor());
        QCOMPARE(f.UndoSteps(), steps + 3);

        const QJsonArray saved = f.SavedObjects(dir_.filePath(QStringLiteral("typed.zvp")));
        QCOMPARE(saved.size(), 1);
        const auto doc = SavedText(saved[0].toObject());
        const QString plain = doc->toPlainText().trimmed();
        QCOMPARE(plain, QStringLiteral("0100 ext 12XY"));
        // Ctrl+B turned bold over for the X, Ctrl+I italic for the Y; the 2 kept its own.
        const int x = int(plain.size()) - 2;
        auto bold = [&doc](int i) { return FormatAt(*doc, i).fontWeight() > QFont::Normal; };
        auto italic = [&doc](int i) { return FormatAt(*doc, i).fontItalic(); };
        QVERIFY(bold(x) != bold(x - 1) && italic(x) == italic(x - 1));
        QVERIFY(bold(x + 1) == bold(x) && italic(x + 1) != italic(x));

        // Undo takes back one burst at a time.
        auto* text = static_cast<TDrawRichText*>(f.list().Items(0));
        f.undo.Undo();
        QCOMPARE(PlainOf(text->RtfText), QStringLiteral("0100 ext 12X"));
        f.undo.Undo();
        QCOMPARE(PlainOf(text->RtfText), QStringLiteral("0100 ext 12"));
    }

    // With Snap To Grid on, a click with a creation tool makes the default size where the click
    // snapped to, however far off the grid it was, and so does a drag too short to reach the next
    // grid line; a longer drag snaps both corners.
    void clicksWithSnapOn_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QRectF>("frame");
        const QPointF off(13.3, 17.2);
        QTest::newRow("rectangle click") << int(etRectangle) << off << off << QRectF(10, 20, 20, 20);
        QTest::newRow("ellipse click") << int(etEllipse) << off << off << QRectF(10, 20, 20, 20);
        QTest::newRow("text click") << int(etText) << off << off << QRectF(10, 20, 60, 15);
        QTest::newRow("text art click") << int(etTextArt) << off << off << QRectF(10, 20, 80, 25);
        QTest::newRow("short drag") << int(etRectangle) << off << QPointF(16.1, 19.4)
                                    << QRectF(10, 20, 20, 20);
        QTest::newRow("drag along the grid")
            << int(etRectangle) << off << QPointF(47.9, 21) << QRectF(10, 20, 20, 20);
        QTest::newRow("long drag") << int(etRectangle) << off << QPointF(47.9, 52.2)
                                   << QRectF(10, 20, 40, 30);
        QTest::newRow("picture click") << int(etImage) << off << off << QRectF(10, 20, 25.4, 12.7);
    }
    void clicksWithSnapOn() {
        QFETCH(int, tool);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QRectF, frame);
        TLabelWindowFixture f;
        f.config.SnapGrid = true;
        f.config.WidthGrid = f.config.HeightGrid = 10;
        f.host.pictureFile = InchWidePicture();
        f.host.SetTool(TEditTool(tool));
        f.Down(from.x(), from.y());
        f.Move(to.x(), to.y());
        f.Up(to.x(), to.y());
        if (tool == etText) // what is typed goes into a box that shows it
            QTest::keyClicks(f.window->TextEditor(), QStringLiteral("Hi"));
        f.window->EndTextEdit();
        const QJsonArray saved = f.SavedObjects(dir_.filePath(QStringLiteral("snapped.zvp")));
        QCOMPARE(saved.size(), 1);
        const QJsonObject o = saved[0].toObject();
        const QRectF got(o[QStringLiteral("X")].toDouble(), o[QStringLiteral("Y")].toDouble(),
                         o[QStringLiteral("Width")].toDouble(), o[QStringLiteral("Height")].toDouble());
        QVERIFY2(std::abs(got.x() - frame.x()) < 1e-3 && std::abs(got.y() - frame.y()) < 1e-3 &&
                     std::abs(got.width() - frame.width()) < 0.1 &&
                     std::abs(got.height() - frame.height()) < 0.1,
                 qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                .arg(got.x())
                                .arg(got.y())
                                .arg(got.width())
                                .arg(got.height())));
        if (tool == etText)
            QCOMPARE(SavedText(o)->toPlainText().trimmed(), QStringLiteral("Hi"));
    }

    // Every object turns by the mouse the same way: a second click on the selection shows the
    // corners that turn it (a third brings the handles back), and so does Rotate on the context
    // menu. A rich text too, whose double click still opens it for typing.
    void secondClickTurns() {
        TLabelWindowFixture f;
        f.host.SetTool(etText);
        f.Drag(30, 30, 90, 50);
        f.window->EndTextEdit();
        f.list().DeselectAll();
        f.Click(60, 40);
        QCOMPARE(f.list().Items(0)->State, osSelected);
        QCOMPARE(f.window->DragState, dsIdle);
        f.Click(60, 40);
        QCOMPARE(f.window->DragState, dsAngleCursor);
        QVERIFY(!f.window->TextEditor());
        // The top-right corner (90, 30) turned a quarter round the middle (60, 40), with Shift.
        f.Down(90, 30, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(f.window->DragState, dsRotating);
        f.Move(75, 70, Qt::ShiftModifier);
        f.Up(70, 71, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(f.window->DragState, dsAngleCursor);
        f.Click(60, 40);
        QCOMPARE(f.window->DragState, dsIdle);
        QJsonArray saved = f.SavedObjects(dir_.filePath(QStringLiteral("turned.zvp")));
        QCOMPARE(saved[0].toObject()[QStringLiteral("Angle")].toDouble(), 90.0);

        // Rotate on the menu of a selection: the corners again.
        f.window->pmViewPopup();
        QVERIFY(f.window->miRotate->isEnabled());
        f.window->miRotate->trigger();
        QCOMPARE(f.window->DragState, dsAngleCursor);
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.window->DragState, dsIdle);

        // A double click on the selected text opens it for typing, without the corners.
        f.DoubleClick(60, 40);
        QVERIFY(f.window->TextEditor());
        QCOMPARE(f.window->DragState, dsIdle);
        f.window->EndTextEdit();
        // A drag of the selected text moves it and shows no corners.
        f.Drag(60, 40, 70, 40);
        QCOMPARE(f.window->DragState, dsIdle);
    }

    // Escape drops the drawing tool, and what is half drawn with it, as in every drawing program.
    void escapeDropsTheTool_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("midDrag");
        QTest::newRow("rectangle") << int(etRectangle) << false;
        QTest::newRow("rectangle being drawn") << int(etRectangle) << true;
        QTest::newRow("text being drawn") << int(etText) << true;
        QTest::newRow("picture frame being drawn") << int(etImage) << true;
        QTest::newRow("line being drawn") << int(etLine) << true;
        QTest::newRow("zoom") << int(etZoomIn) << false;
    }
    void escapeDropsTheTool() {
        QFETCH(int, tool);
        QFETCH(bool, midDrag);
        TLabelWindowFixture f;
        f.host.SetTool(TEditTool(tool));
        if (midDrag) {
            f.Down(20, 20);
            f.Move(40, 40);
            if (tool == etLine)
                f.Up(40, 40);
        }
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.host.tool, etSelect);
        if (midDrag)
            f.Up(40, 40);
        QCOMPARE(f.list().Count(), 0);
        QCOMPARE(f.host.pictureDialogs, 0);
        QCOMPARE(f.window->Scale->Zoom(), 4);
        QVERIFY(!f.undo.CanUndo());
        // A click now selects, and makes nothing.
        f.Click(60, 60);
        QCOMPARE(f.list().Count(), 0);
    }

    // Ctrl with the wheel zooms one step about the pointer: the label point under it stays under
    // it. The wheel alone scrolls and leaves the zoom.
    void ctrlWheelZoomsAboutThePointer() {
        TLabelWindowFixture f;
        f.window->resize(500, 400);
        QApplication::processEvents();
        Rect(f, 29, 39, 2, 2, 0x0000FF); // red, around (30, 40)
        auto redCentre = [&f] {
            return QRectF(ColourBox(f.window->RenderVisible(false), qRgb(255, 0, 0))).center();
        };
        const QPoint pointer = f.At(30, 40);
        QVERIFY(QLineF(redCentre(), pointer).length() <= 1.5);
        f.Wheel(30, 40, 1, Qt::ControlModifier);
        QCOMPARE(f.window->Scale->Zoom(), 6);
        QCOMPARE(f.host.zoomChecked, 6);
        QVERIFY2(QLineF(redCentre(), pointer).length() <= 1.5,
                 qPrintable(QStringLiteral("%1,%2").arg(redCentre().x()).arg(redCentre().y())));
        f.Wheel(30, 40, 1, Qt::ControlModifier);
        QCOMPARE(f.window->Scale->Zoom(), 8);
        QVERIFY(QLineF(redCentre(), pointer).length() <= 1.5);
        f.Wheel(30, 40, -2, Qt::ControlModifier);
        QCOMPARE(f.window->Scale->Zoom(), 4);
        f.window->SetZoomLevel(16);
        const int top = f.window->sb->VertPosition();
        f.Wheel(30, 40, -1);
        QCOMPARE(f.window->Scale->Zoom(), 16);
        QVERIFY(f.window->sb->VertPosition() > top);
    }

    // Shift while moving keeps the move on the axis the pointer went further along.
    void shiftKeepsTheMoveOnOneAxis() {
        TLabelWindowFixture f;
        Rect(f, 20, 20, 10, 10);
        Rect(f, 60, 60, 10, 10);
        f.Down(25, 25);
        f.Move(35, 28, Qt::ShiftModifier);
        f.Move(45, 29, Qt::ShiftModifier);
        f.Up(45, 29, Qt::LeftButton, Qt::ShiftModifier);
        f.list().DeselectAll();
        f.Down(65, 65);
        f.Move(66, 75, Qt::ShiftModifier);
        f.Up(67, 85, Qt::LeftButton, Qt::ShiftModifier);
        const QJsonArray saved = f.SavedObjects(dir_.filePath(QStringLiteral("axis.zvp")));
        const QJsonObject a = saved[0].toObject(), b = saved[1].toObject();
        QVERIFY(f.Near(a[QStringLiteral("X")].toDouble(), 40));
        QCOMPARE(a[QStringLiteral("Y")].toDouble(), 20.0);
        QCOMPARE(b[QStringLiteral("X")].toDouble(), 60.0);
        QVERIFY(f.Near(b[QStringLiteral("Y")].toDouble(), 80));
    }

    // A key held down makes one undo step, however the platform reports its repeats: marked as
    // repeats, or (X's first repeat) as a release and a press of their own at one time.
    void heldArrowKeyIsOneStep() {
        TLabelWindowFixture f;
        TDrawRectangle* r = Rect(f, 20, 20, 10, 10);
        r->State = osSelected;
        quint64 t = 5000;
        f.KeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier, false, t);
        t += 500;
        f.KeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::AltModifier, false, t);
        f.KeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier, false, t);
        for (int i = 0; i < 8; ++i) {
            t += 33;
            f.KeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::AltModifier, true, t);
            f.KeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier, true, t);
        }
        f.KeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::AltModifier, false, t + 40);
        QVERIFY(std::abs(r->X - 21) < 1e-4);
        QCOMPARE(f.UndoSteps(), 1);
        // A second press after the key was let go is a step of its own.
        f.Key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(f.UndoSteps(), 2);
        f.undo.Undo();
        f.undo.Undo();
        QCOMPARE(r->X, 20.f);
    }

    // A line finished with Enter ends at its last corner and closes on its start: the pointer's
    // place is no corner.
    void enterFinishesALineWithoutThePointer() {
        TLabelWindowFixture f;
        f.host.SetTool(etLine);
        f.Down(10, 10);
        f.Down(50, 10);
        f.Down(50, 50);
        f.Move(80, 90);
        f.Key(Qt::Key_Return);
        auto* line = dynamic_cast<TDrawLine*>(f.list().Items(0));
        QVERIFY(line);
        for (const QPointF& p : line->Points)
            QVERIFY2(p.x() < 60 && p.y() < 60, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        QCOMPARE(line->Points.size(), std::size_t(10));
        QVERIFY(QLineF(line->Points.back(), line->Points.front()).length() < 1e-6);
    }
};

QTEST_MAIN(TestDesignTools)
#include "tst_designtools.moc"
