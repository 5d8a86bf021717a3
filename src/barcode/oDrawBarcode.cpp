#include "barcode/oDrawBarcode.h"

#include "base/Graphics.h"
#include "objects/DrawUtils.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The resolution of the stored picture, and the largest side it may take (a frame of 340 mm and
// more is stored at less).
constexpr double PictureDpi = 600;
constexpr int MaxPictureSide = 8000;
// Screen and preview surfaces draw at about 96 dpi; printer pages and exported pictures at 150 and
// more, where bar edges go on whole dots.
constexpr float SnapFromDpi = 150;

QColor ToQColor(gp::ARGB C) {
    return QColor::fromRgba(C);
}

} // namespace

TDrawBarcode::TDrawBarcode(TDrawObjects* AOwner) : TDrawImage(AOwner) {
    Kind = TObjectKind(okBarcode);
    // Bars in the outline colour (black) on no filling: the label shows through the gaps.
    FrontFilling = fkNone;
    SetSettings(settings_);
}

void TDrawBarcode::SetSettings(const TBarcodeSettings& Value) {
    settings_ = Value;
    TBarcodeSymbol s = EncodeBarcode(settings_);
    if (s.Valid) {
        symbol_ = std::move(s);
        error_.clear();
    } else {
        error_ = s.Error;
    }
}

QString TDrawBarcode::Caption() const {
    const TBarcodeKind* k = FindBarcodeKind(settings_.Kind);
    QString data = settings_.Data;
    data.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (data.size() > 40)
        data = data.left(39) + QChar(0x2026);
    return QStringLiteral("%1: %2").arg(k ? k->Name : settings_.Kind, data);
}

QString TDrawBarcode::DotsNote() const {
    if (std::abs(widthFactor_ - 1) <= 0.05)
        return {};
    const TBarcodeKind* k = FindBarcodeKind(settings_.Kind);
    // Only an encoded symbol is drawn with a factor, and only a known kind is encoded.
    const QString name = k ? k->Name : settings_.Kind;
    const long percent = std::lround(std::abs(widthFactor_ - 1) * 100);
    return (widthFactor_ > 1
                ? QCoreApplication::translate(
                      "Zarvello", "The bars of the %1 were rounded to whole printer dots: it is %2 % wider.")
                : QCoreApplication::translate(
                      "Zarvello",
                      "The bars of the %1 were rounded to whole printer dots: it is %2 % narrower."))
        .arg(name)
        .arg(percent);
}

void TDrawBarcode::PaintContent(QPainter& P, bool SnapToDots) const {
    const QSizeF frame(Width, Height);
    if (symbol_.Valid) {
        TBarcodePaint how;
        how.Ink = ToQColor(ColorToArgb(PenColor, std::uint8_t(std::clamp(PenAlpha, 0, 255))));
        how.Paper = FrontFilling == fkSolid ? ToQColor(ColorToArgb(FrontColor1, 255)) : QColor(Qt::white);
        how.FontFamily = settings_.FontFamily;
        how.SnapToDots = SnapToDots;
        widthFactor_ = PaintBarcode(P, symbol_, settings_, frame, how).WidthFactor;
        return;
    }
    widthFactor_ = 1;
    // Never a good symbol since it was read: the picture stored with it.
    if (Image && !Image->isNull()) {
        P.drawImage(QRectF(QPointF(0, 0), frame), *Image);
        return;
    }
    // A new barcode whose data was never valid: a hatched box that says why.
    P.save();
    const QRectF box(QPointF(0, 0), frame);
    P.fillRect(box, QBrush(QColor(150, 150, 150), Qt::BDiagPattern));
    P.setPen(QPen(QColor(120, 120, 120), 0));
    P.setBrush(Qt::NoBrush);
    P.drawRect(box);
    // The message at about 2.5 mm, laid out at a large size and scaled, so that it keeps its shape.
    constexpr double design = 100;
    const double size = std::min(2.5, std::max(0.1, double(Height) / 4));
    const double k = size / design;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(design));
    P.setFont(font);
    P.setPen(QColor(90, 0, 0));
    P.scale(k, k);
    const double margin = size / 2;
    P.drawText(QRectF(margin / k, margin / k, std::max(0.0, Width - 2 * margin) / k,
                      std::max(0.0, Height - 2 * margin) / k),
               Qt::AlignCenter | Qt::TextWordWrap, error_);
    P.restore();
}

