/*
 * Implements the windowless text services on a QTextDocument. Text comes in through Load,
 * TxSetText, a stream-in callback or an IStream; it is built into a fresh document and swapped in
 * by Adopt. It goes out through TxGetText, a stream-out callback or Save. Layout is deferred:
 * Adopt disables it, and the first Layout call sets width, layout device and wrap option before
 * one layout pass, while later calls only change the width. TxGetNaturalSize and TxDraw both
 * derive device units per HIMETRIC unit, subtract the host's margins, lay out for the remaining
 * width and scale the finished layout onto the device.
 */
#include "richtext/TextServices.h"

#include "richtext/CodePage.h"
#include "richtext/RtfErrors.h"
#include "richtext/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// HIMETRIC units are hundredths of a millimetre, 2540 to the inch; with a device's DPI this gives
// device units per HIMETRIC unit, e.g. 96 dpi gives 96 / 2540 ≈ 0.0378.
constexpr double kHimetricPerInch = 2540.0;
// The layout device: 508 dots per inch, so one layout unit is 5 HIMETRIC units. Finer than any
// device the text is drawn on, yet coarse enough that drawing does not pay for outsized fonts.
constexpr int kLayoutDotsPerMetre = 20000;
// Layout units per twip, 2540 × 0.2 / 1440 ≈ 0.353, handed to the RTF reader and writer so twip
// lengths in RTF map to the document's layout units and back.
constexpr double kUnitsPerTwip = kHimetricPerInch * TTextServices::kLayoutUnitsPerHimetric / 1440.0;
// Multiplying HIMETRIC by kUnit gives layout units and dividing layout sizes by it returns
// HIMETRIC, e.g. 10000 HIMETRIC is 2000 layout units.
constexpr double kUnit = TTextServices::kLayoutUnitsPerHimetric;
// Chunk size for reader and writer callbacks and IStream reads; a callback that reports more than
// this is refused.
constexpr LONG kStreamChunk = 4096;

// COLORREF keeps red in the low byte, then green, then blue, so 0x0000FF becomes pure red.
QColor ToQColor(COLORREF c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

bool Decorated(const QTextCharFormat& f) {
    return f.fontUnderline() || f.fontStrikeOut() || f.fontOverline();
}

// Stops at the first underlined, struck-out or overlined fragment; TxDraw uses it to skip the
// decoration path for text without any.
bool HasDecorations(const QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (Decorated(it.fragment().charFormat()))
                return true;
    return false;
}

// One decoration line as whole device pixels: at least one row high, never partly covered.
void FillDeviceRows(QPainter& painter, const QTransform& toDevice, const QRectF& line, const QColor& color) {
    // d is the line's rectangle in device pixels; left and right are rounded separately, so a line
    // shorter than about half a pixel can round to nothing and is skipped.
    const QRectF d = toDevice.mapRect(line);
    const int left = int(std::lround(d.left())), right = int(std::lround(d.right()));
    if (right <= left)
        return;
    // The height is rounded but kept at one row or more, and the rows are centred on the mapped
    // line: a 0.4-pixel line centred at y 10.3 gets height 1 and top round(9.8) = 10.
    const int height = std::max(1, int(std::lround(d.height())));
    const int top = int(std::lround(d.center().y() - height / 2.0));
    painter.fillRect(QRect(left, top, right - left, height), color);
}

// Underlines, lines through and over the text of doc, drawn by the painter whose transform maps
// the document's layout to the device. The decorations' own positions and widths come from the
// fonts as the layout device measures them.
void DrawDecorations(const QTextDocument& doc, QPainter& painter, const QColor& textColor) {
    // The transform is captured, then reset inside save and restore, so FillDeviceRows maps each
    // line itself and fills in device coordinates while the caller's transform comes back
    // afterwards.
    const QTransform toDevice = painter.transform();
    QPaintDevice* device = doc.documentLayout()->paintDevice();
    painter.save();
    painter.resetTransform();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout)
            continue;
        const QPointF at = layout->position();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!Decorated(format))
                continue;
            // Metrics come from the document's layout device, not the painter's, so line position
            // and thickness match the fonts the layout measured; a negative line width is treated
            // as 0.
            const QFontMetricsF metrics(format.font(), device);
            const qreal width = std::max(metrics.lineWidth(), 0.0);
            // Strike-out and overline take the fragment's own foreground colour when it has a
            // brush, else the text colour passed in; the underline may carry a colour of its own.
            QColor color =
                format.foreground().style() != Qt::NoBrush ? format.foreground().color() : textColor;
            const QColor underline = format.underlineColor().isValid() ? format.underlineColor() : color;
            // The fragment's range relative to its block is intersected with each line, so a
            // fragment that wraps over several lines gets one segment per line.
            const int start = fragment.position() - b.position(), end = start + fragment.length();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int from = std::max(start, line.textStart());
                const int to = std::min(end, line.textStart() + line.textLength());
                if (from >= to)
                    continue;
                // cursorToX is relative to the block's layout, so the block position is added to
                // place the segment in document coordinates.
                const qreal x1 = at.x() + line.cursorToX(from), x2 = at.x() + line.cursorToX(to);
                // The underline sits below the baseline by underlinePos; strike-out and overline
                // are measured upward from it, hence the subtractions below.
                const qreal baseline = at.y() + line.y() + line.ascent();
                auto put = [&](qreal y, const QColor& c) {
                    FillDeviceRows(painter, toDevice,
                                   QRectF(std::min(x1, x2), y - width / 2, std::abs(x2 - x1), width), c);
                };
                if (format.fontUnderline())
                    put(baseline + metrics.underlinePos(), underline);
                if (format.fontStrikeOut())
                    put(baseline - metrics.strikeOutPos(), color);
                if (format.fontOverline())
                    put(baseline - metrics.overlinePos(), color);
            }
        }
    }
    painter.restore();
}

} // namespace

