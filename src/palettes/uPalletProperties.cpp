/*
 * Builds the properties palette with three pages: General (kind, lock, layer and angle),
 * Properties (location and corner radii), and a Barcode page that is visible only for barcodes.
 * LoadTarget fills the controls with Loaded false, so the valueChanged signals it causes fail Live
 * in every handler. Each handler builds a command and runs it through Apply, which sets Applying
 * so the palette refresh caused by the undo history does not call LoadTarget over the box being
 * typed in. Typed changes pass a key naming the field and the object, so RunStep merges a burst of
 * keystrokes into one step. Objects without a frame are moved and sized by transforming their
 * points against their bounds.
 */
#include "palettes/uPalletProperties.h"

#include "barcode/BarcodePage.h"
#include "barcode/oDrawBarcode.h"
#include "base/Services.h"
#include "objects/BasicCmd.h"
#include "objects/DrawObjectCmd.h"
#include "objects/oDrawObject.h"
#include "objects/oDrawRectangle.h"
#include "palettes/PaletteWidgets.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
    // The pointer places to a hundredth of a millimetre; the box shows that much and has room for
    // its longest number.
    e->setDecimals(2);
    // The minimum width is the text width of the longest number the box can show, plus 16 pixels.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-10000.00")) + 16);
    return e;
}

// Runs Cmd as a step of its own, or as part of the step before when the same field of the same
// object was typed into a moment ago.
void RunStep(TUndoCmd& Cmd, const QString& Name, const QString& Key) {
    TUndoMngr* undo = Services().UndoMngr;
    // Without an undo manager the command still runs, but it leaves no step to undo.
    if (!undo) {
        Cmd.Execute();
        return;
    }
    undo->Extend(Key, 1500);
    undo->Execute(Cmd);
    undo->CloseGroup({Cmd.Kind}, Name, Key);
}

QIcon LockPicture() {
    QPixmap pm = ScreenPixmap(QSize(16, 16));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.6));
    // Arc angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of the
    // shackle.
    p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
    p.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
    p.setBrush(QColor(200, 160, 40));
    p.drawRect(QRectF(3, 7.5, 10, 7));
    return QIcon(pm);
}

} // namespace

