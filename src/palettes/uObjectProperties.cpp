#include "palettes/uObjectProperties.h"

#include "base/Services.h"
#include "objects/BasicCmd.h"
#include "objects/FormatCmd.h"
#include "objects/oDrawObject.h"
#include "objects/oDrawRectangle.h"
#include "palettes/PaletteHost.h"
#include "palettes/PaletteWidgets.h"
#include "palettes/uPalletFormat.h"
#include "palettes/uPalletText.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace {

QDoubleSpinBox* Edit(QWidget* Parent, const QString& Name, double Min = -10000, double Max = 10000) {
    auto* e = new QDoubleSpinBox(Parent);
    e->setObjectName(Name);
    e->setRange(Min, Max);
    e->setDecimals(1);
    return e;
}

// A round position control: a pointer, no ticks, positions 0–359 going round.
QDial* Dial(QWidget* Parent, const QString& Name) {
    auto* d = new QDial(Parent);
    d->setObjectName(Name);
    d->setRange(0, 359);
    d->setWrapping(true);
    d->setNotchesVisible(false);
    d->setFixedSize(34, 34);
    return d;
}

int DialPosition(double Angle) {
    const int a = int(Angle) % 360;
    return a < 0 ? a + 360 : a;
}

} // namespace

TfmObjectProperties::TfmObjectProperties(TPaletteHost* Host, TDrawObject* Object)
    : QDialog(Host ? Host->MainWindow() : nullptr), Target(Object), host_(Host) {
    setObjectName(QStringLiteral("fmObjectProperties"));
    setWindowTitle(QStringLiteral("Object properties"));
    setFixedSize(402, 497);

    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    pc->setUsesScrollButtons(true);

    // General
    auto* general = new QWidget(pc);
    auto* gl = new QGridLayout(general);
    lblObject = new QLabel(general);
    lblObject->setObjectName(QStringLiteral("lblObject"));
    btnLook = new QToolButton(general);
    btnLook->setObjectName(QStringLiteral("btnLook"));
    btnLook->setCheckable(true);
    btnLook->setText(QStringLiteral("Lock"));
    cmbLayer = new QComboBox(general);
    cmbLayer->setObjectName(QStringLiteral("cmbLayer"));
    cmbLayer->addItems({QStringLiteral("Layer 1"), QStringLiteral("Layer 2")});
    auto* rot = new QGroupBox(QStringLiteral("Rotation"), general);
    auto* rl = new QHBoxLayout(rot);
    rcAngle = Dial(rot, QStringLiteral("rcAngle"));
    edtAngle = Edit(rot, QStringLiteral("edtAngle"), -360, 360);
    rl->addWidget(new QLabel(QStringLiteral("Angle:"), rot));
    rl->addWidget(rcAngle);
    rl->addWidget(edtAngle, 1);
    gl->addWidget(new QLabel(QStringLiteral("Object:"), general), 0, 0);
    gl->addWidget(lblObject, 0, 1);
    gl->addWidget(btnLook, 0, 2);
    gl->addWidget(new QLabel(QStringLiteral("Layer:"), general), 1, 0);
    gl->addWidget(cmbLayer, 1, 1, 1, 2);
    gl->addWidget(rot, 2, 0, 1, 3);
    gl->setRowStretch(3, 1);
    gl->setColumnStretch(1, 1);
    pc->addTab(general, QStringLiteral("General"));

    // Properties
    auto* props = new QWidget(pc);
    auto* pl = new QGridLayout(props);
    auto* loc = new QGroupBox(QStringLiteral(" Location"), props);
    auto* ll = new QGridLayout(loc);
    edtX = Edit(loc, QStringLiteral("edtX"));
    edtY = Edit(loc, QStringLiteral("edtY"));
    edtWidth = Edit(loc, QStringLiteral("edtWidth"));
    edtHeight = Edit(loc, QStringLiteral("edtHeight"));
    ll->addWidget(new QLabel(QStringLiteral("x:"), loc), 0, 0);
    ll->addWidget(edtX, 0, 1);
    ll->addWidget(new QLabel(QStringLiteral("y:"), loc), 0, 2);
    ll->addWidget(edtY, 0, 3);
    ll->addWidget(new QLabel(QStringLiteral("width:"), loc), 1, 0);
    ll->addWidget(edtWidth, 1, 1);
    ll->addWidget(new QLabel(QStringLiteral("height:"), loc), 1, 2);
    ll->addWidget(edtHeight, 1, 3);
    chkRound = new QCheckBox(QStringLiteral("Round corners"), props);
    chkRound->setObjectName(QStringLiteral("chkRound"));
    chkRound->setChecked(true);
    edtWidth1 = Edit(props, QStringLiteral("edtWidth1"), 0, 10000);
    edtHeight1 = Edit(props, QStringLiteral("edtHeight1"), 0, 10000);
    pl->addWidget(loc, 0, 0, 1, 4);
    pl->addWidget(chkRound, 1, 0, 1, 4);
    pl->addWidget(new QLabel(QStringLiteral("width:"), props), 2, 0);
    pl->addWidget(edtWidth1, 2, 1);
    pl->addWidget(new QLabel(QStringLiteral("height:"), props), 2, 2);
    pl->addWidget(edtHeight1, 2, 3);
    pl->setRowStretch(3, 1);
    pc->addTab(props, QStringLiteral("Properties"));

    // Outline
    auto* outline = new QWidget(pc);
    auto* ol = new QGridLayout(outline);
    cmbLine = new QComboBox(outline);
    cmbLine->setObjectName(QStringLiteral("cmbLine"));
    FillDashList(cmbLine, true);
    edtPenWidth = new QSpinBox(outline);
    edtPenWidth->setObjectName(QStringLiteral("edtPenWidth"));
    edtPenWidth->setRange(0, 100);
    cmbColor = new TColorButton(outline, QStringLiteral("Other Colors..."), QStringLiteral("No Color"),
                                QStringLiteral("Automatic"), 0);
    cmbColor->setObjectName(QStringLiteral("cmbColor"));
    ol->addWidget(new QLabel(QStringLiteral("Style:"), outline), 0, 0);
    ol->addWidget(cmbLine, 0, 1);
    ol->addWidget(new QLabel(QStringLiteral("Thickness::"), outline), 1, 0);
    ol->addWidget(edtPenWidth, 1, 1);
    ol->addWidget(new QLabel(QStringLiteral("Color:"), outline), 2, 0);
    ol->addWidget(cmbColor, 2, 1, Qt::AlignLeft);
    ol->setRowStretch(3, 1);
    ol->setColumnStretch(1, 1);
    pc->addTab(outline, QStringLiteral("Outline"));

    pc->addTab(BuildFillPage(Filling, false), QStringLiteral("Filling"));
    pc->addTab(BuildFillPage(Shadow, true), QStringLiteral("Shadow"));

    // Text effect
    lvEffects = new QListWidget(pc);
    lvEffects->setObjectName(QStringLiteral("lvEffects"));
    lvEffects->setViewMode(QListView::IconMode);
    lvEffects->setIconSize(QSize(EffectPictureSize, EffectPictureSize));
    lvEffects->setGridSize(QSize(EffectPictureSize + 10, EffectPictureSize + 10));
    lvEffects->setMovement(QListView::Static);
    lvEffects->setResizeMode(QListView::Adjust);
    for (int i = 0; i < EffectPictureCount; ++i)
        lvEffects->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(EffectPicture(i))), QString()));
    pc->addTab(lvEffects, QStringLiteral("Text effect"));

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnHelpDlg = new QPushButton(QStringLiteral("Help"), this);
    btnHelpDlg->setObjectName(QStringLiteral("btnHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnOK, btnCancel, btnApply, btnHelpDlg})
        buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pc, 1);
    lay->addLayout(buttons);

    connect(rcAngle, &QDial::valueChanged, this, [this](int V) {
        const QSignalBlocker b(edtAngle);
        edtAngle->setValue(V);
    });
    connect(edtAngle, &QDoubleSpinBox::valueChanged, this, [this](double V) {
        const QSignalBlocker b(rcAngle);
        rcAngle->setValue(DialPosition(V));
    });
    connect(rcAngle1, &QDial::valueChanged, edtAngle1, [this](int V) { edtAngle1->setValue(V); });
    connect(btnLook, &QToolButton::toggled, this, &TfmObjectProperties::LockChanged);
    connect(chkRound, &QCheckBox::toggled, this, [this](bool On) {
        edtWidth1->setEnabled(On);
        edtHeight1->setEnabled(On);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ApplyChanges();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyChanges(); });
    connect(btnHelpDlg, &QPushButton::clicked, this, [this] {
        if (host_)
            host_->ShowHelpContext(500 + pc->currentIndex());
    });

    EnableForKind(Filling, 0);
    LoadObject();
}