// e.g. 99.3 becomes 100, while 99.0000001 lies within 1e-6 × 99 of 99 and stays 99; NaN gives 0
// and values beyond LONG saturate at its limits.
LONG TxCeil(double value) {
    if (std::isnan(value))
        return 0;
    const double nearest = std::round(value);
    const double c =
        std::abs(value - nearest) <= 1e-6 * std::max(1.0, std::abs(value)) ? nearest : std::ceil(value);
    if (c >= double(std::numeric_limits<LONG>::max()))
        return std::numeric_limits<LONG>::max();
    if (c <= double(std::numeric_limits<LONG>::min()))
        return std::numeric_limits<LONG>::min();
    return LONG(c);
}

// The pointer, the painter's active state and its device are all checked before reading; a
// negative DPI is reported as 0, which callers treat as unusable.
int TxDpiX(HDC dc) {
    if (!dc || !dc->isActive() || !dc->device())
        return 0;
    return std::max(0, dc->device()->logicalDpiX());
}

int TxDpiY(HDC dc) {
    if (!dc || !dc->isActive() || !dc->device())
        return 0;
    return std::max(0, dc->device()->logicalDpiY());
}

// A fixed table of COLORREF values by system colour index; any index not listed gives 0.
COLORREF GetSysColor(int index) {
    switch (index) {
    case 0:
        return 0xC8D0D4; // scroll bar
    case 1:
        return 0xA56E3A; // desktop
    case 2:
        return 0x6A240A; // active caption
    case 3:
        return 0x808080; // inactive caption
    case 4:
        return 0xC8D0D4; // menu
    case COLOR_WINDOW:
        return 0xFFFFFF;
    case 6:
        return 0x000000; // window frame
    case 7:
        return 0x000000; // menu text
    case COLOR_WINDOWTEXT:
        return 0x000000;
    case 9:
        return 0xFFFFFF; // caption text
    case 10:
        return 0xC8D0D4; // active border
    case 11:
        return 0xC8D0D4; // inactive border
    case 12:
        return 0x808080; // application workspace
    case COLOR_HIGHLIGHT:
        return 0x6A240A;
    case COLOR_HIGHLIGHTTEXT:
        return 0xFFFFFF;
    case 15:
        return 0xC8D0D4; // button face
    case 16:
        return 0x808080; // button shadow
    case 17:
        return 0x808080; // grey text
    case 18:
        return 0x000000; // button text
    case 19:
        return 0xC8D0D4; // inactive caption text
    case 20:
        return 0xFFFFFF; // button highlight
    default:
        return 0;
    }
}

// Refuses aggregation and a null host; services is cleared first so it is null on every failure
// path.
HRESULT CreateTextServices(IUnknown* outer, ITextHost* host, IUnknown** services) {
    if (!services)
        return E_POINTER;
    *services = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    if (!host)
        return E_INVALIDARG;
    // The nothrow new lets an allocation failure come back as E_OUTOFMEMORY instead of an
    // exception.
    auto* s = new (std::nothrow) TTextServices(host);
    if (!s)
        return E_OUTOFMEMORY;
    *services = static_cast<ITextServices*>(s);
    // The new object is handed out through its ITextServices base and AddRef is called on it
    // before returning.
    s->AddRef();
    return S_OK;
}

// The layout device is a 1×1 image: it is only measured, never drawn on, and its resolution fixes
// the font metrics of every layout.
TTextServices::TTextServices(ITextHost* host) : host_(host), layoutDevice_(1, 1, QImage::Format_RGB32) {
    layoutDevice_.setDotsPerMeterX(kLayoutDotsPerMetre);
    layoutDevice_.setDotsPerMeterY(kLayoutDotsPerMetre);
    DWORD bits = 0;
    // When the host does not answer, bits_ stays 0: no word wrap, no multiline, plain text and not
    // read-only.
    if (host_->TxGetPropertyBits(TXTBIT_ALL, &bits) == S_OK)
        bits_ = bits;
    // The empty document is made when first needed: most services are handed a text at once.
}

