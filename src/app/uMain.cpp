/*
 * Runs the program's main window, which owns the settings, the undo manager, the project files and
 * the table of dialog callbacks that commands reach through Dialogs. Label windows are MDI
 * sub-windows: ActiveLabelWindow follows activation through SubWindowActivated and ChildActivated
 * and is cleared when its window goes. Commands run inside Guard, which logs a failure and shows
 * it with a support key. Closing goes through Shutdown once, which saves settings and palettes
 * before windows close, and the destructor then removes windows before the project, the services
 * and the settings they refer to. Help opens from F1 in any window, from zarvello-help: links and
 * from palette context numbers.
 */
#include "app/uMain.h"

#include "app/Cursors.h"
#include "app/InstanceChannel.h"
#include "app/ProjectFiles.h"
#include "app/Prompts.h"
#include "app/uItem.h"
#include "app/uLoad.h"
#include "app/uMainNodes.h"
#include "app/uOptions.h"
#include "base/Config.h"
#include "base/Exceptions.h"
#include "base/Log.h"
#include "document/oMediaBody.h"
#include "document/oMediaLabel.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "effects/uImageEffect.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawObject.h"
#include "palettes/Palettes.h"
#include "palettes/uHelp.h"
#include "palettes/uPallet.h"
#include "palettes/uPalletText.h"
#include "printing/PrintJob.h"
#include "printing/uPoint.h"
#include "printing/uPrintPreview.h"
#include "printing/uPrintVersion.h"
#include "printing/uSheetPositions.h"
#include "undo/UndoMngr.h"
#include "view/oScale.h"
#include "view/uChild.h"
#include "wizard/uLabelProperties.h"
#include "wizard/uNewProjectWizard.h"
#include "wizard/uProjectProperties.h"
#include "wizard/uVersionProperties.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The caption of every message box this file shows, apart from the About box.
const QString AppTitle = QStringLiteral("Zarvello");
// Made when asked, so that it comes in the user's language.
QString PictureFilter() {
    return QCoreApplication::translate(
        "Zarvello", "Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp)|*.png|All files (*)|*");
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction, start-up and shutdown

// The pictures live in the static library of the windows; the linker drops them unless asked.
static void InitResources() {
    // Registers the resource bundle named icons so its paths resolve; it runs first so that the
    // actions and toolbars built later in the constructor find their pictures.
    Q_INIT_RESOURCE(icons);
}

// args_ is kept only for StartUp, which runs after the window is first shown.
TfmMain::TfmMain(const QStringList& Args, QWidget* parent) : QMainWindow(parent), args_(Args) {
    InitResources();
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Zarvello"));
    // The exception log is installed before anything below can fail, so failures during
    // construction are logged too.
    ExceptionLog::Install();
    ExceptionLog::WriteStartup();
    // The program starts without a project; Modified, PrintProject and several Dialogs callbacks
    // test Project before using it.
    Project.reset();
    // The user guide answers zarvello-help:TOPIC from any window, and F1 from every window.
    QDesktopServices::setUrlHandler(QStringLiteral("zarvello-help"), this, "OpenHelpUrl");
    // An application-wide filter lets eventFilter see F1 in dialogs and palettes, not only in this
    // window; the destructor removes it.
    qApp->installEventFilter(this);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mdi_);
    // Activation changes drive the tool, zoom checks and action states through SubWindowActivated.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TfmMain::SubWindowActivated);
    setAcceptDrops(true);
    resize(1024, 720);
    // 1024 by 720 is kept when there is no primary screen; otherwise 90 percent of the free area,
    // e.g. 1920 by 1040 gives 1728 by 936.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 0.9);

    // The creation handler: settings, then the view built from them, the cursors and the undo
    // manager.
    config_ = std::make_unique<TConfig>();
    // The undo depth comes from the settings, so config_ must exist first; OnChange sends every
    // undo, redo and new step into ProjectChanged.
    undo_ = std::make_unique<TUndoMngr>(config_->UndoLevels);
    undo_->OnChange = [this](TUndoCmdKinds k) { ProjectChanged(k); };
    // The scope holds pointers to config_, undo_ and clipboard_, which is why the destructor
    // resets it before config_.
    services_ = std::make_unique<TServicesScope>(TServices{config_.get(), undo_.get(), &clipboard_});
    // files_ is owned through its Qt parent; CurrentProject reads Project at the time of each
    // call, so it follows a project replaced later without being set again.
    files_ = new TProjectFiles(*config_, *undo_, this);
    files_->CurrentProject = [this] { return Project.get(); };
    connect(files_, &TProjectFiles::Autosaved, this, &TfmMain::UpdateActions);
    // An autosave failure only warns: the project stays open and unsaved.
    connect(files_, &TProjectFiles::AutosaveFailed, this, [this](const QString& message) {
        Prompts::Tell(this, AppTitle,
                      QCoreApplication::translate("Zarvello",
                                                  "%1\n\nYour work is still open: save it with File > Save.")
                          .arg(message),
                      QMessageBox::Warning);
    });
    connect(files_, &TProjectFiles::SavedWithout, this, [this](const QString& message) {
        Prompts::Tell(this, AppTitle, message, QMessageBox::Information);
    });
    // The palette singleton reports to this window until the destructor sets its host back to
    // null.
    TPaletteManager::Instance().SetHost(this);
    // Commands call dialogs only through these members; the Run methods below check that a member
    // is set before calling it.
    Dialogs.NewProject = [](QWidget* parent) {
        TNewProjectChoice c = ExecuteNewProjectWizard(parent);
        return std::pair<std::unique_ptr<TMediaProject>, TMediaVersion*>(std::move(c.Project), c.Version);
    };
    Dialogs.Item = &ExecuteItemDialog;
    Dialogs.NewLabel = &ExecuteNewLabel;
    Dialogs.LabelProperties = &ExecuteLabelProperties;
    Dialogs.VersionProperties = &ExecuteVersionProperties;
    Dialogs.NewVersion = &ExecuteNewVersion;
    Dialogs.ProjectProperties = &ExecuteProjectProperties;
    Dialogs.Options = &ExecuteOptions;
    // The point is edited as a QPointF and written back to x and y only on OK; on cancel both stay
    // unchanged.
    Dialogs.Point = [](QWidget* parent, float& x, float& y) {
        QPointF p(x, y);
        if (!ExecutePoint(parent, p))
            return false;
        x = float(p.x());
        y = float(p.y());
        return true;
    };
    // Only a TDrawImage gets the effect dialog; any other object returns false without showing
    // anything.
    Dialogs.ImageEffect = [this](QWidget* parent, TDrawObject& picture, int effect) {
        auto* image = dynamic_cast<TDrawImage*>(&picture);
        return image && ExecuteImageEffect(parent, *image, effect, *undo_);
    };
    // With a project the preview shows the label's sheet plan and pages through a merge.
    Dialogs.PrintPreview = [this](QWidget* parent, TMediaBody& body, TMediaVersion& version) {
        return Project ? ExecuteProjectPreview(parent, *Project, body, version)
                       : ExecutePrintPreview(parent, body, version);
    };
    // With a project the dialog offers every label of it, the version in front first.
    Dialogs.PrintVersion = [this](QWidget* parent, TMediaBody& body, TMediaVersion& version) {
        if (Project)
            ExecutePrintVersion(parent, *Project, &version);
        else
            ExecutePrintVersion(parent, body, version);
    };
    Dialogs.PrintProject = [this](QWidget* parent, TMediaProject& project) {
        // The active window's version is passed to be put in front, or null when no label window
        // is active.
        ExecutePrintVersion(parent, project, ActiveLabelWindow ? ActiveLabelWindow->Version : nullptr);
    };
    Dialogs.SheetPositions = &ExecuteSheetPositions;
    // What the spooler says of a job queued in the background shows in the status bar.
    SetJobListener([this](const QString& text) { statusBar()->showMessage(text, 15000); });
    Dialogs.PrinterSetup = &ExecutePrinterSetup;
    CreateActions();
    CreateMenus();
    CreateToolbars();
    CreateStatusBar();
    CreateWorkspace();
    ApplySettingsAtStart();
    TPaletteManager::Instance().RestorePalettes();
    // One cursor per index from crText to crAngle2 inclusive; AppCursor falls back to the arrow
    // for any other index.
    for (int i = crText; i <= crAngle2; ++i)
        cursors_.insert(i, MakeAppCursor(i));

    // What is enabled follows the clipboard of the desktop too: Paste takes another program's
    // picture.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfmMain::UpdateEditActions);
    // The desktop session ending: ask to save while the user can still answer, then close down.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TfmMain::SessionEnding);
    // aboutToQuit can come after closeEvent or SessionEnding has already run Shutdown; the
    // shutDown_ flag makes the second call do nothing.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TfmMain::Shutdown);

    channel_ = new TInstanceChannel(this);
    // A request from another start of the program restores and raises this window; an empty file
    // name only brings it to the front.
    connect(channel_, &TInstanceChannel::Requested, this, [this](const QString& file) {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        if (!file.isEmpty())
            OpenWithPrompt(file);
    });
    // Listening starts after the connection, so no request arrives before it can be handled.
    channel_->Listen();
    UpdateActions();
}

