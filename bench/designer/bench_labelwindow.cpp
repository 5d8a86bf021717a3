// The label window's own costs, each against a reference in the same run: painting a large design
// against bare QPainter calls on the same paths, one step of a drag against a full repaint, and
// opening a large project into a window against loading it alone. The ratio counters matter.
#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "document/ProjectFile.h"
#include "document/oMediaBody.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "objects/BasicCmd.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawObject.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"
#include "view/Arrange.h"
#include "view/ChildHost.h"
#include "view/DiagramDraw.h"
#include "view/oScale.h"
#include "view/uChild.h"

#include "BareShapes.h"
#include "BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <random>

namespace {

// The window's host with nothing around it. The tool lives in one field that starts at etSelect
// and is reset by SwitchToSelectTool. Each other callback does nothing or returns an empty string
// or false, so no dialog, preview or image effect is ever run.
struct THost : IChildHost {
    TEditTool tool = etSelect;
    TEditTool CurrentTool() const override { return tool; }
    void SwitchToSelectTool() override { tool = etSelect; }
    QCursor AppCursor(int) const override { return QCursor(Qt::ArrowCursor); }
    void SetPointerText(const QString&) override {}
    void ChildActivated(TfmChild*) override {}
    void ChildDeactivated(TfmChild*) override {}
    void ChildDestroyed(TfmChild*) override {}
    void CheckZoomAction(int) override {}
    QString ChoosePictureFile() override { return {}; }
    void RefreshPalettes(TDrawObject*) override {}
    void SelectionChanged(TfmChild*) override {}
    void OpenDroppedProject(const QString&) override {}
    void ShowTextPalette(TDrawObject*, bool, const QList<QRect>&) override {}
    void ShowMessage(const QString&) override {}
    void ShowPropertiesPalette(TDrawObject*) override {}
    void ShowVersionLayers(TMediaVersion*) override {}
    void ObjectsGone(TDrawObjects*) override {}
    void ListClosing(TDrawObjects*) override {}
    bool RunImageEffect(TDrawObject&, int) override { return false; }
    bool RunPrintPreview(TMediaBody&, TMediaVersion&) override { return false; }
    void RunPrintVersion(TMediaBody&, TMediaVersion&) override {}
};

// The members are built in order, so config, undo and clipboard exist before scope takes their
// addresses. They are destroyed after it, because members are destroyed in reverse order.
struct TServicesHolder {
    TConfig config{QString()};
    TUndoMngr undo;
    TClipboardList clipboard;
    TServicesScope scope{{&config, &undo, &clipboard}};
};

// A 500 x 280 mm label with Count rectangles and ellipses: solid, linear blends and hatches, some
// with shadows and dashed outlines.
std::unique_ptr<TMediaProject> Scene(int Count) {
    // Ownership chain: the project owns the item, the item owns the label, and the label owns its
    // body and versions. Each is moved into its parent once it is filled.
    auto project = std::make_unique<TMediaProject>();
    auto item = std::make_unique<TMediaObject>();
    auto label = std::make_unique<TMediaLabel>();
    label->Body = std::make_unique<TMediaBody>();
    TMediaBody& b = *label->Body;
    b.Width = 500;
    b.Height = 280;
    // Four lines that trace the body's 500 × 280 rectangle, going top, right, bottom, left from
    // the origin.
    b.AddClipper(std::make_unique<TLine>(0, 0, 500, 0));
    b.AddClipper(std::make_unique<TLine>(500, 0, 500, 280));
    b.AddClipper(std::make_unique<TLine>(500, 280, 0, 280));
    b.AddClipper(std::make_unique<TLine>(0, 280, 0, 0));
    auto version = std::make_unique<TMediaVersion>();
    version->Name = QStringLiteral("Scene");
    version->DrawObjects = std::make_unique<TDrawObjects>();
    TDrawObjects& list = *version->DrawObjects;
    // With the fixed seed every call with the same Count gives the same picture. StyleBenchObject
    // draws from rng in turn, so object i's placement depends on all the draws made before it.
    std::mt19937 rng(42);
    for (int i = 0; i < Count; ++i) {
        // Odd indices make ellipses and even ones rectangles. CreateObject returns an index, which
        // Items turns into the object.
        TDrawObject* o = list.Items(list.CreateObject(i % 2 ? okEllipse : okRectangle));
        StyleBenchObject(*o, i, rng);
        o->State = osUnselected;
    }
    label->AddVersion(std::move(version));
    item->AddLabel(std::move(label));
    project->AddObject(std::move(item));
    return project;
}

// A window of 1600 x 900 pixels of drawing area on the scene's version.
struct TWindow {
    // host is declared before window, so it exists when window is built with it and is destroyed
    // after the window.
    THost host;
    TfmChild window{host};
    explicit TWindow(TMediaProject& p) {
        TMediaLabel* label = p.ObjectAt(0)->LabelAt(0);
        window.OpenVersion(label->Body.get(), label->VersionAt(0));
        window.SetLabelSize(label->Body->Width, label->Body->Height);
        window.resize(1620 + 24, 920 + 24);
        window.show();
        // The zoom is set after the window is sized and shown, and SetClientSizeFromArea follows
        // it. BM_WindowPaint1000 repeats that pair after its own zoom.
        window.SetZoomLevel(4);
        window.SetClientSizeFromArea();
    }
};

// The same picture with QPainter alone: white, the label, then the shapes at the window's scale.
void PaintBare(QImage& img, const std::vector<TBareItem>& items, const TfmChild& w) {
    // The page transform scales first and translates second (Qt multiplies left to right). A label
    // point x maps to x * ppu + AreaLeft + MarginX. With ppu = 4 and x = 10 that is 40 pixels plus
    // the offsets, the same mapping that BM_DragStep's at() uses.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const float ppu = w.Scale->PixelsPerUnit();
    const QTransform page =
        QTransform::fromScale(ppu, ppu) * QTransform::fromTranslate(w.sb->AreaLeft() + w.Scale->MarginX(),
                                                                    w.sb->AreaTop() + w.Scale->MarginY());
    p.setTransform(page);
    QPainterPath body;
    body.addRect(0, 0, 500, 280);
    p.fillPath(body, Qt::white);
    p.strokePath(body, QPen(Qt::black, 0));
    // Shapes that cross the label's edge are cut there.
    p.setClipPath(body);
    // A brush transform applies on top of the painter's transform. Setting the inverse page
    // transform on the hatch brush cancels the zoom, so the hatch lines keep their spacing in
    // device pixels.
    const QTransform devicePixels = page.inverted();
    for (const TBareItem& it : items) {
        // Order per item: shadow underneath, then fill, then hatch over the fill, then the outline
        // last.
        if (it.HasShadow)
            p.fillPath(it.ShadowPath, it.Shadow);
        p.fillPath(it.Path, it.Fill);
        if (it.HasHatch) {
            QBrush lines = it.HatchLines;
            lines.setTransform(devicePixels);
            p.fillPath(it.Path, lines);
        }
        if (it.HasPen)
            p.strokePath(it.Path, it.Pen);
    }
}

// The argument is the zoom level, 4 or 16. The bare image takes the window's client size, so both
// sides fill the same number of pixels. The two are timed back to back in each iteration.
void BM_WindowPaint1000(benchmark::State& state) {
    TServicesHolder services;
    auto project = Scene(1000);
    TWindow win(*project);
    win.window.SetZoomLevel(int(state.range(0)));
    win.window.SetClientSizeFromArea();
    // The bare paths are built once, after the zoom is set and outside the timed loop.
    const auto items = BareItems(*win.window.Version->DrawObjects);
    QImage bare(win.window.sb->ClientWidth(), win.window.sb->ClientHeight(),
                QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ours, reference;
    for (auto _ : state) {
        ours.push_back(Seconds([&] { benchmark::DoNotOptimize(win.window.RenderVisible()); }));
        reference.push_back(Seconds([&] { PaintBare(bare, items, win.window); }));
    }
    state.counters["window_ms"] = Median(ours) * 1e3;
    state.counters["bare_ms"] = Median(reference) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(reference);
}
BENCHMARK(BM_WindowPaint1000)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(3);

// One object among the thousand dragged with the select tool: a mouse move and the repaint it
// asks for, against a repaint of everything.
void BM_DragStep(benchmark::State& state) {
    TServicesHolder services;
    auto project = Scene(1000);
    TWindow win(*project);
    TfmChild& w = win.window;
    TDrawObjects& list = *w.Version->DrawObjects;
    // Object 500, from the middle of the draw order.
    TDrawObject* o = list.Items(500);
    // The object's centre in label units, cut to whole units.
    const QPoint c(int(o->X + o->Width / 2), int(o->Y + o->Height / 2));
    // Maps label units to widget pixels the way PaintBare's page transform does, but cut to whole
    // pixels. With ppu = 3 and x = 100 this gives 300 + MarginX + AreaLeft.
    auto at = [&](int x, int y) {
        return QPoint(int(x * w.Scale->PixelsPerUnit()) + w.Scale->MarginX() + w.sb->AreaLeft(),
                      int(y * w.Scale->PixelsPerUnit()) + w.Scale->MarginY() + w.sb->AreaTop());
    };
    // Scroll the object into view.
    w.sb->horizontalScrollBar()->setValue(std::max(0, at(c.x(), c.y()).x() - 800));
    list.DeselectAll();
    // Presses on the centre of the deselected object with the select tool. The "moving" counter is
    // 1 only if the window entered dsMoving, so 0 shows the timed steps were not drags.
    w.pwMouseDown(Qt::LeftButton, {}, at(c.x(), c.y()));
    state.counters["moving"] = w.DragState == dsMoving;
    std::vector<double> step, full;
    int dx = 0;
    for (auto _ : state) {
        // dx runs 1, 2, …, 39, 0, so the object swings within 40 units of its start instead of
        // drifting off.
        dx = (dx + 1) % 40;
        step.push_back(Seconds([&] {
            w.pwMouseMove({}, at(c.x() + dx, c.y()));
            benchmark::DoNotOptimize(w.RenderVisible());
        }));
        full.push_back(Seconds([&] { benchmark::DoNotOptimize(w.RenderVisible(false)); }));
    }
    // Releases the button only after timing, so every timed step is part of the same drag.
    w.pwMouseUp(Qt::LeftButton, {}, at(c.x() + dx, c.y()));
    state.counters["step_ms"] = Median(step) * 1e3;
    state.counters["full_ms"] = Median(full) * 1e3;
    state.counters["ratio"] = Median(step) / Median(full);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond)->MinTime(3);

// One step of resizing a group of 200 objects by a handle of its bounds (each object put back
// from its snapshot and scaled), against one step of dragging the same 200 objects as a selection.
void BM_GroupResizeStep(benchmark::State& state) {
    TServicesHolder services;
    auto project = Scene(1000);
    TWindow win(*project);
    TfmChild& w = win.window;
    TDrawObjects& list = *w.Version->DrawObjects;
    list.DeselectAll();
    // Every fifth object, indices 0 to 995: 200 in all.
    for (int i = 0; i < 200; ++i)
        list.Items(i * 5)->State = osSelected;
    GroupSelected(list);
    const QRectF frame = w.Control->GroupFrame();
    // If GroupSelected made no group, the frame is empty and "grouped" reads 0.
    state.counters["grouped"] = !frame.isEmpty();
    // The frame's bottom-right corner. "resizing" is 1 only if pressing there starts dsHandleDrag.
    const float cx = float(frame.right()), cy = float(frame.bottom());
    std::vector<double> resize, move;
    int d = 0;
    TDragState s = w.Control->SelectDown(0, cx, cy);
    state.counters["resizing"] = s == dsHandleDrag;
    for (auto _ : state) {
        d = (d + 1) % 40;
        // The handle moves diagonally by d / 4 units, from 0 up to 9.75.
        resize.push_back(Seconds([&] { w.Control->SelectMove(cx + float(d) / 4, cy + float(d) / 4, s); }));
    }
    w.Control->SelectUp(cx + 1, cy + 1, s);
    // Object 0 is in the group, so pressing inside its bounds drags the whole group. The move loop
    // runs as many steps as the resize loop did, outside the benchmark's own loop, so both medians
    // cover equal counts.
    const QPointF inside = list.Items(0)->Bounds().center();
    s = w.Control->SelectDown(0, float(inside.x()), float(inside.y()));
    for (int i = 0; i < int(resize.size()); ++i)
        move.push_back(Seconds(
            [&] { w.Control->SelectMove(float(inside.x()) + float(i % 40) / 4, float(inside.y()), s); }));
    w.Control->SelectUp(float(inside.x()) + 1, float(inside.y()), s);
    state.counters["resize_ms"] = Median(resize) * 1e3;
    state.counters["move_ms"] = Median(move) * 1e3;
    state.counters["ratio"] = Median(resize) / Median(move);
}
BENCHMARK(BM_GroupResizeStep)->Unit(benchmark::kMillisecond)->MinTime(2);

// The history at its capacity of 200 steps: a new step that makes it forget its oldest, against a
// step added to an empty history. Each step moves 20 objects.
void BM_DeepHistoryStep(benchmark::State& state) {
    TServicesHolder services;
    auto project = Scene(100);
    TDrawObjects& list = *project->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects;
    // One step adds 20 move commands, one for each of the first 20 objects shifted by 1 unit in x.
    // CloseGroup then closes them into a single undo step.
    auto step = [&](TUndoMngr& undo) {
        for (int i = 0; i < 20; ++i)
            undo.Add(std::make_unique<TMoveCmd2>(list.Items(i), 1, 0));
        undo.CloseGroup({ckGeometry}, QStringLiteral("Move"));
    };
    // Two hundred steps fill a history of capacity 200, so each timed step is added to a full
    // history. "steps" reports the count after the loop.
    TUndoMngr full(200);
    for (int i = 0; i < 200; ++i)
        step(full);
    std::vector<double> atCapacity, fresh;
    for (auto _ : state) {
        atCapacity.push_back(Seconds([&] { step(full); }));
        // A new empty history for each iteration, built outside the timed lambda, so the fresh
        // step is always its first.
        TUndoMngr empty(200);
        fresh.push_back(Seconds([&] { step(empty); }));
    }
    state.counters["steps"] = full.UndoSteps();
    state.counters["full_us"] = Median(atCapacity) * 1e6;
    state.counters["empty_us"] = Median(fresh) * 1e6;
    state.counters["ratio"] = Median(atCapacity) / Median(fresh);
}
BENCHMARK(BM_DeepHistoryStep)->Unit(benchmark::kMicrosecond)->MinTime(1);

// Opening a project of 10,000 objects into a window against loading it alone. The window's first
// paint is reported beside it: it is the paint benchmark's cost, ten times over.
void BM_OpenWindow10000(benchmark::State& state) {
    TServicesHolder services;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.zvp"));
    {
        // The block frees the saved project before timing, so only loaded copies take memory. The
        // file is removed with dir when the benchmark ends.
        auto project = Scene(10000);
        project->FileName = file;
        SaveProject(*project);
    }
    std::vector<double> open, load, paint;
    for (auto _ : state) {
        // The loaded project is a temporary destroyed inside the lambda, so load_ms includes
        // freeing it.
        load.push_back(Seconds([&] { benchmark::DoNotOptimize(LoadProject(file)); }));
        std::unique_ptr<TMediaProject> p;
        std::unique_ptr<TWindow> win;
        // p and win outlive the lambda so the paint below can use them. win is declared after p,
        // so the window is destroyed before the project it shows.
        open.push_back(Seconds([&] {
            p = LoadProject(file);
            win = std::make_unique<TWindow>(*p);
        }));
        paint.push_back(Seconds([&] { benchmark::DoNotOptimize(win->window.RenderVisible()); }));
    }
    state.counters["open_ms"] = Median(open) * 1e3;
    state.counters["first_paint_ms"] = Median(paint) * 1e3;
    state.counters["load_ms"] = Median(load) * 1e3;
    state.counters["ratio"] = Median(open) / Median(load);
}
// A fixed five iterations, each of which loads the file twice and paints 10,000 objects.
BENCHMARK(BM_OpenWindow10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication rather than QGuiApplication because the window is a widget. The kinds are
    // registered before any benchmark creates or loads objects.
    QApplication app(argc, argv);
    RegisterBasicShapeKinds();
    RegisterTextKinds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