// Lazy creation goes through Adopt, so an empty document is also laid out only on its first Layout
// call.
QTextDocument& TTextServices::Doc() {
    if (!doc_)
        Adopt(NewDocument());
    return *doc_;
}

TTextServices::~TTextServices() = default;

HRESULT TTextServices::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    // IUnknown is answered with the ITextServices base, so both requests give the same pointer;
    // every success adds a reference.
    if (riid == IID_IUnknown || riid == IID_ITextServices)
        *ppv = static_cast<ITextServices*>(this);
    else if (riid == IID_ITextDocument)
        *ppv = static_cast<ITextDocument*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// A host format is used only when the host returns S_OK, a non-null pointer and a cbSize covering
// the base structure, and each field only when its mask bit is set.
TRtfReadOptions TTextServices::ReadOptions() const {
    TRtfReadOptions o;
    o.UnitsPerTwip = kUnitsPerTwip;
    o.PlainText = !(bits_ & TXTBIT_RICHTEXT);
    const CHARFORMAT2W* cf = nullptr;
    if (host_->TxGetCharFormat(&cf) == S_OK && cf && cf->cbSize >= kCharFormatBaseSize) {
        if (cf->dwMask & CFM_FACE) {
            std::size_t n = 0;
            // The face name is read up to its first null or 32 characters, whichever comes first,
            // so an unterminated name is still bounded.
            while (n < 32 && cf->szFaceName[n])
                ++n;
            o.FontFamily = QString::fromUtf16(cf->szFaceName, qsizetype(n));
        }
        if ((cf->dwMask & CFM_SIZE) && cf->yHeight > 0)
            o.PointSize = std::min(cf->yHeight, 1638 * 20) / 20.0;
        if (cf->dwMask & CFM_BOLD)
            o.Bold = cf->dwEffects & CFE_BOLD;
        if (cf->dwMask & CFM_ITALIC)
            o.Italic = cf->dwEffects & CFE_ITALIC;
        if (cf->dwMask & CFM_UNDERLINE)
            o.Underline = cf->dwEffects & CFE_UNDERLINE;
        if (cf->dwMask & CFM_STRIKEOUT)
            o.StrikeOut = cf->dwEffects & CFE_STRIKEOUT;
        if ((cf->dwMask & CFM_COLOR) && !(cf->dwEffects & CFE_AUTOCOLOR))
            o.Color = ToQColor(cf->crTextColor);
    }
    const PARAFORMAT2* pf = nullptr;
    if (host_->TxGetParaFormat(&pf) == S_OK && pf && pf->cbSize >= kParaFormatBaseSize) {
        if (pf->dwMask & PFM_ALIGNMENT) {
            // Alignment codes handed to the reader: 0 left, 1 right, 2 centre, 3 justify; any
            // other value counts as left.
            switch (pf->wAlignment) {
            case PFA_RIGHT:
                o.Alignment = 1;
                break;
            case PFA_CENTER:
                o.Alignment = 2;
                break;
            case PFA_JUSTIFY:
                o.Alignment = 3;
                break;
            default:
                o.Alignment = 0;
                break;
            }
        }
        // The offset indents the lines after the first, so the first line hangs back by it.
        const LONG offset = (pf->dwMask & PFM_OFFSET) ? std::clamp<LONG>(pf->dxOffset, -100000, 100000) : 0;
        if (pf->dwMask & PFM_STARTINDENT)
            o.LeftIndent = std::clamp<LONG>(pf->dxStartIndent, -100000, 100000);
        // Example: start indent 720 and offset 360 give LeftIndent 1080 and FirstIndent −360, so
        // the first line starts at 720 and the others at 1080; each indent is clamped to ±100000
        // first.
        o.LeftIndent += offset;
        o.FirstIndent = -offset;
        if (pf->dwMask & PFM_RIGHTINDENT)
            o.RightIndent = std::clamp<LONG>(pf->dxRightIndent, -100000, 100000);
        // Only the first tab stop is used, as the default tab; its low 24 bits hold the position,
        // and the value is capped at 100000.
        if ((pf->dwMask & PFM_TABSTOPS) && pf->cTabCount > 0 && (pf->rgxTabs[0] & 0xFFFFFF) > 0)
            o.DefaultTab = std::min<LONG>(pf->rgxTabs[0] & 0xFFFFFF, 100000);
    }
    return o;
}

