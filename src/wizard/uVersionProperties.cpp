/*
 * Edits a version's name and background through a dialog that keeps the version by reference. The
 * constructor copies the version's name, colour, alpha and mode into the dialog's own fields and
 * controls, then connects each control so that it updates those fields. The radio buttons drive
 * SetKind, which greys the controls of the kind being left, then enables and refills those of the
 * new kind through EnableKind. Nothing reaches the version until WriteBack, which OK calls just
 * before accept; Cancel leaves the version untouched. The two Execute functions run the dialog
 * modally on the stack and report whether it was accepted.
 */
#include "wizard/uVersionProperties.h"

#include "document/oMediaVersion.h"
#include "wizard/ColorButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfmVersionProperties::TfmVersionProperties(QWidget* parent, TMediaVersion& Version)
    : QDialog(parent), version_(Version) {
    setObjectName(QStringLiteral("fmVersionProperties"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Version properties"));

    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));

    auto* group = new QGroupBox(QCoreApplication::translate("Zarvello", "  Background  "), this);
    group->setObjectName(QStringLiteral("gbBackground"));
    rbNone = new QRadioButton(QCoreApplication::translate("Zarvello", "None"), group);
    rbNone->setObjectName(QStringLiteral("rbNone"));
    // Starts checked to match kind_'s initial 0, so a later SetKind with kind 0 finds its button
    // already checked and changes nothing.
    rbNone->setChecked(true);
    rbSolid = new QRadioButton(QCoreApplication::translate("Zarvello", "Solid"), group);
    rbSolid->setObjectName(QStringLiteral("rbSolid"));
    rbImage = new QRadioButton(QCoreApplication::translate("Zarvello", "Image"), group);
    rbImage->setObjectName(QStringLiteral("rbImage"));
    cmbColor = new TSwatchButton(group);
    cmbColor->setObjectName(QStringLiteral("cmbColor"));
    cmbColor->setEnabled(false);
    edtAlpha = new QSpinBox(group);
    edtAlpha->setObjectName(QStringLiteral("edtAlpha"));
    edtAlpha->setRange(0, 255);
    edtAlpha->setEnabled(false);
    sbImage = new QPushButton(QCoreApplication::translate("Zarvello", "Browse"), group);
    sbImage->setObjectName(QStringLiteral("sbImage"));
    sbImage->setEnabled(false);
    lblImage = new QLabel(group);
    lblImage->setObjectName(QStringLiteral("lblImage"));
    lblImage->setEnabled(false);
    cmbFit = new QComboBox(group);
    cmbFit->setObjectName(QStringLiteral("cmbFit"));
    // Entry i names mode i (0 to 7). That is why mode_ serves directly as the combo index, and why
    // the handler stores the index back as the mode.
    for (int mode = 0; mode < 8; ++mode)
        cmbFit->addItem(BackgroundModeName(mode));
    cmbFit->setEnabled(false);

    auto* grid = new QGridLayout(group);
    grid->addWidget(rbNone, 0, 0);
    grid->addWidget(rbSolid, 1, 0);
    grid->addWidget(cmbColor, 1, 1);
    auto* alphaLabel = new QLabel(QCoreApplication::translate("Zarvello", "Alpha"), group);
    alphaLabel->setBuddy(edtAlpha);
    grid->addWidget(alphaLabel, 2, 1, Qt::AlignRight);
    grid->addWidget(edtAlpha, 2, 2);
    grid->addWidget(rbImage, 3, 0);
    grid->addWidget(sbImage, 3, 1);
    grid->addWidget(lblImage, 3, 2);
    grid->addWidget(cmbFit, 4, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(5, 1);

    btnOK = new QPushButton(QCoreApplication::translate("Zarvello", "OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QCoreApplication::translate("Zarvello", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Name:"), this));
    nameRow->addWidget(edtName, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // The working copy, then the controls of its kind.
    edtName->setText(Version.Name);
    color_ = Version.BackgroundColor;
    alpha_ = Version.BackgroundAlpha;
    mode_ = Version.BackgroundMode;
    // The controls of the other kinds show the version's values too, greyed, rather than blanks.
    cmbColor->SetColor(color_);
    edtAlpha->setValue(alpha_);
    // A mode outside 0..count-1 leaves the combo with no entry (index -1) instead of showing a
    // wrong one.
    cmbFit->setCurrentIndex(mode_ >= 0 && mode_ < cmbFit->count() ? mode_ : -1);
    // Runs before any signal is connected, so checking a radio button here starts no handler.
    // kind_ is still 0 at this point, and kind 0 has no controls to disable.
    SetKind(Version.BackgroundKind);

    connect(rbNone, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetKind(0);
    });
    connect(rbSolid, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetKind(1);
    });
    connect(rbImage, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetKind(2);
    });
    connect(cmbColor, &TSwatchButton::ColorChanged, this, [this](TColor c) { color_ = c; });
    connect(edtAlpha, &QSpinBox::valueChanged, this, [this](int a) { alpha_ = a; });
    // Index -1 is what an out-of-range mode shows. Ignoring it keeps mode_ as the version had it,
    // so WriteBack writes that value back unchanged.
    connect(cmbFit, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            mode_ = i;
    });
    connect(sbImage, &QPushButton::clicked, this, &TfmVersionProperties::Browse);
    // WriteBack comes before accept, so the version already holds the new values when exec returns
    // Accepted.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        WriteBack();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The result is at least 304 by 310 pixels; expandedTo takes the larger of this size and the
    // layout's hint in each direction separately.
    setFixedSize(QSize(304, 310).expandedTo(sizeHint()));
}

