/*
 * Exercises the text services object through a fake host whose answers each test sets in plain
 * fields. The tests cover creation and interface queries, and how the host's property bits, inset,
 * selection bar, default formats, back style and extent shape layout and drawing. They also cover
 * loading and saving through EDITSTREAM callbacks and through a document-object Open. NewServices
 * creates an object against the host and can load RTF into it; Natural, Text and the chunk
 * callbacks read the results back. Several tests change host fields after the services exist and
 * expect later calls to see the new values.
 */
#include "richtext/TextServices.h"

#include "richtext/RtfErrors.h"

#include "SampleTexts.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <optional>

namespace {

// A host whose answers a test sets; everything a window would do is a no-op.
class TTestHost final : public ITextHost {
  public:
    // Property bits reported through TxGetPropertyBits; the default is a read-only, word-wrapping,
    // multi-line rich-text host.
    DWORD Bits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_READONLY | TXTBIT_WORDWRAP;
    // Inset, SelectionBar and Back are read at each query, so a test may change them after the
    // services exist.
    RECT Inset{};
    LONG SelectionBar = 0;
    TXTBACKSTYLE Back = TXTBACK_TRANSPARENT;
    // Extent, Char and Para start empty; while empty, the matching getter answers E_NOTIMPL and
    // hands out nothing.
    std::optional<SIZEL> Extent;
    std::optional<CHARFORMAT2W> Char;
    std::optional<PARAFORMAT2> Para;

    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // Constant counts: the host lives on the test's stack, so no Release may free it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HDC TxGetDC() override { return nullptr; }
    int TxReleaseDC(HDC) override { return 0; }
    BOOL TxShowScrollBar(int, BOOL) override { return 0; }
    BOOL TxEnableScrollBar(int, int) override { return 0; }
    BOOL TxSetScrollRange(int, LONG, int, BOOL) override { return 0; }
    BOOL TxSetScrollPos(int, int, BOOL) override { return 0; }
    void TxInvalidateRect(const RECT*, BOOL) override {}
    void TxViewChange(BOOL) override {}
    BOOL TxCreateCaret(HBITMAP, int, int) override { return 0; }
    BOOL TxShowCaret(BOOL) override { return 0; }
    BOOL TxSetCaretPos(int, int) override { return 0; }
    BOOL TxSetTimer(UINT, UINT) override { return 0; }
    void TxKillTimer(UINT) override {}
    void TxScrollWindowEx(int, int, const RECT*, const RECT*, HRGN, RECT*, UINT) override {}
    void TxSetCapture(BOOL) override {}
    void TxSetFocus() override {}
    void TxSetCursor(HCURSOR, BOOL) override {}
    BOOL TxScreenToClient(POINT*) override { return 0; }
    BOOL TxClientToScreen(POINT*) override { return 0; }
    HRESULT TxActivate(LONG*) override { return S_OK; }
    HRESULT TxDeactivate(LONG) override { return S_OK; }
    // Always fails, so no client rectangle is ever available from this host.
    HRESULT TxGetClientRect(RECT*) override { return E_FAIL; }
    HRESULT TxGetViewInset(RECT* r) override {
        *r = Inset;
        return S_OK;
    }
    // Hands out a pointer into the host's own optional, so the format stays owned by the host.
    HRESULT TxGetCharFormat(const CHARFORMAT2W** f) override {
        if (!Char)
            return E_NOTIMPL;
        *f = &*Char;
        return S_OK;
    }
    HRESULT TxGetParaFormat(const PARAFORMAT2** f) override {
        if (!Para)
            return E_NOTIMPL;
        *f = &*Para;
        return S_OK;
    }
    // Colours come from the platform's current system colours.
    COLORREF TxGetSysColor(int index) override { return GetSysColor(index); }
    HRESULT TxGetBackStyle(TXTBACKSTYLE* s) override {
        *s = Back;
        return S_OK;
    }
    HRESULT TxGetMaxLength(DWORD* n) override {
        *n = 0xFFFFFFFF;
        return S_OK;
    }
    HRESULT TxGetScrollBars(DWORD* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT TxGetPasswordChar(char16_t*) override { return S_FALSE; }
    HRESULT TxGetAcceleratorPos(LONG* cp) override {
        *cp = -1;
        return S_OK;
    }
    HRESULT TxGetExtent(SIZEL* e) override {
        if (!Extent)
            return E_NOTIMPL;
        *e = *Extent;
        return S_OK;
    }
    HRESULT OnTxCharFormatChange(const CHARFORMAT2W*) override { return S_OK; }
    HRESULT OnTxParaFormatChange(const PARAFORMAT2*) override { return S_OK; }
    // Only the bits the caller asked about are reported; e.g. Bits = RICHTEXT | MULTILINE queried
    // with mask WORDWRAP yields 0.
    HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override {
        *bits = Bits & mask;
        return S_OK;
    }
    HRESULT TxNotify(DWORD, void*) override { return S_OK; }
    HIMC TxImmGetContext() override { return nullptr; }
    void TxImmReleaseContext(HIMC) override {}
    HRESULT TxGetSelectionBarWidth(LONG* w) override {
        *w = SelectionBar;
        return S_OK;
    }
};

// Creates services for the host with no outer object and, only when rtf is non-empty, loads it; a
// failure at either step returns an empty pointer.
ComPtr<TTextServices> NewServices(TTestHost& host, const std::string& rtf = {}) {
    ComPtr<IUnknown> unknown;
    if (FAILED(CreateTextServices(nullptr, &host, unknown.ReleaseAndGetAddressOf())))
        return {};
    // The double cast assumes the returned IUnknown is the ITextServices part of a TTextServices,
    // which lets the tests reach members beyond the interface such as Document and LineCountFor.
    ComPtr<TTextServices> services(static_cast<TTextServices*>(static_cast<ITextServices*>(unknown.Get())));
    if (!rtf.empty() && FAILED(services->Load(rtf, true)))
        return {};
    return services;
}

// Ten four-letter words at 12 pt (\fs counts half-points), which propertyBitsShapeLayout expects
// to be wider than 3000 HIMETRIC on one line.
const char* kLong =
    "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 AAAA BBBB CCCC DDDD EEEE FFFF HHHH IIII KKKK LLLL}";

// Natural size with one device unit per HIMETRIC unit.
SIZEL Natural(TTextServices* s, LONG width) {
    // 254000 HIMETRIC is 100 inches of height, so height never limits the fit and only the width
    // constrains it.
    const SIZEL extent{width, 254000};
    // w and h go in as the available size and come out as the natural size.
    LONG w = width, h = 254000;
    // A failed call yields {-1, -1} so callers can tell it from a measured size.
    if (FAILED(s->TxGetNaturalSize(DVASPECT_CONTENT, nullptr, nullptr, nullptr, TXTNS_FITTOCONTENT, &extent,
                                   &w, &h)))
        return {-1, -1};
    return {w, h};
}

// State for ReadChunks: Data is served from Pos onward, a nonzero FailWith is returned instead of
// any data, and Endless makes every call fill the whole buffer.
struct TChunks {
    QByteArray Data;
    qsizetype Pos = 0;
    DWORD FailWith = 0;
    bool Endless = false;
};

// EDITSTREAM read callback. *pcb is zeroed first so a failing call reports no bytes. Once Pos
// reaches the end of Data, n is 0, which ends the stream; e.g. 10 bytes with Pos 8 and cb 4096
// give n = 2, then 0.
DWORD ReadChunks(DWORD_PTR cookie, std::uint8_t* buffer, LONG cb, LONG* pcb) {
    auto* c = reinterpret_cast<TChunks*>(cookie);
    *pcb = 0;
    if (c->FailWith)
        return c->FailWith;
    if (c->Endless) {
        // Never runs out, so only a size limit in the reader can stop this stream.
        std::memset(buffer, 'x', std::size_t(cb));
        *pcb = cb;
        return 0;
    }
    const qsizetype n = std::min<qsizetype>(cb, c->Data.size() - c->Pos);
    std::memcpy(buffer, c->Data.constData() + c->Pos, std::size_t(n));
    c->Pos += n;
    *pcb = LONG(n);
    return 0;
}

// EDITSTREAM write callback: appends every byte it is given to the QByteArray behind the cookie
// and reports all cb bytes as written.
DWORD WriteChunks(DWORD_PTR cookie, std::uint8_t* buffer, LONG cb, LONG* pcb) {
    reinterpret_cast<QByteArray*>(cookie)->append(reinterpret_cast<const char*>(buffer), cb);
    *pcb = cb;
    return 0;
}

// Fetches the services' whole text so tests can compare plain strings.
QString Text(TTextServices* s) {
    std::u16string text;
    s->TxGetText(&text);
    return QString::fromStdU16String(text);
}

} // namespace

class TestTextServices : public QObject {
    Q_OBJECT

