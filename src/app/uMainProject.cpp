// The workspace tree, the project commands and the file commands of the main window: items, labels
// and versions added, edited and deleted through the tree's menu and the Project menu; projects
// made, opened, saved and closed.
#include "app/uMain.h"
#include "merge/uMerge.h"
#include "palettes/uPalletText.h"

#include "app/ProjectFiles.h"
#include "app/Prompts.h"
#include "app/uItem.h"
#include "app/uMainNodes.h"
#include "document/oMediaBody.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "objects/oDrawObject.h"
#include "palettes/PaletteWidgets.h"
#include "palettes/Palettes.h"
#include "printing/LabelExport.h"
#include "printing/uExportFile.h"
#include "undo/UndoMngr.h"
#include "view/uChild.h"

#include "base/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>

namespace {
// The caption for every question box these commands raise; it is not passed through translation.
const QString AppTitle = QStringLiteral("Zarvello");
// Made when asked, so that it comes in the user's language.
QString ProjectFilter() {
    // Descriptions and patterns alternate, separated by "|": one pair for projects and one for
    // templates, so either kind can be opened.
    return QCoreApplication::translate("Zarvello",
                                       "Zarvello Project (*.zvp)|*.zvp|Zarvello Template (*.zvt)|*.zvt");
}
// Made when asked, so that it comes in the user's language.
QString TemplateFilter() {
    return QCoreApplication::translate("Zarvello", "Zarvello Template (*.zvt)|*.zvt");
}
// A project's name as a file name: what no file system takes in a name becomes "_".
QString SafeFileName(const QString& Name) {
    // Trimmed first, so that blanks at either end never reach the file name.
    QString out = Name.trimmed();
    // Each character below 32 and each of the nine listed characters is replaced in place. For
    // example, " Shop: A/B " becomes "Shop_ A_B".
    for (QChar& c : out)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    // An empty result or one starting with a dot gets "Project" put in front. So "" gives
    // "Project" and ".x" gives "Project.x", and the name is never blank or hidden.
    return out.isEmpty() || out.startsWith(u'.') ? QStringLiteral("Project") + out : out;
}
} // namespace

