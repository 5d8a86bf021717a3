/*
 * Implements the read-only view. CreateQuorbelView builds a CQuorbelView, and FinalConstruct
 * creates text services whose host is the view's embedded THost. LoadStream streams RTF from a
 * caller's IStream into those services. ViewArea measures the content for a width, and Draw
 * renders it at a point with the size ViewArea returned. Draw stores the area's HIMETRIC extent in
 * the view, THost::TxGetExtent hands it back to the services, and that extent is the only view
 * state the host reads.
 */
#include "quorbel/CQuorbelView.h"

#include "richtext/TextServices.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>

#include <cmath>

// Every call into the view and its host leaves a trace line in this category; it is off unless
// switched on (QT_LOGGING_RULES="zarvello.quorbel.debug=true").
namespace {

Q_LOGGING_CATEGORY(lcQuorbel, "zarvello.quorbel", QtWarningMsg)

constexpr double kHimetricPerInch = 2540.0;
constexpr double kLayoutHeight = 254000.0; // 100 inches in HIMETRIC

void Trace(const char* text) {
    // noquote prints the text without the quotes Qt adds around strings.
    qCDebug(lcQuorbel).noquote() << text;
}

// The reader callback of a stream-in: the cookie is the IStream.
DWORD ReadFromStream(DWORD_PTR cookie, std::uint8_t* buffer, LONG cb, LONG* pcb) {
    auto* stream = reinterpret_cast<IStream*>(cookie);
    ULONG read = 0;
    // A negative cb is read as 0 bytes, and the count the stream reports is passed on even when
    // Read fails.
    const HRESULT hr = stream->Read(buffer, ULONG(std::max<LONG>(cb, 0)), &read);
    *pcb = LONG(read);
    // A nonzero return ends the stream-in; passing the failing HRESULT keeps its code visible to
    // the services.
    return FAILED(hr) ? DWORD(hr) : 0;
}

} // namespace

extern "C" ZV_QUORBEL_API HRESULT CreateQuorbelView(IQuorbelView** view) {
    if (!view)
        return E_POINTER;
    *view = nullptr;
    // The text services lay out with Qt's fonts, which end the whole process when there is no GUI
    // application; a library must not take its host down, so it refuses instead.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return CO_E_NOTINITIALIZED;
    // The nothrow form reports allocation failure as null instead of throwing across the extern
    // "C" boundary.
    auto* object = new (std::nothrow) CQuorbelView;
    if (!object)
        return E_OUTOFMEMORY;
    ComPtr<CQuorbelView> hold(object); // a failure below frees the half-built view
    HRESULT hr = object->FinalConstruct();
    if (SUCCEEDED(hr))
        hr = object->QueryInterface(IID_IQuorbelView, reinterpret_cast<void**>(view));
    return hr;
}

CQuorbelView::CQuorbelView() = default;
CQuorbelView::~CQuorbelView() = default;

HRESULT CQuorbelView::FinalConstruct() {
    Trace("FinalConstruct");
    ComPtr<IUnknown> unknown;
    // The host is a member of the view, not a separate COM object; services_ is declared after
    // host_, so it is released before the host goes away.
    HRESULT hr = CreateTextServices(nullptr, &host_, unknown.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    return unknown->QueryInterface(IID_ITextServices,
                                   reinterpret_cast<void**>(services_.ReleaseAndGetAddressOf()));
}

HRESULT CQuorbelView::QueryInterface(REFIID riid, void** ppv) {
    return QueryInterfaceOf<IQuorbelView>(this, riid, ppv, {IID_IQuorbelView});
}

HRESULT CQuorbelView::LoadStream(IStream* stream) {
    // The stream is checked here because ReadFromStream calls through the cookie without checking
    // it.
    if (!stream)
        return E_POINTER;
    Trace("LoadStream");
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(stream);
    // dwError is cleared so any value found there afterwards comes from the services.
    es.dwError = 0;
    es.pfnCallback = ReadFromStream;
    LRESULT result = 0;
    // SF_RTF alone is used here, unlike the draw host's Unicode flag, so the stream's bytes are
    // read as plain RTF.
    const HRESULT hr = services_->TxSendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es), &result);
    // A negative result only leaves a trace; the caller still receives hr.
    if (FAILED(hr) || result < 0)
        Trace(QString::asprintf("LoadStream - 0x%08X, 0x%08X", unsigned(hr), unsigned(result))
                  .toUtf8()
                  .constData());
    return hr;
}