  private slots:
    void creation() {
        TTestHost host;
        // Starts non-null so the next check proves a refused call clears the out pointer.
        IUnknown* out = reinterpret_cast<IUnknown*>(1);
        // Passing an outer object asks for aggregation, which is refused.
        QCOMPARE(CreateTextServices(reinterpret_cast<IUnknown*>(&host), &host, &out), CLASS_E_NOAGGREGATION);
        QCOMPARE(out, nullptr);
        // A missing host is E_INVALIDARG and a missing out pointer E_POINTER.
        QCOMPARE(CreateTextServices(nullptr, nullptr, &out), E_INVALIDARG);
        QCOMPARE(CreateTextServices(nullptr, &host, nullptr), E_POINTER);
        ComPtr<TTextServices> s = NewServices(host);
        void* p = nullptr;
        // Each successful QueryInterface adds a reference, so the Release after it keeps the count
        // balanced for the ComPtr.
        QCOMPARE(s->QueryInterface(IID_ITextServices, &p), S_OK);
        s->Release();
        QCOMPARE(s->QueryInterface(IID_ITextDocument, &p), S_OK);
        s->Release();
        // The services do not hand out the host's interface.
        QCOMPARE(s->QueryInterface(IID_ITextHost, &p), E_NOINTERFACE);
    }

