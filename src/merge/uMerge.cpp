/*
 * Builds the Project > Merge dialog and the helpers that check and read a project's data source
 * without it. TfmMerge shows the current source's file and read options; a change of file,
 * separator, encoding or header box goes through Reload, which reopens the file in the table model
 * and rewrites the message line. Source and Skipped read the dialog's state back, and ExecuteMerge
 * copies them into the project only on OK. MergeSourceProblem and MergeColumns look at the file on
 * their own.
 */
#include "merge/uMerge.h"

#include "base/Services.h"
#include "merge/MergeRecords.h"
#include "undo/UndoMngr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The separators in the order the list offers them; none is "Detect".
const QChar SeparatorChoices[] = {QChar(), QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t'),
                                  QLatin1Char(':')};

QString SeparatorName(QChar C) {
    // The four offered separators get a word for the message; any other character is shown as
    // itself.
    switch (C.unicode()) {
    case ',':
        return QCoreApplication::translate("Zarvello", "comma");
    case ';':
        return QCoreApplication::translate("Zarvello", "semicolon");
    case '\t':
        return QCoreApplication::translate("Zarvello", "tab");
    case ':':
        return QCoreApplication::translate("Zarvello", "colon");
    default:
        return QString(C);
    }
}

} // namespace

TfmMerge::TfmMerge(const TMergeSource& Current, const QSet<qint64>& Skipped, const QString& ProjectFile,
                   QWidget* parent)
    : QDialog(parent), projectFile_(ProjectFile) {
    setObjectName(QStringLiteral("fmMerge"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Merge"));

    edtFile = new QLineEdit(this);
    edtFile->setObjectName(QStringLiteral("edtFile"));
    // The path changes only through Browse and Remove, which both end in ChooseFile.
    edtFile->setReadOnly(true);
    edtFile->setPlaceholderText(QCoreApplication::translate("Zarvello", "No data file"));
    btnBrowse = new QPushButton(QCoreApplication::translate("Zarvello", "&Browse…"), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnRemove = new QPushButton(QCoreApplication::translate("Zarvello", "&Remove data source"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtFile, 1);
    fileRow->addWidget(btnBrowse);
    fileRow->addWidget(btnRemove);

    cbSeparator = new QComboBox(this);
    cbSeparator->setObjectName(QStringLiteral("cbSeparator"));
    // The item order must match SeparatorChoices, since Options turns the index straight into an
    // entry of that array.
    cbSeparator->addItems(
        {QCoreApplication::translate("Zarvello", "Detect"), QCoreApplication::translate("Zarvello", "Comma"),
         QCoreApplication::translate("Zarvello", "Semicolon"), QCoreApplication::translate("Zarvello", "Tab"),
         QCoreApplication::translate("Zarvello", "Colon")});
    cbEncoding = new QComboBox(this);
    cbEncoding->setObjectName(QStringLiteral("cbEncoding"));
    // Index 1 stands for Windows-1252 both here, in the constructor below and in Options.
    cbEncoding->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    chkHeader =
        new QCheckBox(QCoreApplication::translate("Zarvello", "First line holds the column &names"), this);
    chkHeader->setObjectName(QStringLiteral("chkHeader"));
    auto* options = new QHBoxLayout;
    auto* sepLabel = new QLabel(QCoreApplication::translate("Zarvello", "&Separator:"), this);
    sepLabel->setBuddy(cbSeparator);
    auto* encLabel = new QLabel(QCoreApplication::translate("Zarvello", "&Encoding:"), this);
    encLabel->setBuddy(cbEncoding);
    options->addWidget(sepLabel);
    options->addWidget(cbSeparator);
    options->addSpacing(12);
    options->addWidget(encLabel);
    options->addWidget(cbEncoding);
    options->addSpacing(12);
    options->addWidget(chkHeader);
    options->addStretch(1);

    model_ = new TMergeTableModel(this);
    sgRecords = new QTableView(this);
    sgRecords->setObjectName(QStringLiteral("sgRecords"));
    sgRecords->setModel(model_);
    sgRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgRecords->setWordWrap(false);
    sgRecords->horizontalHeader()->setStretchLastSection(true);
    sgRecords->verticalHeader()->setDefaultSectionSize(sgRecords->fontMetrics().height() + 6);
    sgRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnTickAll = new QPushButton(QCoreApplication::translate("Zarvello", "&Tick All"), this);
    btnTickAll->setObjectName(QStringLiteral("btnTickAll"));
    btnUntickAll = new QPushButton(QCoreApplication::translate("Zarvello", "&Untick All"), this);
    btnUntickAll->setObjectName(QStringLiteral("btnUntickAll"));
    btnOK = new QPushButton(QCoreApplication::translate("Zarvello", "OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QCoreApplication::translate("Zarvello", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnTickAll);
    buttons->addWidget(btnUntickAll);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* fileLabel = new QLabel(QCoreApplication::translate("Zarvello", "&Data file:"), this);
    // The label's mnemonic moves focus to Browse, as the line edit cannot be typed into.
    fileLabel->setBuddy(btnBrowse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addLayout(fileRow);
    layout->addLayout(options);
    layout->addWidget(sgRecords, 1);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);

    // What the project has now.
    const TMergeSource& source = Current;
    // Index 0 (Detect) stays when the stored separator matches no choice; a null separator matches
    // that first entry.
    cbSeparator->setCurrentIndex(0);
    for (int i = 0; i < int(std::size(SeparatorChoices)); ++i)
        if (SeparatorChoices[i] == source.Options.Separator)
            cbSeparator->setCurrentIndex(i);
    cbEncoding->setCurrentIndex(source.Options.Encoding == TTextEncoding::teWindows1252 ? 1 : 0);
    chkHeader->setChecked(source.Options.Header);
    // The controls are set before the signals are connected below, so none of these settings
    // starts a Reload; the stored unticked records are applied after Reload has opened the model.
    if (!source.Empty()) {
        path_ = source.Path(ProjectFile);
        Reload();
        model_->SetSkipped(Skipped);
    } else {
        ShowMessage();
    }

    connect(btnBrowse, &QPushButton::clicked, this, &TfmMerge::BrowseClicked);
    // Remove is choosing no file: path_ clears and the ticks reset.
    connect(btnRemove, &QPushButton::clicked, this, [this] { ChooseFile(QString()); });
    connect(cbSeparator, &QComboBox::currentIndexChanged, this, [this] { Reload(); });
    connect(cbEncoding, &QComboBox::currentIndexChanged, this, [this] { Reload(); });
    connect(chkHeader, &QCheckBox::toggled, this, [this] { Reload(); });
    connect(btnTickAll, &QPushButton::clicked, this, [this] { model_->TickAll(true); });
    connect(btnUntickAll, &QPushButton::clicked, this, [this] { model_->TickAll(false); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // At least 640 by 440, or larger when the layout needs it.
    resize(QSize(640, 440).expandedTo(sizeHint()));
}

TCsvOptions TfmMerge::Options() const {
    TCsvOptions o;
    // The clamp keeps an index of -1, no current item, inside the five-entry array.
    o.Separator = SeparatorChoices[std::clamp(cbSeparator->currentIndex(), 0, 4)];
    o.Encoding = cbEncoding->currentIndex() == 1 ? TTextEncoding::teWindows1252 : TTextEncoding::teUtf8;
    o.Header = chkHeader->isChecked();
    return o;
}

TMergeSource TfmMerge::Source() const {
    TMergeSource s;
    // With no file the whole source is empty, options included, which ExecuteMerge stores as
    // removing the source.
    if (path_.isEmpty())
        return s;
    s.FileName = TMergeSource::NameFor(path_, projectFile_);
    s.Options = Options();
    return s;
}

QSet<qint64> TfmMerge::Skipped() const {
    // With no file nothing is unticked, whatever the model still holds.
    return path_.isEmpty() ? QSet<qint64>() : model_->Skipped();
}

QString TfmMerge::DataPath() const {
    return path_;
}

void TfmMerge::ChooseFile(const QString& Path) {
    // Kept absolute so NameFor can later make it relative to the project file.
    path_ = Path.isEmpty() ? QString() : QFileInfo(Path).absoluteFilePath();
    // A tab-separated file says so by its name.
    if (QFileInfo(Path).suffix().compare(QLatin1String("tsv"), Qt::CaseInsensitive) == 0) {
        const QSignalBlocker block(cbSeparator);
        cbSeparator->setCurrentIndex(3);
    }
    Reload();
    // Another file: the ticks were for the records of the one before.
    model_->SetSkipped({});
}

void TfmMerge::BrowseClicked() {
    // The file dialog opens at the current file, or at the project's folder when there is none.
    const QString start = path_.isEmpty() ? QFileInfo(projectFile_).absolutePath() : path_;
    const QString file = QFileDialog::getOpenFileName(
        this, QCoreApplication::translate("Zarvello", "Choose Data File"), start,
        QCoreApplication::translate("Zarvello", "Data files (*.csv *.tsv *.txt);;All files (*)"));
    // A cancelled file dialog returns an empty name, which is ignored here since ChooseFile would
    // take it as removing the source.
    if (!file.isEmpty())
        ChooseFile(file);
}

void TfmMerge::Reload() {
    edtFile->setText(path_.isEmpty() ? QString() : QDir::toNativeSeparators(path_));
    btnRemove->setEnabled(!path_.isEmpty());
    // The model is reopened before the columns are sized and the message is written, as both read
    // its new state.
    model_->Open(path_, Options());
    sgRecords->resizeColumnsToContents();
    ShowMessage();
}

void TfmMerge::ShowMessage() {
    QString text;
    bool bad = false;
    if (path_.isEmpty()) {
        text = QCoreApplication::translate(
            "Zarvello", "The project takes no data. Choose a data file (CSV or TSV) to print one label "
                        "for each of its records.");
    } else if (!model_->Error().isEmpty() && model_->rowCount() == 0) {
        text = QCoreApplication::translate("Zarvello", "This file cannot be read as data. %1")
                   .arg(model_->Error());
        bad = true;
    } else {
        const int rows = model_->rowCount();
        const QString fields =
            model_->Columns().isEmpty()
                ? QCoreApplication::translate("Zarvello", "none")
                : QStringLiteral("${") + model_->Columns().join(QStringLiteral("}, ${")) + QLatin1Char('}');
        const QString separator = SeparatorName(model_->Separator());
        if (!model_->Error().isEmpty()) {
            // What is wrong first: the records before it are all a print would take.
            text = rows == 1
                       ? QCoreApplication::translate(
                             "Zarvello",
                             "Reading stopped. %1 Only the 1 record before it can be used. Fields: %2.")
                             .arg(model_->Error(), fields)
                       : QCoreApplication::translate(
                             "Zarvello",
                             "Reading stopped. %1 Only the %2 records before it can be used. Fields: %3.")
                             .arg(model_->Error())
                             .arg(rows)
                             .arg(fields);
            bad = true;
        } else if (model_->AtEnd()) {
            text = rows == 1
                       ? QCoreApplication::translate("Zarvello", "1 record, separated by %1. Fields: %2.")
                             .arg(separator, fields)
                       : QCoreApplication::translate("Zarvello", "%1 records, separated by %2. Fields: %3.")
                             .arg(rows)
                             .arg(separator, fields);
        } else {
            text = QCoreApplication::translate(
                       "Zarvello", "The first %1 records (more as you scroll), separated by %2. Fields: %3.")
                       .arg(rows)
                       .arg(separator, fields);
        }
        const QStringList warnings = model_->Warnings();
        if (!warnings.isEmpty())
            text += QLatin1Char(' ') + warnings.join(QLatin1Char(' '));
    }
    lblMessage->setText(text);
    // Only the two failure cases get the error colour; warnings alone keep the normal style.
    lblMessage->setStyleSheet(bad ? QStringLiteral("color: #b00020;") : QString());
}

bool ExecuteMerge(QWidget* Parent, TMergeSource& Source, QSet<qint64>& Skipped, const QString& ProjectFile) {
    TfmMerge dialog(Source, Skipped, ProjectFile, Parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const TMergeSource source = dialog.Source();
    // Skipped is taken on every OK, but only a differing source marks the project changed.
    Skipped = dialog.Skipped();
    // Only operator== is defined, hence the negation; it compares the file name and the three read
    // options.
    if (!(source == Source)) {
        Source = source;
        // The source is a setting of the project, not of its drawing: no undo step, but the project
        // has changed and must be saved.
        if (TUndoMngr* undo = Services().UndoMngr)
            undo->ChangedWithoutUndo({ckProject});
    }
    return true;
}

QString MergeSourceProblem(const TMergeSource& Source, const QString& ProjectFile) {
    if (Source.Empty())
        return {};
    const QString path = Source.Path(ProjectFile);
    const QFileInfo info(path);
    // A missing file is reported first, then an unreadable file or a folder; a readable file gives
    // no message even when its content cannot be parsed.
    if (!info.exists())
        return QCoreApplication::translate(
                   "Zarvello", "The data file of this project's merge, %1, is missing. The labels show their "
                               "fields until it is back or another file is chosen (Project > Merge…).")
            .arg(QDir::toNativeSeparators(path));
    if (!info.isReadable() || info.isDir())
        return QCoreApplication::translate("Zarvello",
                                           "The data file of this project's merge, %1, cannot be read.")
            .arg(QDir::toNativeSeparators(path));
    return {};
}

QStringList MergeColumns(const TMergeSource& Source, const QString& ProjectFile) {
    // Every failure gives an empty list rather than a message; MergeSourceProblem is what reports
    // a bad file.
    if (Source.Empty())
        return {};
    QFile f(Source.Path(ProjectFile));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    TCsvReader reader(f, Source.Options);
    if (!reader.Start())
        return {};
    // Without a header line the first record is read, so the reader has a row to count the
    // numbered columns from; with one, Start has already read the names.
    if (!Source.Options.Header)
        reader.Next();
    return reader.Columns();
}
