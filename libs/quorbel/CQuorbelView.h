// The view object behind IQuorbelView, with its embedded read-only text host. Only the library
// creates it; the declaration is here so tests can reach the host of a view they created.
#pragma once

#include "quorbel/QuorbelView.h"
#include "richtext/TextHost.h"

// The single interface base means QueryInterface and the reference counting here serve
// IQuorbelView alone.
class CQuorbelView final : public IQuorbelView {
  public:
    CQuorbelView();
    // Copying is disabled because host_ holds a reference to this view and the services hold
    // host_'s address.
    CQuorbelView(const CQuorbelView&) = delete;
    CQuorbelView& operator=(const CQuorbelView&) = delete;
    virtual ~CQuorbelView();

    // Second construction step: creates the text services over the embedded host.
    HRESULT FinalConstruct();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ZV_COM_REFCOUNT_METHODS

    HRESULT LoadStream(IStream* stream) override;
    // This overload takes the width in HIMETRIC or in pixels of dc, and scales the layout by zoom.
    HRESULT ViewArea(HDC dc, LONG width, BOOL inPixels, BOOL natural, double zoom,
                     ContentArea* area) override;
    // This overload measures in the caller's units without conversion.
    HRESULT ViewArea(HDC dc, LONG width, BOOL natural, ContentArea* area) override;
    HRESULT Draw(HDC dc, LONG x, LONG y, const ContentArea* area) override;

    // The pointer is to the embedded host and carries no reference. It lives exactly as long as
    // the view.
    ITextHost* Host() { return &host_; }
    // The pointer is returned without an added reference and stays valid while the view holds the
    // services.
    ITextServices* Services() const { return services_.Get(); }

  private:
    // Part of the view, not an object of its own: reference counting does nothing, and it lives
    // exactly as long as the view.
    class THost final : public ITextHost {
      public:
        // The constructor only stores the reference. It is safe during the view's member
        // initialization because nothing is called through it yet.
        explicit THost(CQuorbelView& view) : view_(view) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override;
        ULONG Release() override;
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

      private:
        // The reference is read only by TxGetExtent, which reads extent_.
        CQuorbelView& view_;
    };

    // host_ is declared first, so it is built before and destroyed after services_, which keeps a
    // pointer to it.
    THost host_{*this};
    // Only Draw sets this, and only THost::TxGetExtent reads it.
    SIZEL extent_; // HIMETRIC; (0, 0) until the first Draw
    // services_ is declared last, so it is released first, while host_ still exists.
    ComPtr<ITextServices> services_;
};
