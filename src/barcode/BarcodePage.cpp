/*
 * Builds the Barcode properties page and keeps it in step with a private copy of the barcode
 * settings. Each widget's handler writes its one field into settings_ and calls Edit, which
 * refreshes the error line and emits Changed with a step name. Show works the other way: it copies
 * given settings in and sets every widget with signals blocked and loading_ raised, so nothing is
 * reported back. ShowKindOptions sits between the two. It refills the level and size lists and
 * enables the controls the chosen kind supports, and both Show and a kind change call it.
 */
#include "barcode/BarcodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

TBarcodePage::TBarcodePage(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("tsBarcode"));
    auto* grid = new QGridLayout(this);

    cmbKind = new QComboBox(this);
    cmbKind->setObjectName(QStringLiteral("cmbBarcodeKind"));
    cmbKind->setMaxVisibleItems(20);
    // The common kinds first; a separator before the rest of what the library offers.
    bool common = true;
    // The separator goes in once, before the first kind that is not common. This relies on
    // BarcodeKinds listing all common kinds first: a common kind after an uncommon one lands below
    // the separator. The separator item carries no data, so its key reads as empty.
    for (const TBarcodeKind& k : BarcodeKinds()) {
        if (common && !k.Common) {
            cmbKind->insertSeparator(cmbKind->count());
            common = false;
        }
        // The item data is the kind's Key, which Show looks up with findData against
        // settings_.Kind.
        cmbKind->addItem(k.Name, k.Key);
    }
    edtData = new QLineEdit(this);
    edtData->setObjectName(QStringLiteral("edtBarcodeData"));
    edtData->setClearButtonEnabled(true);
    lblReason = new QLabel(this);
    lblReason->setObjectName(QStringLiteral("lblBarcodeReason"));
    lblReason->setWordWrap(true);
    lblReason->setStyleSheet(QStringLiteral("color: #b00020;"));
    chkText = new QCheckBox(QCoreApplication::translate("Zarvello", "Human-readable text"), this);
    chkText->setObjectName(QStringLiteral("chkBarcodeText"));
    chkCheckDigit = new QCheckBox(QCoreApplication::translate("Zarvello", "Check digit"), this);
    chkCheckDigit->setObjectName(QStringLiteral("chkBarcodeCheckDigit"));
    cmbEcc = new QComboBox(this);
    cmbEcc->setObjectName(QStringLiteral("cmbBarcodeEcc"));
    cmbSize = new QComboBox(this);
    cmbSize->setObjectName(QStringLiteral("cmbBarcodeSize"));
    chkQuietZones = new QCheckBox(QCoreApplication::translate("Zarvello", "Quiet zones"), this);
    chkQuietZones->setObjectName(QStringLiteral("chkBarcodeQuietZones"));
    chkFit = new QCheckBox(QCoreApplication::translate("Zarvello", "Fit to frame"), this);
    chkFit->setObjectName(QStringLiteral("chkBarcodeFit"));
    edtModule = new QDoubleSpinBox(this);
    edtModule->setObjectName(QStringLiteral("edtBarcodeModule"));
    edtModule->setRange(0.05, 10);
    edtModule->setDecimals(3);
    edtModule->setSingleStep(0.01);
    edtModule->setSuffix(QCoreApplication::translate("Zarvello", " mm"));
    cmbFont = new QFontComboBox(this);
    cmbFont->setObjectName(QStringLiteral("cmbBarcodeFont"));

    int row = 0;
    // The buddy lets the "&" mnemonic of each label move focus to its field.
    auto label = [this](const QString& Text, QWidget* Buddy) {
        auto* l = new QLabel(Text, this);
        l->setBuddy(Buddy);
        return l;
    };
    grid->addWidget(label(QCoreApplication::translate("Zarvello", "&Kind:"), cmbKind), row, 0);
    grid->addWidget(cmbKind, row++, 1, 1, 2);
    grid->addWidget(label(QCoreApplication::translate("Zarvello", "&Data:"), edtData), row, 0);
    grid->addWidget(edtData, row++, 1, 1, 2);
    // The reason line gets a row of its own under the data, in the two field columns, and stays
    // hidden while the data encodes.
    grid->addWidget(lblReason, row++, 1, 1, 2);
    grid->addWidget(chkText, row++, 1, 1, 2);
    grid->addWidget(chkCheckDigit, row, 1);
    grid->addWidget(chkQuietZones, row++, 2);
    // The error-correction and size labels are kept so that ShowKindOptions can disable them
    // together with their lists.
    lblEcc_ = label(QCoreApplication::translate("Zarvello", "&Error correction:"), cmbEcc);
    grid->addWidget(lblEcc_, row, 0);
    grid->addWidget(cmbEcc, row++, 1, 1, 2);
    lblSize_ = label(QCoreApplication::translate("Zarvello", "&Size:"), cmbSize);
    grid->addWidget(lblSize_, row, 0);
    grid->addWidget(cmbSize, row++, 1, 1, 2);
    grid->addWidget(label(QCoreApplication::translate("Zarvello", "&Module width:"), edtModule), row, 0);
    grid->addWidget(edtModule, row, 1);
    grid->addWidget(chkFit, row++, 2);
    grid->addWidget(label(QCoreApplication::translate("Zarvello", "&Font:"), cmbFont), row, 0);
    grid->addWidget(cmbFont, row++, 1, 1, 2);
    // Nine rows are filled (0 to 8), so the stretch goes on row 9 and pushes the fields to the
    // top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(cmbKind, &QComboBox::currentIndexChanged, this, [this](int Index) {
        const QString key = cmbKind->itemData(Index).toString();
        // An empty key means the separator was picked; the same key means nothing changed.
        if (loading_ || key.isEmpty() || key == settings_.Kind)
            return;
        settings_.Kind = key;
        // A level or size of the kind before means nothing to this one.
        settings_.Ecc = 0;
        settings_.Size = 0;
        // The lists are refilled for the new kind before Edit, so the reason line and the
        // listeners see the new kind's options.
        ShowKindOptions();
        Edit(QCoreApplication::translate("Zarvello", "Barcode Kind"));
    });
    // textEdited fires only for the user's typing, not for setText in Show. Typing is true so that
    // the keystrokes merge into one step.
    connect(edtData, &QLineEdit::textEdited, this, [this](const QString& Text) {
        settings_.Data = Text;
        Edit(QCoreApplication::translate("Zarvello", "Barcode Data"), true);
    });
    connect(chkText, &QCheckBox::toggled, this, [this](bool On) {
        settings_.ShowText = On;
        Edit(QCoreApplication::translate("Zarvello", "Barcode Text"));
    });
    connect(chkCheckDigit, &QCheckBox::toggled, this, [this](bool On) {
        settings_.CheckDigit = On;
        Edit(QCoreApplication::translate("Zarvello", "Check Digit"));
    });
    connect(cmbEcc, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Item 0 is "Automatic", so Ecc 0 means automatic and item n is the nth entry of the
        // kind's EccLevels. For example, the second level gives Ecc 2. The max keeps a -1 (no
        // selection) from being stored.
        settings_.Ecc = std::max(0, Index);
        Edit(QCoreApplication::translate("Zarvello", "Error Correction"));
    });
    connect(cmbSize, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // The size items are numbered from 1 after "Automatic", so the index equals the number
        // shown.
        settings_.Size = std::max(0, Index);
        Edit(QCoreApplication::translate("Zarvello", "Barcode Size"));
    });
    connect(chkQuietZones, &QCheckBox::toggled, this, [this](bool On) {
        settings_.QuietZones = On;
        Edit(QCoreApplication::translate("Zarvello", "Quiet Zones"));
    });
    connect(chkFit, &QCheckBox::toggled, this, [this](bool On) {
        edtModule->setEnabled(!On);
        // A module width of 0 means "fit to frame". The spin box keeps its value, so unchecking
        // restores that width.
        settings_.ModuleWidth = On ? 0 : edtModule->value();
        Edit(QCoreApplication::translate("Zarvello", "Module Width"));
    });
    connect(edtModule, &QDoubleSpinBox::valueChanged, this, [this](double V) {
        if (chkFit->isChecked())
            return;
        settings_.ModuleWidth = V;
        // Typing is true because arrow clicks and typed digits come as a run of value changes.
        Edit(QCoreApplication::translate("Zarvello", "Module Width"), true);
    });
    connect(cmbFont, &QFontComboBox::currentFontChanged, this, [this](const QFont& F) {
        settings_.FontFamily = F.family();
        Edit(QCoreApplication::translate("Zarvello", "Barcode Font"));
    });
    // Default settings fill the widgets and the kind options once at construction.
    Show(settings_);
}

