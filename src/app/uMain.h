// The main window: the frame of the label windows, the menus and toolbars, the workspace tree and
// the status bar. It owns the open project, the settings, the undo manager and the clipboard list,
// and it is the host of every label window. Reading and writing project files is the business of
// TProjectFiles, the single-instance channel that of TInstanceChannel.
//
// Every change of the open project reaches the window through one path, the undo history's change
// event (ProjectChanged): changes the history records arrive there by themselves, and the commands
// whose changes it cannot hold (the tree's, the dialogs', the label window's keys and order
// commands) report them with ReportChange. The project is modified exactly when the history stands
// away from its clean point.
#pragma once

#include "base/Services.h"
#include "palettes/PaletteHost.h"
#include "text/ObjectStyle.h"
#include "view/ChildHost.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSessionManager;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TConfig;
class THelpWindow;
class TInstanceChannel;
class TMediaLabel;
class TMediaObject;
class TMediaProject;
class TProjectFiles;
class TUndoMngr;
struct TUndoCmdKinds;

class TfmMain : public QMainWindow, public IChildHost, public TPaletteHost {
    Q_OBJECT
  public:
    // Args: the command-line arguments after the program name.
    explicit TfmMain(const QStringList& Args = {}, QWidget* parent = nullptr);
    ~TfmMain() override;

    // Start-up after the window is shown: the file of the command line or the wizard.
    void StartUp();

    QMdiArea* MdiArea() const { return mdi_; }
    QAction* Action(const QString& Name) const { return actions_.value(Name); }
    QToolBar* Toolbar(const QString& Name) const;
    QTreeWidget* Workspace() const { return tvWorkspace; }
    QDockWidget* WorkspaceDock() const { return dock_; }
    QLabel* StatusPanel(int Index) const { return panels_[Index]; }
    TConfig& Settings() const { return *config_; }
    TUndoMngr& Undo() const { return *undo_; }
    TProjectFiles& Files() const { return *files_; }
    TClipboardList& Clipboard() { return clipboard_; }
    QList<TfmChild*> LabelWindows() const;
    QMdiSubWindow* SubWindowOf(TfmChild* Child) const;

    // --- fields of the design ---
    std::unique_ptr<TMediaProject> Project;
    TfmChild* ActiveLabelWindow = nullptr;
    TEditTool Tool = etSelect;
    QTreeWidget* tvWorkspace = nullptr;
    QMenu* pmTree = nullptr;

    // Unsaved changes: a project is open and its history stands away from the clean point.
    bool Modified() const;
    // The path of every change that the undo history does not record: the project is marked
    // changed and the windows hear of it as of a history change.
    void ReportChange(TUndoCmdKinds Kinds);

    // --- operations other parts call ---
    void SetTool(TEditTool ATool);
    void RepaintActiveWindow() override;
    void ApplySettings();
    void CheckZoomAction(int Zoom) override;
    void ShowZoomOnActivate(int Zoom);
    void ClearZoomChecks();
    // The undo history's change event: the one place where a change of the project reaches the
    // windows.
    void ProjectChanged(TUndoCmdKinds Kinds);
    // Rebuilds the tree and opens Version (or the first version of the project).
    void FillWorkspace(TMediaVersion* Version);
    // Opens a label window on a version of the project, or brings forward the one showing it.
    TfmChild* OpenVersionWindow(TMediaLabel* Label, TMediaVersion* Version);
    void CloseAllLabelWindows();
    void CloseWindowsOf(const TMediaVersion* Version);

    // --- file commands ---
    // The save prompt: true when the operation may go on.
    bool SavePrompt();
    // Opens a project file (after the caller's save prompt); false with a message when it cannot,
    // and the open project stays as it was.
    bool OpenProjectFile(const QString& FileName);
    // The save prompt, then the file: what Open, Recent Files, a drop and a later start do.
    void OpenWithPrompt(const QString& FileName);
    bool SaveCurrent();   // "Save"
    bool SaveCurrentAs(); // "Save As"
    void CloseProject();  // "Close" after its prompt
    void NewProject();    // "New"
    void OpenCommand();   // "Open": the prompt, the dialog, the file
    void SaveVersionAsTemplate();
    bool ExportActiveVersion(const QString& FileName);

