/*
 * Serves the rows of a CSV data file in two ways. TMergeTableModel keeps a reader open and feeds a
 * Qt view in blocks of FetchRows through canFetchMore and fetchMore, keeping ticks as a set of
 * unticked record numbers counted from 1. TMergeRecords returns one record by number: it reads
 * forward with its own reader, reopens the file to go back, and keeps the last records read. A
 * second thread, using a separate file and reader, counts all the records and then hands the count
 * and the last records to the object's thread through a queued call.
 */
#include "merge/MergeRecords.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

namespace {

// Opens the file read-only, or returns null with a translated message that names the path and the
// system's reason.
std::unique_ptr<QFile> OpenData(const QString& Path, QString& Error) {
    auto f = std::make_unique<QFile>(Path);
    if (!f->open(QIODevice::ReadOnly)) {
        Error = QCoreApplication::translate("Zarvello", "The data file %1 cannot be opened: %2.")
                    .arg(Path, f->errorString());
        return nullptr;
    }
    return f;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The table

TMergeTableModel::TMergeTableModel(QObject* parent) : QAbstractTableModel(parent) {}

bool TMergeTableModel::Open(const QString& Path, const TCsvOptions& Options) {
    // Everything is cleared inside the reset, and ended_ stays true unless the header reads, so a
    // failed open leaves an empty model that does not fetch.
    beginResetModel();
    rows_.clear();
    columns_.clear();
    reader_.reset();
    file_.reset();
    error_.clear();
    ended_ = true;
    allUnticked_ = false;
    bool ok = false;
    if (!Path.isEmpty()) {
        file_ = OpenData(Path, error_);
        if (file_) {
            reader_ = std::make_unique<TCsvReader>(*file_, Options);
            if (reader_->Start()) {
                ended_ = false;
                Append(ReadRows(FetchRows));
                // The columns are taken after the first rows are read, because without a header a
                // longer row can add columns.
                columns_ = reader_->Columns();
                ok = true;
            } else {
                error_ = reader_->Error();
            }
        }
    }
    endResetModel();
    return ok;
}

std::vector<QStringList> TMergeTableModel::ReadRows(int Count) {
    std::vector<QStringList> rows;
    // A missing row ends reading for good. error_ takes the reader's error, which is empty at a
    // plain end.
    for (int i = 0; i < Count && !ended_; ++i) {
        std::optional<QStringList> row = reader_->Next();
        if (!row) {
            ended_ = true;
            error_ = reader_->Error();
            break;
        }
        rows.push_back(std::move(*row));
    }
    return rows;
}

void TMergeTableModel::Append(std::vector<QStringList> Rows) {
    for (QStringList& row : Rows) {
        // After TickAll(false), each new row is unticked as it arrives: with 1000 rows held, the
        // next row is record 1001.
        if (allUnticked_)
            skipped_.insert(qint64(rows_.size()) + 1);
        rows_.push_back(std::move(row));
    }
}

QStringList TMergeTableModel::Warnings() const {
    return reader_ ? reader_->Warnings() : QStringList();
}

void TMergeTableModel::SetSkipped(const QSet<qint64>& Skipped) {
    skipped_ = Skipped;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 0), {Qt::CheckStateRole});
}

void TMergeTableModel::TickAll(bool On) {
    skipped_.clear();
    allUnticked_ = !On;
    // Unticking all marks every row read so far and, through allUnticked_, every row read later.
    // Ticking all clears both.
    if (!On)
        for (qint64 n = 1; n <= qint64(rows_.size()); ++n)
            skipped_.insert(n);
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 0), {Qt::CheckStateRole});
}

int TMergeTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int TMergeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TMergeTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const QStringList& row = rows_[std::size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // A row with fewer fields than there are columns shows the rest as empty.
        QString value = index.column() < row.size() ? row[index.column()] : QString();
        // A cell shows one line; the tooltip the whole value.
        if (role == Qt::DisplayRole) {
            value.replace(QLatin1Char('\n'), QChar(0x21B5));
            // For example, a 250-character value shows its first 200 characters and an ellipsis,
            // and each line break shows as a return-arrow sign.
            if (value.size() > 200)
                value = value.left(200) + QChar(0x2026);
        }
        return value;
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
        return skipped_.contains(qint64(index.row()) + 1) ? Qt::Unchecked : Qt::Checked;
    return {};
}