// The tree's pictures: a folder of discs for the project, a box for an item, a label sheet and a
// page for a version. Drawn as lines for each screen ratio, so that they stay sharp at 2 and 1.5.
QIcon NodeIcon(int kind) {
    // The lambda is handed the painter and draws in 16 by 16 units. The kind decides what is
    // drawn, and any kind not listed falls to the page.
    return IconAtEveryRatio(QSize(16, 16), [kind](QPainter& p) {
        // Lines along the middle of the picture's pixels, which land on whole screen pixels.
        const qreal h = 0.5;
        // A one-unit pen together with the half-unit offset puts each line across a single pixel
        // instead of smearing it over two.
        auto pen = [&p](const QColor& c) { p.setPen(QPen(c, 1)); };
        switch (kind) {
        case nkProject:
            pen(QColor(120, 90, 20));
            p.setBrush(QColor(240, 200, 90));
            // The folder's body; the small rectangle above it is its tab.
            p.drawRect(QRectF(1 + h, 4 + h, 14, 10));
            p.drawRect(QRectF(1 + h, 2 + h, 6, 2));
            p.setBrush(Qt::white);
            // The white disc sits in the middle of the folder's body, which spans 4.5 to 14.5
            // down.
            p.drawEllipse(QPointF(8, 9), 3.5, 3.5);
            break;
        case nkItem:
            pen(QColor(60, 60, 120));
            p.setBrush(QColor(150, 170, 230));
            // The box's front face. The three lines after it draw its lid, slanting back from the
            // two top corners.
            p.drawRect(QRectF(2 + h, 5 + h, 12, 9));
            p.drawLine(QPointF(2 + h, 5 + h), QPointF(5 + h, 2 + h));
            p.drawLine(QPointF(14 + h, 5 + h), QPointF(11 + h, 2 + h));
            p.drawLine(QPointF(5 + h, 2 + h), QPointF(11 + h, 2 + h));
            break;
        case nkLabel:
            pen(QColor(30, 100, 30));
            p.setBrush(QColor(170, 230, 160));
            // The label kind draws a full circle with a small white centre, both around the middle
            // of the picture.
            p.drawEllipse(QPointF(8, 8), 7, 7);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 8), 2, 2);
            break;
        default:
            pen(QColor(80, 80, 80));
            p.setBrush(Qt::white);
            // The page's outline. The three lines inside stand for text, and the last is shorter.
            p.drawRect(QRectF(3 + h, 1 + h, 10, 14));
            p.drawLine(QPointF(5 + h, 5 + h), QPointF(11 + h, 5 + h));
            p.drawLine(QPointF(5 + h, 8 + h), QPointF(11 + h, 8 + h));
            p.drawLine(QPointF(5 + h, 11 + h), QPointF(9 + h, 11 + h));
            break;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Workspace

void TfmMain::FillWorkspace(TMediaVersion* Version) {
    // The old nodes go first, so that no node is left pointing at an object of a project that is
    // no longer shown. With no project the tree stays empty.
    tvWorkspace->clear();
    if (!Project)
        return;
    // The root stands for the project. Below it come one node per item, one per label and one per
    // version, each holding a plain pointer to its object.
    QTreeWidgetItem* root = AddNode(tvWorkspace, nullptr, Project->Name, nkProject, Project.get());
    root->setIcon(0, NodeIcon(nkProject));
    // Makes sure at most one window is opened for the whole tree, even when several labels have a
    // matching version.
    bool opened = false;
    for (const auto& item : Project->Objects) {
        QTreeWidgetItem* in = AddNode(tvWorkspace, root, item->Name, nkItem, item.get());
        in->setIcon(0, NodeIcon(nkItem));
        for (const auto& label : item->Labels) {
            QTreeWidgetItem* ln = AddNode(tvWorkspace, in, label->Name, nkLabel, label.get());
            ln->setIcon(0, NodeIcon(nkLabel));
            for (int v = 0; v < label->VersionCount(); ++v) {
                TMediaVersion* version = label->VersionAt(v);
                QTreeWidgetItem* vn = AddNode(tvWorkspace, ln, version->Name, nkVersion, version);
                vn->setIcon(0, NodeIcon(nkVersion));
                // With a version asked for, only that one matches. Without one, the first version
                // of each label matches. For example, with no version given, the first label
                // having no body and the second having one, the second label's first version is
                // opened.
                const bool match = Version ? version == Version : v == 0;
                if (!opened && match && label->Body) {
                    OpenVersionWindow(label.get(), version);
                    opened = true;
                }
            }
        }
    }
    // Expanded after filling, so every level can be seen at once.
    tvWorkspace->expandAll();
}

void TfmMain::WorkspaceClicked(QTreeWidgetItem* Node) {
    // Only version nodes open anything. NodeKind gives -1 for no node, so an empty click is
    // ignored as well.
    if (NodeKind(Node) != nkVersion)
        return;
    auto* version = NodeObject<TMediaVersion>(Node);
    // A version whose label has no body has nothing to draw, so no window is opened for it.
    if (version && version->Label && version->Label->Body)
        Guard("tvWorkspace", [&] { OpenVersionWindow(version->Label, version); });
}

void TfmMain::DeleteCommand() {
    // The command acts on the current node, which TreeMenuPopup sets to the node under the mouse.
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    if (!Project || !node)
        return;
    const int kind = NodeKind(node);
    // The question names what goes, and what goes with it.
    QString question;
    if (kind == nkItem) {
        question = QCoreApplication::translate("Zarvello",
                                               "Delete the item \"%1\" with its labels and their versions?")
                       .arg(NodeObject<TMediaObject>(node)->Name);
    } else if (kind == nkLabel) {
        question = QCoreApplication::translate("Zarvello", "Delete the label \"%1\" with its versions?")
                       .arg(NodeObject<TMediaLabel>(node)->Name);
    } else if (kind == nkVersion) {
        question = QCoreApplication::translate("Zarvello", "Delete the version \"%1\"?")
                       .arg(NodeObject<TMediaVersion>(node)->Name);
    } else {
        // The project root and unknown kinds cannot be deleted from here.
        return;
    }
    // Nothing changes unless the user answers Yes; No and closing the box both leave the tree as
    // it was.
    if (Prompts::Ask(this, AppTitle, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // For each version of a label, its windows are closed and the palettes are told it is gone.
    // This has to happen before the objects are removed, so that nothing still shows them
    // afterwards.
    auto closeLabel = [this](TMediaLabel* l) {
        for (const auto& v : l->Versions) {
            CloseWindowsOf(v.get());
            TPaletteManager::Instance().VersionClosed(v.get());
        }
    };
    // The parent is read before the node is deleted. For a label, the parent is the item that owns
    // it.
    QTreeWidgetItem* parentNode = node->parent();
    if (kind == nkItem) {
        auto* item = NodeObject<TMediaObject>(node);
        for (const auto& l : item->Labels)
            closeLabel(l.get());
        // The tree node is deleted before its object. The node only refers to the object and does
        // not own it, so removing the object afterwards is what frees the model.
        delete node;
        Project->RemoveObject(item);
    } else if (kind == nkLabel) {
        auto* label = NodeObject<TMediaLabel>(node);
        closeLabel(label);
        auto* item = NodeObject<TMediaObject>(parentNode);
        delete node;
        item->RemoveLabel(label);
    } else {
        auto* version = NodeObject<TMediaVersion>(node);
        CloseWindowsOf(version);
        TPaletteManager::Instance().VersionClosed(version);
        delete node;
        // A version reaches its label through its own Label pointer, not through the tree.
        version->Label->RemoveVersion(version);
    }
    ReportChange({ckProject});
}

// ---------------------------------------------------------------------------------------------
// The tree's menu

QTreeWidgetItem* TfmMain::NodeOf(const void* Object) const {
    // Walks every node at every level in tree order. It returns the first node whose object
    // pointer equals the given one, or nullptr when none does.
    for (QTreeWidgetItemIterator it(tvWorkspace); *it; ++it)
        if (NodeObject<void>(*it) == Object)
            return *it;
    return nullptr;
}

void TfmMain::CreateTreeMenu() {
    // Each action gets an object name, and its caption is translated when it is made;
    // QT_TRANSLATE_NOOP only marks the text for translation. The handler runs inside Guard under
    // that name, and UpdateActions runs after it whether or not the handler threw.
    auto entry = [this](QMenu* menu, const char* name, const char* caption, void (TfmMain::*handler)()) {
        QAction* a = menu->addAction(QCoreApplication::translate("Zarvello", caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler, name] {
            Guard(name, [&] { (this->*handler)(); });
            UpdateActions();
        });
        return a;
    };
    auto separator = [this](const char* name) {
        QAction* s = pmTree->addSeparator();
        s->setObjectName(QString::fromLatin1(name));
        return s;
    };
    miNewObject =
        entry(pmTree, "miNewObject", QT_TRANSLATE_NOOP("Zarvello", "New Object"), &TfmMain::NewObjectCommand);
    miNewLabel =
        entry(pmTree, "miNewLabel", QT_TRANSLATE_NOOP("Zarvello", "New Label"), &TfmMain::NewLabelCommand);
    // Labels and versions each get their own "New Version" sub-menu. A label can only start a
    // blank version, while a version can also be copied.
    auto* labelVersions = new QMenu(QCoreApplication::translate("Zarvello", "New Version"), pmTree);
    labelVersions->setObjectName(QStringLiteral("pmLabelVersion"));
    miNewVersionOfLabel = pmTree->addMenu(labelVersions);
    miNewVersionOfLabel->setObjectName(QStringLiteral("miNewVersionOfLabel"));
    // Both sub-menus lead to BlankVersionCommand, which works out the label from whichever kind of
    // node is current.
    entry(labelVersions, "miBlank", QT_TRANSLATE_NOOP("Zarvello", "Blank"), &TfmMain::BlankVersionCommand);
    auto* versionVersions = new QMenu(QCoreApplication::translate("Zarvello", "New Version"), pmTree);
    versionVersions->setObjectName(QStringLiteral("pmVersionVersion"));
    miNewVersionOfVersion = pmTree->addMenu(versionVersions);
    miNewVersionOfVersion->setObjectName(QStringLiteral("miNewVersionOfVersion"));
    entry(versionVersions, "miBlankVersion", QT_TRANSLATE_NOOP("Zarvello", "Blank..."),
          &TfmMain::BlankVersionCommand);
    entry(versionVersions, "miAsCopy", QT_TRANSLATE_NOOP("Zarvello", "As Copy..."), &TfmMain::AsCopyCommand);
    miCloseVersion = entry(pmTree, "miCloseVersion", QT_TRANSLATE_NOOP("Zarvello", "Close"),
                           &TfmMain::CloseVersionCommand);
    miTreeDelete =
        entry(pmTree, "miTreeDelete", QT_TRANSLATE_NOOP("Zarvello", "Delete"), &TfmMain::DeleteCommand);
    // A single separator that pmTreePopup shows for every kind of node.
    miTreeSeparator = separator("miTreeSeparator");
    miProjectProperties =
        entry(pmTree, "miProjectProperties", QT_TRANSLATE_NOOP("Zarvello", "Project Properties"),
              &TfmMain::ProjectPropertiesCommand);
    miObjectProperties =
        entry(pmTree, "miObjectProperties", QT_TRANSLATE_NOOP("Zarvello", "Object Properties"),
              &TfmMain::ObjectPropertiesCommand);
    miLabelProperties = entry(pmTree, "miLabelProperties", QT_TRANSLATE_NOOP("Zarvello", "Label Properties"),
                              &TfmMain::LabelPropertiesCommand);
    // Paper is only shown for label nodes, because it edits the positions of a label's body.
    miPaper = entry(pmTree, "miPaper", QT_TRANSLATE_NOOP("Zarvello", "Paper"), &TfmMain::PaperCommand);
    miVersionProperties =
        entry(pmTree, "miVersionProperties", QT_TRANSLATE_NOOP("Zarvello", "Version Properties"),
              &TfmMain::VersionPropertiesCommand);
}

void TfmMain::pmTreePopup() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    // Nodes without an object get no menu changes.
    if (!node || !NodeObject<void>(node))
        return;
    // Everything is hidden first, and then only the chosen kind's entries are shown. This includes
    // the entries that open the two sub-menus; entries inside the sub-menus are not in this list
    // and stay as they are.
    for (QAction* a : pmTree->actions())
        a->setVisible(false);
    QList<QAction*> shown;
    switch (NodeKind(node)) {
    case nkProject:
        shown = {miNewObject, miTreeSeparator, miProjectProperties};
        break;
    case nkItem:
        shown = {miNewLabel, miTreeDelete, miTreeSeparator, miObjectProperties};
        break;
    case nkLabel:
        shown = {miNewVersionOfLabel, miTreeDelete, miTreeSeparator, miLabelProperties, miPaper};
        break;
    case nkVersion:
        shown = {miNewVersionOfVersion, miCloseVersion, miTreeDelete, miTreeSeparator, miVersionProperties};
        break;
    }
    for (QAction* a : shown)
        a->setVisible(true);
}

void TfmMain::TreeMenuPopup(const QPoint& Pos) {
    // Right-clicking a node makes it current, so the menu acts on that node. On empty space the
    // previous current node is kept.
    if (QTreeWidgetItem* n = tvWorkspace->itemAt(Pos))
        tvWorkspace->setCurrentItem(n);
    pmTreePopup();
    // The position comes in viewport coordinates and is mapped to the screen for popup.
    pmTree->popup(tvWorkspace->viewport()->mapToGlobal(Pos));
}

// ---------------------------------------------------------------------------------------------
// Project commands

void TfmMain::NewObjectCommand() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    // Items can only be added under the project root. NodeKind of a null node is -1, so a missing
    // node also stops here.
    if (!Project || NodeKind(node) != nkProject)
        return;
    QString name, description;
    // The dialog fills name and description; when it is cancelled, nothing is made.
    if (!Dialogs.Item(this, QCoreApplication::translate("Zarvello", "New Object"), name, description))
        return;
    auto item = std::make_unique<TMediaObject>();
    item->Name = name;
    item->Description = description;
    // The raw pointer is taken before the move, because the project owns the item from then on and
    // the node needs a reference to it.
    TMediaObject* added = item.get();
    Project->AddObject(std::move(item));
    AddNode(tvWorkspace, node, name, nkItem, added)->setIcon(0, NodeIcon(nkItem));
    node->setExpanded(true);
    ReportChange({ckProject});
}

void TfmMain::ObjectPropertiesCommand() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    auto* item = NodeKind(node) == nkItem ? NodeObject<TMediaObject>(node) : nullptr;
    if (!item)
        return;
    // The dialog edits copies, so the item is only touched when the user accepts and something
    // actually differs.
    QString name = item->Name, description = item->Description;
    if (!Dialogs.Item(this, QCoreApplication::translate("Zarvello", "Object Properties"), name, description))
        return;
    if (name == item->Name && description == item->Description)
        return;
    item->Name = name;
    item->Description = description;
    node->setText(0, name);
    ReportChange({ckProject});
}

void TfmMain::NewLabelCommand() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    auto* item = NodeKind(node) == nkItem ? NodeObject<TMediaObject>(node) : nullptr;
    if (!Project || !item)
        return;
    // The dialog makes the label and gives it back already in the item, or nullptr on cancel. Its
    // versions get nodes here, because the label may come with some.
    TMediaLabel* label = Dialogs.NewLabel(this, *item);
    if (!label)
        return;
    QTreeWidgetItem* ln = AddNode(tvWorkspace, node, label->Name, nkLabel, label);
    ln->setIcon(0, NodeIcon(nkLabel));
    for (const auto& v : label->Versions)
        AddNode(tvWorkspace, ln, v->Name, nkVersion, v.get())->setIcon(0, NodeIcon(nkVersion));
    node->setExpanded(true);
    ln->setExpanded(true);
    ReportChange({ckProject});
}

