/*
 * Keeps where a project's merge data lives and turns a merge choice into a stream of labels.
 * TMergeSource resolves its stored file name against the project's folder and round-trips through
 * compact JSON for the project file. TMergeLabels needs Start before Next: Start opens the CSV
 * reader, keeps the column names and finds the copies column. Each Next then pulls records through
 * NextRecord, which filters by First, Last and Skipped, and gives each label a sheet and a
 * position from one running count. A collated run reopens the file once per copy, so record
 * numbers restart each pass and warnings are taken from the first pass only.
 */
#include "merge/MergeRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The most copies one record may ask for in its copies column: more is a typing slip.
constexpr int MaxCopies = 10'000;

} // namespace

// ---------------------------------------------------------------------------------------------
// The merge source

QString TMergeSource::Path(const QString& ProjectFile) const {
    // An empty name, an absolute one, or an unsaved project leaves nothing to resolve against, so
    // the name is returned as stored.
    if (FileName.isEmpty() || QFileInfo(FileName).isAbsolute() || ProjectFile.isEmpty())
        return FileName;
    // Example: FileName "data/a.csv" with project "/p/x.prj" gives "/p/data/a.csv".
    return QDir(QFileInfo(ProjectFile).absolutePath()).filePath(FileName);
}

QString TMergeSource::NameFor(const QString& Path, const QString& ProjectFile) {
    const QString absolute = QFileInfo(Path).absoluteFilePath();
    if (ProjectFile.isEmpty())
        return absolute;
    // Example: for project /p/x.prj a file at /p/data/a.csv gives "data/a.csv", while one at
    // /q/a.csv gives "../q/a.csv", which starts with "..", so its absolute path is kept.
    const QString relative = QDir(QFileInfo(ProjectFile).absolutePath()).relativeFilePath(absolute);
    // Beside the project or below it: the project and its data move together.
    return relative.startsWith(QLatin1String("..")) ? absolute : relative;
}

