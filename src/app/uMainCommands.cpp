// The main window's commands: the table they are built from, the menus and toolbars that show
// them, the status bar and the workspace dock, and the rules that enable them.
#include "app/uMain.h"

#include "app/ProjectFiles.h"
#include "app/Prompts.h"
#include "app/uMainNodes.h"
#include "base/Config.h"
#include "effects/uImageEffect.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawObject.h"
#include "palettes/Palettes.h"
#include "undo/UndoMngr.h"
#include "view/Arrange.h"
#include "view/uChild.h"

#include "document/oMediaProject.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Made when asked, so that it comes in the user's language.
QString PictureFilter() {
    return QCoreApplication::translate(
        "Zarvello", "Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp)|*.png|All files (*)|*");
}

// Picks the icon. With a theme name, the desktop theme's icon is used if it has one, and the
// program's own picture is the fallback. Without a theme name, only the own picture is used. For
// example, Icon("document-new", "new") gives the theme's document-new icon, or else
// ":/icons/new.svg".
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
    // The action's object name and its key in actions_, so Action() finds it by this name. It is
    // also the key that Guard reports when the command fails.
    const char* Name;
    // The untranslated source text. CreateActions translates it under the "Zarvello" context when
    // it builds the action.
    const char* Caption;
    // Key sequence text for QKeySequence. An empty string means the action gets no shortcut.
    const char* Shortcut;
    // If both this and Resource are empty, the action gets no icon.
    const char* Theme;    // the desktop's icon name
    const char* Resource; // our own picture
    // Checkable rows toggle their check mark when triggered. The tool rows, view toggles and snap
    // settings read that mark inside their Run.
    bool Checkable;
    // Called with the main window, inside Guard, each time the action is triggered. UpdateActions
    // runs after it.
    std::function<void(TfmMain&)> Run;
};

namespace {
// The Run of rows whose trigger does nothing by itself. The toolbar toggles among them get their
// effect from the toggled connection that CreateToolbars makes.
void Nothing(TfmMain&) {}
} // namespace

