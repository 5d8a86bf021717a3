// The record bar of a label window: which record of the project's data the label shows (first,
// previous, "Record N of M", next, last) and whether it shows the fields as typed instead.
#pragma once

#include "merge/CsvReader.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QToolButton;
class TMergeRecords;

class TMergeBar : public QWidget {
    Q_OBJECT
  public:
    explicit TMergeBar(QWidget* parent = nullptr);
    ~TMergeBar() override;

    // The data file to browse (empty: none); the bar goes back to the first record.
    void SetSource(const QString& Path, const TCsvOptions& Options);
    bool HasSource() const { return !path_.isEmpty(); }
    // The record shown (from 1), its values and the columns that name them; none while the file
    // cannot be read or holds no record.
    qint64 Current() const { return current_; }
    const std::optional<QStringList>& Values() const { return values_; }
    QStringList Columns() const;
    // The fields as typed instead of their values.
    bool ShowFields() const;
    void GoTo(qint64 N);
    // Fields of the label that name no column of the data: said once, beside the buttons.
    void SetUnknownFields(const QSet<QString>& Names);

    QToolButton* btnFirstRecord = nullptr;
    QToolButton* btnPriorRecord = nullptr;
    QLabel* lblRecord = nullptr;
    QToolButton* btnNextRecord = nullptr;
    QToolButton* btnLastRecord = nullptr;
    QToolButton* btnShowFields = nullptr;
    QLabel* lblUnknownFields = nullptr;

  signals:
    // Another record, or the fields shown or hidden: the label is to be drawn again.
    void Changed();

  private:
    void UpdateControls();

    QString path_;
    TCsvOptions options_;
    std::unique_ptr<TMergeRecords> records_;
    qint64 current_ = 0;
    std::optional<QStringList> values_;
};