void TBarcodePage::Show(const TBarcodeSettings& Value) {
    loading_ = true;
    settings_ = Value;
    {
        // The blockers end with this scope, before ShowKindOptions, which blocks the
        // error-correction and size lists itself.
        const QSignalBlocker b1(cmbKind), b2(edtData), b3(chkText), b4(chkCheckDigit), b5(chkQuietZones),
            b6(chkFit), b7(edtModule), b8(cmbFont);
        // An unknown key gives -1 and leaves the list with no selection.
        cmbKind->setCurrentIndex(cmbKind->findData(Value.Kind));
        // setText moves the cursor and drops the field's own undo, so it is skipped when the text
        // is already the same.
        if (edtData->text() != Value.Data) {
            edtData->setText(Value.Data);
            // The beginning of long data, unless the user is typing in it.
            if (!edtData->hasFocus())
                edtData->setCursorPosition(0);
        }
        chkText->setChecked(Value.ShowText);
        chkCheckDigit->setChecked(Value.CheckDigit);
        chkQuietZones->setChecked(Value.QuietZones);
        // Any width of 0 or less shows as "fit".
        chkFit->setChecked(Value.ModuleWidth <= 0);
        edtModule->setEnabled(Value.ModuleWidth > 0);
        // When fitting, the spin box shows 0.33 mm, the width that unchecking "fit" then stores.
        edtModule->setValue(Value.ModuleWidth > 0 ? Value.ModuleWidth : 0.33);
        cmbFont->setCurrentFont(
            QFont(Value.FontFamily.isEmpty() ? QStringLiteral("DejaVu Sans") : Value.FontFamily));
    }
    // This runs after settings_ is assigned, because it reads the kind, level and size from there.
    ShowKindOptions();
    loading_ = false;
}

