/*
 * Builds the new-project dialog. A tab bar picks which template folder beside the program is
 * scanned, and ScanFolder turns that folder into a tree of TTemplateItem records, mirrored by tree
 * nodes that hold raw pointers to them. Choosing a file node loads it as a project whose items,
 * labels and versions fill a second tree; choosing a version there sets version_ and label_ and
 * shows the label in the preview box. Each reselection first calls ForgetProject, so neither the
 * workspace tree nor the preview points into a freed project. ExecuteNewProjectWizard runs the
 * dialog and, on OK, moves the loaded or blank project out.
 */
#include "wizard/uNewProjectWizard.h"

#include "base/Exceptions.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "wizard/PreviewBox.h"
#include "wizard/WizardIcons.h"
#include "wizard/WizardUtils.h"
#include "wizard/uLabelProperties.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Role under which each node stores its item's address as a quintptr; NodeData reads it back from
// column 0.
constexpr int ItemRole = Qt::UserRole;

// Makes a child of Parent, or an item in no tree when Parent is null, that carries Data as its
// pointer. HasChildren forces the expand arrow even before any children are added.
QTreeWidgetItem* NewNode(QTreeWidgetItem* Parent, const QString& Caption, const QIcon& Icon, bool HasChildren,
                         quintptr Data) {
    auto* node = new QTreeWidgetItem(Parent, {Caption});
    node->setIcon(0, Icon);
    node->setData(0, ItemRole, QVariant::fromValue(Data));
    node->setChildIndicatorPolicy(HasChildren ? QTreeWidgetItem::ShowIndicator
                                              : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return node;
}

template <class T> T* NodeData(const QTreeWidgetItem* Node) {
    // Casts the stored address back with no type check, so T must match what the node was built
    // with. A null node, or a node built with Data 0, yields nullptr.
    return Node ? reinterpret_cast<T*>(Node->data(0, ItemRole).value<quintptr>()) : nullptr;
}

// Read-only, headerless, one-column tree that selects whole rows; both the template tree and the
// workspace tree use it.
QTreeWidget* NewTree(QWidget* Parent, const QString& Name) {
    auto* tree = new QTreeWidget(Parent);
    tree->setObjectName(Name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setAllColumnsShowFocus(true);
    return tree;
}

// Folders of one level, then the template files of that level, each group sorted by name (as the
// folder listings of the templates' home system come). Symbolic links that lead back into the walk
// are followed once only.
void ScanFolder(TTemplateItem& Root, QTreeWidgetItem* RootNode) {
    // Canonical paths of folders already listed. A symbolic link to a folder seen earlier resolves
    // to the same canonical path and is skipped, which also ends link cycles.
    QSet<QString> visited;
    // An explicit stack stands in for recursion. Each entry pairs an item with the node its
    // children hang under.
    std::vector<std::pair<TTemplateItem*, QTreeWidgetItem*>> pending{{&Root, RootNode}};
    while (!pending.empty()) {
        auto [item, node] = pending.back();
        pending.pop_back();
        const QDir dir(item->Path);
        const QString canonical = dir.canonicalPath();
        // An empty canonical path means the folder cannot be resolved, for example because it is
        // gone. Its node stays, but it gets no children.
        if (canonical.isEmpty() || visited.contains(canonical))
            continue;
        visited.insert(canonical);
        const auto sort = QDir::Name | QDir::IgnoreCase;
        std::vector<std::pair<TTemplateItem*, QTreeWidgetItem*>> folders;
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, sort)) {
            auto child = std::make_unique<TTemplateItem>();
            child->ItemKind = tkFolder;
            child->Name = name;
            // Folder paths end in a slash so that children can be appended directly: "A/" plus "B"
            // gives "A/B/".
            child->Path = item->Path + name + u'/';
            auto* childNode =
                NewNode(node, StarterCaption(name), TemplateIcon(1), true, quintptr(child.get()));
            folders.emplace_back(child.get(), childNode);
            item->Items.push_back(std::move(child));
        }
        for (const QString& name :
             dir.entryList({QStringLiteral("*.zvp")}, QDir::Files | QDir::Hidden | QDir::System, sort)) {
            auto child = std::make_unique<TTemplateItem>();
            child->ItemKind = tkFile;
            child->Name = name;
            child->Path = item->Path + name;
            NewNode(node, StarterCaption(NameWithoutExtension(name)), TemplateIcon(2), false,
                    quintptr(child.get()));
            // The item owns the child, while the node keeps only its raw address, which stays
            // valid until root_ is replaced.
            item->Items.push_back(std::move(child));
        }
        // Each folder's node already sits in its place; the order of scanning no longer matters.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            pending.push_back(*it);
    }
}

} // namespace