QWidget* TfmObjectProperties::BuildFillPage(TFillPage& P, bool IsShadow) {
    const QString n = IsShadow ? QStringLiteral("1") : QString();
    auto* page = new QWidget(pc);
    auto* grid = new QGridLayout(page);
    int row = 0;
    if (IsShadow) {
        edtOfset = Edit(page, QStringLiteral("edtOfset"), -1000, 1000);
        edtAngle1 = Edit(page, QStringLiteral("edtAngle1"), -360, 360);
        rcAngle1 = Dial(page, QStringLiteral("rcAngle1"));
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("Offset:"), page));
        top->addWidget(edtOfset, 1);
        top->addWidget(new QLabel(QStringLiteral("Angle:"), page));
        top->addWidget(edtAngle1, 1);
        top->addWidget(rcAngle1);
        grid->addLayout(top, row++, 0, 1, 3);
    }
    const QStringList captions = {QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Blend"),
                                  QStringLiteral("Pattern"), QStringLiteral("Image")};
    auto* group = new QButtonGroup(page);
    auto* kinds = new QVBoxLayout;
    for (int k = 0; k < 5; ++k) {
        auto* rb = new QRadioButton(captions[k], page);
        rb->setObjectName(QStringLiteral("rb") + captions[k] + n);
        group->addButton(rb, k);
        kinds->addWidget(rb);
        P.rb[std::size_t(k)] = rb;
        if (!IsShadow)
            connect(rb, &QRadioButton::toggled, this, [this, k](bool On) {
                if (On)
                    EnableForKind(Filling, k);
            });
    }
    kinds->addStretch();
    grid->addLayout(kinds, row, 0, 5, 1);
    P.shColor1 = new TSwatch(page);
    P.shColor1->setObjectName(IsShadow ? QStringLiteral("shColor11") : QStringLiteral("shColor1"));
    P.shColor2 = new TSwatch(page);
    P.shColor2->setObjectName(IsShadow ? QStringLiteral("shColor12") : QStringLiteral("shColor2"));
    auto* colors = new QHBoxLayout;
    colors->addWidget(P.shColor1, 1);
    colors->addWidget(P.shColor2, 1);
    grid->addLayout(colors, row, 1, 1, 2);
    P.cmbBlend = new QComboBox(page);
    P.cmbBlend->setObjectName(QStringLiteral("cmbBlend") + n);
    FillBlendList(P.cmbBlend);
    P.edtBlend = Edit(page, QStringLiteral("edtBlend") + n, -360, 360);
    P.rcBlend = Dial(page, QStringLiteral("rcBlend") + n);
    auto* blend = new QHBoxLayout;
    blend->addWidget(P.cmbBlend, 2);
    blend->addWidget(P.edtBlend, 1);
    if (!IsShadow) {
        P.udBlend = new QSpinBox(page);
        P.udBlend->setObjectName(QStringLiteral("udBlend"));
        P.udBlend->setRange(-360, 360);
        P.udBlend->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        P.udBlend->setFixedWidth(18);
        blend->addWidget(P.udBlend);
        connect(P.udBlend, &QSpinBox::valueChanged, P.edtBlend, [e = P.edtBlend](int V) { e->setValue(V); });
    }
    blend->addWidget(P.rcBlend);
    grid->addLayout(blend, row + 1, 1, 1, 2);
    connect(P.rcBlend, &QDial::valueChanged, P.edtBlend, [e = P.edtBlend](int V) { e->setValue(V); });
    P.cmbPattern = new QComboBox(page);
    P.cmbPattern->setObjectName(QStringLiteral("cmbPattern") + n);
    FillHatchList(P.cmbPattern, 0, 4, true);
    grid->addWidget(P.cmbPattern, row + 2, 1, 1, 2);
    P.btnImage = new QToolButton(page);
    P.btnImage->setObjectName(QStringLiteral("btnImage") + n);
    P.btnImage->setText(QStringLiteral("Browse"));
    auto* tiles = new QButtonGroup(page);
    auto* tileRow = new QHBoxLayout;
    tileRow->addWidget(P.btnImage);
    for (int t = 1; t <= 5; ++t) {
        auto* b = new QToolButton(page);
        b->setObjectName(QStringLiteral("sbImage") + n + QString::number(t));
        b->setCheckable(true);
        b->setText(QString::number(t));
        tiles->addButton(b, t);
        tileRow->addWidget(b);
        P.sbImage[std::size_t(t - 1)] = b;
    }
    tileRow->addStretch();
    grid->addLayout(tileRow, row + 3, 1, 1, 2);
    grid->setRowStretch(row + 4, 1);
    grid->setColumnStretch(1, 1);

    QRadioButton* solid = P.rb[1];
    TSwatch* s1 = P.shColor1;
    TSwatch* s2 = P.shColor2;
    connect(s1, &TSwatch::Pressed, this, [this, s1, solid] { SwatchPressed(s1, solid); });
    connect(s2, &TSwatch::Pressed, this, [this, s2, solid] { SwatchPressed(s2, solid); });
    if (IsShadow)
        connect(s2, &TSwatch::ContextPressed, this, [this, s2, solid] { SwatchPressed(s2, solid); });
    // The picture is chosen for show only: textures are loaded in the format palette, where the
    // choice is not undoable, and this dialog applies nothing that cannot be undone.
    connect(P.btnImage, &QToolButton::clicked, this, [this] { PaletteDialogs().ChoosePicture(this); });
    P.rb[0]->setChecked(true);
    return page;
}

