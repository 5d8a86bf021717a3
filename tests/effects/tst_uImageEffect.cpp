// The image effect dialog driven as a user would: it opens on an effect, computes its preview off
// the GUI thread, hands the result to the picture as one undoable step, and keeps its hands off the
// picture on Cancel; plus the menu actions and their enabling.
#include "effects/uImageEffect.h"

#include "document/ProjectFile.h"
#include "effects/ImageFilters.h"
#include "objects/ImageEffectCmd.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawRectangle.h"
#include "undo/UndoMngr.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <random>

namespace {

// Builds an opaque image of pseudo-random colours: OR-ing 0xFF000000 sets alpha to 255 in every
// pixel, and the fixed-seed mt19937 makes equal seeds give equal pixels, so two dialogs built from
// Noise(W, H) see the same source.
QImage Noise(int W, int H, unsigned Seed = 7) {
    QImage image(W, H, QImage::Format_ARGB32);
    std::mt19937 gen(Seed);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            image.setPixel(x, y, gen() | 0xFF000000u);
    return image;
}

// A picture whose bitmap came from PNG bytes, as a loaded project gives it.
std::unique_ptr<TDrawImage> Picture(const QImage& Image) {
    auto p = std::make_unique<TDrawImage>();
    // The bitmap is taken back from encoded PNG bytes rather than assigned, so DecodePicture also
    // fills the picture's ImagePng, ImagePngKey and ImageFault fields.
    const QByteArray png = gp::EncodePng(Image);
    p->Image = DecodePicture(png, p->ImagePng, p->ImagePngKey, p->ImageFault);
    return p;
}

// A missing name calls qFatal, which ends the whole test run at once instead of letting a null
// widget be dereferenced later.
template <class T = QWidget> T* Child(QWidget& Dialog, const char* Name) {
    auto* w = Dialog.findChild<T*>(QString::fromLatin1(Name));
    if (!w)
        qFatal("no child %s", Name);
    return w;
}

// Runs F on the dialog ExecuteImageEffect shows, once it is up.
void WhenShown(const std::function<void(TfmImageEffect&)>& F) {
    // A zero timeout fires only once the event loop runs, which is inside the modal loop of
    // ExecuteImageEffect, so WhenShown must be called before ExecuteImageEffect; a failing QVERIFY
    // here returns from the lambda only.
    QTimer::singleShot(0, [F] {
        auto* d = qobject_cast<TfmImageEffect*>(QApplication::activeModalWidget());
        QVERIFY(d);
        F(*d);
    });
}

} // namespace

