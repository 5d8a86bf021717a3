// The object behind IDravelinHost: an editable rich-text host with default formats taken from the
// system font, around its own text services and their document object.
#pragma once

#include "dravelin/DravelinHost.h"
#include "richtext/TextHost.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <string>

class CQuorbelDraw final : public ITextHost, public IDravelinHost {
  public:
    // First construction step: resolution, rectangles, default formats and fields; no services yet.
    CQuorbelDraw();
    // Copying is disabled because the services hold this exact object as their host; a copy would
    // not be the host they call back.
    CQuorbelDraw(const CQuorbelDraw&) = delete;
    CQuorbelDraw& operator=(const CQuorbelDraw&) = delete;
    virtual ~CQuorbelDraw();

    // Second step: the text services and their document object.
    HRESULT FinalConstruct();

    // This one override serves both base interfaces; see the cpp for which base is the IUnknown
    // identity.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ZV_COM_REFCOUNT_METHODS

    // IDravelinHost
    HRESULT GetNaturalHeight(LONG width, LONG* height) override;
    HRESULT GetNaturalWidth(LONG height, LONG* width) override;
    HRESULT GetRtfString(char16_t** text) override;
    HRESULT SetRtfString(const char16_t* text) override;
    HRESULT LoadRtfStream(IStream* stream) override;
    HRESULT Draw(HDC dc, const RECT* rect) override;

    // ITextHost
    HDC TxGetDC() override;
    int TxReleaseDC(HDC dc) override;
    BOOL TxShowScrollBar(int bar, BOOL show) override;
    BOOL TxEnableScrollBar(int flags, int arrowFlags) override;
    BOOL TxSetScrollRange(int bar, LONG minPos, int maxPos, BOOL redraw) override;
    BOOL TxSetScrollPos(int bar, int pos, BOOL redraw) override;
    void TxInvalidateRect(const RECT* rect, BOOL mode) override;
    void TxViewChange(BOOL update) override;
    BOOL TxCreateCaret(HBITMAP bitmap, int width, int height) override;
    BOOL TxShowCaret(BOOL show) override;
    BOOL TxSetCaretPos(int x, int y) override;
    BOOL TxSetTimer(UINT id, UINT timeout) override;
    void TxKillTimer(UINT id) override;
    void TxScrollWindowEx(int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion,
                          RECT* update, UINT flags) override;
    void TxSetCapture(BOOL capture) override;
    void TxSetFocus() override;
    void TxSetCursor(HCURSOR cursor, BOOL text) override;
    BOOL TxScreenToClient(POINT* pt) override;
    BOOL TxClientToScreen(POINT* pt) override;
    HRESULT TxActivate(LONG* oldState) override;
    HRESULT TxDeactivate(LONG newState) override;
    HRESULT TxGetClientRect(RECT* rect) override;
    HRESULT TxGetViewInset(RECT* rect) override;
    HRESULT TxGetCharFormat(const CHARFORMAT2W** format) override;
    HRESULT TxGetParaFormat(const PARAFORMAT2** format) override;
    COLORREF TxGetSysColor(int index) override;
    HRESULT TxGetBackStyle(TXTBACKSTYLE* style) override;
    HRESULT TxGetMaxLength(DWORD* length) override;
    HRESULT TxGetScrollBars(DWORD* scrollBars) override;
    HRESULT TxGetPasswordChar(char16_t* ch) override;
    HRESULT TxGetAcceleratorPos(LONG* cp) override;
    HRESULT TxGetExtent(SIZEL* extent) override;
    HRESULT OnTxCharFormatChange(const CHARFORMAT2W* format) override;
    HRESULT OnTxParaFormatChange(const PARAFORMAT2* format) override;
    HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override;
    HRESULT TxNotify(DWORD notify, void* data) override;
    HIMC TxImmGetContext() override;
    void TxImmReleaseContext(HIMC context) override;
    HRESULT TxGetSelectionBarWidth(LONG* width) override;

    // The pointer is returned without an added reference. It is valid only while this object still
    // holds the services.
    ITextServices* Services() const { return TextServices.Get(); }

    // The default stays 96 without a GUI screen. Otherwise the constructor rounds the screen's
    // logical DPI and keeps it at least 1.
    int DpiX = 96;
    int DpiY = 96;
    // ClientRect and ViewInset are handed to the services unchanged by TxGetClientRect and
    // TxGetViewInset.
    RECT ClientRect;
    RECT ViewInset;
    // The format sits on the heap so its address, which the services keep, never moves.
    std::unique_ptr<CHARFORMAT2W> CharFormat;
    PARAFORMAT2 ParaFormat;
    DWORD ScrollBars = 0;
    // This value is returned for every query, whatever mask the services pass.
    DWORD PropertyBits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP | TXTBIT_USECURRENTBKG;
    // -1 reaches the services as the largest DWORD.
    LONG MaxLength = -1;
    // TextServices and TextDocument stay null until FinalConstruct succeeds; the public methods
    // return S_FALSE while the one they need is null.
    ComPtr<ITextServices> TextServices;
    ComPtr<ITextDocument> TextDocument;
    // This stays empty until the first SetRtfString, and LoadRtfStream never changes it.
    std::optional<std::u16string> RtfString;

  private:
    // The callback is static because the services take a plain function pointer; the cookie
    // supplies the instance.
    static DWORD ReadBuffer(DWORD_PTR cookie, std::uint8_t* buffer, LONG cb, LONG* pcb);
    // Measure needs TextServices to be set, which its callers check first.
    HRESULT Measure(SIZEL extent, LONG* width, LONG* height);

    // The ANSI copy of RtfString being streamed in, and how far the services have read it.
    QByteArray streamBuffer_;
    // The clamp in ReadBuffer keeps this index within streamBuffer_'s size.
    qsizetype streamPos_ = 0;
};
