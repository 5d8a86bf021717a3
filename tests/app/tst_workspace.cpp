// The workspace tree and the project commands of the main window, with the dialogs answered by the
// test (the dialogs themselves are tested on their own).
#include "app/Prompts.h"
#include "app/uMain.h"

#include "base/Config.h"
#include "base/Log.h"
#include "document/ProjectFile.h"
#include "document/ProjectInfo.h"
#include "document/oMediaBody.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawObject.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"
#include "view/uChild.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Root of the shipped templates under the build directory; `ZV_BUILD_DIR` is joined to the suffix
// at compile time, and only `projectThroughTheCommands` reads from it, for the business card
// project and the label stock.
const QString Templates = QStringLiteral(ZV_BUILD_DIR "/Templates");

// Builds a `w` by `h` body outlined by four clipper lines running (0,0), (w,0), (w,h), (0,h) and
// back, with `origins` origins on one row; for example, `origins` 2 gives (10,20) and (60,20), the
// points `paperOpensTheSheetOrThePoint` edits.
std::unique_ptr<TMediaBody> Body(float w, float h, int origins) {
    auto b = std::make_unique<TMediaBody>();
    b->Width = w;
    b->Height = h;
    b->AddClipper(std::make_unique<TLine>(0, 0, w, 0));
    b->AddClipper(std::make_unique<TLine>(w, 0, w, h));
    b->AddClipper(std::make_unique<TLine>(w, h, 0, h));
    b->AddClipper(std::make_unique<TLine>(0, h, 0, 0));
    // Origins step 50 apart in x from 10, all at y 20.
    for (int i = 0; i < origins; ++i)
        b->AddOrigin(TOrigin(10.f + 50 * i, 20));
    return b;
}

// An item with a label without versions, then a label with two.
std::unique_ptr<TMediaProject> Project() {
    auto p = std::make_unique<TMediaProject>();
    p->Name = QStringLiteral("P");
    auto item = std::make_unique<TMediaObject>();
    item->Name = QStringLiteral("Item");
    auto empty = std::make_unique<TMediaLabel>();
    empty->Name = QStringLiteral("Empty");
    // Two origins make "Empty" a sheet, so Paper opens the sheet dialog for it; "Card" below has
    // one and gets the point dialog.
    empty->Body = Body(50, 50, 2);
    item->AddLabel(std::move(empty));
    auto label = std::make_unique<TMediaLabel>();
    label->Name = QStringLiteral("Card");
    label->Body = Body(85, 55, 1);
    for (const char* n : {"Front", "Back"}) {
        auto v = std::make_unique<TMediaVersion>();
        v->Name = QString::fromLatin1(n);
        // Each version gets its own draw list, since tests add shapes to it directly through
        // `DrawObjects`.
        v->DrawObjects = std::make_unique<TDrawObjects>();
        label->AddVersion(std::move(v));
    }
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    return p;
}

// Searches the whole tree for a column-0 caption; `value(0)` yields null when nothing matches,
// which tests use to check that a node is gone, and with duplicates it gives the first match.
QTreeWidgetItem* Node(QTreeWidget* tree, const QString& caption) {
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// Answers every prompt for one test: questions are recorded in `asked` and get `answer`, messages
// are recorded in `told`, and file dialogs return `file`. The lambdas capture `this`, so each test
// declares it before its `TfmMain`; locals die in reverse order, so the window goes first while
// the responder is still installed.
struct TAnswers {
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QString file;
    QStringList told;
    QStringList asked;
    TAnswers() {
        Prompts::SetResponder(
            {[this](const QString&, const QString& q, QMessageBox::StandardButtons) {
                 asked << q;
                 return answer;
             },
             [this](const QString&, const QString& t) { told << t; },
             [this](Prompts::TFileDialog, const QString&, const QString&) { return file; }});
    }
    // Removes the responder, so no later test is answered by a destroyed object.
    ~TAnswers() { Prompts::ClearResponder(); }
    // Hears where each file dialog would open.
    void Offer(std::function<void(const QString&)> Heard) {
        Prompts::SetResponder({[this](const QString&, const QString& q, QMessageBox::StandardButtons) {
                                   asked << q;
                                   return answer;
                               },
                               [this](const QString&, const QString& t) { told << t; },
                               [this](Prompts::TFileDialog, const QString&, const QString&) { return file; },
                               std::move(Heard)});
    }
};

} // namespace