// Every new document starts with undo off, no margin, design metrics and the host's default font,
// whose antialiasing strategy follows the last device drawn on.
std::unique_ptr<QTextDocument> TTextServices::NewDocument() const {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    doc->setUseDesignMetrics(true);
    const TRtfReadOptions o = ReadOptions();
    QFont font = doc->defaultFont();
    if (!o.FontFamily.isEmpty())
        font.setFamilies(QStringList{o.FontFamily});
    // The point size is set even when the host gave none, so it takes the default held in the read
    // options.
    font.setPointSizeF(o.PointSize);
    font.setStyleStrategy(textAntialiasing_ ? QFont::PreferDefault : QFont::NoAntialias);
    doc->setDefaultFont(font);
    return doc;
}

void TTextServices::ApplyWrap(QTextDocument& doc) const {
    // The device comes first: a layout made before it would keep the fonts of the screen.
    doc.documentLayout()->setPaintDevice(const_cast<QImage*>(&layoutDevice_));
    QTextOption option = doc.defaultTextOption();
    // Wrapping needs both the word-wrap and multiline bits; Adopt and Layout apply the same rule.
    const bool wrap = (bits_ & TXTBIT_WORDWRAP) && (bits_ & TXTBIT_MULTILINE);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
    // Marking the whole document dirty makes it lay out again with the new device and wrap mode.
    doc.markContentsDirty(0, doc.characterCount());
}

void TTextServices::SetTextAntialiasing(bool on) {
    // The painter's hint alone does not reach glyphs drawn through a scaled transform; the fonts
    // must say it. Every format inherits the strategy from the document's default font, and the
    // strategy changes no metrics, so the line breaks stay.
    if (on == textAntialiasing_)
        return;
    // Returning early when the choice is unchanged keeps repeated draws from touching the default
    // font.
    textAntialiasing_ = on;
    QFont font = Doc().defaultFont();
    font.setStyleStrategy(on ? QFont::PreferDefault : QFont::NoAntialias);
    Doc().setDefaultFont(font);
}

void TTextServices::Adopt(std::unique_ptr<QTextDocument> doc) {
    // The document lays nothing out while its font, width or options are set; a merge of thousands
    // of labels would otherwise lay each text out two or three times.
    doc->setLayoutEnabled(false);
    // The wrap option is set before any layout, so OnTxPropertyBitsChange can adopt a
    // not-yet-laid-out document again to pick up new bits.
    QTextOption option = doc->defaultTextOption();
    const bool wrap = (bits_ & TXTBIT_WORDWRAP) && (bits_ & TXTBIT_MULTILINE);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc->setDefaultTextOption(option);
    doc_ = std::move(doc);
    // unlaidOut_ tells Layout to set width, device and options before enabling layout.
    unlaidOut_ = true;
}

void TTextServices::Layout(double width) {
    QTextDocument& doc = Doc();
    const bool wrap = (bits_ & TXTBIT_WORDWRAP) && (bits_ & TXTBIT_MULTILINE);
    // Without wrapping the width is −1, which Qt takes as no fixed width, so lines break only at
    // separators; with wrapping, e.g. 10000 HIMETRIC becomes 2000 layout units, and negatives
    // count as 0.
    const double w = wrap ? std::max(width, 0.0) * kUnit : -1.0;
    if (unlaidOut_) {
        // Width, device and options first, then one layout.
        unlaidOut_ = false;
        doc.setTextWidth(w);
        ApplyWrap(doc);
        doc.setLayoutEnabled(true);
        return;
    }
    // The width is set only when it changed, since setting it makes the document lay out again.
    if (doc.textWidth() != w)
        doc.setTextWidth(w);
}

int TTextServices::LineCountFor(double width) {
    // Layout sets the width; the size request after it makes the document finish laying out every
    // block, so the line counts below are current.
    Layout(width);
    (void)Doc().size();
    int lines = 0;
    for (QTextBlock b = Doc().begin(); b.isValid(); b = b.next())
        lines += b.layout() ? b.layout()->lineCount() : 0;
    return lines;
}

RECT TTextServices::Margins() const {
    RECT m;
    // If the host gives no inset, the margins start at zero.
    if (host_->TxGetViewInset(&m) != S_OK)
        m = RECT{};
    // Each side is kept between 0 and 254000 HIMETRIC, 2.54 m; the same bound applies to the
    // selection bar added below.
    auto bound = [](LONG v) { return std::clamp<LONG>(v, 0, 254000); };
    m = RECT{bound(m.left), bound(m.top), bound(m.right), bound(m.bottom)};
    // The selection bar is a strip for picking whole lines with the mouse; only an editable
    // control has one.
    if (!(bits_ & TXTBIT_READONLY)) {
        LONG bar = 0;
        if (host_->TxGetSelectionBarWidth(&bar) == S_OK)
            m.left += bound(bar);
    }
    return m;
}