TfmPalletProperties::TfmPalletProperties(TPaletteHost* AHost)
    : TfmPallet(AHost, QStringLiteral("PROPERTIES"), QCoreApplication::translate("Zarvello", "Properties"),
                QSize(330, 210)) {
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
    btnLock->setToolTip(QCoreApplication::translate("Zarvello", "Lock"));
    cmbLayer = new QComboBox(general);
    cmbLayer->setObjectName(QStringLiteral("cmbLayer"));
    // The two entries are indices 0 and 1, which are the values of an object's Layer.
    cmbLayer->addItems({QCoreApplication::translate("Zarvello", "Layer 1"),
                        QCoreApplication::translate("Zarvello", "Layer 2")});
    auto* rotation = new QGroupBox(QCoreApplication::translate("Zarvello", " Rotation "), general);
    auto* rl = new QGridLayout(rotation);
    edtAngle = Edit(rotation, "edtAngle", -360, 360);
    rl->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Angle:"), rotation), 0, 0);
    rl->addWidget(edtAngle, 0, 1);
    gl->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Object:"), general), 0, 0);
    gl->addWidget(lblObject, 0, 1);
    gl->addWidget(btnLock, 0, 2);
    gl->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Layer:"), general), 1, 0);
    gl->addWidget(cmbLayer, 1, 1, 1, 2);
    gl->addWidget(rotation, 2, 0, 1, 3);
    gl->setRowStretch(3, 1);
    gl->setColumnStretch(1, 1);
    pc->addTab(general, QCoreApplication::translate("Zarvello", "General"));

    auto* props = new QWidget(pc);
    props->setObjectName(QStringLiteral("tsProperties"));
    auto* pl = new QGridLayout(props);
    auto* location = new QGroupBox(QCoreApplication::translate("Zarvello", " Location "), props);
    auto* ll = new QGridLayout(location);
    edtX = Edit(location, "edtX");
    edtY = Edit(location, "edtY");
    edtWidth = Edit(location, "edtWidth");
    edtHeight = Edit(location, "edtHeight");
    ll->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "x:"), location), 0, 0);
    ll->addWidget(edtX, 0, 1);
    ll->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "y:"), location), 0, 2);
    ll->addWidget(edtY, 0, 3);
    ll->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "width:"), location), 1, 0);
    ll->addWidget(edtWidth, 1, 1);
    ll->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "height:"), location), 1, 2);
    ll->addWidget(edtHeight, 1, 3);
    chkRound = new QCheckBox(QCoreApplication::translate("Zarvello", "Round corners"), props);
    chkRound->setObjectName(QStringLiteral("chkRound"));
    edtWidth1 = Edit(props, "edtWidth1", 0, 10000);
    edtHeight1 = Edit(props, "edtHeight1", 0, 10000);
    lblRadiusW_ = new QLabel(QCoreApplication::translate("Zarvello", "width:"), props);
    lblRadiusH_ = new QLabel(QCoreApplication::translate("Zarvello", "height:"), props);
    // The place and radius boxes have no step arrows; their values are typed.
    for (QDoubleSpinBox* e : {edtX, edtY, edtWidth, edtHeight, edtWidth1, edtHeight1})
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pl->addWidget(location, 0, 0, 1, 4);
    pl->addWidget(chkRound, 1, 0, 1, 4);
    pl->addWidget(lblRadiusW_, 2, 0);
    pl->addWidget(edtWidth1, 2, 1);
    pl->addWidget(lblRadiusH_, 2, 2);
    pl->addWidget(edtHeight1, 2, 3);
    pl->setRowStretch(3, 1);
    pc->addTab(props, QCoreApplication::translate("Zarvello", "Properties"));

    Barcode = new TBarcodePage(pc);
    pc->addTab(Barcode, QCoreApplication::translate("Zarvello", "Barcode"));
    connect(Barcode, &TBarcodePage::Changed, this, [this](const QString& Step, bool Typing) {
        auto* b = dynamic_cast<TDrawBarcode*>(Target);
        if (!Live() || !b)
            return;
        TBarcodeCmd cmd(b, Barcode->Settings(), Step);
        // A typed barcode change is keyed by step and object, so the keystrokes merge; any other
        // barcode change is a step of its own.
        Apply(cmd, Step, Typing ? QStringLiteral("barcode:%1:%2").arg(Step).arg(quintptr(b)) : QString());
    });

    // Every change is an undo step; the keystrokes typed into one box make one step.
    connect(btnLock, &QToolButton::toggled, this, [this](bool Down) {
        if (!Live())
            return;
        // The other controls follow the lock at once, before the command runs.
        EnableEditable(!Down);
        // The object's current flags are copied and only Locked is changed, so the layer and other
        // flags stay as they are.
        TObjectFlags f = ObjectFlagsOf(*Target);
        f.Locked = Down;
        TObjectFlagsCmd cmd(Target, f,
                            Down ? QCoreApplication::translate("Zarvello", "Lock")
                                 : QCoreApplication::translate("Zarvello", "Unlock"));
        Apply(cmd, cmd.Name, QString());
    });
    connect(cmbLayer, &QComboBox::currentIndexChanged, this, [this](int Item) {
        // An index of -1 comes from LoadTarget clearing the box or from a layer outside the list;
        // nothing is applied for it.
        if (!Live() || Item < 0)
            return;
        TObjectFlags f = ObjectFlagsOf(*Target);
        f.Layer = Item;
        TObjectFlagsCmd cmd(Target, f, QCoreApplication::translate("Zarvello", "Layer"));
        Apply(cmd, cmd.Name, QString());
    });
    connect(edtAngle, &QDoubleSpinBox::valueChanged, this, &TfmPalletProperties::AngleChanged);
    for (QDoubleSpinBox* e : {edtX, edtY, edtWidth, edtHeight})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this, e] { PlaceChanged(e); });
    auto corners = [this] {
        if (!Live())
            return;
        // The radius boxes follow the checkbox; only rectangles get a command, and its key per
        // object merges both the toggling and the typing.
        edtWidth1->setEnabled(chkRound->isChecked());
        edtHeight1->setEnabled(chkRound->isChecked());
        if (auto* r = dynamic_cast<TDrawRectangle*>(Target)) {
            TRoundCornersCmd cmd(r, chkRound->isChecked(), float(edtWidth1->value()),
                                 float(edtHeight1->value()));
            Apply(cmd, QCoreApplication::translate("Zarvello", "Corners"),
                  QStringLiteral("corners:%1").arg(quintptr(r)));
        }
    };
    connect(chkRound, &QCheckBox::toggled, this, corners);
    connect(edtWidth1, &QDoubleSpinBox::valueChanged, this, corners);
    connect(edtHeight1, &QDoubleSpinBox::valueChanged, this, corners);
    LoadTarget(nullptr);
}