// Builds every QAction of the table, plus the zoom level actions, and files them in actions_ by
// name. CreateMenus, CreateToolbars and CreateWorkspace look actions up by name through Action(),
// which gives null for a name not yet inserted, so this has to run before them.
void TfmMain::CreateActions() {
    // Turns a member function of the label window into a Run. The Run calls that member on the
    // active label window and does nothing when no label window is active.
    auto child = [](void (TfmChild::*op)()) {
        return [op](TfmMain& m) {
            if (m.ActiveLabelWindow)
                (m.ActiveLabelWindow->*op)();
        };
    };
    // A Run that only switches the edit tool through SetTool.
    auto tool = [](TEditTool t) { return [t](TfmMain& m) { m.SetTool(t); }; };
    // A Run that hands the given alignment to the active label window's AlignCommand, if there is
    // a window.
    auto align = [](TAlign how) {
        return [how](TfmMain& m) {
            if (m.ActiveLabelWindow)
                m.ActiveLabelWindow->AlignCommand(how);
        };
    };
    // A Run that hands the number n to the active label window's PictureCommand. The flip, fit and
    // crop rows each pass their own number.
    auto picture = [](int n) {
        return [n](TfmMain& m) {
            if (m.ActiveLabelWindow)
                m.ActiveLabelWindow->PictureCommand(n);
        };
    };
    // The order of the rows matters only for the loop below. Menus and toolbars take their actions
    // by name, so where a row sits here does not decide where it shows.
    const TActionDef defs[] = {
        {"acNew", QT_TRANSLATE_NOOP("Zarvello", "New"), "Ctrl+N", "document-new", "new", false, [](TfmMain& m) { m.NewProject(); }},
        {"acOpen", QT_TRANSLATE_NOOP("Zarvello", "&Open..."), "Ctrl+O", "document-open", "open", false, [](TfmMain& m) { m.OpenCommand(); }},
        {"acClose", QT_TRANSLATE_NOOP("Zarvello", "&Close"), "Ctrl+W", "document-close", "close", false,
         [](TfmMain& m) {
             // Close only goes ahead when the save prompt allows it. Cancelling at the prompt
             // leaves the project open.
             if (m.SavePrompt())
                 m.CloseProject();
         }},
        {"acSave", QT_TRANSLATE_NOOP("Zarvello", "&Save"), "Ctrl+S", "document-save", "save", false, [](TfmMain& m) { m.SaveCurrent(); }},
        {"acSaveAs", QT_TRANSLATE_NOOP("Zarvello", "S&ave As..."), "Ctrl+Shift+S", "document-save-as", "saveas", false,
         [](TfmMain& m) { m.SaveCurrentAs(); }},
        {"acExport", QT_TRANSLATE_NOOP("Zarvello", "&Export..."), "Ctrl+E", "document-export", "export", false,
         [](TfmMain& m) { m.ExportCommand(); }},
        {"acPrint", QT_TRANSLATE_NOOP("Zarvello", "&Print..."), "Ctrl+P", "document-print", "print", false,
         [](TfmMain& m) { m.PrintProject(); }},
        {"actPrintPreview", QT_TRANSLATE_NOOP("Zarvello", "P&review"), "", "document-print-preview", "preview", false,
         child(&TfmChild::PrintPreview)},
        {"acPrinterSetup", QT_TRANSLATE_NOOP("Zarvello", "Printer Setup"), "", "document-properties", "printersetup", false,
         [](TfmMain& m) {
             // The printer dialog is a replaceable call. While it is unset, the command does
             // nothing.
             if (m.Dialogs.PrinterSetup)
                 m.Dialogs.PrinterSetup(&m);
         }},
        {"acExit", QT_TRANSLATE_NOOP("Zarvello", "E&xit"), "Ctrl+Q", "application-exit", "exit", false,
         [](TfmMain& m) {
             // Autosave stops first. The window's close request then goes through closeEvent.
             m.Files().StopAutosave();
             m.close();
         }},
        {"actUndo", QT_TRANSLATE_NOOP("Zarvello", "&Undo"), "Ctrl+Z", "edit-undo", "undo", false,
         [](TfmMain& m) {
             // The check keeps Undo from being called on a history with nothing to undo, in case
             // the command is reached while there is nothing left.
             if (m.Undo().CanUndo())
                 m.Undo().Undo();
         }},
        {"acRedo", QT_TRANSLATE_NOOP("Zarvello", "&Redo"), "Ctrl+Y", "edit-redo", "redo", false,
         [](TfmMain& m) {
             if (m.Undo().CanRedo())
                 m.Undo().Redo();
         }},
        {"EditCut1", QT_TRANSLATE_NOOP("Zarvello", "Cu&t"), "Ctrl+X", "edit-cut", "cut", false, child(&TfmChild::miCutClick)},
        {"EditCopy1", QT_TRANSLATE_NOOP("Zarvello", "&Copy"), "Ctrl+C", "edit-copy", "copy", false, child(&TfmChild::miCopyClick)},
        {"EditPaste1", QT_TRANSLATE_NOOP("Zarvello", "&Paste"), "Ctrl+V", "edit-paste", "paste", false, child(&TfmChild::miPasteClick)},
        {"EditDelete1", QT_TRANSLATE_NOOP("Zarvello", "&Delete"), "", "edit-delete", "delete", false, child(&TfmChild::miDeleteClick)},
        {"actDuplicate", QT_TRANSLATE_NOOP("Zarvello", "D&uplicate"), "Ctrl+D", "edit-copy", "duplicate", false,
         child(&TfmChild::miDuplicateClick)},
        {"acSelectAll", QT_TRANSLATE_NOOP("Zarvello", "Select &All"), "Ctrl+A", "edit-select-all", "selectall", false,
         child(&TfmChild::SelectAll)},
        {"actStandardToolbar", QT_TRANSLATE_NOOP("Zarvello", "&Standard"), "", "", "", true, Nothing},
        {"actObjectTools", QT_TRANSLATE_NOOP("Zarvello", "&Object Tools"), "", "", "", true, Nothing},
        {"actFormat", QT_TRANSLATE_NOOP("Zarvello", "&Format"), "", "", "", true, Nothing},
        {"actProject", QT_TRANSLATE_NOOP("Zarvello", "&Project"), "", "", "", true, Nothing},
        {"actView", QT_TRANSLATE_NOOP("Zarvello", "&View"), "", "", "", true, Nothing},
        {"acStatusBar", QT_TRANSLATE_NOOP("Zarvello", "&Status Bar"), "", "", "", true,
         [](TfmMain& m) { m.statusBar()->setVisible(m.Action(QStringLiteral("acStatusBar"))->isChecked()); }},
        {"acWorkspace", QT_TRANSLATE_NOOP("Zarvello", "&Workspace"), "", "view-list-tree", "workspace", true,
         [](TfmMain& m) { m.dock_->setVisible(m.Action(QStringLiteral("acWorkspace"))->isChecked()); }},
        {"acRulers", QT_TRANSLATE_NOOP("Zarvello", "&Rulers"), "", "", "rulers", true,
         [](TfmMain& m) {
             // Rulers go through ApplySettings. Background and grid below only repaint the active
             // window.
             m.Settings().ShowRulers = m.Action(QStringLiteral("acRulers"))->isChecked();
             m.ApplySettings();
         }},
        {"actBackground", QT_TRANSLATE_NOOP("Zarvello", "&Background"), "", "", "background", true,
         [](TfmMain& m) {
             // The setting takes the action's new check mark, and only the active label window is
             // repainted.
             m.Settings().ShowBackground = m.Action(QStringLiteral("actBackground"))->isChecked();
             m.RepaintActiveWindow();
         }},
        {"actGridLines", QT_TRANSLATE_NOOP("Zarvello", "&Grid Lines"), "", "view-grid", "grid", true,
         [](TfmMain& m) {
             m.Settings().ShowGrid = m.Action(QStringLiteral("actGridLines"))->isChecked();
             m.RepaintActiveWindow();
         }},
        {"actLastZoom", QT_TRANSLATE_NOOP("Zarvello", "&Last Zoom"), "", "zoom-previous", "lastzoom", false, child(&TfmChild::LastZoom)},
        {"actText", QT_TRANSLATE_NOOP("Zarvello", "&Text"), "", "insert-text", "text", true, tool(etText)},
        {"actTextArt", QT_TRANSLATE_NOOP("Zarvello", "Text Art"), "", "", "textart", true, tool(etTextArt)},
        {"actItemRectangle", QT_TRANSLATE_NOOP("Zarvello", "&Rectangle"), "", "draw-rectangle", "rectangle", true, tool(etRectangle)},
        {"actItemEllipse", QT_TRANSLATE_NOOP("Zarvello", "&Ellipse"), "", "draw-ellipse", "ellipse", true, tool(etEllipse)},
        {"actItemLine", QT_TRANSLATE_NOOP("Zarvello", "&Line"), "", "draw-bezier-curves", "line", true, tool(etLine)},
        {"acInsertBarcode", QT_TRANSLATE_NOOP("Zarvello", "&Barcode"), "", "", "barcode", true, tool(etBarcode)},
        {"actPictureLibrary", QT_TRANSLATE_NOOP("Zarvello", "&Image"), "", "insert-image", "image", true, tool(etImage)},
        {"actPictureExternal", QT_TRANSLATE_NOOP("Zarvello", "External..."), "", "", "image", true, tool(etImage)},
        {"actSegmentTool", QT_TRANSLATE_NOOP("Zarvello", "Segment"), "", "", "segment", true, tool(etSegment)},
        {"actSelectTool", QT_TRANSLATE_NOOP("Zarvello", "Select"), "", "edit-select", "select", true, tool(etSelect)},
        {"actZoomUp", QT_TRANSLATE_NOOP("Zarvello", "Zoom In"), "", "zoom-in", "zoomin", true, tool(etZoomIn)},
        {"actZoomDown", QT_TRANSLATE_NOOP("Zarvello", "Zoom Out"), "", "zoom-out", "zoomout", true, tool(etZoomOut)},
        {"actScrollTool", QT_TRANSLATE_NOOP("Zarvello", "Scroll"), "", "", "scroll", true, tool(etScroll)},
        {"actPictureFile", QT_TRANSLATE_NOOP("Zarvello", "From &File..."), "", "", "", false,
         [](TfmMain& m) {
             Prompts::ChooseFile(&m, Prompts::TFileDialog::OpenPicture, QCoreApplication::translate("Zarvello", "Open Picture"),
                                 PictureFilter(), {}, m.StartFolder());
         }},
        {"actBringToFront", QT_TRANSLATE_NOOP("Zarvello", "Bring To &Front"), "", "go-top", "front", false,
         child(&TfmChild::miBringtofrontClick)},
        {"actSendToBack", QT_TRANSLATE_NOOP("Zarvello", "Send To &Back"), "", "go-bottom", "back", false,
         child(&TfmChild::miSendtoBackClick)},
        {"actMoveUp", QT_TRANSLATE_NOOP("Zarvello", "Move &Up"), "", "go-up", "up", false, child(&TfmChild::miMoveUpClick)},
        {"actMoveDown", QT_TRANSLATE_NOOP("Zarvello", "Move &Down"), "", "go-down", "down", false, child(&TfmChild::miMoveDownClick)},
        {"actFlipHorizontal", QT_TRANSLATE_NOOP("Zarvello", "Flip Horizontal"), "", "object-flip-horizontal", "fliph", false, picture(2)},
        {"actFlipVertical", QT_TRANSLATE_NOOP("Zarvello", "Flip Vertical"), "", "object-flip-vertical", "flipv", false, picture(1)},
        {"actFitToLabel", QT_TRANSLATE_NOOP("Zarvello", "Fit To Label"), "", "zoom-fit-best", "fit", false, picture(3)},
        {"actCropImage", QT_TRANSLATE_NOOP("Zarvello", "Crop Image"), "", "", "", false, picture(4)},
        {"actSquare", QT_TRANSLATE_NOOP("Zarvello", "&Square"), "", "", "", false, child(&TfmChild::miSquareClick)},
        {"actPolygon", QT_TRANSLATE_NOOP("Zarvello", "&Polygon"), "", "", "", false, child(&TfmChild::miPolygonClick)},
        {"actEllipse", QT_TRANSLATE_NOOP("Zarvello", "&Ellipse"), "", "", "", false, child(&TfmChild::miEllipseClick)},
        {"actRectangle", QT_TRANSLATE_NOOP("Zarvello", "&Rectangle"), "", "", "", false, child(&TfmChild::miRectangleClick)},
        {"actCircle", QT_TRANSLATE_NOOP("Zarvello", "&Circle"), "", "", "", false, child(&TfmChild::miCircleClick)},
        {"actObjectProperties", QT_TRANSLATE_NOOP("Zarvello", "Object &Properties"), "", "document-properties", "properties", false,
         [](TfmMain& m) { TPaletteManager::Instance().ShowObjectPropertiesDialog(); }},
        {"actOptions", QT_TRANSLATE_NOOP("Zarvello", "Options"), "", "preferences-system", "options", false,
         [](TfmMain& m) { m.OptionsCommand(); }},
        {"HelpContents1", QT_TRANSLATE_NOOP("Zarvello", "&Help"), "F1", "help-contents", "help", false, [](TfmMain& m) { m.OpenHelp(); }},
        {"acAbout", QT_TRANSLATE_NOOP("Zarvello", "About"), "", "help-about", "about", false, [](TfmMain& m) { m.About(); }},
        {"acShortcuts", QT_TRANSLATE_NOOP("Zarvello", "&Keyboard Shortcuts"), "", "", "", false, [](TfmMain& m) { m.ShowShortcuts(); }},
        {"acZoomIn", QT_TRANSLATE_NOOP("Zarvello", "Zoom &In"), "Ctrl++", "", "", false, [](TfmMain& m) { m.StepZoom(+1); }},
        {"acZoomOut", QT_TRANSLATE_NOOP("Zarvello", "Zoom &Out"), "Ctrl+-", "", "", false, [](TfmMain& m) { m.StepZoom(-1); }},
        // Project commands
        {"actDelete", QT_TRANSLATE_NOOP("Zarvello", "&Delete"), "", "edit-delete", "delete", false, [](TfmMain& m) { m.DeleteCommand(); }},
        {"actProjectCD", QT_TRANSLATE_NOOP("Zarvello", "&Properties"), "", "document-properties", "properties", false,
         [](TfmMain& m) { m.ProjectCDCommand(); }},
        {"actProjectProperties", QT_TRANSLATE_NOOP("Zarvello", "P&roject Properties"), "", "document-properties", "projectproperties", false,
         [](TfmMain& m) { m.ProjectPropertiesCommand(); }},
        {"acMerge", QT_TRANSLATE_NOOP("Zarvello", "&Merge..."), "", "", "", false, [](TfmMain& m) { m.MergeCommand(); }},
        {"actProjectLabel", QT_TRANSLATE_NOOP("Zarvello", "&Label..."), "", "", "label", false, [](TfmMain& m) { m.NewLabelCommand(); }},
        {"actSaveAsTemplate", QT_TRANSLATE_NOOP("Zarvello", "Save Version As Template"), "", "", "template", false,
         [](TfmMain& m) { m.SaveVersionAsTemplate(); }},
        // Commands that exist in menus and toolbars and do nothing yet.
        {"acCopyStyle", QT_TRANSLATE_NOOP("Zarvello", "Cop&y Style"), "Ctrl+Shift+C", "", "", false, [](TfmMain& m) { m.CopyStyle(); }},
        {"acPasteStyle", QT_TRANSLATE_NOOP("Zarvello", "Paste St&yle"), "Ctrl+Shift+V", "", "", false, [](TfmMain& m) { m.PasteStyle(); }},
        {"actGroup", QT_TRANSLATE_NOOP("Zarvello", "&Group"), "Ctrl+G", "object-group", "group", false, child(&TfmChild::GroupCommand)},
        {"actUngroup", QT_TRANSLATE_NOOP("Zarvello", "&Ungroup"), "Ctrl+Shift+G", "object-ungroup", "ungroup", false,
         child(&TfmChild::UngroupCommand)},
        {"actRotateUp", QT_TRANSLATE_NOOP("Zarvello", "Rotate 90° &Left"), "", "object-rotate-left", "rotateleft", false,
         [](TfmMain& m) {
             // A negative angle turns left and a positive one turns right: -90 for Rotate Left, 90
             // for Rotate Right.
             if (m.ActiveLabelWindow)
                 m.ActiveLabelWindow->RotateCommand(-90);
         }},
        {"actRotateDown", QT_TRANSLATE_NOOP("Zarvello", "Rotate 90° &Right"), "", "object-rotate-right", "rotateright", false,
         [](TfmMain& m) {
             if (m.ActiveLabelWindow)
                 m.ActiveLabelWindow->RotateCommand(90);
         }},
        {"actAlignLeft", QT_TRANSLATE_NOOP("Zarvello", "Align &Left"), "", "align-horizontal-left", "alignleft", false, align(alLeft)},
        {"actAlignCentre", QT_TRANSLATE_NOOP("Zarvello", "Align &Centre"), "", "align-horizontal-center", "aligncentre", false,
         align(alCentre)},
        {"actAlignRight", QT_TRANSLATE_NOOP("Zarvello", "Align &Right"), "", "align-horizontal-right", "alignright", false, align(alRight)},
        {"actAlignTop", QT_TRANSLATE_NOOP("Zarvello", "Align &Top"), "", "align-vertical-top", "aligntop", false, align(alTop)},
        {"actAlignMiddle", QT_TRANSLATE_NOOP("Zarvello", "Align &Middle"), "", "align-vertical-center", "alignmiddle", false, align(alMiddle)},
        {"actAlignBottom", QT_TRANSLATE_NOOP("Zarvello", "Align &Bottom"), "", "align-vertical-bottom", "alignbottom", false,
         align(alBottom)},
        {"actAlignToLabel", QT_TRANSLATE_NOOP("Zarvello", "Relative To La&bel"), "", "", "", true,
         [](TfmMain& m) { m.Settings().AlignToLabel = m.Action(QStringLiteral("actAlignToLabel"))->isChecked(); }},
        {"actDistributeH", QT_TRANSLATE_NOOP("Zarvello", "Distribute &Horizontally"), "", "distribute-horizontal", "distributeh", false,
         [](TfmMain& m) {
             // true distributes horizontally; the Distribute Vertically row below passes false.
             if (m.ActiveLabelWindow)
                 m.ActiveLabelWindow->DistributeCommand(true);
         }},
        {"actDistributeV", QT_TRANSLATE_NOOP("Zarvello", "Distribute &Vertically"), "", "distribute-vertical", "distributev", false,
         [](TfmMain& m) {
             if (m.ActiveLabelWindow)
                 m.ActiveLabelWindow->DistributeCommand(false);
         }},
        {"actSameWidth", QT_TRANSLATE_NOOP("Zarvello", "Same &Width"), "", "", "", false,
         [](TfmMain& m) {
             // The two flags say which dimension to match, width first and then height. Same
             // Height passes (false, true), and Same Size passes both true.
             if (m.ActiveLabelWindow)
                 m.ActiveLabelWindow->SameSizeCommand(true, false);
         }},
        {"actSameHeight", QT_TRANSLATE_NOOP("Zarvello", "Same H&eight"), "", "", "", false,
         [](TfmMain& m) {
             if (m.ActiveLabelWindow)
                 m.ActiveLabelWindow->SameSizeCommand(false, true);
         }},
        {"actSameSize", QT_TRANSLATE_NOOP("Zarvello", "Same &Size"), "", "", "", false,
         [](TfmMain& m) {
             if (m.ActiveLabelWindow)
                 m.ActiveLabelWindow->SameSizeCommand(true, true);
         }},
        {"actCentreOnLabel", QT_TRANSLATE_NOOP("Zarvello", "Centre On La&bel"), "", "", "centre", false,
         child(&TfmChild::CentreOnLabelCommand)},
        {"actPredefinedText", QT_TRANSLATE_NOOP("Zarvello", "Predefined Text"), "", "", "", false, Nothing},
        {"actPlayList", QT_TRANSLATE_NOOP("Zarvello", "Play List"), "", "", "", false, Nothing},
        {"actFileList", QT_TRANSLATE_NOOP("Zarvello", "File List"), "", "", "", false, Nothing},
        {"actDataList", QT_TRANSLATE_NOOP("Zarvello", "Data List"), "", "", "", false, Nothing},
        {"actBarCode", QT_TRANSLATE_NOOP("Zarvello", "Bar Code"), "", "", "", false, Nothing},
        {"actObject", QT_TRANSLATE_NOOP("Zarvello", "Object"), "", "", "", false, Nothing},
        {"actMove", QT_TRANSLATE_NOOP("Zarvello", "Move"), "", "", "", false, Nothing},
        {"actShare", QT_TRANSLATE_NOOP("Zarvello", "Share"), "", "", "", false, Nothing},
        {"actPrintVersion", QT_TRANSLATE_NOOP("Zarvello", "Print Version"), "", "", "", false, Nothing},
        {"actProjectItem", QT_TRANSLATE_NOOP("Zarvello", "Item"), "", "", "", false, Nothing},
        {"actVersionBlank", QT_TRANSLATE_NOOP("Zarvello", "Blank"), "", "", "", false, Nothing},
        {"actVersionCopy", QT_TRANSLATE_NOOP("Zarvello", "Copy"), "", "", "", false, Nothing},
        {"Action12", "Action12", "", "", "", false, Nothing},
        {"actSnapToGrid", QT_TRANSLATE_NOOP("Zarvello", "S&nap To Grid"), "", "", "snapgrid", true,
         [](TfmMain& m) { m.Settings().SnapGrid = m.Action(QStringLiteral("actSnapToGrid"))->isChecked(); }},
        {"actShowGuidelines", QT_TRANSLATE_NOOP("Zarvello", "G&uidelines"), "", "", "guides", true,
         [](TfmMain& m) {
             // The setting keeps its own spelling, ShowGuidlines. UpdateFormatActions reads the
             // same field back into this action's check mark.
             m.Settings().ShowGuidlines = m.Action(QStringLiteral("actShowGuidelines"))->isChecked();
             m.RepaintActiveWindow();
         }},
        {"actSnapToGuidelines", QT_TRANSLATE_NOOP("Zarvello", "Snap To Gu&idelines"), "", "", "", true,
         [](TfmMain& m) {
             m.Settings().SnapGuidlines = m.Action(QStringLiteral("actSnapToGuidelines"))->isChecked();
         }},
        {"actGridSetup", QT_TRANSLATE_NOOP("Zarvello", "Grid Set&up..."), "", "", "", false, [](TfmMain& m) { m.OptionsCommand(); }},
    };
    // The tool actions are kept in one exclusive group, so checking one tool unchecks the one
    // before it. At most one tool button is ever marked.
    tools_ = new QActionGroup(this);
    tools_->setExclusive(true);
    for (const TActionDef& d : defs) {
        // QT_TRANSLATE_NOOP only marks the text for translation. The translation itself happens
        // here, at run time, in the user's language.
        auto* a = new QAction(QCoreApplication::translate("Zarvello", d.Caption), this);
        a->setObjectName(QString::fromLatin1(d.Name));
        // Rows with an empty Shortcut get no key at all.
        if (*d.Shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(d.Shortcut)));
        // An icon is set only when the row names a theme icon or an own picture.
        if (*d.Resource || *d.Theme)
            a->setIcon(Icon(d.Theme, d.Resource));
        a->setCheckable(d.Checkable);
        // Toolbar buttons say what they do, and the key that does it too.
        QString tip = a->text().remove(QLatin1Char('&')).remove(QStringLiteral("..."));
        if (*d.Shortcut)
            tip += QStringLiteral(" (%1)").arg(a->shortcut().toString(QKeySequence::NativeText));
        a->setToolTip(tip);
        // The Run is copied out of the row because defs is a local array that is gone once
        // CreateActions returns. The lambda keeps its own copy, and Name points to a string
        // literal that outlives the window.
        const auto run = d.Run;
        // Each trigger runs the command inside Guard, with the row's name as the key.
        // UpdateActions then runs whether the command finished or its error was caught, so
        // enabling and the title reflect what the command changed.
        connect(a, &QAction::triggered, this, [this, run, name = d.Name] {
            Guard(name, [&] { run(*this); });
            UpdateActions();
        });
        actions_.insert(a->objectName(), a);
    }
    // These thirteen tool actions make up the exclusive group. Both picture rows select etImage,
    // so either one checks a different button for the same tool.
    for (const char* n : {"actText", "actTextArt", "actItemRectangle", "actItemEllipse", "actItemLine",
                          "actPictureLibrary", "actPictureExternal", "acInsertBarcode", "actSegmentTool",
                          "actSelectTool", "actZoomUp", "actZoomDown", "actScrollTool"})
        tools_->addAction(Action(QString::fromLatin1(n)));
    // The Select tool starts checked, which matches the window's initial Tool value of etSelect.
    Action(QStringLiteral("actSelectTool"))->setChecked(true);
    // Ctrl++ needs Shift on most keyboards; Ctrl+= is the same key without it.
    Action(QStringLiteral("acZoomIn"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    // Delete in a label window is the window's own key; the menu command carries no shortcut so
    // that the key keeps working while the tree has the focus.

    // The zoom commands carry their numerator as the tag.
    const std::pair<const char*, int> zooms[] = {{"acZoom400", 16}, {"acZoom200", 8}, {"acZoom150", 6},
                                                 {"acZoom100", 4},  {"acZoom75", 3},  {"acZoom50", 2},
                                                 {"acZoom25", 1}};
    // Each zoom level is a checkable action named after its percentage, which is tag times 25. For
    // example, 16 gives acZoom400 and 3 gives acZoom75. The zoom actions are not in the command
    // table and do not run UpdateActions after a trigger.
    for (const auto& zoom : zooms) {
        const char* name = zoom.first;
        const int tag = zoom.second;
        auto* a = new QAction(QStringLiteral("%1%").arg(tag * 25), this);
        a->setToolTip(QCoreApplication::translate("Zarvello", "Zoom to %1%").arg(tag * 25));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        // The tag travels as the action's data, next to the name from which the percentage can be
        // read.
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] {
            Guard("KC_03", [&] {
                // With no label window open, the check mark that the click just set is removed
                // again. The action is found by rebuilding its name: tag 6 gives "acZoom150".
                // Nothing is zoomed in this case.
                if (!ActiveLabelWindow) {
                    Action(QStringLiteral("acZoom%1").arg(tag * 25))->setChecked(false);
                    return;
                }
                // The menu's check mark moves to this level first, then the active label window
                // takes the new zoom.
                CheckZoomAction(tag);
                ActiveLabelWindow->SetZoomLevel(tag);
            });
        });
        actions_.insert(a->objectName(), a);
    }
}