// Teardown runs in dependency order: listeners and filters first, then windows, then the project
// and undo data, and the settings last.
TfmMain::~TfmMain() {
    SetJobListener({});
    qApp->removeEventFilter(this);
    QDesktopServices::unsetUrlHandler(QStringLiteral("zarvello-help"));
    // The autosave timer stops before the project and its windows are destroyed.
    files_->StopAutosave();
    // Windows first: they refer to the project and to the services.
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
    // Cleared explicitly so nothing after this point reads a deleted window.
    ActiveLabelWindow = nullptr;
    TPaletteManager::Instance().SetHost(nullptr);
    undo_->Clear();
    clipboard_.clear();
    Project.reset();
    services_.reset();
    config_.reset();
    // The shutdown entry is written last, after everything it could report on is gone.
    ExceptionLog::WriteShutdown();
}

// bars and names are matched by position, so both arrays must keep the same order and length; e.g.
// Format off leaves actFormat unchecked and hides tbFormat.
void TfmMain::ApplySettingsAtStart() {
    const TConfig& c = *config_;
    const std::pair<const char*, bool> bars[] = {{"actStandardToolbar", c.Standard},
                                                 {"actObjectTools", c.ObjectTools},
                                                 {"actFormat", c.Format},
                                                 {"actProject", c.Project},
                                                 {"actView", c.View}};
    const char* names[] = {"tbStandard", "tbObjectTools", "tbFormat", "tbProject", "tbView"};
    int i = 0;
    for (const auto& [action, on] : bars) {
        Action(QString::fromLatin1(action))->setChecked(on);
        toolbars_.value(QString::fromLatin1(names[i++]))->setVisible(on);
    }
    Action(QStringLiteral("acRulers"))->setChecked(c.ShowRulers);
    Action(QStringLiteral("acStatusBar"))->setChecked(c.ShowStatusBar);
    Action(QStringLiteral("acWorkspace"))->setChecked(c.ShowWorkspace);
    Action(QStringLiteral("actBackground"))->setChecked(c.ShowBackground);
    Action(QStringLiteral("actGridLines"))->setChecked(c.ShowGrid);
    Action(QStringLiteral("actSnapToGrid"))->setChecked(c.SnapGrid);
    Action(QStringLiteral("actShowGuidelines"))->setChecked(c.ShowGuidlines);
    Action(QStringLiteral("actSnapToGuidelines"))->setChecked(c.SnapGuidlines);
    Action(QStringLiteral("actAlignToLabel"))->setChecked(c.AlignToLabel);
}

