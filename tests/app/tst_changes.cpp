// Every command that changes the project marks it changed, so that closing asks to save. Undoing
// what the history holds brings it back to the state of the file, and the mark goes; a change that
// records no undo step keeps the mark until the next save. Each command runs the way a user runs it:
// a tool and the mouse, a key, a toolbar button, a menu command, a palette's control, a dialog
// answered on the screen.
#include "app/Prompts.h"
#include "app/uMain.h"
#include "barcode/oDrawBarcode.h"
#include "merge/uMerge.h"

#include "base/Config.h"
#include "base/Log.h"
#include "document/ProjectFile.h"
#include "document/oMediaBody.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawObject.h"
#include "palettes/Palettes.h"
#include "palettes/uPalletFormat.h"
#include "palettes/uPalletProperties.h"
#include "palettes/uPalletText.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"
#include "view/oScale.h"
#include "view/uChild.h"
#include "view/uTextInPlace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Gathers every .zvp file below the build's Templates/Projects folder, subfolders included, and
// sorts the paths so each run picks the same one. value(0) gives an empty string when there are
// none, which initTestCase checks for.
QString StarterProject() {
    QDirIterator it(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects"), {QStringLiteral("*.zvp")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList all;
    while (it.hasNext())
        all << it.next();
    all.sort();
    return all.value(0);
}

// Runs F on the next modal dialog once it is up.
void WhenModal(const std::function<void(QWidget*)>& F) {
    // Polls every 10 ms because the dialog exists only inside the modal loop that the next call
    // starts. F must therefore be registered before the command that opens the dialog, since that
    // command's exec does not return until the dialog closes. The timer stops before calling F, so
    // F runs once.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, F] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            F(d);
        }
    });
    timer->start();
}

// One designer with a copy of a starter project open and shown.
struct TDesigner {
    // Every prompt receives answer. asked records each prompt's text in order, and the tests
    // compare it.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QStringList asked;
    TfmMain fm;
    TfmChild* w = nullptr;

    explicit TDesigner(const QString& file) {
        // Questions are recorded in asked and answered with the current answer. The message
        // callback does nothing, and the file-dialog callback returns an empty name.
        Prompts::SetResponder(
            {[this](const QString&, const QString& text, QMessageBox::StandardButtons) {
                 asked << text;
                 return answer;
             },
             [](const QString&, const QString&) {},
             [](Prompts::TFileDialog, const QString&, const QString&) { return QString(); }});
        fm.Settings().StartWizard = false;
        // A new version is named as offered.
        fm.Dialogs.NewVersion = [](QWidget*, TMediaVersion&) { return true; };
        fm.resize(1100, 800);
        fm.show();
        // The window is shown and exposed before the project opens, so simulated mouse and key
        // events land on laid-out widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        QVERIFY(fm.OpenProjectFile(file));
        // The opened project's label window; At, Draw and Key all act on it.
        w = fm.ActiveLabelWindow;
        QVERIFY(w);
    }
    ~TDesigner() {
        TPaletteManager::Instance().ClosePalettes();
        Prompts::ClearResponder();
    }

