// A label window on a 120 x 120 mm label with a host of its own, for tests that drive the window
// as a user does: mouse and key events sent to it.
#pragma once

#include "base/Config.h"
#include "base/Services.h"
#include "document/ProjectFile.h"
#include "document/oMediaBody.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QWheelEvent>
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
    void ShowTextPalette(TDrawObject*, bool, const QList<QRect>&) override { ++textPalettes; }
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
    // One item with one label, so that the version can be saved as a project.
    TMediaProject project;
    TMediaLabel& label;
    TMediaVersion* version = nullptr;
    std::unique_ptr<TfmChild> window;
    Qt::MouseButtons buttons;
    quint64 time = 1000;

    static TMediaLabel& AddLabel(TMediaProject& Project) {
        auto item = std::make_unique<TMediaObject>();
        item->Name = QStringLiteral("Item");
        auto label = std::make_unique<TMediaLabel>();
        label->Name = QStringLiteral("Label");
        TMediaLabel& out = *label;
        item->AddLabel(std::move(label));
        Project.AddObject(std::move(item));
        return out;
    }

    explicit TLabelWindowFixture(float w = 120, float h = 120) : label(AddLabel(project)) {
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
    // The pointer as the user works it: real mouse events on the drawing area, each press and
    // release far enough apart in time that no two make a double click by accident.
    void Send(QEvent::Type type, const QPointF& at, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        QWidget* pw = window->pw;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            buttons |= b;
        else if (type == QEvent::MouseButtonRelease)
            buttons &= ~b;
        QMouseEvent e(type, at, pw->mapToGlobal(at), b, buttons, m);
        e.setTimestamp(time += type == QEvent::MouseButtonRelease ? 1000 : 10);
        QApplication::sendEvent(pw, &e);
    }
    void Down(double x, double y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        Send(QEvent::MouseButtonPress, At(x, y), b, m);
    }
    void Move(double x, double y, Qt::KeyboardModifiers m = {}) {
        Send(QEvent::MouseMove, At(x, y), Qt::NoButton, m);
    }
    void Up(double x, double y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        Send(QEvent::MouseButtonRelease, At(x, y), b, m);
    }
    void Click(double x, double y, Qt::KeyboardModifiers m = {}) {
        Down(x, y, Qt::LeftButton, m);
        Up(x, y, Qt::LeftButton, m);
    }
    // Press, release, then the second press that the platform reports as a double click.
    void DoubleClick(double x, double y) {
        Down(x, y);
        Up(x, y);
        Send(QEvent::MouseButtonDblClick, At(x, y), Qt::LeftButton, {});
        Up(x, y);
    }
    // The wheel turned by Notches (positive away from the user) with the pointer at (x, y).
    void Wheel(double x, double y, int Notches, Qt::KeyboardModifiers m = {}) {
        QWidget* pw = window->pw;
        const QPointF at = At(x, y);
        QWheelEvent e(at, pw->mapToGlobal(at), QPoint(), QPoint(0, Notches * 120), buttons, m,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(pw, &e);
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
        KeyEvent(QEvent::KeyPress, key, m, autoRepeat, time += 100);
        KeyEvent(QEvent::KeyRelease, key, m, autoRepeat, time += 100);
    }
    void KeyEvent(QEvent::Type type, int key, Qt::KeyboardModifiers m, bool autoRepeat, quint64 at) {
        QKeyEvent e(type, key, m, QString(), autoRepeat);
        e.setTimestamp(at);
        QApplication::sendEvent(window.get(), &e);
    }
    // The version's objects as the saved file holds them: the project is written to File and read
    // back by zarvello-batch, in drawing order.
    QJsonArray SavedObjects(const QString& File) {
        project.FileName = File;
        SaveProject(project);
        QProcess batch;
        batch.start(QStringLiteral(ZV_BUILD_DIR "/zarvello-batch"),
                    {QStringLiteral("info"), File, QStringLiteral("--json")});
        if (!batch.waitForFinished(60000) || batch.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(batch.readAllStandardOutput())
            .object()[QStringLiteral("Project")][QStringLiteral("Objects")][0][QStringLiteral("Labels")][0]
                     [QStringLiteral("Versions")][0][QStringLiteral("DrawObjects")]
            .toArray();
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