void TfmMain::LabelPropertiesCommand() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    auto* label = NodeKind(node) == nkLabel ? NodeObject<TMediaLabel>(node) : nullptr;
    if (!label)
        return;
    // These are snapshots taken before the dialog, which edits the label itself. Comparing them
    // afterwards decides whether the change is reported.
    const QString name = label->Name, description = label->Description;
    const bool printable = label->Printable;
    if (!Dialogs.LabelProperties(this, *label))
        return;
    // The caption is reset on every accept, even when nothing changed.
    node->setText(0, label->Name);
    if (label->Name != name || label->Description != description || label->Printable != printable)
        ReportChange({ckProject});
}

void TfmMain::PaperCommand() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    auto* label = NodeKind(node) == nkLabel ? NodeObject<TMediaLabel>(node) : nullptr;
    if (!label || !label->Body)
        return;
    bool changed = false;
    // A sheet of several labels is set up in the sheet dialog, with the sheet to look at; a single
    // label asks for its one origin.
    if (label->Body->Origins.size() > 1) {
        // The dialog is held as a callable that may be unset. When it is unset the command does
        // nothing.
        if (!Dialogs.SheetPositions)
            return;
        changed = Dialogs.SheetPositions(this, *label->Body);
    } else {
        if (!Dialogs.Point)
            return;
        for (TOrigin& o : label->Body->Origins) {
            float x = o.X, y = o.Y;
            // An origin counts as changed only when the dialog is accepted and one of the
            // coordinates differs.
            if (Dialogs.Point(this, x, y) && (x != o.X || y != o.Y)) {
                o.X = x;
                o.Y = y;
                changed = true;
            }
        }
    }
    if (changed)
        ReportChange({ckProject});
}

