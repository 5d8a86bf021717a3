/*
 * Drives the view through its COM-style interface and checks the results against pixels and
 * numbers. Each test builds a view with NewView, which can load RTF from a memory stream. It calls
 * ViewArea on a measuring painter to get a ContentArea and passes that area to Draw on a second
 * painter, whose image is then inspected. The host and the text services behind the view are
 * reached by casting to CQuorbelView. All the TDc images use kDpi, so the unit conversions in the
 * expectations assume 96 dots per inch; gTrace is used only by the tracing test.
 */
#include "quorbel/CQuorbelView.h"
#include "quorbel/QuorbelView.h"

#include "../richtext/SampleTexts.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Resolution given to each TDc image; the HIMETRIC expectations below divide by it, so changing it
// changes the expected widths.
constexpr int kDpi = 96;

// A device context: an image with a known resolution and a painter on it, text drawn aliased.
struct TDc {
    // A measuring context needs only the resolution, so the default image is a tiny 8 by 8. Dots
    // per inch become dots per metre: 96 / 0.0254 = 3779.5, rounded to 3780.
    explicit TDc(int w = 8, int h = 8, int dpi = kDpi) : image(w, h, QImage::Format_ARGB32_Premultiplied) {
        image.fill(Qt::transparent);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        // Painting begins here, so a TDc is ready for ViewArea or Draw at once; with text
        // antialiasing off, glyph pixels come out either fully opaque or fully clear, which the
        // pixel counts below rely on.
        painter.begin(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    // Ends painting before the image is read; the painter is then inactive, so call this once,
    // after all drawing.
    QImage& Finish() {
        painter.end();
        return image;
    }
    // Declared before painter because members are built in declaration order and destroyed in
    // reverse, so the image exists when the constructor begins painting on it and outlives the
    // painter.
    QImage image;
    QPainter painter;
};

// Returns an empty pointer if creation or loading fails, so a test that needs a view has to check
// it; an empty string skips loading and gives a view that was never loaded.
ComPtr<IQuorbelView> NewView(const std::string& rtf = {}) {
    ComPtr<IQuorbelView> view;
    if (FAILED(CreateQuorbelView(view.ReleaseAndGetAddressOf())))
        return {};
    if (!rtf.empty()) {
        ComPtr<IStream> stream = TMemoryStream::Create(std::vector<std::uint8_t>(rtf.begin(), rtf.end()));
        if (FAILED(view->LoadStream(stream.Get())))
            return {};
    }
    return view;
}

// Wraps plain words in a minimal RTF paragraph with one Arial font; \fs24 counts half-points, so
// the text is 12 pt.
std::string Paragraph(const char* words) {
    return std::string("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ") + words + "\\par}";
}

// Twelve four-letter capital words; sameLineBreaksAtEveryZoom expects them to wrap into four lines
// in a 50 mm frame and counts those lines as ink bands.
const char* kWrapping = "AAAA BBBB CCCC DDDD EEEE FFFF HHHH IIII KKKK LLLL MMMM NNNN";

// Bands of rows holding ink, from top to bottom: one per drawn line of capitals.
int InkBands(const QImage& image) {
    int bands = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // A row's scan stops at its first pixel with any alpha; a band starts only where an inked
        // row follows a clear one, so one clear row is enough to separate two bands.
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qAlpha(image.pixel(x, y)) != 0;
        if (ink && !inside)
            ++bands;
        inside = ink;
    }
    return bands;
}

// Counts every pixel with non-zero alpha; a result of 0 means nothing at all was drawn.
int InkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}

// Stream whose reads fail with STG_E_READFAULT and whose other calls fail as well. It lives on the
// test's stack, so AddRef and Release count nothing and never delete it, and QueryInterface
// refuses every interface.
class TFailingStream final : public IStream {
  public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void*, ULONG, ULONG* read) override {
        // Reports zero bytes read when a count is asked for, so a caller that looks at the count
        // rather than the result still sees no data.
        if (read)
            *read = 0;
        return STG_E_READFAULT;
    }
    HRESULT Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    HRESULT Seek(std::int64_t, DWORD, std::uint64_t*) override { return STG_E_INVALIDFUNCTION; }
    HRESULT SetSize(std::uint64_t) override { return STG_E_INVALIDFUNCTION; }
    HRESULT Stat(STATSTG*, DWORD) override { return STG_E_INVALIDFUNCTION; }
};

