/*
 * Builds the object properties dialog, fills it from Target and writes changes back as undo
 * commands. The constructor lays out the tabs, wires the controls to each other and calls
 * LoadObject last. LoadObject copies the object's values into the controls and hides the pages
 * that do not apply. ApplyChanges compares each control with the object and builds one command for
 * each difference. It then executes them through the undo manager and closes them as one group.
 * "OK" runs ApplyChanges and then accepts; "Apply" runs it alone.
 */
#include "palettes/uObjectProperties.h"

#include "barcode/BarcodePage.h"
#include "barcode/oDrawBarcode.h"
#include "base/Services.h"
#include "objects/BasicCmd.h"
#include "objects/DrawObjectCmd.h"
#include "objects/oDrawObject.h"
#include "objects/oDrawRectangle.h"
#include "palettes/FormatEditors.h"
#include "palettes/PaletteHost.h"
#include "palettes/PaletteWidgets.h"
#include "palettes/uPalletText.h"
#include "text/ObjectStyle.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDial>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Defaults to the range -10000 to 10000 used by the location fields; callers narrow it for angles
// and radii.
QDoubleSpinBox* Edit(QWidget* Parent, const QString& Name, double Min = -10000, double Max = 10000) {
    return FloatEdit(Parent, Name, Min, Max);
}

// Maps an angle onto the dial's 0 to 359. The cast truncates toward zero and the remainder keeps
// the sign, so negatives are shifted up: -45.7 gives -45 and then 315, 370 gives 10, and 360 gives
// 0.
int DialPosition(double Angle) {
    const int a = int(Angle) % 360;
    return a < 0 ? a + 360 : a;
}

// The editor's style, width and colour controls get the dialog's own field names; the fourth name
// is left empty. The page is created here and returned by reference; once added as a tab it
// belongs to the tab widget.
TOutlineEditor& MakeOutline(QWidget* Parent) {
    TOutlineEditorOptions o{QStringLiteral("cmbLine"), QStringLiteral("edtPenWidth"),
                            QStringLiteral("cmbColor"), QString()};
    return *new TOutlineEditor(o, Parent);
}

// The dialog's fillings: the face's kind enables only its own controls, the shadow's kind none, and
// a colour is picked only for a solid filling. The pattern list offers the first four hatches after
// an empty item.
TFillingEditorOptions FillingOptions(TFillingSide Side) {
    TFillingEditorOptions o;
    // The shadow's controls get the suffix "1", so their names stay apart from the face's controls
    // on the same dialog.
    o.Suffix = Side == fsShadow ? QStringLiteral("1") : QString();
    o.BlendDial = true;
    o.BlendUpDown = Side == fsFront;
    o.Hatches = 4;
    o.HatchLeadingEmpty = true;
    // Choosing a shadow kind enables nothing; choosing the face's kind enables only that kind's
    // controls.
    o.KindEffect = Side == fsShadow ? keNothing : keEnableOwn;
    o.ColoursNeedSolid = true;
    o.SecondColourOnRightClick = Side == fsShadow;
    return o;
}

TFillingEditor& MakeFilling(QWidget* Parent) {
    return *new TFillingEditor(FillingOptions(fsFront), Parent);
}

// The shadow page carries its own filling editor, built with the shadow options. Its offset and
// angle controls get the names the constructor reads back into edtOfset, edtAngle1 and rcAngle1.
TShadowEditor& MakeShadow(QWidget* Parent) {
    TShadowEditorOptions o;
    o.Filling = FillingOptions(fsShadow);
    o.OfsetName = QStringLiteral("edtOfset");
    o.AngleName = QStringLiteral("edtAngle1");
    o.AngleDialName = QStringLiteral("rcAngle1");
    return *new TShadowEditor(o, Parent);
}

} // namespace

