/*
 * Implements the draw host as a windowless rich-text host over text services. CreateDravelinHost
 * builds it in two steps: the constructor fills the resolution and default formats, then
 * FinalConstruct creates the services with this object as their host and fetches the document
 * interface. SetRtfString keeps the caller's text and streams an ANSI copy into the services
 * through ReadBuffer, while LoadRtfStream goes through the document object. Measuring runs on a
 * 1x1 image that carries the screen resolution, and drawing uses the caller's context. The
 * ITextHost methods answer the services' queries from the object's fields or with fixed values.
 */
#include "dravelin/CQuorbelDraw.h"

#include "richtext/CodePage.h"
#include "richtext/TextServices.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr LONG kFixedSide = 10000; // the other side of a natural-size query, in HIMETRIC

// A device context standing in for the screen's: an image with the screen's resolution.
struct TScreenDc {
    TScreenDc(int dpiX, int dpiY) : image(1, 1, QImage::Format_ARGB32_Premultiplied) {
        // Converts dots per inch to dots per meter, rounded: 96 / 0.0254 = 3779.53, plus 0.5
        // truncates to 3780.
        image.setDotsPerMeterX(int(dpiX / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(dpiY / 0.0254 + 0.5));
        // The painter stays active for the object's whole life; the address of this painter is
        // what Measure passes as the device context.
        painter.begin(&image);
    }
    // image is declared before painter, so it is built first and destroyed after the painter that
    // draws on it.
    QImage image;
    QPainter painter;
};

} // namespace

extern "C" ZV_DRAVELIN_API HRESULT CreateDravelinHost(IDravelinHost** host) {
    // *host is cleared before any other check, so the caller sees null on every failure path.
    if (!host)
        return E_POINTER;
    *host = nullptr;
    // The default format comes from QFont, which ends the whole process when there is no GUI
    // application; a library must not take its host down, so it refuses instead.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return CO_E_NOTINITIALIZED;
    // The nothrow form reports allocation failure as null instead of throwing across the extern
    // "C" boundary.
    auto* object = new (std::nothrow) CQuorbelDraw;
    if (!object)
        return E_OUTOFMEMORY;
    ComPtr<IDravelinHost> hold(static_cast<IDravelinHost*>(object)); // a failure frees the half-built object
    HRESULT hr = object->FinalConstruct();
    if (SUCCEEDED(hr))
        hr = object->QueryInterface(IID_IDravelinHost, reinterpret_cast<void**>(host));
    return hr;
}

// make_unique value-initializes the CHARFORMAT2W, so every field not set below is zero, including
// the face name's terminator.
CQuorbelDraw::CQuorbelDraw() : CharFormat(std::make_unique<CHARFORMAT2W>()) {
    // Without a GUI application or primary screen, DpiX and DpiY keep their default of 96.
    // Rounding and a floor of 1 keep later divisions by DpiY from dividing by zero; for example,
    // 0.3 becomes 1.
    if (qGuiApp && QGuiApplication::primaryScreen()) {
        DpiX = std::max(1, int(QGuiApplication::primaryScreen()->logicalDotsPerInchX() + 0.5));
        DpiY = std::max(1, int(QGuiApplication::primaryScreen()->logicalDotsPerInchY() + 0.5));
    }
    // Default character format: the system font with an automatic background.
    const QFont font = qGuiApp ? QGuiApplication::font() : QFont();
    CHARFORMAT2W& cf = *CharFormat;
    cf.cbSize = sizeof(CHARFORMAT2W);
    // dwMask tells the services which fields of this format count. CFE_AUTOBACKCOLOR takes effect
    // only with CFM_BACKCOLOR in it.
    cf.dwMask = CFM_ALL | CFM_BACKCOLOR | 0x00080000;
    cf.dwEffects = CFE_AUTOBACKCOLOR;
    // Any weight from Bold upward counts as bold, since the format has only an on/off flag.
    if (font.weight() >= QFont::Bold)
        cf.dwEffects |= CFE_BOLD;
    if (font.italic())
        cf.dwEffects |= CFE_ITALIC;
    if (font.underline())
        cf.dwEffects |= CFE_UNDERLINE;
    if (font.strikeOut())
        cf.dwEffects |= CFE_STRIKEOUT;
    // yHeight is in twips. A pixel size converts through 1440 twips per inch, so 16 px at 96 dpi
    // gives 16 * 1440 / 96 = 240. A point size converts at 20 twips per point, so 9 pt gives 180.
    cf.yHeight = font.pixelSize() > 0 ? font.pixelSize() * 1440 / DpiY : LONG(font.pointSizeF() * 20 + 0.5);
    cf.yOffset = 0;
    cf.bCharSet = 0;
    cf.bPitchAndFamily = 0;
    // The face name field holds 32 UTF-16 units, so at most 31 are copied and the zeroed last unit
    // ends the string.
    const std::u16string face = font.family().left(31).toStdU16String();
    std::copy(face.begin(), face.end(), cf.szFaceName);
    // Default paragraph format: left aligned, one tab stop every half inch.
    ParaFormat.cbSize = sizeof(PARAFORMAT2);
    ParaFormat.dwMask = 0x8001003F;
    ParaFormat.wAlignment = PFA_LEFT;
    ParaFormat.cTabCount = 1;
    // Tab positions are in twips: 720 / 1440 is half an inch.
    ParaFormat.rgxTabs[0] = 720;
}