void TfmObjectProperties::SwatchPressed(TSwatch* S, QRadioButton* Solid) {
    if (!Solid->isChecked())
        return;
    if (const auto c = PaletteDialogs().ChooseColor(this, TColorToQColor(S->Color())))
        S->SetColor(QColorToTColor(*c));
}

void TfmObjectProperties::EnableForKind(TFillPage& P, int Kind) {
    for (QWidget* w : std::initializer_list<QWidget*>{P.shColor1, P.shColor2})
        w->setEnabled(Kind == fkSolid);
    for (QWidget* w : std::initializer_list<QWidget*>{P.cmbBlend, P.edtBlend, P.rcBlend, P.udBlend})
        if (w)
            w->setEnabled(Kind == fkBlend);
    P.cmbPattern->setEnabled(Kind == fkPattern);
    P.btnImage->setEnabled(Kind == fkImage);
    for (QToolButton* b : P.sbImage)
        b->setEnabled(Kind == fkImage);
}

void TfmObjectProperties::LockChanged(bool Down) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmbLayer, rcAngle, edtAngle, edtX, edtY, edtWidth,
                                                      edtHeight, chkRound})
        w->setEnabled(!Down);
    edtWidth1->setEnabled(!Down && chkRound->isChecked());
    edtHeight1->setEnabled(!Down && chkRound->isChecked());
}

