// A keystroke in the text palette bound to a rich-text object of about 1,000 characters on a label
// of 100 objects (the text command, the RTF round trip and the label repaint it causes) against
// the label repaint alone. The figure that matters is the "ratio" counter: the median keystroke
// over the median repaint, both timed in the same iterations.
#include "BenchTiming.h"

#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawRectangle.h"
#include "palettes/PaletteHost.h"
#include "palettes/Palettes.h"
#include "palettes/uPalletText.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// About 1,000 characters in a few paragraphs with changing fonts, sizes and colours.
QByteArray LongRtf() {
    QByteArray r = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
                   R"({\colortbl ;\red128\green0\blue0;\red0\green0\blue128;})";
    const char* words[] = {"Label",    "design", "with",    "bold", "and",
                           "coloured", "words",  "printed", "on",   "disc"};
    int chars = 0;
    for (int p = 0; chars < 1000; ++p) {
        r += "\\pard\\f" + QByteArray::number(p % 2) + "\\fs" + QByteArray::number(20 + 2 * (p % 4)) + " ";
        for (int w = 0; w < 16 && chars < 1000; ++w) {
            const QByteArray word = words[(p * 7 + w) % 10];
            if (w % 5 == 2)
                r += "\\b\\cf1 " + word + "\\b0\\cf0  ";
            else
                r += word + " ";
            chars += int(word.size()) + 1;
        }
        r += "\\par\n";
    }
    return r + "}";
}

// The active label window: 100 objects drawn at 100 % into a bitmap, as its drawing area does.
struct TLabelHost : TPaletteHost {
    QWidget Main;
    TDrawObjects List;
    QImage Surface = gp::NewBitmap(600, 500, 96, 96);
    TDrawRichText* Rich = nullptr;

    TLabelHost() {
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        for (int i = 0; i < 99; ++i) {
            std::unique_ptr<TDrawObject> o;
            if (i % 2)
                o = std::make_unique<TDrawRectangle>(&List);
            else
                o = std::make_unique<TDrawEllipse>(&List);
            o->X = float(5 + (i % 10) * 14);
            o->Y = float(5 + (i / 10) * 12);
            o->Width = 12;
            o->Height = 10;
            o->FrontFilling = TFilling(1 + i % 3);
            o->SetPenStyle(i % 5);
            List.Add(std::move(o));
        }
        auto rich = std::make_unique<TDrawRichText>(&List);
        rich->X = 10;
        rich->Y = 20;
        rich->Width = 100;
        rich->Height = 60;
        rich->SetRtfText(LongRtf());
        Rich = rich.get();
        List.Add(std::move(rich));
        Rich->State = osSelected;
    }
    QWidget* MainWindow() override { return &Main; }
    TMediaVersion* ActiveVersion() override { return nullptr; }
    TDrawObjects* ActiveObjects() override { return &List; }
    void RepaintActiveWindow() override {
        Surface.fill(Qt::white);
        gp::Graphics g(&Surface);
        g.SetPageUnit(gp::Unit::Millimetre);
        g.SetPageScale(1);
        List.Paint(g, 3);
        List.Paint(g, 2);
    }
};

void BM_TextPaletteKeystroke(benchmark::State& state) {
    TConfig config{QString()};
    TUndoMngr undo;
    TServicesScope scope({&config, &undo, nullptr});
    TLabelHost host;
    TPaletteManager& m = TPaletteManager::Instance();
    m.SetHost(&host);
    undo.OnChange = [&](TUndoCmdKinds) { m.RefreshPalettes(host.Rich); };
    m.ShowTextPalette(0, host.Rich);
    QTextEdit* editor = m.TextPalette()->M0004ed;
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    host.RepaintActiveWindow(); // warm: fonts and the text view's first layout

    std::vector<double> keystroke, repaint;
    bool insert = true;
    for (auto _ : state) {
        // One typed character, then its removal: the text keeps its length from run to run.
        keystroke.push_back(Seconds([&] {
            if (insert)
                cursor.insertText(QStringLiteral("x"));
            else
                cursor.deletePreviousChar();
        }));
        insert = !insert;
        repaint.push_back(Seconds([&] { host.RepaintActiveWindow(); }));
    }
    state.counters["keystroke_ms"] = Median(keystroke) * 1e3;
    state.counters["repaint_ms"] = Median(repaint) * 1e3;
    state.counters["ratio"] = Median(keystroke) / Median(repaint);
    state.counters["chars"] = double(editor->document()->characterCount());
    undo.OnChange = nullptr;
    m.SetHost(nullptr);
}
BENCHMARK(BM_TextPaletteKeystroke)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