    // Converts label units to widget pixels: units times PixelsPerUnit, plus the scale's margin
    // and the area offset on each axis. Example: 4 pixels per unit, MarginX 10 and AreaLeft 0 turn
    // x 5 into 20 + 10 + 0 = 30.
    QPoint At(int x, int y) const {
        return {int(x * w->Scale->PixelsPerUnit()) + w->Scale->MarginX() + w->sb->AreaLeft(),
                int(y * w->Scale->PixelsPerUnit()) + w->Scale->MarginY() + w->sb->AreaTop()};
    }
    void Trigger(const char* name) { fm.Action(QString::fromLatin1(name))->trigger(); }
    // Clicks the toolbar's button instead of triggering the action, so the test fails with the
    // action's name when the button is missing or disabled, just as a user could not press it.
    void Button(const char* bar, const char* name) {
        QWidget* b =
            fm.Toolbar(QString::fromLatin1(bar))->widgetForAction(fm.Action(QString::fromLatin1(name)));
        QVERIFY2(b && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The tool's button on the toolbar, then a drag on the label.
    void Draw(const char* tool, int x1, int y1, int x2, int y2) {
        Button("tbObjectTools", tool);
        QTest::mousePress(w->pw, Qt::LeftButton, {}, At(x1, y1));
        QTest::mouseMove(w->pw, At((x1 + x2) / 2, (y1 + y2) / 2));
        QTest::mouseMove(w->pw, At(x2, y2));
        QTest::mouseRelease(w->pw, Qt::LeftButton, {}, At(x2, y2));
    }
    // Focus goes to the window first so the key reaches it. With autoRepeat, only a press flagged
    // as auto-repeat is sent, with no release, as a held key sends.
    void Key(int key, Qt::KeyboardModifiers mods = {}, bool autoRepeat = false) {
        w->setFocus();
        if (!autoRepeat) {
            QTest::keyClick(w, Qt::Key(key), mods);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(), true);
        QApplication::sendEvent(w, &press);
    }
    // The first node of a level, or the one with this caption.
    QTreeWidgetItem* Node(int kind, const QString& caption = QString()) {
        for (QTreeWidgetItemIterator it(fm.Workspace()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == kind &&
                (caption.isEmpty() || (*it)->text(0) == caption))
                return *it;
        return nullptr;
    }
    // The node is made current and the tree's popup handler runs before the command is triggered.
    // The test requires the command to be visible after that handler has run for this node.
    void TreeCommand(int kind, QAction* command) {
        QTreeWidgetItem* node = Node(kind);
        QVERIFY(node);
        fm.Workspace()->setCurrentItem(node);
        fm.pmTreePopup();
        QVERIFY(command->isVisible());
        command->trigger();
    }
    // Puts a 40 by 30 solid picture on the system clipboard, as another program would, then pastes
    // it with Ctrl+V.
    void PictureFromAnotherProgram() {
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(QColor(200, 40, 40));
        QGuiApplication::clipboard()->setImage(picture);
        Key(Qt::Key_V, Qt::ControlModifier);
    }
    // Looks up a named descendant of the given type. When none exists, it logs a warning with the
    // name and returns nullptr.
    template <class T> T* Child(QWidget* parent, const char* name) {
        T* c = parent->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qWarning("no %s", name);
        return c;
    }
};

// One command under test. Setup brings the project to the state the command needs and is saved
// before Act runs. Undoable says whether undoing is expected to bring the project back to the
// saved file.
struct TRow {
    const char* Name;
    bool Undoable;
    std::function<void(TDesigner&)> Setup;
    std::function<void(TDesigner&)> Act;
};

void Nothing(TDesigner&) {}
void Rectangle(TDesigner& d) {
    d.Draw("actItemRectangle", 5, 5, 20, 15);
}
// Two rectangles of different sizes, both selected.
void TwoRectangles(TDesigner& d) {
    d.Draw("actItemRectangle", 5, 5, 20, 15);
    d.Draw("actItemRectangle", 40, 30, 70, 50);
    TDrawObjects& list = *d.w->Version->DrawObjects;
    // The rectangle drawn first is second from the end of the list. Its state is set directly,
    // bypassing the window, so SelectionChanged tells the main window about the new selection.
    list.Items(list.Count() - 2)->State = osSelected;
    d.fm.SelectionChanged(d.w);
}

const std::vector<TRow>& Rows() {
    // Built once on the first call and kept, so the data function and the test index the same
    // rows; each row's name becomes its data tag.
    static const std::vector<TRow> rows = {
        // The label window
        {"rectangle drawn", true, Nothing, Rectangle},
        {"text art drawn", true, Nothing, [](TDesigner& d) { d.Draw("actTextArt", 10, 10, 60, 30); }},
        {"Delete key", true, Rectangle, [](TDesigner& d) { d.Key(Qt::Key_Delete); }},
        {"Cut", true, Rectangle, [](TDesigner& d) { d.Key(Qt::Key_X, Qt::ControlModifier); }},
        {"Paste", true,
         [](TDesigner& d) {
             Rectangle(d);
             d.Key(Qt::Key_C, Qt::ControlModifier);
         },
         [](TDesigner& d) { d.Key(Qt::Key_V, Qt::ControlModifier); }},
        {"Duplicate", true, Rectangle, [](TDesigner& d) { d.Key(Qt::Key_D, Qt::ControlModifier); }},
        {"Paste of another program's picture", true, Nothing,
         [](TDesigner& d) { d.PictureFromAnotherProgram(); }},
        {"arrow key", true, Rectangle, [](TDesigner& d) { d.Key(Qt::Key_Right); }},
        {"Shift+arrow key", true, Rectangle, [](TDesigner& d) { d.Key(Qt::Key_Down, Qt::ShiftModifier); }},
        {"Alt+arrow key held down", true, Rectangle,
         [](TDesigner& d) {
             // One ordinary Alt+Left, then a press marked auto-repeat, as a held key sends.
             d.Key(Qt::Key_Left, Qt::AltModifier);
             d.Key(Qt::Key_Left, Qt::AltModifier, true);
         }},
        {"Send To Back", true, Rectangle, [](TDesigner& d) { d.Button("tbFormat", "actSendToBack"); }},
        {"Move Down", true, Rectangle, [](TDesigner& d) { d.Button("tbFormat", "actMoveDown"); }},
        {"Bring To Front", true,
         [](TDesigner& d) {
             // Sent to the back during Setup, which is saved, so Bring To Front alone is the
             // change.
             Rectangle(d);
             d.Button("tbFormat", "actSendToBack");
         },
         [](TDesigner& d) { d.Button("tbFormat", "actBringToFront"); }},
        {"Move Up", true,
         [](TDesigner& d) {
             Rectangle(d);
             d.Button("tbFormat", "actSendToBack");
         },
         [](TDesigner& d) { d.Button("tbFormat", "actMoveUp"); }},
        {"Align Left", true, TwoRectangles, [](TDesigner& d) { d.Button("tbFormat", "actAlignLeft"); }},
        {"Align Bottom to the label", true, Rectangle, [](TDesigner& d) { d.Trigger("actAlignBottom"); }},
        {"Distribute Horizontally", true,
         [](TDesigner& d) {
             TwoRectangles(d);
             // A small third rectangle, then Ctrl+A selects everything, so distribution has more
             // than two objects to space out.
             d.Draw("actItemRectangle", 80, 5, 84, 9);
             d.Key(Qt::Key_A, Qt::ControlModifier);
         },
         [](TDesigner& d) { d.Button("tbFormat", "actDistributeH"); }},
        {"Same Size", true, TwoRectangles, [](TDesigner& d) { d.Trigger("actSameSize"); }},
        {"Centre On Label", true, Rectangle, [](TDesigner& d) { d.Trigger("actCentreOnLabel"); }},
        {"Group", true, TwoRectangles, [](TDesigner& d) { d.Key(Qt::Key_G, Qt::ControlModifier); }},
        {"Ungroup", true,
         [](TDesigner& d) {
             TwoRectangles(d);
             // Grouped during Setup so the saved file holds the group and Ungroup alone is the
             // change.
             d.Trigger("actGroup");
         },
         [](TDesigner& d) { d.Button("tbFormat", "actUngroup"); }},
        {"Rotate 90° Right", true, Rectangle, [](TDesigner& d) { d.Button("tbFormat", "actRotateDown"); }},
        {"turned by a corner in the angle state", true, Rectangle,
         [](TDesigner& d) {
             // Double-clicks the middle of the rectangle drawn from (5,5) to (20,15), then drags
             // from (20,15), its bottom-right corner, to (22,25).
             QTest::mouseDClick(d.w->pw, Qt::LeftButton, {}, d.At(12, 10));
             QTest::mousePress(d.w->pw, Qt::LeftButton, {}, d.At(20, 15));
             QTest::mouseMove(d.w->pw, d.At(22, 25));
             QTest::mouseRelease(d.w->pw, Qt::LeftButton, {}, d.At(22, 25));
         }},
        {"Square", true, Rectangle, [](TDesigner& d) { d.Trigger("actSquare"); }},
        {"Paste Style", true,
         [](TDesigner& d) {
             TwoRectangles(d);
             d.w->Version->DrawObjects->DeselectAll();
             // The last rectangle gets colour 0xFF and its style is copied. Then only the other
             // rectangle is selected, so Ctrl+Shift+V pastes a different style onto it. These
             // direct edits happen before the save, so they are part of the file.
             d.w->Version->DrawObjects->Items(d.w->Version->DrawObjects->Count() - 1)->State = osSelected;
             d.w->Version->DrawObjects->Items(d.w->Version->DrawObjects->Count() - 1)->FrontColor1 = 0xFF;
             d.Trigger("acCopyStyle");
             d.w->Version->DrawObjects->DeselectAll();
             d.w->Version->DrawObjects->Items(d.w->Version->DrawObjects->Count() - 2)->State = osSelected;
         },
         [](TDesigner& d) { d.Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"text typed on the label", true, [](TDesigner& d) { d.Draw("actText", 10, 10, 60, 30); },
         [](TDesigner& d) {
             // Escape and EndTextEdit end the editing that drawing with the text tool began. The
             // double-click at (20,15), inside the 10..60 by 10..30 box, then opens a fresh
             // editor, and the final EndTextEdit ends the typing of "ok".
             QTest::keyClick(d.w->pw, Qt::Key_Escape);
             d.w->EndTextEdit();
             const QPoint at = d.At(20, 15);
             QTest::mouseDClick(d.w->pw, Qt::LeftButton, {}, at);
             QVERIFY(d.w->TextEditor());
             QTest::keyClicks(d.w->TextEditor(), QStringLiteral("ok"));
             d.w->EndTextEdit();
         }},
        {"Convert To Ellipse", true, Rectangle, [](TDesigner& d) { d.Trigger("actEllipse"); }},
        {"Flip Vertical", true, [](TDesigner& d) { d.PictureFromAnotherProgram(); },
         [](TDesigner& d) { d.Trigger("actFlipVertical"); }},
        {"Fit To Label", true, [](TDesigner& d) { d.PictureFromAnotherProgram(); },
         [](TDesigner& d) { d.Trigger("actFitToLabel"); }},
        {"picture effect", true, [](TDesigner& d) { d.PictureFromAnotherProgram(); },
         [](TDesigner& d) {
             // The handler is registered before the trigger, because the trigger does not return
             // until the effect's dialog closes; the dialog is accepted as soon as it appears.
             WhenModal([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); });
             d.Trigger("actInvert");
         }},
        // Palettes
        {"format palette: no filling", true,
         [](TDesigner& d) {
             Rectangle(d);
             d.Trigger("actFilling");
         },
         [](TDesigner& d) {
             // The format palette was opened during Setup by actFilling.
             auto* format = TPaletteManager::Instance().FormatPaletteIfAny();
             QTest::mouseClick(d.Child<QAbstractButton>(format, "rbFrontNone"), Qt::LeftButton);
         }},
        {"properties palette: lock", true,
         [](TDesigner& d) {
             Rectangle(d);
             d.Trigger("actGeneral");
         },
         [](TDesigner& d) {
             auto* properties = TPaletteManager::Instance().PropertiesPaletteIfAny();
             QTest::mouseClick(d.Child<QAbstractButton>(properties, "btnLock"), Qt::LeftButton);
         }},
        {"properties palette: X typed", true,
         [](TDesigner& d) {
             Rectangle(d);
             d.Trigger("actProperties");
         },
         [](TDesigner& d) {
             // Selecting all first makes the typed "33" replace the X value keystroke by
             // keystroke.
             auto* x = d.Child<QDoubleSpinBox>(TPaletteManager::Instance().PropertiesPaletteIfAny(), "edtX");
             x->setFocus();
             x->selectAll();
             QTest::keyClicks(x, QStringLiteral("33"));
         }},
        {"barcode drawn", true, Nothing, [](TDesigner& d) { d.Draw("acInsertBarcode", 10, 10, 60, 30); }},
        {"properties palette: barcode data typed", true,
         [](TDesigner& d) {
             d.Draw("acInsertBarcode", 10, 10, 60, 30);
             d.Trigger("actProperties");
         },
         [](TDesigner& d) {
             auto* data =
                 d.Child<QLineEdit>(TPaletteManager::Instance().PropertiesPaletteIfAny(), "edtBarcodeData");
             data->setFocus();
             QTest::keyClicks(data, QStringLiteral("42"));
         }},
        {"text palette: a key typed", true,
         [](TDesigner& d) {
             d.Draw("actText", 10, 10, 60, 30);
             // Checked during Setup, so a text palette without bound rich text fails here, before
             // anything is saved.
             QVERIFY(TPaletteManager::Instance().TextPaletteIfAny()->BoundRichText);
         },
         [](TDesigner& d) {
             QTextEdit* editor = TPaletteManager::Instance().TextPaletteIfAny()->M0004ed;
             editor->setFocus();
             QTest::keyClick(editor, Qt::Key_Z);
         }},
        // The object properties dialog, answered on the screen
        {"object properties dialog: X", true, Rectangle,
         [](TDesigner& d) {
             // Capturing d by reference works because the dialog runs inside Trigger while d still
             // exists.
             WhenModal([&d](QWidget* dialog) {
                 d.Child<QDoubleSpinBox>(dialog, "edtX")->setValue(33);
                 QTest::mouseClick(d.Child<QAbstractButton>(dialog, "btnOK"), Qt::LeftButton);
             });
             d.Trigger("actObjectProperties");
         }},
        {"object properties dialog: lock", true, Rectangle,
         [](TDesigner& d) {
             WhenModal([&d](QWidget* dialog) {
                 QTest::mouseClick(d.Child<QAbstractButton>(dialog, "btnLook"), Qt::LeftButton);
                 QTest::mouseClick(d.Child<QAbstractButton>(dialog, "btnOK"), Qt::LeftButton);
             });
             d.Trigger("actObjectProperties");
         }},
        // The workspace tree and the Project menu
        {"New Object", false, Nothing,
         [](TDesigner& d) {
             // The item dialog is replaced by a function that sets the name as a user would and
             // reports OK. Rows without an undo step are expected to keep the changed mark after
             // undo.
             d.fm.Dialogs.Item = [](QWidget*, const QString&, QString& name, QString&) {
                 name = QStringLiteral("Stickers");
                 return true;
             };
             d.TreeCommand(0, d.fm.miNewObject);
         }},
        {"Object Properties", false, Nothing,
         [](TDesigner& d) {
             d.fm.Dialogs.Item = [](QWidget*, const QString&, QString&, QString& description) {
                 description = QStringLiteral("Another description");
                 return true;
             };
             d.TreeCommand(1, d.fm.miObjectProperties);
         }},
        {"New Label", false, Nothing,
         [](TDesigner& d) {
             d.fm.Dialogs.NewLabel = [](QWidget*, TMediaObject& item) {
                 // Adds a label named Spare with a copy of the first label's body and one empty
                 // version. The raw pointer is taken before the unique_ptr moves into the object,
                 // and the added label is returned.
                 auto label = std::make_unique<TMediaLabel>();
                 label->Name = QStringLiteral("Spare");
                 label->Body = std::make_unique<TMediaBody>();
                 label->Body->AssignFrom(*item.LabelAt(0)->Body);
                 TMediaLabel* l = label.get();
                 item.AddLabel(std::move(label));
                 auto v = std::make_unique<TMediaVersion>();
                 v->DrawObjects = std::make_unique<TDrawObjects>();
                 l->AddVersion(std::move(v));
                 return l;
             };
             d.TreeCommand(1, d.fm.miNewLabel);
         }},
        {"Label Properties", false, Nothing,
         [](TDesigner& d) {
             d.fm.Dialogs.LabelProperties = [](QWidget*, TMediaLabel& label) {
                 label.Printable = !label.Printable;
                 return true;
             };
             d.TreeCommand(2, d.fm.miLabelProperties);
         }},
        {"Project > Merge: a data file chosen", false, Nothing,
         [](TDesigner& d) {
             // A three-line CSV is written beside the project. The merge dialog gets this file and
             // is confirmed with OK. A non-empty Merge afterwards shows that the data was taken
             // in.
             const QString csv =
                 QFileInfo(d.fm.Project->FileName).absolutePath() + QStringLiteral("/people.csv");
             QFile f(csv);
             QVERIFY(f.open(QIODevice::WriteOnly));
             f.write("Name,City\nAda,Leeds\nBob,York\n");
             f.close();
             WhenModal([csv](QWidget* w) {
                 auto* merge = qobject_cast<TfmMerge*>(w);
                 QVERIFY(merge);
                 merge->ChooseFile(csv);
                 merge->btnOK->click();
             });
             d.Trigger("acMerge");
             QVERIFY(!d.fm.Project->Merge.Empty());
         }},
        {"Paper", false, Nothing,
         [](TDesigner& d) {
             // Both paper dialogs move a position by 5, so the paper command has a change to
             // apply.
             d.fm.Dialogs.Point = [](QWidget*, float& x, float&) {
                 x += 5;
                 return true;
             };
             d.fm.Dialogs.SheetPositions = [](QWidget*, TMediaBody& body) {
                 body.Origins[0].X += 5;
                 return true;
             };
             d.TreeCommand(2, d.fm.miPaper);
         }},
        {"Blank version", false, Nothing,
         [](TDesigner& d) {
             d.TreeCommand(2, d.fm.miNewVersionOfLabel);
             // The entry is found on the main window by object name and triggered directly.
             d.fm.findChild<QAction*>(QStringLiteral("miBlank"))->trigger();
         }},
        {"version As Copy", false, Nothing,
         [](TDesigner& d) {
             d.TreeCommand(4, d.fm.miNewVersionOfVersion);
             d.fm.findChild<QAction*>(QStringLiteral("miAsCopy"))->trigger();
         }},
        {"Version Properties", false, Nothing,
         [](TDesigner& d) {
             d.fm.Dialogs.VersionProperties = [](QWidget*, TMediaVersion& v) {
                 v.BackgroundColor = 0x112233;
                 return true;
             };
             d.TreeCommand(4, d.fm.miVersionProperties);
         }},
        {"Project Properties", false, Nothing,
         [](TDesigner& d) {
             d.fm.Dialogs.ProjectProperties = [](QWidget*, TMediaProject& p) {
                 p.Author = QStringLiteral("Someone");
                 return true;
             };
             d.Button("tbProject", "actProjectProperties");
         }},
        {"Delete version", false, Nothing,
         [](TDesigner& d) {
             // Yes confirms the deletion. The answer returns to Cancel before any later prompt in
             // this row.
             d.answer = QMessageBox::Yes;
             d.TreeCommand(4, d.fm.miTreeDelete);
             d.answer = QMessageBox::Cancel;
         }},
    };
    return rows;
}

} // namespace

// dir_ lasts for the whole test class; init copies the starter project to project.zvp inside it
// before each test.
class TestChanges : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString file_;

  private slots:
    void initTestCase() {
        // Settings and the exception log are pointed into the temporary folder. The shape, text
        // and barcode kinds are registered before any project is loaded.
        qputenv("ZARVELLO_SETTINGS", dir_.filePath(QStringLiteral("Zarvello.ini")).toUtf8());
        ExceptionLog::SetPath(dir_.filePath(QStringLiteral("Zarvello.log")));
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        RegisterBarcodeKind();
        QVERIFY2(!StarterProject().isEmpty(), "the starter projects are built beside the program");
    }
    void init() {
        file_ = dir_.filePath(QStringLiteral("project.zvp"));
        // The previous copy is removed because QFile::copy does not overwrite. The copy keeps the
        // source's permissions, so owner read and write are set explicitly. The clipboard is
        // cleared so that no earlier test's content gets pasted.
        QFile::remove(file_);
        QVERIFY(QFile::copy(StarterProject(), file_));
        QFile(file_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QGuiApplication::clipboard()->clear();
    }

    void everyChangeIsKnown_data() {
        QTest::addColumn<int>("row");
        // One data row per TRow: its name is the tag and its index the value.
        for (int i = 0; i < int(Rows().size()); ++i)
            QTest::newRow(Rows()[std::size_t(i)].Name) << i;
    }

    void everyChangeIsKnown() {
        QFETCH(int, row);
        const TRow& r = Rows()[std::size_t(row)];
        TDesigner d(file_);
        r.Setup(d);
        // What the setup made is saved: from here on only the command itself differs from the file.
        d.Trigger("acSave");
        QVERIFY(!d.fm.Modified());
        d.asked.clear();

        r.Act(d);
        QVERIFY2(d.fm.Modified(), "the command marks the project changed");
        d.asked.clear();
        d.answer = QMessageBox::Cancel;
        // Close answered with Cancel must ask exactly once and leave the project open.
        d.Trigger("acClose");
        QCOMPARE(d.asked, QStringList{QStringLiteral("Save Project?")});
        QVERIFY2(d.fm.Project, "Cancel keeps the project open");

        // The history reaches back past the save: undo the command's own steps, back to the file.
        while (d.fm.Modified() && d.fm.Action(QStringLiteral("actUndo"))->isEnabled())
            d.Trigger("actUndo");
        QCOMPARE(d.fm.Modified(), !r.Undoable);
        d.asked.clear();
        d.answer = QMessageBox::No;
        d.Trigger("acClose");
        // A clean project closes without asking. A changed one asks once, is answered No, and
        // closes without saving.
        QCOMPARE(d.asked.size(), r.Undoable ? 0 : 1);
        QVERIFY(!d.fm.Project);
    }

    // A new project is unsaved from the start; Save makes it clean, a change and its undo leave it so.
    void newProjectStartsChanged() {
        TDesigner d(file_);
        // The wizard returns a freshly loaded starter project and no version.
        d.fm.Dialogs.NewProject = [](QWidget*) {
            auto p = LoadProject(StarterProject());
            return std::pair<std::unique_ptr<TMediaProject>, TMediaVersion*>(std::move(p), nullptr);
        };
        d.Trigger("acNew");
        QVERIFY(d.fm.Modified());
        // acNew opened a new label window; w is pointed at it so Rectangle draws there.
        d.w = d.fm.ActiveLabelWindow;
        Rectangle(d);
        d.Trigger("actUndo");
        QVERIFY2(d.fm.Modified(), "undo cannot make a project from a template clean");
    }

    // Cancelling what follows the save prompt leaves the open project as it was.
    void cancelledNewKeepsTheProject_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No, then the wizard cancelled") << int(QMessageBox::No);
        QTest::newRow("Yes, then the wizard cancelled") << int(QMessageBox::Yes);
    }
    void cancelledNewKeepsTheProject() {
        QFETCH(int, answer);
        TDesigner d(file_);
        Rectangle(d);
        TMediaProject* project = d.fm.Project.get();
        const int objects = d.w->Version->DrawObjects->Count();
        // A wizard that returns no project, as a cancelled one does.
        d.fm.Dialogs.NewProject = [](QWidget*) {
            return std::pair<std::unique_ptr<TMediaProject>, TMediaVersion*>(nullptr, nullptr);
        };
        d.answer = QMessageBox::StandardButton(answer);
        d.Trigger("acNew");
        QCOMPARE(d.fm.Project.get(), project);
        QCOMPARE(d.fm.ActiveLabelWindow, d.w);
        QCOMPARE(d.w->Version->DrawObjects->Count(), objects);
        // Saved on Yes; still changed on No, and the next close asks again.
        QCOMPARE(d.fm.Modified(), answer == QMessageBox::No);
    }

    // A project dropped on the label window opens, after the save prompt.
    void projectDroppedOnTheLabelWindowOpens() {
        const QString other = dir_.filePath(QStringLiteral("other.zvp"));
        QFile::remove(other);
        QVERIFY(QFile::copy(StarterProject(), other));
        TDesigner d(file_);
        Rectangle(d);
        // The drag enter must be accepted before the drop is sent. answer is set to No only after
        // the drop event returns, and QTRY_COMPARE waits, since the project may open later from
        // the event loop.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(other)});
        const QPoint at = d.At(30, 30);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(d.w->pw, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(d.w->pw, &drop);
        QVERIFY(drop.isAccepted());
        d.answer = QMessageBox::No;
        QTRY_COMPARE(QFileInfo(d.fm.Project->FileName).fileName(), QStringLiteral("other.zvp"));
        QCOMPARE(d.asked, QStringList{QStringLiteral("Save Project?")});
    }
};

QTEST_MAIN(TestChanges)
#include "tst_changes.moc"