// Looks a toolbar up by its object name, such as "tbStandard". Unknown names give null.
QToolBar* TfmMain::Toolbar(const QString& Name) const {
    return toolbars_.value(Name);
}

// Builds the menu bar from the actions in actions_. The same QAction object can sit in a menu and
// on a toolbar, so enabling it or checking it changes both places at once.
void TfmMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    // An empty name in the list adds a separator; any other name adds the action filed under it.
    auto add = [this](QMenu* m, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (!*n)
                m->addSeparator();
            else
                m->addAction(Action(QString::fromLatin1(n)));
        }
    };
    fileMenu_ = bar->addMenu(QCoreApplication::translate("Zarvello", "&File"));
    fileMenu_->setObjectName(QStringLiteral("mnFile"));
    add(fileMenu_, {"acNew", "acOpen", "acClose", "", "acSave", "acSaveAs", "acExport", "", "acPrint",
                    "actPrintPreview", "acPrinterSetup", ""});
    // Recent Files is refilled by FillRecentMenu each time the File menu is about to open, so it
    // shows the list as it stands at that moment.
    recentMenu_ = fileMenu_->addMenu(QCoreApplication::translate("Zarvello", "Recent &Files"));
    recentMenu_->setToolTipsVisible(true);
    recentMenu_->setObjectName(QStringLiteral("mnRecent"));
    fileMenu_->addSeparator();
    add(fileMenu_, {"acExit"});
    connect(fileMenu_, &QMenu::aboutToShow, this, &TfmMain::FillRecentMenu);

    editMenu_ = bar->addMenu(QCoreApplication::translate("Zarvello", "&Edit"));
    editMenu_->setObjectName(QStringLiteral("mnEdit"));
    add(editMenu_, {"actUndo", "acRedo", "", "EditCut1", "EditCopy1", "EditPaste1", "actDuplicate", "",
                    "acCopyStyle", "acPasteStyle", "", "acSelectAll", "EditDelete1"});

    QMenu* view = bar->addMenu(QCoreApplication::translate("Zarvello", "&View"));
    view->setObjectName(QStringLiteral("mnView"));
    QMenu* pallets = view->addMenu(QCoreApplication::translate("Zarvello", "&Palettes"));
    pallets->setObjectName(QStringLiteral("mnPalletes"));
    // The palette actions come from the palette manager. They are added to actions_ as well, so
    // Action() and EnableAll can reach them by name.
    for (QAction* a : TPaletteManager::Instance().Actions()) {
        pallets->addAction(a);
        actions_.insert(a->objectName(), a);
    }
    QMenu* toolbars = view->addMenu(QCoreApplication::translate("Zarvello", "&Toolbars"));
    toolbars->setObjectName(QStringLiteral("mnToolbars"));
    add(toolbars, {"actStandardToolbar", "actObjectTools", "actFormat", "actProject", "actView", ""});
    // Customize stays disabled and is never filed in actions_, so no enabling rule ever turns it
    // on.
    QAction* customise = toolbars->addAction(QCoreApplication::translate("Zarvello", "Customize..."));
    customise->setObjectName(QStringLiteral("actCustomize"));
    customise->setEnabled(false);
    add(view, {"acStatusBar", "acWorkspace", "", "acRulers", "actBackground", "actGridLines", "actSnapToGrid",
               "actShowGuidelines", "actSnapToGuidelines", "actGridSetup", ""});
    QMenu* zoom = view->addMenu(QCoreApplication::translate("Zarvello", "&Zoom"));
    zoom->setObjectName(QStringLiteral("mnZoom"));
    add(zoom, {"acZoomIn", "acZoomOut", "", "acZoom400", "acZoom200", "acZoom150", "acZoom100", "acZoom75",
               "acZoom50", "acZoom25"});
    add(view, {"actLastZoom"});

    QMenu* insert = bar->addMenu(QCoreApplication::translate("Zarvello", "In&sert"));
    insert->setObjectName(QStringLiteral("mnInsert"));
    add(insert, {"actText", "actTextArt", "", "actItemRectangle", "actItemEllipse", "actItemLine",
                 "acInsertBarcode", ""});
    QMenu* image = insert->addMenu(QCoreApplication::translate("Zarvello", "&Image"));
    image->setObjectName(QStringLiteral("mnInsertImage"));
    add(image, {"actPictureLibrary", "actPictureExternal", "actPictureFile"});

    formatMenu_ = bar->addMenu(QCoreApplication::translate("Zarvello", "F&ormat"));
    formatMenu_->setObjectName(QStringLiteral("mnFormat"));
    // The empty second entry becomes a separator after Object Properties.
    add(formatMenu_, {"actObjectProperties", QT_TRANSLATE_NOOP("Zarvello", ""), "actBringToFront",
                      "actSendToBack", "actMoveUp", "actMoveDown", ""});
    // The Align submenu, then Group/Ungroup and the rotations, come between the order commands and
    // Effects.
    CreateArrangeMenu(formatMenu_);
    effectsMenu_ = formatMenu_->addMenu(QCoreApplication::translate("Zarvello", "&Effects"));
    effectsMenu_->setObjectName(QStringLiteral("mnEffects"));
    // The effect actions call back with their effect number. That number goes to the active label
    // window inside Guard under a key shared by all effects. No UpdateActions follows these calls.
    effectActions_ = CreateEffectActions(this, [this](int effect) {
        Guard("actEffect", [&] {
            if (ActiveLabelWindow)
                ActiveLabelWindow->ImageEffect(effect);
        });
    });
    // Effect actions also go into actions_, so they can be found by their own object names.
    for (QAction* a : effectActions_) {
        effectsMenu_->addAction(a);
        actions_.insert(a->objectName(), a);
    }
    QMenu* imageMenu = formatMenu_->addMenu(QCoreApplication::translate("Zarvello", "&Image"));
    imageMenu->setObjectName(QStringLiteral("mnImage"));
    add(imageMenu, {"actFlipHorizontal", "actFlipVertical", "actFitToLabel", "actCropImage"});
    QMenu* convert = formatMenu_->addMenu(QCoreApplication::translate("Zarvello", "&Convert To"));
    convert->setObjectName(QStringLiteral("mnConvertTo"));
    add(convert, {"actSquare", "actPolygon", "actEllipse", "actRectangle", "actCircle"});

    projectMenu_ = bar->addMenu(QCoreApplication::translate("Zarvello", "&Project"));
    projectMenu_->setObjectName(QStringLiteral("mnProject"));
    add(projectMenu_, {"actDelete", "actProjectCD", "", "actProjectProperties", "acMerge"});

    QMenu* tools = bar->addMenu(QCoreApplication::translate("Zarvello", "&Tools"));
    tools->setObjectName(QStringLiteral("mnTools"));
    add(tools, {"actOptions"});

    windowMenu_ = bar->addMenu(QCoreApplication::translate("Zarvello", "&Window"));
    windowMenu_->setObjectName(QStringLiteral("mnWindow"));
    // Window commands are connected directly. Unlike the table's commands, they run neither inside
    // Guard nor followed by UpdateActions.
    auto win = [this](const char* name, const char* caption, auto fn) {
        QAction* a = windowMenu_->addAction(QCoreApplication::translate("Zarvello", caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, fn);
        actions_.insert(a->objectName(), a);
    };
    win("WindowClose1", QT_TRANSLATE_NOOP("Zarvello", "C&lose"), [this] { mdi_->closeActiveSubWindow(); });
    win("WindowCascade1", QT_TRANSLATE_NOOP("Zarvello", "&Cascade"), [this] { mdi_->cascadeSubWindows(); });
    win("WindowTileHorizontal1", QT_TRANSLATE_NOOP("Zarvello", "Tile &Horizontally"),
        [this] { mdi_->tileSubWindows(); });
    win("WindowTileVertical1", QT_TRANSLATE_NOOP("Zarvello", "&Tile Vertically"),
        [this] { mdi_->tileSubWindows(); });
    win("WindowMinimizeAll1", QT_TRANSLATE_NOOP("Zarvello", "&Minimize All"), [this] {
        for (QMdiSubWindow* w : mdi_->subWindowList())
            w->showMinimized();
    });
    win("WindowArrangeAll1", QT_TRANSLATE_NOOP("Zarvello", "&Arrange"), [this] { mdi_->tileSubWindows(); });
    // This separator is where the list of open windows starts. The rebuild below removes
    // everything after the first separator in the menu, so a separator added among the standard
    // window commands would get those commands deleted each time the menu opens.
    windowMenu_->addSeparator();
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
        // The open label windows follow the standard commands.
        const QList<QAction*> all = windowMenu_->actions();
        bool past = false;
        for (QAction* a : all) {
            // Entries are removed from the menu at once but deleted later, since this runs while
            // the menu is about to show.
            if (past)
                windowMenu_->removeAction(a), a->deleteLater();
            else if (a->isSeparator())
                past = true;
        }
        // One checkable entry for each MDI sub-window, titled by the window's title. Only the
        // active window's entry is checked, and choosing an entry activates that window.
        for (QMdiSubWindow* w : mdi_->subWindowList()) {
            QAction* a = windowMenu_->addAction(w->windowTitle());
            a->setCheckable(true);
            a->setChecked(w == mdi_->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
        }
    });

    QMenu* help = bar->addMenu(QCoreApplication::translate("Zarvello", "&Help"));
    help->setObjectName(QStringLiteral("mnHelp"));
    add(help, {"HelpContents1", "acShortcuts", "", "acAbout"});
}

