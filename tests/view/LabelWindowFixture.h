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

#include <QCursor>
#include <QImage>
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
    void ShowTextPalette(TDrawObject*) override { ++textPalettes; }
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
    // The viewport point where design point (x, y) lies.
    QPoint At(int x, int y) const {
        const TScale& s = *window->Scale;
        const float ppu = s.PixelsPerUnit();
        return {int(std::lround(x * ppu)) + s.MarginX() + window->sb->AreaLeft(),
                int(std::lround(y * ppu)) + s.MarginY() + window->sb->AreaTop()};
    }
    void Down(int x, int y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        window->pwMouseDown(b, m, At(x, y));
    }
    void Move(int x, int y) { window->pwMouseMove({}, At(x, y)); }
    void Up(int x, int y, Qt::MouseButton b = Qt::LeftButton) { window->pwMouseUp(b, {}, At(x, y)); }
    void Drag(int x1, int y1, int x2, int y2) {
        Down(x1, y1);
        Move((x1 + x2) / 2, (y1 + y2) / 2);
        Move(x2, y2);
        Up(x2, y2);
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
