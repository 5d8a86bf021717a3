/*
 * A record bar that steps through the records of the project's data file and tells its owner
 * through Changed when the record shown or the fields toggle changes. SetSource opens a
 * TMergeRecords on the file and shows record 1; GoTo fetches other records by number.
 * UpdateControls rebuilds the record label and the buttons' enabled states from current_, the
 * record count and any error. A negative count is taken as not known yet, and the Counted signal
 * refreshes the controls again. SetUnknownFields lists field names that have no column in the
 * data.
 */
#include "merge/uMergeBar.h"

#include "merge/MergeRecords.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

TMergeBar::TMergeBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnRecords"));
    // The window's own colours, not the white of the drawing area around it.
    QPalette own = QApplication::palette();
    own.setColor(QPalette::Window, own.color(QPalette::Window)); // set, so the white is not inherited
    setPalette(own);
    setAutoFillBackground(true);
    // Every button is a flat tool button with text and a tooltip.
    auto button = [this](const char* Name, const QString& Caption, const QString& Tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(Name));
        b->setText(Caption);
        b->setToolTip(Tip);
        b->setAutoRaise(true);
        return b;
    };
    btnFirstRecord = button("btnFirstRecord", QStringLiteral("|◀"),
                            QCoreApplication::translate("Zarvello", "First record"));
    btnPriorRecord = button("btnPriorRecord", QStringLiteral("◀"),
                            QCoreApplication::translate("Zarvello", "Previous record"));
    btnNextRecord =
        button("btnNextRecord", QStringLiteral("▶"), QCoreApplication::translate("Zarvello", "Next record"));
    btnLastRecord =
        button("btnLastRecord", QStringLiteral("▶|"), QCoreApplication::translate("Zarvello", "Last record"));
    lblRecord = new QLabel(this);
    lblRecord->setObjectName(QStringLiteral("lblRecord"));
    lblRecord->setAlignment(Qt::AlignCenter);
    // The minimum width fits a six-digit record and count, so the label keeps its width as the
    // numbers change.
    lblRecord->setMinimumWidth(lblRecord->fontMetrics().horizontalAdvance(
        QCoreApplication::translate("Zarvello", "Record %1 of %2")
            .arg(QStringLiteral("000000"), QStringLiteral("000000"))));
    btnShowFields = button(
        "btnShowFields", QCoreApplication::translate("Zarvello", "Show fields"),
        QCoreApplication::translate("Zarvello", "Show the fields as typed instead of the record's values"));
    btnShowFields->setCheckable(true);

    lblUnknownFields = new QLabel(this);
    lblUnknownFields->setObjectName(QStringLiteral("lblUnknownFields"));
    lblUnknownFields->setStyleSheet(QStringLiteral("color: #b00020;"));
    lblUnknownFields->setVisible(false);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 1, 4, 1);
    row->setSpacing(2);
    row->addWidget(btnFirstRecord);
    row->addWidget(btnPriorRecord);
    row->addWidget(lblRecord);
    row->addWidget(btnNextRecord);
    row->addWidget(btnLastRecord);
    row->addSpacing(12);
    row->addWidget(btnShowFields);
    row->addSpacing(12);
    row->addWidget(lblUnknownFields);
    row->addStretch(1);

    connect(btnFirstRecord, &QToolButton::clicked, this, [this] { GoTo(1); });
    // GoTo rejects numbers below 1 and past a known count, so Prior at record 1 or Next at the end
    // does nothing.
    connect(btnPriorRecord, &QToolButton::clicked, this, [this] { GoTo(current_ - 1); });
    connect(btnNextRecord, &QToolButton::clicked, this, [this] { GoTo(current_ + 1); });
    connect(btnLastRecord, &QToolButton::clicked, this, [this] {
        // Last needs a known count above zero.
        if (records_ && records_->Count() > 0)
            GoTo(records_->Count());
    });
    // Showing fields disables the browsing buttons and changes what the labels draw, hence the
    // refresh and the signal.
    connect(btnShowFields, &QToolButton::toggled, this, [this] {
        UpdateControls();
        emit Changed();
    });
    UpdateControls();
}

