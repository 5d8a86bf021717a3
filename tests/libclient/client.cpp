// A client of the two text libraries that knows them only through their installed headers: it is
// built against an installed prefix with pkg-config, never against the source tree.
//
//   client none   no application object: both factories must refuse and the process goes on
//   client core   a QCoreApplication only: the same
//   client gui    a QGuiApplication: every method of both interfaces with good and bad input
#include <dravelin.h>
#include <quorbel.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

int gChecks = 0;
int gFailures = 0;

void Check(bool ok, const char* what, int line) {
    ++gChecks;
    if (!ok) {
        ++gFailures;
        std::fprintf(stderr, "client.cpp:%d: FAILED: %s\n", line, what);
    }
}

void CheckHr(HRESULT got, HRESULT want, const char* what, int line) {
    ++gChecks;
    if (got != want) {
        ++gFailures;
        std::fprintf(stderr, "client.cpp:%d: FAILED: %s gave 0x%08X, expected 0x%08X\n", line, what,
                     unsigned(got), unsigned(want));
    }
}

#define CHECK(cond) Check((cond), #cond, __LINE__)
#define CHECK_HR(expr, want) CheckHr((expr), (want), #expr, __LINE__)

constexpr HRESULT kReadFault = static_cast<HRESULT>(0x8003001Eu);
constexpr int kDpi = 96;

// A read-only stream over bytes, written against the header's IStream alone. It lives on the
// stack; its count shows whether a library kept a reference after the call.
class TBytesStream final : public IStream {
  public:
    explicit TBytesStream(std::string bytes, bool failing = false)
        : bytes_(std::move(bytes)), failing_(failing) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
            *ppv = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override { return --refs_; }

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
        if (pcbRead)
            *pcbRead = 0;
        if (failing_)
            return kReadFault;
        const std::size_t n = std::min<std::size_t>(cb, bytes_.size() - pos_);
        std::memcpy(pv, bytes_.data() + pos_, n);
        pos_ += n;
        if (pcbRead)
            *pcbRead = ULONG(n);
        return n == cb ? S_OK : S_FALSE;
    }
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override {
        const std::int64_t base = origin == STREAM_SEEK_SET   ? 0
                                  : origin == STREAM_SEEK_CUR ? std::int64_t(pos_)
                                                              : std::int64_t(bytes_.size());
        if (base + move < 0 || base + move > std::int64_t(bytes_.size()))
            return E_INVALIDARG;
        pos_ = std::size_t(base + move);
        if (newPosition)
            *newPosition = pos_;
        return S_OK;
    }
    HRESULT SetSize(std::uint64_t) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG* stat, DWORD) override {
        if (!stat)
            return E_POINTER;
        stat->cbSize = bytes_.size();
        stat->type = 2;
        return S_OK;
    }

    ULONG Refs() const { return refs_; }

  private:
    std::string bytes_;
    std::size_t pos_ = 0;
    bool failing_;
    ULONG refs_ = 1;
};

// A device context: a transparent image with a known resolution and an active painter on it.
struct TDc {
    explicit TDc(int w = 8, int h = 8) : image(w, h, QImage::Format_ARGB32_Premultiplied) {
        image.fill(Qt::transparent);
        image.setDotsPerMeterX(qRound(kDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kDpi / 0.0254));
        painter.begin(&image);
    }
    const QImage& Finish() {
        painter.end();
        return image;
    }
    QImage image;
    QPainter painter;
};

// The rectangle holding every pixel with ink; empty when there is none.
QRect InkBounds(const QImage& image) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

std::string Paragraph(const char* words) {
    return std::string("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ") + words + "\\par}";
}

const char* const kWrapping = "AAAA BBBB CCCC DDDD EEEE FFFF HHHH IIII KKKK LLLL MMMM NNNN";

constexpr ContentArea kUntouched{{-7, -7}, {-7, -7}};

bool Untouched(const ContentArea& a) {
    return a.ContentSize.cx == -7 && a.ContentSize.cy == -7 && a.ContentExtent.cx == -7 &&
           a.ContentExtent.cy == -7;
}

// Without a GUI application neither factory may create anything, and neither may end the process.
void FactoriesRefuse() {
    IQuorbelView* view = reinterpret_cast<IQuorbelView*>(std::uintptr_t(1));
    CHECK_HR(CreateQuorbelView(&view), CO_E_NOTINITIALIZED);
    CHECK(view == nullptr);
    IDravelinHost* host = reinterpret_cast<IDravelinHost*>(std::uintptr_t(1));
    CHECK_HR(CreateDravelinHost(&host), CO_E_NOTINITIALIZED);
    CHECK(host == nullptr);
    CHECK_HR(CreateQuorbelView(nullptr), E_POINTER);
    CHECK_HR(CreateDravelinHost(nullptr), E_POINTER);
}

