/*
 * Builds the format palette's three pages (face filling, outline and shadow) and turns each edit
 * into format commands run through the undo manager. LoadTarget fills the editors from the
 * object's shown style and sets Loaded only at its end. Every edit handler first checks Live, so
 * edits that arrive while the palette loads, or after the object has left its list, are dropped.
 * ApplyToSelection builds one command per target and runs them all as one undo group. For typed
 * numbers it holds Busy, which makes LoadTarget return early, and merges the burst of keystrokes
 * under one key.
 */
#include "palettes/uPalletFormat.h"

#include "base/Graphics.h"
#include "base/Services.h"
#include "objects/FormatCmd.h"
#include "objects/oDrawObject.h"
#include "palettes/FormatEditors.h"
#include "palettes/PaletteHost.h"
#include "palettes/PaletteWidgets.h"
#include "text/ObjectStyle.h"
#include "undo/UndoMngr.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace {

// The palette is narrow; its fillings show every kind's own values only, so that what is cleared
// is what the kind does not use.
TFillingEditorOptions FillingOptions(TFillingSide Side) {
    // The face and shadow editors differ only in the infix and the pattern caption; the other
    // options are the same for both.
    TFillingEditorOptions o;
    o.Infix = Side == fsShadow ? QStringLiteral("Shadow") : QStringLiteral("Front");
    o.PatternCaption = Side == fsShadow ? QCoreApplication::translate("Zarvello", "Pattern")
                                        : QCoreApplication::translate("Zarvello", "Patterns");
    o.BrowseCaption = QCoreApplication::translate("Zarvello", "Browse...");
    o.Narrow = true;
    o.Alphas = true;
    o.KindEffect = keShowOwn;
    return o;
}

TFillingEditor& MakeFront(QWidget* Parent) {
    // Qt's parent chain makes Parent the owner of the editor; the palette keeps only a reference
    // to it.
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
    // Alpha1, Alpha2 and the blend angle are the number fields; a change to any other filling
    // field runs without Busy and without a merge key, so each one is its own undo step.
    return Field == ffAlpha1 || Field == ffAlpha2 || Field == ffBlendAngle;
}

} // namespace

// The members are built in declaration order: the three pages go onto the pc that the base class
// made, and Shadow binds to the filling editor inside ShadowPage, so it must come after
// ShadowPage.
TfmPalletFormat::TfmPalletFormat(TPaletteHost* AHost)
    : TfmPallet(AHost, QStringLiteral("FORMAT"), QCoreApplication::translate("Zarvello", "Format")),
      Front(MakeFront(pc)), Outline(MakeOutline(pc)), ShadowPage(MakeShadow(pc)),
      Shadow(*ShadowPage.Filling) {
    setObjectName(QStringLiteral("fmPalletFormat"));
    pc->addTab(&Front, QCoreApplication::translate("Zarvello", "Filling"));
    pc->addTab(&Outline, QCoreApplication::translate("Zarvello", "Outline"));
    pc->addTab(&ShadowPage, QCoreApplication::translate("Zarvello", "Shadow"));
    cmbPenLine = Outline.cmbStyle;
    edtPenWidth = Outline.edtWidth;
    cmbPenColor = Outline.cmbColor;
    edtPenAlpha = Outline.edtAlpha;
    edtShadowOfset = ShadowPage.edtOfset;
    edtShadowAngle = ShadowPage.edtAngle;

    // The editors get Live as their edit check, which is the same test the handlers below make.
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
    // Of the outline fields, only width and alpha are typed numbers, so only those run under Busy
    // and merge into one step.
    connect(&Outline, &TOutlineEditor::Edited, this, [this](TOutlineField F) {
        if (!Live())
            return;
        const TOutlineFormat value = Outline.Outline();
        ApplyToSelection([&](TDrawObject* O) -> std::unique_ptr<TUndoCmd> { return OutlineCmd(O, F, value); },
                         F == ofWidth || F == ofAlpha);
    });
    connect(&ShadowPage, &TShadowEditor::OfsetEdited, this, [this] {
        if (!Live())
            return;
        const float v = ShadowPage.Ofset();
        ApplyToSelection([v](TDrawObject* O) { return std::make_unique<TShadowOfsetCmd>(O, v); }, true);
    });
    connect(&ShadowPage, &TShadowEditor::AngleEdited, this, [this] {
        if (!Live())
            return;
        const float v = ShadowPage.Angle();
        ApplyToSelection([v](TDrawObject* O) { return std::make_unique<TShadowAngleCmd>(O, v); }, true);
    });
    // With no object, the editors are cleared and Loaded stays false, so nothing is live until an
    // object is loaded.
    LoadTarget(nullptr);
}

