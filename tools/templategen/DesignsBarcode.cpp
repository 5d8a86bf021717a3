#include "Designs.h"
#include "Shapes.h"

#include "barcode/oDrawBarcode.h"
#include "document/oMediaProject.h"
#include "text/oDrawRichText.h"

namespace {

constexpr TColor kOutline = Rgb(128, 128, 128);
constexpr TColor kInk = Rgb(28, 32, 38);

// A sheet of rounded labels on A4: Columns × Rows by the pitch, the grid centred on the sheet.
std::unique_ptr<TMediaBody> Sheet(const QString& Name, float W, float H, float Radius, int Columns, int Rows,
                                  float PitchX, float PitchY) {
    auto b = std::make_unique<TMediaBody>();
    b->Name = Name;
    b->OutlineColor = kOutline;
    b->FillColor = Rgb(255, 255, 255);
    b->Width = W;
    b->Height = H;
    AddRoundedRect(*b, W, H, Radius);
    const float left = (210 - (Columns - 1) * PitchX - W) / 2, top = (297 - (Rows - 1) * PitchY - H) / 2;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            b->AddOrigin({left + c * PitchX, top + r * PitchY});
    b->PaperName = QStringLiteral("A4");
    b->PaperWidth = 210;
    b->PaperHeight = 297;
    return b;
}

TDrawBarcode& AddBarcode(TDrawObjects& L, const QRectF& Frame, const char* Kind, const QString& Data,
                         bool Text = true) {
    auto b = std::make_unique<TDrawBarcode>(&L);
    TBarcodeSettings s;
    s.Kind = QString::fromLatin1(Kind);
    s.Data = Data;
    s.ShowText = Text;
    b->SetSettings(s);
    b->SetRect(Frame);
    b->PenColor = kInk;
    TDrawBarcode& ref = *b;
    L.Add(std::move(b));
    return ref;
}

TMediaVersion& OneVersion(TMediaProject& P, const QString& ItemName, const QString& LabelName,
                          std::unique_ptr<TMediaBody> Body, const QString& VersionName) {
    auto item = std::make_unique<TMediaObject>();
    item->Name = ItemName;
    auto label = std::make_unique<TMediaLabel>();
    label->Name = LabelName;
    label->Body = std::move(Body);
    auto v = std::make_unique<TMediaVersion>();
    v->Name = VersionName;
    v->DrawObjects = std::make_unique<TDrawObjects>();
    // Paper white: the face is printed whole, and barcodes want the most contrast.
    v->BackgroundKind = bkColor;
    v->BackgroundColor = Rgb(255, 255, 255);
    v->BackgroundAlpha = 255;
    TMediaVersion& ref = *v;
    label->AddVersion(std::move(v));
    item->AddLabel(std::move(label));
    P.AddObject(std::move(item));
    return ref;
}

// A parcel label, 99.1 × 67.7 mm (eight to an A4 sheet): the service band, the sender, the
// recipient in large type, a QR Code that opens the tracking page, and the parcel number as a
// Code 128 across the foot, wide enough for a hand scanner at arm's length.
std::unique_ptr<TMediaProject> ShippingLabel() {
    auto p = NewProject(QStringLiteral("Shipping label"),
                        QStringLiteral("Parcel labels with a barcode and a QR Code"));
    TMediaVersion& v = OneVersion(
        *p, QStringLiteral("Parcels"), QStringLiteral("Shipping label"),
        Sheet(QStringLiteral("Shipping label 99.1 x 67.7 mm"), 99.1f, 67.7f, 3, 2, 4, 101.6f, 67.7f),
        QStringLiteral("Priority"));
    auto& L = *v.DrawObjects;
    Solid(AddRectangle(L, 0, 0, 99.1f, 8.5f), kInk);
    AddRichText(L, QRectF(3, 1.2f, 60, 6.5f),
                Rtf({{QStringLiteral("PRIORITY PARCEL"), 20, true, false, Rgb(255, 255, 255)}}));
    AddRichText(L, QRectF(66, 1.6f, 30, 6),
                Rtf({{QStringLiteral("1 of 1  ·  2.4 kg"), 15, false, false, Rgb(255, 210, 90)}}, 'r'));
    AddRichText(L, QRectF(3, 10, 64, 8),
                Rtf({{QStringLiteral("FROM  Korrimand Studio, 12 Mill Lane, Leeds LS1 4AB"), 13, false, false,
                      Rgb(90, 96, 104)}}));
    Solid(AddRectangle(L, 3, 17.5f, 64, 0.35f), Rgb(180, 184, 190));
    AddRichText(L, QRectF(3, 19, 64, 24),
                Rtf({{QStringLiteral("SHIP TO"), 14, true, false, Rgb(200, 60, 50)},
                     {QStringLiteral("Anna Lindqvist"), 26, true, false, kInk},
                     {QStringLiteral("48 Harbour Road"), 20, false, false, kInk},
                     {QStringLiteral("Bristol  BS1 5TT"), 20, true, false, kInk}}));
    // The tracking page: a QR Code of four modules to the millimetre and more, with its quiet zone.
    AddBarcode(L, QRectF(71, 11, 25, 25), "qr", QStringLiteral("https://track.example.org/ZV4471029383GB"),
               false);
    AddRichText(L, QRectF(69, 36.5f, 29, 5),
                Rtf({{QStringLiteral("Scan to track"), 12, false, true, Rgb(90, 96, 104)}}, 'c'));
    Solid(AddRectangle(L, 3, 43.5f, 93.1f, 0.35f), Rgb(180, 184, 190));
    AddBarcode(L, QRectF(6, 45.5f, 87.1f, 19.5f), "code128", QStringLiteral("ZV4471029383GB"));
    return p;
}

// A product sticker, 50 × 30 mm (thirty to an A4 sheet): the product and its weight over an
// EAN-13 at the size shops scan at the till.
std::unique_ptr<TMediaProject> ProductSticker() {
    auto p = NewProject(QStringLiteral("Product sticker"), QStringLiteral("Shop stickers with an EAN-13"));
    TMediaVersion& v =
        OneVersion(*p, QStringLiteral("Products"), QStringLiteral("Product sticker"),
                   Sheet(QStringLiteral("Product sticker 50 x 30 mm"), 50, 30, 2, 3, 9, 60, 31),
                   QStringLiteral("Honey"));
    auto& L = *v.DrawObjects;
    Linear(AddRectangle(L, 0, 0, 50, 7.5f), Rgb(250, 190, 40), Rgb(235, 150, 20), 0);
    AddRichText(L, QRectF(2, 1, 34, 6), Rtf({{QStringLiteral("Wildflower Honey"), 17, true, false, kInk}}));
    AddRichText(L, QRectF(35, 1.4f, 13, 5.5f), Rtf({{QStringLiteral("340 g"), 15, true, false, kInk}}, 'r'));
    AddBarcode(L, QRectF(4, 9, 42, 19.5f), "ean13", QStringLiteral("4006381333931"));
    return p;
}

} // namespace

std::vector<TDesign> BarcodeDesigns() {
    return {{QStringLiteral("Types/Paper/Shipping label.zvp"), ShippingLabel},
            {QStringLiteral("Types/Stickers/Product sticker.zvp"), ProductSticker}};
}
