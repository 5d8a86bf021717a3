// PDF and SVG come out as vectors, read back with tools that are not ours: pdffonts and pdftotext
// find the text as text, a rectangle's edge in a 1200 dpi rasterisation is one pixel sharp,
// pdfimages lists a picture at its own pixels and nothing else, and rsvg-convert draws the SVG
// clipped to the label. A print job's page keeps all of that and holds no transparency: what needs
// it is a picture of that part alone.
#include "printing/LabelExport.h"
#include "printing/VersionRender.h"

#include "PrintFixtures.h"
#include "base/Graphics.h"
#include "objects/oDrawImage.h"
#include "text/oDrawRichText.h"

#include <QFile>
#include <QPdfWriter>
#include <QtTest>

using namespace fixture;

namespace {

constexpr TColor kRedRef = 0x0000FF;

QString Run(const QString& Tool, const QStringList& Args) {
    QProcess p;
    p.start(Tool, Args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool Have(const char* Tool) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty();
}

// The rows of a listing below its two header lines.
QStringList Rows(const QString& Listing) {
    QStringList rows = Listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return rows.mid(2);
}

// An elliptic label 60 x 40 mm: a green rectangle over its left half (running out beyond the
// outline), a red one right of it that is half transparent, a blue one on the green that fades
// out, two words of rich text and a 64 x 48 pixel picture.
struct TDesign {
    TMediaBody Body;
    TMediaVersion Version;
    TDesign() {
        Body.Width = 60;
        Body.Height = 40;
        Body.AddClipper(std::make_unique<TArc>(0.f, 0.f, 60.f, 40.f, 0.f, 360.f));
        Version.DrawObjects = std::make_unique<TDrawObjects>();
        auto rect = [&](float X, float Y, float W, float H, TColor C, int Alpha) {
            auto r = std::make_unique<TDrawRectangle>(Version.DrawObjects.get());
            r->X = X;
            r->Y = Y;
            r->Width = W;
            r->Height = H;
            r->FrontColor1 = C;
            r->FrontAlpha1 = Alpha;
            Version.DrawObjects->Add(std::move(r));
        };
        rect(-5, -5, 35, 50, kGreen, 255);
        rect(36, 22, 16, 10, kRedRef, 128);
        // Blue fading out from left to right over the green: what Qt's PDF writer paints opaque.
        rect(6, 28, 18, 7, kBlue, 200);
        auto& fade = *Version.DrawObjects->Items(Version.DrawObjects->Count() - 1);
        fade.FrontFilling = fkBlend;
        fade.FrontColor2 = kBlue;
        fade.FrontAlpha2 = 40;
        auto text = std::make_unique<TDrawRichText>(Version.DrawObjects.get());
        text->X = 31;
        text->Y = 8;
        text->Width = 27;
        text->Height = 10;
        text->SetRtfText(
            R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\pard\f0\fs24 Zarvello labels\par})");
        Version.DrawObjects->Add(std::move(text));
        auto picture = std::make_unique<TDrawImage>(Version.DrawObjects.get());
        QImage pixels(64, 48, QImage::Format_ARGB32);
        pixels.fill(qRgb(0, 0, 255));
        picture->Image = std::make_unique<QImage>(pixels);
        picture->X = 8;
        picture->Y = 14;
        picture->Width = 16;
        picture->Height = 12;
        Version.DrawObjects->Add(std::move(picture));
    }
};

// The label drawn as a print job draws it: glyphs, and transparency flattened at Dpi.
void WriteFlattened(const TDesign& D, const QString& File, double Dpi) {
    QPdfWriter writer(File);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(60, 40), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    gp::Graphics g(&writer);
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetSmoothing(true);
    g.Painter().setRenderHint(QPainter::LosslessImageRendering);
    TDrawOptions o;
    o.Face = TFaceStyle::fsNone;
    o.GlyphText = true;
    o.Flatten = TFlatten::flTransparent;
    o.FlattenDpi = Dpi;
    DrawPrintedVersion(g, D.Body, &D.Version, {0, 0}, o);
}

// Pixels along the row at YMm between XFrom and XTo millimetres that are neither of the two
// colours on either side of an edge.
int Blurred(const QImage& Page, double PxPerMm, double YMm, double XFrom, double XTo, QRgb A, QRgb B) {
    int n = 0;
    const int y = int(YMm * PxPerMm);
    for (int x = int(XFrom * PxPerMm); x <= int(XTo * PxPerMm); ++x) {
        const QRgb c = Page.pixel(x, y) & 0xFFFFFF;
        if (!Near(c, A, 8) && !Near(c, B, 8))
            ++n;
    }
    return n;
}

// The ink of the text (dark pixels) in its frame, left of where the outline crosses it: its
// bounding box in mm.
QRectF TextInk(const QImage& Page, double PxPerMm) {
    QRectF box;
    for (int y = int(8 * PxPerMm); y < int(18 * PxPerMm); ++y)
        for (int x = int(31 * PxPerMm); x < int(50 * PxPerMm); ++x)
            if (qGray(Page.pixel(x, y)) < 100)
                box |= QRectF(x / PxPerMm, y / PxPerMm, 1 / PxPerMm, 1 / PxPerMm);
    return box;
}

} // namespace