QByteArray TMergeSource::ToJson() const {
    QJsonObject o;
    o[QStringLiteral("file")] = FileName;
    // A null separator is written as an empty string; FromJson leaves the separator at its default
    // for anything that is not exactly one character.
    o[QStringLiteral("separator")] = Options.Separator.isNull() ? QString() : QString(Options.Separator);
    // Only two encodings are written; any other value is stored as "utf-8".
    o[QStringLiteral("encoding")] = Options.Encoding == TTextEncoding::teWindows1252
                                        ? QStringLiteral("windows-1252")
                                        : QStringLiteral("utf-8");
    o[QStringLiteral("header")] = Options.Header;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<TMergeSource> TMergeSource::FromJson(const QByteArray& Json, QString* Error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(Json, &pe);
    // Only the "file" key must be present and a string: a missing separator keeps the default, a
    // missing or unknown encoding becomes UTF-8, and a missing header reads as true.
    if (pe.error != QJsonParseError::NoError || !doc.isObject() ||
        !doc.object().value(QStringLiteral("file")).isString()) {
        if (Error)
            *Error = QStringLiteral("the merge data settings are not readable");
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    TMergeSource s;
    s.FileName = o.value(QStringLiteral("file")).toString();
    const QString separator = o.value(QStringLiteral("separator")).toString();
    if (separator.size() == 1)
        s.Options.Separator = separator[0];
    s.Options.Encoding = o.value(QStringLiteral("encoding")).toString() == QLatin1String("windows-1252")
                             ? TTextEncoding::teWindows1252
                             : TTextEncoding::teUtf8;
    s.Options.Header = o.value(QStringLiteral("header")).toBool(true);
    return s;
}

// ---------------------------------------------------------------------------------------------
// The labels of a run

TMergeLabels::TMergeLabels(const QString& DataFile, const TCsvOptions& Options, const TMergeChoice& Choice)
    : file_(DataFile), options_(Options), choice_(Choice) {
    // PositionsPerSheet of at least 1 keeps the division and modulo in Next defined; StartPosition
    // is then held to 1..PositionsPerSheet (7 on a 4-position sheet becomes 4), Copies to
    // 0..MaxCopies and First to at least 1.
    choice_.PositionsPerSheet = std::max(1, choice_.PositionsPerSheet);
    choice_.StartPosition = std::clamp(choice_.StartPosition, 1, choice_.PositionsPerSheet);
    choice_.Copies = std::clamp(choice_.Copies, 0, MaxCopies);
    choice_.First = std::max<qint64>(1, choice_.First);
}

bool TMergeLabels::Open() {
    // The old reader is dropped before the device is replaced, since it was built on the old
    // device.
    reader_.reset();
    device_ = std::make_unique<QFile>(file_);
    if (!device_->open(QIODevice::ReadOnly)) {
        error_ = QCoreApplication::translate("Zarvello", "Cannot read the data file \"%1\": %2.")
                     .arg(file_, device_->errorString());
        return false;
    }
    reader_ = std::make_unique<TCsvReader>(*device_, options_);
    if (!reader_->Start()) {
        error_ = QCoreApplication::translate("Zarvello", "The data file \"%1\" cannot be read. %2")
                     .arg(QFileInfo(file_).fileName(), reader_->Error());
        return false;
    }
    // Numbering restarts with every open, so each collated pass counts records from 1 again and
    // Skipped, First and Last match the same records each time.
    record_ = 0;
    return true;
}

bool TMergeLabels::Start() {
    // placed_ starts at the used positions before the start: StartPosition 3 counts two, so the
    // first label lands at position 2, counted from 0.
    placed_ = choice_.StartPosition - 1;
    if (!Open())
        return false;
    columns_ = reader_->Columns();
    // The first column whose name matches case-insensitively wins; a named column the data lacks
    // fails the start instead of falling back to Copies.
    if (!choice_.CopiesColumn.isEmpty()) {
        for (qsizetype i = 0; i < columns_.size() && copiesColumn_ < 0; ++i)
            if (columns_[i].compare(choice_.CopiesColumn, Qt::CaseInsensitive) == 0)
                copiesColumn_ = i;
        if (copiesColumn_ < 0) {
            error_ = QCoreApplication::translate("Zarvello",
                                                 "The data has no column \"%1\" to take the copies from.")
                         .arg(choice_.CopiesColumn);
            return false;
        }
    }
    return true;
}

std::optional<std::pair<qint64, QStringList>> TMergeLabels::NextRecord() {
    while (reader_) {
        std::optional<QStringList> row = reader_->Next();
        if (!row) {
            // A stop caused by a reader error sets error_, which makes every later Next return
            // none; a clean end on the first pass keeps the reader's warnings, as later passes
            // read the same file again.
            if (!reader_->Error().isEmpty())
                error_ = QCoreApplication::translate("Zarvello", "The data file \"%1\" cannot be read. %2")
                             .arg(QFileInfo(file_).fileName(), reader_->Error());
            else if (pass_ == 0)
                readerWarnings_ = reader_->Warnings();
            return std::nullopt;
        }
        ++record_;
        // Records before First and unticked ones are still counted, so record numbers stay those
        // of the file.
        if (record_ < choice_.First || choice_.Skipped.contains(record_))
            continue;
        // Past Last the pass ends without reading the rest of the file.
        if (choice_.Last >= 0 && record_ > choice_.Last) {
            if (pass_ == 0)
                readerWarnings_ = reader_->Warnings();
            return std::nullopt;
        }
        return std::make_pair(record_, *row);
    }
    return std::nullopt;
}

int TMergeLabels::CopiesOf(const QStringList& Values) {
    // With no copies column every record takes choice_.Copies; with one, an empty cell means 1 and
    // "0" means the record is left out. Example: "3" gives 3, while "abc" or "20000" give 1 and
    // count as a bad copy count.
    if (copiesColumn_ < 0)
        return choice_.Copies;
    const QString text = Values.value(copiesColumn_).trimmed();
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok && n >= 0 && n <= MaxCopies)
        return n;
    // A count that is no count: the record prints once, and the user hears of it (once per record,
    // however many passes a collated run makes).
    if (pass_ == 0 && badCopies_++ == 0)
        firstBadCopies_ = record_;
    return 1;
}

std::optional<TMergeLabel> TMergeLabels::Next() {
    if (!error_.isEmpty())
        return std::nullopt;
    auto place = [this](qint64 Record, const QStringList& Values, int Copy) {
        // Sheet and position both come from placed_: with 4 positions per sheet and placed_ at 6,
        // the label goes on sheet 1, position 2.
        TMergeLabel l{Record, Values, Copy, int(placed_ / choice_.PositionsPerSheet),
                      int(placed_ % choice_.PositionsPerSheet)};
        ++placed_;
        return l;
    };
    // Uncollated: a record is returned currentCopies_ times in a row before the next is read; one
    // with 0 copies is read and passed over.
    if (!choice_.Collate) {
        for (;;) {
            if (current_ && currentCopy_ < currentCopies_)
                return place(current_->first, current_->second, currentCopy_++);
            current_ = NextRecord();
            if (!current_)
                return std::nullopt;
            currentCopies_ = CopiesOf(current_->second);
            currentCopy_ = 0;
        }
    }
    // Collated: one pass over the data per copy; a record takes part in the passes its copies reach.
    for (;;) {
        std::optional<std::pair<qint64, QStringList>> r = NextRecord();
        if (r) {
            // Later passes without a copies column take choice_.Copies directly; with one, the
            // cell is read again from the freshly read row.
            const int copies = pass_ == 0 || copiesColumn_ >= 0 ? CopiesOf(r->second) : choice_.Copies;
            if (copies > pass_) {
                // currentCopies_ keeps the highest count seen, which sets how many passes run:
                // records asking 1, 3 and 2 copies make three passes, the last printing only the
                // second record.
                currentCopies_ = std::max(currentCopies_, copies);
                return place(r->first, r->second, pass_);
            }
            continue;
        }
        // At a pass's end the run stops on a read error, when no record asks for another copy or
        // when the file cannot be reopened; otherwise Open restarts from the first record. With
        // every count at 0, currentCopies_ stays 0 and the run ends after one pass.
        if (!error_.isEmpty() || ++pass_ >= currentCopies_ || !Open())
            return std::nullopt;
    }
}

QStringList TMergeLabels::Warnings() const {
    QStringList out = readerWarnings_;
    // One summary line covers all bad copy counts, naming how many and the first record that had
    // one.
    if (badCopies_ > 0)
        out << QCoreApplication::translate(
                   "Zarvello", "%1 of the copy counts in \"%2\" were no whole numbers from 0 to %3; those "
                               "records printed "
                               "once (the first is record %4).")
                   .arg(badCopies_)
                   .arg(choice_.CopiesColumn)
                   .arg(MaxCopies)
                   .arg(firstBadCopies_);
    return out;
}
