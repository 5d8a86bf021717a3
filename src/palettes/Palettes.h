// The palette manager: the one place the main window and the label windows talk to the palettes.
// It makes each palette on first use, shows it on a page, hands it the selected object or the
// layers, builds the View menu's nine palette actions, restores the palettes at start-up and stores
// them at exit, and makes sure no palette keeps an object that left its list or a closed version.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class TDrawObject;
class TDrawObjects;
class TLayers;
class TMediaVersion;
class TPaletteHost;
class TfmObjectProperties;
class TfmPallet;
class TfmPalletFormat;
class TfmPalletLayers;
class TfmPalletProperties;
class TfmText;

class TPaletteManager : public QObject {
    Q_OBJECT
  public:
    // The process-wide manager. Until a host is set, palettes have no main window and repaint
    // nothing.
    static TPaletteManager& Instance();

    // The main window sets itself as host once; a test sets its own. Changing the host frees the
    // palettes made for the previous one (storing their positions first).
    void SetHost(TPaletteHost* Host);
    TPaletteHost* Host() const { return host_; }
    // Frees every palette, storing their positions; the actions stay.
    void DestroyPalettes();
    // Closes every palette that is shown (the main window is closing).
    void ClosePalettes();

    // The palettes, made on first use.
    TfmPalletFormat* FormatPalette();
    TfmPalletProperties* PropertiesPalette();
    TfmPalletLayers* LayersPalette();
    TfmText* TextPalette();
    // The palettes as far as they exist, else none.
    TfmPalletFormat* FormatPaletteIfAny() const;
    TfmPalletProperties* PropertiesPaletteIfAny() const;
    TfmPalletLayers* LayersPaletteIfAny() const;
    TfmText* TextPaletteIfAny() const;

    void ShowFormatPalette(int Page, TDrawObject* Object);
    void ShowPropertiesPalette(int Page, TDrawObject* Object);
    void ShowLayersPalette(int Page, TLayers* Layers);
    // ForTyping: the whole text selected and the keyboard in the palette's editor.
    // KeepClear: areas of the screen the palette moves off, the most important first (the text
    // just made, the label it is on).
    void ShowTextPalette(int Page, TDrawObject* Object, bool ForTyping = false,
                         const QList<QRect>& KeepClear = {});

    // The active page of a visible palette, -1 for a hidden or never made one.
    int ActiveFormatPage() const;
    int ActivePropertiesPage() const;
    int ActiveLayersPage() const;
    int ActiveTextPage() const;

    // Hands the first selected object (the selected object lowest in the drawing order, or none) to
    // the visible properties, format and text palettes.
    void RefreshPalettes(TDrawObject* FirstSelected);
    // A label window was bound to a version, or became active: the visible layers palette shows its
    // layers.
    void LayersChanged(TLayers* Layers);
    // Objects may have left List (delete, cut, undo of a creation, conversion): every palette bound
    // to an object of List that is no longer in it lets go of it.
    void ObjectsGone(TDrawObjects* List);
    // List is about to go (its label window closes, its version is closed or deleted): every palette
    // lets go of its objects and layers.
    void ListClosing(TDrawObjects* List);
    void VersionClosed(TMediaVersion* Version);

    // The View menu's "&Palletes" actions, in menu order: actLayers, actImageLibrary, actFilling,
    // actOutline, actShadow, actTextStyle, actTextEffects, actGeneral, actProperties.
    const QList<QAction*>& Actions();
    QAction* Action(const QString& ObjectName);

    // At start-up, after the settings are read: the format, layers and properties palettes that were
    // open at exit come back on the page they showed, with no object.
    void RestorePalettes();
    // At exit, before the settings are written: which palettes are open and on which page, and every
    // palette's position.
    void StorePalettes();

    // The object properties dialog, modal, for the first selected object of the active label window.
    void ShowObjectPropertiesDialog();

  private:
    TPaletteManager() = default;
    TDrawObject* ActiveFirstSelected() const;
    void Shown(TfmPallet* Palette, int Page);

    TPaletteHost* host_ = nullptr;
    QPointer<TfmPalletFormat> format_;
    QPointer<TfmPalletProperties> properties_;
    QPointer<TfmPalletLayers> layers_;
    QPointer<TfmText> text_;
    QList<QAction*> actions_;
};
