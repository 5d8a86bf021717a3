// The contract between our text services and the object that hosts them. The services own no
// window: everything a window would tell them (client area, extent and so the zoom, default
// formats, background, property bits) they ask of the host through ITextHost, and the host drives
// them through ITextServices. Slot orders and identifiers are fixed because both host libraries
// hand these objects across shared-library boundaries.
#pragma once

#include "com/Com.h"
#include "richtext/TxTypes.h"

#include <cstddef>
#include <string>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using HBITMAP = void*;
using HCURSOR = void*;
using HRGN = void*;
using HIMC = void*;

constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110u);

constexpr GUID IID_ITextServices{
    0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
constexpr GUID IID_ITextHost{0xC5BDD8D0, 0xD26E, 0x11CE, {0xA8, 0x9E, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
constexpr GUID IID_ITextDocument{
    0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};

// Character format (116 bytes). Heights and offsets are in twips; the face name is UTF-16.
struct CHARFORMAT2W {
    UINT cbSize = sizeof(CHARFORMAT2W);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    std::uint8_t bCharSet = 0;
    std::uint8_t bPitchAndFamily = 0;
    char16_t szFaceName[32] = {};
    std::uint16_t wWeight = 0;
    std::int16_t sSpacing = 0;
    COLORREF crBackColor = 0;
    DWORD lcid = 0;
    DWORD dwReserved = 0;
    std::int16_t sStyle = 0;
    std::uint16_t wKerning = 0;
    std::uint8_t bUnderlineType = 0;
    std::uint8_t bAnimation = 0;
    std::uint8_t bRevAuthor = 0;
    std::uint8_t bReserved1 = 0;
};
static_assert(sizeof(CHARFORMAT2W) == 116);
static_assert(offsetof(CHARFORMAT2W, szFaceName) == 26);
// The first-generation character format ends after the face name.
constexpr UINT kCharFormatBaseSize = 92;

// Paragraph format (188 bytes). Indents and spacing are in twips.
struct PARAFORMAT2 {
    UINT cbSize = sizeof(PARAFORMAT2);
    DWORD dwMask = 0;
    std::uint16_t wNumbering = 0;
    std::uint16_t wEffects = 0;
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;
    std::uint16_t wAlignment = 0;
    std::int16_t cTabCount = 0;
    LONG rgxTabs[32] = {};
    LONG dySpaceBefore = 0;
    LONG dySpaceAfter = 0;
    LONG dyLineSpacing = 0;
    std::int16_t sStyle = 0;
    std::uint8_t bLineSpacingRule = 0;
    std::uint8_t bOutlineLevel = 0;
    std::uint16_t wShadingWeight = 0;
    std::uint16_t wShadingStyle = 0;
    std::uint16_t wNumberingStart = 0;
    std::uint16_t wNumberingStyle = 0;
    std::uint16_t wNumberingTab = 0;
    std::uint16_t wBorderSpace = 0;
    std::uint16_t wBorderWidth = 0;
    std::uint16_t wBorders = 0;
};
static_assert(sizeof(PARAFORMAT2) == 188);
constexpr UINT kParaFormatBaseSize = 156;

// Character format mask and effect bits.
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_LINK = 0x00000020;
constexpr DWORD CFM_BACKCOLOR = 0x04000000;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_OFFSET = 0x10000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFM_ALL = 0xF800003F;
constexpr DWORD CFE_BOLD = CFM_BOLD;
constexpr DWORD CFE_ITALIC = CFM_ITALIC;
constexpr DWORD CFE_UNDERLINE = CFM_UNDERLINE;
constexpr DWORD CFE_STRIKEOUT = CFM_STRIKEOUT;
constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;

// Paragraph format mask bits and alignments.
constexpr DWORD PFM_STARTINDENT = 0x00000001;
constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
constexpr DWORD PFM_OFFSET = 0x00000004;
constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr DWORD PFM_TABSTOPS = 0x00000010;
constexpr DWORD PFM_NUMBERING = 0x00000020;
constexpr DWORD PFM_SPACEBEFORE = 0x00000040;
constexpr DWORD PFM_SPACEAFTER = 0x00000080;
constexpr DWORD PFM_OFFSETINDENT = 0x80000000;
constexpr std::uint16_t PFA_LEFT = 1;
constexpr std::uint16_t PFA_RIGHT = 2;
constexpr std::uint16_t PFA_CENTER = 3;
constexpr std::uint16_t PFA_JUSTIFY = 4;

// Property bits a host reports.
constexpr DWORD TXTBIT_RICHTEXT = 0x1;
constexpr DWORD TXTBIT_MULTILINE = 0x2;
constexpr DWORD TXTBIT_READONLY = 0x4;
constexpr DWORD TXTBIT_SELBARCHANGE = 0x200;
constexpr DWORD TXTBIT_WORDWRAP = 0x400;
constexpr DWORD TXTBIT_USECURRENTBKG = 0x200000;
constexpr DWORD TXTBIT_ALL = 0xFFFFFFFF;

enum TXTBACKSTYLE : DWORD { TXTBACK_TRANSPARENT = 0, TXTBACK_OPAQUE = 1 };

// Natural-size modes, views, aspects.
constexpr DWORD TXTNS_FITTOCONTENT = 1;
constexpr DWORD TXTNS_ROUNDTOLINE = 2;
constexpr LONG TXTVIEW_ACTIVE = 0;
constexpr LONG TXTVIEW_INACTIVE = -1;
constexpr DWORD DVASPECT_CONTENT = 1;

// Messages and stream formats.
constexpr UINT EM_STREAMIN = 0x0449;
constexpr UINT EM_STREAMOUT = 0x044A;
constexpr WPARAM SF_TEXT = 0x0001;
constexpr WPARAM SF_RTF = 0x0002;
constexpr WPARAM SF_RTFNOOBJS = 0x0003;
constexpr WPARAM SF_UNICODE = 0x0010;
constexpr WPARAM SFF_SELECTION = 0x8000;

// System colour indexes the services ask for.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;

// The fixed colours of a classic desktop scheme; 0 for an index that has none.
COLORREF GetSysColor(int index);

// Reader or writer callback of a stream-in or stream-out: moves up to cb bytes and stores the count
// moved in *pcb; a non-zero result stops the transfer and is kept in dwError.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, std::uint8_t* buffer, LONG cb, LONG* pcb);

struct EDITSTREAM {
    DWORD_PTR dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

class ITextHost : public IUnknown {
  public:
    virtual HDC TxGetDC() = 0;
    virtual int TxReleaseDC(HDC dc) = 0;
    virtual BOOL TxShowScrollBar(int bar, BOOL show) = 0;
    virtual BOOL TxEnableScrollBar(int flags, int arrowFlags) = 0;
    virtual BOOL TxSetScrollRange(int bar, LONG minPos, int maxPos, BOOL redraw) = 0;
    virtual BOOL TxSetScrollPos(int bar, int pos, BOOL redraw) = 0;
    virtual void TxInvalidateRect(const RECT* rect, BOOL mode) = 0;
    virtual void TxViewChange(BOOL update) = 0;
    virtual BOOL TxCreateCaret(HBITMAP bitmap, int width, int height) = 0;
    virtual BOOL TxShowCaret(BOOL show) = 0;
    virtual BOOL TxSetCaretPos(int x, int y) = 0;
    virtual BOOL TxSetTimer(UINT id, UINT timeout) = 0;
    virtual void TxKillTimer(UINT id) = 0;
    virtual void TxScrollWindowEx(int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion,
                                  RECT* update, UINT flags) = 0;
    virtual void TxSetCapture(BOOL capture) = 0;
    virtual void TxSetFocus() = 0;
    virtual void TxSetCursor(HCURSOR cursor, BOOL text) = 0;
    virtual BOOL TxScreenToClient(POINT* pt) = 0;
    virtual BOOL TxClientToScreen(POINT* pt) = 0;
    virtual HRESULT TxActivate(LONG* oldState) = 0;
    virtual HRESULT TxDeactivate(LONG newState) = 0;
    virtual HRESULT TxGetClientRect(RECT* rect) = 0;
    virtual HRESULT TxGetViewInset(RECT* rect) = 0;
    virtual HRESULT TxGetCharFormat(const CHARFORMAT2W** format) = 0;
    virtual HRESULT TxGetParaFormat(const PARAFORMAT2** format) = 0;
    virtual COLORREF TxGetSysColor(int index) = 0;
    virtual HRESULT TxGetBackStyle(TXTBACKSTYLE* style) = 0;
    virtual HRESULT TxGetMaxLength(DWORD* length) = 0;
    virtual HRESULT TxGetScrollBars(DWORD* scrollBars) = 0;
    virtual HRESULT TxGetPasswordChar(char16_t* ch) = 0;
    virtual HRESULT TxGetAcceleratorPos(LONG* cp) = 0;
    virtual HRESULT TxGetExtent(SIZEL* extent) = 0;
    virtual HRESULT OnTxCharFormatChange(const CHARFORMAT2W* format) = 0;
    virtual HRESULT OnTxParaFormatChange(const PARAFORMAT2* format) = 0;
    virtual HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) = 0;
    virtual HRESULT TxNotify(DWORD notify, void* data) = 0;
    virtual HIMC TxImmGetContext() = 0;
    virtual void TxImmReleaseContext(HIMC context) = 0;
    virtual HRESULT TxGetSelectionBarWidth(LONG* width) = 0;

  protected:
    ~ITextHost() = default;
};

using TxContinueCallback = BOOL (*)(DWORD data);

class ITextServices : public IUnknown {
  public:
    virtual HRESULT TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) = 0;
    virtual HRESULT TxDraw(DWORD drawAspect, LONG index, void* aspectInfo, const void* targetDevice, HDC draw,
                           HDC targetDc, const RECT* bounds, const RECT* metafileBounds, RECT* update,
                           TxContinueCallback continueCallback, DWORD continueData, LONG viewId) = 0;
    virtual HRESULT TxGetText(std::u16string* text) = 0;
    virtual HRESULT TxSetText(const char16_t* text) = 0;
    virtual HRESULT TxGetNaturalSize(DWORD aspect, HDC draw, HDC targetDc, const void* targetDevice,
                                     DWORD mode, const SIZEL* extent, LONG* width, LONG* height) = 0;
    virtual HRESULT OnTxPropertyBitsChange(DWORD mask, DWORD bits) = 0;

  protected:
    ~ITextServices() = default;
};

// The variant a document-object call takes: a stream (VT_UNKNOWN) or a file name (VT_BSTR).
constexpr std::uint16_t VT_EMPTY = 0;
constexpr std::uint16_t VT_BSTR = 8;
constexpr std::uint16_t VT_UNKNOWN = 13;

struct VARIANT {
    std::uint16_t vt = VT_EMPTY;
    IUnknown* punkVal = nullptr;
    const char16_t* bstrVal = nullptr;
};

constexpr LONG tomRTF = 0x1;
constexpr LONG tomText = 0x2;

// The document object of the services, reduced to loading and saving whole documents.
class ITextDocument : public IUnknown {
  public:
    virtual HRESULT Open(VARIANT* source, LONG flags, LONG codePage) = 0;
    virtual HRESULT Save(VARIANT* target, LONG flags, LONG codePage) = 0;

  protected:
    ~ITextDocument() = default;
};

// Creates text services driven by host (which must outlive them). Aggregation is not supported.
HRESULT CreateTextServices(IUnknown* outer, ITextHost* host, IUnknown** services);