void TBarcodePage::ShowKindOptions() {
    // This can be null for an unknown kind. Then only "Automatic" is offered, the kind controls
    // are disabled and the data field has no hint.
    const TBarcodeKind* kind = FindBarcodeKind(settings_.Kind);
    // The flag is restored to its earlier value. It stays raised when called from Show, and goes
    // back down when called from the kind handler.
    const bool was = loading_;
    loading_ = true;
    {
        const QSignalBlocker b1(cmbEcc), b2(cmbSize);
        cmbEcc->clear();
        cmbSize->clear();
        cmbEcc->addItem(QCoreApplication::translate("Zarvello", "Automatic"));
        cmbSize->addItem(QCoreApplication::translate("Zarvello", "Automatic"));
        if (kind) {
            cmbEcc->addItems(kind->EccLevels);
            for (int i = 1; i <= kind->Sizes; ++i)
                cmbSize->addItem(QString::number(i));
        }
        // A level or size beyond the list shows "Automatic". For example, Ecc 5 with three levels
        // gives a count of 4, so index 0 is shown.
        cmbEcc->setCurrentIndex(settings_.Ecc < cmbEcc->count() ? settings_.Ecc : 0);
        cmbSize->setCurrentIndex(settings_.Size < cmbSize->count() ? settings_.Size : 0);
    }
    const bool ecc = kind && !kind->EccLevels.isEmpty(), size = kind && kind->Sizes > 0;
    for (QWidget* w : {static_cast<QWidget*>(cmbEcc), static_cast<QWidget*>(lblEcc_)})
        w->setEnabled(ecc);
    for (QWidget* w : {static_cast<QWidget*>(cmbSize), static_cast<QWidget*>(lblSize_)})
        w->setEnabled(size);
    chkCheckDigit->setEnabled(kind && kind->OptionalCheckDigit);
    edtData->setPlaceholderText(kind ? BarcodeHint(*kind) : QString());
    edtData->setToolTip(kind ? BarcodeHint(*kind) : QString());
    loading_ = was;
    // The reason is refreshed last, so it judges the data against the kind just shown.
    ShowReason();
}

void TBarcodePage::ShowReason() {
    // The settings are encoded in full on every call, so each edit runs the encoder.
    const TBarcodeSymbol s = EncodeBarcode(settings_);
    lblReason->setText(s.Valid ? QString() : s.Error);
    lblReason->setVisible(!s.Valid);
}

void TBarcodePage::Edit(const QString& Step, bool Typing) {
    // Nothing is reported while Show or ShowKindOptions is setting the widgets.
    if (loading_)
        return;
    // The reason line is updated before the signal, so it is current when the receivers react.
    ShowReason();
    emit Changed(Step, Typing);
}