class TestVectorOutput : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

  private slots:
    // A failed check keeps the files it read, to look at.
    void cleanup() {
        if (QTest::currentTestFailed() && dir_.autoRemove()) {
            dir_.setAutoRemove(false);
            qWarning("the files stay in %s", qPrintable(dir_.path()));
        }
    }

    void initTestCase() {
        if (!HavePoppler() || !Have("pdffonts") || !Have("pdftotext") || !Have("pdfimages"))
            QSKIP("poppler-utils is not installed");
    }

    void pdf_data() {
        QTest::addColumn<bool>("flattened");
        QTest::newRow("export") << false;
        QTest::newRow("print job") << true;
    }

    // Text as fonts and words, a sharp edge, and the picture at its own 64 x 48 pixels; the print
    // job has one more picture, the transparent rectangle over what lies under it, and no
    // transparency left.
    void pdf() {
        QFETCH(bool, flattened);
        TDesign d;
        const QString pdf = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        if (flattened)
            WriteFlattened(d, pdf, 300);
        else
            RenderLabel(d.Body, &d.Version, pdf, 300);

        const QStringList fonts = Rows(Run(QStringLiteral("pdffonts"), {pdf}));
        QVERIFY2(!fonts.isEmpty(), "no fonts: the text went in as something else");
        for (const QString& f : fonts)
            QVERIFY2(f.contains(QLatin1String(" yes ")), qPrintable(f)); // embedded
        const QString words = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(words.contains(QLatin1String("Zarvello")) && words.contains(QLatin1String("labels")),
                 qPrintable(words));

        const QStringList images = Rows(Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
        QStringList sizes;
        for (const QString& row : images) {
            const QStringList f = row.simplified().split(QLatin1Char(' '));
            if (f.value(2) == QLatin1String("image"))
                sizes << f.value(3) + QLatin1Char('x') + f.value(4);
        }
        // The picture at its own pixels; the fading rectangle (18 x 7 mm: at 300 dpi about 213 x 83
        // pixels) as a picture in both; the red one (16 x 10 mm: about 189 x 118) only in the job.
        const QString all = sizes.join(QLatin1Char(','));
        QCOMPARE(sizes.size(), flattened ? 3 : 2);
        QVERIFY2(sizes.contains(QLatin1String("64x48")), qPrintable(all));
        QVERIFY2(sizes.filter(QRegularExpression(QStringLiteral("^21[2-5]x8[2-5]$"))).size() == 1,
                 qPrintable(all));
        QCOMPARE(sizes.filter(QRegularExpression(QStringLiteral("^(18[89]|19[01])x(11[789]|120)$"))).size(),
                 flattened ? 1 : 0);
        QFile raw(pdf);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        if (flattened) {
            QVERIFY(!QString::fromLatin1(bytes).contains(QRegularExpression(QStringLiteral("/SMask \\d"))));
            QVERIFY(!QString::fromLatin1(bytes).contains(QRegularExpression(QStringLiteral("/ca 0\\.\\d"))));
        }

        const double k = 1200 / 25.4;
        const QImage page = Rasterise(pdf, 1, k);
        QVERIFY(!page.isNull());
        // The green rectangle's right edge at 30 mm, inside the outline.
        QVERIFY(Near(At(page, k, 29, 20), 0x00FF00));
        QVERIFY(Near(At(page, k, 31, 20), 0xFFFFFF));
        QVERIFY2(Blurred(page, k, 20, 29, 31, 0x00FF00, 0xFFFFFF) <= 1, "the edge is not sharp");
        // Half transparent red on white, whichever way it was drawn; and the picture.
        QVERIFY2(Near(At(page, k, 44, 27), qRgb(255, 127, 127), 6),
                 qPrintable(QString::number(At(page, k, 44, 27), 16)));
        QVERIFY(Near(At(page, k, 16, 20), qRgb(0, 0, 255)));
        // Clipped to the ellipse.
        QVERIFY(Near(At(page, k, 1, 1), 0xFFFFFF));

        // The label window's own drawing, on white paper.
        const double b = 1200 / 25.4;
        const QImage bitmap = RenderVersionImage(d.Body, &d.Version, 1200, TFaceStyle::fsNone);
        QImage onWhite(bitmap.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, bitmap);
        // The fading blue looks the same.
        for (double x : {8.0, 15.0, 22.0})
            QVERIFY2(Near(At(page, k, x, 31.5), At(onWhite, b, x, 31.5), 10),
                     qPrintable(QStringLiteral("%1: %2 instead of %3")
                                    .arg(x)
                                    .arg(At(page, k, x, 31.5), 6, 16)
                                    .arg(At(onWhite, b, x, 31.5), 6, 16)));
        // The glyphs sit where the bitmap puts them.
        const QRectF fromPdf = TextInk(page, k), fromBitmap = TextInk(onWhite, b);
        QVERIFY(!fromPdf.isEmpty());
        for (double delta : {fromPdf.left() - fromBitmap.left(), fromPdf.top() - fromBitmap.top(),
                             fromPdf.right() - fromBitmap.right(), fromPdf.bottom() - fromBitmap.bottom()})
            QVERIFY2(std::abs(delta) < 0.3, qPrintable(QStringLiteral("pdf %1,%2 %3x%4, bitmap %5,%6 %7x%8")
                                                           .arg(fromPdf.x())
                                                           .arg(fromPdf.y())
                                                           .arg(fromPdf.width())
                                                           .arg(fromPdf.height())
                                                           .arg(fromBitmap.x())
                                                           .arg(fromBitmap.y())
                                                           .arg(fromBitmap.width())
                                                           .arg(fromBitmap.height())));
    }

    void background_data() {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("opaque") << 255 << 0 << qRgb(255, 0, 0);
        QTest::newRow("half transparent") << 128 << 1 << qRgb(255, 127, 127);
    }

    // A background colour in a print job: an opaque one stays a vector fill, a transparent one goes
    // in as a picture over white paper, and neither leaves transparency in the file.
    void background() {
        QFETCH(int, alpha);
        QFETCH(int, pictures);
        QFETCH(QRgb, colour);
        TDesign d;
        d.Version.DrawObjects = std::make_unique<TDrawObjects>();
        d.Version.BackgroundKind = bkColor;
        d.Version.BackgroundColor = kRedRef;
        d.Version.BackgroundAlpha = alpha;
        const QString pdf = dir_.filePath(QStringLiteral("background-%1.pdf").arg(alpha));
        WriteFlattened(d, pdf, 150);
        const QStringList images = Rows(Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
        QCOMPARE(images.size(), pictures);
        QFile raw(pdf);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(
            !QString::fromLatin1(raw.readAll()).contains(QRegularExpression(QStringLiteral("/ca 0\\.\\d"))));
        const double k = 150 / 25.4;
        const QImage page = Rasterise(pdf, 1, k);
        QVERIFY2(Near(At(page, k, 30, 20), colour, 6), qPrintable(QString::number(At(page, k, 30, 20), 16)));
    }

    // A print's text stays in its frame: four lines in a frame two lines high are cut at its lower
    // edge, a word that fits is drawn whole, and both are text to pdftotext.
    void glyphsInFrame() {
        TMediaBody body;
        RectangleOutline(body, 60, 40);
        TMediaVersion version;
        version.DrawObjects = std::make_unique<TDrawObjects>();
        auto text = [&](float Y, float H, const char* Rtf) {
            auto t = std::make_unique<TDrawRichText>(version.DrawObjects.get());
            t->X = 5;
            t->Y = Y;
            t->Width = 50;
            t->Height = H;
            t->SetRtfText(Rtf);
            version.DrawObjects->Add(std::move(t));
        };
        text(3, 8, R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs24 Whole\par})");
        text(15, 9, R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs24 First\par Second\par Third\par Fourth\par})");
        const QString pdf = dir_.filePath(QStringLiteral("frames.pdf"));
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        writer.setPageSize(
            QPageSize(QSizeF(60, 40), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        {
            gp::Graphics g(&writer);
            SetUpPrintGraphics(g);
            TDrawOptions o;
            o.Face = TFaceStyle::fsNone;
            o.GlyphText = true;
            DrawPrintedVersion(g, body, &version, {0, 0}, o);
        }
        const QString words = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(words.contains(QLatin1String("Whole")) && words.contains(QLatin1String("First")),
                 qPrintable(words));

        const double k = 300 / 25.4;
        const QImage page = Rasterise(pdf, 1, k);
        QVERIFY(!page.isNull());
        // Dark pixels of the rows from Top to Bottom millimetres.
        auto ink = [&](double Top, double Bottom) {
            int n = 0;
            for (int y = int(Top * k); y < std::min(int(Bottom * k), page.height()); ++y)
                for (int x = 0; x < page.width(); ++x)
                    n += qGray(page.pixel(x, y)) < 128;
            return n;
        };
        QVERIFY(ink(3, 11) > 0);
        QVERIFY(ink(15, 24) > 0);
        // Nothing between the frames, and nothing below the second one.
        QCOMPARE(ink(11.1, 14.9), 0);
        QCOMPARE(ink(24.1, 40), 0);
    }

    // Shapes and glyphs as paths, the picture embedded at its own pixels, the design clipped to
    // the outline: what rsvg-convert draws from it.
    void svg() {
        if (!Have("rsvg-convert"))
            QSKIP("rsvg-convert (librsvg2-bin) is not installed");
        TDesign d;
        const QString svg = dir_.filePath(QStringLiteral("label.svg"));
        RenderLabel(d.Body, &d.Version, svg, 300);
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("width=\"60mm\" height=\"40mm\""));
        QVERIFY(bytes.contains("<clipPath"));
        QVERIFY(!bytes.contains("<text"));
        QCOMPARE(bytes.count("<image "), 1);
        QVERIFY(bytes.contains("width=\"64\" height=\"48\""));

        const QString png = dir_.filePath(QStringLiteral("label.png"));
        QProcess p;
        p.start(QStringLiteral("rsvg-convert"),
                {QStringLiteral("-w"), QStringLiteral("600"), QStringLiteral("-o"), png, svg});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QImage image(png);
        QCOMPARE(image.size(), QSize(600, 400));
        const double k = 10;
        auto at = [&](double X, double Y) { return image.pixel(int(X * k), int(Y * k)); };
        QCOMPARE(qAlpha(at(1, 1)), 0); // outside the ellipse: clipped
        QVERIFY(Near(at(4, 20) & 0xFFFFFF, 0x00FF00, 8));
        QVERIFY(Near(at(16, 20) & 0xFFFFFF, qRgb(0, 0, 255), 8));
        QVERIFY(std::abs(qAlpha(at(44, 27)) - 128) <= 2); // the red at half
        QVERIFY(Near(at(44, 27) & 0xFFFFFF, qRgb(255, 0, 0), 8));
        // The words are there as shapes.
        int ink = 0;
        for (int y = 80; y < 180; ++y)
            for (int x = 310; x < 580; ++x)
                ink += qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 100;
        QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
    }
};

QTEST_MAIN(TestVectorOutput)
#include "tst_vectoroutput.moc"
