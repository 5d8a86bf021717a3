// The new-project wizard: lists the project templates beside the program as a tree, loads the one
// the user points at, shows its items, labels and versions and previews the chosen version. On OK
// the caller takes the loaded project.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TMediaLabel;
class TMediaProject;
class TMediaVersion;
class TPreviewBox;

enum TTemplateItemKind { tkFile = 2, tkFolder = 3 };

// A node of the template tree; owns its children, in the order found.
struct TTemplateItem {
    int ItemKind = tkFolder;
    QString Name;
    QString Path; // a folder's ends in "/"
    std::vector<std::unique_ptr<TTemplateItem>> Items;
};

class TfmNewProjectWizard : public QDialog {
    Q_OBJECT
  public:
    explicit TfmNewProjectWizard(QWidget* parent = nullptr);
    ~TfmNewProjectWizard() override;

    // Hands over the loaded project; the wizard no longer frees it.
    std::unique_ptr<TMediaProject> TakeProject();
    const TMediaProject* Project() const { return project_.get(); }
    // The version chosen in the project tree (none before a file is chosen or when it has none).
    TMediaVersion* ChosenVersion() const { return version_; }
    TMediaLabel* ChosenLabel() const { return label_; }
    // The relative folder the tree shows.
    const QString& TemplateFolder() const { return folder_; }
    const TTemplateItem* RootItem() const { return root_.get(); }

    // Rebuilds the template tree from the current folder and selects its root.
    void BuildTemplateTree();
    void tcTemplatesChange(int Index);
    void tvChange(QTreeWidgetItem* Node);
    void tvWorkspaceChange(QTreeWidgetItem* Node);
    // "Blank label on a stock...": the label dialog's catalogue; the stock chosen there becomes a
    // project of one item, one label and one empty version, and the wizard closes with OK.
    void btnBlankLabelClick();

  private:
    void FillWorkspace();
    void ForgetProject();

    QString folder_;
    std::unique_ptr<TTemplateItem> root_;
    std::unique_ptr<TMediaProject> project_;
    TMediaVersion* version_ = nullptr;
    TMediaLabel* label_ = nullptr;

    QTabBar* tcTemplates = nullptr;
    QTreeWidget* tv = nullptr;
    QStackedWidget* pcProject = nullptr;
    QTreeWidget* tvWorkspace = nullptr;
    TPreviewBox* pw = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnBlankLabel = nullptr;
};

// What the wizard hands to the main window: the project, already named "New Project" and without a
// file name, and the version to open first (none: the first version of the project).
struct TNewProjectChoice {
    std::unique_ptr<TMediaProject> Project;
    TMediaVersion* Version = nullptr;
};

// Runs the wizard modally; an empty Project when it was cancelled.
TNewProjectChoice ExecuteNewProjectWizard(QWidget* Parent);
