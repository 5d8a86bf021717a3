/*
 * Drives the designer's main window through its actions, keys, mouse clicks, palettes and prompts,
 * then checks what each step leaves in the project, the undo history, the window title, the
 * settings file and the files on disk. Most tests first make a TAnswers, so every question,
 * message and file dialog is answered from code and never shown. Most tests also work on a fresh
 * copy of the first starter project in a temporary folder that the whole test case shares.
 * initTestCase points the settings and log into that folder and registers the object kinds before
 * any window is built. init deletes the settings file, so each test starts from default settings.
 * Tests that start the built program as a separate process skip when it is absent, and the
 * screenshot tests skip unless an environment variable names an output folder.
 */
#include "../DarkScheme.h"

#include "app/ProjectFiles.h"
#include "app/Prompts.h"
#include "app/Translations.h"
#include "app/uMain.h"
#include "app/uOptions.h"

#include "base/Config.h"
#include "base/Log.h"
#include "document/ProjectFile.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawRectangle.h"
#include "palettes/Palettes.h"
#include "palettes/uHelp.h"
#include "palettes/uPallet.h"
#include "palettes/uPalletFormat.h"
#include "palettes/uPalletLayers.h"
#include "palettes/uPalletProperties.h"
#include "palettes/uPalletText.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"
#include "view/oScale.h"
#include "view/uChild.h"
#include "wizard/WizardUtils.h"
#include "wizard/uNewProjectWizard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDirIterator>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <unistd.h>

namespace {

// Collects every .zvp file under the built Templates/Projects folder, subfolders included, and
// sorts the paths so that the same project is picked on every run whatever order the directory
// lists them in. When no project exists, value(0) returns an empty string, and initTestCase checks
// for that.
QString StarterProject() {
    QDirIterator it(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects"), {QStringLiteral("*.zvp")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList all;
    while (it.hasNext())
        all << it.next();
    all.sort();
    return all.value(0);
}

// Answers the dialogs of the main window and remembers what they said.
struct TAnswers {
    // The button returned to every question; No unless a test sets another.
    QMessageBox::StandardButton answer = QMessageBox::No;
    // The path every file dialog returns, set by tests that drive Open.
    QString file;
    // Each message shown, kept in order as "caption: text", so tests can count messages and read
    // their wording.
    QStringList told;
    // The text of each question asked, kept in order.
    QStringList asked;
    // Installs three callbacks that capture this: one for questions, one for messages and one for
    // file dialogs. Tests declare the TAnswers before the TfmMain, so the window is destroyed
    // first, and any prompt it raises while closing is still answered by a live object.
    TAnswers() {
        Prompts::SetResponder(
            {[this](const QString&, const QString& text, QMessageBox::StandardButtons) {
                 asked << text;
                 return answer;
             },
             [this](const QString& caption, const QString& text) { told << caption + ": " + text; },
             [this](Prompts::TFileDialog, const QString&, const QString&) { return file; }});
    }
    // Removes the callbacks so that a later prompt never calls into the lambdas of a destroyed
    // object.
    ~TAnswers() { Prompts::ClearResponder(); }
};

// Renames the project through Project Properties, as a user would.
void Rename(TfmMain& fm, const QString& name) {
    // Replaces the window's Project Properties dialog hook with one that sets the name and reports
    // acceptance. Triggering the action then changes the project along the same path the dialog
    // takes, and the change counts as an edit. The hook stays on fm after this returns.
    fm.Dialogs.ProjectProperties = [name](QWidget*, TMediaProject& p) {
        p.Name = name;
        return true;
    };
    fm.Action(QStringLiteral("actProjectProperties"))->trigger();
}

} // namespace

// A Qt Test suite. Each private slot is one test; initTestCase runs once before them, and init
// runs before each.
class TestMain : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString settings_;

    // QFile::copy does not overwrite an existing file, so the old copy is removed first. The copy
    // is then made owner-readable and owner-writable, so saves into it work even when the source
    // file is read-only.
    QString Copy(const QString& from, const QString& name) {
        const QString to = dir_.filePath(name);
        QFile::remove(to);
        QFile::copy(from, to);
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }

  private slots:
    void initTestCase() {
        // The settings path is put into the environment before any TfmMain is made, so no test
        // reads or writes the user's real settings.
        settings_ = dir_.filePath(QStringLiteral("Zarvello.ini"));
        qputenv("ZARVELLO_SETTINGS", settings_.toUtf8());
        // The log goes into the temporary folder, where captionLogAndCommands reads it back.
        ExceptionLog::SetPath(dir_.filePath(QStringLiteral("Zarvello.log")));
        // The shape and text kinds are registered once, before any project is loaded or any object
        // is created.
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        QVERIFY2(!StarterProject().isEmpty(), "the starter projects are built beside the program");
    }
    // Runs before every test. Deleting the file means each window starts from default settings,
    // and one test's saved settings cannot reach the next test. settingsComeBackOnTheNextStart
    // depends on writing and reading the file within a single test.
    void init() { QFile::remove(settings_); }