// Members initialise in declaration order. The header must therefore keep pc before the three
// editors, which are parented to it, and ShadowPage before Shadow, which refers into
// ShadowPage.Filling.
TfmObjectProperties::TfmObjectProperties(TPaletteHost* Host, TDrawObject* Object)
    : QDialog(Host ? Host->MainWindow() : nullptr), Target(Object), pc(new QTabWidget(this)),
      Outline(MakeOutline(pc)), Filling(MakeFilling(pc)), ShadowPage(MakeShadow(pc)),
      Shadow(*ShadowPage.Filling), host_(Host) {
    setObjectName(QStringLiteral("fmObjectProperties"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Object properties"));
    setMinimumSize(402, 497);
    setProperty("helpTopic", QStringLiteral("object-properties"));

    pc->setObjectName(QStringLiteral("pc"));
    // Every page's tab shows; none hides behind scroll arrows.
    pc->setUsesScrollButtons(false);

    // General
    auto* general = new QWidget(pc);
    auto* gl = new QGridLayout(general);
    lblObject = new QLabel(general);
    lblObject->setObjectName(QStringLiteral("lblObject"));
    btnLook = new QToolButton(general);
    btnLook->setObjectName(QStringLiteral("btnLook"));
    btnLook->setCheckable(true);
    btnLook->setText(QCoreApplication::translate("Zarvello", "Lock"));
    cmbLayer = new QComboBox(general);
    cmbLayer->setObjectName(QStringLiteral("cmbLayer"));
    // Only two layers are offered; LoadObject maps layers 0 and 1 to these rows and any other
    // layer to no selection.
    cmbLayer->addItems({QCoreApplication::translate("Zarvello", "Layer 1"),
                        QCoreApplication::translate("Zarvello", "Layer 2")});
    auto* rot = new QGroupBox(QCoreApplication::translate("Zarvello", "Rotation"), general);
    auto* rl = new QHBoxLayout(rot);
    rcAngle = AngleDial(rot, QStringLiteral("rcAngle"));
    edtAngle = Edit(rot, QStringLiteral("edtAngle"), -360, 360);
    rl->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Angle:"), rot));
    rl->addWidget(rcAngle);
    rl->addWidget(edtAngle, 1);
    gl->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Object:"), general), 0, 0);
    gl->addWidget(lblObject, 0, 1);
    gl->addWidget(btnLook, 0, 2);
    gl->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Layer:"), general), 1, 0);
    gl->addWidget(cmbLayer, 1, 1, 1, 2);
    gl->addWidget(rot, 2, 0, 1, 3);
    gl->setRowStretch(3, 1);
    gl->setColumnStretch(1, 1);
    pc->addTab(general, QCoreApplication::translate("Zarvello", "General"));

    // Properties
    auto* props = new QWidget(pc);
    auto* pl = new QGridLayout(props);
    auto* loc = new QGroupBox(QCoreApplication::translate("Zarvello", " Location"), props);
    auto* ll = new QGridLayout(loc);
    edtX = Edit(loc, QStringLiteral("edtX"));
    edtY = Edit(loc, QStringLiteral("edtY"));
    edtWidth = Edit(loc, QStringLiteral("edtWidth"));
    edtHeight = Edit(loc, QStringLiteral("edtHeight"));
    ll->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "x:"), loc), 0, 0);
    ll->addWidget(edtX, 0, 1);
    ll->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "y:"), loc), 0, 2);
    ll->addWidget(edtY, 0, 3);
    ll->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "width:"), loc), 1, 0);
    ll->addWidget(edtWidth, 1, 1);
    ll->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "height:"), loc), 1, 2);
    ll->addWidget(edtHeight, 1, 3);
    chkRound = new QCheckBox(QCoreApplication::translate("Zarvello", "Round corners"), props);
    chkRound->setObjectName(QStringLiteral("chkRound"));
    // The initial tick is overwritten by LoadObject; the toggled handler below ties the radius
    // fields to it.
    chkRound->setChecked(true);
    edtWidth1 = Edit(props, QStringLiteral("edtWidth1"), 0, 10000);
    edtHeight1 = Edit(props, QStringLiteral("edtHeight1"), 0, 10000);
    pl->addWidget(loc, 0, 0, 1, 4);
    pl->addWidget(chkRound, 1, 0, 1, 4);
    pl->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "width:"), props), 2, 0);
    pl->addWidget(edtWidth1, 2, 1);
    pl->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "height:"), props), 2, 2);
    pl->addWidget(edtHeight1, 2, 3);
    pl->setRowStretch(3, 1);
    pc->addTab(props, QCoreApplication::translate("Zarvello", "Properties"));

    pc->addTab(&Outline, QCoreApplication::translate("Zarvello", "Outline"));
    pc->addTab(&Filling, QCoreApplication::translate("Zarvello", "Filling"));
    pc->addTab(&ShadowPage, QCoreApplication::translate("Zarvello", "Shadow"));
    // These are plain pointers into the editors' own controls, kept under the names the dialog
    // uses. The editors own the widgets.
    cmbLine = Outline.cmbStyle;
    edtPenWidth = Outline.edtWidth;
    cmbColor = Outline.cmbColor;
    edtOfset = ShadowPage.edtOfset;
    edtAngle1 = ShadowPage.edtAngle;
    rcAngle1 = ShadowPage.rcAngle;

    // Text effect
    lvEffects = new QListWidget(pc);
    lvEffects->setObjectName(QStringLiteral("lvEffects"));
    // Rows are turned into effect kinds only through RowOfEffect and EffectOfRow, never by the row
    // number itself.
    FillEffectList(lvEffects);
    pc->addTab(lvEffects, QCoreApplication::translate("Zarvello", "Text effect"));

    Barcode = new TBarcodePage(pc);
    pc->addTab(Barcode, QCoreApplication::translate("Zarvello", "Barcode"));

    btnOK = new QPushButton(QCoreApplication::translate("Zarvello", "OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QCoreApplication::translate("Zarvello", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnApply = new QPushButton(QCoreApplication::translate("Zarvello", "Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnHelpDlg = new QPushButton(QCoreApplication::translate("Zarvello", "Help"), this);
    btnHelpDlg->setObjectName(QStringLiteral("btnHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnOK, btnCancel, btnApply, btnHelpDlg})
        buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pc, 1);
    lay->addLayout(buttons);

    // Each direction blocks the other control's signals, so an update does not echo back. Without
    // the blocker, typing -45.5 would set the dial to 315, and the dial would then overwrite the
    // spin box with 315.
    connect(rcAngle, &QDial::valueChanged, this, [this](int V) {
        const QSignalBlocker b(edtAngle);
        edtAngle->setValue(V);
    });
    connect(edtAngle, &QDoubleSpinBox::valueChanged, this, [this](double V) {
        const QSignalBlocker b(rcAngle);
        rcAngle->setValue(DialPosition(V));
    });
    connect(btnLook, &QToolButton::toggled, this, &TfmObjectProperties::LockChanged);
    connect(chkRound, &QCheckBox::toggled, this, [this](bool On) {
        edtWidth1->setEnabled(On);
        edtHeight1->setEnabled(On);
    });
    // The dialog closes after applying even when nothing differed.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ApplyChanges();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyChanges(); });
    // Each page has its own help context: 500 plus the tab index, so the Outline tab (index 2)
    // asks for 502. Hidden tabs keep their indices, so each page's number stays the same.
    connect(btnHelpDlg, &QPushButton::clicked, this, [this] {
        if (host_)
            host_->ShowHelpContext(500 + pc->currentIndex());
    });

    // Runs after the connections, so loaded values pass through the handlers above; for example,
    // the angle moves the dial.
    LoadObject();
}

// A locked object keeps its layer, rotation, frame and corners. The radius fields need both an
// unlocked object and round corners, so they are recomputed here and do not follow Down alone.
void TfmObjectProperties::LockChanged(bool Down) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmbLayer, rcAngle, edtAngle, edtX, edtY, edtWidth,
                                                      edtHeight, chkRound})
        w->setEnabled(!Down);
    edtWidth1->setEnabled(!Down && chkRound->isChecked());
    edtHeight1->setEnabled(!Down && chkRound->isChecked());
}