// Builds the five toolbars. Each one is bound both ways to its View > Toolbars action, and each is
// filed in toolbars_ under its object name for Toolbar().
void TfmMain::CreateToolbars() {
    auto bar = [this](const char* name, const char* caption, const char* toggle,
                      std::initializer_list<const char*> items) {
        QToolBar* t = addToolBar(QCoreApplication::translate("Zarvello", caption));
        t->setObjectName(QString::fromLatin1(name));
        t->setIconSize(QSize(20, 20));
        for (const char* n : items) {
            if (!*n)
                t->addSeparator();
            else
                t->addAction(Action(QString::fromLatin1(n)));
        }
        toolbars_.insert(t->objectName(), t);
        // The toggle named here has to exist in actions_. Action() returns null for an unknown
        // name, and the connections below would then have no action.
        QAction* a = Action(QString::fromLatin1(toggle));
        // Checking or unchecking the menu action shows or hides the toolbar.
        connect(a, &QAction::toggled, t, &QToolBar::setVisible);
        // The check mark follows the toolbar's own visibility, not its parent's.
        // isVisibleTo(parent) stays true when the whole frame is minimised, so the mark survives
        // that. A floating toolbar that goes hidden leaves the mark as it was.
        connect(t, &QToolBar::visibilityChanged, a, [a, t](bool) {
            if (!t->isWindow() || t->isVisible())
                a->setChecked(t->isVisibleTo(t->parentWidget()));
        });
        return t;
    };
    bar("tbStandard", QT_TRANSLATE_NOOP("Zarvello", "Standard"), "actStandardToolbar",
        {"acNew", "acOpen", "acSave", "", "EditCopy1", "EditCut1", "EditPaste1", "", "actUndo", "acRedo", "",
         "acPrint", "", "acAbout"});
    bar("tbObjectTools", QT_TRANSLATE_NOOP("Zarvello", "Object Tools"), "actObjectTools",
        {"actText", "actTextArt", "actItemRectangle", "actItemEllipse", "actItemLine", "actPictureLibrary",
         "acInsertBarcode", "", "actSelectTool", "actZoomDown", "actZoomUp"});
    bar("tbFormat", QT_TRANSLATE_NOOP("Zarvello", "Format"), "actFormat",
        {"actBringToFront", "actSendToBack", "actMoveUp", "actMoveDown", "", "actAlignLeft", "actAlignCentre",
         "actAlignRight", "actAlignTop", "actAlignMiddle", "actAlignBottom", "", "actDistributeH",
         "actDistributeV", "", "actGroup", "actUngroup", "actRotateUp", "actRotateDown"});
    bar("tbProject", QT_TRANSLATE_NOOP("Zarvello", "Project"), "actProject",
        {"actProjectProperties", "actProjectLabel", "actSaveAsTemplate"});
    bar("tbView", QT_TRANSLATE_NOOP("Zarvello", "View"), "actView",
        {"acWorkspace", "acRulers", "actBackground", "actGridLines"});
}

