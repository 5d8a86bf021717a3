/*
 * Finds and fills merge fields in plain and rich text. Replacements scans a text once and lists
 * each field and each escaped dollar as a span with its new value. FindMergeFields reads the same
 * spans with an empty record to describe the fields, and MergeText splices the values between the
 * untouched stretches. MergeRtf does the same splicing paragraph by paragraph while carrying each
 * character's format. Parsed rich texts are kept per thread in a small cache, so the same design
 * is not parsed again for each record.
 */
#include "merge/MergeFields.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QFont>

#include <deque>

namespace {

// One change to a text: the characters From … To replaced by Value.
struct TReplacement {
    qsizetype From;
    qsizetype To;
    QString Value;
};

// The changes that merging makes to Text: every field and every escaped dollar, in order.
QList<TReplacement> Replacements(const QString& Text, const TMergeRecord& Record, QSet<QString>* Unknown) {
    QList<TReplacement> out;
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A backslash before a dollar becomes a two-character span replaced by "$"; stepping over
        // the dollar keeps it from starting a field.
        if (Text[i] == QLatin1Char('\\') && i + 1 < n && Text[i + 1] == QLatin1Char('$')) {
            out.append({i, i + 2, QStringLiteral("$")});
            ++i;
            continue;
        }
        if (Text[i] != QLatin1Char('$') || i + 1 >= n || Text[i + 1] != QLatin1Char('{'))
            continue;
        // The first '}' after "${" closes the field, so a name cannot hold '}'. With no '}' left
        // the scan stops, so any later \$ or field stays as it is: in "a ${b \$c" the backslash is
        // kept.
        const qsizetype close = Text.indexOf(QLatin1Char('}'), i + 2);
        if (close < 0)
            break;
        const QString inside = Text.mid(i + 2, close - i - 2);
        // A field may not cross a line or paragraph break. The scan goes on from the next
        // character, so a later '$' inside the braces can still start a field.
        if (inside.contains(QLatin1Char('\n')) || inside.contains(QChar::ParagraphSeparator))
            continue;
        // Only the first ":=" splits name from default, so "${A:=x:=y}" has the default "x:=y".
        const qsizetype split = inside.indexOf(QStringLiteral(":="));
        const QString name = split < 0 ? inside : inside.left(split);
        std::optional<QString> value = Record.Value(name);
        // An unknown name is reported but still yields empty text, so its default applies: with no
        // column "Town", "${Town:=none}" becomes "none" and "Town" goes into Unknown.
        if (!value) {
            if (Unknown)
                Unknown->insert(name);
            value = QString();
        }
        if (value->isEmpty() && split >= 0)
            value = inside.mid(split + 2);
        out.append({i, close + 1, *value});
        // i moves to the '}', so the loop resumes after the field.
        i = close;
    }
    return out;
}

} // namespace

// Lookup tries the exact column name, then the first name that matches when case is ignored, then
// a whole number from 1. With columns "Name","City", both "city" and "2" find index 1, and a
// column really named "2" wins over the number. An index at or past the end of the values gives
// none.
std::optional<QString> TMergeRecord::Value(const QString& Name) const {
    qsizetype i = columns_.indexOf(Name);
    if (i < 0)
        for (qsizetype j = 0; j < columns_.size(); ++j)
            if (columns_[j].compare(Name, Qt::CaseInsensitive) == 0) {
                i = j;
                break;
            }
    if (i < 0) {
        bool number = false;
        const int n = Name.toInt(&number);
        if (number && n >= 1)
            i = n - 1;
    }
    if (i < 0 || i >= values_.size())
        return std::nullopt;
    return values_[i];
}

QList<TMergeField> FindMergeFields(const QString& Text) {
    QList<TMergeField> out;
    // An empty record makes every name unknown; only the spans are used here.
    const TMergeRecord none;
    for (const TReplacement& r : Replacements(Text, none, nullptr)) {
        // An escaped dollar spans exactly two characters, and the shortest field, "${}", spans
        // three.
        if (r.To - r.From < 3)
            continue; // an escaped dollar
        const QString inside = Text.mid(r.From + 2, r.To - r.From - 3);
        const qsizetype split = inside.indexOf(QStringLiteral(":="));
        out.append({r.From, r.To, split < 0 ? inside : inside.left(split),
                    split < 0 ? QString() : inside.mid(split + 2), split >= 0});
    }
    return out;
}

// Any '$' counts, so this can say true for text without a field. Only a false answer lets callers
// skip the scan.
bool HasMergeFields(const QString& Text) {
    return Text.contains(QLatin1Char('$'));
}