class TestImageEffect : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives the effect's page index, the slider's object name and its expected minimum,
    // maximum and starting value; for example, "gamma" expects slGamma on page 4, ranging 2 to 50
    // and starting at 10.
    void sliders_data() {
        QTest::addColumn<int>("effect");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::newRow("hue") << 1 << "slHue" << -180 << 180 << 0;
        QTest::newRow("saturation") << 1 << "slSaturation" << -100 << 100 << 1;
        QTest::newRow("lightness") << 1 << "slLightness" << -100 << 100 << 0;
        QTest::newRow("brightness") << 3 << "slBrightness" << -255 << 255 << 0;
        QTest::newRow("contrast") << 3 << "slContrast" << -100 << 100 << 0;
        QTest::newRow("gamma") << 4 << "slGamma" << 2 << 50 << 10;
        QTest::newRow("smooth") << 5 << "slDimension" << -5 << 50 << 1;
        QTest::newRow("blur") << 6 << "JvxSlider1" << 0 << 10 << 4;
        QTest::newRow("swirl") << 7 << "slLevel" << -100 << 100 << 0;
        QTest::newRow("water") << 8 << "slThreshold" << -100 << 100 << 0;
        QTest::newRow("noise") << 9 << "slRange" << 0 << 100 << 0;
        QTest::newRow("sharpen") << 12 << "slSharpness" << 1 << 20 << 11;
    }

    // Each slider sits on its effect's page with its range and start, its box showing the value.
    void sliders() {
        QFETCH(int, effect);
        QFETCH(QString, slider);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        TfmImageEffect d(Noise(8, 8), effect);
        auto* s = d.findChild<QSlider*>(slider);
        QVERIFY(s);
        // The slider's parent must be the tab page at the effect's index, which ties page order to
        // effect numbers.
        QCOMPARE(d.findChild<QTabWidget*>("pcEffect")->widget(effect), s->parentWidget());
        QCOMPARE(s->minimum(), min);
        QCOMPARE(s->maximum(), max);
        QCOMPARE(s->value(), value);
        // After the slider moves to its maximum, some spin box on the same page must show that
        // value; if several do, the last found is kept, since only its existence is checked.
        s->setValue(max);
        const QSpinBox* box = nullptr;
        for (auto* b : s->parentWidget()->findChildren<QSpinBox*>())
            if (b->value() == max)
                box = b;
        QVERIFY2(box, "the number box follows its slider");
    }

    // Opening on Blur computes the strength-4 blur at once, without blocking the window.
    void opensWithFirstPreview() {
        const QImage src = Noise(64, 48);
        TfmImageEffect d(src, ieBlur);
        QCOMPARE(Child<QComboBox>(d, "cmbEffects")->currentText(), QStringLiteral("Blur"));
        QCOMPARE(Child<QTabWidget>(d, "pcEffect")->currentIndex(), int(ieBlur));
        QVERIFY(d.WaitForPreview());
        QImage expected;
        // The expected image comes straight from the filter with strength 4, the blur slider's
        // starting value in sliders_data.
        QVERIFY(GaussianBlurFilter(expected, src, 4));
        QCOMPARE(d.ResultImage(), expected);
    }

    // A burst of slider moves settles on the preview of the last value.
    void newestValueWins() {
        const QImage src = Noise(400, 300);
        TfmImageEffect d(src, ieSwirl);
        auto* s = Child<QSlider>(d, "slLevel");
        // The 21 values -100, -90, …, 100 are set back to back without waiting, so only the last
        // one, 100, may decide the settled preview.
        for (int v = -100; v <= 100; v += 10)
            s->setValue(v);
        QVERIFY(d.WaitForPreview());
        QCOMPARE(Child<QSpinBox>(d, "edtLevel")->value(), 100);
        QCOMPARE(d.ResultImage(), ComputeImageEffect(src, ieSwirl, d.Settings()));
        // Pinning Level to 100 keeps the previous comparison from passing with some other
        // settings.
        QCOMPARE(d.Settings().Level, 100);
    }

    void tabsAndComboAgree_data() {
        QTest::addColumn<int>("effect");
        // Rows are named after EffectPage(e).Item for the effect they switch to.
        for (int e : {ieHueSaturation, ieInvert, ieGamma, ieWater, ieGrayscale, ieReverse})
            QTest::newRow(EffectPage(e).Item) << e;
    }

    void tabsAndComboAgree() {
        QFETCH(int, effect);
        const QImage src = Noise(40, 30);
        // Both dialogs start on ieOriginal; one is switched through the tab bar and the other
        // through the combo box, and each control must then follow the other.
        TfmImageEffect byTab(src, ieOriginal), byCombo(src, ieOriginal);
        auto* tabs = Child<QTabWidget>(byTab, "pcEffect");
        tabs->tabBar()->setCurrentIndex(effect);
        Child<QComboBox>(byCombo, "cmbEffects")->setCurrentIndex(effect);
        QCOMPARE(Child<QComboBox>(byTab, "cmbEffects")->currentIndex(), effect);
        QCOMPARE(Child<QTabWidget>(byCombo, "pcEffect")->currentIndex(), effect);
        QVERIFY(byTab.WaitForPreview());
        QVERIFY(byCombo.WaitForPreview());
        // Without this check, two null results would pass the equality below.
        QVERIFY(!byTab.ResultImage().isNull());
        QCOMPARE(byTab.ResultImage(), byCombo.ResultImage());
    }

    void okAppliesAndUndoRestoresBytes_data() {
        QTest::addColumn<int>("effect");
        QTest::addColumn<QRgb>("result"); // what the picture's (100, 150, 200, alpha 90) becomes
        QTest::newRow("Original") << int(ieOriginal) << qRgba(100, 150, 200, 90);
        // Invert takes each colour channel c to 255 - c (100 to 155, 150 to 105, 200 to 55) and
        // leaves alpha at 90.
        QTest::newRow("Invert") << int(ieInvert) << qRgba(155, 105, 55, 90);
        // 0.299 x 100 + 0.587 x 150 + 0.114 x 200 = 140.65
        QTest::newRow("Grayscale") << int(ieGrayscale) << qRgba(141, 141, 141, 90);
    }

    // OK gives the picture the effect's result, as one step that undo takes back to the very
    // bitmap and PNG bytes it had; redo brings the result again.
    void okAppliesAndUndoRestoresBytes() {
        QFETCH(int, effect);
        QFETCH(QRgb, result);
        QImage source(30, 20, QImage::Format_ARGB32);
        // A uniform fill with alpha 90 makes every pixel expect the same result, and it is not
        // opaque.
        source.fill(qRgba(100, 150, 200, 90));
        auto pic = Picture(source);
        // A QImage copy shares its cacheKey with the source until either is changed, so
        // before.cacheKey() identifies the picture's original bitmap.
        const QImage before = *pic->Image;
        const QByteArray png = pic->ImagePng;
        TUndoMngr undo;
        int changes = 0;
        // Only notifications whose kinds include ckImage are counted; the check below requires
        // exactly one of them.
        undo.OnChange = [&](TUndoCmdKinds k) { changes += k.Contains(ckImage); };
        WhenShown([](TfmImageEffect& d) { d.accept(); });
        QVERIFY(ExecuteImageEffect(nullptr, *pic, effect, undo));
        QCOMPARE(pic->Image->convertToFormat(QImage::Format_ARGB32).pixel(7, 5), result);
        // (29, 19) is the bottom-right corner of the 30 by 20 source.
        QCOMPARE(pic->Image->convertToFormat(QImage::Format_ARGB32).pixel(29, 19), result);
        // Even Original, whose pixels are unchanged, must leave a different bitmap in the picture.
        QVERIFY(pic->Image->cacheKey() != before.cacheKey());
        QCOMPARE(changes, 1);
        QVERIFY(undo.CanUndo());

        undo.Undo();
        // Undo must bring back the very bitmap that was there before, not an equal copy.
        QCOMPARE(pic->Image->cacheKey(), before.cacheKey());
        // The PNG derived from the restored bitmap and cached fields must match the bytes recorded
        // before the dialog opened.
        QCOMPARE(PicturePng(pic->Image.get(), pic->ImagePng, pic->ImagePngKey), png);
        undo.Redo();
        QVERIFY(pic->Image->cacheKey() != before.cacheKey());
        QCOMPARE(pic->Image->convertToFormat(QImage::Format_ARGB32).pixel(7, 5), result);
    }

    void cancelLeavesPicture() {
        auto pic = Picture(Noise(30, 20));
        QImage* bitmap = pic->Image.get();
        const qint64 key = bitmap->cacheKey();
        TUndoMngr undo;
        WhenShown([](TfmImageEffect& d) {
            // The hue is moved before Cancel, so the picture stays untouched even though a preview
            // differs from it.
            Child<QSlider>(d, "slHue")->setValue(90);
            d.reject();
        });
        QVERIFY(!ExecuteImageEffect(nullptr, *pic, ieHueSaturation, undo));
        QCOMPARE(pic->Image.get(), bitmap);
        QCOMPARE(pic->Image->cacheKey(), key);
        QVERIFY(!undo.CanUndo());
    }

    // OK as soon as a slider moved: the result of the new value, not of the one on screen.
    void okWaitsForNewestValue() {
        auto pic = Picture(Noise(300, 200));
        const QImage before = *pic->Image;
        TUndoMngr undo;
        WhenShown([](TfmImageEffect& d) {
            // OK follows the slider move at once, with no wait for the preview.
            Child<QSlider>(d, "slBrightness")->setValue(-40);
            d.accept();
        });
        QVERIFY(ExecuteImageEffect(nullptr, *pic, ieBrightnessContrast, undo));
        // Default settings with only Brightness changed must reproduce the dialog's result, so the
        // other defaults must match the dialog's starting values.
        TEffectSettings s;
        s.Brightness = -40;
        QCOMPARE(*pic->Image, ComputeImageEffect(before, ieBrightnessContrast, s));
    }

    void reverseTwiceRestores() {
        // With the odd width 31, column x mirrors to column 30 - x, and the middle column 15 stays
        // in place.
        auto pic = Picture(Noise(31, 9));
        const QImage before = *pic->Image;
        TUndoMngr undo;
        for (int i = 0; i < 2; ++i) {
            WhenShown([](TfmImageEffect& d) { d.accept(); });
            QVERIFY(ExecuteImageEffect(nullptr, *pic, ieReverse, undo));
            if (i == 0) {
                QCOMPARE(pic->Image->pixel(0, 4), before.pixel(30, 4));
            }
        }
        // Two Reverse steps must give back the exact source pixels.
        QCOMPARE(*pic->Image, before);
    }

    // Sharpness 8 has nothing to divide by: the dialog says so and OK changes nothing.
    void sharpenAtEightSaysSo() {
        auto pic = Picture(Noise(20, 20));
        const qint64 key = pic->Image->cacheKey();
        TUndoMngr undo;
        QString notice;
        WhenShown([&](TfmImageEffect& d) {
            Child<QSlider>(d, "slSharpness")->setValue(8);
            // A failed check here leaves only the lambda, so the notice is copied out and tested
            // after the dialog closes.
            QVERIFY(d.WaitForPreview());
            QVERIFY(d.ResultImage().isNull());
            notice = Child<QLabel>(d, "lblNotice")->text();
            d.accept();
        });
        // ExecuteImageEffect returns false although the dialog was accepted, because there is no
        // result to apply.
        QVERIFY(!ExecuteImageEffect(nullptr, *pic, ieSharpen, undo));
        QVERIFY(notice.contains(QStringLiteral("unchanged")));
        QCOMPARE(pic->Image->cacheKey(), key);
        QVERIFY(!undo.CanUndo());
    }

    void actions() {
        int opened = -1;
        QObject owner;
        // The actions are children of owner, so findChild reaches them by name; the callback
        // records the effect number of the action that fired.
        const QList<QAction*> list = CreateEffectActions(&owner, [&](int e) { opened = e; });
        QCOMPARE(list.size(), 15);
        auto find = [&](const char* Name) { return owner.findChild<QAction*>(QString::fromLatin1(Name)); };
        // Action names need not match the effects they open; the checks pin the mapping as it
        // stands, including that iconText drops the ampersand.
        QCOMPARE(find("actMosaic")->text(), QStringLiteral("&Smooth..."));
        QCOMPARE(find("actMosaic")->iconText(), QStringLiteral("Smooth..."));
        find("actSolarize")->trigger();
        QCOMPARE(opened, int(ieWater));
        QVERIFY(!find("actUnderlay")->isVisible());
        // The hidden action still fires its callback when triggered.
        find("actUnderlay")->trigger();
        QCOMPARE(opened, int(ieReverse));

        TDrawObjects objects;
        auto* pic = new TDrawImage(&objects);
        // objects owns both items through unique_ptr, and the raw pointers are kept only to set
        // their states.
        objects.Add(std::unique_ptr<TDrawObject>(pic));
        auto* rect = new TDrawRectangle(&objects);
        objects.Add(std::unique_ptr<TDrawObject>(rect));
        struct Case {
            TObjectState Pic, Rect;
            bool On;
        };
        // The actions are enabled only when the picture is selected and the rectangle is not;
        // nothing selected, or both selected, turns them off.
        for (const Case& c : {Case{osUnselected, osUnselected, false}, Case{osSelected, osUnselected, true},
                              Case{osSelected, osSelected, false}}) {
            pic->State = c.Pic;
            rect->State = c.Rect;
            UpdateEffectActions(list, &objects);
            QCOMPARE(find("actOriginal")->isEnabled(), c.On);
            QCOMPARE(find("actReverse")->isEnabled(), c.On);
        }
        // With no objects at all, the actions are disabled.
        UpdateEffectActions(list, nullptr);
        QVERIFY(!find("actGamma")->isEnabled());
    }

    // Not a check: with ZV_SCREENSHOTS set, the dialog on a few effects is saved there as PNG.
    void screenshots() {
        const QByteArray dir = qgetenv("ZV_SCREENSHOTS");
        if (dir.isEmpty())
            QSKIP("ZV_SCREENSHOTS not set");
        QImage src(400, 300, QImage::Format_ARGB32);
        // Red rises across x and green down y; for example, at x = 200 red is 200 * 255 / 400 =
        // 127 in integer math. Blue alternates between 0 and 200 in 25-pixel squares.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                src.setPixel(x, y, qRgb(x * 255 / 400, y * 255 / 300, ((x / 25 + y / 25) % 2) * 200));
        for (int e : {ieHueSaturation, ieBrightnessContrast, ieSwirl, ieSharpen}) {
            TfmImageEffect d(src, e);
            if (e == ieSharpen)
                Child<QSlider>(d, "slSharpness")->setValue(8);
            if (e == ieSwirl) {
                Child<QSlider>(d, "slLevel")->setValue(40);
                // sbSize2 is reached as a plain QWidget and set through its "checked" property, so
                // its concrete type does not matter here.
                Child<QWidget>(d, "sbSize2")->setProperty("checked", true);
            }
            d.show();
            QVERIFY(d.WaitForPreview());
            // Each file is named after the effect's number, for example effect-7.png.
            d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/effect-%1.png").arg(e));
        }
    }
};

// QTEST_MAIN provides main and the application object, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestImageEffect)
#include "tst_uImageEffect.moc"