TMediaVersion* TfmMain::AppendVersion(TMediaLabel& Label, QTreeWidgetItem* LabelNode,
                                      const TMediaVersion* CopyOf) {
    // Every new version gets its own empty set of draw objects before any copying. A copy then
    // takes its content from the source through AssignFrom.
    auto version = std::make_unique<TMediaVersion>();
    version->DrawObjects = std::make_unique<TDrawObjects>();
    // The number used in the names is the count of versions before this one is added. For example,
    // a label with 2 versions yields "NewVersion2" or "Version2", plus "Description2".
    const int index = Label.VersionCount();
    if (CopyOf) {
        version->AssignFrom(*CopyOf);
        version->Name = QStringLiteral("Version%1").arg(index);
    } else {
        version->Name = QStringLiteral("NewVersion%1").arg(index);
    }
    version->Description = QStringLiteral("Description%1").arg(index);
    // The user names it (the name offered is the one it would get) before it joins the label;
    // cancelling makes none.
    if (Dialogs.NewVersion && !Dialogs.NewVersion(this, *version))
        return nullptr;
    TMediaVersion* v = version.get();
    Label.AddVersion(std::move(version));
    // With no label node given, the version only joins the model and gets no tree node.
    if (LabelNode) {
        AddNode(tvWorkspace, LabelNode, v->Name, nkVersion, v)->setIcon(0, NodeIcon(nkVersion));
        LabelNode->setExpanded(true);
    }
    return v;
}