// The new document is built aside, so a refused RTF leaves doc_ and its layout untouched; only
// success adopts it and clears lastError_.
HRESULT TTextServices::Load(std::string_view data, bool rtf) {
    auto doc = NewDocument();
    QString error;
    // Data asked for as RTF that fails LooksLikeRtf is loaded as plain text rather than refused.
    if (rtf && LooksLikeRtf(data)) {
        TRtfFailure failure = TRtfFailure::rfNone;
        if (!ReadRtf(data, *doc, ReadOptions(), &error, &failure)) {
            lastError_ = error;
            // Nesting too deep has its own code; every other reader failure reports not-RTF.
            return failure == TRtfFailure::rfTooDeep ? RTF_E_TOODEEP : RTF_E_NOTRTF;
        }
    } else {
        QString text;
        TCodePageDecoder decoder;
        // Line ends become paragraph breaks; the decoder drops the other control characters.
        std::size_t start = 0;
        QStringList lines;
        // Splits at each \r, \n or \r\n, so "a\r\nb\nc" gives a, b and c; running i up to
        // data.size() flushes the last piece, and a trailing line end yields an empty last
        // paragraph.
        for (std::size_t i = 0; i <= data.size(); ++i) {
            if (i == data.size() || data[i] == '\n' || data[i] == '\r') {
                QString line;
                decoder.Append(kCodePageAnsi, data.substr(start, i - start), line);
                lines.append(line);
                if (i + 1 < data.size() && data[i] == '\r' && data[i + 1] == '\n')
                    ++i;
                start = i + 1;
            }
        }
        TRtfReadOptions o = ReadOptions();
        o.PlainText = true;
        ReadRtf("{\\rtf1}", *doc, o);
        QTextCursor cursor(doc.get());
        // Joining with paragraph separators makes each piece its own block.
        cursor.insertText(lines.join(QChar::ParagraphSeparator));
    }
    lastError_.clear();
    Adopt(std::move(doc));
    return S_OK;
}

// The whole stream is read into memory through the callback and then loaded; result receives the
// character count only after loading succeeds.
HRESULT TTextServices::StreamIn(WPARAM format, EDITSTREAM* stream, LRESULT* result) {
    if (result)
        *result = 0;
    if (!stream || !stream->pfnCallback)
        return E_INVALIDARG;
    std::string data;
    std::uint8_t buffer[kStreamChunk];
    for (;;) {
        LONG got = 0;
        // A non-zero callback code is stored in dwError and returned as an HRESULT when it is a
        // failure code, else as E_FAIL.
        const DWORD error = stream->pfnCallback(stream->dwCookie, buffer, kStreamChunk, &got);
        if (error != 0) {
            stream->dwError = error;
            lastError_ = QStringLiteral("The text could not be read from its stream.");
            return FAILED(HRESULT(error)) ? HRESULT(error) : E_FAIL;
        }
        if (got < 0 || got > kStreamChunk) {
            lastError_ = QStringLiteral("The stream reported more text than it was asked for.");
            return E_FAIL;
        }
        if (got == 0)
            break;
        // The size check comes before the append, so no more than kTextServicesMaxStream bytes are
        // ever held.
        if (data.size() + std::size_t(got) > kTextServicesMaxStream) {
            lastError_ = QStringLiteral("The text is too large.");
            return RTF_E_TOOLARGE;
        }
        data.append(reinterpret_cast<const char*>(buffer), std::size_t(got));
    }
    // The low four bits pick the format; the rest are flags such as SF_UNICODE.
    const WPARAM kind = format & 0xF;
    const bool rtf = kind == SF_RTF || kind == SF_RTFNOOBJS;
    HRESULT hr;
    if (!rtf && (format & SF_UNICODE)) {
        // UTF-16 text: through the ANSI path as UTF-8 would lose nothing, but plain text has no
        // formatting to read, so set it directly.
        std::u16string text(data.size() / 2, u'\0');
        // Bytes are copied as native-order UTF-16 units; with an odd byte count the last byte is
        // not copied.
        std::memcpy(text.data(), data.data(), text.size() * 2);
        hr = TxSetText(text.c_str());
    } else {
        hr = Load(data, rtf);
    }
    if (FAILED(hr))
        return hr;
    if (result)
        *result = LRESULT(Doc().characterCount() - 1);
    return S_OK;
}