void TfmObjectProperties::LoadObject() {
    // With no object, Apply is disabled and the object-specific pages are hidden. The other
    // controls keep their defaults and only keep each other consistent.
    if (!Target) {
        btnApply->setEnabled(false);
        pc->setTabVisible(pc->indexOf(lvEffects), false);
        pc->setTabVisible(pc->indexOf(Barcode), false);
        return;
    }
    const TDrawObject& o = *Target;
    const auto* barcode = dynamic_cast<const TDrawBarcode*>(&o);
    // A barcode shows its own caption; any other object shows the name of its kind.
    lblObject->setText(barcode ? barcode->Caption() : ObjectKindName(o.Kind));
    pc->setTabVisible(pc->indexOf(Barcode), barcode != nullptr);
    if (barcode) {
        Barcode->Show(barcode->Settings());
        // A barcode is usually opened to change what it says.
        pc->setCurrentWidget(Barcode);
    }
    // Any layer other than 0 or 1 selects nothing (-1). ApplyChanges then leaves the object's
    // layer alone.
    cmbLayer->setCurrentIndex(o.Layer >= 0 && o.Layer < 2 ? o.Layer : -1);
    // Text art is turned by a relative angle, entered from 0 each time.
    edtAngle->setValue(o.Kind == okTextArt ? 0 : o.Angle);
    edtX->setValue(o.X);
    edtY->setValue(o.Y);
    edtWidth->setValue(o.Width);
    edtHeight->setValue(o.Height);
    const auto* rect = dynamic_cast<const TDrawRectangle*>(&o);
    // Objects that are not rectangles show the box unticked and both radii at 0.
    chkRound->setChecked(rect && rect->RoundCorners);
    edtWidth1->setValue(rect ? rect->RadiusX : 0);
    edtHeight1->setValue(rect ? rect->RadiusY : 0);
    chkRound->setEnabled(rect != nullptr);
    if (!rect) {
        edtWidth1->setEnabled(false);
        edtHeight1->setEnabled(false);
    }
    btnLook->setChecked(o.Locked);
    // setChecked emits toggled only when the state changes, so LockChanged is called directly to
    // set the enabling either way.
    LockChanged(o.Locked);
    const TObjectStyle shown = ShownStyle(o);
    Outline.Show(shown.Outline);
    Filling.Show(shown.Front);
    ShadowPage.Show(shown.Shadow, shown.ShadowOfset, shown.ShadowAngle);
    // The text effects are for text art only: other objects do not show the page.
    if (const auto* art = dynamic_cast<const TDrawTextArt*>(&o))
        lvEffects->setCurrentRow(RowOfEffect(art->EffectKind));
    else
        pc->setTabVisible(pc->indexOf(lvEffects), false);
}

