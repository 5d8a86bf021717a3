/*
 * Keeps the four palette windows of the process in one manager. Each palette is made on first
 * request with the current host and held through a QPointer, which empties when the window is
 * deleted. Each is shown on a page with a target object or layers. The nine View-menu actions are
 * built on the first call to Actions() or Action(), and each palette receives the actions of its
 * pages when it is made, so showing it marks them. Selection, layer and list changes reported here
 * are passed on to the palettes, or make them let go of objects that leave their list.
 */
#include "palettes/Palettes.h"

#include "base/Config.h"
#include "document/oMediaVersion.h"
#include "objects/oDrawObject.h"
#include "palettes/PaletteHost.h"
#include "palettes/uObjectProperties.h"
#include "palettes/uPalletFormat.h"
#include "palettes/uPalletLayers.h"
#include "palettes/uPalletProperties.h"
#include "palettes/uPalletText.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

namespace {

// One View-menu action: its object name, its untranslated caption, the palette it shows and the
// page.
struct TPaletteAction {
    const char* Name;
    const char* Caption;
    int Palette; // 0 layers, 1 format, 2 text, 3 properties
    int Page;
};

// Listed in menu order. The captions are only marked for translation here and are translated when
// the actions are built.
constexpr TPaletteAction PaletteActions[] = {
    {"actLayers", QT_TRANSLATE_NOOP("Zarvello", "&Layers"), 0, 0},
    {"actImageLibrary", QT_TRANSLATE_NOOP("Zarvello", "&Image Library"), 0, 1},
    {"actFilling", QT_TRANSLATE_NOOP("Zarvello", "&Filling"), 1, 0},
    {"actOutline", QT_TRANSLATE_NOOP("Zarvello", "&Outline"), 1, 1},
    {"actShadow", QT_TRANSLATE_NOOP("Zarvello", "&Shadow"), 1, 2},
    {"actTextStyle", QT_TRANSLATE_NOOP("Zarvello", "&Text Style"), 2, 0},
    {"actTextEffects", QT_TRANSLATE_NOOP("Zarvello", "Text &Effects"), 2, 1},
    {"actGeneral", QT_TRANSLATE_NOOP("Zarvello", "&General"), 3, 0},
    {"actProperties", QT_TRANSLATE_NOOP("Zarvello", "&Properties"), 3, 1}};

// Whether Obj belongs to List, or is gone from it.
bool OwnedBy(const TDrawObject* Obj, const TDrawObjects* List) {
    // A null object has no owner. The check uses the Owner pointer alone, so it does not tell
    // whether Obj is still in List.
    return Obj && Obj->Owner == List;
}

} // namespace

TPaletteManager& TPaletteManager::Instance() {
    // A function-local static, made on the first call and kept until the program ends.
    static TPaletteManager m;
    return m;
}

TfmPalletFormat* TPaletteManager::FormatPaletteIfAny() const {
    return format_;
}
TfmPalletProperties* TPaletteManager::PropertiesPaletteIfAny() const {
    return properties_;
}
TfmPalletLayers* TPaletteManager::LayersPaletteIfAny() const {
    return layers_;
}
TfmText* TPaletteManager::TextPaletteIfAny() const {
    return text_;
}

void TPaletteManager::SetHost(TPaletteHost* Host) {
    // Setting the same host again keeps the palettes. A new host first frees those made for the
    // old one, so the next request makes them with the new host.
    if (Host == host_)
        return;
    DestroyPalettes();
    host_ = Host;
}

void TPaletteManager::DestroyPalettes() {
    // Deleting a palette stores its position.
    delete format_.data();
    delete properties_.data();
    delete layers_.data();
    delete text_.data();
}

void TPaletteManager::ClosePalettes() {
    // Unlike DestroyPalettes, closing keeps the palette objects; palettes never made are skipped.
    for (TfmPallet* p : std::initializer_list<TfmPallet*>{format_, properties_, layers_, text_})
        if (p)
            p->close();
}