HRESULT CQuorbelView::ViewArea(HDC dc, LONG width, BOOL inPixels, BOOL natural, double zoom,
                               ContentArea* area) {
    // !(zoom > 0.0) rejects zero, negatives and NaN, and isfinite rejects infinity.
    if (width <= 0 || !(zoom > 0.0) || !std::isfinite(zoom))
        return E_INVALIDARG;
    if (!area)
        return E_POINTER;
    const int dpiX = TxDpiX(dc), dpiY = TxDpiY(dc);
    // The resolution is checked before it is used as a divisor below.
    if (dpiX <= 0 || dpiY <= 0)
        return E_INVALIDARG;
    Trace("ViewArea");
    // A HIMETRIC width converts to pixels as width * dpi * zoom / 2540. For 1000 at 96 dpi and
    // zoom 1 that is 37.8 before TxCeil.
    const LONG pixels = inPixels ? width : TxCeil(width * double(dpiX) * zoom / kHimetricPerInch);
    // The whole-pixel width converts back, so the layout width matches the pixel width. With 38
    // pixels at 96 dpi, that gives 1005.4 before TxCeil.
    const LONG himetric = TxCeil(pixels * kHimetricPerInch / dpiX / zoom);
    // The layout height is 100 inches divided by zoom; zoom 2 gives 127000.
    const SIZEL extent{himetric, TxCeil(kLayoutHeight / zoom)};
    LONG w = pixels;
    // The starting height is 100 inches in pixels, 9600 at 96 dpi, which matches kLayoutHeight.
    LONG h = dpiY * 100;
    const HRESULT hr = services_->TxGetNaturalSize(DVASPECT_CONTENT, dc, nullptr, nullptr, TXTNS_FITTOCONTENT,
                                                   &extent, &w, &h);
    if (FAILED(hr))
        return hr;
    // natural reports the width the text actually needs. Otherwise the requested width is kept and
    // only the height follows the content.
    if (natural) {
        area->ContentSize.cx = w;
        area->ContentExtent.cx = TxCeil(w * kHimetricPerInch / dpiX / zoom);
    } else {
        area->ContentSize.cx = pixels;
        area->ContentExtent.cx = himetric;
    }
    area->ContentSize.cy = h;
    // The height converts back to HIMETRIC at the vertical resolution; 960 pixels at 96 dpi and
    // zoom 1 give 25400.
    area->ContentExtent.cy = TxCeil(h * kHimetricPerInch / dpiY / zoom);
    return hr;
}

// This overload uses no resolution or zoom: the width, extent and results are all in the caller's
// units, and size and extent come back equal.
HRESULT CQuorbelView::ViewArea(HDC dc, LONG width, BOOL natural, ContentArea* area) {
    if (width < 1)
        return E_INVALIDARG;
    if (!area)
        return E_POINTER;
    Trace("ViewArea");
    // kLayoutHeight converts exactly, giving 254000.
    const SIZEL extent{width, LONG(kLayoutHeight)};
    LONG w = width;
    LONG h = LONG(kLayoutHeight);
    const HRESULT hr = services_->TxGetNaturalSize(DVASPECT_CONTENT, dc, nullptr, nullptr, TXTNS_FITTOCONTENT,
                                                   &extent, &w, &h);
    if (FAILED(hr))
        return hr;
    if (!natural)
        w = width;
    *area = ContentArea{{w, h}, {w, h}};
    return hr;
}