void TDrawBarcode::Draw(gp::Graphics& Graphics) const {
    // Shadow and filling as for any framed shape (the outline only when its style shows one).
    TDrawObject::Draw(Graphics);
    if (Width <= 0 || Height <= 0)
        return;
    const QTransform saved = Graphics.WorldTransform();
    EnterLocalSpace(Graphics);
    PaintContent(Graphics.Painter(), Graphics.DpiX() >= SnapFromDpi);
    Graphics.SetWorldTransform(saved);
}

QByteArray TDrawBarcode::PictureKey() const {
    QByteArray key = settings_.ToJson();
    key += QByteArray::number(double(Width)) + ' ' + QByteArray::number(double(Height)) + ' ' +
           QByteArray::number(PenColor) + ' ' + QByteArray::number(PenAlpha) + ' ' +
           QByteArray::number(int(FrontFilling)) + ' ' + QByteArray::number(FrontColor1) + ' ' +
           QByteArray::number(symbol_.Valid);
    return key;
}

void TDrawBarcode::RefreshPicture() {
    // Without a symbol, the stored picture stays what it was (the last good symbol when read).
    if (!symbol_.Valid && Image && !Image->isNull())
        return;
    const QByteArray key = PictureKey();
    if (Image && key == pictureKey_)
        return;
    double dpi = PictureDpi;
    const double longest = std::max({double(Width), double(Height), 1.0});
    if (longest / 25.4 * dpi > MaxPictureSide)
        dpi = MaxPictureSide * 25.4 / longest;
    const double pxPerMm = dpi / 25.4;
    const int w = std::max(1, int(std::lround(Width * pxPerMm)));
    const int h = std::max(1, int(std::lround(Height * pxPerMm)));
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(FrontFilling == fkSolid ? ToQColor(ColorToArgb(FrontColor1, 255)) : QColor(Qt::transparent));
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(double(w) / std::max(0.001, double(Width)), double(h) / std::max(0.001, double(Height)));
        PaintContent(p, true);
    }
    widthFactor_ = 1;
    Image = std::make_unique<QImage>(std::move(image));
    // New pixels: the bytes read from the file no longer belong to them.
    ImagePng.clear();
    ImagePngKey = 0;
    ImageFault = pfNone;
    pictureKey_ = key;
}

void TDrawBarcode::AssignObject(const TDrawObject& Source) {
    // The frame, format, layer and lock; the picture only when it is what is drawn.
    TDrawObject::AssignObject(Source);
    if (const auto* src = dynamic_cast<const TDrawBarcode*>(&Source)) {
        FileName = src->FileName;
        settings_ = src->settings_;
        symbol_ = src->symbol_;
        error_ = src->error_;
        if (!symbol_.Valid && src->Image)
            Image = std::make_unique<QImage>(src->Image->copy());
        else
            Image.reset();
        ImagePng = symbol_.Valid ? QByteArray() : src->ImagePng;
        ImagePngKey = symbol_.Valid ? 0 : src->ImagePngKey;
        ImageFault = src->ImageFault;
        pictureKey_.clear();
    }
}

std::unique_ptr<TDrawObject> TDrawBarcode::Clone() const {
    auto b = std::make_unique<TDrawBarcode>();
    b->AssignObject(*this);
    return b;
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<TUndoCmd> TBarcodeCmd::Execute() {
    if (!Obj)
        return nullptr;
    auto inverse = std::make_unique<TBarcodeCmd>(Obj, Obj->Settings(), Name);
    Obj->SetSettings(Settings);
    return inverse;
}

bool TBarcodeCmd::Absorb(const TUndoCmd& Newer) {
    const auto* n = dynamic_cast<const TBarcodeCmd*>(&Newer);
    return n && n->Obj == Obj;
}

QStringList BarcodeDotsNotes(const TDrawObjects& List) {
    QStringList notes;
    for (const auto& o : List.Objects)
        if (const auto* b = dynamic_cast<const TDrawBarcode*>(o.get())) {
            const QString note = b->DotsNote();
            if (!note.isEmpty() && !notes.contains(note))
                notes << note;
        }
    return notes;
}

void RegisterBarcodeKind() {
    // A barcode drawn with the tool starts as a Code 128 of sample data, which shows what it is.
    RegisterObjectKind(okBarcode, [](TDrawObjects* o) {
        auto b = std::make_unique<TDrawBarcode>(o);
        TBarcodeSettings s = b->Settings();
        if (const TBarcodeKind* k = FindBarcodeKind(s.Kind))
            s.Data = k->Sample;
        b->SetSettings(s);
        return b;
    });
}