void QuorbelIdentity(IQuorbelView* view) {
    void* p = nullptr;
    CHECK_HR(view->QueryInterface(IID_IUnknown, &p), S_OK);
    CHECK(p == view);
    CHECK(view->Release() == 1);
    CHECK_HR(view->QueryInterface(IID_IQuorbelView, &p), S_OK);
    CHECK(p == view);
    CHECK(view->AddRef() == 3);
    CHECK(view->Release() == 2);
    CHECK(view->Release() == 1);
    p = view;
    CHECK_HR(view->QueryInterface(IID_IStream, &p), E_NOINTERFACE);
    CHECK(p == nullptr);
    CHECK_HR(view->QueryInterface(IID_IDravelinHost, &p), E_NOINTERFACE);
    CHECK_HR(view->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

void QuorbelLoading(IQuorbelView* view) {
    CHECK_HR(view->LoadStream(nullptr), E_POINTER);
    TBytesStream wrapping(Paragraph(kWrapping));
    CHECK_HR(view->LoadStream(&wrapping), S_OK);
    CHECK(wrapping.Refs() == 1);
    TDc dc;
    ContentArea before = kUntouched;
    CHECK_HR(view->ViewArea(&dc.painter, 5000, 0, 1, 1.0, &before), S_OK);
    CHECK(before.ContentSize.cy > 0);

    // A stream that fails is reported as it failed, and the text loaded before stays.
    TBytesStream failing("", true);
    CHECK_HR(view->LoadStream(&failing), kReadFault);
    ContentArea after = kUntouched;
    CHECK_HR(view->ViewArea(&dc.painter, 5000, 0, 1, 1.0, &after), S_OK);
    CHECK(after.ContentSize.cx == before.ContentSize.cx && after.ContentSize.cy == before.ContentSize.cy);

    // A second load replaces the whole document.
    TBytesStream shorter(Paragraph("Hi"));
    CHECK_HR(view->LoadStream(&shorter), S_OK);
    CHECK_HR(view->ViewArea(&dc.painter, 5000, 0, 1, 1.0, &after), S_OK);
    CHECK(after.ContentSize.cx < before.ContentSize.cx / 4);
    CHECK(after.ContentSize.cy < before.ContentSize.cy / 2);
}

void QuorbelBadArguments(IQuorbelView* view) {
    struct TCase {
        const char* name;
        LONG width;
        double zoom;
        bool zoomed;
    };
    const TCase cases[] = {
        {"width 0", 0, 1.0, true},
        {"negative width", -20, 1.0, true},
        {"zoom 0", 100, 0.0, true},
        {"negative zoom", 100, -2.0, true},
        {"zoom not a number", 100, std::numeric_limits<double>::quiet_NaN(), true},
        {"infinite zoom", 100, std::numeric_limits<double>::infinity(), true},
        {"unzoomed width 0", 0, 1.0, false},
        {"unzoomed negative width", -1, 1.0, false},
    };
    TDc dc;
    for (const TCase& c : cases) {
        ContentArea area = kUntouched;
        const HRESULT hr = c.zoomed ? view->ViewArea(&dc.painter, c.width, 1, 1, c.zoom, &area)
                                    : view->ViewArea(&dc.painter, c.width, 1, &area);
        if (hr != E_INVALIDARG || !Untouched(area)) {
            std::fprintf(stderr, "  case: %s\n", c.name);
            CHECK(hr == E_INVALIDARG && Untouched(area));
        }
    }
    ContentArea area = kUntouched;
    QPainter inactive;
    CHECK_HR(view->ViewArea(&inactive, 100, 1, 1, 1.0, &area), E_INVALIDARG);
    CHECK(Untouched(area));
    CHECK_HR(view->ViewArea(&dc.painter, 100, 1, 0, 1.0, nullptr), E_POINTER);
    CHECK_HR(view->ViewArea(&dc.painter, 100, 0, nullptr), E_POINTER);
    CHECK_HR(view->Draw(&dc.painter, 0, 0, nullptr), E_POINTER);
}

void QuorbelMeasuring(IQuorbelView* view) {
    TBytesStream hi(Paragraph("Hi"));
    CHECK_HR(view->LoadStream(&hi), S_OK);
    TDc dc;
    // Not natural: exactly the width asked for, although the text is much narrower. 189 pixels at
    // 96 dpi are 5000.6 HIMETRIC, rounded up.
    ContentArea fixed = kUntouched, natural = kUntouched;
    CHECK_HR(view->ViewArea(&dc.painter, 189, 1, 0, 1.0, &fixed), S_OK);
    CHECK(fixed.ContentSize.cx == 189 && fixed.ContentExtent.cx == 5001);
    CHECK_HR(view->ViewArea(&dc.painter, 189, 1, 1, 1.0, &natural), S_OK);
    CHECK(natural.ContentSize.cx > 0 && natural.ContentSize.cx < 189 / 2);
    CHECK(natural.ContentSize.cy == fixed.ContentSize.cy);
    // A HIMETRIC width at 200 %: 5000 HIMETRIC are 378 pixels.
    CHECK_HR(view->ViewArea(&dc.painter, 5000, 0, 0, 2.0, &fixed), S_OK);
    CHECK(fixed.ContentSize.cx == 378 && fixed.ContentExtent.cx == 5001);

    // Unzoomed, one unit of the context per HIMETRIC unit: size and extent are the same numbers.
    CHECK_HR(view->ViewArea(&dc.painter, 21000, 0, &fixed), S_OK);
    CHECK(fixed.ContentSize.cx == 21000 && fixed.ContentExtent.cx == 21000);
    CHECK(fixed.ContentSize.cy == fixed.ContentExtent.cy);
    // 12 pt text on one line is about 4.2 mm high.
    CHECK(fixed.ContentSize.cy > 350 && fixed.ContentSize.cy < 600);
    CHECK_HR(view->ViewArea(&dc.painter, 21000, 1, &natural), S_OK);
    CHECK(natural.ContentSize.cx < 21000 && natural.ContentExtent.cx == natural.ContentSize.cx);

    // Lines break at the same places at every zoom: the height in HIMETRIC stays, the pixels grow.
    TBytesStream wrapping(Paragraph(kWrapping));
    CHECK_HR(view->LoadStream(&wrapping), S_OK);
    ContentArea at1 = kUntouched, at2 = kUntouched;
    CHECK_HR(view->ViewArea(&dc.painter, 5000, 0, 0, 1.0, &at1), S_OK);
    CHECK_HR(view->ViewArea(&dc.painter, 5000, 0, 0, 2.0, &at2), S_OK);
    CHECK(std::abs(at1.ContentExtent.cy - at2.ContentExtent.cy) <= 30);
    CHECK(std::abs(at2.ContentSize.cy - 2 * at1.ContentSize.cy) <= 2);
    CHECK(at1.ContentExtent.cy > 3 * 350); // 12 pt capitals in 50 mm take several lines
}

void QuorbelDrawing(IQuorbelView* view) {
    TBytesStream hi(Paragraph("Hi there"));
    CHECK_HR(view->LoadStream(&hi), S_OK);
    TDc measure;
    ContentArea area = kUntouched;
    CHECK_HR(view->ViewArea(&measure.painter, 300, 1, 0, 1.0, &area), S_OK);
    // Drawn at (40, 20): the ink lies within the measured area moved there.
    TDc dc(400, 100);
    CHECK_HR(view->Draw(&dc.painter, 40, 20, &area), S_OK);
    const QRect ink = InkBounds(dc.Finish());
    CHECK(!ink.isEmpty());
    CHECK(QRect(40, 20, area.ContentSize.cx, area.ContentSize.cy).contains(ink));
}

void UseQuorbel() {
    CHECK_HR(CreateQuorbelView(nullptr), E_POINTER);
    IQuorbelView* view = nullptr;
    CHECK_HR(CreateQuorbelView(&view), S_OK);
    CHECK(view != nullptr);
    if (!view)
        return;
    // A view whose content was never loaded lays out and draws as empty text.
    {
        TDc measure;
        ContentArea area = kUntouched;
        CHECK_HR(view->ViewArea(&measure.painter, 200, 1, 1, 1.0, &area), S_OK);
        CHECK(area.ContentSize.cx <= 1 && area.ContentSize.cy > 0);
        area.ContentSize.cx = 200;
        TDc dc(200, 40);
        CHECK_HR(view->Draw(&dc.painter, 0, 0, &area), S_OK);
        CHECK(InkBounds(dc.Finish()).isEmpty());
    }
    QuorbelIdentity(view);
    QuorbelLoading(view);
    QuorbelBadArguments(view);
    QuorbelMeasuring(view);
    QuorbelDrawing(view);
    CHECK(view->Release() == 0);
}

// GetRtfString's copy, freed as the header says; "(null)" when none came.
std::u16string RtfString(IDravelinHost* host, HRESULT want = S_OK) {
    char16_t* text = reinterpret_cast<char16_t*>(std::uintptr_t(1));
    CHECK_HR(host->GetRtfString(&text), want);
    const std::u16string copy = text ? std::u16string(text) : std::u16string(u"(null)");
    std::free(text);
    return copy;
}

void UseDravelin() {
    CHECK_HR(CreateDravelinHost(nullptr), E_POINTER);
    IDravelinHost* host = nullptr;
    CHECK_HR(CreateDravelinHost(&host), S_OK);
    CHECK(host != nullptr);
    if (!host)
        return;
    void* p = nullptr;
    CHECK_HR(host->QueryInterface(IID_IDravelinHost, &p), S_OK);
    CHECK(p == host);
    host->Release();
    CHECK_HR(host->QueryInterface(IID_IUnknown, &p), S_OK);
    CHECK(static_cast<IUnknown*>(p)->Release() == 1);
    CHECK_HR(host->QueryInterface(IID_IQuorbelView, &p), E_NOINTERFACE);
    CHECK(p == nullptr);

    // The string: empty before the first, then exactly as set, whatever the code page could hold.
    CHECK(RtfString(host).empty());
    CHECK_HR(host->GetRtfString(nullptr), E_POINTER);
    const std::u16string rtf = u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Gr\u00fc\u00dfe "
                               u"\u041f\u0440\u0438 \U0001F600\\par}";
    CHECK_HR(host->SetRtfString(rtf.c_str()), S_OK);
    CHECK(RtfString(host) == rtf);

    // Measuring, in HIMETRIC: one line of 12 pt text, more lines in a narrower width.
    LONG oneLine = -1, wrapped = -1, width = -1;
    CHECK_HR(host->GetNaturalHeight(10000, &oneLine), S_OK);
    CHECK(oneLine > 350 && oneLine < 800);
    CHECK_HR(host->GetNaturalHeight(600, &wrapped), S_OK);
    CHECK(wrapped >= 2 * oneLine - 100);
    CHECK_HR(host->GetNaturalWidth(5000, &width), S_OK);
    CHECK(width > 500 && width < 5000);
    CHECK_HR(host->GetNaturalHeight(10000, nullptr), E_POINTER);
    CHECK_HR(host->GetNaturalWidth(5000, nullptr), E_POINTER);

    // Streams replace the content but not the kept string; a failing one is reported.
    CHECK_HR(host->LoadRtfStream(nullptr), E_INVALIDARG);
    TBytesStream big("{\\rtf1\\fs96 Big\\par Text\\par}");
    CHECK_HR(host->LoadRtfStream(&big), S_OK);
    CHECK(big.Refs() == 1);
    LONG bigHeight = -1;
    CHECK_HR(host->GetNaturalHeight(10000, &bigHeight), S_OK);
    CHECK(bigHeight > 4 * oneLine);
    CHECK(RtfString(host) == rtf);
    TBytesStream failing("", true);
    CHECK_HR(host->LoadRtfStream(&failing), kReadFault);

    // Drawing always succeeds; only a usable context gets ink.
    const RECT rect{0, 0, 300, 60};
    CHECK_HR(host->SetRtfString(u"{\\rtf1\\fs24 Hello\\par}"), S_OK);
    TDc dc(300, 60);
    CHECK_HR(host->Draw(&dc.painter, &rect), S_OK);
    CHECK(!InkBounds(dc.Finish()).isEmpty());
    CHECK_HR(host->Draw(nullptr, &rect), S_OK);
    QPainter inactive;
    CHECK_HR(host->Draw(&inactive, &rect), S_OK);
    CHECK_HR(host->Draw(nullptr, nullptr), S_OK);

    // A null text counts as empty.
    CHECK_HR(host->SetRtfString(nullptr), S_OK);
    CHECK(RtfString(host).empty());
    CHECK(host->Release() == 0);
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "none") {
        FactoriesRefuse();
    } else if (mode == "core") {
        QCoreApplication app(argc, argv);
        FactoriesRefuse();
    } else if (mode == "gui") {
        QGuiApplication app(argc, argv);
        // Both libraries in one process, their objects alive at the same time.
        IQuorbelView* view = nullptr;
        IDravelinHost* host = nullptr;
        CHECK_HR(CreateQuorbelView(&view), S_OK);
        CHECK_HR(CreateDravelinHost(&host), S_OK);
        UseQuorbel();
        UseDravelin();
        if (view)
            CHECK(view->Release() == 0);
        if (host)
            CHECK(host->Release() == 0);
    } else {
        std::fprintf(stderr, "usage: %s none|core|gui\n", argv[0]);
        return 2;
    }
    // Getting here is the point for "none" and "core": the process is still running.
    std::printf("client %s: %d checks, %d failed\n", mode.c_str(), gChecks, gFailures);
    return gFailures == 0 ? 0 : 1;
}