HRESULT CQuorbelView::Draw(HDC dc, LONG x, LONG y, const ContentArea* area) {
    if (!area)
        return E_POINTER;
    Trace("Draw");
    // The bounds start at (x, y) and are as large as the content measured before.
    const RECT bounds{x, y, LONG(std::min<std::int64_t>(std::int64_t(x) + area->ContentSize.cx, INT32_MAX)),
                      LONG(std::min<std::int64_t>(std::int64_t(y) + area->ContentSize.cy, INT32_MAX))};
    // The extent is stored before TxDraw so that TxGetExtent, called during drawing, reports this
    // area's extent.
    extent_ = area->ContentExtent;
    const HRESULT hr = services_->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &bounds, nullptr,
                                         nullptr, nullptr, 0, TXTVIEW_ACTIVE);
    if (FAILED(hr))
        Trace(QString::asprintf("Draw - 0x%08X", unsigned(hr)).toUtf8().constData());
    return hr;
}

// The host: a read-only, multi-line, word-wrapping rich-text control without window, caret,
// scroll bars or default formats, whose zoom reaches the services only through its extent.

HRESULT CQuorbelView::THost::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    // No reference is added because the host's lifetime is the view's.
    if (riid == IID_IUnknown || riid == IID_ITextHost) {
        *ppv = static_cast<ITextHost*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}
ULONG CQuorbelView::THost::AddRef() {
    // A constant is returned in place of a count; nothing is counted or freed.
    return 0xFFFFFFFFu;
}
ULONG CQuorbelView::THost::Release() {
    return 0xFFFFFFFFu;
}

HDC CQuorbelView::THost::TxGetDC() {
    Trace("Host - 01");
    return nullptr;
}
int CQuorbelView::THost::TxReleaseDC(HDC) {
    Trace("Host - 02");
    return 0;
}
BOOL CQuorbelView::THost::TxShowScrollBar(int, BOOL) {
    Trace("Host - 06");
    return 0;
}
BOOL CQuorbelView::THost::TxEnableScrollBar(int, int) {
    Trace("Host - 07");
    return 0;
}
BOOL CQuorbelView::THost::TxSetScrollRange(int, LONG, int, BOOL) {
    Trace("Host - 09");
    return 0;
}
BOOL CQuorbelView::THost::TxSetScrollPos(int, int, BOOL) {
    Trace("Host - 08");
    return 0;
}
void CQuorbelView::THost::TxInvalidateRect(const RECT*, BOOL) {
    Trace("Host - 21");
}
void CQuorbelView::THost::TxViewChange(BOOL) {
    Trace("Host - 22");
}
BOOL CQuorbelView::THost::TxCreateCaret(HBITMAP, int, int) {
    Trace("Host - 11");
    return 0;
}
BOOL CQuorbelView::THost::TxShowCaret(BOOL) {
    Trace("Host - 12");
    return 0;
}
BOOL CQuorbelView::THost::TxSetCaretPos(int, int) {
    Trace("Host - 13");
    return 0;
}
BOOL CQuorbelView::THost::TxSetTimer(UINT, UINT) {
    Trace("Host - 14");
    return 0;
}
void CQuorbelView::THost::TxKillTimer(UINT) {
    Trace("Host - 15");
}
void CQuorbelView::THost::TxScrollWindowEx(int, int, const RECT*, const RECT*, HRGN, RECT*, UINT) {
    Trace("Host - 10");
}
void CQuorbelView::THost::TxSetCapture(BOOL) {
    Trace("Host - 16");
}
void CQuorbelView::THost::TxSetFocus() {
    Trace("Host - 17");
}
void CQuorbelView::THost::TxSetCursor(HCURSOR, BOOL) {
    Trace("Host - 18");
}
BOOL CQuorbelView::THost::TxScreenToClient(POINT*) {
    Trace("Host - 19");
    return 0;
}
BOOL CQuorbelView::THost::TxClientToScreen(POINT*) {
    Trace("Host - 20");
    return 0;
}
HRESULT CQuorbelView::THost::TxActivate(LONG*) {
    Trace("Host - 23");
    // Activation is always refused.
    return E_FAIL;
}
HRESULT CQuorbelView::THost::TxDeactivate(LONG) {
    Trace("Host - 24");
    return S_OK;
}
HRESULT CQuorbelView::THost::TxGetClientRect(RECT*) {
    Trace("Host - 33");
    // The host has no client rectangle to report.
    return E_FAIL;
}