HRESULT TTextServices::StreamOut(WPARAM format, EDITSTREAM* stream, LRESULT* result) {
    if (result)
        *result = 0;
    if (!stream || !stream->pfnCallback)
        return E_INVALIDARG;
    const WPARAM kind = format & 0xF;
    std::string data;
    // RTF and RTF without objects are written the same way; any other format goes out as ANSI
    // plain text.
    if (kind == SF_RTF || kind == SF_RTFNOOBJS) {
        TRtfWriteOptions o;
        o.UnitsPerTwip = kUnitsPerTwip;
        data = WriteRtf(Doc(), o);
    } else {
        const QByteArray text = EncodeAnsi(Doc().toPlainText());
        data.assign(text.constData(), std::size_t(text.size()));
    }
    std::size_t pos = 0;
    while (pos < data.size()) {
        // Each call offers at most 4096 bytes; the callback reports how many it took, and the rest
        // is offered on the next call.
        const LONG n = LONG(std::min<std::size_t>(data.size() - pos, kStreamChunk));
        LONG written = 0;
        const DWORD error = stream->pfnCallback(
            stream->dwCookie, reinterpret_cast<std::uint8_t*>(data.data() + pos), n, &written);
        if (error != 0) {
            stream->dwError = error;
            return FAILED(HRESULT(error)) ? HRESULT(error) : E_FAIL;
        }
        // A callback that takes nothing would make the loop spin, so zero or more than was offered
        // ends the write with E_FAIL.
        if (written <= 0 || written > n)
            return E_FAIL;
        pos += std::size_t(written);
    }
    if (result)
        *result = LRESULT(data.size());
    return S_OK;
}

HRESULT TTextServices::TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    switch (msg) {
    case EM_STREAMIN:
        return StreamIn(wparam, reinterpret_cast<EDITSTREAM*>(lparam), result);
    case EM_STREAMOUT:
        return StreamOut(wparam, reinterpret_cast<EDITSTREAM*>(lparam), result);
    // Other messages are not handled: result is 0 and S_FALSE tells the caller so.
    default:
        if (result)
            *result = 0;
        return S_FALSE;
    }
}

HRESULT TTextServices::TxGetText(std::u16string* text) {
    if (!text)
        return E_INVALIDARG;
    // toPlainText gives paragraph ends as \n and keeps line separators; they become \r and \v, the
    // same characters TxSetText reads back.
    QString plain = Doc().toPlainText();
    plain.replace(QChar::LineSeparator, u'\v');
    plain.replace(u'\n', u'\r');
    *text = plain.toStdU16String();
    return S_OK;
}

// Always succeeds; null text gives an empty document.
HRESULT TTextServices::TxSetText(const char16_t* text) {
    auto doc = NewDocument();
    TRtfReadOptions o = ReadOptions();
    o.PlainText = true;
    ReadRtf("{\\rtf1}", *doc, o);
    if (text) {
        QString s = QString::fromUtf16(text);
        // \r\n is folded first so it makes one paragraph break, not two; a lone \r or \n each end
        // a paragraph, and \v makes a line break inside one.
        s.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        s.replace(u'\r', QChar::ParagraphSeparator);
        s.replace(u'\n', QChar::ParagraphSeparator);
        s.replace(u'\v', QChar::LineSeparator);
        QTextCursor(doc.get()).insertText(s);
    }
    Adopt(std::move(doc));
    lastError_.clear();
    return S_OK;
}

// Width and height are in and out, in device units: the incoming width sets the layout width, and
// the incoming height, when positive, caps the result.
HRESULT TTextServices::TxGetNaturalSize(DWORD, HDC draw, HDC, const void*, DWORD mode, const SIZEL* extent,
                                        LONG* width, LONG* height) {
    if (!width || !height)
        return E_INVALIDARG;
    if (mode > 4)
        return E_INVALIDARG;
    // Device units per HIMETRIC unit: from the extent when one is given, else from the resolution.
    double sx = 0, sy = 0, layoutWidth = 0;
    // With an extent, device size over HIMETRIC extent is the scale and the extent is the layout
    // width; otherwise DPI gives it, e.g. 96 dpi and 378 pixels make 378 × 2540 / 96 = 10001.25
    // HIMETRIC.
    if (extent && extent->cx > 0 && *width > 0) {
        sx = double(*width) / extent->cx;
        layoutWidth = extent->cx;
    } else {
        const int dpi = TxDpiX(draw);
        if (dpi <= 0 || *width < 0)
            return E_INVALIDARG;
        sx = dpi / kHimetricPerInch;
        layoutWidth = *width / sx;
    }
    if (extent && extent->cy > 0 && *height > 0)
        sy = double(*height) / extent->cy;
    else if (const int dpi = TxDpiY(draw); dpi > 0)
        sy = dpi / kHimetricPerInch;
    else
        sy = sx;
    const RECT m = Margins();
    // Margins are in HIMETRIC, so they come off the layout width before layout and are added back
    // to both sizes.
    Layout(layoutWidth - m.left - m.right);
    const QSizeF size = Doc().size() / kUnit;
    // idealWidth is the width of the widest laid-out line, so the natural width can be narrower
    // than the layout width.
    const double natural = Doc().idealWidth() / kUnit;
    const LONG w = TxCeil((natural + m.left + m.right) * sx);
    LONG h = TxCeil((size.height() + m.top + m.bottom) * sy);
    // Only the height is capped by the caller's value; the width is returned as measured.
    if (*height > 0)
        h = std::min(h, *height);
    *width = w;
    *height = h;
    return S_OK;
}