// Four status panels are added from left to right. StatusPanel(Index) reaches them by position 0
// to 3, with minimum widths of 100, 200, 100 and 50 pixels.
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

// Builds the workspace dock on the left, 220 pixels wide, holding the project tree. It wires the
// tree's clicks, context menu and current-node changes to the window, and ties the dock to the
// Workspace action's check mark.
void TfmMain::CreateWorkspace() {
    dock_ = new QDockWidget(QCoreApplication::translate("Zarvello", "Workspace"), this);
    dock_->setObjectName(QStringLiteral("dpWorkspace"));
    tvWorkspace = new QTreeWidget(dock_);
    tvWorkspace->setObjectName(QStringLiteral("tvWorkspace"));
    tvWorkspace->setHeaderHidden(true);
    // Top-level items get no expand arrow. Together with the collapse handler below, this keeps
    // the project's node always open.
    tvWorkspace->setRootIsDecorated(false);
    tvWorkspace->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Items cannot be edited in place in the tree.
    tvWorkspace->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A right click sends its position to TreeMenuPopup instead of showing a default menu.
    tvWorkspace->setContextMenuPolicy(Qt::CustomContextMenu);
    dock_->setWidget(tvWorkspace);
    addDockWidget(Qt::LeftDockWidgetArea, dock_);
    resizeDocks({dock_}, {220}, Qt::Horizontal);
    connect(tvWorkspace, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* n) { WorkspaceClicked(n); });
    // The project's node has no arrow to open it again: it never folds, or the project would look
    // empty (Left on it, a double click).
    connect(tvWorkspace, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* n) {
        // Only a node with no parent, the project's node, is opened again straight away. Labels
        // and the items below them fold as usual.
        if (!n->parent())
            n->setExpanded(true);
    });
    connect(tvWorkspace, &QTreeWidget::customContextMenuRequested, this, &TfmMain::TreeMenuPopup);
    // Delete, Properties and the new-label command depend on the tree's current node, so the
    // project rules run again whenever it changes.
    connect(tvWorkspace, &QTreeWidget::currentItemChanged, this, &TfmMain::UpdateProjectActions);
    QAction* toggle = Action(QStringLiteral("acWorkspace"));
    connect(dock_, &QDockWidget::visibilityChanged, toggle, [this, toggle](bool) {
        // Minimising the frame hides the dock too; only a real close clears the mark.
        if (!isMinimized() && isVisible())
            toggle->setChecked(dock_->isVisible());
    });
    // The tree's popup menu is created empty here, before CreateTreeMenu runs.
    pmTree = new QMenu(this);
    pmTree->setObjectName(QStringLiteral("pmTree"));
    CreateTreeMenu();
}