const QList<QAction*>& TPaletteManager::Actions() {
    // The actions are built only once; later calls return the same list.
    if (!actions_.isEmpty())
        return actions_;
    for (const TPaletteAction& a : PaletteActions) {
        // The actions are parented to the manager, so they outlive DestroyPalettes.
        auto* act = new QAction(QCoreApplication::translate("Zarvello", a.Caption), this);
        act->setObjectName(QLatin1String(a.Name));
        act->setCheckable(true);
        const int palette = a.Palette, page = a.Page;
        connect(act, &QAction::triggered, this, [this, act, palette, page] {
            // The action shows its palette; it never hides it, so the mark follows the palette.
            switch (palette) {
            case 0:
                // The layers palette gets the active list's layers, and the others get the first
                // selected object; both are none when no host or list is active. Palette numbers
                // above 2 all go to the properties palette.
                ShowLayersPalette(page, host_ && host_->ActiveObjects() ? &host_->ActiveObjects()->Layers
                                                                        : nullptr);
                break;
            case 1:
                ShowFormatPalette(page, ActiveFirstSelected());
                break;
            case 2:
                ShowTextPalette(page, ActiveFirstSelected());
                break;
            default:
                ShowPropertiesPalette(page, ActiveFirstSelected());
                break;
            }
            // A checkable action has already flipped its mark when triggered, so a click on a
            // checked action would clear it; setting it back keeps the mark on.
            act->setChecked(true);
        });
        actions_.append(act);
    }
    return actions_;
}

QAction* TPaletteManager::Action(const QString& ObjectName) {
    // This builds the actions on first use; an unknown name gives null.
    for (QAction* a : Actions())
        if (a->objectName() == ObjectName)
            return a;
    return nullptr;
}

TDrawObject* TPaletteManager::ActiveFirstSelected() const {
    TDrawObjects* list = host_ ? host_->ActiveObjects() : nullptr;
    if (!list)
        return nullptr;
    // A negative index means nothing is selected.
    const int i = list->FirstSelected();
    return i >= 0 ? list->Items(i) : nullptr;
}

TfmPalletFormat* TPaletteManager::FormatPalette() {
    if (!format_) {
        format_ = new TfmPalletFormat(host_);
        // Shown marks these actions. They come from Action, so the actions get built here if they
        // do not exist yet.
        format_->Actions = {Action(QStringLiteral("actFilling")), Action(QStringLiteral("actOutline")),
                            Action(QStringLiteral("actShadow"))};
    }
    return format_;
}

TfmPalletProperties* TPaletteManager::PropertiesPalette() {
    if (!properties_) {
        properties_ = new TfmPalletProperties(host_);
        properties_->Actions = {Action(QStringLiteral("actGeneral")),
                                Action(QStringLiteral("actProperties"))};
    }
    return properties_;
}

TfmPalletLayers* TPaletteManager::LayersPalette() {
    if (!layers_) {
        layers_ = new TfmPalletLayers(host_);
        layers_->Actions = {Action(QStringLiteral("actLayers")), Action(QStringLiteral("actImageLibrary"))};
    }
    return layers_;
}

TfmText* TPaletteManager::TextPalette() {
    if (!text_) {
        text_ = new TfmText(host_);
        text_->Actions = {Action(QStringLiteral("actTextStyle")), Action(QStringLiteral("actTextEffects"))};
    }
    return text_;
}

void TPaletteManager::Shown(TfmPallet* Palette, int Page) {
    Q_UNUSED(Page);
    Palette->show();
    // Every action of the palette gets marked, not only the one for Page.
    for (QAction* a : Palette->Actions)
        a->setChecked(true);
}

void TPaletteManager::ShowFormatPalette(int Page, TDrawObject* Object) {
    TfmPalletFormat* p = FormatPalette();
    // The page is set before the target is loaded.
    p->SetActivePage(Page);
    p->LoadTarget(Object);
    Shown(p, Page);
}

void TPaletteManager::ShowPropertiesPalette(int Page, TDrawObject* Object) {
    TfmPalletProperties* p = PropertiesPalette();
    p->SetActivePage(Page);
    p->LoadTarget(Object);
    Shown(p, Page);
}

void TPaletteManager::ShowLayersPalette(int Page, TLayers* Layers) {
    TfmPalletLayers* p = LayersPalette();
    p->SetActivePage(Page);
    p->LoadLayers(Layers);
    Shown(p, Page);
}