// Each private slot is one test run by QtTest; `dir_` holds the settings, the log and every file
// the tests write, and is deleted with the object.
class TestWorkspace : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    // Runs once before all tests: settings and the log go to the temporary directory, and the
    // shape and text kinds the later tests create or load are registered.
    void initTestCase() {
        qputenv("ZARVELLO_SETTINGS", dir_.filePath(QStringLiteral("Zarvello.ini")).toUtf8());
        ExceptionLog::SetPath(dir_.filePath(QStringLiteral("Zarvello.log")));
        RegisterBasicShapeKinds();
        RegisterTextKinds();
    }

    void treeOpensTheFirstVersionThatExists() {
        // The project tree has no version under "Empty", so `FillWorkspace(nullptr)` skips that
        // label and opens "Card"'s "Front" as the one window.
        TAnswers a;
        TfmMain fm;
        fm.Project = Project();
        fm.FillWorkspace(nullptr);
        QCOMPARE(fm.LabelWindows().size(), 1);
        QCOMPARE(fm.LabelWindows()[0]->Version->Name, QStringLiteral("Front"));
        QTreeWidgetItem* root = fm.Workspace()->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("P"));
        // Versions sit under their label's node.
        QVERIFY(Node(fm.Workspace(), QStringLiteral("Back"))->parent() ==
                Node(fm.Workspace(), QStringLiteral("Card")));

        // A click on an open version's node brings its window forward; another opens a second.
        emit fm.Workspace()->itemClicked(Node(fm.Workspace(), QStringLiteral("Back")), 0);
        // "Back" had no window yet, so the click opened a second one.
        QCOMPARE(fm.LabelWindows().size(), 2);
        // "Front" already has a window; the click activates it instead of adding a third, as the
        // count and the active subwindow show.
        emit fm.Workspace()->itemClicked(Node(fm.Workspace(), QStringLiteral("Front")), 0);
        QCOMPARE(fm.LabelWindows().size(), 2);
        QCOMPARE(qobject_cast<TfmChild*>(fm.MdiArea()->activeSubWindow()->widget())->Version->Name,
                 QStringLiteral("Front"));
    }

    // The picture tool asks for its file only when the user shows where the picture goes: choosing
    // it asks nothing, and a window opened meanwhile takes the tool up, ready for that click.
    void pictureToolAsksWhenItPlaces() {
        // The responder installed next replaces the one `a` set, and `a`'s destructor still clears
        // it at the end; questions get No and every file request is counted.
        TAnswers a;
        int asked = 0;
        Prompts::SetResponder(
            {[](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; },
             [](const QString&, const QString&) {},
             [&](Prompts::TFileDialog, const QString&, const QString&) {
                 ++asked;
                 return dir_.filePath(QStringLiteral("none.png"));
             }});
        TfmMain fm;
        fm.Project = Project();
        fm.FillWorkspace(nullptr);
        // Choosing the tool must not call the file callback; `asked` stays 0 through the click
        // below too.
        fm.Action(QStringLiteral("actPictureLibrary"))->trigger();
        QCOMPARE(fm.Tool, etImage);
        // The window opened by this click takes up `etImage` and waits, armed, for the placing
        // click.
        emit fm.Workspace()->itemClicked(Node(fm.Workspace(), QStringLiteral("Back")), 0);
        QCOMPARE(fm.Tool, etImage);
        QCOMPARE(fm.ActiveLabelWindow->Version->Name, QStringLiteral("Back"));
        QCOMPARE(fm.ActiveLabelWindow->DragState, dsArmed);
        QCOMPARE(asked, 0);
    }

    void treeMenuFollowsTheLevel() {
        TAnswers a;
        TfmMain fm;
        fm.Project = Project();
        fm.FillWorkspace(nullptr);
        // Lists the visible actions of the tree menu in order, a separator shown as "-", after
        // `pmTreePopup` has shown or hidden them for the current node.
        auto visible = [&] {
            QStringList out;
            for (QAction* act : fm.pmTree->actions())
                if (act->isVisible())
                    out << (act->isSeparator() ? QStringLiteral("-") : act->text());
            return out;
        };
        fm.Workspace()->setCurrentItem(fm.Workspace()->topLevelItem(0));
        fm.pmTreePopup();
        // Project root: only object creation and project properties.
        QCOMPARE(visible(), (QStringList{"New Object", "-", "Project Properties"}));
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Item")));
        fm.pmTreePopup();
        QCOMPARE(visible(), (QStringList{"New Label", "Delete", "-", "Object Properties"}));
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Card")));
        fm.pmTreePopup();
        QCOMPARE(visible(), (QStringList{"New Version", "Delete", "-", "Label Properties", "Paper"}));
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Front")));
        fm.pmTreePopup();
        // Version node: "Close" appears because "Front" is open, and "Paper" is gone.
        QCOMPARE(visible(), (QStringList{"New Version", "Close", "Delete", "-", "Version Properties"}));
    }

    // A new version is named by the user before it is made: the dialog offers the name it would
    // get, what is typed is its name, and Cancel makes none.
    void versionsAndTheirNames() {
        TAnswers a;
        TfmMain fm;
        fm.Project = Project();
        fm.FillWorkspace(nullptr);
        // "Card" is label 1 of object 0 and starts with two versions.
        TMediaLabel* card = fm.Project->ObjectAt(0)->LabelAt(1);
        QStringList offered;
        // Answers the name dialog from inside its own modal loop: the zero-delay timer is set
        // before the command runs and fires while the dialog is the active modal widget. It
        // records "title:selected text", the offered name, which typing then replaces; Return
        // accepts and `reject` cancels. With no such dialog up it records nothing.
        auto answer = [&offered](const QString& Typed, bool Ok) {
            QTimer::singleShot(0, [&offered, Typed, Ok] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("edtName")) : nullptr;
                if (!name)
                    return;
                offered << dialog->windowTitle() + QLatin1Char(':') + name->selectedText();
                QTest::keyClicks(name, Typed);
                if (Ok)
                    QTest::keyClick(name, Qt::Key_Return);
                else
                    dialog->reject();
            });
        };
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Card")));
        answer(QStringLiteral("Back"), true);
        fm.BlankVersionCommand();
        // "Card" has two versions, so the offered name carries index 2; the typed "Back" is kept
        // even though a "Back" already exists.
        QCOMPARE(offered, QStringList{QStringLiteral("New Version:NewVersion2")});
        QCOMPARE(card->VersionAt(2)->Name, QStringLiteral("Back"));
        QCOMPARE(card->VersionAt(2)->Description, QStringLiteral("Description2"));
        QVERIFY(Node(fm.Workspace(), QStringLiteral("Back")));
        // Cancelling leaves the count at 3 and adds no node.
        answer(QStringLiteral("Nothing"), false);
        fm.BlankVersionCommand();
        QCOMPARE(card->VersionCount(), 3);
        QVERIFY(!Node(fm.Workspace(), QStringLiteral("Nothing")));

        // From here the name dialog is a stub that accepts the offered values, so no modal loop
        // runs.
        fm.Dialogs.NewVersion = [](QWidget*, TMediaVersion&) { return true; };
        // A rectangle in "Front" shows that the copy carries the drawing, not only the name.
        card->VersionAt(0)->DrawObjects->CreateObject(okRectangle);
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Front")));
        fm.AsCopyCommand();
        // The copy is the fourth version, so it takes index 3.
        QCOMPARE(card->VersionAt(3)->Name, QStringLiteral("Version3"));
        QCOMPARE(card->VersionAt(3)->DrawObjects->Count(), 1);
        QVERIFY(Node(fm.Workspace(), QStringLiteral("Version3")));

        // Version properties rename the node and the windows showing the version.
        fm.Dialogs.VersionProperties = [](QWidget*, TMediaVersion& v) {
            v.Name = QStringLiteral("Renamed");
            return true;
        };
        // The undo stack is marked clean first, so only the properties command below can make
        // `Modified()` true.
        fm.Undo().SetClean();
        QVERIFY(!fm.Modified());
        fm.VersionPropertiesCommand();
        QCOMPARE(fm.Workspace()->currentItem()->text(0), QStringLiteral("Renamed"));
        // The first window, opened by `FillWorkspace`, shows the version just renamed, and its
        // title follows the new name.
        QCOMPARE(fm.LabelWindows()[0]->windowTitle(), QStringLiteral("Renamed"));
        QVERIFY(fm.Modified());
    }

    void deletingClosesWindowsFirst() {
        TAnswers a;
        TfmMain fm;
        fm.Project = Project();
        fm.FillWorkspace(nullptr);
        // Both versions of "Card" now have windows, so deleting the label must close two.
        emit fm.Workspace()->itemClicked(Node(fm.Workspace(), QStringLiteral("Back")), 0);
        QCOMPARE(fm.LabelWindows().size(), 2);
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Card")));
        // With No, nothing is removed and the question is still recorded.
        a.answer = QMessageBox::No;
        fm.Action(QStringLiteral("actDelete"))->trigger();
        QCOMPARE(fm.Project->ObjectAt(0)->LabelCount(), 2);
        // The question names what goes.
        QCOMPARE(a.asked, QStringList{QStringLiteral("Delete the label \"Card\" with its versions?")});
        // With Yes, the label, its windows, its node and the active-window pointer go, and the
        // deletion leaves nothing to undo.
        a.answer = QMessageBox::Yes;
        fm.Action(QStringLiteral("actDelete"))->trigger();
        QCOMPARE(fm.Project->ObjectAt(0)->LabelCount(), 1);
        QVERIFY(fm.LabelWindows().isEmpty());
        QVERIFY(!fm.ActiveLabelWindow);
        QVERIFY(!Node(fm.Workspace(), QStringLiteral("Card")));
        QVERIFY(!fm.Undo().CanUndo());
        fm.UpdateActions(); // nothing may point at the freed label any more
    }

    // A sheet of several labels opens the sheet dialog; a single label asks for its one origin.
    void paperOpensTheSheetOrThePoint() {
        TAnswers a;
        TfmMain fm;
        fm.Project = Project();
        fm.FillWorkspace(nullptr);
        int points = 0, sheets = 0;
        // The stub moves the point by (1,2), so "Card"'s only origin (10,20) must end at (11,22).
        fm.Dialogs.Point = [&](QWidget*, float& x, float& y) {
            ++points;
            x += 1;
            y += 2;
            return true;
        };
        // The stub moves the second origin of "Empty" from x 60 to x 70.
        fm.Dialogs.SheetPositions = [&](QWidget*, TMediaBody& body) {
            ++sheets;
            body.Origins[1].X = 70;
            return true;
        };
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Empty")));
        fm.PaperCommand();
        QCOMPARE(sheets, 1);
        QCOMPARE(points, 0);
        const TMediaBody& sheet = *fm.Project->ObjectAt(0)->LabelAt(0)->Body;
        QCOMPARE(sheet.OriginAt(1).X, 70.f);
        // A sheet edit marks the project modified.
        QVERIFY(fm.Modified());

        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Card")));
        fm.PaperCommand();
        QCOMPARE(sheets, 1);
        QCOMPARE(points, 1);
        const TMediaBody& card = *fm.Project->ObjectAt(0)->LabelAt(1)->Body;
        // Only the point dialog ran for "Card": `sheets` stayed 1.
        QCOMPARE(card.OriginAt(0).Y, 22.f);
    }

    void saveVersionAsTemplateAddsZvt() {
        TAnswers a;
        TfmMain fm;
        fm.Project = Project();
        fm.FillWorkspace(nullptr);
        // Refreshes the actions for the filled project before the command is triggered.
        fm.UpdateActions();
        // The answer has no extension; the command must add ".zvt" and make the result the
        // project's file, which then loads.
        a.file = dir_.filePath(QStringLiteral("mine"));
        fm.Action(QStringLiteral("actSaveAsTemplate"))->trigger();
        QCOMPARE(fm.Project->FileName, dir_.filePath(QStringLiteral("mine.zvt")));
        QVERIFY(LoadProject(fm.Project->FileName));
    }

    // New from a shipped template, an item, a label from shipped stock, a blank and a copied
    // version, renames, a picture background, Save As, Close and Open again.
    void projectThroughTheCommands() {
        TAnswers a;
        TfmMain fm;
        // The new project comes straight from the shipped business card, with no version given to
        // open.
        fm.Dialogs.NewProject = [](QWidget*) {
            auto p = LoadProject(Templates + QStringLiteral("/Projects/Types/Paper/Business card.zvp"));
            return std::pair<std::unique_ptr<TMediaProject>, TMediaVersion*>(std::move(p), nullptr);
        };
        fm.Action(QStringLiteral("acNew"))->trigger();
        QVERIFY(fm.Project);
        QCOMPARE(fm.Project->Name, QStringLiteral("New Project"));
        QVERIFY(fm.Project->FileName.isEmpty());
        // A new project is unnamed on disk, takes the default name and opens one window.
        QCOMPARE(fm.LabelWindows().size(), 1);
        // Who made the starter, and how it is filed, stay with the starter.
        QCOMPARE(LoadProject(Templates + QStringLiteral("/Projects/Types/Paper/Business card.zvp"))->Author,
                 QStringLiteral("Zarvello"));
        QVERIFY(fm.Project->Author.isEmpty() && fm.Project->Category.isEmpty());

        fm.Dialogs.Item = [](QWidget*, const QString&, QString& name, QString& description) {
            name = QStringLiteral("Stickers");
            description = QStringLiteral("Round ones");
            return true;
        };
        fm.Workspace()->setCurrentItem(fm.Workspace()->topLevelItem(0));
        fm.NewObjectCommand();
        // The new object is appended, so it is the last one.
        TMediaObject* item = fm.Project->ObjectAt(fm.Project->ObjectCount() - 1);
        QCOMPARE(item->Name, QStringLiteral("Stickers"));

        // Makes a label "Round" whose body copies the first ".zvt" body in the label stock, sorted
        // by name, and gives it one blank version named with the label's index, 0 in a new object,
        // hence "NewVersion0".
        fm.Dialogs.NewLabel = [](QWidget*, TMediaObject& it) {
            auto label = std::make_unique<TMediaLabel>();
            label->Name = QStringLiteral("Round");
            label->Body = std::make_unique<TMediaBody>();
            QDir stock(Templates + QStringLiteral("/Labels"));
            label->Body->AssignFrom(
                *LoadBody(stock.filePath(stock.entryList({QStringLiteral("*.zvt")}).first())));
            TMediaLabel* l = label.get();
            const int index = it.AddLabel(std::move(label));
            auto v = std::make_unique<TMediaVersion>();
            v->DrawObjects = std::make_unique<TDrawObjects>();
            v->Name = QStringLiteral("NewVersion%1").arg(index);
            v->Description = QStringLiteral("Description%1").arg(index);
            l->AddVersion(std::move(v));
            return l;
        };
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Stickers")));
        fm.UpdateActions();
        // With an object node current the label command is enabled.
        QVERIFY(fm.Action(QStringLiteral("actProjectLabel"))->isEnabled());
        fm.Action(QStringLiteral("actProjectLabel"))->trigger();
        QCOMPARE(item->LabelCount(), 1);
        // The accepted blank version makes two versions of "Round"; the copy below makes three.
        fm.Dialogs.NewVersion = [](QWidget*, TMediaVersion&) { return true; };
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("Round")));
        fm.BlankVersionCommand();
        // Clicking the node opens its window and makes it active, which the shape and the copy
        // below rely on.
        fm.Workspace()->setCurrentItem(Node(fm.Workspace(), QStringLiteral("NewVersion0")));
        emit fm.Workspace()->itemClicked(fm.Workspace()->currentItem(), 0);
        TfmChild* w = fm.ActiveLabelWindow;
        QCOMPARE(w->Version->Name, QStringLiteral("NewVersion0"));
        w->Objects()->CreateObject(okEllipse);
        fm.AsCopyCommand();
        QCOMPARE(item->LabelAt(0)->VersionCount(), 3);

        // A 20 by 10 picture in the temporary directory serves as the version's background, so
        // saving and reopening must carry it.
        const QString picture = dir_.filePath(QStringLiteral("bg.png"));
        QImage bg(20, 10, QImage::Format_ARGB32);
        bg.fill(Qt::darkCyan);
        bg.save(picture);
        fm.Dialogs.VersionProperties = [&](QWidget*, TMediaVersion& v) {
            v.Name = QStringLiteral("Sky");
            v.BackgroundKind = bkImage;
            v.SetBackgroundImage(picture);
            return true;
        };
        fm.VersionPropertiesCommand();

        // Save As offers the project's name as the file's; the project then goes by its file's.
        a.file = dir_.filePath(QStringLiteral("built.zvp"));
        // Records where the Save As dialog starts; its file name must be the project's name with
        // ".zvp", and after saving the project and root node take the file's base name.
        QString offered;
        a.Offer([&offered](const QString& Where) { offered = Where; });
        fm.Action(QStringLiteral("acSaveAs"))->trigger();
        QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("New Project.zvp"));
        QCOMPARE(fm.Project->FileName, a.file);
        QCOMPARE(fm.Workspace()->topLevelItem(0)->text(0), QStringLiteral("built"));
        QCOMPARE(LoadProject(a.file)->Name, QStringLiteral("built"));
        // Snapshot of the saved project; after Close and Open, Open is answered with the same
        // `a.file`, so the reloaded project must serialise byte for byte the same.
        const QByteArray built = QJsonDocument(ProjectJson(*fm.Project)).toJson();
        fm.Action(QStringLiteral("acClose"))->trigger();
        QVERIFY(!fm.Project);
        fm.Action(QStringLiteral("acOpen"))->trigger();
        QVERIFY(fm.Project);
        QCOMPARE(QJsonDocument(ProjectJson(*fm.Project)).toJson(), built);
        // No message reached the user during the whole run.
        QVERIFY(a.told.isEmpty());
    }
};

// Creates the application and runs every private slot; the `.moc` include is needed because the
// `Q_OBJECT` class is declared in this `.cpp`.
QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