QList<QWidget*> TfmPalletProperties::Editable() const {
    // btnLock is not in this list, so a locked object can still be unlocked.
    return {cmbLayer, edtAngle, edtX, edtY, edtWidth, edtHeight, chkRound, edtWidth1, edtHeight1, Barcode};
}

void TfmPalletProperties::EnableEditable(bool On) {
    for (QWidget* w : Editable())
        w->setEnabled(On);
    // Radii only mean something with round corners.
    if (On && Target) {
        edtWidth1->setEnabled(chkRound->isChecked());
        edtHeight1->setEnabled(chkRound->isChecked());
    }
}

bool TfmPalletProperties::Live() const {
    // An object with no Owner counts as live as long as it is loaded.
    return Loaded && Target && (!Target->Owner || Target->Owner->IndexOf(Target) >= 0);
}

void TfmPalletProperties::Apply(TUndoCmd& Cmd, const QString& Name, const QString& Key) {
    // The history's report refreshes the palettes, which must not reload the field being typed in.
    const bool was = Applying;
    Applying = true;
    try {
        RunStep(Cmd, Name, Key);
    } catch (...) {
        Applying = was;
        throw;
    }
    Applying = was;
    RepaintActiveWindow();
}

void TfmPalletProperties::PlaceChanged(QDoubleSpinBox* Edit) {
    if (!Live())
        return;
    // For example, typing into edtX keys the run as place:edtX with the object's address, so each
    // box of each object merges separately.
    const QString key = QStringLiteral("place:%1:%2").arg(Edit->objectName()).arg(quintptr(Target));
    const bool size = Edit == edtWidth || Edit == edtHeight;
    const QString name = size ? QCoreApplication::translate("Zarvello", "Resize")
                              : QCoreApplication::translate("Zarvello", "Move");
    // Framed objects get all four box values in one rectangle command.
    if (Target->HasFrame()) {
        TRectCmd cmd(Target, float(edtX->value()), float(edtY->value()), float(edtWidth->value()),
                     float(edtHeight->value()));
        Apply(cmd, name, key);
        return;
    }
    // Lines, polygons and text art are placed and sized by the box around them.
    const QRectF b = Target->Bounds();
    QTransform m;
    if (size) {
        // The scale keeps the left and top edges fixed: bounds left 10 and width 20, typed as 30,
        // give sx 1.5 and dx -5, which maps 10 to 10. A zero width, or a typed value of zero or
        // less, scales by 1.
        const double sx = b.width() > 1e-6 && edtWidth->value() > 0 ? edtWidth->value() / b.width() : 1;
        const double sy = b.height() > 1e-6 && edtHeight->value() > 0 ? edtHeight->value() / b.height() : 1;
        m = QTransform(sx, 0, 0, sy, b.left() - b.left() * sx, b.top() - b.top() * sy);
    } else {
        // A move shifts the bounds so that their top-left corner lands on the typed x and y.
        m = QTransform::fromTranslate(edtX->value() - b.left(), edtY->value() - b.top());
    }
    TUndoMngr* undo = Services().UndoMngr;
    const bool was = Applying;
    Applying = true;
    // The shape command is taken before the transform and handed to Add after it; the transform
    // itself is applied directly to the object.
    std::unique_ptr<TUndoCmd> inverse = Target->ShapeCmd();
    Target->TransformBy(m);
    // With no undo manager the shape is still changed, but the command is dropped and no step is
    // recorded.
    if (undo) {
        const TUndoCmdKind kind = inverse->Kind;
        undo->Extend(key, 1500);
        undo->Add(std::move(inverse));
        undo->CloseGroup({kind}, name, key);
    }
    Applying = was;
    RepaintActiveWindow();
}