void TfmObjectProperties::LoadObject() {
    if (!Target) {
        btnApply->setEnabled(false);
        return;
    }
    const TDrawObject& o = *Target;
    lblObject->setText(ObjectKindName(o.Kind));
    cmbLayer->setCurrentIndex(o.Layer >= 0 && o.Layer < 2 ? o.Layer : -1);
    // Text art is turned by a relative angle, entered from 0 each time.
    edtAngle->setValue(o.Kind == okTextArt ? 0 : o.Angle);
    edtX->setValue(o.X);
    edtY->setValue(o.Y);
    edtWidth->setValue(o.Width);
    edtHeight->setValue(o.Height);
    const auto* rect = dynamic_cast<const TDrawRectangle*>(&o);
    chkRound->setChecked(rect && rect->RoundCorners);
    edtWidth1->setValue(rect ? rect->RadiusX : 0);
    edtHeight1->setValue(rect ? rect->RadiusY : 0);
    chkRound->setEnabled(rect != nullptr);
    if (!rect) {
        edtWidth1->setEnabled(false);
        edtHeight1->setEnabled(false);
    }
    btnLook->setChecked(o.Locked);
    LockChanged(o.Locked);
    cmbLine->setCurrentIndex(TfmPalletFormat::ItemFromPenStyle(o.PenStyle));
    edtPenWidth->setValue(o.PenWidth);
    cmbColor->SetColor(o.PenColor);
    auto load = [](TFillPage& P, int Filling, TColor C1, TColor C2, int Blend, float BlendAngle, int Hatch,
                   int Tiling) {
        P.rb[std::size_t(Filling >= 0 && Filling <= 4 ? Filling : 0)]->setChecked(true);
        P.shColor1->SetColor(C1);
        P.shColor2->SetColor(C2);
        P.cmbBlend->setCurrentIndex(TfmPalletFormat::ItemFromBlend(Blend));
        P.edtBlend->setValue(BlendAngle);
        P.cmbPattern->setCurrentIndex(Hatch >= 0 && Hatch <= 3 ? Hatch + 1 : 0);
        if (Tiling >= 0 && Tiling <= 4)
            P.sbImage[std::size_t(Tiling)]->setChecked(true);
    };
    load(Filling, o.FrontFilling, o.FrontColor1, o.FrontColor2, o.FrontBlend, o.FrontBlendAngle, o.FrontHatch,
         o.FrontTiling);
    load(Shadow, o.ShadowFilling, o.ShadowColor1, o.ShadowColor2, o.ShadowBlend, o.ShadowBlendAngle,
         o.ShadowHatch, o.ShadowTiling);
    edtOfset->setValue(o.ShadowOfset);
    edtAngle1->setValue(o.ShadowAngle);
    if (const auto* art = dynamic_cast<const TDrawTextArt*>(&o))
        lvEffects->setCurrentRow(art->EffectKind);
    else
        lvEffects->setEnabled(false);
}

