// TfmMerge: Project > Merge…, where the user points the project at a data file (CSV or TSV), says
// how to read it, sees its records and ticks the ones to print. OK stores the choice in the project.
#pragma once

#include "merge/MergeRun.h"

#include <QDialog>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TMergeTableModel;

class TfmMerge : public QDialog {
    Q_OBJECT
  public:
    // The dialog on a project's data source, its unticked records and the project's own file (for
    // names relative to it).
    TfmMerge(const TMergeSource& Current, const QSet<qint64>& Skipped, const QString& ProjectFile,
             QWidget* parent = nullptr);

    // The source and the unticked records as the dialog has them now (empty source: none).
    TMergeSource Source() const;
    QSet<qint64> Skipped() const;
    // The data file's full path, as chosen (empty: none).
    QString DataPath() const;
    // Opens a data file as if the user had chosen it.
    void ChooseFile(const QString& Path);
    TMergeTableModel* Model() const { return model_; }

    QLineEdit* edtFile = nullptr;
    QPushButton* btnBrowse = nullptr;
    QComboBox* cbSeparator = nullptr;
    QComboBox* cbEncoding = nullptr;
    QCheckBox* chkHeader = nullptr;
    QTableView* sgRecords = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* btnTickAll = nullptr;
    QPushButton* btnUntickAll = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    TCsvOptions Options() const;
    // Reads the data file again with the options shown.
    void Reload();
    void BrowseClicked();
    void ShowMessage();

    QString projectFile_;
    TMergeTableModel* model_ = nullptr;
    QString path_;
};

// Runs the dialog on a project's data source. On OK Source takes the data file (a name relative to
// the project file where it can be) and Skipped the unticked records; a changed source marks the
// project changed. True when the user confirmed.
bool ExecuteMerge(QWidget* Parent, TMergeSource& Source, QSet<qint64>& Skipped, const QString& ProjectFile);

// What a user should hear about the project's data source after opening it: empty when it is
// fine or there is none, else the message (a missing or unreadable data file).
QString MergeSourceProblem(const TMergeSource& Source, const QString& ProjectFile);

// The names of the columns of the project's data (${Name} takes them), for the text palette: the
// line of names, or 1, 2, … as many as the first record has. None without data or when it cannot
// be read.
QStringList MergeColumns(const TMergeSource& Source, const QString& ProjectFile);