    // --- enabling ---
    // What is enabled, decided in one place for each group of commands. UpdateActions runs them all;
    // it is called from the signals that change what they depend on: the active window, its
    // selection, the history, the clipboards, the modified mark, the tree's current node and a
    // project opened or closed.
    void UpdateActions();
    void UpdateFileActions();
    void UpdateEditActions();
    void UpdateFormatActions();
    void UpdateProjectActions();
    void EnableAll(std::initializer_list<const char*> Names, bool On);

    // Runs Fn; an error is logged and shown with the support key, and the program goes on.
    void Guard(const char* Key, const std::function<void()>& Fn);
    // The message for an error that reached the event loop (shown, logged; the program goes on).
    static void ReportUnhandled(const char* ClassName, const QString& Message);

    // The dialogs the commands open, as replaceable calls: the program runs the real ones, tests
    // answer in their place.
    struct TDialogs {
        std::function<std::pair<std::unique_ptr<TMediaProject>, TMediaVersion*>(QWidget*)> NewProject;
        std::function<bool(QWidget*, const QString& Caption, QString& Name, QString& Description)> Item;
        std::function<TMediaLabel*(QWidget*, TMediaObject&)> NewLabel;
        std::function<bool(QWidget*, TMediaLabel&)> LabelProperties;
        std::function<bool(QWidget*, TMediaVersion&)> VersionProperties;
        // A new version's name (and background), before it joins its label; false: not made.
        std::function<bool(QWidget*, TMediaVersion&)> NewVersion;
        std::function<bool(QWidget*, TMediaProject&)> ProjectProperties;
        std::function<bool(QWidget*, TConfig&, std::function<void()> Apply)> Options;
        std::function<bool(QWidget*, float& X, float& Y)> Point;
        std::function<bool(QWidget*, TMediaBody&)> SheetPositions;
        std::function<bool(QWidget*, TDrawObject& Picture, int Effect)> ImageEffect;
        std::function<bool(QWidget*, TMediaBody&, TMediaVersion&)> PrintPreview;
        std::function<void(QWidget*, TMediaBody&, TMediaVersion&)> PrintVersion;
        std::function<void(QWidget*, TMediaProject&)> PrintProject;
        std::function<bool(QWidget*)> PrinterSetup;
    } Dialogs;
    QList<QAction*> EffectActions() const { return effectActions_; }

    // --- project commands (tree menu and Project menu) ---
    void pmTreePopup();
    void NewObjectCommand();
    void ObjectPropertiesCommand();
    void NewLabelCommand();
    void LabelPropertiesCommand();
    void PaperCommand();
    void BlankVersionCommand();
    void AsCopyCommand();
    void CloseVersionCommand();
    void VersionPropertiesCommand();
    void ProjectPropertiesCommand();
    void ProjectCDCommand();
    void DeleteCommand();
    void OptionsCommand();
    QTreeWidgetItem* NodeOf(const void* Object) const;
    // Appends a blank version (or a copy of CopyOf) to Label with the names of the commands.
    TMediaVersion* AppendVersion(TMediaLabel& Label, QTreeWidgetItem* LabelNode, const TMediaVersion* CopyOf);
    QAction *miNewObject = nullptr, *miNewLabel = nullptr, *miNewVersionOfLabel = nullptr,
            *miNewVersionOfVersion = nullptr, *miCloseVersion = nullptr, *miTreeDelete = nullptr,
            *miTreeSeparator = nullptr, *miProjectProperties = nullptr, *miObjectProperties = nullptr,
            *miLabelProperties = nullptr, *miPaper = nullptr, *miVersionProperties = nullptr;

    // IChildHost
    TEditTool CurrentTool() const override { return Tool; }
    void SwitchToSelectTool() override;
    QCursor AppCursor(int Index) const override;
    void SetPointerText(const QString& Text) override;
    void ChildActivated(TfmChild* Child) override;
    void ChildDeactivated(TfmChild* Child) override;
    void ChildDestroyed(TfmChild* Child) override;
    QString ChoosePictureFile() override;
    void RefreshPalettes(TDrawObject* First) override;
    void SelectionChanged(TfmChild* Child) override;
    void ShowTextPalette(TDrawObject* Obj, bool ForTyping = false,
                         const QList<QRect>& KeepClear = {}) override;
    void ShowMessage(const QString& Text) override;
    void ShowPropertiesPalette(TDrawObject* Obj) override;
    void ShowVersionLayers(TMediaVersion* Version) override;
    void ObjectsGone(TDrawObjects* List) override;
    void ListClosing(TDrawObjects* List) override;
    void OpenDroppedProject(const QString& FileName) override;

