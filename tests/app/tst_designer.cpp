// The designer as a user drives it: a session from a starter project to a saved file and back,
// and a long run of random gestures, keys and commands.
#include "app/Prompts.h"
#include "app/uMain.h"

#include "base/Config.h"
#include "base/Log.h"
#include "document/ProjectFile.h"
#include "document/ProjectInfo.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawObject.h"
#include "richtext/RtfReader.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"
#include "view/DiagramDraw.h"
#include "view/oScale.h"
#include "view/uChild.h"
#include "view/uTextInPlace.h"

#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

namespace {

// Each test copies this starter project into the temporary directory and works on the copy, so the
// template under the build directory is never written.
QString Starter() {
    return QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Discs/CD label.zvp");
}

// Compact JSON of the whole project model; the tests compare two states of a project by comparing
// these byte arrays.
QByteArray Json(const TMediaProject& p) {
    return QJsonDocument(ProjectJson(p)).toJson(QJsonDocument::Compact);
}

// For its lifetime, every prompt is answered without a window: questions get No, messages only
// raise told, and a file dialog gets picture when it asks for a picture to open. The destructor
// removes the responder. Each test declares this before TfmMain, so the main window is destroyed
// first and any prompt raised while it closes is still answered.
struct TQuietDialogs {
    QString picture;
    // The number of messages shown; a clean session expects zero.
    int told = 0;
    TQuietDialogs() {
        Prompts::SetResponder(
            {[](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; },
             [this](const QString&, const QString&) { ++told; },
             [this](Prompts::TFileDialog k, const QString&, const QString&) {
                 // Only the OpenPicture kind receives the prepared picture path.
                 return k == Prompts::TFileDialog::OpenPicture ? picture : QString();
             }});
    }
    ~TQuietDialogs() { Prompts::ClearResponder(); }
};

// Mouse points of a window in design units.
QPoint At(TfmChild& w, double x, double y) {
    // The design unit is scaled to pixels and rounded, then the scale's margin and the area
    // offsets read through sb are added. With 4 pixels per unit, x = 20 gives 80 plus both
    // offsets.
    const TScale& s = *w.Scale;
    return {int(std::lround(x * s.PixelsPerUnit())) + s.MarginX() + w.sb->AreaLeft(),
            int(std::lround(y * s.PixelsPerUnit())) + s.MarginY() + w.sb->AreaTop()};
}

// The pointer as the user works it: mouse events sent to the drawing area, presses far enough
// apart that none makes a double click by accident.
struct TPointer {
    // The buttons held so far, kept across calls so each event reports the full button state, as a
    // real mouse would.
    Qt::MouseButtons buttons;
    // Each press or move adds 10 to the timestamp and each release adds 1000. A click therefore
    // runs press +10, release +1000, and the next press comes +10 later, so successive presses are
    // 1010 apart.
    quint64 time = 1000;
    void Send(TfmChild& w, QEvent::Type type, const QPoint& at, Qt::MouseButton b,
              Qt::KeyboardModifiers m = {}) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            buttons |= b;
        else if (type == QEvent::MouseButtonRelease)
            buttons &= ~b;
        // The global position is mapped from the same widget the event goes to. b is the button
        // that changed, and buttons holds what is still down after the change.
        QMouseEvent e(type, QPointF(at), QPointF(w.pw->mapToGlobal(at)), b, buttons, m);
        e.setTimestamp(time += type == QEvent::MouseButtonRelease ? 1000 : 10);
        // sendEvent delivers at once, so the model has changed by the time Send returns.
        QApplication::sendEvent(w.pw, &e);
    }
    void Down(TfmChild& w, const QPoint& at, Qt::MouseButton b = Qt::LeftButton,
              Qt::KeyboardModifiers m = {}) {
        Send(w, QEvent::MouseButtonPress, at, b, m);
    }
    void Move(TfmChild& w, const QPoint& at, Qt::KeyboardModifiers m = {}) {
        Send(w, QEvent::MouseMove, at, Qt::NoButton, m);
    }
    void Up(TfmChild& w, const QPoint& at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        Send(w, QEvent::MouseButtonRelease, at, b, m);
    }
    void Click(TfmChild& w, const QPoint& at) {
        Down(w, at);
        Up(w, at);
    }
    // Press, release, double-click event, release: the same order of events a real double click
    // produces.
    void DoubleClick(TfmChild& w, const QPoint& at) {
        Click(w, at);
        Send(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        Up(w, at);
    }
    // The drag runs in design units and passes through the midpoint, so handlers that act on
    // movement see a step before the end point.
    void Drag(TfmChild& w, double x1, double y1, double x2, double y2) {
        Down(w, At(w, x1, y1));
        Move(w, At(w, (x1 + x2) / 2, (y1 + y2) / 2));
        Move(w, At(w, x2, y2));
        Up(w, At(w, x2, y2));
    }
};

// The plain text of a rich text's RTF.
QString PlainOf(const QByteArray& Rtf) {
    // The RTF is parsed into a QTextDocument. Trimming drops the line breaks around paragraphs so
    // callers can compare the text alone.
    QTextDocument doc;
    ReadRtf(std::string_view(Rtf.constData(), std::size_t(Rtf.size())), doc);
    return doc.toPlainText().trimmed();
}

} // namespace