// Only the toolbar checks, rulers, status bar, workspace and grid lines are copied back here; the
// other view checks are not written by this method.
void TfmMain::CopyViewStateToSettings() {
    TConfig& c = *config_;
    c.Standard = Action(QStringLiteral("actStandardToolbar"))->isChecked();
    c.ObjectTools = Action(QStringLiteral("actObjectTools"))->isChecked();
    c.Format = Action(QStringLiteral("actFormat"))->isChecked();
    c.Project = Action(QStringLiteral("actProject"))->isChecked();
    c.View = Action(QStringLiteral("actView"))->isChecked();
    c.ShowRulers = Action(QStringLiteral("acRulers"))->isChecked();
    c.ShowStatusBar = Action(QStringLiteral("acStatusBar"))->isChecked();
    c.ShowWorkspace = Action(QStringLiteral("acWorkspace"))->isChecked();
    c.ShowGrid = Action(QStringLiteral("actGridLines"))->isChecked();
}

// started_ keeps StartUp to the first show; the zero timer runs it once the event loop is going,
// so prompts appear over a window already on screen.
void TfmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &TfmMain::StartUp);
    }
}

// Only the first command-line argument is used; any further names are ignored.
void TfmMain::StartUp() {
    if (!args_.isEmpty()) {
        // Opening from the command line: the file named first.
        const QString name = args_.first();
        if (QFileInfo(name).isFile())
            OpenProjectFile(name);
        else
            ShowError(QCoreApplication::translate("Zarvello", "Cannot open \"%1\": the file does not exist.")
                          .arg(name));
    } else if (config_->StartWizard) {
        // The wizard goes through Guard under the key acNew, so a failure in it is logged and
        // shown instead of escaping.
        QTimer::singleShot(0, this, [this] { Guard("acNew", [this] { NewProject(); }); });
    }
}

// Once Shutdown has run the close is accepted without asking; otherwise a cancelled save prompt
// keeps the window open.
void TfmMain::closeEvent(QCloseEvent* e) {
    if (!shutDown_ && !SavePrompt()) {
        e->ignore();
        return;
    }
    Shutdown();
    e->accept();
}

// Shutdown runs at most once, whichever of closeEvent, SessionEnding or aboutToQuit comes first.
void TfmMain::Shutdown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    files_->StopAutosave();
    CopyViewStateToSettings();
    // Which palettes are open is stored before they close.
    TPaletteManager::Instance().StorePalettes();
    // Saved only after the view state and the open palettes were written into the settings, so
    // both reach the file.
    config_->Save();
    TPaletteManager::Instance().ClosePalettes();
    // A dialog left open (the session may end under one) goes with the window it belongs to.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            d->reject();
    // Label windows close after the dialogs, which may still refer to them.
    CloseAllLabelWindows();
}