// Collects messages while CaptureTrace is installed; tracesOnlyWhenSwitchedOn clears it before
// use.
QStringList gTrace;
void CaptureTrace(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // Messages from any other category are dropped, so output from Qt or from the test itself
    // cannot enter the comparison.
    if (QByteArray(context.category) == "zarvello.quorbel")
        gTrace.append(message);
}

// Sentinel values; a refused call must leave all four of them in place, and Untouched checks each
// field.
const ContentArea kUntouched{{-7, -7}, {-7, -7}};

bool Untouched(const ContentArea& a) {
    return a.ContentSize.cx == -7 && a.ContentSize.cy == -7 && a.ContentExtent.cx == -7 &&
           a.ContentExtent.cy == -7;
}

} // namespace

class TestQuorbel : public QObject {
    Q_OBJECT

  private slots:
    void identifiersAndInterfaces() {
        QCOMPARE(QString::fromStdString(IID_IQuorbelView.ToString()),
                 QStringLiteral("{CF5DC486-CF0B-4551-AD3A-2FC21EF65E45}"));
        QCOMPARE(CreateQuorbelView(nullptr), E_POINTER);
        ComPtr<IQuorbelView> view = NewView();
        QVERIFY(view);
        // p starts non-null so the test can see that a refused query clears it to nullptr instead
        // of leaving it alone.
        void* p = reinterpret_cast<void*>(1);
        QCOMPARE(view->QueryInterface(IID_IUnknown, &p), S_OK);
        QCOMPARE(p, static_cast<void*>(view.Get()));
        // The successful query added a reference; releasing it puts the count back where NewView
        // left it.
        view->Release();
        QCOMPARE(view->QueryInterface(IID_IQuorbelView, &p), S_OK);
        view->Release();
        // The view hands out neither its host nor its text services, and no stream interface
        // either.
        for (const GUID& other : {IID_ITextHost, IID_ITextServices, IID_IStream}) {
            p = reinterpret_cast<void*>(1);
            QCOMPARE(view->QueryInterface(other, &p), E_NOINTERFACE);
            QCOMPARE(p, nullptr);
        }
        // The host belongs to the view: it answers its own interface without counting references.
        ITextHost* host = static_cast<CQuorbelView*>(view.Get())->Host();
        QCOMPARE(host->QueryInterface(IID_ITextHost, &p), S_OK);
        QCOMPARE(p, static_cast<void*>(host));
        QCOMPARE(host->QueryInterface(IID_IQuorbelView, &p), E_NOINTERFACE);
        // Both calls return the same fixed value, showing that the host keeps no count and lives
        // exactly as long as the view.
        QCOMPARE(host->AddRef(), 0xFFFFFFFFu);
        QCOMPARE(host->Release(), 0xFFFFFFFFu);
    }

