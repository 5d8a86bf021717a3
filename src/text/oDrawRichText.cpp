#include "text/oDrawRichText.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "objects/DrawObjectUtil.h"
#include "richtext/RtfErrors.h"
#include "richtext/RtfReader.h"
#include "richtext/TextServices.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// Glyphs too large for the glyph cache (text at 400 % and more) are filled as outlines, which
// come out with smoothed edges even when glyph smoothing is off. Every partly covered pixel is made
// fully covered or empty, so the whole text is aliased alike at every zoom. Underlines and lines
// through the text no longer need this: the text library draws them on whole pixels.
void SnapAlpha(QImage& Bitmap) {
    for (int y = 0; y < Bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(Bitmap.scanLine(y));
        for (int x = 0; x < Bitmap.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a == 0 || a == 255)
                continue;
            line[x] = a >= 128 ? (qUnpremultiply(line[x]) | 0xFF000000u) : 0u;
        }
    }
}

} // namespace

QString RichTextFault(HRESULT Code) {
    switch (static_cast<std::uint32_t>(Code)) {
    case static_cast<std::uint32_t>(RTF_E_TOODEEP):
        return QCoreApplication::translate("Zarvello", "rich text nested deeper than %1 groups")
            .arg(kRtfMaxGroupDepth);
    case static_cast<std::uint32_t>(RTF_E_TOOLARGE):
        return QCoreApplication::translate("Zarvello", "rich text larger than %1 MB")
            .arg(kTextServicesMaxStream >> 20);
    case static_cast<std::uint32_t>(RTF_E_NOTRTF):
        return QCoreApplication::translate("Zarvello", "rich text that starts like RTF but is none");
    default:
        return {};
    }
}

ComPtr<IQuorbelView> BuildTextView(const QByteArray& Rtf) {
    ComPtr<IStream> stream = TMemoryStream::Create(std::vector<std::uint8_t>(Rtf.begin(), Rtf.end()));
    ComPtr<IQuorbelView> view;
    HRESULT hr = CreateQuorbelView(view.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw EOleSysError(hr);
    hr = view->LoadStream(stream.Get());
    if (FAILED(hr)) {
        // The text's own faults are said in words; anything else is the system's.
        const QString fault = RichTextFault(hr);
        if (!fault.isEmpty())
            throw EReadError(fault);
        throw EOleSysError(hr);
    }
    return view;
}

TDrawRichText::TDrawRichText(TDrawObjects* AOwner) : TDrawObject(AOwner) {
    Kind = okRichText;
    FrontColor1 = 0;
    // A text box is clear until the user gives it a filling.
    FrontFilling = fkNone;
}

TDrawRichText::~TDrawRichText() {
    TextView.Reset();
}

void TDrawRichText::SetRtfText(const QByteArray& Rtf) {
    if (Rtf == RtfText)
        return;
    TextView.Reset();
    RtfText = Rtf;
    TextView = BuildTextView(Rtf);
}

void TDrawRichText::AssignObject(const TDrawObject& Source) {
    TDrawObject::AssignObject(Source);
    if (const auto* src = dynamic_cast<const TDrawRichText*>(&Source)) {
        BoxFormat = src->BoxFormat;
        SetRtfText(src->RtfText);
    }
}

std::unique_ptr<TDrawObject> TDrawRichText::Clone() const {
    auto r = std::make_unique<TDrawRichText>();
    r->AssignObject(*this);
    return r;
}

bool TDrawRichText::IsInsideBand(const QPointF& A, const QPointF& B) const {
    return FrameInsideBand(*this, A, B);
}

bool TDrawRichText::Measure(QPointF Size, QSize& Pixels, ContentArea& Area) const {
    const double width = Width, height = Height;
    if (!TextView || !(width >= 0.01) || !(height >= 0.01))
        return false;
    const double cw = std::ceil(Size.x()), ch = std::ceil(Size.y());
    // A bitmap larger than any screen or printer page is a broken frame, not something to allocate.
    constexpr double kMaxSide = 32767;
    if (!(cw >= 1) || !(ch >= 1) || cw > kMaxSide || ch > kMaxSide)
        return false;
    Pixels = QSize(int(cw), int(ch));
    // The text is set for the frame's width in device pixels, measured against the screen as the
    // text services expect; they only ask the measuring surface for its resolution.
    thread_local QImage measure = gp::NewBitmap(1, 1, ScreenDpi, ScreenDpi);
    QPainter dc(&measure);
    const double zoom = Pixels.width() * 25.4 / ScreenDpi / width;
    OleCheck(TextView->ViewArea(&dc, Pixels.width(), 1, 0, zoom, &Area));
    return true;
}

QImage TDrawRichText::RenderBitmap(const gp::Graphics& Graphics) const {
    // The page mapping alone: the text is laid out for the unrotated size in device pixels, the
    // screen's own pixels on a high-density screen (a surface with a device pixel ratio).
    const qreal ratio = Graphics.Device() ? Graphics.Device()->devicePixelRatio() : 1;
    QSize pixels;
    ContentArea area{};
    if (!Measure(Graphics.PageToDevice(QPointF(Width, Height)) * ratio, pixels, area))
        return {};
    const int wp = pixels.width(), hp = pixels.height();

    QImage bitmap = gp::NewBitmap(wp, hp, ScreenDpi, ScreenDpi);
    QPainter dc(&bitmap);
    // Rich text is always rasterised without font smoothing: edges stay crisp when the bitmap is
    // stretched onto the page and printed.
    dc.setRenderHint(QPainter::TextAntialiasing, false);
    dc.setRenderHint(QPainter::Antialiasing, false);
    OleCheck(TextView->Draw(&dc, 0, 0, &area));
    dc.end();
    SnapAlpha(bitmap);
    return bitmap;
}

void TDrawRichText::DrawBox(gp::Graphics& Graphics) const {
    if (!BoxFormat)
        return;
    PaintShadow(Graphics);
    PaintFace(Graphics);
}

void TDrawRichText::Draw(gp::Graphics& Graphics) const {
    DrawBox(Graphics);
    const QImage bitmap = RenderBitmap(Graphics);
    if (bitmap.isNull())
        return;
    const QTransform saved = Graphics.WorldTransform();
    EnterLocalSpace(Graphics);
    Graphics.DrawImage(bitmap, QRectF(0, 0, Width, Height));
    Graphics.SetWorldTransform(saved);
}

void TDrawRichText::DrawSelection(gp::Graphics& Graphics, bool Several) const {
    if (State != osSelected)
        return;
    Draw(Graphics);
    TDrawObject::DrawSelection(Graphics, Several);
}

std::unique_ptr<TUndoCmd> TDrawRichTextCmd::Execute() {
    auto inverse = std::make_unique<TDrawRichTextCmd>(Obj, Obj->RtfText);
    Obj->SetRtfText(RtfText);
    return inverse;
}