void TfmMain::SessionEnding(QSessionManager& Manager) {
    // The user may still answer the save prompt; when they cancel, the session waits for us.
    if (Manager.allowsInteraction()) {
        const bool go = SavePrompt();
        // release lets the session manager go on with other programs once the user has answered.
        Manager.release();
        if (!go) {
            Manager.cancel();
            return;
        }
    }
    // Without interaction allowed nothing is asked; the program shuts down directly.
    Shutdown();
    // close comes after Shutdown, so closeEvent finds shutDown_ set and accepts without a second
    // prompt.
    close();
}

// ---------------------------------------------------------------------------------------------
// Errors

namespace {
// What failed, then the key that finds the place in the log.
QString ErrorText(const char* Key, const QString& Message) {
    // E.g. key KC_04 and message "Disk full" give "Disk full", a blank line, then "(Support key:
    // KC_04)".
    return QCoreApplication::translate("Zarvello", "%1\n\n(Support key: %2)")
        .arg(Message, QLatin1String(Key));
}
} // namespace

// TException is caught first so its own Message() is shown; exceptions of any other type pass
// through to the caller unlogged.
void TfmMain::Guard(const char* Key, const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const TException& e) {
        ExceptionLog::WriteException(e);
        Prompts::Tell(this, AppTitle, ErrorText(Key, e.Message()), QMessageBox::Critical);
    } catch (const std::exception& e) {
        ExceptionLog::WriteException(e);
        Prompts::Tell(this, AppTitle, ErrorText(Key, QString::fromUtf8(e.what())), QMessageBox::Critical);
    }
}

// The box has no parent window, so it can be shown whatever state the main window is in.
void TfmMain::ReportUnhandled(const char* ClassName, const QString& Message) {
    ExceptionLog::WriteUnhandled(ClassName, Message);
    Prompts::Tell(nullptr, AppTitle,
                  QCoreApplication::translate(
                      "Zarvello",
                      "An unexpected error stopped the last command:\n%1\n\nThe details are in %2; "
                      "send that file with a report of the fault.")
                      .arg(Message, ExceptionLog::Path()),
                  QMessageBox::Critical);
}

void TfmMain::ShowError(const QString& Text) {
    Prompts::Tell(this, AppTitle, Text, QMessageBox::Warning);
}

// ---------------------------------------------------------------------------------------------
// Tools, zoom, settings

void TfmMain::SetTool(TEditTool ATool) {
    // The old tool is left before the new one is entered; Tool is updated even with no label
    // window, so the next window activated takes up the new tool.
    Guard("KC_04", [&] {
        if (ActiveLabelWindow) {
            ActiveLabelWindow->LeaveTool(Tool);
            ActiveLabelWindow->EnterTool(ATool);
            // A drawing tool works on the label: the keys (Escape, Enter) go there too.
            if (ATool != etSelect && !ActiveLabelWindow->TextEditor())
                ActiveLabelWindow->setFocus();
        }
        Tool = ATool;
    });
}

void TfmMain::SwitchToSelectTool() {
    // The action is checked first so the tool buttons show Select before the tool changes.
    Action(QStringLiteral("actSelectTool"))->setChecked(true);
    SetTool(etSelect);
}

void TfmMain::RepaintActiveWindow() {
    Guard("KC_05", [&] {
        if (ActiveLabelWindow)
            ActiveLabelWindow->RepaintDrawing();
    });
}

// Re-applies the settings after the options dialog; the undo depth changes while the memory limit
// is kept as it is.
void TfmMain::ApplySettings() {
    Guard("KC_06", [&] {
        Action(QStringLiteral("acRulers"))->setChecked(config_->ShowRulers);
        Action(QStringLiteral("actGridLines"))->setChecked(config_->ShowGrid);
        Action(QStringLiteral("actSnapToGrid"))->setChecked(config_->SnapGrid);
        Action(QStringLiteral("actShowGuidelines"))->setChecked(config_->ShowGuidlines);
        Action(QStringLiteral("actSnapToGuidelines"))->setChecked(config_->SnapGuidlines);
        undo_->SetLimits(config_->UndoLevels, undo_->MemoryLimit());
        for (TfmChild* c : LabelWindows()) {
            c->SetRulersVisible(config_->ShowRulers);
            c->RepaintDrawing();
        }
        // The autosave timer is only reset for a project that already has a file name.
        if (Project && !Project->FileName.isEmpty())
            files_->UpdateAutosaveTimer();
    });
}

// Compares each zoom action's data() with Zoom, checking the one that matches and unchecking all
// others.
void TfmMain::CheckZoomAction(int Zoom) {
    Guard("KC_03", [&] {
        for (const char* n :
             {"acZoom400", "acZoom200", "acZoom150", "acZoom100", "acZoom75", "acZoom50", "acZoom25"}) {
            QAction* a = Action(QString::fromLatin1(n));
            a->setChecked(a->data().toInt() == Zoom);
        }
    });
}

