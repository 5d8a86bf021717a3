/*
 * Shows one project's file facts and summary values in a two-tab dialog. ShowFileFacts fills the
 * General tab once, from a QFileInfo on the project's FileName, using the size, permission and
 * time helpers for its texts. The Summary tab's editors start from the project's fields, and
 * WriteBack copies them back only when OK is pressed. The dialog holds a reference to the project,
 * so the project must outlive it; ExecuteProjectProperties keeps both alive for the whole call.
 */
#include "wizard/uProjectProperties.h"

#include "document/oMediaProject.h"
#include "wizard/WizardIcons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Divides by 1024 once for KB and again for MB. For example, 1536 bytes gives 1.50 KB, and 1048576
// bytes reaches 1024 KB and so gives 1.00 MB. The exact byte count follows in the locale's digit
// grouping; 0 gives "0.00 KB (0 bytes)".
QString FileSizeText(qint64 Size) {
    const QLocale locale;
    const double kb = double(Size) / 1024;
    const QString rounded =
        kb >= 1024 ? QCoreApplication::translate("Zarvello", "%1 MB").arg(locale.toString(kb / 1024, 'f', 2))
                   : QCoreApplication::translate("Zarvello", "%1 KB").arg(locale.toString(kb, 'f', 2));
    return QCoreApplication::translate("Zarvello", "%1 (%2 bytes)").arg(rounded, locale.toString(Size));
}

QString PermissionsText(QFileDevice::Permissions P) {
    // As a file listing shows them: owner, group, others.
    QString text;
    // The order matters: index i%3 picks r, w or x, so ExeGroup at index 5 prints x.
    const QFileDevice::Permission bits[] = {
        QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
        QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
        QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther};
    for (int i = 0; i < 9; ++i)
        text += P & bits[i] ? QLatin1Char("rwx"[i % 3]) : QLatin1Char('-');
    return text;
}

// An invalid time gives an empty string, so the label stays blank.
QString FileTimeText(const QDateTime& Time) {
    if (!Time.isValid())
        return {};
    // Converted to UTC before formatting, so the shown time does not depend on the local time
    // zone; month names come from the user's locale.
    return QLocale().toString(Time.toUTC(), QStringLiteral("d MMMM yyyy,  hh:mm:ss"));
}