// dir_ holds the settings file, the log, the test picture and the copied projects for the whole
// run. picture_ is the path of that picture.
class TestDesigner : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString picture_;

  private slots:
    void initTestCase() {
        // The settings path is pointed into the temporary directory before any main window exists,
        // so no test reads or writes the user's settings.
        qputenv("ZARVELLO_SETTINGS", dir_.filePath(QStringLiteral("Zarvello.ini")).toUtf8());
        ExceptionLog::SetPath(dir_.filePath(QStringLiteral("Zarvello.log")));
        // The object kinds are registered before any project is loaded, because loading and
        // creating objects needs them.
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        picture_ = dir_.filePath(QStringLiteral("dot.png"));
        // A 64 by 32 solid picture; the dialog responder hands its path to the picture tool.
        QImage dot(64, 32, QImage::Format_ARGB32);
        dot.fill(QColor(200, 40, 40));
        QVERIFY(dot.save(picture_));
    }

    void drawEveryKindSaveAndReopen() {
        TQuietDialogs dialogs;
        dialogs.picture = picture_;
        const QString file = dir_.filePath(QStringLiteral("session.zvp"));
        // QFile::copy does not overwrite an existing file, so any copy left from an earlier run is
        // removed first.
        QFile::remove(file);
        QFile::copy(Starter(), file);
        // The copy gets owner read and write so that saving can write it, whatever permissions it
        // came with.
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

        TfmMain fm;
        QVERIFY(fm.OpenProjectFile(file));
        TfmChild& w = *fm.ActiveLabelWindow;
        TDrawObjects& list = *w.Version->DrawObjects;
        // The starter already holds objects, and new ones are appended. Indexes from start on are
        // text, text art, rectangle, ellipse, picture and line, in the order drawn.
        const int start = list.Count();
        TPointer pointer;
        const char* tools[] = {"actText", "actTextArt", "actItemRectangle", "actItemEllipse",
                               "actPictureLibrary"};
        // Each drag is 12 units high and y steps by 16, so the five objects lie on separate bands:
        // 10–22, 26–38, 42–54, 58–70 and 74–86.
        int y = 10;
        for (const char* t : tools) {
            fm.Action(QString::fromLatin1(t))->trigger();
            pointer.Drag(w, 20, y, 60, y + 12);
            y += 16;
            // After one drag, each creation tool hands back to the select tool.
            QCOMPARE(fm.Tool, etSelect);
        }
        // The line tool takes one point per click, and Return ends the line after three points.
        fm.Action(QStringLiteral("actItemLine"))->trigger();
        for (QPoint p : {QPoint(70, 20), QPoint(100, 20), QPoint(100, 50)})
            pointer.Click(w, At(w, p.x(), p.y()));
        QTest::keyClick(&w, Qt::Key_Return);
        // Five dragged objects plus the line.
        QCOMPARE(list.Count(), start + 6);

        // Edit: move the rectangle by dragging it, convert the ellipse to a circle, bring the
        // picture to the front.
        list.DeselectAll();
        // The rectangle spans x 20–60, y 42–54. The drag from (40, 48) starts inside it and ends 5
        // units right and 5 units down.
        const float rectX = list.Items(start + 2)->X;
        pointer.Drag(w, 40, 48, 45, 53);
        // The pointer's pixels, not whole millimetres: within a pixel of 5 mm on.
        QVERIFY(std::abs(list.Items(start + 2)->X - (rectX + 5)) < 0.3);
        list.DeselectAll();
        // Setting State directly selects only this object, so the command that follows acts on it
        // alone.
        list.Items(start + 3)->State = osSelected;
        fm.Action(QStringLiteral("actCircle"))->trigger();
        list.DeselectAll();
        list.Items(start + 4)->State = osSelected;
        fm.Action(QStringLiteral("actBringToFront"))->trigger();

        // The model after all the edits, kept to check that redo restores it exactly.
        const QByteArray edited = Json(*fm.Project);
        // Undo and redo the move: the model comes back to the same state.
        fm.Action(QStringLiteral("actUndo"))->trigger();
        QVERIFY(Json(*fm.Project) != edited);
        fm.Action(QStringLiteral("acRedo"))->trigger();
        QCOMPARE(Json(*fm.Project), edited);

        // A new text-art object takes its starting shape when first laid out; drawing the window
        // does that, as the screen would.
        w.RenderVisible();
        // The state that saving must keep, taken after layout has run.
        const QByteArray drawn = Json(*fm.Project);
        fm.Action(QStringLiteral("acSave"))->trigger();
        // Saving clears the modified flag.
        QVERIFY(!fm.Modified());
        fm.Action(QStringLiteral("acClose"))->trigger();
        // Closing releases the project and all of its label windows.
        QVERIFY(!fm.Project);
        QVERIFY(fm.LabelWindows().isEmpty());
        QVERIFY(fm.OpenProjectFile(file));
        // Reading the file back gives the model exactly as it was saved.
        QCOMPARE(Json(*fm.Project), drawn);
        // The whole session ran without a single message shown.
        QCOMPARE(dialogs.told, 0);
    }

    // The business card's phone number typed on: a format key in the middle of the typing keeps
    // every character typed before it, in the saved file, and is a step of the history's own.
    void formatKeyKeepsTheTyping() {
        TQuietDialogs dialogs;
        const QString file = dir_.filePath(QStringLiteral("card.zvp"));
        QFile::remove(file);
        QFile::copy(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Paper/Business card.zvp"), file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        TfmMain fm;
        // The start wizard is turned off so that showing the window brings up nothing else.
        fm.Settings().StartWizard = false;
        fm.show();
        // The test waits until the window is on screen before any clicks or keys are sent.
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        QVERIFY(fm.OpenProjectFile(file));
        TfmChild& w = *fm.ActiveLabelWindow;
        TPointer pointer;
        // The phone number's line, 31 mm in and 25.5 mm down.
        pointer.DoubleClick(w, At(w, 40, 28));
        QWidget* editor = w.TextEditor();
        QVERIFY(editor);
        // End puts the caret at the end of the line, so the typing is appended.
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, QStringLiteral(" ext 12"));
        // Ctrl+B comes between the typed text and the X, so the X is typed bold.
        QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("X"));
        QTest::keyClick(editor, Qt::Key_Escape);
        // Leaving the editor can finish through the event loop, so the check is retried until the
        // editor is gone.
        QTRY_VERIFY(!w.TextEditor());
        fm.Action(QStringLiteral("acSave"))->trigger();

        // The saved file is read back, and every rich text of its first version is collected.
        const auto saved = LoadProject(file);
        QStringList texts;
        for (const auto& o : saved->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects->Objects)
            if (auto* rich = dynamic_cast<const TDrawRichText*>(o.get()))
                texts << PlainOf(rich->RtfText);
        // On failure, the message lists every text found, separated by '|'.
        QVERIFY2(texts.contains(QStringLiteral("+1 555 0100 ext 12X")), qPrintable(texts.join(u'|')));
        // One Undo takes back the bold X alone.
        fm.Action(QStringLiteral("actUndo"))->trigger();
        // Undo still being enabled shows the typing before the format key is an earlier step of
        // its own.
        QVERIFY(fm.Action(QStringLiteral("actUndo"))->isEnabled());
        bool found = false;
        for (const auto& o : w.Version->DrawObjects->Objects)
            if (auto* rich = dynamic_cast<const TDrawRichText*>(o.get()))
                found |= PlainOf(rich->RtfText) == QLatin1String("+1 555 0100 ext 12");
        QVERIFY(found);
    }

    // Seeded random use: tools and drags, clicks, keys, menu commands, undo and redo, zoom, and
    // versions opened and closed. Nothing may crash, and what is saved at the end reads back the
    // same.
    void randomUse() {
        // The step count comes from ZV_SOAK_STEPS when it is positive, and is 2000 otherwise.
        const int steps = qEnvironmentVariableIntValue("ZV_SOAK_STEPS") > 0
                              ? qEnvironmentVariableIntValue("ZV_SOAK_STEPS")
                              : 2000;
        TQuietDialogs dialogs;
        dialogs.picture = picture_;
        const QString file = dir_.filePath(QStringLiteral("soak.zvp"));
        QFile::remove(file);
        QFile::copy(Starter(), file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.resize(1000, 700);
        fm.show();
        QVERIFY(fm.OpenProjectFile(file));
        // With a fixed seed every run makes the same choices, so a failure reported at step i
        // happens again at the same step.
        QRandomGenerator rnd(20261213);
        const QStringList commands = {"actText",
                                      "actTextArt",
                                      "actItemRectangle",
                                      "actItemEllipse",
                                      "actItemLine",
                                      "actPictureLibrary",
                                      "actSelectTool",
                                      "actZoomUp",
                                      "actZoomDown",
                                      "actScrollTool",
                                      "actSegmentTool",
                                      "actUndo",
                                      "acRedo",
                                      "EditCut1",
                                      "EditCopy1",
                                      "EditPaste1",
                                      "EditDelete1",
                                      "acSelectAll",
                                      "actBringToFront",
                                      "actSendToBack",
                                      "actMoveUp",
                                      "actMoveDown",
                                      "actFlipHorizontal",
                                      "actFlipVertical",
                                      "actFitToLabel",
                                      "actSquare",
                                      "actPolygon",
                                      "actEllipse",
                                      "actRectangle",
                                      "actCircle",
                                      "acZoom400",
                                      "acZoom200",
                                      "acZoom100",
                                      "acZoom50",
                                      "actLastZoom",
                                      "acRulers",
                                      "actGridLines",
                                      "actBackground",
                                      "actDuplicate",
                                      "actAlignLeft",
                                      "actAlignCentre",
                                      "actAlignBottom",
                                      "actAlignToLabel",
                                      "actDistributeH",
                                      "actDistributeV",
                                      "actSameWidth",
                                      "actSameSize",
                                      "actCentreOnLabel",
                                      "actGroup",
                                      "actUngroup",
                                      "actRotateUp",
                                      "actRotateDown",
                                      "acCopyStyle",
                                      "acPasteStyle",
                                      "acZoom25",
                                      "actSnapToGrid",
                                      "actShowGuidelines",
                                      "actSnapToGuidelines"};
        // Leaf items at least two levels below a top-level item are taken as the versions that the
        // random steps open.
        QList<QTreeWidgetItem*> versionNodes;
        for (QTreeWidgetItemIterator it(fm.Workspace()); *it; ++it)
            if (!(*it)->childCount() && (*it)->parent() && (*it)->parent()->parent())
                versionNodes << *it;
        QVERIFY(!versionNodes.isEmpty());
        // Coordinates run from −10 to 129 design units, so some points fall outside the drawing.
        auto point = [&] { return QPoint(rnd.bounded(-10, 130), rnd.bounded(-10, 130)); };
        TPointer pointer;
        int typed = 0, snapped = 0, pictures = 0;
        for (int i = 0; i < steps; ++i) {
            // This is null after the last window has closed, and the next step then opens a
            // version.
            TfmChild* w = fm.ActiveLabelWindow;
            // what picks the step: 0–2 open a version, 3–4 close the window, 5–34 drag, 35–39
            // click or double click, 40–44 type, 45–49 click with a creation tool, 50–56 press a
            // key, 57–59 use the view popup, 60–61 turn the wheel, and 62–99 run a command.
            const int what = rnd.bounded(100);
            if (!w || what < 3) {
                QTreeWidgetItem* n = versionNodes[rnd.bounded(versionNodes.size())];
                fm.Workspace()->setCurrentItem(n);
                // setCurrentItem does not emit itemClicked, so the signal is emitted here as a
                // user's click would.
                emit fm.Workspace()->itemClicked(n, 0);
                continue;
            }
            if (what < 5) {
                fm.MdiArea()->closeActiveSubWindow();
                continue;
            }
            // a and b each take x and y from two separate random points.
            const QPoint a = At(*w, point().x(), point().y());
            const QPoint b = At(*w, point().x(), point().y());
            if (what < 35) {
                // Control comes with chance 1/4, Shift with 3/4 × 1/4 = 3/16, and no modifier with
                // 9/16.
                const Qt::KeyboardModifiers m = rnd.bounded(4) == 0   ? Qt::ControlModifier
                                                : rnd.bounded(4) == 0 ? Qt::ShiftModifier
                                                                      : Qt::NoModifier;
                // One drag in eight uses the right button.
                const Qt::MouseButton button = rnd.bounded(8) == 0 ? Qt::RightButton : Qt::LeftButton;
                pointer.Down(*w, a, button, m);
                // k starts at 0, 1 or 2 and the loop runs down to 0, so there are one to three
                // random moves before the move to b.
                for (int k = rnd.bounded(3); k >= 0; --k)
                    pointer.Move(*w, At(*w, point().x(), point().y()), m);
                pointer.Move(*w, b, m);
                pointer.Up(*w, b, button, m);
                // A right click may have opened the context menu.
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            } else if (what < 40) {
                // A double click: the angle state or text on the label, or a second click on the
                // selection; often followed by a turn by a corner.
                if (rnd.bounded(2))
                    pointer.DoubleClick(*w, a);
                else
                    pointer.Click(*w, a);
                if (rnd.bounded(2) && w->Objects() && w->Objects()->SelectedCount() > 0) {
                    // One of the four rotation corners of the selection's control is picked and
                    // turned into viewport pixels to start the turn.
                    const QPointF c = w->Control->RotationCorners()[std::size_t(rnd.bounded(4))];
                    const QPoint at = w->ViewportPoint(c);
                    const Qt::KeyboardModifiers m = rnd.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier;
                    pointer.Down(*w, at, Qt::LeftButton, m);
                    pointer.Move(*w, b, m);
                    pointer.Up(*w, b, Qt::LeftButton, m);
                }
                // Any editor the double click opened is closed, so the next step starts outside
                // text editing.
                w->EndTextEdit();
            } else if (what < 45) {
                // A burst of typing on a rich text, with format keys in it: nothing typed is lost.
                TDrawRichText* text = nullptr;
                // The last rich text in the list that is unlocked and larger than 2 in both width
                // and height is the one chosen.
                for (const auto& o : w->Objects()->Objects)
                    if (auto* rich = dynamic_cast<TDrawRichText*>(o.get());
                        rich && !rich->Locked && rich->Width > 2 && rich->Height > 2)
                        text = rich;
                // continue also skips the periodic event processing at the bottom of the loop.
                if (!text || !w->EditTextInPlace(text, false))
                    continue;
                QWidget* editor = w->TextEditor();
                // Ctrl+End puts the caret at the very end, so the burst must appear as the end of
                // the text.
                QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
                QString burst;
                // The burst holds 1 to 11 letters. Before each letter, a bold, italic or underline
                // key comes with chance 1/4.
                for (int k = rnd.bounded(1, 12); k > 0; --k) {
                    if (rnd.bounded(4) == 0) {
                        const Qt::Key format[] = {Qt::Key_B, Qt::Key_I, Qt::Key_U};
                        QTest::keyClick(editor, format[rnd.bounded(3)], Qt::ControlModifier);
                    }
                    const QChar c = QChar(u'a' + rnd.bounded(26));
                    QTest::keyClicks(editor, QString(c));
                    burst += c;
                }
                QTest::keyClick(editor, Qt::Key_Escape);
                // Events are processed so the editor finishes closing before RtfText is read.
                QApplication::processEvents();
                QVERIFY2(PlainOf(text->RtfText).endsWith(burst),
                         qPrintable(QStringLiteral("step %1: \"%2\" lost from \"%3\"")
                                        .arg(i)
                                        .arg(burst, PlainOf(text->RtfText))));
                ++typed;
            } else if (what < 50) {
                // A click with a creation tool, the grid pulling: the default size, never nothing.
                const char* tools[] = {"actItemRectangle", "actItemEllipse", "actText", "actTextArt",
                                       "actPictureLibrary"};
                // The user's grid setting is saved, snapping is forced on for this click, and the
                // setting is put back afterwards.
                const bool snap = fm.Settings().SnapGrid;
                fm.Settings().SnapGrid = true;
                fm.Action(QString::fromLatin1(tools[rnd.bounded(5)]))->trigger();
                const int before = w->Objects()->Count();
                // The offsets .3 and .7 put the click off the grid, and a click with no drag must
                // still give the default size.
                pointer.Click(*w, At(*w, rnd.bounded(5, 100) + 0.3, rnd.bounded(5, 100) + 0.7));
                // The text tools may open an editor on their new object, so it is closed before
                // counting.
                w->EndTextEdit();
                fm.Settings().SnapGrid = snap;
                QCOMPARE(w->Objects()->Count(), before + 1);
                // The new object is appended, so it sits at the old count.
                const TDrawObject* made = w->Objects()->Items(before);
                QVERIFY2(made->Width > 1 && made->Height > 1, qPrintable(QStringLiteral("step %1").arg(i)));
                ++snapped;
                // Pictures only appear when the responder handed over picture_; the final check
                // needs at least one.
                if (made->Kind == okPicture)
                    ++pictures;
            } else if (what < 57) {
                // Arrows, Delete, Return, Escape and a bare Shift go to the window itself, not to
                // the drawing area.
                const int keys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                                    Qt::Key_Delete, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Shift};
                const int key = keys[rnd.bounded(8)];
                const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier};
                const Qt::KeyboardModifiers m = mods[rnd.bounded(3)];
                // One key in three is sent as an auto-repeat, as if the key were held down.
                const bool held = rnd.bounded(3) == 0;
                QKeyEvent press(QEvent::KeyPress, key, m, QString(), held);
                QApplication::sendEvent(w, &press);
                QKeyEvent release(QEvent::KeyRelease, key, m, QString(), held);
                QApplication::sendEvent(w, &release);
            } else if (what < 60) {
                w->pmViewPopup();
                // miRotate is triggered only when pmViewPopup has left it enabled, and even then
                // only in one step in three.
                if (rnd.bounded(3) == 0 && w->miRotate->isEnabled())
                    w->miRotate->trigger();
            } else if (what < 62) {
                // The pointer is moved to a first, so the Ctrl+wheel notch of ±120 acts at that
                // point.
                pointer.Send(*w, QEvent::MouseMove, a, Qt::NoButton);
                QWheelEvent wheel(QPointF(a), QPointF(w->pw->mapToGlobal(a)), QPoint(),
                                  QPoint(0, rnd.bounded(2) ? 120 : -120), Qt::NoButton, Qt::ControlModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(w->pw, &wheel);
            } else {
                // What is enabled is kept current by the window itself.
                QAction* act = fm.Action(commands[rnd.bounded(commands.size())]);
                // Commands that are disabled at that moment are skipped.
                if (act->isEnabled())
                    act->trigger();
            }
            // Every 200 steps, from step 0 on, queued events are run so deferred work does not
            // pile up.
            if (i % 200 == 0)
                QApplication::processEvents();
        }
        // The steps that found faults were taken.
        QVERIFY(steps < 500 || (typed > 0 && snapped > 0 && pictures > 0));
        // Whatever tool is left half-way, the select tool ends it.
        fm.SwitchToSelectTool();
        QApplication::processEvents();
        // The in-memory model after saving must match what is read back from the file.
        QVERIFY(fm.SaveCurrent());
        const QByteArray saved = Json(*fm.Project);
        const auto reopened = LoadProject(file);
        QCOMPARE(Json(*reopened), saved);
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