    void hostAnswers() {
        ComPtr<IQuorbelView> view = NewView();
        ITextHost* host = static_cast<CQuorbelView*>(view.Get())->Host();
        DWORD bits = 0;
        // Asking for all bits returns the host's full set. Asking for word wrap plus a bit outside
        // that set returns word wrap alone, so the answer is the request masked by what the host
        // sets.
        QCOMPARE(host->TxGetPropertyBits(0xFFFFFFFF, &bits), S_OK);
        QCOMPARE(bits, DWORD(0x407));
        QCOMPARE(host->TxGetPropertyBits(TXTBIT_WORDWRAP | 0x8, &bits), S_OK);
        QCOMPARE(bits, TXTBIT_WORDWRAP);
        LONG bar = 0, accel = 0;
        QCOMPARE(host->TxGetSelectionBarWidth(&bar), S_OK);
        QCOMPARE(bar, 100);
        QCOMPARE(host->TxGetAcceleratorPos(&accel), S_OK);
        QCOMPARE(accel, -1);
        TXTBACKSTYLE style = TXTBACK_OPAQUE;
        QCOMPARE(host->TxGetBackStyle(&style), S_OK);
        QCOMPARE(style, TXTBACK_TRANSPARENT);
        // scroll starts at 7, and inset at non-zero values, so that a written zero can be told
        // apart from an output left untouched.
        DWORD length = 0, scroll = 7;
        QCOMPARE(host->TxGetMaxLength(&length), S_OK);
        QCOMPARE(length, 0xFFFFFFFFu);
        QCOMPARE(host->TxGetScrollBars(&scroll), S_OK);
        QCOMPARE(scroll, DWORD(0));
        RECT inset{1, 2, 3, 4}, client;
        QCOMPARE(host->TxGetViewInset(&inset), S_OK);
        QVERIFY(inset.left == 0 && inset.top == 0 && inset.right == 0 && inset.bottom == 0);
        // The host reports no client rectangle and no default character or paragraph format.
        QCOMPARE(host->TxGetClientRect(&client), E_FAIL);
        const CHARFORMAT2W* cf = nullptr;
        const PARAFORMAT2* pf = nullptr;
        QCOMPARE(host->TxGetCharFormat(&cf), E_NOTIMPL);
        QCOMPARE(host->TxGetParaFormat(&pf), E_NOTIMPL);
        QCOMPARE(host->TxActivate(nullptr), E_FAIL);
        QCOMPARE(host->TxDeactivate(0), S_OK);
        QCOMPARE(host->TxGetPasswordChar(nullptr), S_FALSE);
        QCOMPARE(host->TxNotify(0, nullptr), S_FALSE);
        QCOMPARE(host->OnTxCharFormatChange(nullptr), S_OK);
        QCOMPARE(host->TxGetDC(), nullptr);
        QCOMPARE(host->TxShowCaret(1), 0);
        // Window text comes back black and the window white, each as a COLORREF.
        QCOMPARE(host->TxGetSysColor(COLOR_WINDOWTEXT), COLORREF(0));
        QCOMPARE(host->TxGetSysColor(COLOR_WINDOW), COLORREF(0xFFFFFF));
    }

    void nullOutputs() {
        ComPtr<IQuorbelView> view = NewView(kRichTextSample);
        TDc dc;
        // Both ViewArea forms and Draw refuse a null ContentArea, and LoadStream refuses a null
        // stream.
        QCOMPARE(view->ViewArea(&dc.painter, 100, 1, 0, 1.0, nullptr), E_POINTER);
        QCOMPARE(view->ViewArea(&dc.painter, 100, 0, nullptr), E_POINTER);
        QCOMPARE(view->Draw(&dc.painter, 0, 0, nullptr), E_POINTER);
        QCOMPARE(view->LoadStream(nullptr), E_POINTER);
    }

