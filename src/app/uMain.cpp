#include "app/uMain.h"

#include "app/Cursors.h"
#include "app/Prompts.h"
#include "app/uItem.h"
#include "app/uLoad.h"
#include "app/uMainNodes.h"
#include "app/uOptions.h"
#include "base/Config.h"
#include "base/Exceptions.h"
#include "base/Log.h"
#include "document/FileKind.h"
#include "document/ProjectFile.h"
#include "document/oMediaBody.h"
#include "document/oMediaLabel.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "effects/uImageEffect.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawObject.h"
#include "palettes/Palettes.h"
#include "printing/LabelExport.h"
#include "printing/uPoint.h"
#include "printing/uPrintPreview.h"
#include "printing/uPrintVersion.h"
#include "undo/UndoMngr.h"
#include "view/oScale.h"
#include "view/uChild.h"
#include "wizard/uLabelProperties.h"
#include "wizard/uNewProjectWizard.h"
#include "wizard/uProjectProperties.h"
#include "wizard/uVersionProperties.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <unistd.h>

namespace {

const QString AppTitle = QStringLiteral("Zarvello");
const QString ProjectFilter =
    QStringLiteral("Zarvello Project (*.zvp)|*.zvp|Zarvello Template (*.zvt)|*.zvt");
const QString TemplateFilter = QStringLiteral("Zarvello Template (*.zvt)|*.zvt");
const QString PictureFilter =
    QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp)|*.png|All files (*)|*");
const char* RecentKey = "Software/Korrimand/Zarvello/1.0/Plenvar/RecentFiles";
constexpr int RecentMax = 8;

QIcon Icon(const char* themeName, const char* resourceName) {
    const QString fallback = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(resourceName));
    if (themeName && *themeName)
        return QIcon::fromTheme(QLatin1String(themeName), QIcon(fallback));
    return QIcon(fallback);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The command table: one row per command of the main window.

struct TfmMain::TActionDef {
    const char* Name;
    const char* Caption;
    const char* Shortcut;
    const char* Theme;    // the desktop's icon name
    const char* Resource; // our own picture
    bool Checkable;
    std::function<void(TfmMain&)> Run;
};

namespace {
void Nothing(TfmMain&) {}
} // namespace