// Kind 0 (None) has no controls of its own, so only kinds 1 and 2 act here. Switching a kind on
// refills its controls from the working fields, so they show what OK will write.
void TfmVersionProperties::EnableKind(std::int32_t Kind, bool On) {
    if (Kind == 1) {
        cmbColor->setEnabled(On);
        edtAlpha->setEnabled(On);
        if (On) {
            cmbColor->SetColor(color_);
            edtAlpha->setValue(alpha_);
        }
    } else if (Kind == 2) {
        sbImage->setEnabled(On);
        lblImage->setEnabled(On);
        cmbFit->setEnabled(On);
        // A mode outside the list (a damaged file) shows no entry and stays as it is.
        if (On)
            cmbFit->setCurrentIndex(mode_ >= 0 && mode_ < cmbFit->count() ? mode_ : -1);
    }
}

void TfmVersionProperties::SetKind(std::int32_t Kind) {
    // The old kind's controls are disabled before kind_ changes, because EnableKind acts only on
    // the kind it is given.
    EnableKind(kind_, false);
    kind_ = Kind;
    // Any kind other than 1 or 2 shows as None, while kind_ keeps the number given, and WriteBack
    // writes that number.
    QRadioButton* radio = Kind == 1 ? rbSolid : Kind == 2 ? rbImage : rbNone;
    if (!radio->isChecked()) {
        // All three buttons are blocked while one is checked. Their toggled handlers call SetKind,
        // and would otherwise run it a second time inside this call.
        const QSignalBlocker a(rbNone), b(rbSolid), c(rbImage);
        radio->setChecked(true);
    }
    EnableKind(kind_, true);
}

void TfmVersionProperties::SetPictureFile(const QString& FileName) {
    picture_ = FileName;
    // The label shows only the file's name; the tooltip holds the full path.
    lblImage->setText(QFileInfo(FileName).fileName());
    lblImage->setToolTip(FileName);
}

void TfmVersionProperties::Browse() {
    QStringList patterns;
    // Builds one "*.ext" pattern for each format QImageReader can read. A cancelled file dialog
    // returns an empty string, and the chosen picture stays as it was.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        QCoreApplication::translate("Zarvello", "Pictures (%1);;All files (*)").arg(patterns.join(u' ')));
    if (!file.isEmpty())
        SetPictureFile(file);
}

void TfmVersionProperties::WriteBack() {
    version_.Name = edtName->text();
    version_.BackgroundKind = kind_;
    version_.BackgroundColor = color_;
    version_.BackgroundAlpha = alpha_;
    // picture_ is never loaded from the version, so an empty picture_ means no new picture was
    // chosen and the version's current image is kept.
    if (!picture_.isEmpty())
        version_.SetBackgroundImage(picture_);
    version_.BackgroundMode = mode_;
}

// The dialog lives on the stack. The version changes only through WriteBack, which runs on OK, so
// a false result leaves it as it was.
bool ExecuteVersionProperties(QWidget* Parent, TMediaVersion& Version) {
    TfmVersionProperties dialog(Parent, Version);
    return dialog.exec() == QDialog::Accepted;
}

// The name offered is whatever the caller already put in Version.Name.
bool ExecuteNewVersion(QWidget* Parent, TMediaVersion& Version) {
    TfmVersionProperties dialog(Parent, Version);
    dialog.setWindowTitle(QCoreApplication::translate("Zarvello", "New Version"));
    // The name offered is typed over at once.
    dialog.edtName->selectAll();
    dialog.edtName->setFocus();
    return dialog.exec() == QDialog::Accepted;
}
