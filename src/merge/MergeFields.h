// Merge fields in label texts: ${Name} takes the value of the record's column Name, ${Name:=text}
// takes text when that value is empty, and \$ writes a dollar sign. In rich text the value takes
// the formatting of the field's first character. A name the record does not have is left empty and
// reported, so that the caller can warn once.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// One record seen through its column names: the header's names, or 1, 2, … without a header.
class TMergeRecord {
  public:
    TMergeRecord() = default;
    TMergeRecord(const QStringList& Columns, const QStringList& Values)
        : columns_(Columns), values_(Values) {}

    // The value of a column, none when the record has no column of that name. Numbers name columns
    // too (1 is the first), so that ${1} works with and without a header.
    std::optional<QString> Value(const QString& Name) const;

  private:
    QStringList columns_;
    QStringList values_;
};

// A field found in a text: where it stands and what it says.
struct TMergeField {
    qsizetype Start = 0; // at the '$'
    qsizetype End = 0;   // after the '}'
    QString Name;
    QString Default;
    bool HasDefault = false;
};

// The fields of a text, in order; escaped dollars and unclosed fields are no fields.
QList<TMergeField> FindMergeFields(const QString& Text);
// Whether a text holds a field, or an escaped dollar to unescape.
bool HasMergeFields(const QString& Text);

// Text with every field replaced by its value and every \$ by $. Names the record lacks are added
// to Unknown (once each).
QString MergeText(const QString& Text, const TMergeRecord& Record, QSet<QString>* Unknown = nullptr);

// The same for rich text: each value takes the character format of its field's first character;
// paragraphs and the rest of the formatting stay. Fields do not run across paragraphs. False (with
// Error set) when Rtf cannot be read; Out is then untouched.
bool MergeRtf(const QByteArray& Rtf, const TMergeRecord& Record, QByteArray& Out,
              QSet<QString>* Unknown = nullptr, QString* Error = nullptr);
