#include "palettes/uPalletProperties.h"

#include "base/Services.h"
#include "objects/oDrawObject.h"
#include "objects/oDrawRectangle.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace {

QDoubleSpinBox* Edit(QWidget* Parent, const char* Name, double Min = -10000, double Max = 10000) {
    auto* e = new QDoubleSpinBox(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setRange(Min, Max);
    e->setDecimals(1);
    return e;
}

QIcon LockPicture() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.6));
    p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
    p.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
    p.setBrush(QColor(200, 160, 40));
    p.drawRect(QRectF(3, 7.5, 10, 7));
    return QIcon(pm);
}

} // namespace

TfmPalletProperties::TfmPalletProperties(TPaletteHost* AHost)
    : TfmPallet(AHost, QStringLiteral("PROPERTIES"), QStringLiteral("Properties")) {
    setObjectName(QStringLiteral("fmPalletProperties"));

    auto* general = new QWidget(pc);
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* gl = new QGridLayout(general);
    lblObject = new QLabel(general);
    lblObject->setObjectName(QStringLiteral("lblObject"));
    QFont bold = lblObject->font();
    bold.setBold(true);
    lblObject->setFont(bold);
    btnLock = new QToolButton(general);
    btnLock->setObjectName(QStringLiteral("btnLock"));
    btnLock->setCheckable(true);
    btnLock->setIcon(LockPicture());
    btnLock->setToolTip(QStringLiteral("Lock"));
    cmbLayer = new QComboBox(general);
    cmbLayer->setObjectName(QStringLiteral("cmbLayer"));
    cmbLayer->addItems({QStringLiteral("Layer 1"), QStringLiteral("Layer 2")});
    auto* rotation = new QGroupBox(QStringLiteral(" Rotation "), general);
    auto* rl = new QGridLayout(rotation);
    edtAngle = Edit(rotation, "edtAngle", -360, 360);
    rl->addWidget(new QLabel(QStringLiteral("Angle:"), rotation), 0, 0);
    rl->addWidget(edtAngle, 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("Object:"), general), 0, 0);
    gl->addWidget(lblObject, 0, 1);
    gl->addWidget(btnLock, 0, 2);
    gl->addWidget(new QLabel(QStringLiteral("Layer:"), general), 1, 0);
    gl->addWidget(cmbLayer, 1, 1, 1, 2);
    gl->addWidget(rotation, 2, 0, 1, 3);
    gl->setRowStretch(3, 1);
    gl->setColumnStretch(1, 1);
    pc->addTab(general, QStringLiteral("General"));

    auto* props = new QWidget(pc);
    props->setObjectName(QStringLiteral("tsProperties"));
    auto* pl = new QGridLayout(props);
    auto* location = new QGroupBox(QStringLiteral(" Location "), props);
    auto* ll = new QGridLayout(location);
    edtX = Edit(location, "edtX");
    edtY = Edit(location, "edtY");
    edtWidth = Edit(location, "edtWidth");
    edtHeight = Edit(location, "edtHeight");
    ll->addWidget(new QLabel(QStringLiteral("x:"), location), 0, 0);
    ll->addWidget(edtX, 0, 1);
    ll->addWidget(new QLabel(QStringLiteral("y:"), location), 0, 2);
    ll->addWidget(edtY, 0, 3);
    ll->addWidget(new QLabel(QStringLiteral("width:"), location), 1, 0);
    ll->addWidget(edtWidth, 1, 1);
    ll->addWidget(new QLabel(QStringLiteral("height:"), location), 1, 2);
    ll->addWidget(edtHeight, 1, 3);
    chkRound = new QCheckBox(QStringLiteral("Round corners"), props);
    chkRound->setObjectName(QStringLiteral("chkRound"));
    edtWidth1 = Edit(props, "edtWidth1", 0, 10000);
    edtHeight1 = Edit(props, "edtHeight1", 0, 10000);
    lblRadiusW_ = new QLabel(QStringLiteral("width:"), props);
    lblRadiusH_ = new QLabel(QStringLiteral("height:"), props);
    for (QDoubleSpinBox* e : {edtX, edtY, edtWidth, edtHeight, edtWidth1, edtHeight1})
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pl->addWidget(location, 0, 0, 1, 4);
    pl->addWidget(chkRound, 1, 0, 1, 4);
    pl->addWidget(lblRadiusW_, 2, 0);
    pl->addWidget(edtWidth1, 2, 1);
    pl->addWidget(lblRadiusH_, 2, 2);
    pl->addWidget(edtHeight1, 2, 3);
    pl->setRowStretch(3, 1);
    pc->addTab(props, QStringLiteral("Properties"));

    connect(btnLock, &QToolButton::toggled, this, [this](bool Down) {
        if (!Live())
            return;
        EnableEditable(!Down);
        Target->Locked = Down;
        Changed();
    });
    connect(cmbLayer, &QComboBox::currentIndexChanged, this, [this](int Item) {
        if (!Live() || Item < 0)
            return;
        Target->Layer = Item;
        Changed();
    });
    connect(edtAngle, &QDoubleSpinBox::valueChanged, this, &TfmPalletProperties::AngleChanged);
    auto field = [this](QDoubleSpinBox* E, float TBasicObject::*F) {
        connect(E, &QDoubleSpinBox::valueChanged, this, [this, F](double V) {
            if (!Live())
                return;
            Target->*F = float(V);
            Changed();
        });
    };
    field(edtX, &TBasicObject::X);
    field(edtY, &TBasicObject::Y);
    field(edtWidth, &TBasicObject::Width);
    field(edtHeight, &TBasicObject::Height);
    connect(chkRound, &QCheckBox::toggled, this, [this](bool On) {
        if (!Live())
            return;
        edtWidth1->setEnabled(On);
        edtHeight1->setEnabled(On);
        if (auto* r = dynamic_cast<TDrawRectangle*>(Target))
            r->RoundCorners = On;
        Changed();
    });
    auto radius = [this](QDoubleSpinBox* E, float TDrawRectangle::*F) {
        connect(E, &QDoubleSpinBox::valueChanged, this, [this, F](double V) {
            if (!Live())
                return;
            if (auto* r = dynamic_cast<TDrawRectangle*>(Target)) {
                r->*F = float(V);
                Changed();
            }
        });
    };
    radius(edtWidth1, &TDrawRectangle::RadiusX);
    radius(edtHeight1, &TDrawRectangle::RadiusY);
    LoadTarget(nullptr);
}