namespace {

// Whether everything the layout of doc placed lies within r (layout units): its size and every line.
bool LiesWithin(const QTextDocument& doc, const QRectF& r) {
    // A tolerance of 1e-6 layout units keeps float rounding at the edges from counting as
    // overflow.
    constexpr double kSlack = 1e-6;
    const QRectF inside = r.adjusted(-kSlack, -kSlack, kSlack, kSlack);
    if (!inside.contains(QRectF(QPointF(0, 0), doc.size())))
        return false;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout)
            continue;
        for (int i = 0; i < layout->lineCount(); ++i)
            if (!inside.contains(layout->lineAt(i).naturalTextRect().translated(layout->position())))
                return false;
    }
    return true;
}

} // namespace

HRESULT TTextServices::TxDraw(DWORD, LONG, void*, const void*, HDC draw, HDC, const RECT* bounds, const RECT*,
                              RECT*, TxContinueCallback, DWORD, LONG) {
    if (!draw || !draw->isActive() || !bounds)
        return E_INVALIDARG;
    // The differences are taken in double so bounds spanning the LONG range do not overflow.
    const double bw = double(bounds->right) - bounds->left;
    const double bh = double(bounds->bottom) - bounds->top;
    // Empty or inverted bounds draw nothing and still succeed.
    if (bw <= 0 || bh <= 0)
        return S_OK;
    double sx, sy, layoutWidth;
    SIZEL extent;
    if (host_->TxGetExtent(&extent) == S_OK && extent.cx > 0 && extent.cy > 0) {
        // The host's extent is the size of the bounds in HIMETRIC, so the ratio is the zoom.
        sx = bw / extent.cx;
        sy = bh / extent.cy;
        layoutWidth = extent.cx;
    } else {
        const int dpiX = TxDpiX(draw), dpiY = TxDpiY(draw);
        if (dpiX <= 0 || dpiY <= 0)
            return E_INVALIDARG;
        sx = dpiX / kHimetricPerInch;
        sy = dpiY / kHimetricPerInch;
        // With no extent, the layout width follows the bounds at the device's DPI.
        layoutWidth = bw / sx;
    }
    const RECT m = Margins();
    const double textWidth = layoutWidth - m.left - m.right;
    // The painter's text-antialiasing hint is carried into the document's fonts before layout.
    SetTextAntialiasing(draw->testRenderHint(QPainter::TextAntialiasing));
    Layout(textWidth);

    TXTBACKSTYLE style = TXTBACK_TRANSPARENT;
    if (host_->TxGetBackStyle(&style) != S_OK)
        style = TXTBACK_TRANSPARENT;
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without its own colour uses the host's window text colour.
    context.palette.setColor(QPalette::Text, ToQColor(host_->TxGetSysColor(COLOR_WINDOWTEXT)));
    // The clip is in layout units: the text width across, and the bounds' height converted back
    // through sy.
    context.clip = QRectF(0, 0, std::max(textWidth, 0.0) * kUnit, bh / sy * kUnit);

    // box is the bounds in device units; the LiesWithin test uses the bounds in layout units,
    // starting at minus the margins because the layout origin lies at the inner corner.
    const QRectF box(bounds->left, bounds->top, bw, bh);
    draw->save();
    // Underlines and lines through the text are drawn as lines, which follow the shape smoothing
    // of the painter; they must look like the glyphs they go with.
    draw->setRenderHint(QPainter::Antialiasing, textAntialiasing_);
    // Text that lies inside its bounds is drawn without a clip, which a PDF would carry for every text.
    if (!LiesWithin(Doc(), QRectF(-m.left * kUnit, -m.top * kUnit, bw / sx * kUnit, bh / sy * kUnit)))
        draw->setClipRect(box, draw->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // An opaque back style fills the whole bounds, margins included, with the window colour before
    // the text is drawn.
    if (style == TXTBACK_OPAQUE)
        draw->fillRect(box, ToQColor(host_->TxGetSysColor(COLOR_WINDOW)));
    // The transforms go from device to layout: bounds origin, HIMETRIC to device, margins in
    // HIMETRIC, then layout units to HIMETRIC (×5); a layout point at x 100 lands at box.left +
    // (500 + m.left) × sx.
    draw->translate(box.topLeft());
    draw->scale(sx, sy);
    draw->translate(m.left, m.top);
    draw->scale(1 / kUnit, 1 / kUnit);
    // The plain draw serves antialiased text, rotated or sheared transforms where whole device
    // rows do not apply, and text with no decorations.
    if (textAntialiasing_ || draw->transform().type() > QTransform::TxScale || !HasDecorations(Doc())) {
        Doc().documentLayout()->draw(draw, context);
    } else {
        // Decoration lines thinner than a device pixel come out of the painter partly transparent,
        // smoothed in effect, next to glyphs that are not. The text is drawn from a copy without
        // them, and they are drawn on whole device pixels.
        std::unique_ptr<QTextDocument> bare(Doc().clone());
        // The settings are set explicitly so the copy lays out with the same device, font, options
        // and width, and its lines match the original's.
        bare->setUndoRedoEnabled(false);
        bare->setDocumentMargin(Doc().documentMargin());
        bare->setUseDesignMetrics(true);
        bare->setDefaultFont(Doc().defaultFont());
        bare->setDefaultTextOption(Doc().defaultTextOption());
        // The paint device is set before the width, so the copy's first layout uses the layout
        // device's metrics.
        bare->documentLayout()->setPaintDevice(Doc().documentLayout()->paintDevice());
        bare->setTextWidth(Doc().textWidth());
        QTextCursor all(bare.get());
        all.select(QTextCursor::Document);
        QTextCharFormat plain;
        plain.setFontUnderline(false);
        plain.setFontStrikeOut(false);
        plain.setFontOverline(false);
        // Merging turns off only the three decoration flags; all other character formats, and so
        // the glyph positions, stay.
        all.mergeCharFormat(plain);
        bare->documentLayout()->draw(draw, context);
        // The decorations are taken from the original document, whose layout has the same lines as
        // the copy.
        DrawDecorations(Doc(), *draw, context.palette.color(QPalette::Text));
    }
    draw->restore();
    return S_OK;
}

HRESULT TTextServices::OnTxPropertyBitsChange(DWORD mask, DWORD bits) {
    // Only bits under mask change: bits_ 0b0110, mask 0b0011 and bits 0b0001 give 0b0101.
    bits_ = (bits_ & ~mask) | (bits & mask);
    if (!doc_)
        return S_OK;
    // A document not yet laid out is adopted again so its wrap option follows the new bits; a
    // laid-out one gets the option and a new layout through ApplyWrap, and Layout picks the
    // matching text width on its next call.
    if (unlaidOut_)
        Adopt(std::move(doc_));
    else
        ApplyWrap(Doc());
    return S_OK;
}

// Reads an IStream offered as VT_UNKNOWN to its end, with the same size cap as StreamIn, and loads
// it; the code page is not used.
HRESULT TTextServices::Open(VARIANT* source, LONG flags, LONG) {
    if (!source)
        return E_INVALIDARG;
    // A file name would make the services open files; they read only what their host hands them.
    if (source->vt != VT_UNKNOWN)
        return E_NOTIMPL;
    if (!source->punkVal)
        return E_INVALIDARG;
    ComPtr<IStream> stream;
    const HRESULT qi = source->punkVal->QueryInterface(
        IID_IStream, reinterpret_cast<void**>(stream.ReleaseAndGetAddressOf()));
    if (FAILED(qi))
        return qi;
    std::string data;
    std::uint8_t buffer[kStreamChunk];
    for (;;) {
        ULONG got = 0;
        const HRESULT hr = stream->Read(buffer, kStreamChunk, &got);
        if (FAILED(hr))
            return hr;
        if (got == 0)
            break;
        if (got > ULONG(kStreamChunk))
            return E_OUTOFMEMORY;
        if (data.size() + got > kTextServicesMaxStream)
            return RTF_E_TOOLARGE;
        data.append(reinterpret_cast<const char*>(buffer), got);
    }
    // Any format other than tomText in the low four bits asks for RTF, which Load still reads as
    // plain text if it does not look like RTF.
    const bool rtf = (flags & 0xF) != tomText;
    return Load(data, rtf);
}

// Writes the whole text in one Write call and returns its result; tomText gives ANSI plain text,
// any other format RTF.
HRESULT TTextServices::Save(VARIANT* target, LONG flags, LONG) {
    if (!target)
        return E_INVALIDARG;
    if (target->vt != VT_UNKNOWN)
        return E_NOTIMPL;
    if (!target->punkVal)
        return E_INVALIDARG;
    ComPtr<IStream> stream;
    const HRESULT qi = target->punkVal->QueryInterface(
        IID_IStream, reinterpret_cast<void**>(stream.ReleaseAndGetAddressOf()));
    if (FAILED(qi))
        return qi;
    std::string data;
    if ((flags & 0xF) == tomText) {
        const QByteArray text = EncodeAnsi(Doc().toPlainText());
        data.assign(text.constData(), std::size_t(text.size()));
    } else {
        TRtfWriteOptions o;
        o.UnitsPerTwip = kUnitsPerTwip;
        data = WriteRtf(Doc(), o);
    }
    ULONG written = 0;
    return stream->Write(data.data(), ULONG(data.size()), &written);
}