CQuorbelDraw::~CQuorbelDraw() = default;

// The services get this object as their host, so they read the fields the constructor has already
// set. If a step fails, TextServices or TextDocument stays null, and the IDravelinHost methods
// check for that.
HRESULT CQuorbelDraw::FinalConstruct() {
    ComPtr<IUnknown> unknown;
    HRESULT hr = CreateTextServices(nullptr, static_cast<ITextHost*>(this), unknown.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    hr = unknown->QueryInterface(IID_ITextServices,
                                 reinterpret_cast<void**>(TextServices.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return hr;
    return unknown->QueryInterface(IID_ITextDocument,
                                   reinterpret_cast<void**>(TextDocument.ReleaseAndGetAddressOf()));
}

HRESULT CQuorbelDraw::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    // IID_IUnknown maps to the ITextHost base, so every identity query returns the same pointer.
    if (riid == IID_IUnknown || riid == IID_ITextHost)
        *ppv = static_cast<ITextHost*>(this);
    else if (riid == IID_IDravelinHost)
        *ppv = static_cast<IDravelinHost*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The reference added here belongs to the caller, who releases it.
    AddRef();
    return S_OK;
}

HRESULT CQuorbelDraw::Measure(SIZEL extent, LONG* width, LONG* height) {
    // A fresh image is made for each call. Layout therefore follows DpiX and DpiY rather than any
    // window.
    TScreenDc screen(DpiX, DpiY);
    // width and height are in/out: the starting values go in and the measured size comes back out.
    return TextServices->TxGetNaturalSize(DVASPECT_CONTENT, &screen.painter, nullptr, nullptr,
                                          TXTNS_FITTOCONTENT, &extent, width, height);
}

HRESULT CQuorbelDraw::GetNaturalHeight(LONG width, LONG* height) {
    // S_FALSE is returned before the pointer check, so an object without services never touches
    // height.
    if (!TextServices)
        return S_FALSE;
    if (!height)
        return E_POINTER;
    // For width 5000, the extent is {5000, 10000} and h starts at 10000. Whatever h holds after
    // Measure becomes the result.
    LONG w = width, h = kFixedSide;
    Measure(SIZEL{width, kFixedSide}, &w, &h);
    *height = h;
    return S_OK;
}

HRESULT CQuorbelDraw::GetNaturalWidth(LONG height, LONG* width) {
    if (!TextServices)
        return S_FALSE;
    if (!width)
        return E_POINTER;
    // This mirrors GetNaturalHeight with the sides swapped: the width is measured against a fixed
    // 10000.
    LONG w = kFixedSide, h = height;
    Measure(SIZEL{kFixedSide, height}, &w, &h);
    *width = w;
    return S_OK;
}

HRESULT CQuorbelDraw::GetRtfString(char16_t** text) {
    if (!text)
        return E_POINTER;
    *text = nullptr;
    // A never-set or null-set text gives length 0, so the caller still gets a one-unit buffer
    // holding only the terminator.
    const std::size_t length = RtfString ? RtfString->size() : 0;
    auto* copy = static_cast<char16_t*>(std::malloc((length + 1) * sizeof(char16_t)));
    if (!copy)
        return E_OUTOFMEMORY;
    if (length)
        std::memcpy(copy, RtfString->data(), length * sizeof(char16_t));
    // The terminator is written separately because the stored text is copied by length, not by
    // terminator.
    copy[length] = 0;
    *text = copy;
    return S_OK;
}

DWORD CQuorbelDraw::ReadBuffer(DWORD_PTR cookie, std::uint8_t* buffer, LONG cb, LONG* pcb) {
    // The cookie is the CQuorbelDraw that SetRtfString put in the EDITSTREAM.
    auto* self = reinterpret_cast<CQuorbelDraw*>(cookie);
    // The copy takes at most cb bytes of what remains, and a negative cb counts as 0. With 10000
    // bytes and cb 4096, the calls yield 4096, 4096, 1808 and then 0, which marks the end of data.
    const qsizetype n =
        std::clamp<qsizetype>(self->streamBuffer_.size() - self->streamPos_, 0, std::max<LONG>(cb, 0));
    std::memcpy(buffer, self->streamBuffer_.constData() + self->streamPos_, std::size_t(n));
    self->streamPos_ += n;
    *pcb = LONG(n);
    // The return value is always 0, so reading only stops when no bytes remain.
    return 0;
}

HRESULT CQuorbelDraw::SetRtfString(const char16_t* text) {
    // The text is kept even when there are no services, so GetRtfString still returns it.
    RtfString = text ? std::u16string(text) : std::u16string();
    if (!TextServices)
        return S_FALSE;
    // The buffer holds the whole converted text until the next call replaces it.
    streamBuffer_ = EncodeAnsi(QStringView(RtfString->data(), qsizetype(RtfString->size())));
    // Resetting the position makes each call stream its new buffer from the start.
    streamPos_ = 0;
    EDITSTREAM es;
    // ReadBuffer is static, so the cookie carries the object it reads from.
    es.dwCookie = reinterpret_cast<DWORD_PTR>(this);
    es.pfnCallback = ReadBuffer;
    LRESULT result = 0;
    TextServices->TxSendMessage(EM_STREAMIN, SF_RTF | SF_UNICODE, reinterpret_cast<LPARAM>(&es), &result);
    return S_OK;
}

// The content is replaced through the document object; RtfString keeps the last SetRtfString text,
// which is what GetRtfString still returns.
HRESULT CQuorbelDraw::LoadRtfStream(IStream* stream) {
    if (!TextDocument)
        return S_FALSE;
    VARIANT source;
    source.vt = VT_UNKNOWN;
    // The stream travels inside a VARIANT as VT_UNKNOWN, and tomRTF asks the document to parse it
    // as RTF.
    source.punkVal = stream;
    return TextDocument->Open(&source, tomRTF, 0);
}

HRESULT CQuorbelDraw::Draw(HDC dc, const RECT* rect) {
    if (!TextServices)
        return S_FALSE;
    // The caller's rect is the drawing bounds, with the content aspect and the inactive view.
    TextServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, rect, nullptr, nullptr, nullptr,
                         0, TXTVIEW_INACTIVE);
    return S_OK;
}

// An ordinary editable rich-text host: no window, but default formats, an empty client rectangle
// and activation that succeeds.

HDC CQuorbelDraw::TxGetDC() {
    // There is no window, so the only device contexts are those passed to Draw and Measure.
    return nullptr;
}
int CQuorbelDraw::TxReleaseDC(HDC) {
    return 1;
}
BOOL CQuorbelDraw::TxShowScrollBar(int, BOOL) {
    return 0;
}
BOOL CQuorbelDraw::TxEnableScrollBar(int, int) {
    return 0;
}
BOOL CQuorbelDraw::TxSetScrollRange(int, LONG, int, BOOL) {
    return 0;
}
BOOL CQuorbelDraw::TxSetScrollPos(int, int, BOOL) {
    return 0;
}
void CQuorbelDraw::TxInvalidateRect(const RECT*, BOOL) {}
void CQuorbelDraw::TxViewChange(BOOL) {}
BOOL CQuorbelDraw::TxCreateCaret(HBITMAP, int, int) {
    return 0;
}
BOOL CQuorbelDraw::TxShowCaret(BOOL) {
    return 0;
}
BOOL CQuorbelDraw::TxSetCaretPos(int, int) {
    return 0;
}
BOOL CQuorbelDraw::TxSetTimer(UINT, UINT) {
    return 0;
}
void CQuorbelDraw::TxKillTimer(UINT) {}
void CQuorbelDraw::TxScrollWindowEx(int, int, const RECT*, const RECT*, HRGN, RECT*, UINT) {}
void CQuorbelDraw::TxSetCapture(BOOL) {}
void CQuorbelDraw::TxSetFocus() {}
void CQuorbelDraw::TxSetCursor(HCURSOR, BOOL) {}
BOOL CQuorbelDraw::TxScreenToClient(POINT*) {
    return 0;
}
BOOL CQuorbelDraw::TxClientToScreen(POINT*) {
    return 0;
}
HRESULT CQuorbelDraw::TxActivate(LONG*) {
    return S_OK;
}
HRESULT CQuorbelDraw::TxDeactivate(LONG) {
    return S_OK;
}

HRESULT CQuorbelDraw::TxGetClientRect(RECT* rect) {
    if (!rect)
        return E_INVALIDARG;
    *rect = ClientRect;
    return S_OK;
}

HRESULT CQuorbelDraw::TxGetViewInset(RECT* rect) {
    if (!rect)
        return E_INVALIDARG;
    *rect = ViewInset;
    return S_OK;
}

// The pointer handed out is the unique_ptr's target, whose address never changes.
// OnTxCharFormatChange overwrites that target in place, so the pointer keeps showing the current
// format.
HRESULT CQuorbelDraw::TxGetCharFormat(const CHARFORMAT2W** format) {
    if (!format)
        return E_INVALIDARG;
    *format = CharFormat.get();
    return S_OK;
}

// The services get the member's own address, so later changes through OnTxParaFormatChange show
// through it.
HRESULT CQuorbelDraw::TxGetParaFormat(const PARAFORMAT2** format) {
    if (!format)
        return E_INVALIDARG;
    *format = &ParaFormat;
    return S_OK;
}

COLORREF CQuorbelDraw::TxGetSysColor(int index) {
    return GetSysColor(index);
}

HRESULT CQuorbelDraw::TxGetBackStyle(TXTBACKSTYLE* style) {
    if (!style)
        return E_INVALIDARG;
    *style = TXTBACK_TRANSPARENT;
    return S_OK;
}

// MaxLength -1 converts to the largest DWORD.
HRESULT CQuorbelDraw::TxGetMaxLength(DWORD* length) {
    if (!length)
        return E_INVALIDARG;
    *length = DWORD(MaxLength);
    return S_OK;
}

HRESULT CQuorbelDraw::TxGetScrollBars(DWORD* scrollBars) {
    if (!scrollBars)
        return E_INVALIDARG;
    *scrollBars = ScrollBars;
    return S_OK;
}

// S_FALSE leaves the argument untouched: no password character is used.
HRESULT CQuorbelDraw::TxGetPasswordChar(char16_t*) {
    return S_FALSE;
}

// -1 means no character is marked as an accelerator.
HRESULT CQuorbelDraw::TxGetAcceleratorPos(LONG* cp) {
    if (!cp)
        return E_INVALIDARG;
    *cp = -1;
    return S_OK;
}

HRESULT CQuorbelDraw::TxGetExtent(SIZEL*) {
    return E_NOTIMPL;
}

// The copies take the size the caller states, but never more than our own format holds.
HRESULT CQuorbelDraw::OnTxCharFormatChange(const CHARFORMAT2W* format) {
    if (!format)
        return E_INVALIDARG;
    // A smaller incoming format, whose cbSize is below sizeof(CHARFORMAT2W), replaces only its
    // leading bytes. The rest of ours keeps its earlier values.
    std::memcpy(CharFormat.get(), format, std::min<std::size_t>(format->cbSize, sizeof(CHARFORMAT2W)));
    return S_OK;
}

HRESULT CQuorbelDraw::OnTxParaFormatChange(const PARAFORMAT2* format) {
    if (!format)
        return E_INVALIDARG;
    std::memcpy(&ParaFormat, format, std::min<std::size_t>(format->cbSize, sizeof(PARAFORMAT2)));
    return S_OK;
}

HRESULT CQuorbelDraw::TxGetPropertyBits(DWORD, DWORD* bits) {
    if (!bits)
        return E_INVALIDARG;
    *bits = PropertyBits;
    return S_OK;
}

HRESULT CQuorbelDraw::TxNotify(DWORD, void*) {
    return S_OK;
}
HIMC CQuorbelDraw::TxImmGetContext() {
    return nullptr;
}
void CQuorbelDraw::TxImmReleaseContext(HIMC) {}

HRESULT CQuorbelDraw::TxGetSelectionBarWidth(LONG* width) {
    if (!width)
        return E_INVALIDARG;
    *width = 100;
    return S_OK;
}