bool TMergeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0)
        return false;
    const qint64 n = qint64(index.row()) + 1;
    // Anything other than Checked, including PartiallyChecked, unticks the record.
    if (value.toInt() == Qt::Checked)
        skipped_.remove(n);
    else
        skipped_.insert(n);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TMergeTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TMergeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < columns_.size() ? columns_[section] : QString();
}

bool TMergeTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !ended_;
}

void TMergeTableModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || ended_)
        return;
    std::vector<QStringList> rows = ReadRows(FetchRows);
    // Without a line of names a longer row adds columns.
    const QStringList columns = reader_->Columns();
    // Columns are inserted before the rows, so the view already has the wider column set when the
    // rows arrive. For example, 3 columns growing to 5 inserts sections 3 and 4.
    if (columns.size() > columns_.size()) {
        beginInsertColumns({}, int(columns_.size()), int(columns.size()) - 1);
        columns_ = columns;
        endInsertColumns();
    }
    if (!rows.empty()) {
        const int before = int(rows_.size());
        beginInsertRows({}, before, before + int(rows.size()) - 1);
        Append(std::move(rows));
        endInsertRows();
    }
}

// ---------------------------------------------------------------------------------------------
// Record by record

TMergeRecords::TMergeRecords(const QString& Path, const TCsvOptions& Options, QObject* parent)
    : QObject(parent), path_(Path), options_(Options) {}

TMergeRecords::~TMergeRecords() {
    // stop_ makes the counting loop end after its current row; join then waits for the thread,
    // which uses this.
    stop_ = true;
    if (counter_.joinable())
        counter_.join();
}

bool TMergeRecords::Reopen() {
    // The reader goes first because it refers to the file that the next line replaces.
    reader_.reset();
    file_ = OpenData(path_, error_);
    read_ = 0;
    if (!file_)
        return false;
    reader_ = std::make_unique<TCsvReader>(*file_, options_);
    if (!reader_->Start()) {
        error_ = reader_->Error();
        reader_.reset();
        return false;
    }
    columns_ = reader_->Columns();
    return true;
}

bool TMergeRecords::Start() {
    if (!Reopen())
        return false;
    CountInBackground();
    return true;
}

void TMergeRecords::Keep(std::deque<std::pair<qint64, QStringList>>& Into, qint64 N,
                         const QStringList& Values) {
    Into.emplace_back(N, Values);
    if (Into.size() > KeepRecords)
        Into.pop_front();
}

std::optional<QStringList> TMergeRecords::Record(qint64 N) {
    // Once the count is known, numbers past it fail at once without any reading.
    if (N < 1 || (count_ >= 0 && N > count_))
        return std::nullopt;
    // Kept records are returned without reading: recent_ holds those around the last one read, and
    // tail_ holds those at the end of the file.
    for (const auto* kept : {&recent_, &tail_})
        for (const auto& [n, values] : *kept)
            if (n == N)
                return values;
    // Going back to a record that is not kept, or having no reader after a failure, means reading
    // again from the start. With read_ at 1000 and record 500 not kept, the file is reopened and
    // 500 records are read; asking for record 2000 instead reads on from record 1000.
    if ((N <= read_ || !reader_) && !Reopen())
        return std::nullopt;
    while (read_ < N) {
        std::optional<QStringList> row = reader_->Next();
        if (!row) {
            // At a plain end error_ is left as it was; only a reader error replaces it.
            if (!reader_->Error().isEmpty())
                error_ = reader_->Error();
            return std::nullopt;
        }
        ++read_;
        // Without a line of names a longer row adds columns.
        columns_ = reader_->Columns();
        Keep(recent_, read_, *row);
    }
    // The loop runs at least once and has just kept record N, so record N is the newest entry.
    return recent_.back().second;
}

void TMergeRecords::CountInBackground() {
    // The thread copies the path and options and reads with its own QFile and reader, so the only
    // member it touches while counting is stop_.
    counter_ = std::thread([this, path = path_, options = options_] {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        TCsvReader reader(f, options);
        if (!reader.Start())
            return;
        qint64 n = 0;
        std::deque<std::pair<qint64, QStringList>> tail;
        while (!stop_) {
            std::optional<QStringList> row = reader.Next();
            if (!row)
                break;
            ++n;
            Keep(tail, n, *row);
        }
        // A stopped count posts nothing, because the object is being destroyed.
        if (stop_)
            return;
        // An error further on ends the records there, as it ends them for printing.
        QMetaObject::invokeMethod(
            this,
            [this, n, tail = std::move(tail)]() mutable {
                count_ = n;
                tail_ = std::move(tail);
                emit Counted(n);
            },
            Qt::QueuedConnection);
    });
}
