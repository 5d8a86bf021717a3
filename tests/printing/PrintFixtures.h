// A small project for the print tests and the readers of what a print produced: pdfinfo for page
// counts and sizes, pdftoppm for the pixels.
#pragma once

#include "document/oMediaProject.h"
#include "objects/oDrawRectangle.h"

#include "../FakeTranslation.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <cmath>

namespace fixture {

constexpr TColor kGreen = 0x00FF00, kBlue = 0xFF0000;

// Body becomes a plain rectangle of W x H mm.
inline void RectangleOutline(TMediaBody& Body, float W, float H) {
    Body.Width = W;
    Body.Height = H;
    Body.AddClipper(std::make_unique<TLine>(0.f, 0.f, W, 0.f));
    Body.AddClipper(std::make_unique<TLine>(W, 0.f, W, H));
    Body.AddClipper(std::make_unique<TLine>(W, H, 0.f, H));
    Body.AddClipper(std::make_unique<TLine>(0.f, H, 0.f, 0.f));
}

// A 40 x 30 mm label at three places of a sheet: green on its top half, and on its bottom half a
// blue rectangle on a hidden layer, so the paper shows there.
inline std::unique_ptr<TMediaLabel> Label(const QString& Name, bool Printable) {
    auto label = std::make_unique<TMediaLabel>();
    label->Name = Name;
    label->Printable = Printable;
    auto body = std::make_unique<TMediaBody>();
    RectangleOutline(*body, 40, 30);
    for (QPointF o : {QPointF(10, 10), QPointF(60, 10), QPointF(10, 50)})
        body->AddOrigin({float(o.x()), float(o.y())});
    label->Body = std::move(body);
    auto v = std::make_unique<TMediaVersion>();
    v->Name = Name + QStringLiteral(" front");
    v->DrawObjects = std::make_unique<TDrawObjects>();
    auto rect = [&](float Y, TColor C, int Layer) {
        auto r = std::make_unique<TDrawRectangle>(v->DrawObjects.get());
        r->X = -1;
        r->Y = Y;
        r->Width = 42;
        r->Height = 16;
        r->FrontColor1 = C;
        r->Layer = Layer;
        v->DrawObjects->Add(std::move(r));
    };
    rect(-1, kGreen, 0);
    rect(15, kBlue, 1);
    v->DrawObjects->Layers.Layer(1)->Visible = false;
    label->AddVersion(std::move(v));
    return label;
}

inline std::unique_ptr<TMediaProject> Project(bool FirstPrintable = true, bool SecondPrintable = false) {
    auto p = std::make_unique<TMediaProject>();
    auto item = std::make_unique<TMediaObject>();
    item->AddLabel(Label(QStringLiteral("Card"), FirstPrintable));
    item->AddLabel(Label(QStringLiteral("Tag"), SecondPrintable));
    p->AddObject(std::move(item));
    return p;
}

inline bool HavePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString PdfInfo(const QString& Pdf, const QString& Key) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {Pdf});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m =
        QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(Key), QRegularExpression::MultilineOption)
            .match(out);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

inline int PageCount(const QString& Pdf) {
    return PdfInfo(Pdf, QStringLiteral("Pages")).toInt();
}

// The page size in millimetres.
inline QSizeF PageSizeMm(const QString& Pdf) {
    const auto m = QRegularExpression(QStringLiteral(R"(([\d.]+) x ([\d.]+) pts)"))
                       .match(PdfInfo(Pdf, QStringLiteral("Page size")));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}

// Page Page of the PDF at PxPerMm pixels a millimetre.
inline QImage Rasterise(const QString& Pdf, int Page, double PxPerMm) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(PxPerMm * 25.4), QStringLiteral("-f"),
             QString::number(Page), QStringLiteral("-l"), QString::number(Page),
             QStringLiteral("-singlefile"), QStringLiteral("-png"), Pdf, base});
    p.waitForFinished(60000);
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The part Area (millimetres from the paper's corner) of page Page at PxPerMm pixels a millimetre;
// Corner receives where pixel (0, 0) starts, Area's corner taken down to a whole pixel. A whole page
// at 600 dpi and more is too large to read.
inline QImage RasteriseArea(const QString& Pdf, int Page, double PxPerMm, const QRectF& Area,
                            QPointF* Corner = nullptr) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("area"));
    const QRect px(QPoint(int(std::floor(Area.left() * PxPerMm)), int(std::floor(Area.top() * PxPerMm))),
                   QSize(int(std::ceil(Area.width() * PxPerMm)), int(std::ceil(Area.height() * PxPerMm))));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(PxPerMm * 25.4), QStringLiteral("-f"),
             QString::number(Page), QStringLiteral("-l"), QString::number(Page), QStringLiteral("-x"),
             QString::number(px.x()), QStringLiteral("-y"), QString::number(px.y()), QStringLiteral("-W"),
             QString::number(px.width()), QStringLiteral("-H"), QString::number(px.height()),
             QStringLiteral("-singlefile"), QStringLiteral("-png"), Pdf, base});
    p.waitForFinished(60000);
    if (Corner)
        *Corner = QPointF(px.x() / PxPerMm, px.y() / PxPerMm);
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The colour at (X, Y) millimetres of a page rasterised at PxPerMm.
inline QRgb At(const QImage& Page, double PxPerMm, double X, double Y) {
    return Page.pixel(int(X * PxPerMm), int(Y * PxPerMm)) & 0xFFFFFF;
}

inline bool Near(QRgb A, QRgb B, int Tolerance = 24) {
    return std::abs(qRed(A) - qRed(B)) <= Tolerance && std::abs(qGreen(A) - qGreen(B)) <= Tolerance &&
           std::abs(qBlue(A) - qBlue(B)) <= Tolerance;
}

} // namespace fixture