bool TfmPalletFormat::Live() const {
    // An object that left its list (deleted, cut, undone) must not be changed behind the user's back.
    return Loaded && Target && (!Target->Owner || Target->Owner->IndexOf(Target) >= 0);
}

void TfmPalletFormat::LoadTarget(TDrawObject* Object) {
    // ApplyToSelection sets Busy while a typed change runs; the refresh it triggers lands here and
    // is ignored, so the editors keep what the user is typing.
    if (Busy)
        return;
    // Loaded is false while the Show calls below run, so any Edited signals they raise fail Live
    // and are not applied back to the object.
    Loaded = false;
    Target = Object;
    // The shadow page is enabled again because an earlier rich text target may have disabled it.
    ShadowPage.setEnabled(true);
    if (!Object) {
        Front.Clear();
        Outline.Clear();
        ShadowPage.Clear();
        return;
    }
    const TObjectStyle shown = ShownStyle(*Object);
    Front.Show(shown.Front);
    Outline.Show(shown.Outline);
    ShadowPage.Show(shown.Shadow, shown.ShadowOfset, shown.ShadowAngle);
    // Rich text is drawn as a finished bitmap, which casts no shadow.
    if (Object->Kind == okRichText)
        ShadowPage.setEnabled(false);
    Loaded = true;
}

std::vector<TDrawObject*> TfmPalletFormat::Targets() const {
    TDrawObjects* list = Host ? Host->ActiveObjects() : nullptr;
    // Target stands for the whole selection only when it is selected and lies in the active
    // window's list; otherwise the change goes to Target alone.
    if (list && Target && Target->State == osSelected && list->IndexOf(Target) >= 0)
        return list->Selected();
    return {Target};
}

void TfmPalletFormat::ApplyToSelection(const std::function<std::unique_ptr<TUndoCmd>(TDrawObject*)>& Make,
                                       bool UnderBusy) {
    TUndoMngr* undo = Services().UndoMngr;
    if (!undo)
        return;
    std::vector<std::unique_ptr<TUndoCmd>> cmds;
    QString name;
    for (TDrawObject* o : Targets())
        if (auto c = Make(o)) {
            name = c->StepName();
            // A text box the user gives a format to draws it from now on, in the same step.
            if (auto box = OwnBoxCmd(o))
                cmds.push_back(std::move(box));
            cmds.push_back(std::move(c));
        }
    // When no object took the change, nothing runs and no empty undo step is made.
    if (cmds.empty())
        return;
    // Busy keeps the refresh that the change causes from reloading what the user is typing.
    const bool wasBusy = Busy;
    if (UnderBusy)
        Busy = true;
    // The keystrokes of one number make one step.
    const QString key = UnderBusy ? QStringLiteral("format:%1").arg(name) : QString();
    // The kinds of all the commands are gathered for CloseGroup, which closes the group as a
    // single step.
    TUndoCmdKinds kinds;
    try {
        if (!key.isEmpty())
            undo->Extend(key, 1500);
        for (auto& c : cmds) {
            undo->Execute(*c);
            kinds.Include(c->Kind);
        }
        undo->CloseGroup(kinds, QString(), key);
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
    // The value is read once, before the loop, so every target gets the same filling.
    const TFillingFormat value = editor.Filling();
    ApplyToSelection(
        [&](TDrawObject* O) -> std::unique_ptr<TUndoCmd> { return FillingCmd(O, Side, Field, value); },
        Typed(Field));
}

void TfmPalletFormat::ImageChosen(TFillingSide Side, const QString& FileName) {
    if (!Live())
        return;
    // A file that cannot be read leaves an empty picture, which paints nothing, as before; the
    // change is one undo step all the same.
    const QImage image = gp::LoadImageFile(FileName);
    // The picture is loaded once and the same image is passed to the command for each target.
    ApplyToSelection([&](TDrawObject* O) { return std::make_unique<TTextureCmd>(O, Side, image); }, false);
}