// Only the matching action is checked; the previous window's check is removed by ClearZoomChecks
// when that window deactivates.
void TfmMain::ShowZoomOnActivate(int Zoom) {
    Guard("KC_01", [&] {
        for (const char* n :
             {"acZoom400", "acZoom200", "acZoom150", "acZoom100", "acZoom75", "acZoom50", "acZoom25"}) {
            QAction* a = Action(QString::fromLatin1(n));
            if (a->data().toInt() == Zoom)
                a->setChecked(true);
        }
    });
}

void TfmMain::ClearZoomChecks() {
    Guard("KC_02", [&] {
        for (const char* n :
             {"acZoom400", "acZoom200", "acZoom150", "acZoom100", "acZoom75", "acZoom50", "acZoom25"})
            Action(QString::fromLatin1(n))->setChecked(false);
    });
}

bool TfmMain::Modified() const {
    // Without a project this is false whatever the undo manager holds.
    return Project && !undo_->IsClean();
}

// Marks the project changed without an undo step; with no project nothing is recorded.
void TfmMain::ReportChange(TUndoCmdKinds Kinds) {
    if (Project)
        undo_->ChangedWithoutUndo(Kinds);
}

// Runs from the undo manager's OnChange. UpdateActions is outside Guard, so menus still refresh
// when the repaint throws.
void TfmMain::ProjectChanged(TUndoCmdKinds Kinds) {
    Guard("KT_01", [&] {
        if (ActiveLabelWindow) {
            // Not only geometry and format: undoing a creation, a text or a picture change shows
            // too, so every change repaints.
            ActiveLabelWindow->RepaintDrawing();
            // After an object change the palettes are told which list may have lost objects, so
            // they drop any pointers into it.
            if (Kinds.Contains(ckObjects))
                ObjectsGone(ActiveLabelWindow->Objects());
            ActiveLabelWindow->RefreshPalettes();
        }
    });
    UpdateActions();
}

// ---------------------------------------------------------------------------------------------
// Label windows

QList<TfmChild*> TfmMain::LabelWindows() const {
    // Only sub-windows holding a TfmChild are returned; other sub-windows are skipped.
    QList<TfmChild*> out;
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (auto* c = qobject_cast<TfmChild*>(w->widget()))
            out << c;
    return out;
}

QMdiSubWindow* TfmMain::SubWindowOf(TfmChild* Child) const {
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (w->widget() == Child)
            return w;
    return nullptr;
}

// A version already shown gets its window activated and returned, so one version normally has only
// one window.
TfmChild* TfmMain::OpenVersionWindow(TMediaLabel* Label, TMediaVersion* Version) {
    for (TfmChild* c : LabelWindows())
        if (c->ShowsVersion(Version)) {
            mdi_->setActiveSubWindow(SubWindowOf(c));
            return c;
        }
    auto* child = new TfmChild(*this);
    // The body may be null; the label size is set only when there is one.
    child->OpenVersion(Label->Body.get(), Version);
    child->setWindowTitle(Version->Name);
    if (Label->Body)
        child->SetLabelSize(Label->Body->Width, Label->Body->Height);
    child->SetZoomLevel(4);
    child->SetRulersVisible(config_->ShowRulers);
    // A new window takes up the project's merge data and file name; without a project it has none.
    if (Project)
        child->SetMerge(Project->Merge, Project->FileName);
    QMdiSubWindow* sub = mdi_->addSubWindow(child);
    // WA_DeleteOnClose makes closing the sub-window delete it and the child inside, which leads to
    // ChildDestroyed.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(NodeIcon(nkVersion));
    // The sub-window gets 8 by 30 pixels more than the child for its frame and title.
    sub->resize(child->size() + QSize(8, 30));
    sub->showMaximized();
    mdi_->setActiveSubWindow(sub);
    return child;
}

// Window is null when no sub-window is active. ActiveLabelWindow is not set here; in this file it
// changes only in ChildActivated, ChildDestroyed, CloseAllLabelWindows and the destructor.
void TfmMain::SubWindowActivated(QMdiSubWindow* Window) {
    auto* child = Window ? qobject_cast<TfmChild*>(Window->widget()) : nullptr;
    if (ActiveLabelWindow && ActiveLabelWindow != child)
        ActiveLabelWindow->FormDeactivate();
    if (child && child != ActiveLabelWindow) {
        child->FormActivate();
        // The window takes up the current tool.
        child->EnterTool(Tool);
    }
    UpdateActions();
}

// The window coming to the front gets its zoom check, its layers in the palette and palettes for
// its first selected object.
void TfmMain::ChildActivated(TfmChild* Child) {
    ActiveLabelWindow = Child;
    ShowZoomOnActivate(Child->Scale->Zoom());
    ShowVersionLayers(Child->Version);
    RefreshPalettes(Child->FirstSelectedObject());
}

void TfmMain::ChildDeactivated(TfmChild*) {
    ClearZoomChecks();
}