void TfmMain::CreateActions() {
    auto child = [](void (TfmChild::*op)()) {
        return [op](TfmMain& m) {
            if (m.ActiveLabelWindow)
                (m.ActiveLabelWindow->*op)();
        };
    };
    auto tool = [](TEditTool t) { return [t](TfmMain& m) { m.SetTool(t); }; };
    auto picture = [](int n) {
        return [n](TfmMain& m) {
            if (m.ActiveLabelWindow)
                m.ActiveLabelWindow->PictureCommand(n);
        };
    };
    const TActionDef defs[] = {
        {"acNew", "New", "Ctrl+N", "document-new", "new", false, [](TfmMain& m) { m.NewProject(); }},
        {"acOpen", "&Open...", "Ctrl+O", "document-open", "open", false,
         [](TfmMain& m) {
             if (!m.SavePrompt())
                 return;
             m.tmSave->stop();
             const QString name =
                 Prompts::ChooseFile(&m, Prompts::TFileDialog::Open, QStringLiteral("Open"), ProjectFilter);
             if (!name.isEmpty())
                 m.OpenProjectFile(name);
         }},
        {"acClose", "&Close", "", "document-close", "close", false,
         [](TfmMain& m) {
             if (m.SavePrompt())
                 m.CloseProject();
         }},
        {"acSave", "&Save", "Ctrl+S", "document-save", "save", false, [](TfmMain& m) { m.SaveCurrent(); }},
        {"acSaveAs", "S&ave As...", "", "document-save-as", "saveas", false,
         [](TfmMain& m) { m.SaveCurrentAs(); }},
        {"acExport", "&Export...", "Ctrl+E", "document-export", "export", false,
         [](TfmMain& m) { m.ExportCommand(); }},
        {"acPrint", "&Print...", "Ctrl+P", "document-print", "print", false,
         [](TfmMain& m) { m.PrintProject(); }},
        {"actPrintPreview", "P&review", "", "document-print-preview", "preview", false,
         child(&TfmChild::PrintPreview)},
        {"acPrinterSetup", "Printer Setup", "", "document-properties", "printersetup", false,
         [](TfmMain& m) {
             if (m.Dialogs.PrinterSetup)
                 m.Dialogs.PrinterSetup(&m);
         }},
        {"acExit", "E&xit", "", "application-exit", "exit", false,
         [](TfmMain& m) {
             m.tmSave->stop();
             m.close();
         }},
        {"actUndo", "&Undo", "Ctrl+Z", "edit-undo", "undo", false,
         [](TfmMain& m) {
             if (m.Undo().CanUndo())
                 m.Undo().Undo();
         }},
        {"acRedo", "&Redo", "Ctrl+Y", "edit-redo", "redo", false,
         [](TfmMain& m) {
             if (m.Undo().CanRedo())
                 m.Undo().Redo();
         }},
        {"EditCut1", "Cu&t", "Ctrl+X", "edit-cut", "cut", false, child(&TfmChild::miCutClick)},
        {"EditCopy1", "&Copy", "Ctrl+C", "edit-copy", "copy", false, child(&TfmChild::miCopyClick)},
        {"EditPaste1", "&Paste", "Ctrl+V", "edit-paste", "paste", false, child(&TfmChild::miPasteClick)},
        {"EditDelete1", "&Delete", "", "edit-delete", "delete", false, child(&TfmChild::miDeleteClick)},
        {"acSelectAll", "Select &All", "Ctrl+A", "edit-select-all", "selectall", false,
         child(&TfmChild::SelectAll)},
        {"actStandardToolbar", "&Standard", "", "", "", true, Nothing},
        {"actObjectTools", "&Object Tools", "", "", "", true, Nothing},
        {"actFormat", "&Format", "", "", "", true, Nothing},
        {"actProject", "&Project", "", "", "", true, Nothing},
        {"actView", "&View", "", "", "", true, Nothing},
        {"acStatusBar", "&Status Bar", "", "", "", true,
         [](TfmMain& m) { m.statusBar()->setVisible(m.Action(QStringLiteral("acStatusBar"))->isChecked()); }},
        {"acWorkspace", "&Workspace", "", "view-list-tree", "workspace", true,
         [](TfmMain& m) { m.dock_->setVisible(m.Action(QStringLiteral("acWorkspace"))->isChecked()); }},
        {"acRulers", "&Rulers", "", "", "rulers", true,
         [](TfmMain& m) {
             m.Settings().ShowRulers = m.Action(QStringLiteral("acRulers"))->isChecked();
             m.ApplySettings();
         }},
        {"actBackground", "&Background", "", "", "background", true,
         [](TfmMain& m) {
             m.Settings().ShowBackground = m.Action(QStringLiteral("actBackground"))->isChecked();
             m.RepaintActiveWindow();
         }},
        {"actGridLines", "&Grid Lines", "", "view-grid", "grid", true,
         [](TfmMain& m) {
             m.Settings().ShowGrid = m.Action(QStringLiteral("actGridLines"))->isChecked();
             m.RepaintActiveWindow();
         }},
        {"actLastZoom", "&Last Zoom", "", "zoom-previous", "lastzoom", false, child(&TfmChild::LastZoom)},
        {"actText", "&Text", "", "insert-text", "text", true, tool(etText)},
        {"actTextArt", "Text Art", "", "", "textart", true, tool(etTextArt)},
        {"actItemRectangle", "&Rectangle", "", "draw-rectangle", "rectangle", true, tool(etRectangle)},
        {"actItemEllipse", "&Ellipse", "", "draw-ellipse", "ellipse", true, tool(etEllipse)},
        {"actItemLine", "&Line", "", "draw-bezier-curves", "line", true, tool(etLine)},
        {"actPictureLibrary", "&Image", "", "insert-image", "image", true, tool(etImage)},
        {"actPictureExternal", "External...", "", "", "image", true, tool(etImage)},
        {"actSegmentTool", "Segment", "", "", "segment", true, tool(etSegment)},
        {"actSelectTool", "Select", "", "edit-select", "select", true, tool(etSelect)},
        {"actZoomUp", "Zoom In", "", "zoom-in", "zoomin", true, tool(etZoomIn)},
        {"actZoomDown", "Zoom Out", "", "zoom-out", "zoomout", true, tool(etZoomOut)},
        {"actScrollTool", "Scroll", "", "", "scroll", true, tool(etScroll)},
        {"actPictureFile", "From &File...", "", "", "", false,
         [](TfmMain& m) {
             Prompts::ChooseFile(&m, Prompts::TFileDialog::OpenPicture, QStringLiteral("Open Picture"),
                                 PictureFilter);
         }},
        {"actBringToFront", "Bring To &Front", "", "go-top", "front", false,
         child(&TfmChild::miBringtofrontClick)},
        {"actSendToBack", "Send To &Back", "", "go-bottom", "back", false,
         child(&TfmChild::miSendtoBackClick)},
        {"actMoveUp", "Move &Up", "", "go-up", "up", false, child(&TfmChild::miMoveUpClick)},
        {"actMoveDown", "Move &Down", "", "go-down", "down", false, child(&TfmChild::miMoveDownClick)},
        {"actFlipHorizontal", "Flip Horizontal", "", "object-flip-horizontal", "fliph", false, picture(2)},
        {"actFlipVertical", "Flip Vertical", "", "object-flip-vertical", "flipv", false, picture(1)},
        {"actFitToLabel", "Fit To Label", "", "zoom-fit-best", "fit", false, picture(3)},
        {"actCropImage", "Crop Image", "", "", "", false, picture(4)},
        {"actSquare", "&Square", "", "", "", false, child(&TfmChild::miSquareClick)},
        {"actPolygon", "&Polygon", "", "", "", false, child(&TfmChild::miPolygonClick)},
        {"actEllipse", "&Ellipse", "", "", "", false, child(&TfmChild::miEllipseClick)},
        {"actRectangle", "&Rectangle", "", "", "", false, child(&TfmChild::miRectangleClick)},
        {"actCircle", "&Circle", "", "", "", false, child(&TfmChild::miCircleClick)},
        {"actObjectProperties", "Object &Properties", "", "document-properties", "properties", false,
         [](TfmMain& m) { TPaletteManager::Instance().ShowObjectPropertiesDialog(); }},
        {"actOptions", "Options", "", "preferences-system", "options", false,
         [](TfmMain& m) { m.OptionsCommand(); }},
        {"HelpContents1", "&Help", "F1", "help-contents", "help", false, [](TfmMain& m) { m.OpenHelp(); }},
        {"acAbout", "About", "", "help-about", "about", false, [](TfmMain& m) { m.About(); }},
        // Project commands
        {"actDelete", "&Delete", "", "edit-delete", "delete", false, [](TfmMain& m) { m.DeleteCommand(); }},
        {"actProjectCD", "&Properties", "", "document-properties", "properties", false,
         [](TfmMain& m) { m.ProjectCDCommand(); }},
        {"actProjectProperties", "P&roject Properties", "", "document-properties", "projectproperties", false,
         [](TfmMain& m) { m.ProjectPropertiesCommand(); }},
        {"actProjectLabel", "&Label...", "", "", "label", false, [](TfmMain& m) { m.NewLabelCommand(); }},
        {"actSaveAsTemplate", "Save Version As Template", "", "", "template", false,
         [](TfmMain& m) { m.SaveVersionAsTemplate(); }},
        // Commands that exist in menus and toolbars and do nothing yet.
        {"acCopyStyle", "Copy Style", "", "", "", false, Nothing},
        {"acPasteStyle", "Paste Style", "", "", "", false, Nothing},
        {"actAlignment", "Alignment", "", "", "", false, Nothing},
        {"actGroup", "Group", "", "", "", false, Nothing},
        {"actUngroup", "Ungroup", "", "", "", false, Nothing},
        {"actRotateUp", "Rotate Up", "", "", "", false, Nothing},
        {"actRotateDown", "Rotate Down", "", "", "", false, Nothing},
        {"actPredefinedText", "Predefined Text", "", "", "", false, Nothing},
        {"actPlayList", "Play List", "", "", "", false, Nothing},
        {"actFileList", "File List", "", "", "", false, Nothing},
        {"actDataList", "Data List", "", "", "", false, Nothing},
        {"actBarCode", "Bar Code", "", "", "", false, Nothing},
        {"actObject", "Object", "", "", "", false, Nothing},
        {"actMove", "Move", "", "", "", false, Nothing},
        {"actShare", "Share", "", "", "", false, Nothing},
        {"actPrintVersion", "Print Version", "", "", "", false, Nothing},
        {"actProjectItem", "Item", "", "", "", false, Nothing},
        {"actVersionBlank", "Blank", "", "", "", false, Nothing},
        {"actVersionCopy", "Copy", "", "", "", false, Nothing},
        {"Action12", "Action12", "", "", "", false, Nothing},
        {"actSnapToGrid", "Snap To Grid", "", "", "", false, Nothing},
        {"actSnapToGuidelines", "Snap To Guidelines", "", "", "", false, Nothing},
        {"actGridSetup", "Grid Setup", "", "", "", false, Nothing},
    };
    tools_ = new QActionGroup(this);
    tools_->setExclusive(true);
    for (const TActionDef& d : defs) {
        auto* a = new QAction(QString::fromUtf8(d.Caption), this);
        a->setObjectName(QString::fromLatin1(d.Name));
        if (*d.Shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(d.Shortcut)));
        if (*d.Resource || *d.Theme)
            a->setIcon(Icon(d.Theme, d.Resource));
        a->setCheckable(d.Checkable);
        const auto run = d.Run;
        connect(a, &QAction::triggered, this, [this, run, name = d.Name] {
            Guard(name, [&] { run(*this); });
            UpdateIdle();
        });
        actions_.insert(a->objectName(), a);
    }
    for (const char* n : {"actText", "actTextArt", "actItemRectangle", "actItemEllipse", "actItemLine",
                          "actPictureLibrary", "actPictureExternal", "actSegmentTool", "actSelectTool",
                          "actZoomUp", "actZoomDown", "actScrollTool"})
        tools_->addAction(Action(QString::fromLatin1(n)));
    Action(QStringLiteral("actSelectTool"))->setChecked(true);
    // Delete in a label window is the window's own key; the menu command carries no shortcut so
    // that the key keeps working while the tree has the focus.

    // The zoom commands carry their numerator as the tag.
    const std::pair<const char*, int> zooms[] = {{"acZoom400", 16}, {"acZoom200", 8}, {"acZoom150", 6},
                                                 {"acZoom100", 4},  {"acZoom75", 3},  {"acZoom50", 2}};
    for (const auto& zoom : zooms) {
        const char* name = zoom.first;
        const int tag = zoom.second;
        auto* a = new QAction(QStringLiteral("%1%").arg(tag * 25), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] {
            Guard("KC_03", [&] {
                if (!ActiveLabelWindow) {
                    Action(QStringLiteral("acZoom%1").arg(tag * 25))->setChecked(false);
                    return;
                }
                CheckZoomAction(tag);
                ActiveLabelWindow->SetZoomLevel(tag);
            });
        });
        actions_.insert(a->objectName(), a);
    }
}