    // TPaletteHost
    QWidget* MainWindow() override { return this; }
    TMediaVersion* ActiveVersion() override;
    TDrawObjects* ActiveObjects() override;
    void ShowHelpContext(int Context) override;
    void InsertPictureFile(const QString& FileName) override;
    bool RunImageEffect(TDrawObject& Picture, int Effect) override;
    bool RunPrintPreview(TMediaBody& Body, TMediaVersion& Version) override;
    void RunPrintVersion(TMediaBody& Body, TMediaVersion& Version) override;

    // Files of projects (.zvp, .zvt) among dropped URLs.
    static QStringList ProjectFilesIn(const QList<QUrl>& Urls);

    // The user guide, open on the page of a topic ("index", "drawing", "palette-format", ...).
    void ShowHelp(const QString& Topic);
    // The topic of the window in front: a palette's page, a dialog's, else the label window's.
    QString TopicInFront() const;
    // The topic of a widget's window: its own "helpTopic", a palette's page, the label window's.
    QString TopicOf(QWidget* W) const;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    // The columns of the project's merge data, for the text palette.
    QStringList mergeColumns_;
    struct TActionDef;
    void CreateActions();
    void CreateMenus();
    void CreateToolbars();
    void CreateStatusBar();
    void CreateWorkspace();
    void ApplySettingsAtStart();
    void CopyViewStateToSettings();
    // The end of the program's window: the view state and the palettes stored, every palette,
    // dialog and label window closed. Runs once, whichever way the program ends.
    void Shutdown();
    void SessionEnding(QSessionManager& Manager);
    void SubWindowActivated(QMdiSubWindow* Window);
    void WorkspaceClicked(QTreeWidgetItem* Item);
    void TreeMenuPopup(const QPoint& Pos);
    void FillRecentMenu();
    // Replaces the open project by P (windows closed, tree rebuilt, the first version opened).
    void AdoptProject(std::unique_ptr<TMediaProject> P, TMediaVersion* Version);
    void DropProject();
    void ShowError(const QString& Text);
    void PrintProject();
    void About();
    // Help > Keyboard Shortcuts: every command that has a key, as the command table gives it.
    void ShowShortcuts();
    // Zoom In and Zoom Out: the next zoom level up or down from the label window's own.
    void StepZoom(int Direction);
    // Project > Merge: the data file of the project's labels; ApplyMerge hands it to the label
    // windows and the text palette.
    void MergeCommand();
    void ApplyMerge();
    // Where file dialogs start.
    QString StartFolder() const;
    void OpenHelp();
    // zarvello-help:TOPIC links, from any window (the wizard's "?" asks this way).
    Q_INVOKABLE void OpenHelpUrl(const QUrl& Url);
    bool eventFilter(QObject* Watched, QEvent* E) override;
    void CreateArrangeMenu(QMenu* Format);
    void CopyStyle();
    void PasteStyle();
    void ExportCommand();
    void CreateTreeMenu();

    QStringList args_;
    bool started_ = false;
    bool shutDown_ = false;
    std::unique_ptr<TConfig> config_;
    std::unique_ptr<TUndoMngr> undo_;
    TClipboardList clipboard_;
    std::unique_ptr<TServicesScope> services_;
    TProjectFiles* files_ = nullptr;
    TInstanceChannel* channel_ = nullptr;
    QHash<int, QCursor> cursors_;
    QMdiArea* mdi_ = nullptr;
    QDockWidget* dock_ = nullptr;
    QLabel* panels_[4] = {};
    QHash<QString, QAction*> actions_;
    QHash<QString, QToolBar*> toolbars_;
    QActionGroup* tools_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* formatMenu_ = nullptr;
    QMenu* effectsMenu_ = nullptr;
    QMenu* projectMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> effectActions_;
    QPointer<THelpWindow> help_;
    // The format Copy Style took: outline, face, shadow and the shadow's place.
    std::optional<TObjectStyle> copiedStyle_;
};