// Builds every widget before BuildTemplateTree, which selects the root and calls tvChange, and so
// needs tv, pcProject, pw and btnOK to exist. folder_ starts on the folder that tab index 0 stands
// for.
TfmNewProjectWizard::TfmNewProjectWizard(QWidget* parent)
    : QDialog(parent), folder_(QString::fromLatin1(TypesFolder)) {
    setObjectName(QStringLiteral("fmNewProjectWizard"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Wizard - New Project"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(font().pointSize());
    setFont(tahoma);

    auto* title = new QLabel(QCoreApplication::translate("Zarvello", " Select Project Template"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAutoFillBackground(true);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::Window, titlePalette.color(QPalette::Dark));
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(titlePalette);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setMinimumHeight(30);

    // tcTemplatesChange maps tab 1 to ThemesFolder and any other index to TypesFolder, so the
    // order of the addTab calls must stay as it is.
    tcTemplates = new QTabBar(this);
    tcTemplates->setObjectName(QStringLiteral("tcTemplates"));
    tcTemplates->addTab(QCoreApplication::translate("Zarvello", "Types"));
    tcTemplates->addTab(QCoreApplication::translate("Zarvello", "Themes"));
    tcTemplates->setExpanding(false);
    tcTemplates->setDrawBase(false);
    tv = NewTree(this, QStringLiteral("tv"));

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Available templates:"), this));
    left->addWidget(tcTemplates);
    left->addWidget(tv, 1);
    left->setSpacing(2);

    // Page 0 is the picture shown while no template file is chosen; page 1 holds the workspace
    // tree and the preview. tvChange switches between them by these indexes.
    pcProject = new QStackedWidget(this);
    pcProject->setObjectName(QStringLiteral("pcProject"));
    pcProject->setFrameShape(QFrame::StyledPanel);
    auto* picture = new QLabel(pcProject);
    picture->setObjectName(QStringLiteral("imgTemplate"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(DiscPicture(160));
    pcProject->addWidget(picture);
    auto* page2 = new QWidget(pcProject);
    tvWorkspace = NewTree(page2, QStringLiteral("tvWorkspace"));
    pw = new TPreviewBox(page2);
    pw->setFixedSize(274, 142);
    auto* page2Layout = new QVBoxLayout(page2);
    page2Layout->setContentsMargins(4, 4, 4, 4);
    page2Layout->addWidget(tvWorkspace, 1);
    page2Layout->addWidget(pw, 0, Qt::AlignHCenter);
    pcProject->addWidget(page2);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Preview:"), this));
    right->addWidget(pcProject, 1);
    right->setSpacing(2);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addLayout(right, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    btnOK = new QPushButton(QCoreApplication::translate("Zarvello", "OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QCoreApplication::translate("Zarvello", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = new QPushButton(QCoreApplication::translate("Zarvello", "Help"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnBlankLabel =
        new QPushButton(QCoreApplication::translate("Zarvello", "Blank label on a stock..."), this);
    btnBlankLabel->setObjectName(QStringLiteral("btnBlankLabel"));
    btnBlankLabel->setToolTip(QCoreApplication::translate(
        "Zarvello", "Start with an empty label on a sheet of the label stock catalogue"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBlankLabel);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 8);
    // Nested layouts take their spacing from the outer one, whose zero keeps the title bar flush;
    // without a spacing of their own the template tree, the preview, the line and the buttons touch.
    body->setSpacing(6);
    body->addLayout(middle, 1);
    body->addWidget(line);
    body->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(title);
    outer->addLayout(body, 1);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBlankLabel, &QPushButton::clicked, this, &TfmNewProjectWizard::btnBlankLabelClick);
    // Help opens a .chm beside the executable with the same base name, so "dir/prog" gives
    // "dir/prog.chm". A missing file is ignored without a message.
    connect(btnHelp, &QPushButton::clicked, this, [] {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        const QString help =
            program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".chm");
        if (QFileInfo::exists(help))
            QDesktopServices::openUrl(QUrl::fromLocalFile(help));
    });
    connect(tcTemplates, &QTabBar::currentChanged, this, &TfmNewProjectWizard::tcTemplatesChange);
    // The lambdas drop the second argument of currentItemChanged, the previously current item.
    connect(tv, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { tvChange(node); });
    connect(tvWorkspace, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { tvWorkspaceChange(node); });

    // The fixed size never drops below the layout's size hint, so larger fonts or longer
    // translations still fit.
    setFixedSize(QSize(625, 409).expandedTo(sizeHint()));
    BuildTemplateTree();
    // The user came to pick a template: the arrow keys should walk the tree from the start, and
    // Return there reaches the default OK button like everywhere else in the dialog.
    tv->setFocus();
}

TfmNewProjectWizard::~TfmNewProjectWizard() {
    // The trees point into the project and the template items; let them go first.
    ForgetProject();
    // Members are destroyed after this body and child widgets after that, so tv's nodes must go
    // here, while root_ still holds the items they point at.
    tv->clear();
}

// Clears the preview first, since it may still show a label of the project being moved out.
// version_ and label_ stay set, so ChosenVersion still answers after the hand-over.
std::unique_ptr<TMediaProject> TfmNewProjectWizard::TakeProject() {
    pw->Clear();
    return std::move(project_);
}

// Tears down in dependency order: first the workspace nodes and the preview, which point into
// project_, then the cached pointers, then the project itself. Blocking signals keeps clear() from
// reaching tvWorkspaceChange while the tree is being emptied.
void TfmNewProjectWizard::ForgetProject() {
    {
        const QSignalBlocker block(tvWorkspace);
        tvWorkspace->clear();
    }
    pw->Clear();
    version_ = nullptr;
    label_ = nullptr;
    project_.reset();
}

// The old root_ is freed at the make_unique below, so the old nodes must be gone first. tv is
// cleared with its signals blocked, so tvChange cannot run on nodes whose items are about to be
// freed.
void TfmNewProjectWizard::BuildTemplateTree() {
    {
        const QSignalBlocker block(tv);
        tv->clear();
    }
    root_ = std::make_unique<TTemplateItem>();
    root_->ItemKind = tkFolder;
    root_->Name = QStringLiteral("Template");
    root_->Path = ProgramFolder() + u'/' + folder_;
    auto* rootNode = new QTreeWidgetItem(tv, {QCoreApplication::translate("Zarvello", "Template")});
    rootNode->setIcon(0, TemplateIcon(0));
    rootNode->setData(0, ItemRole, QVariant::fromValue(quintptr(root_.get())));
    rootNode->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // ScanFolder fills root_ and the tree together; expandAll then shows every level at once.
    ScanFolder(*root_, rootNode);
    tv->expandAll();
    tv->setCurrentItem(rootNode);
    // The root is a folder, so this shows the picture page and keeps OK disabled until a template
    // file is picked.
    tvChange(rootNode);
}

void TfmNewProjectWizard::tcTemplatesChange(int Index) {
    folder_ = QString::fromLatin1(Index == 1 ? ThemesFolder : TypesFolder);
    BuildTemplateTree();
}

// Runs on each change of tv's current item. Folders, the root and a null node show the picture and
// disable OK. A file is loaded into project_; if loading fails, project_ stays empty, the error
// appears in the preview box and OK stays disabled.
void TfmNewProjectWizard::tvChange(QTreeWidgetItem* Node) {
    ForgetProject();
    const TTemplateItem* item = NodeData<TTemplateItem>(Node);
    if (!item || item->ItemKind != tkFile) {
        pcProject->setCurrentIndex(0);
        btnOK->setEnabled(false);
        return;
    }
    pcProject->setCurrentIndex(1);
    try {
        project_ = LoadProject(item->Path);
    } catch (const std::exception& e) {
        // The file stays in the list; it just cannot be the start of a project.
        const auto* error = dynamic_cast<const TException*>(&e);
        // A TException supplies its own message text; any other std::exception gives its what()
        // string, decoded in the local 8-bit encoding.
        pw->ShowMessage(error ? error->Message() : QString::fromLocal8Bit(e.what()));
        btnOK->setEnabled(false);
        return;
    }
    FillWorkspace();
    btnOK->setEnabled(true);
}

void TfmNewProjectWizard::FillWorkspace() {
    const QSignalBlocker block(tvWorkspace);
    // The project node and the item nodes store 0, so NodeData yields null for them. Label and
    // version nodes store their addresses for tvWorkspaceChange.
    auto* root = NewNode(nullptr, project_->Name, ProjectIcon(0), true, 0);
    tvWorkspace->addTopLevelItem(root);
    QTreeWidgetItem* first = nullptr;
    for (const auto& item : project_->Objects) {
        auto* itemNode = NewNode(root, item->Name, ProjectIcon(1), true, 0);
        for (const auto& label : item->Labels) {
            auto* labelNode = NewNode(itemNode, label->Name, ProjectIcon(2), true, quintptr(label.get()));
            for (const auto& version : label->Versions) {
                auto* versionNode =
                    NewNode(labelNode, version->Name, ProjectIcon(4), false, quintptr(version.get()));
                // Only the first version of the first label of the first item is chosen at once.
                if (!first && item == project_->Objects.front() && label == item->Labels.front() &&
                    version == label->Versions.front())
                    first = versionNode;
            }
        }
    }
    tvWorkspace->expandAll();
    // When the project has no version at all, nothing is selected and version_ stays null, so OK
    // hands over the project with no chosen version.
    if (first) {
        tvWorkspace->setCurrentItem(first);
        // Called directly because the tree's signals stay blocked until this function returns.
        tvWorkspaceChange(first);
    }
}

void TfmNewProjectWizard::tvWorkspaceChange(QTreeWidgetItem* Node) {
    // Only version nodes have no children and a parent two levels below the root.
    const bool isVersion =
        Node && Node->parent() && Node->parent()->parent() && Node->parent()->parent()->parent();
    if (!isVersion) {
        version_ = nullptr;
        label_ = nullptr;
        pw->Clear();
        return;
    }
    // A version's label is its parent node. The preview needs that label's Body and is cleared
    // when the label has none.
    version_ = NodeData<TMediaVersion>(Node);
    label_ = NodeData<TMediaLabel>(Node->parent());
    if (label_ && label_->Body)
        pw->Show(label_->Body.get(), version_);
    else
        pw->Clear();
}

// Builds a one-item project first, so that the label dialog has an item to add its label to. When
// ExecuteNewLabelAs returns null, the local project is freed on return.
void TfmNewProjectWizard::btnBlankLabelClick() {
    auto project = std::make_unique<TMediaProject>();
    project->Name = QCoreApplication::translate("Zarvello", "New Project");
    auto item = std::make_unique<TMediaObject>();
    item->Name = QStringLiteral("Item");
    TMediaObject& added = *item;
    project->AddObject(std::move(item));
    TMediaLabel* label = ExecuteNewLabelAs(
        this, added, QCoreApplication::translate("Zarvello", "Blank Label"), QStringLiteral("Label"));
    if (!label)
        return; // the wizard stays as it was
    // The loaded template is dropped only now, so cancelling the label dialog leaves the previous
    // selection as it was.
    ForgetProject();
    project_ = std::move(project);
    label_ = label;
    version_ = label->VersionAt(0);
    accept();
}

// The dialog lives on the stack; on Cancel or close, both fields of the choice stay empty. A taken
// project, whether from a template or blank, is renamed and loses its file name, so it is no
// longer tied to the file it came from.
TNewProjectChoice ExecuteNewProjectWizard(QWidget* Parent) {
    TfmNewProjectWizard wizard(Parent);
    TNewProjectChoice choice;
    if (wizard.exec() != QDialog::Accepted)
        return choice;
    // ChosenVersion is read before TakeProject; the pointer stays valid because the project it
    // points into changes owner, not address.
    choice.Version = wizard.ChosenVersion();
    choice.Project = wizard.TakeProject();
    if (choice.Project) {
        choice.Project->Name = QCoreApplication::translate("Zarvello", "New Project");
        choice.Project->FileName.clear();
    }
    return choice;
}
