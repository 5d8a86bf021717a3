// A project's merge source and a merge run: which data file a project takes its records from (and
// how to read it), and the labels a print or an export makes of it — the records chosen, each as many
// times as asked, placed on the sheet's positions from a start position on, sheet after sheet.
#pragma once

#include "merge/CsvReader.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Where a project's records come from.
struct TMergeSource {
    QString FileName; // relative to the project's folder when it lies there or below, else absolute
    TCsvOptions Options;

    bool operator==(const TMergeSource& O) const {
        return FileName == O.FileName && Options.Separator == O.Options.Separator &&
               Options.Encoding == O.Options.Encoding && Options.Header == O.Options.Header;
    }
    bool Empty() const { return FileName.isEmpty(); }

    // The data file's path for a project saved as ProjectFile (or not saved yet: empty).
    QString Path(const QString& ProjectFile) const;
    // FileName for a data file chosen at Path, for a project saved as ProjectFile.
    static QString NameFor(const QString& Path, const QString& ProjectFile);

    // For the project file.
    QByteArray ToJson() const;
    static std::optional<TMergeSource> FromJson(const QByteArray& Json, QString* Error = nullptr);
};

// What a run prints.
struct TMergeChoice {
    qint64 First = 1;          // the first record (counted from 1)
    qint64 Last = -1;          // the last one; -1 for all to the end
    QSet<qint64> Skipped;      // records the user unticked
    int Copies = 1;            // of each record
    bool Collate = false;      // whole runs one after the other (A B C A B C) instead of A A B B C C
    QString CopiesColumn;      // a column that says how many of each record (as "Qty"); empty: Copies
    int StartPosition = 1;     // on the first sheet (positions before it are used)
    int PositionsPerSheet = 1; // the body's print positions
};

// One label of the run.
struct TMergeLabel {
    qint64 Record = 0; // counted from 1
    QStringList Values;
    int Copy = 0;     // 0 for the first copy
    int Sheet = 0;    // counted from 0
    int Position = 0; // on its sheet, counted from 0
};

// Walks the labels of a run, one at a time; the data file is read as it goes (a collated run reads
// it once per copy).
class TMergeLabels {
  public:
    TMergeLabels(const QString& DataFile, const TCsvOptions& Options, const TMergeChoice& Choice);

    // False (with Error set) when the data cannot be read.
    bool Start();
    std::optional<TMergeLabel> Next();
    QStringList Columns() const { return columns_; }
    QString Error() const { return error_; }
    // What the reader and the copy column warned about, once each.
    QStringList Warnings() const;

  private:
    bool Open();
    // The next record of the choice, or none at the end of this pass.
    std::optional<std::pair<qint64, QStringList>> NextRecord();
    int CopiesOf(const QStringList& Values);

    QString file_;
    TCsvOptions options_;
    TMergeChoice choice_;
    std::unique_ptr<QFile> device_;
    std::unique_ptr<TCsvReader> reader_;
    QStringList columns_;
    qsizetype copiesColumn_ = -1;
    QString error_;
    qint64 record_ = 0;
    qint64 placed_ = 0; // labels placed so far, with the used positions before the start
    int pass_ = 0;      // a collated run's copy
    std::optional<std::pair<qint64, QStringList>> current_;
    int currentCopies_ = 0;
    int currentCopy_ = 0;
    qint64 badCopies_ = 0;
    qint64 firstBadCopies_ = 0;
    QStringList readerWarnings_;
};
