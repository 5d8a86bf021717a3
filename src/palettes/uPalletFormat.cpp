#include "palettes/uPalletFormat.h"

#include "base/Services.h"
#include "objects/FormatCmd.h"
#include "objects/oDrawObject.h"
#include "palettes/FormatEditors.h"
#include "palettes/PaletteWidgets.h"
#include "undo/UndoMngr.h"

#include <QTabWidget>

namespace {

// The palette is narrow; its fillings show every kind's own values only, so that what is cleared
// is what the kind does not use.
TFillingEditorOptions FillingOptions(TFillingSide Side) {
    TFillingEditorOptions o;
    o.Infix = Side == fsShadow ? QStringLiteral("Shadow") : QStringLiteral("Front");
    o.PatternCaption = Side == fsShadow ? QStringLiteral("Pattern") : QStringLiteral("Patterns");
    o.BrowseCaption = QStringLiteral("Browse...");
    o.Narrow = true;
    o.Alphas = true;
    o.KindEffect = keShowOwn;
    return o;
}

TFillingEditor& MakeFront(QWidget* Parent) {
    auto* e = new TFillingEditor(FillingOptions(fsFront), Parent);
    e->setObjectName(QStringLiteral("tsFilling"));
    return *e;
}

TOutlineEditor& MakeOutline(QWidget* Parent) {
    auto* e = new TOutlineEditor({QStringLiteral("cmbPenLine"), QStringLiteral("edtPenWidth"),
                                  QStringLiteral("cmbPenColor"), QStringLiteral("edtPenAlpha")},
                                 Parent);
    e->setObjectName(QStringLiteral("tsOutline"));
    return *e;
}

TShadowEditor& MakeShadow(QWidget* Parent) {
    TShadowEditorOptions o;
    o.Filling = FillingOptions(fsShadow);
    o.OfsetName = QStringLiteral("edtShadowOfset");
    o.AngleName = QStringLiteral("edtShadowAngle");
    o.PlacementFollowsKind = true;
    auto* e = new TShadowEditor(o, Parent);
    e->setObjectName(QStringLiteral("tsShadow"));
    return *e;
}

// The filling values a user types; their refresh must wait until the typing is applied.
bool Typed(TFillingField Field) {
    return Field == ffAlpha1 || Field == ffAlpha2 || Field == ffBlendAngle;
}

} // namespace

TfmPalletFormat::TfmPalletFormat(TPaletteHost* AHost)
    : TfmPallet(AHost, QStringLiteral("FORMAT"), QStringLiteral("Format")), Front(MakeFront(pc)),
      Outline(MakeOutline(pc)), ShadowPage(MakeShadow(pc)), Shadow(*ShadowPage.Filling) {
    setObjectName(QStringLiteral("fmPalletFormat"));
    pc->addTab(&Front, QStringLiteral("Filling"));
    pc->addTab(&Outline, QStringLiteral("Outline"));
    pc->addTab(&ShadowPage, QStringLiteral("Shadow"));
    cmbPenLine = Outline.cmbStyle;
    edtPenWidth = Outline.edtWidth;
    cmbPenColor = Outline.cmbColor;
    edtPenAlpha = Outline.edtAlpha;
    edtShadowOfset = ShadowPage.edtOfset;
    edtShadowAngle = ShadowPage.edtAngle;

    const auto live = [this] { return Live(); };
    Front.CanEdit = live;
    Outline.CanEdit = live;
    ShadowPage.CanEdit = live;
    connect(&Front, &TFillingEditor::Edited, this, [this](TFillingField F) { FillingEdited(fsFront, F); });
    connect(&Shadow, &TFillingEditor::Edited, this, [this](TFillingField F) { FillingEdited(fsShadow, F); });
    connect(&Front, &TFillingEditor::ImageChosen, this,
            [this](const QString& File) { ImageChosen(fsFront, File); });
    connect(&Shadow, &TFillingEditor::ImageChosen, this,
            [this](const QString& File) { ImageChosen(fsShadow, File); });
    connect(&Outline, &TOutlineEditor::Edited, this, [this](TOutlineField F) {
        if (!Live())
            return;
        const auto cmd = OutlineCmd(Target, F, Outline.Outline());
        ApplyCommand(*cmd, F == ofWidth || F == ofAlpha);
    });
    connect(&ShadowPage, &TShadowEditor::OfsetEdited, this, [this] {
        if (!Live())
            return;
        TShadowOfsetCmd cmd(Target, ShadowPage.Ofset());
        ApplyCommand(cmd, true);
    });
    connect(&ShadowPage, &TShadowEditor::AngleEdited, this, [this] {
        if (!Live())
            return;
        TShadowAngleCmd cmd(Target, ShadowPage.Angle());
        ApplyCommand(cmd, true);
    });
    LoadTarget(nullptr);
}

bool TfmPalletFormat::Live() const {
    // An object that left its list (deleted, cut, undone) must not be changed behind the user's back.
    return Loaded && Target && (!Target->Owner || Target->Owner->IndexOf(Target) >= 0);
}

void TfmPalletFormat::LoadTarget(TDrawObject* Object) {
    if (Busy)
        return;
    Loaded = false;
    Target = Object;
    ShadowPage.setEnabled(true);
    if (!Object) {
        Front.Clear();
        Outline.Clear();
        ShadowPage.Clear();
        return;
    }
    Front.Show(FillingOf(*Object, fsFront));
    Outline.Show(OutlineOf(*Object));
    ShadowPage.Show(FillingOf(*Object, fsShadow), Object->ShadowOfset, Object->ShadowAngle);
    // Rich text is drawn as a finished bitmap, which casts no shadow.
    if (Object->Kind == okRichText)
        ShadowPage.setEnabled(false);
    Loaded = true;
}

void TfmPalletFormat::ApplyCommand(TUndoCmd& Cmd, bool UnderBusy) {
    TUndoMngr* undo = Services().UndoMngr;
    if (!undo)
        return;
    // Busy keeps the refresh that the change causes from reloading what the user is typing.
    const bool wasBusy = Busy;
    if (UnderBusy)
        Busy = true;
    try {
        undo->Execute(Cmd);
        undo->CloseGroup({Cmd.Kind});
    } catch (...) {
        Busy = wasBusy;
        throw;
    }
    Busy = wasBusy;
    RepaintActiveWindow();
}

void TfmPalletFormat::FillingEdited(TFillingSide Side, TFillingField Field) {
    if (!Live())
        return;
    const TFillingEditor& editor = Side == fsShadow ? Shadow : Front;
    if (const auto cmd = FillingCmd(Target, Side, Field, editor.Filling()))
        ApplyCommand(*cmd, Typed(Field));
}

void TfmPalletFormat::ImageChosen(TFillingSide Side, const QString& FileName) {
    if (!Live())
        return;
    if (Side == fsShadow)
        Target->LoadShadowImage(FileName);
    else
        Target->LoadFrontImage(FileName);
    RepaintActiveWindow();
}
