// Rich and plain text objects: the text view's life, rendering at the target's pixel size and zoom,
// aliased glyphs, and the rich-text command.
#include "TextFixtures.h"

#include "base/Graphics.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"

#include <QtTest>

namespace {

// A surface as the label window paints: millimetres, page scale zoom / 4 on a 96 dpi bitmap.
struct TSurface {
    QImage Image;
    std::unique_ptr<gp::Graphics> Graphics;
    explicit TSurface(float Scale, int W = 600, int H = 600) : Image(gp::NewBitmap(W, H, 96, 96)) {
        Graphics = std::make_unique<gp::Graphics>(&Image);
        Graphics->SetPageUnit(gp::Unit::Millimetre);
        Graphics->SetPageScale(Scale);
    }
};

std::unique_ptr<TDrawRichText> MakeRich(float W, float H, const QByteArray& Rtf) {
    auto r = std::make_unique<TDrawRichText>();
    r->X = 5;
    r->Y = 5;
    r->Width = W;
    r->Height = H;
    r->SetRtfText(Rtf);
    return r;
}

// The rows with ink, grouped into lines of text: first and last row and rightmost inked column.
struct TBand {
    int Top, Bottom, Right;
};
QList<TBand> InkBands(const QImage& Img) {
    QList<TBand> bands;
    bool inBand = false;
    for (int y = 0; y < Img.height(); ++y) {
        int right = -1;
        for (int x = 0; x < Img.width(); ++x)
            if (qAlpha(Img.pixel(x, y)))
                right = x;
        if (right >= 0) {
            if (!inBand)
                bands.append({y, y, right});
            bands.last().Bottom = y;
            bands.last().Right = std::max(bands.last().Right, right);
        }
        inBand = right >= 0;
    }
    return bands;
}

} // namespace

class TstRichText : public QObject {
    Q_OBJECT

  private slots:
    void viewFollowsText() {
        TDrawRichText r;
        QCOMPARE(r.Kind, okRichText);
        QCOMPARE(r.FrontColor1, TColor(0));
        QVERIFY(!r.TextView);
        r.SetRtfText(RichTextSample);
        IQuorbelView* first = r.TextView.Get();
        QVERIFY(first);
        r.SetRtfText(RichTextSample); // same bytes: the view stays
        QCOMPARE(r.TextView.Get(), first);
        r.SetRtfText(PlainRtf("Other", 20));
        QVERIFY(r.TextView);
        QCOMPARE(r.RtfText, PlainRtf("Other", 20));
        // Text the reader cannot make sense of is still accepted by the library.
        r.SetRtfText("{\\rtf1 unbalanced {{{");
        QVERIFY(r.TextView);
    }