    // Wrapping needs both TXTBIT_MULTILINE and TXTBIT_WORDWRAP: the single-line row sets word wrap
    // and still expects one line.
    void propertyBitsShapeLayout_data() {
        QTest::addColumn<DWORD>("bits");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("word wrap") << DWORD(TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP) << true;
        QTest::newRow("no word wrap") << DWORD(TXTBIT_RICHTEXT | TXTBIT_MULTILINE) << false;
        QTest::newRow("single line") << DWORD(TXTBIT_RICHTEXT | TXTBIT_WORDWRAP) << false;
    }
    void propertyBitsShapeLayout() {
        QFETCH(DWORD, bits);
        QFETCH(bool, wraps);
        TTestHost host;
        host.Bits = bits;
        ComPtr<TTextServices> s = NewServices(host, kLong);
        // Fits kLong into 3000 HIMETRIC: a wrapping host must stay within that width and break
        // into several lines, otherwise the single line overflows it.
        const SIZEL size = Natural(s.Get(), 3000);
        const int lines = s->LineCountFor(3000);
        if (wraps) {
            QVERIFY(size.cx <= 3000);
            QVERIFY(lines > 1);
        } else {
            QVERIFY(size.cx > 3000);
            QCOMPARE(lines, 1);
        }
    }

    void plainTextHostDropsFormats() {
        TTestHost host;
        // No TXTBIT_RICHTEXT makes this a plain-text host, so loaded RTF keeps its characters but
        // not its formatting.
        host.Bits = TXTBIT_MULTILINE | TXTBIT_WORDWRAP;
        ComPtr<TTextServices> s = NewServices(host, kRichTextSample);
        QCOMPARE(Text(s.Get()), QStringLiteral("HELLO  WORLD"));
        // Walks every fragment of every block, since bold must be gone everywhere.
        for (QTextBlock b = s->Document().begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                QVERIFY(it.fragment().charFormat().fontWeight() < QFont::Bold);
    }

    // Inset {100, 200, 300, 400} adds left + right = 400 to the width and top + bottom = 600 to
    // the height; an editable host also adds the 250 selection bar, giving 650.
    void insetAndSelectionBar_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("extraWidth");
        QTest::newRow("read-only: no selection bar") << true << 400;
        QTest::newRow("editable: selection bar") << false << 650;
    }
    void insetAndSelectionBar() {
        QFETCH(bool, readOnly);
        QFETCH(int, extraWidth);
        TTestHost host;
        host.Bits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP | (readOnly ? TXTBIT_READONLY : 0);
        ComPtr<TTextServices> s = NewServices(host, "{\\rtf1 Hi}");
        // Measured once before the host fields change and once after, so the second call must read
        // the new inset and selection bar.
        const SIZEL bare = Natural(s.Get(), 20000);
        host.Inset = RECT{100, 200, 300, 400};
        host.SelectionBar = 250;
        const SIZEL inset = Natural(s.Get(), 20000);
        QCOMPARE(inset.cx, bare.cx + extraWidth);
        QCOMPARE(inset.cy, bare.cy + 600);
    }