HRESULT CQuorbelView::THost::TxGetViewInset(RECT* rect) {
    Trace("ViewInset");
    if (!rect)
        return E_INVALIDARG;
    *rect = RECT{};
    return S_OK;
}

HRESULT CQuorbelView::THost::TxGetCharFormat(const CHARFORMAT2W**) {
    Trace("Host - 34");
    // The host supplies no default character or paragraph format.
    return E_NOTIMPL;
}
HRESULT CQuorbelView::THost::TxGetParaFormat(const PARAFORMAT2**) {
    Trace("Host - 35");
    return E_NOTIMPL;
}
COLORREF CQuorbelView::THost::TxGetSysColor(int index) {
    Trace("Host - 26");
    return GetSysColor(index);
}

HRESULT CQuorbelView::THost::TxGetBackStyle(TXTBACKSTYLE* style) {
    Trace("Host - 28");
    if (!style)
        return E_INVALIDARG;
    *style = TXTBACK_TRANSPARENT;
    return S_OK;
}

HRESULT CQuorbelView::THost::TxGetMaxLength(DWORD* length) {
    Trace("Host - 29");
    if (!length)
        return E_INVALIDARG;
    *length = 0xFFFFFFFFu;
    return S_OK;
}

HRESULT CQuorbelView::THost::TxGetScrollBars(DWORD* scrollBars) {
    Trace("Host - 05");
    if (!scrollBars)
        return E_INVALIDARG;
    *scrollBars = 0;
    return S_OK;
}

HRESULT CQuorbelView::THost::TxGetPasswordChar(char16_t*) {
    Trace("Host - 30");
    return S_FALSE;
}

HRESULT CQuorbelView::THost::TxGetAcceleratorPos(LONG* cp) {
    Trace("Host - 31");
    if (!cp)
        return E_INVALIDARG;
    *cp = -1;
    return S_OK;
}

HRESULT CQuorbelView::THost::TxGetExtent(SIZEL* extent) {
    Trace("GetExtent");
    // While both sides of the stored extent are zero, E_NOTIMPL is returned before extent is even
    // checked.
    if (view_.extent_.cx == 0 && view_.extent_.cy == 0)
        return E_NOTIMPL;
    if (!extent)
        return E_INVALIDARG;
    *extent = view_.extent_;
    return S_OK;
}

HRESULT CQuorbelView::THost::OnTxCharFormatChange(const CHARFORMAT2W*) {
    Trace("Host - 36");
    return S_OK;
}
HRESULT CQuorbelView::THost::OnTxParaFormatChange(const PARAFORMAT2*) {
    Trace("Host - 37");
    return S_OK;
}

HRESULT CQuorbelView::THost::TxGetPropertyBits(DWORD mask, DWORD* bits) {
    Trace("Host - 27");
    if (!bits)
        return E_INVALIDARG;
    *bits = mask & (TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_READONLY | TXTBIT_WORDWRAP);
    return S_OK;
}

HRESULT CQuorbelView::THost::TxNotify(DWORD, void*) {
    Trace("Host - 25");
    return S_FALSE;
}
HIMC CQuorbelView::THost::TxImmGetContext() {
    Trace("Host - 03");
    return nullptr;
}
void CQuorbelView::THost::TxImmReleaseContext(HIMC) {
    Trace("Host - 04");
}

HRESULT CQuorbelView::THost::TxGetSelectionBarWidth(LONG* width) {
    Trace("Host - 32");
    if (!width)
        return E_INVALIDARG;
    *width = 100;
    return S_OK;
}