QToolBar* TfmMain::Toolbar(const QString& Name) const {
    return toolbars_.value(Name);
}

void TfmMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    auto add = [this](QMenu* m, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (!*n)
                m->addSeparator();
            else
                m->addAction(Action(QString::fromLatin1(n)));
        }
    };
    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("mnFile"));
    add(fileMenu_, {"acNew", "acOpen", "acClose", "", "acSave", "acSaveAs", "acExport", "", "acPrint",
                    "actPrintPreview", "acPrinterSetup", ""});
    recentMenu_ = fileMenu_->addMenu(QStringLiteral("Recent &Files"));
    recentMenu_->setObjectName(QStringLiteral("mnRecent"));
    fileMenu_->addSeparator();
    add(fileMenu_, {"acExit"});
    connect(fileMenu_, &QMenu::aboutToShow, this, [this] {
        try {
            UpdateFileMenu();
        } catch (...) {
        }
        FillRecentMenu();
    });

    editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("mnEdit"));
    add(editMenu_,
        {"actUndo", "acRedo", "", "EditCut1", "EditCopy1", "EditPaste1", "", "acSelectAll", "EditDelete1"});
    connect(editMenu_, &QMenu::aboutToShow, this, [this] {
        try {
            UpdateEditMenu();
        } catch (...) {
        }
    });

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnView"));
    QMenu* pallets = view->addMenu(QStringLiteral("&Palletes"));
    pallets->setObjectName(QStringLiteral("mnPalletes"));
    for (QAction* a : TPaletteManager::Instance().Actions()) {
        pallets->addAction(a);
        actions_.insert(a->objectName(), a);
    }
    QMenu* toolbars = view->addMenu(QStringLiteral("&Toolbars"));
    toolbars->setObjectName(QStringLiteral("mnToolbars"));
    add(toolbars, {"actStandardToolbar", "actObjectTools", "actFormat", "actProject", "actView", ""});
    QAction* customise = toolbars->addAction(QStringLiteral("Customize..."));
    customise->setObjectName(QStringLiteral("actCustomize"));
    customise->setEnabled(false);
    add(view, {"acStatusBar", "acWorkspace", "", "acRulers", "actBackground", "actGridLines", ""});
    QMenu* zoom = view->addMenu(QStringLiteral("&Zoom"));
    zoom->setObjectName(QStringLiteral("mnZoom"));
    add(zoom, {"acZoom400", "acZoom200", "acZoom150", "acZoom100", "acZoom75", "acZoom50"});
    add(view, {"actLastZoom"});

    QMenu* insert = bar->addMenu(QStringLiteral("In&sert"));
    insert->setObjectName(QStringLiteral("mnInsert"));
    add(insert, {"actText", "actTextArt", "", "actItemRectangle", "actItemEllipse", "actItemLine", ""});
    QMenu* image = insert->addMenu(QStringLiteral("&Image"));
    image->setObjectName(QStringLiteral("mnInsertImage"));
    add(image, {"actPictureLibrary", "actPictureExternal", "actPictureFile"});

    formatMenu_ = bar->addMenu(QStringLiteral("F&ormat"));
    formatMenu_->setObjectName(QStringLiteral("mnFormat"));
    add(formatMenu_,
        {"actObjectProperties", "", "actBringToFront", "actSendToBack", "actMoveUp", "actMoveDown", ""});
    effectsMenu_ = formatMenu_->addMenu(QStringLiteral("&Effects"));
    effectsMenu_->setObjectName(QStringLiteral("mnEffects"));
    effectActions_ = CreateEffectActions(this, [this](int effect) {
        Guard("actEffect", [&] {
            if (ActiveLabelWindow)
                ActiveLabelWindow->ImageEffect(effect);
        });
    });
    for (QAction* a : effectActions_) {
        effectsMenu_->addAction(a);
        actions_.insert(a->objectName(), a);
    }
    QMenu* imageMenu = formatMenu_->addMenu(QStringLiteral("&Image"));
    imageMenu->setObjectName(QStringLiteral("mnImage"));
    add(imageMenu, {"actFlipHorizontal", "actFlipVertical", "actFitToLabel", "actCropImage"});
    QMenu* convert = formatMenu_->addMenu(QStringLiteral("&Convert To"));
    convert->setObjectName(QStringLiteral("mnConvertTo"));
    add(convert, {"actSquare", "actPolygon", "actEllipse", "actRectangle", "actCircle"});
    connect(formatMenu_, &QMenu::aboutToShow, this, [this] {
        try {
            UpdateFormatMenu();
        } catch (...) {
        }
    });
    connect(effectsMenu_, &QMenu::aboutToShow, this, [this] {
        try {
            UpdateEffectsMenu();
        } catch (...) {
        }
    });

    projectMenu_ = bar->addMenu(QStringLiteral("&Project"));
    projectMenu_->setObjectName(QStringLiteral("mnProject"));
    add(projectMenu_, {"actDelete", "actProjectCD", "", "actProjectProperties"});
    connect(projectMenu_, &QMenu::aboutToShow, this, [this] {
        try {
            UpdateProjectMenu();
        } catch (...) {
        }
    });

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnTools"));
    add(tools, {"actOptions"});

    windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
    windowMenu_->setObjectName(QStringLiteral("mnWindow"));
    auto win = [this](const char* name, const char* caption, auto fn) {
        QAction* a = windowMenu_->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, fn);
        actions_.insert(a->objectName(), a);
    };
    win("WindowClose1", "C&lose", [this] { mdi_->closeActiveSubWindow(); });
    win("WindowCascade1", "&Cascade", [this] { mdi_->cascadeSubWindows(); });
    win("WindowTileHorizontal1", "Tile &Horizontally", [this] { mdi_->tileSubWindows(); });
    win("WindowTileVertical1", "&Tile Vertically", [this] { mdi_->tileSubWindows(); });
    win("WindowMinimizeAll1", "&Minimize All", [this] {
        for (QMdiSubWindow* w : mdi_->subWindowList())
            w->showMinimized();
    });
    win("WindowArrangeAll1", "&Arrange", [this] { mdi_->tileSubWindows(); });
    windowMenu_->addSeparator();
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
        // The open label windows follow the standard commands.
        const QList<QAction*> all = windowMenu_->actions();
        bool past = false;
        for (QAction* a : all) {
            if (past)
                windowMenu_->removeAction(a), a->deleteLater();
            else if (a->isSeparator())
                past = true;
        }
        for (QMdiSubWindow* w : mdi_->subWindowList()) {
            QAction* a = windowMenu_->addAction(w->windowTitle());
            a->setCheckable(true);
            a->setChecked(w == mdi_->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
        }
    });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnHelp"));
    add(help, {"HelpContents1", "", "acAbout"});
}