// ---------------------------------------------------------------------------------------------
// Enabling rules

void TfmMain::EnableAll(std::initializer_list<const char*> Names, bool On) {
    // Every name passed has to be in actions_, since Action() gives null for a name that is not
    // there.
    for (const char* n : Names)
        Action(QString::fromLatin1(n))->setEnabled(On);
}

// Runs the four groups of rules one after another. Each group reads the current state on its own,
// so the order between them does not change the result.
void TfmMain::UpdateActions() {
    UpdateFileActions();
    UpdateEditActions();
    UpdateFormatActions();
    UpdateProjectActions();
}

void TfmMain::UpdateFileActions() {
    // These file commands need an open project. Export, further down, needs an active label window
    // instead.
    EnableAll({"acClose", "acSave", "acSaveAs", "acPrint", "actPrintPreview"}, Project != nullptr);
    // The title names the open file (or the project not saved yet) and marks unsaved changes.
    if (Project) {
        // The title shows the saved file's name without its folder, or the project's name while it
        // has never been saved. A FileName ending in card.zvp gives "card.zvp".
        const QString name =
            Project->FileName.isEmpty() ? Project->Name : QFileInfo(Project->FileName).fileName();
        // The desktop adds the program's name after the title, and the label window shown full size
        // adds its version's name before that ("card.zvp - [Front] \u2014 Zarvello"): the program is
        // named once.
        setWindowTitle(QStringLiteral("%1[*]").arg(name));
        setWindowModified(Modified());
    } else {
        // The program's name alone, which the desktop does not add a second time.
        setWindowTitle(QStringLiteral("Zarvello"));
        setWindowModified(false);
    }
    Action(QStringLiteral("acExport"))->setEnabled(ActiveLabelWindow != nullptr);
}