void TPaletteManager::ShowTextPalette(int Page, TDrawObject* Object, bool ForTyping,
                                      const QList<QRect>& KeepClear) {
    TfmText* p = TextPalette();
    // Binding happens before the page check below. That check ignores a page out of range or on a
    // hidden tab, and the current tab then stays.
    p->BindObject(Object);
    // The effect page exists only for text art; binding decides whether its tab shows.
    if (Page >= 0 && Page < p->pc->count() && p->pc->isTabVisible(Page))
        p->pc->setCurrentIndex(Page);
    if (!KeepClear.isEmpty()) {
        // The screen is the one under the centre of the first, most important area, or else the
        // primary screen. With no screen at all, an empty rectangle is passed as the available
        // area.
        const QScreen* screen = QGuiApplication::screenAt(KeepClear.front().center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect frame = p->frameGeometry();
        const QPoint at = PlaceClearOf(frame, KeepClear, screen ? screen->availableGeometry() : QRect());
        // The move is the offset from the frame's current corner to the placed point, added to
        // pos(), so the frame's top-left corner lands on that point.
        p->move(p->pos() + (at - frame.topLeft()));
    }
    Shown(p, Page);
    // AfterShow runs only once the palette is visible, and focusing for typing comes last.
    p->AfterShow();
    if (ForTyping)
        p->FocusForTyping();
}

// These give -1 when the palette was never made or has been deleted.
int TPaletteManager::ActiveFormatPage() const {
    return format_ ? format_->ActivePage() : -1;
}
int TPaletteManager::ActivePropertiesPage() const {
    return properties_ ? properties_->ActivePage() : -1;
}
int TPaletteManager::ActiveLayersPage() const {
    return layers_ ? layers_->ActivePage() : -1;
}
int TPaletteManager::ActiveTextPage() const {
    return text_ ? text_->ActivePage() : -1;
}

void TPaletteManager::RefreshPalettes(TDrawObject* FirstSelected) {
    // Hidden palettes keep their old target here; ObjectsGone and ListClosing release it when its
    // object leaves.
    if (properties_ && properties_->isVisible())
        properties_->LoadTarget(FirstSelected);
    if (format_ && format_->isVisible())
        format_->LoadTarget(FirstSelected);
    if (text_ && text_->isVisible())
        text_->BindObject(FirstSelected);
}

void TPaletteManager::LayersChanged(TLayers* Layers) {
    if (layers_ && layers_->isVisible())
        layers_->LoadLayers(Layers);
}

void TPaletteManager::ObjectsGone(TDrawObjects* List) {
    if (!List)
        return;
    // An object counts as gone when it still names List as its owner yet is not found in it.
    // Targets of other lists and null targets are left alone.
    auto gone = [List](const TDrawObject* Obj) { return OwnedBy(Obj, List) && List->IndexOf(Obj) < 0; };
    // Hidden palettes let go too: they would otherwise act on the object when shown again.
    if (properties_ && gone(properties_->Target)) {
        properties_->Applying = false;
        properties_->LoadTarget(nullptr);
    }
    if (format_ && gone(format_->Target)) {
        format_->Busy = false;
        format_->LoadTarget(nullptr);
    }
    // The text palette is unbound when either its rich text or its text art object is gone.
    if (text_ && (gone(text_->BoundRichText) || gone(text_->BoundTextArt)))
        text_->Unbind();
}

void TPaletteManager::ListClosing(TDrawObjects* List) {
    if (!List)
        return;
    // Ownership alone decides here, without searching the list, because the whole list is going.
    if (properties_ && OwnedBy(properties_->Target, List)) {
        properties_->Applying = false;
        properties_->LoadTarget(nullptr);
    }
    if (format_ && OwnedBy(format_->Target, List)) {
        format_->Busy = false;
        format_->LoadTarget(nullptr);
    }
    if (text_ && (OwnedBy(text_->BoundRichText, List) || OwnedBy(text_->BoundTextArt, List)))
        text_->Unbind();
    // The layers palette lets go only when it shows this list's layers.
    if (layers_ && layers_->Layers == &List->Layers)
        layers_->LoadLayers(nullptr);
}

void TPaletteManager::VersionClosed(TMediaVersion* Version) {
    // A null version, or one without an object list, does nothing.
    if (Version && Version->DrawObjects)
        ListClosing(Version->DrawObjects.get());
}

void TPaletteManager::RestorePalettes() {
    const TConfig& c = Config();
    // A negative stored page means that palette was not open. The text palette is never restored.
    if (c.ShowPalletFormat >= 0)
        ShowFormatPalette(c.ShowPalletFormat, nullptr);
    if (c.ShowPalletLayers >= 0)
        ShowLayersPalette(c.ShowPalletLayers, nullptr);
    if (c.ShowPalletProperties >= 0)
        ShowPropertiesPalette(c.ShowPalletProperties, nullptr);
}

void TPaletteManager::StorePalettes() {
    TConfig& c = Config();
    // Palettes that were never made store -1. The text palette's page is not stored, but every
    // existing palette, the text one included, saves its state.
    c.ShowPalletFormat = ActiveFormatPage();
    c.ShowPalletLayers = ActiveLayersPage();
    c.ShowPalletProperties = ActivePropertiesPage();
    for (TfmPallet* p : std::initializer_list<TfmPallet*>{format_, properties_, layers_, text_})
        if (p)
            p->SavePaletteState();
}

void TPaletteManager::ShowObjectPropertiesDialog() {
    // A local dialog run modally and destroyed when the call returns.
    TfmObjectProperties dlg(host_, ActiveFirstSelected());
    dlg.exec();
}