void TfmMain::ChildDestroyed(TfmChild* Child) {
    if (ActiveLabelWindow == Child)
        ActiveLabelWindow = nullptr;
    // After the window is gone: it is still half destroyed here.
    QTimer::singleShot(0, this, &TfmMain::UpdateActions);
}

// Each sub-window is deleted outright, without a close event.
void TfmMain::CloseAllLabelWindows() {
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
    ActiveLabelWindow = nullptr;
}

// Every window showing the version is deleted, even though OpenVersionWindow normally keeps just
// one.
void TfmMain::CloseWindowsOf(const TMediaVersion* Version) {
    for (TfmChild* c : LabelWindows())
        if (c->ShowsVersion(Version))
            delete SubWindowOf(c);
}

QCursor TfmMain::AppCursor(int Index) const {
    return cursors_.value(Index, QCursor(Qt::ArrowCursor));
}

void TfmMain::SetPointerText(const QString& Text) {
    // The pointer text goes to the third status bar panel.
    panels_[2]->setText(Text);
}

QString TfmMain::ChoosePictureFile() {
    return Prompts::ChooseFile(this, Prompts::TFileDialog::OpenPicture,
                               QCoreApplication::translate("Zarvello", "Open Picture"), PictureFilter(), {},
                               StartFolder());
}

// ---------------------------------------------------------------------------------------------
// Palettes

void TfmMain::RefreshPalettes(TDrawObject* First) {
    // The palettes are refreshed for the first selected object, or with a null First.
    TPaletteManager::Instance().RefreshPalettes(First);
    // However the text palette was opened, it offers the data's columns.
    if (TfmText* text = TPaletteManager::Instance().TextPaletteIfAny())
        text->SetMergeColumns(mergeColumns_);
}
void TfmMain::SelectionChanged(TfmChild* Child) {
    // Only the active window's selection changes the edit and format commands.
    if (Child == ActiveLabelWindow) {
        UpdateEditActions();
        UpdateFormatActions();
    }
}
void TfmMain::ShowTextPalette(TDrawObject* Obj, bool ForTyping, const QList<QRect>& KeepClear) {
    // The text palette is asked for its first page.
    TPaletteManager::Instance().ShowTextPalette(0, Obj, ForTyping, KeepClear);
    // A palette made just now learns the data's columns too.
    if (TfmText* text = TPaletteManager::Instance().TextPaletteIfAny())
        text->SetMergeColumns(mergeColumns_);
}
void TfmMain::ShowPropertiesPalette(TDrawObject* Obj) {
    TPaletteManager::Instance().ShowPropertiesPalette(0, Obj);
}
void TfmMain::ShowVersionLayers(TMediaVersion* Version) {
    // Nothing happens for a null version or a version without an object list.
    if (Version && Version->DrawObjects)
        TPaletteManager::Instance().LayersChanged(&Version->DrawObjects->Layers);
}
void TfmMain::ObjectsGone(TDrawObjects* List) {
    TPaletteManager::Instance().ObjectsGone(List);
}
void TfmMain::ListClosing(TDrawObjects* List) {
    TPaletteManager::Instance().ListClosing(List);
}
TMediaVersion* TfmMain::ActiveVersion() {
    return ActiveLabelWindow ? ActiveLabelWindow->Version : nullptr;
}
TDrawObjects* TfmMain::ActiveObjects() {
    return ActiveLabelWindow ? ActiveLabelWindow->Objects() : nullptr;
}

bool TfmMain::RunImageEffect(TDrawObject& Picture, int Effect) {
    // False when no image-effect dialog is set or the dialog reports no change.
    return Dialogs.ImageEffect && Dialogs.ImageEffect(this, Picture, Effect);
}
bool TfmMain::RunPrintPreview(TMediaBody& Body, TMediaVersion& Version) {
    return Dialogs.PrintPreview && Dialogs.PrintPreview(this, Body, Version);
}
void TfmMain::RunPrintVersion(TMediaBody& Body, TMediaVersion& Version) {
    if (Dialogs.PrintVersion)
        Dialogs.PrintVersion(this, Body, Version);
}
void TfmMain::PrintProject() {
    if (Project && Dialogs.PrintProject)
        Dialogs.PrintProject(this, *Project);
}

void TfmMain::OptionsCommand() {
    // The dialog gets ApplySettings for changes made while it is open, and the settings are
    // applied once more when it returns true.
    if (Dialogs.Options(this, *config_, [this] { ApplySettings(); }))
        ApplySettings();
}

void TfmMain::About() {
    Prompts::Tell(this, QCoreApplication::translate("Zarvello", "About"),
                  QCoreApplication::translate(
                      "Zarvello", "Zarvello 1.0\nA label designer: discs, cards, stickers and covers."));
}