// Returns false without changing anything when there is no object, no undo manager, or the object
// has an owner that no longer holds it.
bool TfmObjectProperties::ApplyChanges() {
    TUndoMngr* undo = Services().UndoMngr;
    TDrawObject* o = Target;
    if (!o || !undo || (o->Owner && o->Owner->IndexOf(o) < 0))
        return false;
    // add builds a command only when its test holds, so unchanged values add nothing. The commands
    // run in list order.
    std::vector<std::unique_ptr<TUndoCmd>> cmds;
    auto add = [&cmds](bool Differs, auto Make) {
        if (Differs)
            cmds.push_back(Make());
    };
    // Assigned rather than appended, so this must come before any add; the style commands run
    // first.
    cmds = StyleCmds(
        o, {Outline.Outline(), Filling.Filling(), Shadow.Filling(), ShadowPage.Ofset(), ShadowPage.Angle()});

    auto* art = dynamic_cast<TDrawTextArt*>(o);
    // With the lock down, the position, size and rotation are not examined at all.
    if (!btnLook->isChecked()) {
        const float x = float(edtX->value()), y = float(edtY->value());
        const float w = float(edtWidth->value()), h = float(edtHeight->value());
        const float angle = float(edtAngle->value());
        // For text art the spin box holds an amount to turn by, so 0 means no turn. It is reset to
        // 0 after applying, so a second Apply does not turn the object again.
        if (art) {
            // Text art keeps its frame to its envelope; only its rotation is offered, by a difference.
            add(angle != 0, [&] { return std::make_unique<TDrawTextArtRotateCmd>(art, angle); });
        } else if (angle != o->Angle) {
            // A rotation carries the whole frame, with the typed position and size and the
            // object's own skews. A move made together with the turn therefore goes into the same
            // command.
            cmds.push_back(std::make_unique<TAnglesCmd>(o, TFrame{x, y, w, h, angle, o->SkewX, o->SkewY}));
        } else {
            // The fields are compared after conversion to float, so a value that rounds back to
            // the stored float gives no command.
            add(x != o->X || y != o->Y || w != o->Width || h != o->Height,
                [&] { return std::make_unique<TRectCmd>(o, x, y, w, h); });
        }
    }
    if (art) {
        // A row that maps outside FirstEffectKind to LastEffectKind gives no command.
        const int effect = EffectOfRow(lvEffects->currentRow());
        add(effect >= FirstEffectKind && effect <= LastEffectKind && effect != art->EffectKind,
            [&] { return std::make_unique<TDrawTextArtEffectCmd>(art, std::uint8_t(effect)); });
    }

    if (auto* b = dynamic_cast<TDrawBarcode*>(o))
        add(!(Barcode->Settings() == b->Settings()), [&] {
            return std::make_unique<TBarcodeCmd>(b, Barcode->Settings(),
                                                 QCoreApplication::translate("Zarvello", "Barcode"));
        });

    // Lock, layer and the corners go into the same step.
    TObjectFlags flags = ObjectFlagsOf(*o);
    if (cmbLayer->currentIndex() >= 0)
        flags.Layer = cmbLayer->currentIndex();
    flags.Locked = btnLook->isChecked();
    // The flags are compared with a fresh copy of the object's flags, so only a changed lock or
    // layer adds a command.
    add(!(flags == ObjectFlagsOf(*o)), [&] {
        return std::make_unique<TObjectFlagsCmd>(
            o, flags, QCoreApplication::translate("Zarvello", "Object Properties"));
    });
    if (auto* r = dynamic_cast<TDrawRectangle*>(o)) {
        const bool round = chkRound->isChecked();
        const float rx = float(edtWidth1->value()), ry = float(edtHeight1->value());
        add(round != r->RoundCorners || rx != r->RadiusX || ry != r->RadiusY,
            [&] { return std::make_unique<TRoundCornersCmd>(r, round, rx, ry); });
    }

    TUndoCmdKinds kinds;
    // Every command is executed and its kind gathered. CloseGroup then files all of them under one
    // name as one undo step.
    for (auto& c : cmds) {
        undo->Execute(*c);
        kinds.Include(c->Kind);
    }
    undo->CloseGroup(kinds, QCoreApplication::translate("Zarvello", "Object Properties"));
    if (art)
        edtAngle->setValue(0);
    // The active window is repainted only when something was applied.
    if (!cmds.empty() && host_)
        host_->RepaintActiveWindow();
    return !cmds.empty();
}
