// Merge data: records of a CSV or TSV file (RFC 4180: quoted fields, doubled quotes, line breaks
// inside quotes), read one at a time as the label window and printing need them. The separator is
// chosen or found in the first line (comma, semicolon, tab or colon); the text is UTF-8, with or
// without a byte-order mark, or Windows-1252 when the user says so; a first line of column names is
// optional (without one the columns are called 1, 2, …).
#pragma once

#include <QChar>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

class QIODevice;

enum class TTextEncoding { teUtf8, teWindows1252 };

struct TCsvOptions {
    QChar Separator; // none: found in the first line
    TTextEncoding Encoding = TTextEncoding::teUtf8;
    bool Header = true; // the first line names the columns
};

class TCsvReader {
  public:
    // The longest field and the most fields a row may have: beyond them the data is refused, so
    // that a damaged file cannot take all memory.
    static constexpr int MaxFieldChars = 1'000'000;
    static constexpr int MaxFields = 10'000;

    // Reads from Device, which must stay open while the reader is used.
    TCsvReader(QIODevice& Device, const TCsvOptions& Options);

    // Reads the header (and finds the separator). False, with Error() set, when the data cannot be
    // read at all.
    bool Start();
    // The next record, or none at the end of the data or on an error (then Error() is set). Records
    // have as many fields as the header has columns (missing ones empty); rows with more fields than
    // the header are skipped and counted. Empty lines are skipped.
    std::optional<QStringList> Next();

    QStringList Columns() const { return columns_; }
    QChar Separator() const { return separator_; }
    // The line (from 1) where the record last returned began.
    qint64 Line() const { return recordLine_; }
    // What went wrong, with the line it went wrong on; empty while nothing did.
    QString Error() const { return error_; }
    // Rows skipped so far, and what a user should hear about them, once.
    qint64 SkippedRows() const { return skipped_; }
    QStringList Warnings() const;

  private:
    // The next character, or none at the end; Peek looks without taking.
    std::optional<QChar> Get();
    std::optional<QChar> Peek();
    bool Fill();
    // One row: its fields, or none at the end or on an error.
    std::optional<QStringList> Row();
    void Fail(qint64 Line, const QString& Why);

    QIODevice& device_;
    TCsvOptions options_;
    QStringDecoder utf8_{QStringDecoder::Utf8};
    QString buffer_;
    qsizetype pos_ = 0;
    bool ended_ = false;
    bool started_ = false;
    QChar separator_;
    QStringList columns_;
    qint64 line_ = 1;
    qint64 recordLine_ = 0;
    QString error_;
    qint64 skipped_ = 0;
    qint64 firstSkippedLine_ = 0;
    qint64 emptyLines_ = 0;
};