// Collects every named QAction of this window that has a shortcut. E.g. "&Open..." with Ctrl+O
// becomes the row "Open" and "Ctrl+O", several keys joined by commas.
void TfmMain::ShowShortcuts() {
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("fmShortcuts"));
    dialog.setWindowTitle(QCoreApplication::translate("Zarvello", "Keyboard Shortcuts"));
    auto* table = new QTableWidget(&dialog);
    table->setObjectName(QStringLiteral("tblShortcuts"));
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({QCoreApplication::translate("Zarvello", "Command"),
                                      QCoreApplication::translate("Zarvello", "Keys")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    QList<QPair<QString, QString>> rows;
    for (QAction* a : findChildren<QAction*>()) {
        if (a->shortcuts().isEmpty() || a->objectName().isEmpty())
            continue;
        QStringList keys;
        for (const QKeySequence& k : a->shortcuts())
            keys << k.toString(QKeySequence::NativeText);
        rows.append({a->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")),
                     keys.join(QStringLiteral(", "))});
    }
    // std::unique removes only neighbours, so sorting first makes rows equal in both command and
    // keys adjacent and drops all but one of them.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    table->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(rows[i].first));
        table->setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    dialog.resize(460, 520);
    dialog.exec();
}

// Steps through the zoom levels from the current one. Up from 4 gives 6 and triggers acZoom150;
// down from 4 gives 3, the last level below, and acZoom75. At 16 going up, or 1 going down,
// nothing changes.
void TfmMain::StepZoom(int Direction) {
    if (!ActiveLabelWindow)
        return;
    static constexpr int levels[] = {1, 2, 3, 4, 6, 8, 16};
    const int now = ActiveLabelWindow->Scale->Zoom();
    int next = now;
    if (Direction > 0) {
        for (int l : levels)
            if (l > now) {
                next = l;
                break;
            }
    } else {
        for (int l : levels)
            if (l < now)
                next = l;
    }
    if (next != now)
        Action(QStringLiteral("acZoom%1").arg(next * 25))->trigger();
}

void TfmMain::ShowMessage(const QString& Text) {
    ShowError(Text);
}

// Does nothing without an active window or a body on it.
void TfmMain::InsertPictureFile(const QString& FileName) {
    if (!ActiveLabelWindow || !ActiveLabelWindow->Body)
        return;
    // The picture goes to the middle of the label, as large as it is (shrunk to fit).
    const TMediaBody& b = *ActiveLabelWindow->Body;
    QString why;
    const QImage image = ReadPictureFile(FileName, &why);
    if (image.isNull()) {
        ShowMessage(QCoreApplication::translate("Zarvello", "Cannot insert the picture \"%1\": %2.")
                        .arg(QFileInfo(FileName).fileName(), why));
        return;
    }
    const QSizeF size = NaturalPictureSize(image, b.Width, b.Height);
    // Centred on the label: on a 120 by 120 label a 60 by 40 picture goes to (30, 40).
    ActiveLabelWindow->PlacePicture(image,
                                    QPointF((b.Width - size.width()) / 2, (b.Height - size.height()) / 2),
                                    QFileInfo(FileName).fileName());
}

// The style of the first selected object is kept until the next copy; UpdateEditActions then
// enables pasting it.
void TfmMain::CopyStyle() {
    TDrawObject* o = ActiveLabelWindow ? ActiveLabelWindow->FirstSelectedObject() : nullptr;
    if (!o)
        return;
    copiedStyle_ = ShownStyle(*o);
    UpdateEditActions();
}

// All style commands for all selected objects are closed into a single undo step, Paste Style;
// when there are none no step is made, and the window is repainted either way.
void TfmMain::PasteStyle() {
    TDrawObjects* list = ActiveLabelWindow ? ActiveLabelWindow->Objects() : nullptr;
    if (!list || !copiedStyle_)
        return;
    bool any = false;
    for (TDrawObject* o : list->Selected()) {
        for (auto& c : StyleCmds(o, *copiedStyle_)) {
            undo_->Execute(*c);
            any = true;
        }
    }
    if (any)
        undo_->CloseGroup({ckFormat}, QCoreApplication::translate("Zarvello", "Paste Style"));
    RepaintActiveWindow();
}

// ---------------------------------------------------------------------------------------------
// Help

void TfmMain::OpenHelp() {
    ShowHelp(TopicInFront());
}

// One help window is made on first use, with this window as parent but shown as a window of its
// own.
void TfmMain::ShowHelp(const QString& Topic) {
    if (!help_) {
        help_ = new THelpWindow(this);
        help_->setWindowFlag(Qt::Window);
    }
    // Under a modal dialog the guide must take input too, or it could not be read from there.
    const bool modal = QApplication::activeModalWidget() && QApplication::activeModalWidget() != help_;
    // Qt does not apply a modality change to a visible window, so it is hidden first when its
    // modality has to change.
    if (help_->isVisible() && (help_->windowModality() != Qt::NonModal) != modal)
        help_->hide();
    help_->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    help_->ShowTopic(Topic);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

// E.g. 401 gives picture-library, 350 palette-properties, 1 picture-library and 0 palette-layers.
void TfmMain::ShowHelpContext(int Context) {
    // The palettes number their pages' topics: text 100, format 200, properties 300, layers 400,
    // the object properties dialog 500.
    QString topic;
    if (Context >= 500)
        topic = QStringLiteral("object-properties");
    else if (Context >= 400)
        topic = Context == 401 ? QStringLiteral("picture-library") : QStringLiteral("palette-layers");
    else if (Context >= 300)
        topic = QStringLiteral("palette-properties");
    else if (Context >= 200)
        topic = QStringLiteral("palette-format");
    else if (Context >= 100)
        topic = QStringLiteral("palette-text");
    else
        topic = Context == 1 ? QStringLiteral("picture-library") : QStringLiteral("palette-layers");
    ShowHelp(topic);
}

// The widget with focus names the topic; without one the modal dialog, then the active window.
QString TfmMain::TopicInFront() const {
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                              : QApplication::activeWindow();
    return TopicOf(w);
}

// Walks up from w: a helpTopic property wins, then a palette's key or page, then a label window.
// The walk stops at this window, ending with drawing when a label window is active and index
// otherwise.
QString TfmMain::TopicOf(QWidget* w) const {
    // The window the user works in names its topic; a window inside it may name a closer one.
    for (; w; w = w->parentWidget()) {
        const QString t = w->property("helpTopic").toString();
        if (!t.isEmpty())
            return t;
        if (auto* p = qobject_cast<TfmPallet*>(w)) {
            const int page = p->pc->currentIndex();
            const QString key = p->PaletteKey;
            if (key == QLatin1String("FORMAT"))
                return QStringLiteral("palette-format");
            if (key == QLatin1String("PROPERTIES"))
                return QStringLiteral("palette-properties");
            if (key == QLatin1String("TEXT"))
                return QStringLiteral("palette-text");
            // On the other palettes the second page, index 1, is the picture library; any other
            // page gives the layers.
            return page == 1 ? QStringLiteral("picture-library") : QStringLiteral("palette-layers");
        }
        if (qobject_cast<TfmChild*>(w))
            return QStringLiteral("drawing");
        if (w == this)
            break;
    }
    return ActiveLabelWindow ? QStringLiteral("drawing") : QStringLiteral("index");
}

// E.g. zarvello-help:palette-text has the path palette-text; an empty path opens index.
void TfmMain::OpenHelpUrl(const QUrl& Url) {
    ShowHelp(Url.path().isEmpty() ? QStringLiteral("index") : Url.path());
}

// Both event types are taken for F1 in other windows so no shortcut there fires, but help opens
// only on ShortcutOverride, so one press opens it once. The main window and the help window keep
// their usual F1 handling.
bool TfmMain::eventFilter(QObject* Watched, QEvent* E) {
    // F1 opens the guide from every window of the program, dialogs and palettes included, on the
    // page of the window the key was pressed in. The main window's own F1 command covers its widgets.
    if ((E->type() == QEvent::ShortcutOverride || E->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(E)->key() == Qt::Key_F1 && qobject_cast<QWidget*>(Watched) &&
        static_cast<QKeyEvent*>(E)->modifiers() == Qt::NoModifier) {
        auto* w = static_cast<QWidget*>(Watched);
        if (w->window() != this && w->window() != help_) {
            E->accept();
            if (E->type() == QEvent::ShortcutOverride)
                ShowHelp(TopicOf(w));
            return true;
        }
    }
    return QMainWindow::eventFilter(Watched, E);
}

// Keeps only local files ending in .zvp or .zvt, in any letter case, so Label.ZVP counts too.
QStringList TfmMain::ProjectFilesIn(const QList<QUrl>& Urls) {
    QStringList out;
    for (const QUrl& u : Urls) {
        const QString suffix = QFileInfo(u.toLocalFile()).suffix().toLower();
        if (u.isLocalFile() && (suffix == QLatin1String("zvp") || suffix == QLatin1String("zvt")))
            out << u.toLocalFile();
    }
    return out;
}

// The drag is accepted only when at least one project file is among the URLs.
void TfmMain::dragEnterEvent(QDragEnterEvent* e) {
    if (!ProjectFilesIn(e->mimeData()->urls()).isEmpty())
        e->acceptProposedAction();
}

void TfmMain::dropEvent(QDropEvent* e) {
    const QStringList files = ProjectFilesIn(e->mimeData()->urls());
    if (files.isEmpty())
        return;
    e->acceptProposedAction();
    // Of several dropped project files only the first is opened.
    OpenDroppedProject(files.first());
}

void TfmMain::OpenDroppedProject(const QString& FileName) {
    // The drop ends first: the save prompt and a message must not run inside the drag.
    QTimer::singleShot(0, this, [this, FileName] { OpenWithPrompt(FileName); });
}
