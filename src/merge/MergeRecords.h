// The records of a data file as the windows show them: a table that reads the file as the user
// scrolls, and the record by record access of the label window's record bar, which counts the
// records in the background so that a large file never holds the window up.
#pragma once

#include "merge/CsvReader.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QSet>

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// The records of a data file in a table: the first rows at once, more each time the view scrolls
// near the end (fetchMore), never the whole file up front. Column 0 carries each record's tick.
class TMergeTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Rows read at once and by each further fetch.
    static constexpr int FetchRows = 1000;

    explicit TMergeTableModel(QObject* parent = nullptr);

    // Opens a data file and reads its first rows; false, with Error set, when it cannot be read
    // at all. An error further on keeps the rows before it.
    bool Open(const QString& Path, const TCsvOptions& Options);
    QString Error() const { return error_; }
    QStringList Warnings() const;
    QStringList Columns() const { return columns_; }
    QChar Separator() const { return reader_ ? reader_->Separator() : QChar(); }
    // True once every record has been read.
    bool AtEnd() const { return ended_; }

    // Records (counted from 1) the user unticked; records not read yet keep their ticks.
    QSet<qint64> Skipped() const { return skipped_; }
    void SetSkipped(const QSet<qint64>& Skipped);
    void TickAll(bool On);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    // Up to Count further rows of the reader; Append takes them in (with their ticks).
    std::vector<QStringList> ReadRows(int Count);
    void Append(std::vector<QStringList> Rows);

    std::unique_ptr<QFile> file_;
    std::unique_ptr<TCsvReader> reader_;
    QStringList columns_;
    std::vector<QStringList> rows_;
    QSet<qint64> skipped_;
    bool allUnticked_ = false; // records not read yet come in unticked
    bool ended_ = true;
    QString error_;
};

// One record at a time by number, for the record bar. Records are read forward from the start as
// needed, the last ones read are kept, and a background pass counts the records (keeping the last
// few, so that "last" and the steps back from it are at hand).
class TMergeRecords : public QObject {
    Q_OBJECT
  public:
    TMergeRecords(const QString& Path, const TCsvOptions& Options, QObject* parent = nullptr);
    ~TMergeRecords() override;

    // Opens the file and starts the count; false, with Error set, when it cannot be read.
    bool Start();
    QString Error() const { return error_; }
    QStringList Columns() const { return columns_; }
    // The values of record N (from 1), or none beyond the last record or on an error.
    std::optional<QStringList> Record(qint64 N);
    // How many records there are; -1 until the count is known.
    qint64 Count() const { return count_; }

  signals:
    // The background pass has counted the records.
    void Counted(qint64 Count);

  private:
    bool Reopen();
    static void Keep(std::deque<std::pair<qint64, QStringList>>& Into, qint64 N, const QStringList& Values);
    void CountInBackground();

    // Records kept around the one last read, and at the end of the file.
    static constexpr std::size_t KeepRecords = 256;

    QString path_;
    TCsvOptions options_;
    std::unique_ptr<QFile> file_;
    std::unique_ptr<TCsvReader> reader_;
    qint64 read_ = 0; // records the reader has returned
    QStringList columns_;
    QString error_;
    qint64 count_ = -1;
    std::deque<std::pair<qint64, QStringList>> recent_, tail_;
    std::atomic<bool> stop_{false};
    std::thread counter_;
};