void TfmMain::CreateToolbars() {
    auto bar = [this](const char* name, const char* caption, const char* toggle,
                      std::initializer_list<const char*> items) {
        QToolBar* t = addToolBar(QString::fromUtf8(caption));
        t->setObjectName(QString::fromLatin1(name));
        t->setIconSize(QSize(20, 20));
        for (const char* n : items) {
            if (!*n)
                t->addSeparator();
            else
                t->addAction(Action(QString::fromLatin1(n)));
        }
        toolbars_.insert(t->objectName(), t);
        QAction* a = Action(QString::fromLatin1(toggle));
        connect(a, &QAction::toggled, t, &QToolBar::setVisible);
        connect(t, &QToolBar::visibilityChanged, a, [a, t](bool) {
            if (!t->isWindow() || t->isVisible())
                a->setChecked(t->isVisibleTo(t->parentWidget()));
        });
        return t;
    };
    bar("tbStandard", "Standard", "actStandardToolbar",
        {"acNew", "acOpen", "acSave", "", "EditCopy1", "EditCut1", "EditPaste1", "", "actUndo", "acRedo", "",
         "acPrint", "", "acAbout"});
    bar("tbObjectTools", "Object Tools", "actObjectTools",
        {"actText", "actTextArt", "actItemRectangle", "actItemEllipse", "actItemLine", "actPictureLibrary",
         "", "actSelectTool", "actZoomDown", "actZoomUp"});
    bar("tbFormat", "Format", "actFormat", {"actBringToFront", "actSendToBack", "actMoveUp", "actMoveDown"});
    bar("tbProject", "Project", "actProject",
        {"actProjectProperties", "actProjectLabel", "actSaveAsTemplate"});
    bar("tbView", "View", "actView", {"acWorkspace", "acRulers", "actBackground", "actGridLines"});
}

void TfmMain::CreateStatusBar() {
    const int widths[4] = {100, 200, 100, 50};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setMinimumWidth(widths[i]);
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(panels_[i]);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
}

void TfmMain::CreateWorkspace() {
    dock_ = new QDockWidget(QStringLiteral("Workspace"), this);
    dock_->setObjectName(QStringLiteral("dpWorkspace"));
    tvWorkspace = new QTreeWidget(dock_);
    tvWorkspace->setObjectName(QStringLiteral("tvWorkspace"));
    tvWorkspace->setHeaderHidden(true);
    tvWorkspace->setRootIsDecorated(false);
    tvWorkspace->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvWorkspace->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvWorkspace->setContextMenuPolicy(Qt::CustomContextMenu);
    dock_->setWidget(tvWorkspace);
    addDockWidget(Qt::LeftDockWidgetArea, dock_);
    resizeDocks({dock_}, {220}, Qt::Horizontal);
    connect(tvWorkspace, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* n) { WorkspaceClicked(n); });
    connect(tvWorkspace, &QTreeWidget::customContextMenuRequested, this, &TfmMain::TreeMenuPopup);
    QAction* toggle = Action(QStringLiteral("acWorkspace"));
    connect(dock_, &QDockWidget::visibilityChanged, toggle, [this, toggle](bool) {
        // Minimising the frame hides the dock too; only a real close clears the mark.
        if (!isMinimized() && isVisible())
            toggle->setChecked(dock_->isVisible());
    });
    pmTree = new QMenu(this);
    pmTree->setObjectName(QStringLiteral("pmTree"));
    CreateTreeMenu();
}

// ---------------------------------------------------------------------------------------------
// Construction, start-up and shutdown

// The pictures live in the static library of the windows; the linker drops them unless asked.
static void InitResources() {
    Q_INIT_RESOURCE(icons);
}

