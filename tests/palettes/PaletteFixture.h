// What the palette tests share: a host standing in for the main window, private settings, an undo
// manager wired to the palettes as the main window wires it, and a label's object list with one
// object of each kind the palettes treat differently.
#pragma once

#include "base/Config.h"
#include "base/Services.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawObject.h"
#include "objects/oDrawRectangle.h"
#include "palettes/PaletteHost.h"
#include "palettes/Palettes.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include "../FakeTranslation.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>

#include <memory>

inline const QByteArray FixtureRtf =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\pard\f0\fs24 Label\par})";

class TTestHost : public TPaletteHost {
  public:
    QWidget* MainWindow() override { return &Main; }
    void RepaintActiveWindow() override { ++Repaints; }
    TMediaVersion* ActiveVersion() override { return nullptr; }
    TDrawObjects* ActiveObjects() override { return Objects; }
    void ShowHelpContext(int Context) override { HelpContexts.append(Context); }
    void InsertPictureFile(const QString& File) override { InsertedPictures.append(File); }
    QStringList InsertedPictures;

    QWidget Main;
    TDrawObjects* Objects = nullptr;
    int Repaints = 0;
    QList<int> HelpContexts;
};

struct TPaletteFixture {
    QTemporaryDir Dir;
    std::unique_ptr<TConfig> Settings;
    TUndoMngr Undo;
    std::unique_ptr<TServicesScope> Scope;
    TTestHost Host;
    TDrawObjects List;
    TDrawRectangle* Rect = nullptr;
    TDrawEllipse* Ellipse = nullptr;
    TDrawRichText* Rich = nullptr;
    TDrawTextArt* Art = nullptr;
    TPaletteManager& M = TPaletteManager::Instance();

    TPaletteFixture() {
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        OpenSettings();
        Host.Objects = &List;
        M.SetHost(&Host);
        for (QAction* a : M.Actions())
            a->setChecked(false);
        // As the main window does on every change of the history.
        Undo.OnChange = [this](TUndoCmdKinds) { M.RefreshPalettes(FirstSelected()); };

        Rect = Add<TDrawRectangle>(10, 10, 30, 20);
        Rect->PenStyle = 0;
        Rect->PenVisible = true;
        Ellipse = Add<TDrawEllipse>(50, 10, 20, 20);
        Rich = Add<TDrawRichText>(10, 40, 60, 20);
        Rich->SetRtfText(FixtureRtf);
        Art = Add<TDrawTextArt>(10, 70, 60, 20);
        Art->SetEffectKind(5);
        Art->SetRtfText(FixtureRtf);
        Art->EnsureEffect();
    }
    ~TPaletteFixture() {
        // Palettes store their positions while the settings are still installed.
        M.SetHost(nullptr);
        Undo.OnChange = nullptr;
        Scope.reset();
    }

    // Settings in a file of their own; Reopen reads what the previous instance wrote at its end.
    void OpenSettings() {
        Scope.reset();
        Settings = std::make_unique<TConfig>(Dir.filePath(QStringLiteral("Zarvello.ini")));
        Scope = std::make_unique<TServicesScope>(TServices{Settings.get(), &Undo, nullptr});
    }
    // An exit and a new start: the palettes go (storing their state), the settings are written and
    // read again.
    void Restart() {
        M.StorePalettes();
        M.SetHost(nullptr);
        Scope.reset();
        Settings.reset();
        OpenSettings();
        for (QAction* a : M.Actions())
            a->setChecked(false);
        M.SetHost(&Host);
    }

    template <class T> T* Add(float X, float Y, float W, float H) {
        auto o = std::make_unique<T>(&List);
        o->X = X;
        o->Y = Y;
        o->Width = W;
        o->Height = H;
        T* raw = o.get();
        List.Add(std::move(o));
        return raw;
    }
    // The first selected object of the active label window, as the main window hands it on.
    TDrawObject* FirstSelected() const {
        const TDrawObjects* list = Host.Objects;
        const int i = list ? list->FirstSelected() : -1;
        return i >= 0 ? list->Items(i) : nullptr;
    }
    // Selects only Obj, as a click in the label window does, and refreshes the palettes.
    void Select(TDrawObject* Obj) {
        List.DeselectAll();
        if (Obj)
            Obj->State = osSelected;
        M.RefreshPalettes(FirstSelected());
    }
    // Undo steps in the history: one group marker closes each.
    int UndoSteps() const {
        int n = 0;
        for (int i = 1; i < Undo.UndoStack.Count(); ++i)
            if (!Undo.UndoStack.At(i) && Undo.UndoStack.At(i - 1))
                ++n;
        return n;
    }
};
