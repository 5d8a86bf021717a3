// The project dialog: what the file system knows of the project's file, and the project's summary
// values (title, subject, author, ...), which OK writes back.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QFileDevice>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TMediaProject;

class TfmProjectProperties : public QDialog {
    Q_OBJECT
  public:
    TfmProjectProperties(QWidget* parent, TMediaProject& Project);

    // Writes the summary values into the project (what OK does before closing).
    void WriteBack();

    QTabWidget* pcProperties = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblLocation = nullptr;
    QLabel* lblSize = nullptr;
    QLabel* lblDosName = nullptr; // the file's owner and group
    QLabel* lblPermissions = nullptr;
    QLabel* lblCreated = nullptr;
    QLabel* lblModified = nullptr;
    QLabel* lblAccessed = nullptr;
    QCheckBox* chkReadOnly = nullptr;
    QCheckBox* chkArchive = nullptr;
    QCheckBox* chkHidden = nullptr;
    QCheckBox* chkSystem = nullptr;
    QLineEdit* edtTitle = nullptr;
    QLineEdit* edtSubject = nullptr;
    QLineEdit* edtAuthor = nullptr;
    QLineEdit* edtCompany = nullptr;
    QLineEdit* edtCategory = nullptr;
    QLineEdit* edtKeywords = nullptr;
    QPlainTextEdit* txtComments = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

  private:
    void ShowFileFacts();

    TMediaProject& project_;
};

// "1.50 KB (1,536 bytes)" in the user's locale; megabytes from 1,024 KB on.
QString FileSizeText(qint64 Size);
// "rw-r--r--": read, write and execute for the owner, the group and others.
QString PermissionsText(QFileDevice::Permissions P);
// "5 March 2026,  14:07:09", in UTC as the file system keeps it; empty for an unknown time.
QString FileTimeText(const QDateTime& Time);

// "Project Properties": true after OK has written the summary values into the project.
bool ExecuteProjectProperties(QWidget* Parent, TMediaProject& Project);