TfmMain::TfmMain(const QStringList& Args, QWidget* parent) : QMainWindow(parent), args_(Args) {
    InitResources();
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Zarvello 1.0"));
    ExceptionLog::Install();
    ExceptionLog::WriteStartup();
    Project.reset();
    const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/zarvello.chm");
    if (QFileInfo::exists(help))
        helpFile_ = help;

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TfmMain::SubWindowActivated);
    setAcceptDrops(true);
    resize(1024, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 0.9);

    // The creation handler: settings, then the view built from them, the cursors and the undo
    // manager.
    config_ = std::make_unique<TConfig>();
    undo_ = std::make_unique<TUndoMngr>();
    undo_->OnChange = [this](TUndoCmdKinds k) { ProjectChanged(k); };
    services_ = std::make_unique<TServicesScope>(TServices{config_.get(), undo_.get(), &clipboard_});
    TPaletteManager::Instance().SetHost(this);
    Dialogs.NewProject = [](QWidget* parent) {
        TNewProjectChoice c = ExecuteNewProjectWizard(parent);
        return std::pair<std::unique_ptr<TMediaProject>, TMediaVersion*>(std::move(c.Project), c.Version);
    };
    Dialogs.Item = &ExecuteItemDialog;
    Dialogs.NewLabel = &ExecuteNewLabel;
    Dialogs.LabelProperties = &ExecuteLabelProperties;
    Dialogs.VersionProperties = &ExecuteVersionProperties;
    Dialogs.ProjectProperties = &ExecuteProjectProperties;
    Dialogs.Options = &ExecuteOptions;
    Dialogs.Point = [](QWidget* parent, float& x, float& y) {
        QPointF p(x, y);
        if (!ExecutePoint(parent, p))
            return false;
        x = float(p.x());
        y = float(p.y());
        return true;
    };
    Dialogs.ImageEffect = [this](QWidget* parent, TDrawObject& picture, int effect) {
        auto* image = dynamic_cast<TDrawImage*>(&picture);
        return image && ExecuteImageEffect(parent, *image, effect, *undo_);
    };
    Dialogs.PrintPreview = &ExecutePrintPreview;
    Dialogs.PrintVersion = [](QWidget* parent, TMediaBody& body, TMediaVersion& version) {
        ExecutePrintVersion(parent, body, version);
    };
    Dialogs.PrintProject = [](QWidget* parent, TMediaProject& project) {
        ExecutePrintVersion(parent, project);
    };
    Dialogs.PrinterSetup = &ExecutePrinterSetup;
    CreateActions();
    CreateMenus();
    CreateToolbars();
    CreateStatusBar();
    CreateWorkspace();
    ApplySettingsAtStart();
    TPaletteManager::Instance().RestorePalettes();
    for (int i = crText; i <= crAngle2; ++i)
        cursors_.insert(i, MakeAppCursor(i));

    tmSave = new QTimer(this);
    tmSave->setObjectName(QStringLiteral("tmSave"));
    tmSave->setInterval(60 * 1000);
    connect(tmSave, &QTimer::timeout, this, &TfmMain::tmSaveTimer);
    idle_ = new QTimer(this);
    idle_->setInterval(150);
    connect(idle_, &QTimer::timeout, this, &TfmMain::UpdateIdle);
    idle_->start();
    StartInstanceServer();
    UpdateIdle();
}

TfmMain::~TfmMain() {
    idle_->stop();
    tmSave->stop();
    // Windows first: they refer to the project and to the services.
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
    ActiveLabelWindow = nullptr;
    TPaletteManager::Instance().SetHost(nullptr);
    undo_->Clear();
    clipboard_.clear();
    Project.reset();
    services_.reset();
    config_.reset();
    ExceptionLog::WriteShutdown();
}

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
}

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

void TfmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &TfmMain::StartUp);
    }
}

void TfmMain::StartUp() {
    if (!args_.isEmpty()) {
        // Opening from the command line: the file named first.
        const QString name = args_.first();
        if (QFileInfo(name).isFile())
            OpenProjectFile(name);
        else
            ShowError(QStringLiteral("Cannot open \"%1\": the file does not exist.").arg(name));
    } else if (config_->StartWizard) {
        QTimer::singleShot(0, this, [this] { Guard("acNew", [this] { NewProject(); }); });
    }
}

void TfmMain::closeEvent(QCloseEvent* e) {
    if (!SavePrompt()) {
        e->ignore();
        return;
    }
    tmSave->stop();
    CopyViewStateToSettings();
    TPaletteManager::Instance().StorePalettes();
    config_->Save();
    CloseAllLabelWindows();
    e->accept();
}

// ---------------------------------------------------------------------------------------------
// Single instance

QString TfmMain::InstanceName() {
    // One per user and settings file, so that a test with its own settings runs beside a real one.
    const QByteArray key = TConfig::DefaultFileName().toUtf8();
    return QStringLiteral("zarvello-%1-%2").arg(::getuid()).arg(qHash(key), 8, 16, QLatin1Char('0'));
}

bool TfmMain::HandOverToRunningInstance(const QStringList& Args) {
    QLocalSocket socket;
    socket.connectToServer(InstanceName());
    if (!socket.waitForConnected(500))
        return false;
    QByteArray request = "SHOW\n";
    if (!Args.isEmpty())
        request = "OPEN " + QFileInfo(Args.first()).absoluteFilePath().toUtf8() + "\n";
    socket.write(request);
    socket.waitForBytesWritten(1000);
    socket.waitForReadyRead(1000);
    socket.disconnectFromServer();
    if (Args.isEmpty())
        Prompts::Tell(nullptr, AppTitle, QStringLiteral("Application is Run."));
    return true;
}

void TfmMain::StartInstanceServer() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(InstanceName())) {
        // A channel left behind by a crashed instance: nobody answers on it, so take it over.
        QLocalServer::removeServer(InstanceName());
        server_->listen(InstanceName());
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (!s->canReadLine())
                    return;
                const QByteArray line = s->readLine().trimmed();
                s->write("OK\n");
                s->flush();
                QTimer::singleShot(0, this, [this, line] { InstanceRequest(line); });
            });
        }
    });
}