bool TfmObjectProperties::ApplyChanges() {
    TUndoMngr* undo = Services().UndoMngr;
    TDrawObject* o = Target;
    if (!o || !undo || (o->Owner && o->Owner->IndexOf(o) < 0))
        return false;
    std::vector<std::unique_ptr<TUndoCmd>> cmds;
    auto add = [&cmds](bool Differs, auto Make) {
        if (Differs)
            cmds.push_back(Make());
    };
    const int penStyle = TfmPalletFormat::PenStyleFromItem(cmbLine->currentIndex());
    add(penStyle != o->PenStyle, [&] { return std::make_unique<TPenStyleCmd>(o, penStyle); });
    add(edtPenWidth->value() != o->PenWidth,
        [&] { return std::make_unique<TPenWidthCmd>(o, edtPenWidth->value()); });
    add(cmbColor->Color() != o->PenColor,
        [&] { return std::make_unique<TPenColorCmd>(o, cmbColor->Color()); });

    auto fill = [&](TFillPage& P, bool IsShadow) {
        const int kind = std::max(0, int(P.rb[0]->group()->checkedId()));
        const TColor c1 = P.shColor1->Color(), c2 = P.shColor2->Color();
        const auto blend = TBlendMode(TfmPalletFormat::BlendFromItem(P.cmbBlend->currentIndex()));
        const float angle = float(P.edtBlend->value());
        const int item = P.cmbPattern->currentIndex();
        const int tiling = P.sbImage[0]->group()->checkedId() - 1;
        if (IsShadow) {
            add(kind != o->ShadowFilling,
                [&] { return std::make_unique<TShadowFillingCmd>(o, TFilling(kind)); });
            add(c1 != o->ShadowColor1, [&] { return std::make_unique<TShadowColor1Cmd>(o, c1); });
            add(c2 != o->ShadowColor2, [&] { return std::make_unique<TShadowColor2Cmd>(o, c2); });
            add(P.cmbBlend->currentIndex() >= 0 && blend != o->ShadowBlend,
                [&] { return std::make_unique<TShadowBlendCmd>(o, blend); });
            add(angle != o->ShadowBlendAngle,
                [&] { return std::make_unique<TShadowBlendAngleCmd>(o, angle); });
            add(item > 0 && item - 1 != o->ShadowHatch,
                [&] { return std::make_unique<TShadowHatchCmd>(o, item - 1); });
            add(tiling >= 0 && tiling != o->ShadowTiling,
                [&] { return std::make_unique<TShadowTilingCmd>(o, std::uint8_t(tiling)); });
        } else {
            add(kind != o->FrontFilling,
                [&] { return std::make_unique<TFrontFillingCmd>(o, TFilling(kind)); });
            add(c1 != o->FrontColor1, [&] { return std::make_unique<TFrontColor1Cmd>(o, c1); });
            add(c2 != o->FrontColor2, [&] { return std::make_unique<TFrontColor2Cmd>(o, c2); });
            add(P.cmbBlend->currentIndex() >= 0 && blend != o->FrontBlend,
                [&] { return std::make_unique<TFrontBlendCmd>(o, blend); });
            add(angle != o->FrontBlendAngle, [&] { return std::make_unique<TFrontBlendAngleCmd>(o, angle); });
            add(item > 0 && item - 1 != o->FrontHatch,
                [&] { return std::make_unique<TFrontHatchCmd>(o, item - 1); });
            add(tiling >= 0 && tiling != o->FrontTiling,
                [&] { return std::make_unique<TFrontTilingCmd>(o, std::uint8_t(tiling)); });
        }
    };
    fill(Filling, false);
    fill(Shadow, true);
    const float ofset = float(edtOfset->value()), shAngle = float(edtAngle1->value());
    add(ofset != o->ShadowOfset, [&] { return std::make_unique<TShadowOfsetCmd>(o, ofset); });
    add(shAngle != o->ShadowAngle, [&] { return std::make_unique<TShadowAngleCmd>(o, shAngle); });

    auto* art = dynamic_cast<TDrawTextArt*>(o);
    if (!btnLook->isChecked()) {
        const float x = float(edtX->value()), y = float(edtY->value());
        const float w = float(edtWidth->value()), h = float(edtHeight->value());
        const float angle = float(edtAngle->value());
        if (art) {
            // Text art keeps its frame to its envelope; only its rotation is offered, by a difference.
            add(angle != 0, [&] { return std::make_unique<TDrawTextArtRotateCmd>(art, angle); });
        } else if (angle != o->Angle) {
            cmds.push_back(std::make_unique<TAnglesCmd>(o, TFrame{x, y, w, h, angle, o->SkewX, o->SkewY}));
        } else {
            add(x != o->X || y != o->Y || w != o->Width || h != o->Height,
                [&] { return std::make_unique<TRectCmd>(o, x, y, w, h); });
        }
    }
    if (art) {
        const int effect = lvEffects->currentRow();
        add(effect >= FirstEffectKind && effect <= LastEffectKind && effect != art->EffectKind,
            [&] { return std::make_unique<TDrawTextArtEffectCmd>(art, std::uint8_t(effect)); });
    }

    TUndoCmdKinds kinds;
    for (auto& c : cmds) {
        undo->Execute(*c);
        kinds.Include(c->Kind);
    }
    undo->CloseGroup(kinds);
    if (art)
        edtAngle->setValue(0);

    // Lock, layer and the corner radii have no command; the properties palette writes them the same
    // way.
    bool direct = false;
    if (cmbLayer->currentIndex() >= 0 && cmbLayer->currentIndex() != o->Layer) {
        o->Layer = cmbLayer->currentIndex();
        direct = true;
    }
    if (auto* r = dynamic_cast<TDrawRectangle*>(o)) {
        const bool round = chkRound->isChecked();
        const float rx = float(edtWidth1->value()), ry = float(edtHeight1->value());
        if (round != r->RoundCorners || rx != r->RadiusX || ry != r->RadiusY) {
            r->RoundCorners = round;
            r->RadiusX = rx;
            r->RadiusY = ry;
            direct = true;
        }
    }
    if (btnLook->isChecked() != o->Locked) {
        o->Locked = btnLook->isChecked();
        direct = true;
    }
    if ((!cmds.empty() || direct) && host_)
        host_->RepaintActiveWindow();
    return !cmds.empty() || direct;
}