void TfmPalletProperties::LoadTarget(TDrawObject* Object) {
    // A reload that arrives while Apply runs is ignored, so the boxes keep what the user typed.
    if (Applying)
        return;
    // Loaded is false while the controls are reset, so the signals that setValue and setChecked
    // raise are dropped by Live.
    Loaded = false;
    lblObject->clear();
    btnLock->setChecked(false);
    cmbLayer->setCurrentIndex(-1);
    for (QDoubleSpinBox* e : {edtAngle, edtX, edtY, edtWidth, edtHeight, edtWidth1, edtHeight1})
        e->setValue(0);
    chkRound->setChecked(false);
    Target = Object;
    // The corner controls are shown only for objects of the rectangle kind.
    const bool rect = Object && Object->Kind == okRectangle;
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkRound, edtWidth1, edtHeight1, lblRadiusW_, lblRadiusH_})
        w->setVisible(rect);
    const auto* barcode = dynamic_cast<const TDrawBarcode*>(Object);
    // The barcode tab is hidden for every other object.
    pc->setTabVisible(pc->indexOf(Barcode), barcode != nullptr);
    if (barcode)
        Barcode->Show(barcode->Settings());
    if (!Object) {
        // With no object, everything is disabled, the lock button included.
        btnLock->setEnabled(false);
        EnableEditable(false);
        return;
    }
    btnLock->setEnabled(true);
    lblObject->setText(barcode ? QCoreApplication::translate("Zarvello", "Barcode")
                               : ObjectKindName(Object->Kind));
    lblObject->setToolTip(barcode ? barcode->Caption() : QString());
    btnLock->setChecked(Object->Locked);
    // A layer outside the two entries shows an empty box.
    cmbLayer->setCurrentIndex(Object->Layer >= 0 && Object->Layer < cmbLayer->count() ? Object->Layer : -1);
    edtAngle->setValue(Object->Angle);
    edtX->setValue(Object->X);
    edtY->setValue(Object->Y);
    edtWidth->setValue(Object->Width);
    edtHeight->setValue(Object->Height);
    // These values replace X, Y, Width and Height set just above.
    if (!Object->HasFrame()) {
        // Lines, polygons and text art lie on the label by their points: the box around them is
        // what is shown and typed.
        const QRectF b = Object->Bounds();
        edtX->setValue(b.left());
        edtY->setValue(b.top());
        edtWidth->setValue(b.width());
        edtHeight->setValue(b.height());
    }
    if (Object->Kind == okTextArt) {
        // Text art turns its envelope; the angle is entered afresh from 0 each time it is shown.
        edtAngle->setValue(0);
        PreviousAngle = 0;
    }
    if (auto* r = dynamic_cast<TDrawRectangle*>(Object)) {
        chkRound->setChecked(r->RoundCorners);
        edtWidth1->setValue(r->RadiusX);
        edtHeight1->setValue(r->RadiusY);
    }
    // A locked object shows its values with editing turned off.
    EnableEditable(!Object->Locked);
    Loaded = true;
}

void TfmPalletProperties::AngleChanged(double V) {
    if (!Live())
        return;
    const QString key = QStringLiteral("angle:%1").arg(quintptr(Target));
    if (auto* art = dynamic_cast<TDrawTextArt*>(Target)) {
        // Text art turns by the difference from the last value: typing 30 and then 45 rotates by
        // 30 and then by 15. It has no key, so each change is a step of its own.
        TDrawTextArtRotateCmd cmd(art, float(V) - PreviousAngle);
        Apply(cmd, QCoreApplication::translate("Zarvello", "Rotate"), QString());
        PreviousAngle = float(V);
    } else {
        // Other objects get the typed angle as an absolute frame angle, merged under a key for
        // each object.
        TFrame f = Target->Frame();
        f.Angle = float(V);
        TAnglesCmd cmd(Target, f);
        Apply(cmd, QCoreApplication::translate("Zarvello", "Rotate"), key);
    }
}