void TfmMain::InstanceRequest(const QByteArray& Request) {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (Request.startsWith("OPEN ")) {
        const QString name = QString::fromUtf8(Request.mid(5));
        Guard("acOpen", [&] {
            if (SavePrompt())
                OpenProjectFile(name);
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Errors

void TfmMain::Guard(const char* Key, const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const TException& e) {
        ExceptionLog::WriteException(e);
        Prompts::Tell(this, QStringLiteral("Omnivell::CrushLog"),
                      QStringLiteral("Support key: %1\\n%2").arg(QLatin1String(Key), e.Message()),
                      QMessageBox::Critical);
    } catch (const std::exception& e) {
        ExceptionLog::WriteException(e);
        Prompts::Tell(
            this, QStringLiteral("Omnivell::CrushLog"),
            QStringLiteral("Support key: %1\\n%2").arg(QLatin1String(Key), QString::fromUtf8(e.what())),
            QMessageBox::Critical);
    }
}

void TfmMain::ReportUnhandled(const char* ClassName, const QString& Message) {
    ExceptionLog::WriteUnhandled(ClassName, Message);
    Prompts::Tell(nullptr, QStringLiteral("Omnivell - Unhandled exception"),
                  QStringLiteral("Support file ") + ExceptionLog::Path() +
                      QStringLiteral(" with unhandled exception\r\n") + Message,
                  QMessageBox::Critical);
}

void TfmMain::ShowError(const QString& Text) {
    Prompts::Tell(this, AppTitle, Text, QMessageBox::Warning);
}

// ---------------------------------------------------------------------------------------------
// Tools, zoom, settings

void TfmMain::SetTool(TEditTool ATool) {
    Guard("KC_04", [&] {
        if (ActiveLabelWindow) {
            ActiveLabelWindow->LeaveTool(Tool);
            ActiveLabelWindow->EnterTool(ATool);
        }
        Tool = ATool;
    });
}

void TfmMain::SwitchToSelectTool() {
    Action(QStringLiteral("actSelectTool"))->setChecked(true);
    SetTool(etSelect);
}

void TfmMain::RepaintActiveWindow() {
    Guard("KC_05", [&] {
        if (ActiveLabelWindow)
            ActiveLabelWindow->RepaintDrawing();
    });
}

void TfmMain::ApplySettings() {
    Guard("KC_06", [&] {
        Action(QStringLiteral("acRulers"))->setChecked(config_->ShowRulers);
        Action(QStringLiteral("actGridLines"))->setChecked(config_->ShowGrid);
        for (TfmChild* c : LabelWindows()) {
            c->SetRulersVisible(config_->ShowRulers);
            c->RepaintDrawing();
        }
        if (Project && !Project->FileName.isEmpty())
            UpdateAutosaveTimer();
    });
}

void TfmMain::CheckZoomAction(int Zoom) {
    Guard("KC_03", [&] {
        for (const char* n : {"acZoom400", "acZoom200", "acZoom150", "acZoom100", "acZoom75", "acZoom50"}) {
            QAction* a = Action(QString::fromLatin1(n));
            a->setChecked(a->data().toInt() == Zoom);
        }
    });
}

void TfmMain::ShowZoomOnActivate(int Zoom) {
    Guard("KC_01", [&] {
        for (const char* n : {"acZoom400", "acZoom200", "acZoom150", "acZoom100", "acZoom75", "acZoom50"}) {
            QAction* a = Action(QString::fromLatin1(n));
            if (a->data().toInt() == Zoom)
                a->setChecked(true);
        }
    });
}

void TfmMain::ClearZoomChecks() {
    Guard("KC_02", [&] {
        for (const char* n : {"acZoom400", "acZoom200", "acZoom150", "acZoom100", "acZoom75", "acZoom50"})
            Action(QString::fromLatin1(n))->setChecked(false);
    });
}

void TfmMain::ProjectChanged(TUndoCmdKinds Kinds) {
    Guard("KT_01", [&] {
        if (Project)
            Project->Modified = true;
        if (ActiveLabelWindow) {
            // Not only geometry and format: undoing a creation, a text or a picture change shows
            // too, so every change repaints.
            ActiveLabelWindow->RepaintDrawing();
            if (Kinds.Contains(ckObjects))
                ObjectsGone(ActiveLabelWindow->Objects());
            ActiveLabelWindow->RefreshPalettes();
        }
    });
    // Undo and Redo follow the history at once, not only when the program is next idle.
    UpdateIdle();
}

// ---------------------------------------------------------------------------------------------
// Label windows

QList<TfmChild*> TfmMain::LabelWindows() const {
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

TfmChild* TfmMain::OpenVersionWindow(TMediaLabel* Label, TMediaVersion* Version) {
    for (TfmChild* c : LabelWindows())
        if (c->ShowsVersion(Version)) {
            mdi_->setActiveSubWindow(SubWindowOf(c));
            return c;
        }
    auto* child = new TfmChild(*this);
    child->OpenVersion(Label->Body.get(), Version);
    child->setWindowTitle(Version->Name);
    if (Label->Body)
        child->SetLabelSize(Label->Body->Width, Label->Body->Height);
    child->SetZoomLevel(4);
    child->SetRulersVisible(config_->ShowRulers);
    QMdiSubWindow* sub = mdi_->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(NodeIcon(nkVersion));
    sub->resize(child->size() + QSize(8, 30));
    sub->showMaximized();
    mdi_->setActiveSubWindow(sub);
    return child;
}

void TfmMain::SubWindowActivated(QMdiSubWindow* Window) {
    auto* child = Window ? qobject_cast<TfmChild*>(Window->widget()) : nullptr;
    if (ActiveLabelWindow && ActiveLabelWindow != child)
        ActiveLabelWindow->FormDeactivate();
    if (child && child != ActiveLabelWindow) {
        child->FormActivate();
        // The window takes up the current tool; the picture tool asked for its file in another
        // window, so here the select tool takes over rather than asking again.
        if (Tool == etImage)
            SwitchToSelectTool();
        else
            child->EnterTool(Tool);
    }
}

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
}

void TfmMain::CloseAllLabelWindows() {
    for (QMdiSubWindow* w : mdi_->subWindowList())
        delete w;
    ActiveLabelWindow = nullptr;
}

void TfmMain::CloseWindowsOf(const TMediaVersion* Version) {
    for (TfmChild* c : LabelWindows())
        if (c->ShowsVersion(Version))
            delete SubWindowOf(c);
}

QCursor TfmMain::AppCursor(int Index) const {
    return cursors_.value(Index, QCursor(Qt::ArrowCursor));
}

void TfmMain::SetPointerText(const QString& Text) {
    panels_[2]->setText(Text);
}

QString TfmMain::ChoosePictureFile() {
    return Prompts::ChooseFile(this, Prompts::TFileDialog::OpenPicture, QStringLiteral("Open Picture"),
                               PictureFilter);
}

// ---------------------------------------------------------------------------------------------
// Palettes

void TfmMain::RefreshPalettes(TDrawObject* First) {
    TPaletteManager::Instance().RefreshPalettes(First);
}
void TfmMain::ShowTextPalette(TDrawObject* Obj) {
    TPaletteManager::Instance().ShowTextPalette(0, Obj);
}
void TfmMain::ShowPropertiesPalette(TDrawObject* Obj) {
    TPaletteManager::Instance().ShowPropertiesPalette(0, Obj);
}
void TfmMain::ShowVersionLayers(TMediaVersion* Version) {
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

// ---------------------------------------------------------------------------------------------
// Projects

void TfmMain::DropProject() {
    tvWorkspace->clear();
    CloseAllLabelWindows();
    undo_->Clear();
    Project.reset();
}

void TfmMain::AdoptProject(std::unique_ptr<TMediaProject> P, TMediaVersion* Version) {
    DropProject();
    Project = std::move(P);
    FillWorkspace(Version);
    if (QMdiSubWindow* first = mdi_->subWindowList().value(0)) {
        mdi_->setActiveSubWindow(first);
        if (auto* c = qobject_cast<TfmChild*>(first->widget()))
            ChildActivated(c);
    }
}

bool TfmMain::SavePrompt() {
    if (!Project || !Project->Modified)
        return true;
    const auto answer = Prompts::Ask(this, AppTitle, QStringLiteral("Save Project?"),
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return true;
    if (answer == QMessageBox::Yes) {
        SaveCurrent();
        return Project && !Project->Modified;
    }
    return false;
}

bool TfmMain::OpenProjectFile(const QString& FileName) {
    tmSave->stop();
    std::unique_ptr<TMediaProject> loaded;
    try {
        // A label body or a file of another kind is no project: say so and change nothing.
        TFileKind kind;
        try {
            kind = ProbeFileKind(FileName);
        } catch (const TException& e) {
            ShowError(QStringLiteral("\"%1\" is not a Zarvello project.\n%2")
                          .arg(QFileInfo(FileName).fileName(), e.Message()));
            UpdateAutosaveTimer();
            return false;
        }
        if (kind == TFileKind::fkBody) {
            ShowError(QStringLiteral("\"%1\" is not a Zarvello project: it holds a label body only.")
                          .arg(QFileInfo(FileName).fileName()));
            UpdateAutosaveTimer();
            return false;
        }
        loaded = LoadProject(FileName);
    } catch (const TException& e) {
        ExceptionLog::WriteException(e);
        ShowError(QStringLiteral("Cannot open \"%1\".\n%2").arg(QFileInfo(FileName).fileName(), e.Message()));
        UpdateAutosaveTimer();
        return false;
    } catch (const std::exception& e) {
        ExceptionLog::WriteException(e);
        ShowError(QStringLiteral("Cannot open \"%1\".\n%2")
                      .arg(QFileInfo(FileName).fileName(), QString::fromUtf8(e.what())));
        UpdateAutosaveTimer();
        return false;
    }
    AdoptProject(std::move(loaded), nullptr);
    Project->Modified = false;
    SwitchToSelectTool();
    AddRecentFile(FileName);
    SaveTicks = 0;
    UpdateAutosaveTimer();
    return true;
}

bool TfmMain::WriteProject(const QString& Why) {
    try {
        SaveProject(*Project);
        return true;
    } catch (const TException& e) {
        ExceptionLog::WriteException(e);
        ShowError(QStringLiteral("%1 \"%2\" failed; the file on disk is unchanged.\n%3")
                      .arg(Why, Project->FileName, e.Message()));
    } catch (const std::exception& e) {
        ExceptionLog::WriteException(e);
        ShowError(QStringLiteral("%1 \"%2\" failed; the file on disk is unchanged.\n%3")
                      .arg(Why, Project->FileName, QString::fromUtf8(e.what())));
    }
    return false;
}

bool TfmMain::SaveCurrent() {
    if (!Project)
        return false;
    if (Project->FileName.isEmpty())
        return SaveCurrentAs();
    if (!WriteProject(QStringLiteral("Saving")))
        return false;
    Project->Modified = false;
    undo_->Clear();
    AddRecentFile(Project->FileName);
    return true;
}

bool TfmMain::SaveCurrentAs() {
    if (!Project)
        return false;
    const QString name =
        Prompts::ChooseFile(this, Prompts::TFileDialog::Save, QStringLiteral("Save As"), ProjectFilter,
                            QStringLiteral("zvp"), QFileInfo(Project->FileName).absolutePath());
    if (name.isEmpty())
        return false;
    const QString old = Project->FileName;
    Project->FileName = name;
    if (!WriteProject(QStringLiteral("Saving"))) {
        Project->FileName = old;
        return false;
    }
    Project->Modified = false;
    undo_->Clear();
    AddRecentFile(name);
    SaveTicks = 0;
    UpdateAutosaveTimer();
    return true;
}

void TfmMain::SaveVersionAsTemplate() {
    if (!Project)
        return;
    const QString name =
        Prompts::ChooseFile(this, Prompts::TFileDialog::Save, QStringLiteral("Save Version As Template"),
                            TemplateFilter, QStringLiteral("zvt"));
    if (name.isEmpty())
        return;
    const QString old = Project->FileName;
    Project->FileName = name;
    if (!WriteProject(QStringLiteral("Saving")))
        Project->FileName = old;
}

void TfmMain::CloseProject() {
    tmSave->stop();
    DropProject();
}

void TfmMain::NewProject() {
    if (!SavePrompt())
        return;
    tmSave->stop();
    if (Project)
        DropProject();
    auto [p, version] = Dialogs.NewProject(this);
    if (!p)
        return;
    p->Name = QStringLiteral("New Project");
    p->FileName.clear();
    AdoptProject(std::move(p), version);
    Project->Modified = true;
}

void TfmMain::UpdateAutosaveTimer() {
    if (Project && !Project->FileName.isEmpty() && config_->BackupAuto) {
        if (!tmSave->isActive())
            tmSave->start();
    } else {
        tmSave->stop();
    }
}

void TfmMain::tmSaveTimer() {
    ++SaveTicks;
    if (SaveTicks <= config_->BackupTime)
        return;
    if (config_->BackupTime < 1) {
        SaveTicks = 0;
        return;
    }
    Autosave();
    SaveTicks = 0;
}

void TfmMain::Autosave() {
    if (!Project || Project->FileName.isEmpty())
        return;
    try {
        if (config_->BackupSave && QFileInfo::exists(Project->FileName)) {
            const QFileInfo fi(Project->FileName);
            const QString bak =
                fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".BAK");
            QFile::remove(bak);
            if (!QFile::copy(Project->FileName, bak))
                throw EInvalidOperation(QStringLiteral("Cannot write the backup \"%1\".").arg(bak));
        }
        SaveProject(*Project);
        // The user did not ask for the history to go: an automatic save keeps it.
        Project->Modified = false;
        autosaveFailed_ = false;
    } catch (const TException& e) {
        ExceptionLog::WriteException(e);
        if (!autosaveFailed_) {
            autosaveFailed_ = true;
            Prompts::Tell(
                this, QStringLiteral("Omnivell::CrushLog"),
                QStringLiteral("Support key: KB_09\\nThe automatic save of \"%1\" failed; it will be tried "
                               "again. %2")
                    .arg(Project->FileName, e.Message()),
                QMessageBox::Warning);
        }
    }
}

QStringList TfmMain::RecentFiles() const {
    QSettings s(config_->FileName(), QSettings::IniFormat);
    return s.value(QLatin1String(RecentKey)).toStringList();
}

void TfmMain::AddRecentFile(const QString& FileName) {
    const QString full = QFileInfo(FileName).absoluteFilePath();
    QStringList list = RecentFiles();
    list.removeAll(full);
    list.prepend(full);
    while (list.size() > RecentMax)
        list.removeLast();
    QSettings s(config_->FileName(), QSettings::IniFormat);
    s.setValue(QLatin1String(RecentKey), list);
}

void TfmMain::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList list = RecentFiles();
    int i = 1;
    for (const QString& f : list) {
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i++).arg(QFileInfo(f).fileName()));
        a->setToolTip(f);
        connect(a, &QAction::triggered, this, [this, f] {
            Guard("acOpen", [&] {
                if (SavePrompt())
                    OpenProjectFile(f);
            });
        });
    }
    recentMenu_->setEnabled(!list.isEmpty());
}

bool TfmMain::ExportActiveVersion(const QString& FileName) {
    if (!ActiveLabelWindow || !ActiveLabelWindow->Body)
        return false;
    try {
        RenderLabel(*ActiveLabelWindow->Body, ActiveLabelWindow->Version, FileName, 300);
        return true;
    } catch (const TException& e) {
        ShowError(QStringLiteral("Cannot export \"%1\".\n%2").arg(FileName, e.Message()));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("Cannot export \"%1\".\n%2").arg(FileName, QString::fromUtf8(e.what())));
    }
    return false;
}