void TfmMain::UpdateEditActions() {
    TfmChild* w = ActiveLabelWindow;
    // Undo and Redo name the step they take ("Undo Move").
    auto named = [](QAction* a, const QString& Verb, const QString& VerbStep, const QString& Step) {
        const QString text = Step.isEmpty() ? Verb : VerbStep.arg(Step);
        a->setText(text);
        a->setToolTip(QString(text).remove(QLatin1Char('&')) +
                      QStringLiteral(" (%1)").arg(a->shortcut().toString(QKeySequence::NativeText)));
    };
    // The undo and redo rules each run in their own Guard. A failure while reading the history is
    // reported, and the remaining edit rules still run.
    Guard("KB_04", [&] {
        QAction* a = Action(QStringLiteral("actUndo"));
        a->setEnabled(undo_->CanUndo());
        named(a, QCoreApplication::translate("Zarvello", "&Undo"),
              QCoreApplication::translate("Zarvello", "&Undo %1"), undo_->UndoName());
    });
    Guard("KB_05", [&] {
        QAction* a = Action(QStringLiteral("acRedo"));
        a->setEnabled(undo_->CanRedo());
        named(a, QCoreApplication::translate("Zarvello", "&Redo"),
              QCoreApplication::translate("Zarvello", "&Redo %1"), undo_->RedoName());
    });
    // Cut, Copy, Delete, Duplicate and Copy Style need an active label window with at least one
    // selected object.
    EnableAll({"EditCut1", "EditCopy1", "EditDelete1", "actDuplicate", "acCopyStyle"},
              w && w->SelectedCount() > 0);
    // Paste Style also needs a style taken by Copy Style. copiedStyle_ stays empty until then.
    Action(QStringLiteral("acPasteStyle"))->setEnabled(w && w->SelectedCount() > 0 && copiedStyle_);
    // Paste takes our own objects, or else a picture another program copied.
    Action(QStringLiteral("EditPaste1"))
        ->setEnabled(w && (!clipboard_.empty() || TfmChild::ForeignPictureOnClipboard()));
    // Select All only needs an active label window, even one with nothing in it.
    Action(QStringLiteral("acSelectAll"))->setEnabled(w != nullptr);
}

