// A label window on a 120 x 120 mm label with a host of its own, for tests that drive the window
// through its mouse and key handlers.
#pragma once

#include "base/Config.h"
#include "base/Services.h"
#include "document/oMediaBody.h"
#include "document/oMediaLabel.h"
#include "document/oMediaVersion.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawObject.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"
#include "view/ChildHost.h"
#include "view/oScale.h"
#include "view/uChild.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <cmath>
#include <memory>

struct TTestHost : IChildHost {
    TEditTool tool = etSelect;
    TfmChild* window = nullptr;
    QString pictureFile;
    int pictureDialogs = 0;
    int textPalettes = 0;
    int refreshes = 0;
    QString pointer;
    int zoomChecked = 0;
    QStringList droppedProjects;
    QStringList messages;

    TEditTool CurrentTool() const override { return tool; }
    void SwitchToSelectTool() override { SetTool(etSelect); }
    void SetTool(TEditTool t) {
        if (window) {
            window->LeaveTool(tool);
            window->EnterTool(t);
        }
        tool = t;
    }
    QCursor AppCursor(int) const override { return QCursor(Qt::CrossCursor); }
    void SetPointerText(const QString& t) override { pointer = t; }
    void ChildActivated(TfmChild*) override {}
    void ChildDeactivated(TfmChild*) override {}
    void ChildDestroyed(TfmChild* c) override {
        if (window == c)
            window = nullptr;
    }
    void CheckZoomAction(int z) override { zoomChecked = z; }
    QString ChoosePictureFile() override {
        ++pictureDialogs;
        return pictureFile;
    }
    void RefreshPalettes(TDrawObject*) override { ++refreshes; }
    void SelectionChanged(TfmChild*) override {}
    void OpenDroppedProject(const QString& f) override { droppedProjects << f; }
    void ShowTextPalette(TDrawObject*, bool) override { ++textPalettes; }
    void ShowMessage(const QString& t) override { messages << t; }
    void ShowPropertiesPalette(TDrawObject*) override {}
    void ShowVersionLayers(TMediaVersion*) override {}
    void ObjectsGone(TDrawObjects*) override {}
    void ListClosing(TDrawObjects*) override {}
    bool RunImageEffect(TDrawObject&, int) override { return false; }
    bool RunPrintPreview(TMediaBody&, TMediaVersion&) override { return false; }
    void RunPrintVersion(TMediaBody&, TMediaVersion&) override {}
};

struct TLabelWindowFixture {
    TConfig config{QString()};
    TUndoMngr undo;
    TClipboardList clipboard;
    TServicesScope scope{{&config, &undo, &clipboard}};
    TTestHost host;
    TMediaLabel label;
    TMediaVersion* version = nullptr;
    std::unique_ptr<TfmChild> window;

    explicit TLabelWindowFixture(float w = 120, float h = 120) {
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        label.Body = std::make_unique<TMediaBody>();
        label.Body->Width = w;
        label.Body->Height = h;
        label.Body->AddClipper(std::make_unique<TLine>(0, 0, w, 0));
        label.Body->AddClipper(std::make_unique<TLine>(w, 0, w, h));
        label.Body->AddClipper(std::make_unique<TLine>(w, h, 0, h));
        label.Body->AddClipper(std::make_unique<TLine>(0, h, 0, 0));
        auto v = std::make_unique<TMediaVersion>();
        v->Name = QStringLiteral("Front");
        v->DrawObjects = std::make_unique<TDrawObjects>();
        version = v.get();
        label.AddVersion(std::move(v));
        window = std::make_unique<TfmChild>(host);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        host.window = window.get();
        window->OpenVersion(label.Body.get(), version);
        window->SetLabelSize(w, h);
        window->resize(900, 700);
        window->SetZoomLevel(4);
        window->show();
        window->SetClientSizeFromArea();
        host.SetTool(etSelect);
    }
    ~TLabelWindowFixture() {
        window.reset();
        undo.Clear();
    }

    TDrawObjects& list() { return *version->DrawObjects; }
    // The viewport point where design point (x, y) lies, to the nearest pixel.
    QPoint At(double x, double y) const {
        const TScale& s = *window->Scale;
        const double ppu = s.PixelsPerUnit();
        return {int(std::lround(x * ppu)) + s.MarginX() + window->sb->AreaLeft(),
                int(std::lround(y * ppu)) + s.MarginY() + window->sb->AreaTop()};
    }
    // Half a screen pixel in millimetres: how far a point given in millimetres may land from it.
    double HalfPixel() const { return 0.5 / window->Scale->PixelsPerUnit() + 0.006; }
    bool Near(double a, double b) const { return std::abs(a - b) <= HalfPixel(); }
    bool NearFrame(const TFrame& a, const TFrame& b) const {
        return Near(a.X, b.X) && Near(a.Y, b.Y) && std::abs(a.Width - b.Width) <= 2 * HalfPixel() &&
               std::abs(a.Height - b.Height) <= 2 * HalfPixel() && a.Angle == b.Angle && a.SkewX == b.SkewX &&
               a.SkewY == b.SkewY;
    }
    void Down(double x, double y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        window->pwMouseDown(b, m, At(x, y));
    }
    void Move(double x, double y, Qt::KeyboardModifiers m = {}) { window->pwMouseMove(m, At(x, y)); }
    void Up(double x, double y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        window->pwMouseUp(b, m, At(x, y));
    }
    void Drag(double x1, double y1, double x2, double y2, Qt::KeyboardModifiers m = {}) {
        Down(x1, y1, Qt::LeftButton, m);
        Move((x1 + x2) / 2, (y1 + y2) / 2, m);
        Move(x2, y2, m);
        Up(x2, y2, Qt::LeftButton, m);
    }
    // Three overlapping 40 mm squares drawn with the rectangle tool, blue, green and red from the
    // back, from (20, 20) in 10 mm steps, none of them selected.
    void ThreeOverlappingSquares() {
        const TColor colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
        for (int i = 0; i < 3; ++i) {
            host.SetTool(etRectangle);
            Drag(20 + i * 10, 20 + i * 10, 60 + i * 10, 60 + i * 10);
            list().Items(i)->FrontColor1 = colours[i];
        }
        list().DeselectAll();
    }
    // A key as the keyboard sends it to the window; AutoRepeat as when the key is held down.
    void Key(int key, Qt::KeyboardModifiers m = {}, bool autoRepeat = false) {
        QKeyEvent press(QEvent::KeyPress, key, m, QString(), autoRepeat);
        QApplication::sendEvent(window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, m, QString(), autoRepeat);
        QApplication::sendEvent(window.get(), &release);
    }
    int UndoSteps() {
        int n = 0;
        while (undo.CanUndo()) {
            undo.Undo();
            ++n;
        }
        for (int i = 0; i < n; ++i)
            undo.Redo();
        return n;
    }
};