void TfmMain::ExportCommand() {
    if (!ActiveLabelWindow)
        return;
    const QString name = Prompts::ChooseFile(
        this, Prompts::TFileDialog::Save, QStringLiteral("Export"),
        QStringLiteral("PNG picture (*.png)|*.png|PDF document (*.pdf)|*.pdf|SVG drawing (*.svg)|*.svg"),
        QStringLiteral("png"));
    if (!name.isEmpty())
        ExportActiveVersion(name);
}

void TfmMain::OptionsCommand() {
    if (Dialogs.Options(this, *config_, [this] { ApplySettings(); }))
        ApplySettings();
}

void TfmMain::About() {
    Prompts::Tell(this, QStringLiteral("About"),
                  QStringLiteral("Zarvello 1.0\nA label designer: discs, cards, stickers and covers."));
}

void TfmMain::OpenHelp() {
    if (!helpFile_.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile_));
}

void TfmMain::dragEnterEvent(QDragEnterEvent* e) {
    for (const QUrl& u : e->mimeData()->urls()) {
        const QString suffix = QFileInfo(u.toLocalFile()).suffix().toLower();
        if (u.isLocalFile() && (suffix == QLatin1String("zvp") || suffix == QLatin1String("zvt"))) {
            e->acceptProposedAction();
            return;
        }
    }
}