    // Each row goes to one of the two ViewArea forms: the zoomed form takes width, a pixels flag,
    // a natural-width flag, zoom and output, and the unzoomed form takes width, the natural flag
    // and output. NaN has its own row because every ordered comparison with NaN is false.
    void invalidArguments_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("zoomed");
        QTest::newRow("width 0") << 0 << 1.0 << true;
        QTest::newRow("negative width") << -20 << 1.0 << true;
        QTest::newRow("zoom 0") << 100 << 0.0 << true;
        QTest::newRow("negative zoom") << 100 << -2.0 << true;
        QTest::newRow("zoom not a number") << 100 << std::numeric_limits<double>::quiet_NaN() << true;
        QTest::newRow("unzoomed width 0") << 0 << 1.0 << false;
    }
    void invalidArguments() {
        QFETCH(int, width);
        QFETCH(double, zoom);
        QFETCH(bool, zoomed);
        ComPtr<IQuorbelView> view = NewView(kRichTextSample);
        TDc dc;
        ContentArea area = kUntouched;
        const HRESULT hr = zoomed ? view->ViewArea(&dc.painter, width, 1, 1, zoom, &area)
                                  : view->ViewArea(&dc.painter, width, 1, &area);
        QCOMPARE(hr, E_INVALIDARG);
        // A refused call must not write a partial result.
        QVERIFY(Untouched(area));
    }

    void neverLoadedViewIsEmpty() {
        ComPtr<IQuorbelView> view = NewView();
        TDc measure;
        ContentArea area = kUntouched;
        QCOMPARE(view->ViewArea(&measure.painter, 200, 1, 1, 1.0, &area), S_OK);
        // Even a view with no text lays out one empty line: almost no width, but the height of a
        // line.
        QVERIFY(area.ContentSize.cx <= 1);
        QVERIFY(area.ContentSize.cy > 0); // one empty line
        // Widens the frame to the canvas, so zero ink shows that the text is empty and not that
        // the frame has no width.
        area.ContentSize.cx = 200;
        TDc dc(200, 40);
        QCOMPARE(view->Draw(&dc.painter, 0, 0, &area), S_OK);
        QCOMPARE(InkPixels(dc.Finish()), 0);
    }

    void widthArithmetic_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("inPixels");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("himetric");
        // Wp = ceil(width × dpi × zoom / 2540) for HIMETRIC widths; We = ceil(Wp × 2540 / dpi / zoom).
        QTest::newRow("pixels at 100%") << 189 << true << 1.0 << 189 << 5001;
        // Worked through: 5000 at 200% gives Wp = ceil(5000 × 96 × 2 / 2540) = ceil(377.95) = 378
        // and We = ceil(378 × 2540 / 96 / 2) = ceil(5000.6) = 5001; the 189-pixel row at 100%
        // gives 5001 in the same way. At 50%, 5080 × 96 × 0.5 / 2540 is exactly 96, so nothing
        // rounds and 5080 comes back. At 400%, 400 pixels give ceil(2645.8) = 2646.
        QTest::newRow("HIMETRIC at 200%") << 5000 << false << 2.0 << 378 << 5001;
        QTest::newRow("HIMETRIC at 50%") << 5080 << false << 0.5 << 96 << 5080;
        QTest::newRow("pixels at 400%") << 400 << true << 4.0 << 400 << 2646;
    }
    void widthArithmetic() {
        QFETCH(int, width);
        QFETCH(bool, inPixels);
        QFETCH(double, zoom);
        QFETCH(int, pixels);
        QFETCH(int, himetric);
        ComPtr<IQuorbelView> view = NewView(Paragraph("Hi"));
        TDc dc;
        ContentArea fixed = kUntouched, natural = kUntouched;
        // The flag after the pixels flag picks the width rule: 0 takes the frame width as given
        // and 1 shrinks it to the text.
        QCOMPARE(view->ViewArea(&dc.painter, width, inPixels, 0, zoom, &fixed), S_OK);
        QCOMPARE(view->ViewArea(&dc.painter, width, inPixels, 1, zoom, &natural), S_OK);
        // Not natural: exactly the width asked, although the text is much narrower.
        QCOMPARE(fixed.ContentSize.cx, pixels);
        QCOMPARE(fixed.ContentExtent.cx, himetric);
        QVERIFY(natural.ContentSize.cx < pixels / 2);
        // The natural extent follows the same pixel-to-HIMETRIC rule; subtracting 1e-9 stops a
        // product that should land on a whole number from being pushed up a unit by floating-point
        // error.
        QCOMPARE(natural.ContentExtent.cx,
                 LONG(std::ceil(natural.ContentSize.cx * 2540.0 / kDpi / zoom - 1e-9)));
        // "Hi" fits on one line under either width rule, so the two heights must match.
        QCOMPARE(fixed.ContentSize.cy, natural.ContentSize.cy);
        QCOMPARE(fixed.ContentExtent.cy, LONG(std::ceil(fixed.ContentSize.cy * 2540.0 / kDpi / zoom - 1e-9)));
    }

    void unzoomedAreaIsInContextUnits() {
        ComPtr<IQuorbelView> view = NewView(Paragraph(kWrapping));
        TDc dc;
        ContentArea fixed, natural;
        // Without a zoom, the width and the sizes stay in one unit, so each size equals its
        // extent.
        QCOMPARE(view->ViewArea(&dc.painter, 21000, 0, &fixed), S_OK);
        QCOMPARE(view->ViewArea(&dc.painter, 21000, 1, &natural), S_OK);
        QCOMPARE(fixed.ContentSize.cx, 21000);
        QCOMPARE(fixed.ContentExtent.cx, 21000);
        QVERIFY(natural.ContentSize.cx < 21000);
        QCOMPARE(natural.ContentExtent.cx, natural.ContentSize.cx);
        // 12 pt capitals on one line: about 4.2 mm high, in 0.01 mm.
        QVERIFY2(fixed.ContentSize.cy > 350 && fixed.ContentSize.cy < 600,
                 qPrintable(QString::number(fixed.ContentSize.cy)));
        QCOMPARE(fixed.ContentExtent.cy, fixed.ContentSize.cy);
    }

    void sameLineBreaksAtEveryZoom_data() {
        QTest::addColumn<double>("zoom");
        for (double zoom : {0.5, 1.0, 2.0, 4.0})
            QTest::newRow(qPrintable(QString::number(zoom))) << zoom;
    }
    void sameLineBreaksAtEveryZoom() {
        QFETCH(double, zoom);
        ComPtr<IQuorbelView> view = NewView(Paragraph(kWrapping));
        // The program's way: a frame 50 mm wide becomes pixels at the zoom, and the zoom is derived back.
        const int pixels = int(std::ceil(50.0 * zoom * kDpi / 25.4));
        const double derived = pixels * 25.4 / kDpi / 50.0;
        TDc measure;
        ContentArea area;
        QCOMPARE(view->ViewArea(&measure.painter, pixels, 1, 0, derived, &area), S_OK);
        // Converting back with the derived zoom recovers the frame: at zoom 1, 189 pixels are
        // 5000.625 HIMETRIC, and dividing by 1.000125 gives 5000.
        QCOMPARE(area.ContentExtent.cx, 5000);
        // The canvas is exactly the measured size, so the bands counted are only what falls inside
        // the area.
        TDc dc(area.ContentSize.cx, area.ContentSize.cy);
        QCOMPARE(view->Draw(&dc.painter, 0, 0, &area), S_OK);
        const int bands = InkBands(dc.Finish());
        // 12 pt capitals in 50 mm: four lines, whatever the zoom.
        QCOMPARE(bands, 4);
        // The height in HIMETRIC is the layout's own, up to the rounding to whole pixels.
        ContentArea exact;
        // The unzoomed layout at 5000 gives the reference height. pixel is one pixel in HIMETRIC
        // at the derived zoom, about 26.5 at zoom 1, and the zoomed height may exceed the
        // reference by that much plus one for the round-up.
        QCOMPARE(view->ViewArea(&measure.painter, 5000, 0, &exact), S_OK);
        const double pixel = 2540.0 / kDpi / derived;
        QVERIFY2(
            area.ContentExtent.cy >= exact.ContentExtent.cy &&
                area.ContentExtent.cy <= exact.ContentExtent.cy + pixel + 1,
            qPrintable(QStringLiteral("%1 vs %2").arg(area.ContentExtent.cy).arg(exact.ContentExtent.cy)));
    }

    void secondLoadReplacesFirst() {
        ComPtr<IQuorbelView> view = NewView(Paragraph(kWrapping));
        TDc dc;
        ContentArea first, second;
        // Natural size of the long paragraph in a 5000 HIMETRIC frame, kept for comparison after
        // the reload.
        QCOMPARE(view->ViewArea(&dc.painter, 5000, 0, 1, 1.0, &first), S_OK);
        const std::string shorter = Paragraph("Hi");
        ComPtr<IStream> stream =
            TMemoryStream::Create(std::vector<std::uint8_t>(shorter.begin(), shorter.end()));
        QCOMPARE(view->LoadStream(stream.Get()), S_OK);
        QCOMPARE(view->ViewArea(&dc.painter, 5000, 0, 1, 1.0, &second), S_OK);
        // "Hi" is far narrower and fills one line against four, and the bounds leave room for font
        // differences.
        QVERIFY(second.ContentSize.cx < first.ContentSize.cx / 4);
        QVERIFY(second.ContentSize.cy < first.ContentSize.cy / 2);
        std::u16string text;
        // Reading the text back shows the first document is gone and not merely followed by the
        // second.
        QCOMPARE(static_cast<CQuorbelView*>(view.Get())->Services()->TxGetText(&text), S_OK);
        QCOMPARE(QString::fromStdU16String(text), QStringLiteral("Hi"));
    }

    void refusedStreamKeepsContent_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("failingStream");
        QTest::newRow("stream fails") << QByteArray() << true;
        // Nesting far deeper than the reader accepts.
        QTest::newRow("nested too deeply") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') << false;
    }
    void refusedStreamKeepsContent() {
        QFETCH(QByteArray, data);
        QFETCH(bool, failingStream);
        ComPtr<IQuorbelView> view = NewView(Paragraph("Kept"));
        TFailingStream failing;
        // Built even for the failing-stream row; only one of the two streams is passed to
        // LoadStream.
        ComPtr<IStream> stream = TMemoryStream::Create(std::vector<std::uint8_t>(data.begin(), data.end()));
        const HRESULT hr = view->LoadStream(failingStream ? static_cast<IStream*>(&failing) : stream.Get());
        QVERIFY(FAILED(hr));
        // The stream's own error must come back unchanged.
        if (failingStream)
            QCOMPARE(hr, STG_E_READFAULT);
        std::u16string text;
        // Whatever the cause of the failure, the text loaded before it stays.
        static_cast<CQuorbelView*>(view.Get())->Services()->TxGetText(&text);
        QCOMPARE(QString::fromStdU16String(text), QStringLiteral("Kept"));
    }

    void extentReachesHostOnlyThroughDraw() {
        ComPtr<IQuorbelView> view = NewView(kRichTextSample);
        ITextHost* host = static_cast<CQuorbelView*>(view.Get())->Host();
        SIZEL extent{5, 5};
        // Before any Draw the host has no extent to give.
        QCOMPARE(host->TxGetExtent(&extent), E_NOTIMPL);
        TDc measure;
        ContentArea area;
        QCOMPARE(view->ViewArea(&measure.painter, 400, 1, 0, 1.0, &area), S_OK);
        // Measuring alone does not pass the extent to the host.
        QCOMPARE(host->TxGetExtent(&extent), E_NOTIMPL);
        TDc dc(400, 100);
        QCOMPARE(view->Draw(&dc.painter, 0, 0, &area), S_OK);
        // After Draw the host reports exactly the HIMETRIC extent of the area that was drawn.
        QCOMPARE(host->TxGetExtent(&extent), S_OK);
        QCOMPARE(extent.cx, area.ContentExtent.cx);
        QCOMPARE(extent.cy, area.ContentExtent.cy);
    }

    void startingTextDrawsAliasedInColour() {
        ComPtr<IQuorbelView> view = NewView(kRichTextSample);
        TDc measure;
        ContentArea area;
        QCOMPARE(view->ViewArea(&measure.painter, 400, 1, 0, 2.0, &area), S_OK);
        TDc dc(400, 100);
        QCOMPARE(view->Draw(&dc.painter, 0, 0, &area), S_OK);
        const QImage& image = dc.Finish();
        int black = 0, red = 0, navy = 0, green = 0, partial = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // With text smoothing off, any pixel that is neither clear nor opaque counts as a
                // failure.
                if (qAlpha(p) != 0 && qAlpha(p) != 255)
                    ++partial;
                if (qAlpha(p) != 255)
                    continue;
                // Drops the alpha; the colours compared are those of the sample's coloured runs,
                // which tst_rtf expects as #800000, #000080 and #008000.
                const QRgb c = p & 0xFFFFFF;
                black += c == 0x000000;
                red += c == 0x800000;
                navy += c == 0x000080;
                green += c == 0x008000;
            }
        QCOMPARE(partial, 0);
        // Green gets a lower bar because only one letter of the sample is green.
        QVERIFY(black > 50 && red > 50 && navy > 50 && green > 20);
    }

    // Decorations follow the smoothing of the text: with it off, an underline or a line through
    // the text is as crisp as the glyphs, at any zoom and on any fraction of a pixel.
    void decorationsDrawnAliased_data() {
        // 72 rows: three decorations (underline, double underline, strike-through), six zooms
        // including ones just off 1 and fractional ones, two offsets, and shape smoothing off and
        // on.
        QTest::addColumn<QByteArray>("decoration");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("shapeSmoothing");
        for (const char* d : {"ul", "uldb", "strike"})
            for (double zoom : {0.6, 1.0, 1.005, 1.37, 2.0, 3.3})
                for (int y : {0, 3})
                    for (bool smooth : {false, true})
                        QTest::addRow("%s, zoom %.2f, at %d%s", d, zoom, y, smooth ? ", shapes smoothed" : "")
                            << QByteArray(d) << zoom << y << smooth;
    }
    void decorationsDrawnAliased() {
        QFETCH(QByteArray, decoration);
        QFETCH(double, zoom);
        QFETCH(int, y);
        QFETCH(bool, shapeSmoothing);
        // Colour 1 of the table is the only text colour, and \fs27 is 13.5 pt, a half-point size;
        // the decoration control word switches on before the last two words.
        const std::string rtf =
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
            "\\f0\\fs27\\cf1 plain \\" +
            decoration.toStdString() + " underlined run\\par}";
        ComPtr<IQuorbelView> view = NewView(rtf);
        QVERIFY(view);
        TDc measure;
        ContentArea area;
        QCOMPARE(view->ViewArea(&measure.painter, 500, 1, 0, zoom, &area), S_OK);
        TDc dc(1000, 200);
        // Text smoothing is off; whether shapes are smoothed must not matter to the text.
        dc.painter.setRenderHint(QPainter::Antialiasing, shapeSmoothing);
        // For y = 3 this puts the origin on a fraction of a pixel (1.11 pixels); y = 0 leaves it
        // whole.
        dc.painter.translate(0, y * 0.37);
        QCOMPARE(view->Draw(&dc.painter, 0, y, &area), S_OK);
        const QImage& image = dc.Finish();
        int text = 0, other = 0;
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                const QRgb p = image.pixel(px, py);
                if (qAlpha(p) == 0)
                    continue;
                // qRgb is fully opaque, so a partly covered edge pixel fails this match and counts
                // as other.
                if (p == qRgb(200, 0, 0))
                    ++text;
                else
                    ++other;
            }
        // Saves the image for inspection only when the test is about to fail.
        if (other != 0)
            image.save(QStringLiteral(ZV_BUILD_DIR "/decorationsDrawnAliased.png"));
        QVERIFY(text > 100);
        QCOMPARE(other, 0);
    }

    void tracesOnlyWhenSwitchedOn() {
        gTrace.clear();
        // Keeps the previous handler so it can be put back at the end.
        const QtMessageHandler old = qInstallMessageHandler(CaptureTrace);
        auto session = [] {
            ComPtr<IQuorbelView> view = NewView(Paragraph("Hi"));
            TDc dc(100, 40);
            ContentArea area;
            view->ViewArea(&dc.painter, 100, 1, 0, 1.0, &area);
            view->Draw(&dc.painter, 0, 0, &area);
        };
        session();
        // A run with the category's debug output off must leave no messages.
        QVERIFY(gTrace.isEmpty());
        // Switches on debug output for the category alone, then resets the rules before restoring
        // the handler.
        QLoggingCategory::setFilterRules(QStringLiteral("zarvello.quorbel.debug=true"));
        session();
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(old);
        // Host callbacks and ViewInset queries are set aside so the view's own steps can be
        // compared in order: construction, load, measure, draw, and the extent query that Draw
        // leads to.
        QStringList main;
        for (const QString& line : gTrace)
            if (!line.startsWith(QLatin1String("Host")) && line != QLatin1String("ViewInset"))
                main.append(line);
        QCOMPARE(main, (QStringList{"FinalConstruct", "LoadStream", "ViewArea", "Draw", "GetExtent"}));
        QVERIFY(gTrace.contains(QStringLiteral("Host - 27")));
    }
};

QTEST_MAIN(TestQuorbel)
#include "tst_quorbel.moc"