TMergeBar::~TMergeBar() = default;

void TMergeBar::SetSource(const QString& Path, const TCsvOptions& Options) {
    // The same file and options with records already open keep the current record; anything else
    // reopens and starts at record 1.
    if (Path == path_ && records_ && Options.Separator == options_.Separator &&
        Options.Encoding == options_.Encoding && Options.Header == options_.Header)
        return;
    path_ = Path;
    options_ = Options;
    // Everything is cleared first, so a failed open leaves no record shown and current_ at 0.
    records_.reset();
    current_ = 0;
    values_.reset();
    if (!path_.isEmpty()) {
        records_ = std::make_unique<TMergeRecords>(path_, options_);
        connect(records_.get(), &TMergeRecords::Counted, this, [this] { UpdateControls(); });
        if (records_->Start()) {
            values_ = records_->Record(1);
            // current_ is 1 only when record 1 was read; an empty file or a failed start leaves 0,
            // shown as no records or unreadable data.
            current_ = values_ ? 1 : 0;
        }
    }
    UpdateControls();
    emit Changed();
}

QStringList TMergeBar::Columns() const {
    return records_ ? records_->Columns() : QStringList();
}

bool TMergeBar::ShowFields() const {
    return btnShowFields->isChecked();
}

void TMergeBar::GoTo(qint64 N) {
    // Asking for the record already shown returns without emitting Changed.
    if (!records_ || N < 1 || N == current_)
        return;
    const qint64 count = records_->Count();
    // While the count is unknown a number past the end is still tried; a failed fetch keeps the
    // current record and only refreshes the controls.
    if (count >= 0 && N > count)
        return;
    std::optional<QStringList> values = records_->Record(N);
    if (!values) {
        UpdateControls();
        return;
    }
    values_ = std::move(values);
    current_ = N;
    UpdateControls();
    emit Changed();
}

void TMergeBar::UpdateControls() {
    const qint64 count = records_ ? records_->Count() : -1;
    QString text;
    if (path_.isEmpty())
        text.clear();
    else if (!records_ || (current_ == 0 && !records_->Error().isEmpty()))
        text = QCoreApplication::translate("Zarvello", "Data cannot be read");
    else if (current_ == 0)
        text = QCoreApplication::translate("Zarvello", "No records");
    else if (count >= 0)
        text = QCoreApplication::translate("Zarvello", "Record %1 of %2").arg(current_).arg(count);
    else
        text = QCoreApplication::translate("Zarvello", "Record %1").arg(current_);
    if (records_ && !records_->Error().isEmpty())
        lblRecord->setToolTip(records_->Error());
    else
        lblRecord->setToolTip(QFileInfo(path_).fileName());
    lblRecord->setText(text);
    const bool browsing = current_ > 0 && !ShowFields();
    btnFirstRecord->setEnabled(browsing && current_ > 1);
    btnPriorRecord->setEnabled(browsing && current_ > 1);
    // Next stays enabled while the count is unknown, as more records may follow; GoTo then finds
    // out.
    btnNextRecord->setEnabled(browsing && (count < 0 || current_ < count));
    btnLastRecord->setEnabled(browsing && count > 0 && current_ < count);
}

void TMergeBar::SetUnknownFields(const QSet<QString>& Names) {
    QStringList names(Names.begin(), Names.end());
    // Sorted case-insensitively so the message does not depend on the set's order.
    names.sort(Qt::CaseInsensitive);
    const QString text =
        names.isEmpty()
            ? QString()
            : QCoreApplication::translate("Zarvello", "No column for %1 in the data: left empty.")
                  .arg(QStringLiteral("${") + names.join(QStringLiteral("}, ${")) + QLatin1Char('}'));
    if (lblUnknownFields->text() != text)
        lblUnknownFields->setText(text);
    lblUnknownFields->setVisible(!names.isEmpty());
}