    void captionLogAndCommands() {
        {
            // The window lives only inside this block, so it is destroyed, and its shutdown line
            // written, before the log is read below.
            TfmMain fm;
            QCOMPARE(fm.windowTitle(), QStringLiteral("Zarvello"));
            for (const char* n : {"acNew", "acOpen", "acSave", "actUndo", "acZoom400", "actSelectTool",
                                  "actDelete", "actGridSetup", "acWorkspace"})
                QVERIFY2(fm.findChild<QAction*>(QString::fromLatin1(n)), n);
            QCOMPARE(fm.Action(QStringLiteral("acOpen"))->text(), QStringLiteral("&Open..."));
            QCOMPARE(fm.Action(QStringLiteral("acSave"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
            // The zoom action stores its zoom step in its data; the step, not a percentage, is
            // compared.
            QCOMPARE(fm.Action(QStringLiteral("acZoom150"))->data().toInt(), 6);
            QCOMPARE(fm.StatusPanel(1)->minimumWidth(), 200);
            for (const char* t : {"tbStandard", "tbObjectTools", "tbFormat", "tbProject", "tbView"})
                QVERIFY2(fm.findChild<QToolBar*>(QString::fromLatin1(t)), t);
        }
        QFile f(ExceptionLog::Path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Uses the last startup line and the last shutdown line, so lines from earlier runs in the
        // same log do not count. If no shutdown line exists, lastIndexOf gives -1 and the
        // comparison fails.
        QVERIFY(text.lastIndexOf(" Zarvello startup\r\n") < text.lastIndexOf(" Zarvello shutdown\r\n"));
    }

    // Every button of every toolbar says what it does; Edit > Undo and Redo name their step.
    void tooltipsAndNamedUndo() {
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.show();
        // The copy has its own name, so the title, recent files and saves never touch the shared
        // starter project.
        QVERIFY(fm.OpenProjectFile(Copy(StarterProject(), QStringLiteral("named.zvp"))));
        for (QToolBar* bar : fm.findChildren<QToolBar*>())
            for (QAction* act : bar->actions())
                if (!act->isSeparator()) {
                    // widgetForAction gives the button the toolbar made for the action. A tooltip
                    // that is empty or still holds a menu's '&' marker fails, and the action's
                    // name is printed.
                    QWidget* button = bar->widgetForAction(act);
                    QVERIFY2(button && !button->toolTip().isEmpty() &&
                                 !button->toolTip().contains(QLatin1Char('&')),
                             qPrintable(act->objectName()));
                }
        QCOMPARE(fm.Action(QStringLiteral("actDuplicate"))->toolTip(), QStringLiteral("Duplicate (Ctrl+D)"));
        QCOMPARE(fm.Action(QStringLiteral("actUndo"))->text(), QStringLiteral("&Undo"));
        TfmChild* w = fm.ActiveLabelWindow;
        TDrawObjects& list = *w->Version->DrawObjects;
        list.DeselectAll();
        // The selection is set directly on the model, so the key press below acts on the first
        // object only.
        list.Items(0)->State = osSelected;
        w->setFocus();
        // An Alt+Right move gives one undo step, named after the command.
        QTest::keyClick(w, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(fm.Action(QStringLiteral("actUndo"))->text(), QStringLiteral("&Undo Move"));
        fm.Action(QStringLiteral("actFilling"))->trigger();
        auto* format = TPaletteManager::Instance().FormatPaletteIfAny();
        // Clicking the palette's "none" radio button is a second, separately named step on top of
        // the move.
        QTest::mouseClick(format->findChild<QRadioButton*>(QStringLiteral("rbFrontNone")), Qt::LeftButton);
        QCOMPARE(fm.Action(QStringLiteral("actUndo"))->text(), QStringLiteral("&Undo Filling"));
        // Undoing moves the Filling step to the redo side, and Undo falls back to naming the move
        // below it.
        fm.Action(QStringLiteral("actUndo"))->trigger();
        QCOMPARE(fm.Action(QStringLiteral("acRedo"))->text(), QStringLiteral("&Redo Filling"));
        QCOMPARE(fm.Action(QStringLiteral("actUndo"))->text(), QStringLiteral("&Undo Move"));
        // The palette manager is a single instance that outlives this window, so its palettes are
        // closed before the next test starts.
        TPaletteManager::Instance().ClosePalettes();
    }

    // The history goes on past a save: what was done before it can still be undone, undoing to the
    // saved state leaves the project unchanged, and one step further changed again.
    // The title names the file and marks unsaved changes; without a project it is the program's.
    void titleShowsTheFileAndChanges() {
        TAnswers a;
        TfmMain fm;
        QCOMPARE(fm.windowTitle(), QStringLiteral("Zarvello"));
        QVERIFY(fm.OpenProjectFile(Copy(StarterProject(), QStringLiteral("titled.zvp"))));
        // The desktop adds the program's name; the title does not name it a second time.
        QVERIFY(fm.windowTitle().startsWith(QLatin1String("titled.zvp[*]")));
        QVERIFY(!fm.windowTitle().contains(QLatin1String("Zarvello")));
        QVERIFY(!fm.isWindowModified());
        TfmChild* w = fm.ActiveLabelWindow;
        TDrawObjects& list = *w->Version->DrawObjects;
        list.DeselectAll();
        list.Items(0)->State = osSelected;
        w->setFocus();
        // A plain Right press moves the selected object and marks the window as changed.
        QTest::keyClick(w, Qt::Key_Right);
        QVERIFY(fm.isWindowModified());
        fm.Action(QStringLiteral("acSave"))->trigger();
        QVERIFY(!fm.isWindowModified());
        // Closing the project brings back the bare program name as the title.
        fm.Action(QStringLiteral("acClose"))->trigger();
        QCOMPARE(fm.windowTitle(), QStringLiteral("Zarvello"));
    }

    // The desktop's usual keys: zoom steps by Ctrl++ and Ctrl+-, and the list of keys shows them.
    void standardKeys() {
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.show();
        // Waiting for the window to be exposed, and below to become active, lets the key presses
        // reach the label window and its shortcuts.
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        QVERIFY(fm.OpenProjectFile(Copy(StarterProject(), QStringLiteral("keys.zvp"))));
        TfmChild* w = fm.ActiveLabelWindow;
        fm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fm));
        w->setFocus();
        // Zoom() reads 4 at first. One Ctrl++ takes it to 6, two Ctrl+- take it to 3, and Ctrl+=
        // from 3 gives 4, so a single key press does not always change it by the same amount.
        QCOMPARE(w->Scale->Zoom(), 4);
        QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(w->Scale->Zoom(), 6);
        QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(w->Scale->Zoom(), 3);
        // Ctrl+= is Ctrl++ without Shift.
        QTest::keyClick(w, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(w->Scale->Zoom(), 4);
        QCOMPARE(fm.Action(QStringLiteral("acSaveAs"))->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QCOMPARE(fm.Action(QStringLiteral("acExit"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

        QStringList listed;
        // The shortcuts dialog is modal, so trigger() does not return until it closes. This
        // zero-delay timer fires inside the dialog's own event loop: it reads each table row as
        // "name=keys" and rejects the dialog. If no dialog or table is found, the timer returns
        // and listed stays empty, so the checks below fail.
        QTimer::singleShot(0, &fm, [&listed] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* table = dialog ? dialog->findChild<QTableWidget*>(QStringLiteral("tblShortcuts")) : nullptr;
            if (!table)
                return;
            for (int i = 0; i < table->rowCount(); ++i)
                listed << table->item(i, 0)->text() + QLatin1Char('=') + table->item(i, 1)->text();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        fm.Action(QStringLiteral("acShortcuts"))->trigger();
        QVERIFY2(listed.contains(QStringLiteral("Save As=Ctrl+Shift+S")), qPrintable(listed.join(u' ')));
        // An action with two shortcuts lists both in one cell, separated by a comma.
        QVERIFY2(listed.contains(QStringLiteral("Zoom In=Ctrl++, Ctrl+=")), qPrintable(listed.join(u' ')));
    }

    void undoAcrossASave() {
        TAnswers a;
        TfmMain fm;
        // The test works on its own copy because it saves.
        const QString file = Copy(StarterProject(), QStringLiteral("history.zvp"));
        QVERIFY(fm.OpenProjectFile(file));
        TfmChild* w = fm.ActiveLabelWindow;
        TDrawObjects& list = *w->Version->DrawObjects;
        list.DeselectAll();
        list.Items(0)->State = osSelected;
        // Each Right press moves the object 20 units. From x, the two presses give x+20 and then
        // x+40, and x+40 is saved. One undo leaves x+20 and is a change against the file; redo
        // returns to the saved x+40 and is not a change; two more undos reach x.
        const float x = list.Items(0)->X;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Right);
        QTest::keyClick(w, Qt::Key_Right);
        fm.Action(QStringLiteral("acSave"))->trigger();
        QVERIFY(!fm.Modified());
        // A save does not clear the history, so Undo stays enabled after it.
        QVERIFY(fm.Action(QStringLiteral("actUndo"))->isEnabled());
        fm.Action(QStringLiteral("actUndo"))->trigger();
        QVERIFY(fm.Modified());
        QCOMPARE(list.Items(0)->X, x + 20);
        fm.Action(QStringLiteral("acRedo"))->trigger();
        QVERIFY(!fm.Modified());
        fm.Action(QStringLiteral("actUndo"))->trigger();
        fm.Action(QStringLiteral("actUndo"))->trigger();
        QCOMPARE(list.Items(0)->X, x);
        QVERIFY(fm.Modified());
    }

    // F1 opens the user guide on the page of the window in front; the palettes' "?" on their own
    // page; any window can ask with a zarvello-help: link (the wizard's "?" does). The guide's
    // search finds the pages that hold every word.
    void help() {
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        QVERIFY(fm.OpenProjectFile(Copy(StarterProject(), QStringLiteral("help.zvp"))));
        // Looks the guide up again each time it is used, because the guide is created only when
        // help is first asked for.
        auto guide = [&fm]() { return fm.findChild<THelpWindow*>(); };
        fm.ActiveLabelWindow->setFocus();
        // F1 in the label window opens the guide on the drawing page; the page text is also
        // checked.
        QTest::keyClick(fm.ActiveLabelWindow, Qt::Key_F1);
        QVERIFY(guide() && guide()->isVisible());
        QCOMPARE(guide()->CurrentTopic(), QStringLiteral("drawing"));
        QVERIFY(guide()->Browser->toPlainText().contains(QLatin1String("angle state")));
        fm.Action(QStringLiteral("actOutline"))->trigger();
        TfmPalletFormat* format = TPaletteManager::Instance().FormatPaletteIfAny();
        QTest::mouseClick(format->btnHelp, Qt::LeftButton);
        QCOMPARE(guide()->CurrentTopic(), QStringLiteral("palette-format"));
        format->Outline.edtWidth->setFocus();
        // F1 inside one of the palette's fields shows the palette's own page, like the palette's
        // "?" button does.
        QTest::keyClick(format->Outline.edtWidth, Qt::Key_F1);
        QCOMPARE(guide()->CurrentTopic(), QStringLiteral("palette-format"));
        // The zarvello-help: link goes to the guide through the desktop URL service and switches
        // it to the named page.
        QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("zarvello-help:wizard"))));
        QCOMPARE(guide()->CurrentTopic(), QStringLiteral("wizard"));
        // Every page of the contents reads, with its pictures.
        for (const QString& topic : guide()->Topics()) {
            guide()->ShowTopic(topic);
            QCOMPARE(guide()->CurrentTopic(), topic);
            // Each page of the contents must show more than 100 characters of text, and the topic
            // name is printed when one does not.
            QVERIFY2(guide()->Browser->toPlainText().size() > 100, qPrintable(topic));
        }
        QVERIFY(guide()->Search(QStringLiteral("guideline ruler")).contains(QStringLiteral("guides")));
        // Two words that appear together on one page only give exactly that page.
        QCOMPARE(guide()->Search(QStringLiteral("Folder UP")),
                 QStringList{QStringLiteral("picture-library")});
        QVERIFY(guide()->Search(QStringLiteral("undo")).contains(QStringLiteral("undo")));
        // A word that appears on no page gives an empty list.
        QVERIFY(guide()->Search(QStringLiteral("xyzzy")).isEmpty());
        // Setting the search field's text is enough, without Enter, to move the guide to a page
        // that matches.
        guide()->edtSearch->setText(QStringLiteral("distribute"));
        QCOMPARE(guide()->CurrentTopic(), QStringLiteral("arrange"));
        TPaletteManager::Instance().ClosePalettes();
    }

    // Palettes shown for the first time stand in a column along the main window, none covering
    // another.
    void palettesDoNotCoverEachOther() {
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        // A fixed window size makes the column of palettes along the window come out the same on
        // every run.
        fm.resize(900, 600);
        fm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        for (const char* n : {"actLayers", "actFilling", "actGeneral"})
            fm.Action(QString::fromLatin1(n))->trigger();
        // Processes pending events so the palettes have taken their positions before their frames
        // are compared.
        QApplication::processEvents();
        TPaletteManager& m = TPaletteManager::Instance();
        const QList<QWidget*> palettes = {m.LayersPaletteIfAny(), m.FormatPaletteIfAny(),
                                          m.PropertiesPaletteIfAny()};
        // Compares frame geometries, title bars included, for every pair. Three palettes give
        // three pairs, and the names of any two that overlap are printed.
        for (int i = 0; i < palettes.size(); ++i)
            for (int j = i + 1; j < palettes.size(); ++j)
                QVERIFY2(
                    !palettes[i]->frameGeometry().intersects(palettes[j]->frameGeometry()),
                    qPrintable(palettes[i]->objectName() + QLatin1Char(' ') + palettes[j]->objectName()));
        m.ClosePalettes();
    }

    // The project's node has no arrow: Left on it, or a double click, leave it open, so the project
    // never looks empty.
    void projectNodeStaysOpen() {
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        QVERIFY(fm.OpenProjectFile(Copy(StarterProject(), QStringLiteral("tree.zvp"))));
        QTreeWidget* tree = fm.Workspace();
        QTreeWidgetItem* root = tree->topLevelItem(0);
        tree->setFocus();
        tree->setCurrentItem(root);
        // In a QTreeWidget, Left on an expanded item folds it, and a double click toggles it; the
        // project's top item ignores both.
        QTest::keyClick(tree, Qt::Key_Left);
        QVERIFY(root->isExpanded());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root).center());
        QVERIFY(root->isExpanded());
        // A non-empty rectangle for the first child shows that the child rows are really laid out,
        // not only flagged as expanded.
        QVERIFY(!tree->visualItemRect(root->child(0)).isEmpty());
        // Items below it still fold.
        tree->setCurrentItem(root->child(0));
        // Left still folds a child item, so only the top level is held open.
        QTest::keyClick(tree, Qt::Key_Left);
        QVERIFY(!root->child(0)->isExpanded());
    }

    // A text made with the text tool opens the text palette beside it, not over it.
    void textPaletteOpensBesideTheNewText() {
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.resize(800, 600);
        fm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        QVERIFY(fm.OpenProjectFile(Copy(StarterProject(), QStringLiteral("beside.zvp"))));
        TfmChild* w = fm.ActiveLabelWindow;
        // The count before the click gives the index of the new text: it is added at the end of
        // the object list.
        const int before = w->Objects()->Count();
        fm.Action(QStringLiteral("actText"))->trigger();
        // ViewportPoint turns label coordinates (30, 40) into a point in the drawing widget, where
        // the text tool takes the click.
        const QPoint at = w->ViewportPoint(QPointF(30, 40));
        QTest::mouseClick(w->pw, Qt::LeftButton, {}, at);
        QCOMPARE(w->Objects()->Count(), before + 1);
        const TDrawObject* text = w->Objects()->Items(before);
        // The text's bounds are turned into screen coordinates, the same space as a top-level
        // palette's frameGeometry, so the two rectangles can be compared.
        const QRect onScreen(w->pw->mapToGlobal(w->ViewportPoint(text->Bounds().topLeft())),
                             w->pw->mapToGlobal(w->ViewportPoint(text->Bounds().bottomRight())));
        TfmText* palette = TPaletteManager::Instance().TextPaletteIfAny();
        QVERIFY(palette && palette->isVisible());
        QVERIFY2(!palette->frameGeometry().intersects(onScreen), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                                .arg(palette->x())
                                                                                .arg(palette->y())
                                                                                .arg(palette->width())
                                                                                .arg(palette->height())));
        TPaletteManager::Instance().ClosePalettes();
    }

    void openingStarterProjectShowsItsFirstVersion() {
        TAnswers a;
        TfmMain fm;
        // Opens the starter project where it is, without a copy; the test never saves, so the file
        // stays unchanged.
        QVERIFY(fm.OpenProjectFile(StarterProject()));
        QVERIFY(fm.Project);
        QVERIFY(!fm.Modified());
        QCOMPARE(fm.LabelWindows().size(), 1);
        QVERIFY(fm.ActiveLabelWindow);
        QVERIFY(fm.Workspace()->topLevelItemCount() == 1);
        QCOMPARE(fm.Tool, etSelect);
        // The recent-files list holds the absolute path of the opened file.
        QVERIFY(fm.Files().RecentFiles().contains(QFileInfo(StarterProject()).absoluteFilePath()));
    }

    // What is enabled follows the state it depends on, and the toolbars show it as the menus do:
    // each step below is a real click or key, and the buttons are read off the toolbars.
    void enablingFollowsTheStateOnTheToolbars() {
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.resize(1100, 800);
        fm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        // The system clipboard is emptied first so that Paste starts disabled whatever was copied
        // before.
        QGuiApplication::clipboard()->clear();
        // Finds the button the named toolbar made for the action. Every check below reads the
        // toolbar button, not the action.
        auto button = [&](const char* bar, const char* name) {
            QWidget* b =
                fm.Toolbar(QString::fromLatin1(bar))->widgetForAction(fm.Action(QString::fromLatin1(name)));
            return qobject_cast<QToolButton*>(b);
        };
        auto on = [&](const char* bar, const char* name) { return button(bar, name)->isEnabled(); };
        // Checks the button is enabled before clicking, because a click on a disabled button does
        // nothing and would otherwise go unnoticed.
        auto click = [&](const char* bar, const char* name) {
            QVERIFY(on(bar, name));
            QTest::mouseClick(button(bar, name), Qt::LeftButton);
        };

        // No project: nothing to save, print, cut or paste.
        for (const char* n :
             {"acSave", "acPrint", "EditCut1", "EditCopy1", "EditPaste1", "actUndo", "acRedo"})
            QVERIFY2(!on("tbStandard", n), n);
        for (const char* n : {"actBringToFront", "actSendToBack", "actMoveUp", "actMoveDown"})
            QVERIFY2(!on("tbFormat", n), n);
        QVERIFY(!on("tbProject", "actProjectProperties") && !on("tbProject", "actSaveAsTemplate"));

        QVERIFY(fm.OpenProjectFile(StarterProject()));
        TfmChild* w = fm.ActiveLabelWindow;
        QVERIFY(w);
        QVERIFY(on("tbStandard", "acSave") && on("tbStandard", "acPrint"));
        QVERIFY(on("tbProject", "actProjectProperties") && on("tbProject", "actSaveAsTemplate"));
        QVERIFY(!on("tbStandard", "EditCut1") && !on("tbStandard", "EditPaste1") &&
                !on("tbFormat", "actMoveUp"));

        // A rectangle drawn with the toolbar's tool is selected: cut, copy and order come on.
        auto at = [&](int x, int y) {
            // Turns label units into drawing-widget pixels: units times PixelsPerUnit, plus the
            // page margin, plus the edge of the scroll area. For example, with 4 pixels per unit,
            // a margin of 10 and an area edge of 0, x = 5 gives 30.
            return QPoint(int(x * w->Scale->PixelsPerUnit()) + w->Scale->MarginX() + w->sb->AreaLeft(),
                          int(y * w->Scale->PixelsPerUnit()) + w->Scale->MarginY() + w->sb->AreaTop());
        };
        click("tbObjectTools", "actItemRectangle");
        // Press, move and release with the rectangle tool draw a rectangle that ends up as the
        // only selected object.
        QTest::mousePress(w->pw, Qt::LeftButton, {}, at(5, 5));
        QTest::mouseMove(w->pw, at(12, 12));
        QTest::mouseRelease(w->pw, Qt::LeftButton, {}, at(15, 15));
        QCOMPARE(w->SelectedCount(), 1);
        for (const char* n : {"EditCut1", "EditCopy1", "actUndo"})
            QVERIFY2(on("tbStandard", n), n);
        QVERIFY(on("tbFormat", "actBringToFront") && on("tbFormat", "actMoveDown"));
        // Nothing has been copied yet, so Paste stays off even with a selection.
        QVERIFY(!on("tbStandard", "EditPaste1"));

        // Copy fills our clipboard: Paste comes on.
        click("tbStandard", "EditCopy1");
        QVERIFY(on("tbStandard", "EditPaste1"));

        // Ctrl+A selects everything, a click beside the label selects nothing.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w->SelectedCount(), w->Version->DrawObjects->Count());
        // A click four units to the right of the label body, at half its height, lands on empty
        // page and clears the selection.
        QTest::mouseClick(w->pw, Qt::LeftButton, {}, at(int(w->Body->Width) + 4, int(w->Body->Height / 2)));
        QCOMPARE(w->SelectedCount(), 0);
        QVERIFY(!on("tbStandard", "EditCut1") && !on("tbFormat", "actBringToFront"));
        QVERIFY(on("tbStandard", "EditPaste1"));

        // Our clipboard keeps what was copied: Paste stays on for the next paste. A picture another
        // program copies keeps it on when ours is empty.
        click("tbStandard", "EditPaste1");
        QVERIFY(on("tbStandard", "EditPaste1"));
        // The program's own clipboard is separate from the system clipboard. UpdateActions is
        // called so that Paste is checked again straight after clearing it.
        fm.Clipboard().clear();
        fm.UpdateActions();
        QVERIFY(!on("tbStandard", "EditPaste1"));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        // Putting an image on the system clipboard turns Paste on without a call to UpdateActions.
        QGuiApplication::clipboard()->setImage(picture);
        QVERIFY(on("tbStandard", "EditPaste1"));

        // Undo down to nothing, then Redo: both buttons follow the history.
        while (on("tbStandard", "actUndo"))
            click("tbStandard", "actUndo");
        QVERIFY(!fm.Undo().CanUndo());
        QVERIFY(on("tbStandard", "acRedo"));

        // Closing the project turns its commands off again.
        fm.Action(QStringLiteral("acClose"))->trigger();
        QVERIFY(!fm.Project);
        for (const char* n : {"acSave", "acPrint", "EditPaste1", "EditCut1"})
            QVERIFY2(!on("tbStandard", n), n);
        QVERIFY(!on("tbProject", "actProjectProperties"));
        QGuiApplication::clipboard()->clear();
    }

    void formatCommandsFollowTheSelection() {
        TAnswers a;
        TfmMain fm;
        QVERIFY(fm.OpenProjectFile(StarterProject()));
        TfmChild* w = fm.ActiveLabelWindow;
        TDrawObjects& list = *w->Version->DrawObjects;
        auto on = [&](const char* n) { return fm.Action(QString::fromLatin1(n))->isEnabled(); };
        // CreateObject returns the index of the new object. The dynamic_cast gives a typed pointer
        // to it, which is null if the object is of another kind.
        auto* r = dynamic_cast<TDrawRectangle*>(list.Items(list.CreateObject(okRectangle)));
        auto* p = dynamic_cast<TDrawImage*>(list.Items(list.CreateObject(okPicture)));
        r->Width = r->Height = 10;
        // Selections set on the model are announced as the label window announces its own.
        auto select = [&](std::initializer_list<TDrawObject*> objects) {
            list.DeselectAll();
            for (TDrawObject* o : objects)
                o->State = osSelected;
            w->RefreshPalettes();
        };
        select({r});
        // With a 10 by 10 rectangle selected, the conversions to square, polygon and ellipse are
        // on, and those to circle and rectangle are off.
        QVERIFY(on("actSquare") && on("actPolygon") && on("actEllipse") && !on("actCircle") &&
                !on("actRectangle"));
        QVERIFY(!on("actFlipHorizontal"));
        // A rectangle and a picture: no picture commands, no conversions.
        select({r, p});
        QVERIFY(!on("actFlipHorizontal") && !on("actSquare") && !on("actCircle"));
        select({p});
        QVERIFY(on("actFlipHorizontal") && on("actFitToLabel"));
        // Effects: only while every selected object is a picture.
        auto effects = [&] {
            for (QAction* e : fm.EffectActions())
                if (e->isVisible() && !e->isEnabled())
                    return false;
            return true;
        };
        QCOMPARE(fm.EffectActions().size(), 15);
        QVERIFY(effects());
        select({r, p});
        QVERIFY(!effects());
        // An empty selection turns the effects off as well.
        select({});
        QVERIFY(!effects());
    }

    // The palettes follow the selection of the active label window, and a deleted object leaves
    // them.
    void palettesFollowTheLabelWindow() {
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.show();
        QVERIFY(fm.OpenProjectFile(StarterProject()));
        TfmChild* w = fm.ActiveLabelWindow;
        TDrawObjects& list = *w->Version->DrawObjects;
        fm.Action(QStringLiteral("actFilling"))->trigger();
        // The palette action is checkable, and triggering it shows the format palette.
        QVERIFY(fm.Action(QStringLiteral("actFilling"))->isChecked());
        TfmPalletFormat* format = TPaletteManager::Instance().FormatPaletteIfAny();
        QVERIFY(format);
        // A rectangle drawn in the window is what the palette shows; its filling changes through
        // the palette with one undo step.
        fm.Action(QStringLiteral("actItemRectangle"))->trigger();
        auto at = [&](int x, int y) {
            return QPoint(int(x * w->Scale->PixelsPerUnit()) + w->Scale->MarginX() + w->sb->AreaLeft(),
                          int(y * w->Scale->PixelsPerUnit()) + w->Scale->MarginY() + w->sb->AreaTop());
        };
        // Calls the drawing widget's mouse handlers directly rather than sending events, so the
        // rectangle is drawn without a visible window.
        w->pwMouseDown(Qt::LeftButton, {}, at(40, 40));
        w->pwMouseMove({}, at(60, 60));
        w->pwMouseUp(Qt::LeftButton, {}, at(60, 60));
        // The newly drawn rectangle is the last item in the list, and it is selected, so it is
        // what the palette targets.
        TDrawObject* rect = list.Items(list.Count() - 1);
        QCOMPARE(format->Target, rect);
        const int filling = rect->FrontFilling;
        QVERIFY(filling != fkNone);
        // click() emits the radio button's signals like a user click, so the change goes through
        // the palette and makes one undo step.
        format->findChild<QRadioButton*>(QStringLiteral("rbFrontNone"))->click();
        QCOMPARE(int(rect->FrontFilling), int(fkNone));
        fm.Action(QStringLiteral("actUndo"))->trigger();
        QCOMPARE(int(rect->FrontFilling), filling);
        // Deleting it lets the palette go of it.
        w->miDeleteClick();
        QVERIFY(format->Target != rect);
        // The deletion is undone before closing, then the close leaves no label window and no
        // palette target.
        fm.Action(QStringLiteral("actUndo"))->trigger();
        fm.Action(QStringLiteral("acClose"))->trigger();
        QVERIFY(!fm.ActiveLabelWindow);
        QVERIFY(!format->Target);
    }

    void savePromptAnswers() {
        const QString file = Copy(StarterProject(), QStringLiteral("prompt.zvp"));
        // Keeps the copy's bytes from before the rename, so the No answer can be shown to leave
        // the file untouched.
        const QByteArray before = [&] {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        TAnswers a;
        TfmMain fm;
        QVERIFY(fm.OpenProjectFile(file));
        Rename(fm, QStringLiteral("Changed"));

        a.answer = QMessageBox::Cancel;
        // Cancel stops the caller, returning false, and the project stays changed.
        QVERIFY(!fm.SavePrompt());
        QCOMPARE(a.asked.last(), QStringLiteral("Save Project?"));
        QVERIFY(fm.Modified());

        a.answer = QMessageBox::No;
        // No lets the caller go on without saving, and the file keeps its old bytes. The change is
        // still in memory, so the Yes below saves the new name.
        QVERIFY(fm.SavePrompt());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();

        a.answer = QMessageBox::Yes;
        QVERIFY(fm.SavePrompt());
        QVERIFY(!fm.Modified());
        // LoadProject reads the file back separately from the open window.
        QCOMPARE(LoadProject(file)->Name, QStringLiteral("Changed"));
    }

    void autosave_data() {
        // backupTime is the backup interval set in the settings. ticksToSave is the timer tick on
        // which the save should happen; -1 matches no tick, meaning no save at all.
        QTest::addColumn<int>("backupTime");
        QTest::addColumn<int>("ticksToSave");
        QTest::newRow("never at 0") << 0 << -1;
        // With an interval of 1, the first tick leaves the project changed, and the second tick
        // saves it.
        QTest::newRow("second tick at 1") << 1 << 2;
    }
    void autosave() {
        QFETCH(int, backupTime);
        QFETCH(int, ticksToSave);
        const QString file = Copy(StarterProject(), QStringLiteral("auto.zvp"));
        // The backup sits next to the project, with the project's base name and a .BAK extension.
        const QString bak = dir_.filePath(QStringLiteral("auto.BAK"));
        QFile::remove(bak);
        TAnswers a;
        TfmMain fm;
        fm.Settings().BackupAuto = true;
        fm.Settings().BackupSave = true;
        fm.Settings().BackupTime = backupTime;
        QVERIFY(fm.OpenProjectFile(file));
        TProjectFiles& files = fm.Files();
        QVERIFY(files.tmSave->isActive());
        // A change with an undo step.
        TfmChild* w = fm.ActiveLabelWindow;
        // Deleting everything gives both a change and an undo step, which the automatic save must
        // keep.
        w->SelectAll();
        w->miDeleteClick();
        QVERIFY(fm.Modified());
        QVERIFY(fm.Undo().CanUndo());
        for (int tick = 1; tick <= 3; ++tick) {
            // Calls the timer's slot directly for each tick instead of waiting for the real timer.
            files.tmSaveTimer();
            if (tick == ticksToSave) {
                QVERIFY(!fm.Modified());
                QVERIFY(QFile::exists(bak));
                // The backup has the size of the unedited starter project, so it holds the file as
                // it was before this save.
                QCOMPARE(QFileInfo(bak).size(), QFileInfo(StarterProject()).size());
                QVERIFY2(fm.Undo().CanUndo(), "an automatic save keeps the history");
                // After a save the tick count starts again from 0.
                QCOMPARE(files.SaveTicks, 0);
                // The file holds the state after the delete: undoing leads away from it, redoing
                // back.
                fm.Action(QStringLiteral("actUndo"))->trigger();
                QVERIFY(fm.Modified());
                fm.Action(QStringLiteral("acRedo"))->trigger();
                QVERIFY(!fm.Modified());
                break;
            }
            // On every tick before the save, the project is still changed and no backup exists.
            QVERIFY(fm.Modified());
            QVERIFY(!QFile::exists(bak));
        }
    }

    void settingsComeBackOnTheNextStart() {
        {
            // The first window toggles the rulers, the grid and the Format toolbar, then closes,
            // which writes the settings file. init does not run again within this test, so the
            // second window reads that file.
            TfmMain fm;
            fm.Action(QStringLiteral("acRulers"))->trigger();
            fm.Action(QStringLiteral("actGridLines"))->trigger();
            fm.Action(QStringLiteral("actFormat"))->trigger();
            fm.close();
        }
        // The rulers, shown from the first start, were switched off.
        TfmMain fm;
        QVERIFY(!fm.Settings().ShowRulers);
        QVERIFY(fm.Settings().ShowGrid);
        QVERIFY(!fm.Action(QStringLiteral("acRulers"))->isChecked());
        QVERIFY(fm.Action(QStringLiteral("actFormat"))->isChecked());
        // The Format toolbar the first window switched on is shown again, and the View toolbar is
        // hidden.
        QVERIFY(!fm.Toolbar(QStringLiteral("tbFormat"))->isHidden());
        QVERIFY(fm.Toolbar(QStringLiteral("tbView"))->isHidden());
    }

    void damagedAndWrongFilesKeepTheOpenProject() {
        // A copy of the starter project is both the project kept open and the source of the
        // damaged file.
        const QString good = Copy(StarterProject(), QStringLiteral("good.zvp"));
        QFile src(good);
        QVERIFY(src.open(QIODevice::ReadOnly));
        QByteArray bytes = src.readAll();
        // Damage the middle of the file: the directory and the streams.
        for (int i = 600; i < bytes.size() - 600; i += 97)
            bytes[i] = char(bytes[i] ^ 0x5A);
        const QString damaged = dir_.filePath(QStringLiteral("damaged.zvp"));
        QFile d(damaged);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write(bytes);
        d.close();
        // A plain text file given the project extension, so the extension alone cannot make it
        // look like a project.
        const QString text = dir_.filePath(QStringLiteral("notes.zvp"));
        QFile t(text);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("just some words\n");
        t.close();

        TAnswers a;
        TfmMain fm;
        QVERIFY(fm.OpenProjectFile(good));
        TMediaProject* before = fm.Project.get();
        // Each bad file is chosen through the Open dialog answer. Each must give exactly one
        // message and leave the same project object and its single label window in place.
        for (const QString& bad : {damaged, text}) {
            a.told.clear();
            a.file = bad;
            fm.Action(QStringLiteral("acOpen"))->trigger();
            QCOMPARE(a.told.size(), 1);
            QCOMPARE(fm.Project.get(), before);
            QCOMPARE(fm.LabelWindows().size(), 1);
        }
        // The message names the file and says what it is not.
        QVERIFY2(a.told.last().contains(QStringLiteral("notes.zvp\" is not a Zarvello file: ")),
                 qPrintable(a.told.last()));
        // The first message must not say "The file" twice.
        QVERIFY2(!a.told.first().contains(QStringLiteral("The file The file")), qPrintable(a.told.first()));

        // The same from the command line: the message, and the program runs on without a project.
        a.told.clear();
        // A window given the damaged file as a start argument. StartUp tries to open it, shows one
        // message and goes on without a project.
        TfmMain fm2({damaged});
        fm2.StartUp();
        QCOMPARE(a.told.size(), 1);
        QVERIFY(!fm2.Project);
    }

    void failedSaveKeepsProjectAndFile() {
        const QString file = Copy(StarterProject(), QStringLiteral("keep.zvp"));
        TAnswers a;
        TfmMain fm;
        QVERIFY(fm.OpenProjectFile(file));
        Rename(fm, QStringLiteral("Unsaved"));
        // A folder that cannot take the new file: the project's path points into a missing one.
        fm.Project->FileName = dir_.filePath(QStringLiteral("gone/keep.zvp"));
        QVERIFY(!fm.SaveCurrent());
        QCOMPARE(a.told.size(), 1);
        QVERIFY(fm.Modified());
        QCOMPARE(fm.Project->Name, QStringLiteral("Unsaved"));
        // Runs only for a non-root user, because root is not stopped by folder permissions.
        if (::geteuid() != 0) {
            fm.Project->FileName = file;
            // With the folder read-only, no new entry can be made in it, though the file itself
            // stays writable. The save still fails, and the file on disk keeps the starter
            // project's name.
            QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
            QVERIFY(!fm.SaveCurrent());
            // Gives the folder back its write permission so later tests can copy into it and the
            // temporary folder can be removed.
            QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(LoadProject(file)->Name, LoadProject(StarterProject())->Name);
        }
    }

    // With ZV_SCREENSHOT_DIR set, pictures of the main window to look at: a starter project at
    // 100 % and 400 % with rulers, grid and a selection; then each palette page on that selection
    // (the text pages on a text), the options dialog and the new-project wizard. Run under
    // QT_SCALE_FACTOR=2 the pictures are at scale 2.
    void screenshots() {
        const QByteArray out = qgetenv("ZV_SCREENSHOT_DIR");
        if (out.isEmpty())
            QSKIP("set ZV_SCREENSHOT_DIR to write the pictures");
        // ZV_SCREENSHOT_DARK=1: the Fusion style with a dark palette, as a dark desktop gives it.
        if (qEnvironmentVariableIsSet("ZV_SCREENSHOT_DARK")) {
            // The dark style and palette are set on the whole application before any window is
            // made.
            QApplication::setStyle(QStringLiteral("Fusion"));
            QApplication::setPalette(DarkScheme());
        }
        // ZV_SCREENSHOT_LANG=ru: the pictures in that language.
        if (const QString language = qEnvironmentVariable("ZV_SCREENSHOT_LANG"); !language.isEmpty())
            QVERIFY(InstallTranslations(*qApp, language, QStringLiteral(ZV_BUILD_DIR "/translations")));
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.Settings().ShowRulers = true;
        fm.Settings().ShowGrid = true;
        fm.resize(1280, 860);
        fm.show();
        QVERIFY(fm.OpenProjectFile(StarterProject()));
        // The settings were changed directly on the window, so ApplySettings makes the rulers and
        // grid show.
        fm.ApplySettings();
        TfmChild* w = fm.ActiveLabelWindow;
        TDrawObjects& list = *w->Version->DrawObjects;
        // Selects the last object in the list, so the pictures show selection handles.
        list.Items(list.Count() - 1)->State = osSelected;
        w->RefreshPalettes();
        QApplication::processEvents();
        QVERIFY(fm.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/main-100.png")));
        fm.Action(QStringLiteral("acZoom400"))->trigger();
        QApplication::processEvents();
        QVERIFY(fm.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/main-400.png")));
        // Zoom goes back to 100 % before the palette pictures are taken.
        fm.Action(QStringLiteral("acZoom100"))->trigger();

        // Each palette page, alone on the screen, on a project with both kinds of text: the text
        // pages on a text of their kind, the others on a shape.
        QVERIFY(fm.OpenProjectFile(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Themes/Vinyl.zvp")));
        TfmChild* vinyl = fm.ActiveLabelWindow;
        TDrawObjects& objects = *vinyl->Version->DrawObjects;
        TPaletteManager& palettes = TPaletteManager::Instance();
        for (QAction* page : palettes.Actions()) {
            // Drops the first three characters of the action's name to get the picture's name; for
            // instance, an action named actTextStyle gives TextStyle.
            const QString name = page->objectName().mid(3);
            objects.DeselectAll();
            // Searches from the end of the list and selects the first object that suits the page:
            // rich text for TextStyle, text art for TextEffects, and for any other page an object
            // that is neither.
            for (int i = objects.Count() - 1; i >= 0; --i) {
                TDrawObject* o = objects.Items(i);
                const bool rich = dynamic_cast<TDrawRichText*>(o), art = dynamic_cast<TDrawTextArt*>(o);
                if (name == QLatin1String("TextStyle")     ? rich
                    : name == QLatin1String("TextEffects") ? art
                                                           : !rich && !art) {
                    o->State = osSelected;
                    break;
                }
            }
            vinyl->RefreshPalettes();
            // All palettes are closed before this page is opened, so each picture shows only the
            // palette that was just opened.
            palettes.ClosePalettes();
            page->trigger();
            QApplication::processEvents();
            // Saves every visible top-level palette window under the page's name.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (qobject_cast<TfmPallet*>(top) && top->isVisible())
                    QVERIFY(top->grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/palette-") +
                                             name + QStringLiteral(".png")));
        }
        palettes.ClosePalettes();

        TfmOptions options(&fm, fm.Settings());
        options.show();
        QApplication::processEvents();
        // Takes one picture per visible tab of the options dialog, named by the tab's index;
        // hidden tabs are skipped.
        for (int i = 0; i < options.pcOptions->count(); ++i) {
            if (!options.pcOptions->isTabVisible(i))
                continue;
            options.pcOptions->setCurrentIndex(i);
            QApplication::processEvents();
            QVERIFY(
                options.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/options-%1.png").arg(i)));
        }
        options.hide();

        // The wizard reads its templates from the program's folder.
        SetProgramFolder(QStringLiteral(ZV_BUILD_DIR));
        {
            TfmNewProjectWizard wizard(&fm);
            wizard.show();
            QApplication::processEvents();
            auto* tv = wizard.findChild<QTreeWidget*>(QStringLiteral("tv"));
            QVERIFY(tv);
            // A template chosen, so that the preview shows it.
            for (QTreeWidgetItemIterator it(tv); *it; ++it)
                if ((*it)->childCount() == 0 && (*it)->parent()) {
                    tv->setCurrentItem(*it);
                    break;
                }
            QApplication::processEvents();
            QVERIFY(wizard.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/wizard.png")));
        }
        SetProgramFolder(QString());
    }

    // With ZV_SCREENSHOT_DIR set, the designer's tools to look at: a selection on a dark fill at
    // 400 %, the Format menu's arrange commands, text edited on the label, and the guide.
    void screenshotsOfTheTools() {
        const QByteArray out = qgetenv("ZV_SCREENSHOT_DIR");
        if (out.isEmpty())
            QSKIP("set ZV_SCREENSHOT_DIR to write the pictures");
        const QString dir = QString::fromLocal8Bit(out) + QLatin1Char('/');
        TAnswers a;
        TfmMain fm;
        fm.Settings().StartWizard = false;
        fm.Settings().ShowRulers = true;
        fm.resize(1280, 860);
        fm.show();
        QVERIFY(fm.OpenProjectFile(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Themes/Vinyl.zvp")));
        fm.ApplySettings();
        TfmChild* w = fm.ActiveLabelWindow;
        TDrawObjects& list = *w->Version->DrawObjects;
        list.DeselectAll();
        // The curved title over the black record.
        for (int i = 0; i < list.Count(); ++i)
            if (dynamic_cast<TDrawTextArt*>(list.Items(i))) {
                list.Items(i)->State = osSelected;
                break;
            }
        w->RefreshPalettes();
        fm.Action(QStringLiteral("acZoom400"))->trigger();
        QApplication::processEvents();
        QVERIFY(fm.grab().save(dir + QStringLiteral("tools-dark-selection-400.png")));
        fm.Action(QStringLiteral("acZoom100"))->trigger();

        QMenu* format = nullptr;
        // Finds the Format menu by its title with the '&' markers removed.
        for (QAction* m : fm.menuBar()->actions())
            if (m->menu() && m->text().remove(QLatin1Char('&')) == QLatin1String("Format"))
                format = m->menu();
        QVERIFY(format);
        // The menu is popped up without blocking, and events are processed so it is painted before
        // the grab.
        format->popup(fm.mapToGlobal(QPoint(300, 30)));
        QApplication::processEvents();
        QVERIFY(format->grab().save(dir + QStringLiteral("tools-format-menu.png")));
        format->hide();

        // The first rich text is selected and opened for editing on the label; the grab then shows
        // the editor in place.
        for (int i = 0; i < list.Count(); ++i)
            if (dynamic_cast<TDrawRichText*>(list.Items(i))) {
                list.DeselectAll();
                list.Items(i)->State = osSelected;
                QVERIFY(w->EditTextInPlace(list.Items(i), true));
                break;
            }
        QApplication::processEvents();
        QVERIFY(fm.grab().save(dir + QStringLiteral("tools-text-on-label.png")));

        // Opening the help contents creates the guide as a child of the main window, where
        // findChild finds it.
        fm.Action(QStringLiteral("HelpContents1"))->trigger();
        QApplication::processEvents();
        THelpWindow* guide = fm.findChild<THelpWindow*>();
        QVERIFY(guide);
        QVERIFY(guide->grab().save(dir + QStringLiteral("tools-help.png")));
    }

    // --help and --version answer without a display; an unknown option says so and fails.
    void commandLine_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // Each row gives the option, the expected exit code and a piece of text the output must
        // contain. For -h, the help text must list the --version option.
        QTest::newRow("--help") << "--help" << 0 << "Usage: zarvello [options] [FILE...]";
        QTest::newRow("-h") << "-h" << 0 << "--version";
        QTest::newRow("--version") << "--version" << 0 << "zarvello 1.0\n";
        QTest::newRow("unknown") << "--frobnicate" << 2 << "zarvello: Unknown option 'frobnicate'.";
    }
    void commandLine() {
        QFETCH(QString, option);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        // Runs the built program rather than the code linked into this test.
        const QString program = QStringLiteral(ZV_BUILD_DIR "/zarvello");
        if (!QFileInfo::exists(program))
            QSKIP("the program is not built in this tree");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removes both display variables so the program cannot reach a screen. For the options
        // that succeed, the platform variable is removed too, which shows that help and version
        // answer before any GUI starts.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Only the unknown option gets as far as the application, which needs some screen.
        if (exitCode != 0)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        else
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(program, {option});
        // Allows the process 20 seconds to finish.
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), exitCode);
        const QString said =
            QString::fromLocal8Bit(exitCode == 0 ? p.readAllStandardOutput() : p.readAllStandardError());
        QVERIFY2(said.contains(output), qPrintable(said));
    }

    void secondInstanceHandsItsFileOver() {
        const QString program = QStringLiteral(ZV_BUILD_DIR "/zarvello");
        if (!QFileInfo::exists(program))
            QSKIP("the program is not built in this tree");
        const QString file = Copy(StarterProject(), QStringLiteral("handed.zvp"));
        TAnswers a;
        // This window is made but never shown. Only a file handed over by the second process can
        // give it a project.
        TfmMain fm;
        QVERIFY(!fm.Project);
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(env);
        second.start(program, {file});
        // Processes events and retries for up to 20 seconds until the handed-over file has been
        // opened here.
        QTRY_VERIFY_WITH_TIMEOUT(fm.Project != nullptr, 20000);
        QCOMPARE(QFileInfo(fm.Project->FileName).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
        // The second process must end with exit code 0 after handing its file over, and it must
        // not keep running.
        QVERIFY(second.state() == QProcess::NotRunning || second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
    }
};

// Creates the application object and runs every test slot. The moc output is included because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMain)
#include "tst_main.moc"