void TfmMain::dropEvent(QDropEvent* e) {
    for (const QUrl& u : e->mimeData()->urls()) {
        const QString suffix = QFileInfo(u.toLocalFile()).suffix().toLower();
        if (u.isLocalFile() && (suffix == QLatin1String("zvp") || suffix == QLatin1String("zvt"))) {
            e->acceptProposedAction();
            const QString name = u.toLocalFile();
            QTimer::singleShot(0, this, [this, name] {
                Guard("acOpen", [&] {
                    if (SavePrompt())
                        OpenProjectFile(name);
                });
            });
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Enabling rules

void TfmMain::UpdateFileMenu() {
    EnableAll({"acClose", "acSave", "acSaveAs", "acPrint", "actPrintPreview"}, Project != nullptr);
    Action(QStringLiteral("acExport"))->setEnabled(ActiveLabelWindow != nullptr);
}

void TfmMain::EnableAll(std::initializer_list<const char*> Names, bool On) {
    for (const char* n : Names)
        Action(QString::fromLatin1(n))->setEnabled(On);
}

// Cut, Copy and Delete by the active window's selection, Paste by the clipboard.
void TfmMain::UpdateClipboardCommands() {
    TfmChild* w = ActiveLabelWindow;
    EnableAll({"EditCut1", "EditCopy1", "EditDelete1"}, w && w->SelectedCount() > 0);
    Action(QStringLiteral("EditPaste1"))->setEnabled(w && !clipboard_.empty());
}

void TfmMain::UpdateEditMenu() {
    UpdateClipboardCommands();
    Action(QStringLiteral("acSelectAll"))->setEnabled(ActiveLabelWindow != nullptr);
}

void TfmMain::UpdateFormatMenu() {
    TfmChild* w = ActiveLabelWindow;
    const bool sel = w && w->SelectedCount() > 0;
    EnableAll({"actBringToFront", "actSendToBack", "actMoveUp", "actMoveDown"}, sel);
    EnableAll({"actFlipHorizontal", "actFlipVertical", "actFitToLabel"},
              sel && w->AllSelectedAre<TDrawImage>());
    const int kind = w ? w->SingleShapeKind() : 0;
    EnableAll({"actSquare", "actPolygon", "actEllipse"}, kind == okRectangle);
    EnableAll({"actCircle", "actRectangle"}, kind == okEllipse);
}

void TfmMain::UpdateEffectsMenu() {
    UpdateEffectActions(effectActions_, ActiveLabelWindow ? ActiveLabelWindow->Objects() : nullptr);
}

void TfmMain::UpdateProjectMenu() {
    const bool node = Project && tvWorkspace->currentItem() != nullptr;
    Action(QStringLiteral("actDelete"))->setEnabled(node);
    Action(QStringLiteral("actProjectCD"))->setEnabled(node);
    Action(QStringLiteral("actProjectProperties"))->setEnabled(Project != nullptr);
}

void TfmMain::UpdateIdle() {
    TfmChild* w = ActiveLabelWindow;
    const bool sel = w && w->SelectedCount() > 0;
    UpdateClipboardCommands();
    Guard("KB_04", [&] { Action(QStringLiteral("actUndo"))->setEnabled(undo_->CanUndo()); });
    Guard("KB_05", [&] { Action(QStringLiteral("acRedo"))->setEnabled(undo_->CanRedo()); });
    Guard("KB_06", [&] { EnableAll({"actBringToFront", "actSendToBack", "actMoveUp", "actMoveDown"}, sel); });
    Guard("KB_07", [&] {
        Action(QStringLiteral("actProjectProperties"))->setEnabled(Project != nullptr);
        Action(QStringLiteral("actSaveAsTemplate"))->setEnabled(Project != nullptr);
    });
    Guard("KB_08", [&] {
        Action(QStringLiteral("actProjectLabel"))
            ->setEnabled(Project && NodeKind(tvWorkspace->currentItem()) == nkItem);
    });
}
