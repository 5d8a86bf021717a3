/*
 * Reads delimited text records from a QIODevice, 64 KB at a time. Each chunk is decoded as
 * Windows-1252 or through utf8_ into a QString buffer, which Peek and Get walk with pos_. Start
 * runs once before the first record: it rejects text holding a NUL byte in its first chunk,
 * settles the separator and reads the header row. Next then calls Row for each record, skips blank
 * lines and rows too wide for the header, pads short rows and counts what it skipped for Warnings.
 * Fail keeps only the first error, and after one Row and Next return nothing.
 */
#include "merge/CsvReader.h"

#include <QCoreApplication>
#include <QIODevice>

#include <array>

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;

// Windows-1252 where it differs from Latin-1; the five unused bytes stay as they are.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Order matters: on a tie in Start's count, the earlier candidate wins.
const QChar Candidates[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(':')};

} // namespace

TCsvReader::TCsvReader(QIODevice& Device, const TCsvOptions& Options) : device_(Device), options_(Options) {}

// Returns false at end of input, and keeps returning it, so later reads do not poll the device
// again.
bool TCsvReader::Fill() {
    if (ended_)
        return false;
    const QByteArray bytes = device_.read(ChunkBytes);
    if (bytes.isEmpty()) {
        ended_ = true;
        return false;
    }
    // What was taken is dropped, so that the buffer holds about one chunk however long the file.
    if (pos_ > 0) {
        // Done only here, when Peek has used up the buffer, so pos_ stays valid between refills.
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    if (options_.Encoding == TTextEncoding::teWindows1252) {
        const qsizetype start = buffer_.size();
        buffer_.resize(start + bytes.size());
        QChar* out = buffer_.data() + start;
        // Each byte becomes one QChar. Bytes 0x80 to 0x9F go through the table at u - 0x80; every
        // other byte keeps its own code, e.g. 0x41 gives U+0041.
        for (const char b : bytes) {
            const auto u = static_cast<unsigned char>(b);
            *out++ = QChar(u >= 0x80 && u < 0xA0 ? Windows1252High[u - 0x80] : char16_t(u));
        }
    } else {
        buffer_ += utf8_(bytes);
    }
    return true;
}

std::optional<QChar> TCsvReader::Peek() {
    while (pos_ >= buffer_.size())
        if (!Fill())
            return std::nullopt;
    return buffer_[pos_];
}

std::optional<QChar> TCsvReader::Get() {
    const std::optional<QChar> c = Peek();
    if (!c)
        return c;
    ++pos_;
    // The NUL is consumed and reported, then treated like the end of input; callers tell the two
    // apart by error_.
    if (c->unicode() == 0) {
        Fail(line_, QCoreApplication::translate("Zarvello", "the file is not text (it holds a NUL byte)"));
        return std::nullopt;
    }
    return c;
}

void TCsvReader::Fail(qint64 Line, const QString& Why) {
    // Only the first failure is kept, so the message names where reading first went wrong.
    if (error_.isEmpty())
        error_ = QCoreApplication::translate("Zarvello", "Line %1: %2.").arg(Line).arg(Why);
}

// Returns nothing at end or after an error, an empty list for a blank line, and the fields
// otherwise. A quote opens a field only at the field's start, and a doubled quote inside gives one
// quote: a,"b""c" gives a and b"c. Text after the closing quote is added to the field. A lone ""
// gives one empty field, not a blank line.
std::optional<QStringList> TCsvReader::Row() {
    if (!error_.isEmpty() || !Peek())
        return std::nullopt;
    recordLine_ = line_;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool anything = false;
    qint64 quoteLine = 0;
    for (;;) {
        const std::optional<QChar> c = Get();
        if (!error_.isEmpty())
            return std::nullopt;
        if (!c) {
            if (quoted) {
                Fail(quoteLine, QCoreApplication::translate("Zarvello", "a quoted field is not closed"));
                return std::nullopt;
            }
            break;
        }
        if (quoted) {
            if (*c == QLatin1Char('"')) {
                if (Peek() == QLatin1Char('"')) {
                    Get();
                    field += QLatin1Char('"');
                } else {
                    quoted = false;
                }
            } else if (*c == QLatin1Char('\r') && Peek() == QLatin1Char('\n')) {
                // A line break inside quotes belongs to the field, as one line feed.
            } else {
                // Reached for the LF of a CRLF, whose CR was dropped above, or for a lone CR,
                // which becomes a line feed; each counts one line.
                if (*c == QLatin1Char('\n') || *c == QLatin1Char('\r'))
                    ++line_;
                field += *c == QLatin1Char('\r') ? QLatin1Char('\n') : *c;
            }
        } else if (*c == separator_) {
            fields << field;
            field.clear();
            anything = true;
            // Counts fields closed by a separator, so a row fails once it reaches MaxFields
            // separators.
            if (fields.size() >= MaxFields) {
                Fail(recordLine_,
                     QCoreApplication::translate("Zarvello", "a row has more than %1 fields").arg(MaxFields));
                return std::nullopt;
            }
        } else if (*c == QLatin1Char('\n') || *c == QLatin1Char('\r')) {
            if (*c == QLatin1Char('\r') && Peek() == QLatin1Char('\n'))
                Get();
            ++line_;
            break;
        } else if (*c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            quoteLine = line_;
            anything = true;
        } else {
            field += *c;
            anything = true;
        }
        if (field.size() > MaxFieldChars) {
            Fail(recordLine_, QCoreApplication::translate("Zarvello", "a field is longer than %1 characters")
                                  .arg(MaxFieldChars));
            return std::nullopt;
        }
    }
    // A separator or quote also sets anything, so a line holding only "," gives two empty fields.
    if (!anything && field.isEmpty())
        return QStringList(); // an empty line
    fields << field;
    return fields;
}

bool TCsvReader::Start() {
    if (started_)
        return error_.isEmpty();
    started_ = true;
    // A file with a NUL byte in its first part is no text export: say so before reading it as one.
    Peek();
    // Checks only what the first Peek buffered, one chunk. The line number is 1 plus the line
    // feeds before the NUL.
    if (const qsizetype nul = buffer_.indexOf(QChar(0)); nul >= 0) {
        Fail(1 + QStringView(buffer_).left(nul).count(QLatin1Char('\n')),
             QCoreApplication::translate("Zarvello", "the file is not text (it holds a NUL byte)"));
        return false;
    }
    separator_ = options_.Separator;
    if (separator_.isNull()) {
        // The candidate met most often on the first line, outside quotes; a comma when none is.
        Peek();
        // Counts each candidate on the buffered first line, outside quotes: a;b,c;d gives ';'
        // twice and ',' once, so ';' wins. With none found the comma stays, since only a strictly
        // higher count replaces it.
        int best = 0;
        separator_ = Candidates[0];
        for (QChar candidate : Candidates) {
            int n = 0;
            bool quoted = false;
            for (qsizetype i = pos_; i < buffer_.size(); ++i) {
                const QChar c = buffer_[i];
                if (c == QLatin1Char('"'))
                    quoted = !quoted;
                else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
                    break;
                else if (!quoted && c == candidate)
                    ++n;
            }
            if (n > best) {
                best = n;
                separator_ = candidate;
            }
        }
    }
    if (!options_.Header)
        return error_.isEmpty();
    std::optional<QStringList> header = Row();
    // Blank lines before the header are skipped.
    while (header && header->isEmpty())
        header = Row();
    if (!header) {
        if (error_.isEmpty())
            Fail(line_, QCoreApplication::translate("Zarvello", "the file holds no line of column names"));
        return false;
    }
    for (QString& name : *header)
        name = name.trimmed();
    columns_ = *header;
    return true;
}

std::optional<QStringList> TCsvReader::Next() {
    if (!started_ && !Start())
        return std::nullopt;
    for (;;) {
        std::optional<QStringList> row = Row();
        if (!row)
            return std::nullopt;
        if (row->isEmpty()) {
            ++emptyLines_;
            continue;
        }
        if (options_.Header) {
            // Rows wider than the header are left out and counted, and the first one's line is
            // kept; narrower rows are padded with empty fields.
            if (row->size() > columns_.size()) {
                if (skipped_++ == 0)
                    firstSkippedLine_ = recordLine_;
                continue;
            }
            while (row->size() < columns_.size())
                row->append(QString());
        } else {
            // Without a header, columns are named by position as rows widen. A first row of 3
            // fields gives 1, 2 and 3, and a later one of 5 adds 4 and 5; rows are not padded.
            for (qsizetype i = columns_.size(); i < row->size(); ++i)
                columns_ << QString::number(i + 1);
        }
        return row;
    }
}

QStringList TCsvReader::Warnings() const {
    QStringList out;
    // Singular and plural are separate strings so each can be translated whole.
    if (skipped_ == 1)
        out << QCoreApplication::translate(
                   "Zarvello", "1 row had more fields than there are columns and was left out (line %1).")
                   .arg(firstSkippedLine_);
    else if (skipped_ > 1)
        out << QCoreApplication::translate(
                   "Zarvello",
                   "%1 rows had more fields than there are columns and were left out (the first on line %2).")
                   .arg(skipped_)
                   .arg(firstSkippedLine_);
    if (emptyLines_ == 1)
        out << QCoreApplication::translate("Zarvello", "1 empty line was skipped.");
    else if (emptyLines_ > 1)
        out << QCoreApplication::translate("Zarvello", "%1 empty lines were skipped.").arg(emptyLines_);
    return out;
}