namespace {

// Value labels can be selected with the mouse, so a path or a size can be copied.
QLabel* NewValue(QWidget* Parent, const char* Name) {
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QFrame* NewRule(QWidget* Parent) {
    auto* line = new QFrame(Parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Attribute boxes are disabled because they only report the file's state; WriteBack never reads
// them.
QCheckBox* NewAttribute(QWidget* Parent, const QString& Caption, const char* Name) {
    auto* box = new QCheckBox(Caption, Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setEnabled(false);
    return box;
}

} // namespace

// Builds both tabs, then fills in the file facts. The fixed size is set after that, so the size
// hint already includes the filled-in texts.
TfmProjectProperties::TfmProjectProperties(QWidget* parent, TMediaProject& Project)
    : QDialog(parent), project_(Project) {
    setObjectName(QStringLiteral("fmProjectProperties"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Project properties"));

    pcProperties = new QTabWidget(this);
    pcProperties->setObjectName(QStringLiteral("pcProperties"));

    auto* general = new QWidget(pcProperties);
    auto* picture = new QLabel(general);
    picture->setObjectName(QStringLiteral("imgProject"));
    picture->setPixmap(DiscPicture(32));
    lblName = NewValue(general, "lblName");
    lblType = NewValue(general, "lblType");
    lblLocation = NewValue(general, "lblLocation");
    lblLocation->setWordWrap(true);
    lblSize = NewValue(general, "lblSize");
    lblDosName = NewValue(general, "lblDosName");
    lblCreated = NewValue(general, "lblCreated");
    lblModified = NewValue(general, "lblModified");
    lblAccessed = NewValue(general, "lblAccessed");
    lblPermissions = NewValue(general, "lblPermissions");
    chkReadOnly = NewAttribute(general, QCoreApplication::translate("Zarvello", "Read-only"), "chkReadOnly");
    chkArchive = NewAttribute(general, QCoreApplication::translate("Zarvello", "Executable"), "chkArchive");
    chkHidden = NewAttribute(general, QCoreApplication::translate("Zarvello", "Hidden"), "chkHidden");
    chkSystem =
        NewAttribute(general, QCoreApplication::translate("Zarvello", "Not a regular file"), "chkSystem");
    // A file here has no archive or system flag; the boxes say what a file of ours can be.
    chkArchive->setVisible(false);
    chkSystem->setVisible(false);

    // Column 0 holds the captions and the picture, column 1 the values. row counts up as rows are
    // added, so inserting a row only takes one more addRow call at the right place.
    auto* g = new QGridLayout(general);
    int row = 0;
    g->addWidget(picture, row, 0);
    g->addWidget(lblName, row++, 1);
    g->addWidget(NewRule(general), row++, 0, 1, 2);
    const auto addRow = [&](const QString& caption, QWidget* value) {
        g->addWidget(new QLabel(caption, general), row, 0, Qt::AlignTop);
        g->addWidget(value, row++, 1);
    };
    addRow(QCoreApplication::translate("Zarvello", "Type:"), lblType);
    addRow(QCoreApplication::translate("Zarvello", "Location:"), lblLocation);
    addRow(QCoreApplication::translate("Zarvello", "Size:"), lblSize);
    addRow(QCoreApplication::translate("Zarvello", "Owner:"), lblDosName);
    addRow(QCoreApplication::translate("Zarvello", "Permissions:"), lblPermissions);
    g->addWidget(NewRule(general), row++, 0, 1, 2);
    addRow(QCoreApplication::translate("Zarvello", "Created:"), lblCreated);
    addRow(QCoreApplication::translate("Zarvello", "Modified:"), lblModified);
    addRow(QCoreApplication::translate("Zarvello", "Accessed:"), lblAccessed);
    g->addWidget(NewRule(general), row++, 0, 1, 2);
    auto* attributes = new QGridLayout;
    attributes->addWidget(chkReadOnly, 0, 0);
    attributes->addWidget(chkArchive, 0, 1);
    attributes->addWidget(chkHidden, 1, 0);
    attributes->addWidget(chkSystem, 1, 1);
    g->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Attributes:"), general), row, 0,
                 Qt::AlignTop);
    g->addLayout(attributes, row++, 1);
    // Column 1 takes the spare width and the row after the last one takes the spare height, which
    // keeps all rows packed at the top.
    g->setColumnStretch(1, 1);
    g->setRowStretch(row, 1);
    pcProperties->addTab(general, QCoreApplication::translate("Zarvello", "General"));

    auto* summary = new QWidget(pcProperties);
    const auto newEdit = [summary](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, summary);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    edtTitle = newEdit("edtTitle", Project.Title);
    edtSubject = newEdit("edtSubject", Project.Subject);
    edtAuthor = newEdit("edtAuthor", Project.Author);
    edtCompany = newEdit("edtCompany", Project.Company);
    edtCategory = newEdit("edtCategory", Project.Category);
    edtKeywords = newEdit("edtKeywords", Project.Keywords);
    txtComments = new QPlainTextEdit(Project.Comments, summary);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    txtComments->setFixedHeight(110);
    auto* form = new QFormLayout(summary);
    form->addRow(QCoreApplication::translate("Zarvello", "Title:"), edtTitle);
    form->addRow(QCoreApplication::translate("Zarvello", "Subject:"), edtSubject);
    form->addRow(QCoreApplication::translate("Zarvello", "Author:"), edtAuthor);
    form->addRow(QCoreApplication::translate("Zarvello", "Company:"), edtCompany);
    form->addRow(QCoreApplication::translate("Zarvello", "Category:"), edtCategory);
    form->addRow(QCoreApplication::translate("Zarvello", "Keywords:"), edtKeywords);
    form->addRow(QCoreApplication::translate("Zarvello", "Comments:"), txtComments);
    pcProperties->addTab(summary, QCoreApplication::translate("Zarvello", "Summary"));

    btnOK = new QPushButton(QCoreApplication::translate("Zarvello", "OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QCoreApplication::translate("Zarvello", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = new QPushButton(QCoreApplication::translate("Zarvello", "&Help"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcProperties, 1);
    layout->addLayout(buttons);

    // OK writes the summary values before closing; Cancel closes without touching the project.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        WriteBack();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    ShowFileFacts();
    setFixedSize(QSize(366, 409).expandedTo(sizeHint()));
}

// A project without a file name, or whose file no longer exists, shows its Name and blanks every
// fact and box.
void TfmProjectProperties::ShowFileFacts() {
    const QFileInfo info(project_.FileName);
    lblName->setText(project_.FileName.isEmpty() ? project_.Name : info.fileName());
    const bool found = !project_.FileName.isEmpty() && info.exists();
    if (!found) {
        for (QLabel* l : {lblType, lblLocation, lblSize, lblDosName, lblPermissions, lblCreated, lblModified,
                          lblAccessed})
            l->clear();
        for (QCheckBox* c : {chkReadOnly, chkArchive, chkHidden, chkSystem})
            c->setChecked(false);
        return;
    }
    // The type comes from the suffix alone, ignoring case: "a.ZVT" counts as a template, and any
    // other suffix leaves the type blank.
    const QString ext = info.suffix().toLower();
    lblType->setText(ext == QLatin1String("zvp") ? QCoreApplication::translate("Zarvello", "Zarvello Project")
                     : ext == QLatin1String("zvt")
                         ? QCoreApplication::translate("Zarvello", "Zarvello Template")
                         : QString());
    lblLocation->setText(info.absolutePath() + u'/');
    lblSize->setText(FileSizeText(info.size()));
    // Shows the owner alone when there is no group name, otherwise "owner (group staff)".
    lblDosName->setText(
        info.group().isEmpty()
            ? info.owner()
            : QCoreApplication::translate("Zarvello", "%1 (group %2)").arg(info.owner(), info.group()));
    lblPermissions->setText(PermissionsText(info.permissions()));
    // Falls back to the metadata change time where the file system keeps no birth time; if both
    // are invalid, the text is empty.
    lblCreated->setText(
        FileTimeText(info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime()));
    lblModified->setText(FileTimeText(info.lastModified()));
    lblAccessed->setText(FileTimeText(info.lastRead()));
    // Read-only means the owner lacks write permission, matching the second letter of the
    // permission string. The hidden boxes are filled as well.
    chkReadOnly->setChecked(!(info.permissions() & QFileDevice::WriteOwner));
    chkArchive->setChecked(info.permissions() & QFileDevice::ExeOwner);
    chkHidden->setChecked(info.isHidden());
    // Checked for directories and any other entry at the path that is not a regular file.
    chkSystem->setChecked(!info.isFile());
}

// Overwrites all seven summary fields, unchanged ones too; the file facts are never written.
void TfmProjectProperties::WriteBack() {
    project_.Title = edtTitle->text();
    project_.Subject = edtSubject->text();
    project_.Author = edtAuthor->text();
    project_.Company = edtCompany->text();
    project_.Category = edtCategory->text();
    project_.Keywords = edtKeywords->text();
    project_.Comments = txtComments->toPlainText();
}

// True only after OK, which is also the only path that calls WriteBack.
bool ExecuteProjectProperties(QWidget* Parent, TMediaProject& Project) {
    TfmProjectProperties dialog(Parent, Project);
    return dialog.exec() == QDialog::Accepted;
}