    void tinyObjectDrawsNothing_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::newRow("narrow") << 0.005f << 20.0f;
        QTest::newRow("low") << 20.0f << 0.009f;
        QTest::newRow("empty") << 0.0f << 0.0f;
        QTest::newRow("negative") << -10.0f << 10.0f;
    }
    void tinyObjectDrawsNothing() {
        QFETCH(float, width);
        QFETCH(float, height);
        const auto r = MakeRich(width, height, RichTextSample);
        TSurface s(1);
        QVERIFY(r->RenderBitmap(*s.Graphics).isNull());
        r->Draw(*s.Graphics);
        QVERIFY(InkBands(s.Image).isEmpty());
    }

    // The bitmap has the frame's size in device pixels, and the lines break at the same words.
    void lineBreaksKeepAtZoom() {
        const auto r = MakeRich(20, 40, PlainRtf("one two three four five six seven", 24));
        TSurface at100(1), at200(2);
        const QImage a = r->RenderBitmap(*at100.Graphics), b = r->RenderBitmap(*at200.Graphics);
        QCOMPARE(a.size(), QSize(76, 152)); // ceil(20 mm and 40 mm at 96 dpi)
        QCOMPARE(b.size(), QSize(152, 303));
        const QList<TBand> la = InkBands(a), lb = InkBands(b);
        QVERIFY(la.size() >= 3);
        QCOMPARE(lb.size(), la.size());
        for (int i = 0; i < la.size(); ++i) {
            QVERIFY2(std::abs(lb[i].Right - 2 * la[i].Right) <= 4, qPrintable(QString("line %1").arg(i)));
            QVERIFY(std::abs(lb[i].Top - 2 * la[i].Top) <= 4);
        }
    }

    // Rotation turns the finished bitmap only: the layout is that of the unrotated frame.
    void rotationDoesNotChangeLayout() {
        const auto r = MakeRich(30, 15, RichTextSample);
        TSurface plain(1), turned(1);
        turned.Graphics->RotateWorldTransform(30);
        r->Angle = 30;
        QCOMPARE(r->RenderBitmap(*turned.Graphics), r->RenderBitmap(*plain.Graphics));
        // And drawing leaves the target's transform as it was.
        const QTransform before = turned.Graphics->WorldTransform();
        r->Draw(*turned.Graphics);
        QCOMPARE(turned.Graphics->WorldTransform(), before);
    }

    // Underlined, coloured, mixed sizes: every pixel is fully inked or empty.
    void glyphsAreAliased_data() {
        QTest::addColumn<float>("scale");
        QTest::newRow("100 %") << 1.0f;
        QTest::newRow("400 %") << 4.0f;
    }
    void glyphsAreAliased() {
        QFETCH(float, scale);
        const auto r = MakeRich(40, 10, RichTextSample);
        TSurface s(scale);
        const QImage bitmap = r->RenderBitmap(*s.Graphics);
        int inked = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) {
                const int a = qAlpha(bitmap.pixel(x, y));
                QVERIFY2(a == 0 || a == 255, qPrintable(QString("alpha %1 at %2, %3").arg(a).arg(x).arg(y)));
                inked += a == 255;
            }
        QVERIFY(inked > 50);
    }

    void drawPutsTextIntoFrame() {
        const auto r = MakeRich(40, 10, RichTextSample);
        r->X = 50;
        r->Y = 60;
        TSurface s(1);
        r->Draw(*s.Graphics);
        const QList<TBand> bands = InkBands(s.Image);
        QVERIFY(!bands.isEmpty());
        const double px = 96 / 25.4;
        QVERIFY(bands.first().Top >= int(60 * px) - 1);
        QVERIFY(bands.last().Bottom <= int(70 * px) + 1);
    }

    // A text box is clear until it has a format of its own: the solid filling, outline and shadow
    // that other writers store with every text draw nothing. Given one, the box lies under the text.
    void fillingUnderTheText() {
        const auto r = MakeRich(40, 10, RichTextSample);
        r->X = 50;
        r->Y = 60;
        r->FrontFilling = fkSolid;
        r->FrontColor1 = 0x0000FF; // red, 0x00BBGGRR
        r->SetPenStyle(0);
        r->ShadowFilling = fkSolid;
        r->ShadowOfset = 3;
        const double px = 96 / 25.4;
        const QPoint corner(int(51 * px), int(69 * px)); // inside the frame, below the text
        const QPoint shadow(int(92 * px), int(65 * px)); // right of the frame, where the shadow falls
        {
            TSurface s(1);
            r->Draw(*s.Graphics);
            QCOMPARE(qAlpha(s.Image.pixel(corner)), 0);
            QCOMPARE(qAlpha(s.Image.pixel(shadow)), 0);
            QVERIFY(!InkBands(s.Image).isEmpty());
        }
        r->BoxFormat = true;
        TSurface s(1);
        r->Draw(*s.Graphics);
        QCOMPARE(QColor(s.Image.pixel(corner)), QColor(255, 0, 0));
        QCOMPARE(qAlpha(s.Image.pixel(int(49 * px), int(65 * px))), 0); // outside the frame
        QCOMPARE(QColor(s.Image.pixel(shadow)), QColor(224, 224, 224));
        QVERIFY(!InkBands(s.Image).isEmpty());
    }

    void commandSwapsText() {
        const auto r = MakeRich(40, 10, PlainRtf("Before", 20));
        TDrawRichTextCmd cmd(r.get(), PlainRtf("After", 20));
        auto inverse = cmd.Execute();
        QCOMPARE(r->RtfText, PlainRtf("After", 20));
        QCOMPARE(inverse->Kind, ckText);
        inverse->Execute();
        QCOMPARE(r->RtfText, PlainRtf("Before", 20));
    }

    void copiesKeepText() {
        const auto r = MakeRich(40, 10, RichTextSample);
        r->BoxFormat = true;
        const auto rc = r->Clone();
        QCOMPARE(static_cast<TDrawRichText*>(rc.get())->RtfText, RichTextSample);
        QVERIFY(static_cast<TDrawRichText*>(rc.get())->BoxFormat);
        QVERIFY(static_cast<TDrawRichText*>(rc.get())->TextView.Get() != r->TextView.Get());

        TDrawText t;
        QCOMPARE(t.Kind, okText);
        QCOMPARE(t.PenColor, TColor(0xFF000000));
        t.Text = QStringLiteral("Plain");
        t.SetRect(QRect(10, 10, 60, 20));
        auto tc = t.Clone();
        t.Text = QStringLiteral("Changed");
        QCOMPARE(static_cast<TDrawText*>(tc.get())->Text, QStringLiteral("Plain"));
        TSurface s(1);
        tc->Draw(*s.Graphics);
        QVERIFY(!InkBands(s.Image).isEmpty());
    }
};

QTEST_MAIN(TstRichText)
#include "tst_richtext.moc"