void TfmMain::UpdateFormatActions() {
    TfmChild* w = ActiveLabelWindow;
    // With no active window, sel is false, and the later use of w in the flip rule is only reached
    // when w is set.
    const bool sel = w && w->SelectedCount() > 0;
    Guard("KB_06", [&] { EnableAll({"actBringToFront", "actSendToBack", "actMoveUp", "actMoveDown"}, sel); });
    const TDrawObjects* list = w ? w->Objects() : nullptr;
    // The number of selected pieces counted from the active window's object list, or 0 without a
    // window. Two pieces enable the Same Width, Height and Size commands, but not Distribute,
    // which needs three.
    const int pieces = list ? SelectedPieces(*list) : 0;
    EnableAll({"actAlignLeft", "actAlignCentre", "actAlignRight", "actAlignTop", "actAlignMiddle",
               "actAlignBottom", "actCentreOnLabel", "actRotateUp", "actRotateDown"},
              sel);
    EnableAll({"actDistributeH", "actDistributeV"}, pieces >= 3);
    EnableAll({"actSameWidth", "actSameHeight", "actSameSize"}, pieces >= 2);
    // The Guidelines check mark is reset from the setting each time the format rules run, so a
    // change made elsewhere to ShowGuidlines shows up in the menu.
    Action(QStringLiteral("actShowGuidelines"))->setChecked(config_->ShowGuidlines);
    Action(QStringLiteral("actGroup"))->setEnabled(list && CanGroup(*list));
    Action(QStringLiteral("actUngroup"))->setEnabled(list && CanUngroup(*list));
    // Flip and Fit To Label need a selection in which every selected object is a TDrawImage.
    EnableAll({"actFlipHorizontal", "actFlipVertical", "actFitToLabel"},
              sel && w->AllSelectedAre<TDrawImage>());
    // The shape kind of the single selected shape, or 0 without a window. A rectangle enables
    // Square, Polygon and Ellipse. An ellipse enables Circle and Rectangle. Any other kind leaves
    // all five disabled.
    const int kind = w ? w->SingleShapeKind() : 0;
    EnableAll({"actSquare", "actPolygon", "actEllipse"}, kind == okRectangle);
    EnableAll({"actCircle", "actRectangle"}, kind == okEllipse);
    // The effect actions' enabling is decided by UpdateEffectActions from the window's objects, or
    // from null when no window is active.
    UpdateEffectActions(effectActions_, w ? w->Objects() : nullptr);
}

void TfmMain::UpdateProjectActions() {
    // Delete and the tree's Properties need an open project and a current node in the tree.
    const bool node = Project && tvWorkspace->currentItem() != nullptr;
    EnableAll({"actDelete", "actProjectCD"}, node);
    Guard("KB_07", [&] {
        EnableAll({"actProjectProperties", "actSaveAsTemplate", "acMerge"}, Project != nullptr);
    });
    Guard("KB_08", [&] {
        // A new label can only be made while the tree's current node is of kind nkItem.
        Action(QStringLiteral("actProjectLabel"))
            ->setEnabled(Project && NodeKind(tvWorkspace->currentItem()) == nkItem);
    });
}

// Adds the Align submenu and the group and rotate commands to the Format menu. The submenu's own
// action gets the object name actAlignment, but it is not filed in actions_.
void TfmMain::CreateArrangeMenu(QMenu* Format) {
    QMenu* align = Format->addMenu(QCoreApplication::translate("Zarvello", "&Align"));
    align->setObjectName(QStringLiteral("mnAlign"));
    align->menuAction()->setObjectName(QStringLiteral("actAlignment"));
    auto add = [this](QMenu* m, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (!*n)
                m->addSeparator();
            else
                m->addAction(Action(QString::fromLatin1(n)));
        }
    };
    // Empty names become separators, splitting the Align submenu into alignment, the Relative To
    // Label toggle, distribution, sizing and centring.
    add(align, {"actAlignLeft", "actAlignCentre", "actAlignRight", "", "actAlignTop", "actAlignMiddle",
                "actAlignBottom", "", "actAlignToLabel", "", "actDistributeH", "actDistributeV", "",
                "actSameWidth", "actSameHeight", "actSameSize", "", "actCentreOnLabel"});
    // Group, Ungroup and the two rotations follow the Align submenu. The trailing separator sets
    // them apart from the Effects submenu that CreateMenus adds next.
    add(Format, {"actGroup", "actUngroup", "", "actRotateUp", "actRotateDown", ""});
}