QString MergeText(const QString& Text, const TMergeRecord& Record, QSet<QString>* Unknown) {
    if (!HasMergeFields(Text))
        return Text;
    QString out;
    out.reserve(Text.size());
    qsizetype at = 0;
    for (const TReplacement& r : Replacements(Text, Record, Unknown)) {
        out += QStringView(Text).mid(at, r.From - at);
        out += r.Value;
        at = r.To;
    }
    out += QStringView(Text).mid(at);
    return out;
}

namespace {

// The last few texts read, as a merge reads the same few designs for every record. Each thread has
// its own.
const TRtfContent* ParsedRtf(const QByteArray& Rtf, QString* Error) {
    struct TParsed {
        QByteArray Rtf;
        TRtfContent Content;
    };
    // At most eight texts are kept per thread, with the newest at the front. A hit leaves the
    // order as it is, so the text parsed longest ago is dropped first. The returned pointer stays
    // valid until a later call on the same thread drops that entry.
    constexpr std::size_t kKept = 8;
    thread_local std::deque<TParsed> kept;
    for (const TParsed& p : kept)
        if (p.Rtf == Rtf)
            return &p.Content;
    TParsed p{Rtf, {}};
    // A failed parse is not kept, so the same unreadable text is parsed again on each call.
    if (!ParseRtf(std::string_view(Rtf.constData(), std::size_t(Rtf.size())), p.Content, {}, Error))
        return nullptr;
    if (kept.size() == kKept)
        kept.pop_back();
    kept.push_front(std::move(p));
    return &kept.front().Content;
}

} // namespace

bool MergeRtf(const QByteArray& Rtf, const TMergeRecord& Record, QByteArray& Out, QSet<QString>* Unknown,
              QString* Error) {
    const TRtfContent* parsed = ParsedRtf(Rtf, Error);
    if (!parsed)
        return false;
    const TRtfContent& in = *parsed;
    // Without '$' in the visible text, the input bytes are returned unchanged and no RTF is
    // written.
    if (!HasMergeFields(in.Text)) {
        Out = Rtf;
        return true;
    }
    TRtfContent out;
    out.CharFormats = in.CharFormats;
    out.BlockFormats = in.BlockFormats;
    out.TabStopDistance = in.TabStopDistance;
    std::size_t run = 0;
    int start = 0;
    // run and start carry over from one paragraph to the next: each paragraph takes the runs up to
    // its RunEnd, and Run.End is an offset into the whole Text.
    for (const TRtfContent::Paragraph& para : in.Paragraphs) {
        // The paragraph's text with the format of every character.
        QString text;
        std::vector<int> formats;
        for (; run < std::size_t(para.RunEnd); ++run) {
            const TRtfContent::Run& r = in.Runs[run];
            text += QStringView(in.Text).mid(start, r.End - start);
            formats.insert(formats.end(), std::size_t(r.End - start), r.Format);
            start = r.End;
        }
        const std::size_t firstRun = out.Runs.size();
        // Adds a piece in a format, lengthening the last run when its format is the same. firstRun
        // keeps a run from joining one of the previous paragraph. Empty pieces add nothing, so an
        // empty value leaves no run.
        auto append = [&](QStringView piece, int format) {
            if (piece.isEmpty())
                return;
            out.Text += piece;
            if (out.Runs.size() > firstRun && out.Runs.back().Format == format)
                out.Runs.back().End = int(out.Text.size());
            else
                out.Runs.push_back({int(out.Text.size()), format});
        };
        qsizetype at = 0;
        for (const TReplacement& r : Replacements(text, Record, Unknown)) {
            for (qsizetype i = at; i < r.From; ++i)
                append(QStringView(text).mid(i, 1), formats[std::size_t(i)]);
            // The value takes the format of the field's '$': in "Hi ${Name}" with that '$' bold,
            // "Ann" comes out bold.
            append(r.Value, formats[std::size_t(r.From)]);
            at = r.To;
        }
        for (qsizetype i = at; i < text.size(); ++i)
            append(QStringView(text).mid(i, 1), formats[std::size_t(i)]);
        TRtfContent::Paragraph p = para;
        // RunEnd becomes an index into out.Runs, because the merged text has its own runs.
        p.RunEnd = int(out.Runs.size());
        out.Paragraphs.push_back(p);
    }
    const std::string rtf = WriteRtf(out, QFont());
    Out = QByteArray(rtf.data(), qsizetype(rtf.size()));
    return true;
}