void TfmMain::BlankVersionCommand() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    TMediaVersion* made = nullptr;
    // From a label node the new version goes under that node. From a version node it goes under
    // the version's parent, which is its label.
    if (NodeKind(node) == nkLabel)
        made = AppendVersion(*NodeObject<TMediaLabel>(node), node, nullptr);
    else if (NodeKind(node) == nkVersion)
        made = AppendVersion(*NodeObject<TMediaVersion>(node)->Label, node->parent(), nullptr);
    if (made)
        ReportChange({ckProject});
}

void TfmMain::AsCopyCommand() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    if (NodeKind(node) != nkVersion)
        return;
    auto* source = NodeObject<TMediaVersion>(node);
    // The copy joins the same label as its source, at the end.
    if (AppendVersion(*source->Label, node->parent(), source))
        ReportChange({ckProject});
}

void TfmMain::CloseVersionCommand() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    // Only the windows close; the version stays in the project and in the tree.
    if (NodeKind(node) == nkVersion)
        CloseWindowsOf(NodeObject<TMediaVersion>(node));
}

void TfmMain::VersionPropertiesCommand() {
    QTreeWidgetItem* node = tvWorkspace->currentItem();
    auto* version = NodeKind(node) == nkVersion ? NodeObject<TMediaVersion>(node) : nullptr;
    if (!version || !Dialogs.VersionProperties(this, *version))
        return;
    node->setText(0, version->Name);
    // Every label window that shows this version gets a new caption, because the caption carries
    // the version's name.
    for (TfmChild* c : LabelWindows())
        if (c->ShowsVersion(version))
            c->UpdateCaption();
    ReportChange({ckProject});
}