QList<QWidget*> TfmPalletProperties::Editable() const {
    return {cmbLayer, edtAngle, edtX, edtY, edtWidth, edtHeight, chkRound, edtWidth1, edtHeight1};
}

void TfmPalletProperties::EnableEditable(bool On) {
    for (QWidget* w : Editable())
        w->setEnabled(On);
    // Radii only mean something with round corners; text art keeps its frame to itself.
    if (On && Target) {
        edtWidth1->setEnabled(chkRound->isChecked());
        edtHeight1->setEnabled(chkRound->isChecked());
        if (Target->Kind == okTextArt)
            for (QWidget* w : std::initializer_list<QWidget*>{edtX, edtY, edtWidth, edtHeight, chkRound,
                                                              edtWidth1, edtHeight1})
                w->setEnabled(false);
    }
}

bool TfmPalletProperties::Live() const {
    return Loaded && Target && (!Target->Owner || Target->Owner->IndexOf(Target) >= 0);
}

void TfmPalletProperties::Changed() {
    // These values have no undo command: the history only learns that the project changed. Its
    // report refreshes the palettes, which must not reload the field being typed in.
    if (TUndoMngr* undo = Services().UndoMngr) {
        const bool was = Applying;
        Applying = true;
        try {
            undo->ChangedWithoutUndo({ckGeometry});
        } catch (...) {
            Applying = was;
            throw;
        }
        Applying = was;
    }
    RepaintActiveWindow();
}

void TfmPalletProperties::LoadTarget(TDrawObject* Object) {
    if (Applying)
        return;
    Loaded = false;
    lblObject->clear();
    btnLock->setChecked(false);
    cmbLayer->setCurrentIndex(-1);
    for (QDoubleSpinBox* e : {edtAngle, edtX, edtY, edtWidth, edtHeight, edtWidth1, edtHeight1})
        e->setValue(0);
    chkRound->setChecked(false);
    Target = Object;
    const bool rect = Object && Object->Kind == okRectangle;
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkRound, edtWidth1, edtHeight1, lblRadiusW_, lblRadiusH_})
        w->setVisible(rect);
    if (!Object) {
        btnLock->setEnabled(false);
        EnableEditable(false);
        return;
    }
    btnLock->setEnabled(true);
    lblObject->setText(ObjectKindName(Object->Kind));
    btnLock->setChecked(Object->Locked);
    cmbLayer->setCurrentIndex(Object->Layer >= 0 && Object->Layer < cmbLayer->count() ? Object->Layer : -1);
    edtAngle->setValue(Object->Angle);
    edtX->setValue(Object->X);
    edtY->setValue(Object->Y);
    edtWidth->setValue(Object->Width);
    edtHeight->setValue(Object->Height);
    if (Object->Kind == okTextArt) {
        // Text art turns its envelope; the angle is entered afresh from 0 each time it is shown.
        edtAngle->setValue(0);
        PreviousAngle = 0;
        for (QDoubleSpinBox* e : {edtX, edtY, edtWidth, edtHeight, edtWidth1, edtHeight1})
            e->setValue(0);
    }
    if (auto* r = dynamic_cast<TDrawRectangle*>(Object)) {
        chkRound->setChecked(r->RoundCorners);
        edtWidth1->setValue(r->RadiusX);
        edtHeight1->setValue(r->RadiusY);
    }
    EnableEditable(!Object->Locked);
    Loaded = true;
}

void TfmPalletProperties::AngleChanged(double V) {
    if (!Live())
        return;
    if (auto* art = dynamic_cast<TDrawTextArt*>(Target)) {
        TUndoMngr* undo = Services().UndoMngr;
        if (!undo)
            return;
        TDrawTextArtRotateCmd cmd(art, float(V) - PreviousAngle);
        Applying = true;
        try {
            undo->Execute(cmd);
            undo->CloseGroup({cmd.Kind});
        } catch (...) {
            Applying = false;
            throw;
        }
        Applying = false;
        PreviousAngle = float(V);
    } else {
        Target->Angle = float(V);
    }
    Changed();
}