    void defaultFormatsComeFromHost() {
        TTestHost host;
        CHARFORMAT2W cf;
        // The mask names the only fields of cf the services are meant to take.
        cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_COLOR;
        cf.dwEffects = CFE_BOLD;
        cf.yHeight = 400;          // 20 pt
        cf.crTextColor = 0x0000FF; // red
        const std::u16string face = u"Liberation Serif";
        std::copy(face.begin(), face.end(), cf.szFaceName);
        host.Char = cf;
        PARAFORMAT2 pf;
        // Start indent 1440 twips and offset 720 twips; the margin checks below work these out.
        pf.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET;
        pf.wAlignment = PFA_CENTER;
        pf.dxStartIndent = 1440;
        pf.dxOffset = 720;
        host.Para = pf;
        // a takes everything from the host, b turns bold off and sets \fs20 (10 pt), and c follows
        // \plain in a new paragraph.
        ComPtr<TTextServices> s = NewServices(host, "{\\rtf1 a{\\b0\\fs20 b}\\par\\plain c}");
        const QTextDocument& doc = s->Document();
        const QTextCharFormat a = doc.begin().begin().fragment().charFormat();
        QCOMPARE(a.font().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(a.fontPointSize(), 20.0);
        QCOMPARE(a.fontWeight(), int(QFont::Bold));
        QCOMPARE(a.foreground().color(), QColor(Qt::red));
        // ++ on the first block's fragment iterator reaches the second run, b.
        const QTextCharFormat b = (++doc.begin().begin()).fragment().charFormat();
        QCOMPARE(b.fontPointSize(), 10.0);
        QCOMPARE(b.fontWeight(), int(QFont::Normal));
        // Start indent plus offset, 1440 + 720 = 2160 twips, is 1.5 inches, or 3810 HIMETRIC at
        // 2540 per inch; dividing by kLayoutUnitsPerHimetric turns layout units back into
        // HIMETRIC.
        const QTextBlockFormat p = doc.begin().blockFormat();
        QCOMPARE(p.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // 0.5 inch hanging back from 1.5 inches, in HIMETRIC.
        QCOMPARE(qRound(p.leftMargin() / TTextServices::kLayoutUnitsPerHimetric), 3810);
        // The first line hangs back by the offset: -720 twips = -0.5 inch = -1270 HIMETRIC.
        QCOMPARE(qRound(p.textIndent() / TTextServices::kLayoutUnitsPerHimetric), -1270);
        // \plain returns to the host's face and size, without its bold.
        const QTextCharFormat c = doc.lastBlock().begin().fragment().charFormat();
        QCOMPARE(c.fontPointSize(), 20.0);
        QCOMPARE(c.fontWeight(), int(QFont::Normal));
    }

    // Bounds {10, 10, 110, 50} are drawn into a transparent 120×60 image. Pixel (108, 48) lies
    // inside the bounds near their bottom-right corner: an opaque back style must paint it opaque
    // white, a transparent one must leave it untouched.
    void backStyle_data() {
        QTest::addColumn<int>("back");
        QTest::addColumn<QRgb>("corner");
        QTest::newRow("transparent") << int(TXTBACK_TRANSPARENT) << QRgb(0);
        QTest::newRow("opaque") << int(TXTBACK_OPAQUE) << QRgb(0xFFFFFFFF);
    }
    void backStyle() {
        QFETCH(int, back);
        QFETCH(QRgb, corner);
        TTestHost host;
        host.Back = TXTBACKSTYLE(back);
        ComPtr<TTextServices> s = NewServices(host, kRichTextSample);
        QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const RECT bounds{10, 10, 110, 50};
        QCOMPARE(s->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, &painter, nullptr, &bounds, nullptr,
                           nullptr, nullptr, 0, TXTVIEW_ACTIVE),
                 S_OK);
        painter.end();
        QCOMPARE(image.pixel(108, 48), corner);
        QCOMPARE(image.pixel(5, 5), QRgb(0)); // never outside the bounds
    }

    void extentSetsTheZoom() {
        // The same bounds show the text twice as large when the extent says they are half as wide.
        TTestHost host;
        ComPtr<TTextServices> s = NewServices(host, "{\\rtf1\\fs24 HHHH}");
        // Draws into the same 400×100 bounds with the given extent and returns the rightmost
        // column holding any ink; the extent's height is a quarter of its width to match the
        // bounds' 4:1 shape.
        auto ink = [&](LONG extentWidth) {
            // Changes the host between draws; the lambda captures host by reference.
            host.Extent = SIZEL{extentWidth, extentWidth / 4};
            QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            const RECT bounds{0, 0, 400, 100};
            s->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, &painter, nullptr, &bounds, nullptr, nullptr,
                      nullptr, 0, 0);
            painter.end();
            int right = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)))
                        right = std::max(right, x);
            return right;
        };
        // Halving the extent from 10000 to 5000 HIMETRIC doubles the scale, so the ink's right
        // edge must roughly double, within 4 pixels for rounding; wide > 20 shows something was
        // drawn at all.
        const int wide = ink(10000), narrow = ink(5000);
        QVERIFY(wide > 20);
        QVERIFY2(std::abs(narrow - 2 * wide) <= 4, qPrintable(QStringLiteral("%1 %2").arg(wide).arg(narrow)));
    }

    void unusableDeviceContext() {
        TTestHost host;
        ComPtr<TTextServices> s = NewServices(host, kRichTextSample);
        const RECT bounds{0, 0, 100, 100};
        // A null painter is refused.
        QCOMPARE(s->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, nullptr, nullptr, &bounds, nullptr, nullptr,
                           nullptr, 0, 0),
                 E_INVALIDARG);
        // A default-constructed QPainter was never begun on a device, so it is inactive and
        // refused too.
        QPainter inactive;
        QCOMPARE(s->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, &inactive, nullptr, &bounds, nullptr,
                           nullptr, nullptr, 0, 0),
                 E_INVALIDARG);
        LONG w = 100, h = 100;
        // Natural size needs an extent, and a null one is rejected.
        QCOMPARE(s->TxGetNaturalSize(DVASPECT_CONTENT, nullptr, nullptr, nullptr, TXTNS_FITTOCONTENT, nullptr,
                                     &w, &h),
                 E_INVALIDARG);
    }

    void streamIn_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("format");
        QTest::addColumn<DWORD>("failWith");
        QTest::addColumn<bool>("endless");
        QTest::addColumn<HRESULT>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("rtf") << QByteArray(kRichTextSample) << int(SF_RTF) << DWORD(0) << false << S_OK
                             << "HELLO  WORLD";
        QTest::newRow("rtf flagged unicode")
            << QByteArray("{\\rtf1 a}") << int(SF_RTF | SF_UNICODE) << DWORD(0) << false << S_OK << "a";
        // Bytes that don't start as RTF are taken as plain text even under SF_RTF: \r\n collapses
        // to \r and byte 0x80 becomes the euro sign.
        QTest::newRow("text where rtf was expected")
            << QByteArray("one\r\ntwo \x80") << int(SF_RTF) << DWORD(0) << false << S_OK << "one\rtwo €";
        // SF_TEXT takes RTF markup literally, as characters.
        QTest::newRow("plain text") << QByteArray("{\\rtf1 a}") << int(SF_TEXT) << DWORD(0) << false << S_OK
                                    << "{\\rtf1 a}";
        // A reader's failure HRESULT must come back unchanged, while the positive 7, which FAILED
        // does not flag, must come back as E_FAIL.
        QTest::newRow("reader fails")
            << QByteArray() << int(SF_RTF) << DWORD(STG_E_READFAULT) << false << STG_E_READFAULT << "kept";
        QTest::newRow("reader fails without a code")
            << QByteArray() << int(SF_RTF) << DWORD(7) << false << E_FAIL << "kept";
        // Failures that are the text's own fault say which.
        QTest::newRow("too large") << QByteArray() << int(SF_RTF) << DWORD(0) << true << RTF_E_TOOLARGE
                                   << "kept";
        // 1000 unclosed braces after the header must be refused as nesting too deep.
        QTest::newRow("nested too deeply") << QByteArray("{\\rtf1 ") + QByteArray(1000, '{') << int(SF_RTF)
                                           << DWORD(0) << false << RTF_E_TOODEEP << "kept";
        // \rtfx1 is refused as not RTF, even though it opens with a brace.
        QTest::newRow("not RTF after all")
            << QByteArray("{\\rtfx1 a}") << int(SF_RTF) << DWORD(0) << false << RTF_E_NOTRTF << "kept";
    }
    void streamIn() {
        QFETCH(QByteArray, data);
        QFETCH(int, format);
        QFETCH(DWORD, failWith);
        QFETCH(bool, endless);
        QFETCH(HRESULT, result);
        QFETCH(QString, text);
        TTestHost host;
        // Every failing row expects this starting text to survive the failed load.
        ComPtr<TTextServices> s = NewServices(host, "{\\rtf1 kept}");
        TChunks chunks{data, 0, failWith, endless};
        EDITSTREAM es;
        es.dwCookie = reinterpret_cast<DWORD_PTR>(&chunks);
        es.pfnCallback = ReadChunks;
        // Preset to -5 so the check below proves the services wrote the count.
        LRESULT read = -5;
        QCOMPARE(s->TxSendMessage(EM_STREAMIN, WPARAM(format), reinterpret_cast<LPARAM>(&es), &read), result);
        // The callback's return code must land in dwError on success and on failure alike.
        QCOMPARE(es.dwError, failWith);
        QCOMPARE(Text(s.Get()), text);
        // On success the count is characters of the resulting text, not bytes read: "one\r\ntwo
        // \x80" is 10 bytes but 9 characters. On failure, a reader error passed through with its
        // own code must also leave a message in LastError; E_FAIL and the text's own errors are
        // not held to that.
        if (SUCCEEDED(result))
            QCOMPARE(read, LRESULT(text.size()));
        else
            QVERIFY(result == E_FAIL || !failWith || s->LastError().size() > 0);
    }

    void streamsAndDocumentObjectRoundTrip() {
        TTestHost host;
        ComPtr<TTextServices> source = NewServices(host, kTextArtSample);
        QByteArray rtf;
        EDITSTREAM out;
        out.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
        out.pfnCallback = WriteChunks;
        LRESULT written = 0;
        // Streams the text-art sample out as RTF through WriteChunks, and the reported count must
        // match the bytes appended.
        QCOMPARE(source->TxSendMessage(EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&out), &written), S_OK);
        QCOMPARE(written, LRESULT(rtf.size()));
        QVERIFY(rtf.startsWith("{\\rtf1"));

        ComPtr<TTextServices> copy = NewServices(host);
        // Feeds the same bytes back through an IStream in a VARIANT; setting punkVal takes no
        // reference, so stream keeps ownership during the call.
        ComPtr<IStream> stream = TMemoryStream::Create(std::vector<std::uint8_t>(rtf.begin(), rtf.end()));
        VARIANT v;
        v.vt = VT_UNKNOWN;
        v.punkVal = stream.Get();
        QCOMPARE(copy->Open(&v, tomRTF, 0), S_OK);
        QCOMPARE(Text(copy.Get()), Text(source.Get()));
        // Equal text could still hide lost formatting, so the natural heights at 20000 HIMETRIC
        // must match too.
        QCOMPARE(Natural(copy.Get(), 20000).cy, Natural(source.Get(), 20000).cy);
        // File names are never opened.
        VARIANT name;
        // A BSTR variant names a file; Open refuses it with E_NOTIMPL and leaves the loaded text
        // as it was.
        name.vt = VT_BSTR;
        name.bstrVal = u"/etc/passwd";
        QCOMPARE(copy->Open(&name, tomRTF, 0), E_NOTIMPL);
        QCOMPARE(Text(copy.Get()), Text(source.Get()));
    }
};

// Runs each private slot as a test function, with each _data slot supplying the rows for its
// match.
QTEST_MAIN(TestTextServices)
#include "tst_textservices.moc"