void TfmMain::ProjectPropertiesCommand() {
    if (!Project)
        return;
    // The nine text fields the dialog may change. Comparing the lists before and after tells
    // whether anything changed.
    const auto summary = [](const TMediaProject& p) {
        return QStringList{p.Name,    p.Description, p.Title,    p.Subject, p.Author,
                           p.Company, p.Category,    p.Keywords, p.Comments};
    };
    const QStringList before = summary(*Project);
    if (!Dialogs.ProjectProperties(this, *Project))
        return;
    // The root is the first top-level node, as FillWorkspace made it.
    if (QTreeWidgetItem* root = tvWorkspace->topLevelItem(0))
        root->setText(0, Project->Name);
    if (summary(*Project) != before)
        ReportChange({ckProject});
}

void TfmMain::ProjectCDCommand() {
    // Opens the properties of whatever kind of node is current. No node, or an unknown kind, does
    // nothing.
    switch (NodeKind(tvWorkspace->currentItem())) {
    case nkProject:
        ProjectPropertiesCommand();
        break;
    case nkItem:
        ObjectPropertiesCommand();
        break;
    case nkLabel:
        LabelPropertiesCommand();
        break;
    case nkVersion:
        VersionPropertiesCommand();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// File commands

void TfmMain::DropProject() {
    // Tree first, then windows, then undo history, and only then the project itself. This way no
    // node, window or undo step still refers to the project when it is freed.
    tvWorkspace->clear();
    CloseAllLabelWindows();
    undo_->Clear();
    Project.reset();
    // With no project, this gives each window an empty source and empties the column list.
    ApplyMerge();
    UpdateActions();
}

void TfmMain::MergeCommand() {
    // Only a merge dialog that was accepted passes the new source on to the windows and the
    // palette.
    if (Project && ExecuteMerge(this, Project->Merge, Project->MergeSkipped, Project->FileName))
        ApplyMerge();
}

void TfmMain::ApplyMerge() {
    // Copies are taken, so the same values reach every window, even when there is no project.
    const TMergeSource source = Project ? Project->Merge : TMergeSource();
    const QString file = Project ? Project->FileName : QString();
    for (TfmChild* c : LabelWindows())
        c->SetMerge(source, file);
    // The columns are read once here; the text palette offers them when it is there or comes.
    mergeColumns_ = Project ? MergeColumns(Project->Merge, Project->FileName) : QStringList();
    if (TfmText* text = TPaletteManager::Instance().TextPaletteIfAny())
        text->SetMergeColumns(mergeColumns_);
}

namespace {
// A project saved under a new name keeps pointing at its data file: a name relative to the old
// folder is made relative to the new one (or absolute). Gives back the name it had.
QString RelocateMerge(TMediaProject& P, const QString& NewFile) {
    // The returned name lets a caller put it back when the write fails.
    const QString before = P.Merge.FileName;
    // The path is resolved against the old file, then named again against the new one.
    if (!P.Merge.Empty())
        P.Merge.FileName = TMergeSource::NameFor(P.Merge.Path(P.FileName), NewFile);
    return before;
}
} // namespace

void TfmMain::AdoptProject(std::unique_ptr<TMediaProject> P, TMediaVersion* Version) {
    // The old project is fully dropped before the new one is moved in. FillWorkspace then opens
    // the requested version, or the first version of the first label that has a body.
    DropProject();
    Project = std::move(P);
    FillWorkspace(Version);
    ApplyMerge();
    // The first sub-window is activated, and ChildActivated is called directly so that the rest of
    // the window follows the child now shown.
    if (QMdiSubWindow* first = mdi_->subWindowList().value(0)) {
        mdi_->setActiveSubWindow(first);
        if (auto* c = qobject_cast<TfmChild*>(first->widget()))
            ChildActivated(c);
    }
    UpdateActions();
}

bool TfmMain::SavePrompt() {
    // The return value tells whether the caller may go on. An unmodified project needs no
    // question.
    if (!Modified())
        return true;
    const auto answer = Prompts::Ask(this, AppTitle, QCoreApplication::translate("Zarvello", "Save Project?"),
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return true;
    if (answer == QMessageBox::Yes) {
        // The return value of the save is not used; Modified is read instead, so a failed save or
        // a cancelled Save As gives false.
        SaveCurrent();
        return !Modified();
    }
    // Cancel, or closing the box, stops the caller's action.
    return false;
}

bool TfmMain::OpenProjectFile(const QString& FileName) {
    // Autosave is stopped while the file is read. It is started again on both the failing and the
    // succeeding path.
    files_->StopAutosave();
    QString error;
    std::unique_ptr<TMediaProject> loaded = files_->Read(FileName, error);
    if (!loaded) {
        ShowError(error);
        files_->UpdateAutosaveTimer();
        return false;
    }
    AdoptProject(std::move(loaded), nullptr);
    // A freshly opened project counts as unmodified.
    undo_->SetClean();
    // A data file that is gone does not stop the project opening; the user hears of it once.
    if (const QString problem = MergeSourceProblem(Project->Merge, Project->FileName); !problem.isEmpty())
        ShowError(problem);
    SwitchToSelectTool();
    files_->AddRecentFile(FileName);
    // The autosave count starts again from zero for the opened file.
    files_->SaveTicks = 0;
    files_->UpdateAutosaveTimer();
    UpdateActions();
    return true;
}

void TfmMain::OpenWithPrompt(const QString& FileName) {
    // SavePrompt and the reading both run under Guard, so a throw in either one is handled under
    // this action's name.
    Guard("acOpen", [&] {
        if (SavePrompt())
            OpenProjectFile(FileName);
    });
}

QString TfmMain::StartFolder() const {
    // The open project's folder, else the folder of the file opened last.
    if (Project && !Project->FileName.isEmpty())
        return QFileInfo(Project->FileName).absolutePath();
    const QStringList recent = files_->RecentFiles();
    // With no recent files an empty folder is given back, which leaves the dialog's choice of
    // folder to the dialog.
    return recent.isEmpty() ? QString() : QFileInfo(recent.first()).absolutePath();
}

void TfmMain::OpenCommand() {
    if (!SavePrompt())
        return;
    // Autosave stays stopped when the dialog is cancelled. It only starts again through
    // OpenProjectFile.
    files_->StopAutosave();
    const QString name =
        Prompts::ChooseFile(this, Prompts::TFileDialog::Open, QCoreApplication::translate("Zarvello", "Open"),
                            ProjectFilter(), {}, StartFolder());
    if (!name.isEmpty())
        OpenProjectFile(name);
}

bool TfmMain::SaveCurrent() {
    // The return value tells whether the project was written.
    if (!Project)
        return false;
    // A project never saved has no file, so the user is asked for one.
    if (Project->FileName.isEmpty())
        return SaveCurrentAs();
    QString error;
    if (!files_->Write(*Project, Project->FileName, error)) {
        ShowError(error);
        return false;
    }
    // The project is marked clean only after a successful write; on failure it stays modified.
    undo_->SetClean();
    files_->AddRecentFile(Project->FileName);
    UpdateActions();
    return true;
}

bool TfmMain::SaveCurrentAs() {
    if (!Project)
        return false;
    // The dialog offers a name: the file's own, or the project's for one never saved.
    const QString folder =
        Project->FileName.isEmpty() ? StartFolder() : QFileInfo(Project->FileName).absolutePath();
    // For example, a project never saved and named "Shop: Summer" is offered as "Shop_ Summer.zvp"
    // in the start folder.
    const QString offered = Project->FileName.isEmpty() ? SafeFileName(Project->Name) + QStringLiteral(".zvp")
                                                        : QFileInfo(Project->FileName).fileName();
    const QString name = Prompts::ChooseFile(
        this, Prompts::TFileDialog::Save, QCoreApplication::translate("Zarvello", "Save As"), ProjectFilter(),
        QStringLiteral("zvp"), QDir(folder).filePath(offered));
    if (name.isEmpty())
        return false;
    // A project still called by the name every new project gets takes the name of its file.
    const QString nameBefore = Project->Name;
    // Comparing with the translated default catches projects that were never renamed in the user's
    // language.
    if (Project->Name.isEmpty() || Project->Name == QCoreApplication::translate("Zarvello", "New Project"))
        Project->Name = QFileInfo(name).completeBaseName();
    QString error;
    // The merge name is moved before writing, so that the file written already names the data file
    // relative to its own folder.
    const QString mergeBefore = RelocateMerge(*Project, name);
    // On failure both the merge name and the project name go back to what they were, and the
    // project keeps its old file.
    if (!files_->Write(*Project, name, error)) {
        Project->Merge.FileName = mergeBefore;
        Project->Name = nameBefore;
        ShowError(error);
        return false;
    }
    if (QTreeWidgetItem* root = tvWorkspace->topLevelItem(0))
        root->setText(0, Project->Name);
    // The windows and the text palette get the relocated source.
    ApplyMerge();
    undo_->SetClean();
    files_->AddRecentFile(name);
    files_->SaveTicks = 0;
    files_->UpdateAutosaveTimer();
    UpdateActions();
    return true;
}

void TfmMain::SaveVersionAsTemplate() {
    if (!Project)
        return;
    // Unlike Save As, the template's file name is neither stored in the project nor added to the
    // recent files.
    const QString name = Prompts::ChooseFile(
        this, Prompts::TFileDialog::Save, QCoreApplication::translate("Zarvello", "Save Version As Template"),
        TemplateFilter(), QStringLiteral("zvt"));
    if (name.isEmpty())
        return;
    // The project now lives in the template file; whether it has unsaved changes stays as it was.
    QString error;
    const QString mergeBefore = RelocateMerge(*Project, name);
    if (!files_->Write(*Project, name, error)) {
        Project->Merge.FileName = mergeBefore;
        ShowError(error);
    }
    // Runs after both success and failure, so the windows get whatever merge name the project now
    // holds.
    ApplyMerge();
}

void TfmMain::CloseProject() {
    // Autosave is stopped before the project goes, and it is not started again here.
    files_->StopAutosave();
    DropProject();
}

void TfmMain::NewProject() {
    if (!SavePrompt())
        return;
    // The wizard runs before the open project goes: cancelling it leaves that project as it was.
    // Its timer stays off, as after a cancelled Open, so that changes the user chose not to save
    // are not written behind their back.
    files_->StopAutosave();
    // The wizard gives back the starter project and the version to open, or no project when it is
    // cancelled.
    auto [p, version] = Dialogs.NewProject(this);
    if (!p)
        return;
    p->Name = QCoreApplication::translate("Zarvello", "New Project");
    // Who made the starter and how it is filed are not the new project's.
    p->Author.clear();
    p->Company.clear();
    p->Category.clear();
    // The starter's data file lies beside the starter: named in full until the project is saved.
    if (!p->Merge.Empty())
        p->Merge.FileName = QFileInfo(p->Merge.Path(p->FileName)).absoluteFilePath();
    p->FileName.clear();
    // With an empty file name, the first save goes through Save As.
    AdoptProject(std::move(p), version);
    // Made from a template and never saved: modified from the start.
    undo_->ResetClean();
    UpdateActions();
}

void TfmMain::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList list = files_->RecentFiles();
    // Entries get accelerators &1, &2 and so on. For example, the second file reads "&2 shop.zvp".
    int i = 1;
    for (const QString& f : list) {
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i++).arg(QFileInfo(f).fileName()));
        // Two files of one name tell apart by their folders, shown on hover.
        a->setToolTip(QDir::toNativeSeparators(QFileInfo(f).absolutePath()));
        // The path is captured by value, so each entry opens its own file even after the list
        // changes.
        connect(a, &QAction::triggered, this, [this, f] { OpenWithPrompt(f); });
    }
    // With no recent files, the menu stays but cannot be opened.
    recentMenu_->setEnabled(!list.isEmpty());
}

bool TfmMain::ExportActiveVersion(const QString& FileName) {
    // Needs an active window with a body. Without one, nothing is written and false is returned.
    if (!ActiveLabelWindow || !ActiveLabelWindow->Body)
        return false;
    try {
        // The label is rendered from the window's body and version straight into the given file.
        RenderLabel(*ActiveLabelWindow->Body, ActiveLabelWindow->Version, FileName, 300);
        return true;
    } catch (const TException& e) {
        // Both kinds of exception end in the same message, with the file name and the reason. Any
        // other exception leaves this method.
        ShowError(
            QCoreApplication::translate("Zarvello", "Cannot export \"%1\".\n%2").arg(FileName, e.Message()));
    } catch (const std::exception& e) {
        ShowError(QCoreApplication::translate("Zarvello", "Cannot export \"%1\".\n%2")
                      .arg(FileName, QString::fromUtf8(e.what())));
    }
    return false;
}

void TfmMain::ExportCommand() {
    if (!ActiveLabelWindow)
        return;
    // The file type chosen decides the format and the extension, whatever name was typed.
    const QString name = ChooseExportFile(this);
    // A cancelled dialog gives an empty name, and nothing is exported.
    if (!name.isEmpty())
        ExportActiveVersion(name);
}
