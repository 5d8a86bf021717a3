// Windowless text services over a QTextDocument: RTF or plain text comes in through a stream-in
// message with a reader callback, the natural size of the text is answered for a width, and the
// text is drawn into a rectangle of a device context. Everything a window would supply is asked of
// the host (ITextHost): property bits, extent, default formats, back style, view inset and the
// selection bar.
//
// Text is always laid out for a width in HIMETRIC units (0.01 mm), on one fixed layout device with
// design metrics; a device only scales the finished layout. So line breaks depend on the layout
// width alone, never on the zoom or the device.
#pragma once

#include "richtext/RtfReader.h"
#include "richtext/TextHost.h"

#include <QImage>
#include <QString>

#include <memory>
#include <string_view>

class QTextDocument;

// Stream-ins larger than this are refused instead of being held in memory.
constexpr std::size_t kTextServicesMaxStream = std::size_t(64) << 20;

// Ceiling of a non-negative size conversion, kept within LONG. Products such as
// width × 2540 / dpi / zoom land a few ulps above a whole number; those count as the whole number,
// or the layout width would creep with the zoom.
LONG TxCeil(double value);

// The resolution of a device context: its paint device's logical DPI, 0 for an unusable context.
int TxDpiX(HDC dc);
int TxDpiY(HDC dc);

class TTextServices final : public ITextServices, public ITextDocument {
  public:
    explicit TTextServices(ITextHost* host);
    TTextServices(const TTextServices&) = delete;
    TTextServices& operator=(const TTextServices&) = delete;
    virtual ~TTextServices();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ZV_COM_REFCOUNT_METHODS

    // ITextServices
    HRESULT TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
    HRESULT TxDraw(DWORD drawAspect, LONG index, void* aspectInfo, const void* targetDevice, HDC draw,
                   HDC targetDc, const RECT* bounds, const RECT* metafileBounds, RECT* update,
                   TxContinueCallback continueCallback, DWORD continueData, LONG viewId) override;
    HRESULT TxGetText(std::u16string* text) override;
    HRESULT TxSetText(const char16_t* text) override;
    HRESULT TxGetNaturalSize(DWORD aspect, HDC draw, HDC targetDc, const void* targetDevice, DWORD mode,
                             const SIZEL* extent, LONG* width, LONG* height) override;
    HRESULT OnTxPropertyBitsChange(DWORD mask, DWORD bits) override;

    // ITextDocument
    HRESULT Open(VARIANT* source, LONG flags, LONG codePage) override;
    HRESULT Save(VARIANT* target, LONG flags, LONG codePage) override;

    // Layout units per HIMETRIC unit: the document's lengths are in units of 0.05 mm.
    static constexpr double kLayoutUnitsPerHimetric = 0.2;

    // The document as laid out (in layout units), for hosts and tests in this process.
    const QTextDocument& Document() const { return const_cast<TTextServices*>(this)->Doc(); }
    // Why the last load was refused; empty after a successful one.
    const QString& LastError() const { return lastError_; }
    // Replaces the content with RTF (or plain text when rtf is false); the old content stays when
    // the new one is refused.
    HRESULT Load(std::string_view data, bool rtf);
    // Lays the text out for a text width in HIMETRIC and answers the line count of the document.
    int LineCountFor(double width);

  private:
    std::unique_ptr<QTextDocument> NewDocument() const;
    TRtfReadOptions ReadOptions() const;
    void ApplyWrap(QTextDocument& doc) const;
    // Takes a new document as the text: it is laid out when its width is first known.
    void Adopt(std::unique_ptr<QTextDocument> doc);
    void Layout(double width);
    void SetTextAntialiasing(bool on);
    // Left, top, right and bottom margins in HIMETRIC: the view inset plus the selection bar.
    RECT Margins() const;
    HRESULT StreamIn(WPARAM format, EDITSTREAM* stream, LRESULT* result);
    HRESULT StreamOut(WPARAM format, EDITSTREAM* stream, LRESULT* result);

    ITextHost* host_;
    DWORD bits_ = 0;
    QImage layoutDevice_;
    QTextDocument& Doc();
    std::unique_ptr<QTextDocument> doc_;
    QString lastError_;
    // Whether glyphs are drawn antialiased: the choice of the last device context drawn on. The
    // program draws rich text aliased, so that is where a new view starts.
    bool textAntialiasing_ = false;
    // The document has no layout yet: the first width lays it out, once, with its device.
    bool unlaidOut_ = false;
};
