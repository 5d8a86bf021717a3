// The palette window base and the manager: rolling up, positions kept between runs, palettes
// reopened at start-up, the View menu's check marks, positions off every screen, and letting go of
// objects that left their list.
#include "../DarkScheme.h"
#include "PaletteFixture.h"
#include "palettes/uPallet.h"
#include "palettes/uPalletFormat.h"
#include "palettes/uPalletLayers.h"
#include "palettes/uPalletProperties.h"
#include "palettes/uPalletText.h"

#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// These tests cover the palettes' geometry and roll-up state across restarts, the View actions and
// their check marks, control names, help contexts, caption contrast, placement and screen fitting,
// and how palettes let go of objects.
class TstPalletBase : public QObject {
    Q_OBJECT
  private slots:
    void rolledUpPaletteComesBackRolledUp_data() {
        QTest::addColumn<bool>("text");
        QTest::newRow("format") << false;
        QTest::newRow("text, larger by default") << true;
    }
    void rolledUpPaletteComesBackRolledUp() {
        QFETCH(bool, text);
        TPaletteFixture f;
        // The palette is fetched again through the manager after Restart, so the pointer refers to
        // the new instance.
        auto palette = [&f, text]() -> TfmPallet* {
            return text ? static_cast<TfmPallet*>(f.M.TextPalette()) : f.M.FormatPalette();
        };
        TfmPallet* p = palette();
        p->show();
        p->resize(260, 150); // below the 200 a rolled-up palette returns to at least
        // Rolling up clears IsMax, sets the height to RolledHeight and switches the button glyph
        // to "restore".
        p->btnMax->click();
        QVERIFY(!p->IsMax);
        QCOMPARE(p->height(), TfmPallet::RolledHeight);
        QCOMPARE(p->btnMax->property("glyph").toString(), QStringLiteral("restore"));
        p->close();
        // After the restart the palette comes back rolled up and keeps its width of 260. Expanding
        // it gives a height of at least 200.
        f.Restart();

        TfmPallet* again = palette();
        QVERIFY(!again->IsMax);
        QCOMPARE(again->height(), TfmPallet::RolledHeight);
        QCOMPARE(again->width(), 260);
        again->btnMax->click();
        QVERIFY(again->IsMax);
        QVERIFY(again->height() >= 200);
        QCOMPARE(again->btnMax->property("glyph").toString(), QStringLiteral("minimise"));
    }

    void expandingRestoresHeightBeforeRollUp() {
        TPaletteFixture f;
        f.M.ShowPropertiesPalette(0, nullptr);
        TfmPallet* p = f.M.PropertiesPalette();
        // The height of 321 is recorded at roll-up. The width of 300 set while rolled up is kept
        // when the palette expands again.
        p->resize(240, 321);
        p->btnMax->click();
        p->resize(300, TfmPallet::RolledHeight);
        p->btnMax->click();
        QCOMPARE(p->height(), 321);
        QCOMPARE(p->width(), 300);
    }

    void stateIsStoredUnderFormsKey() {
        TPaletteFixture f;
        f.M.ShowLayersPalette(0, nullptr);
        TfmPallet* p = f.M.LayersPalette();
        p->move(40, 50);
        p->resize(250, 222);
        // Even a palette that was never rolled up has IsMax 1 and MaxValue 200 stored alongside
        // its geometry.
        f.M.StorePalettes();
        QSettings s(f.Settings->FileName(), QSettings::IniFormat);
        s.beginGroup(QStringLiteral("Software/Korrimand/Zarvello/1.0/Plenvar/Forms/LAYERS"));
        QCOMPARE(s.value("Left").toInt(), 40);
        QCOMPARE(s.value("Top").toInt(), 50);
        QCOMPARE(s.value("Width").toInt(), 250);
        QCOMPARE(s.value("Height").toInt(), 222);
        QCOMPARE(s.value("IsMax").toInt(), 1);
        QCOMPARE(s.value("MaxValue").toInt(), 200);
    }

    void openPalettesReturnAtStartup() {
        TPaletteFixture f;
        f.Select(f.Rect);
        // The format palette opens on page 2, the layers palette on page 1, and the text palette
        // on page 0.
        f.M.ShowFormatPalette(2, f.Rect);
        f.M.ShowLayersPalette(1, &f.List.Layers);
        f.M.ShowTextPalette(0, f.Rich);
        f.Restart();
        // After the restart each palette's stored page is read back. The properties palette was
        // never shown, so its page is -1.
        QCOMPARE(f.Settings->ShowPalletFormat, 2);
        QCOMPARE(f.Settings->ShowPalletLayers, 1);
        QCOMPARE(f.Settings->ShowPalletProperties, -1);

        f.M.RestorePalettes();
        QCOMPARE(f.M.ActiveFormatPage(), 2);
        QCOMPARE(f.M.ActiveLayersPage(), 1);
        QCOMPARE(f.M.ActivePropertiesPage(), -1);
        QVERIFY(!f.M.PropertiesPaletteIfAny());
        // The text palette is not reopened, and the reopened ones show nothing.
        QVERIFY(!f.M.TextPaletteIfAny());
        QCOMPARE(f.M.FormatPalette()->Target, nullptr);
        // The actions for the reopened pages stay checked: Shadow is format page 2 and Image
        // Library is layers page 1.
        QVERIFY(f.M.Action("actShadow")->isChecked());
        QVERIFY(f.M.Action("actImageLibrary")->isChecked());
    }

    void viewActionsShowAndCheck_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<int>("page");
        // Each row gives an action, the set of actions checked after triggering it, and the tab it
        // must show. Every action of the shown palette is checked, not only the one triggered.
        const QStringList format{"actFilling", "actOutline", "actShadow"};
        QTest::newRow("outline") << "actOutline" << format << 1;
        QTest::newRow("filling") << "actFilling" << format << 0;
        QTest::newRow("image library")
            << "actImageLibrary" << QStringList{"actLayers", "actImageLibrary"} << 1;
        QTest::newRow("properties") << "actProperties" << QStringList{"actGeneral", "actProperties"} << 1;
        QTest::newRow("text style") << "actTextStyle" << QStringList{"actTextStyle", "actTextEffects"} << 0;
    }
    void viewActionsShowAndCheck() {
        QFETCH(QString, action);
        QFETCH(QStringList, checked);
        QFETCH(int, page);
        TPaletteFixture f;
        // There are nine View actions; the check loop walks all of them.
        QCOMPARE(f.M.Actions().size(), 9);
        f.Select(f.Rect);
        f.M.Action(action)->trigger();
        for (QAction* a : f.M.Actions())
            QCOMPARE(a->isChecked(), checked.contains(a->objectName()));
        // The palette is chosen from the row: three checked actions mean the format palette.
        TfmPallet* p = action == "actTextStyle"      ? static_cast<TfmPallet*>(f.M.TextPalette())
                       : checked.size() == 3         ? static_cast<TfmPallet*>(f.M.FormatPalette())
                       : action == "actImageLibrary" ? static_cast<TfmPallet*>(f.M.LayersPalette())
                                                     : static_cast<TfmPallet*>(f.M.PropertiesPalette());
        QVERIFY(p->isVisible());
        QCOMPARE(p->pc->currentIndex(), page);
        // Closing the palette unchecks all of its actions.
        p->btnClose->click();
        QVERIFY(!p->isVisible());
        for (QAction* a : f.M.Actions())
            QVERIFY2(!a->isChecked(), qPrintable(a->objectName()));
        // Triggering the action of a visible palette keeps it shown and checked.
        f.M.Action(action)->trigger();
        f.M.Action(action)->trigger();
        QVERIFY(p->isVisible());
        QVERIFY(f.M.Action(action)->isChecked());
    }

    void viewActionCaptions() {
        TPaletteFixture f;
        QStringList captions;
        for (QAction* a : f.M.Actions())
            captions << a->objectName() + "=" + a->text();
        // This is the order of the View actions and their captions, including the & mnemonics.
        QCOMPARE(captions, (QStringList{"actLayers=&Layers", "actImageLibrary=&Image Library",
                                        "actFilling=&Filling", "actOutline=&Outline", "actShadow=&Shadow",
                                        "actTextStyle=&Text Style", "actTextEffects=Text &Effects",
                                        "actGeneral=&General", "actProperties=&Properties"}));
    }

    // The main window, the label windows and their tests reach the controls by these names.
    void controlsCarryTheirNames() {
        TPaletteFixture f;
        const QStringList format{"pc",
                                 "btnMax",
                                 "btnHelp",
                                 "rbFrontNone",
                                 "rbFrontSolid",
                                 "rbFrontBlend",
                                 "rbFrontPattern",
                                 "rbFrontImage",
                                 "shFrontColor1",
                                 "shFrontColor2",
                                 "edtFrontAlpha1",
                                 "edtFrontAlpha2",
                                 "cmbFrontBlend",
                                 "edtFrontBlend",
                                 "cmbFrontPattern",
                                 "btnFrontImage",
                                 "sbFrontImage1",
                                 "sbFrontImage5",
                                 "cmbPenLine",
                                 "edtPenWidth",
                                 "cmbPenColor",
                                 "edtPenAlpha",
                                 "edtShadowOfset",
                                 "edtShadowAngle",
                                 "rbShadowNone",
                                 "rbShadowImage",
                                 "shShadowColor1",
                                 "shShadowColor2",
                                 "edtShadowAlpha1",
                                 "edtShadowAlpha2",
                                 "cmbShadowBlend",
                                 "edtShadowBlend",
                                 "cmbShadowPattern",
                                 "btnShadowImage",
                                 "sbShadowImage1",
                                 "sbShadowImage5"};
        const QStringList properties{"lblObject", "btnLock",   "cmbLayer", "edtAngle",  "edtX",      "edtY",
                                     "edtWidth",  "edtHeight", "chkRound", "edtWidth1", "edtHeight1"};
        const QStringList text{
            "TabSheet1",    "TabSheet2", "ToolBar1",    "FontName",   "FontSize", "UpDown1", "ToolButton2",
            "btnTextBkgnd", "LeftAlign", "CenterAlign", "RightAlign", "M0004ed",  "lv"};
        // Exactly one child must carry each name, so a duplicate fails just as a missing name
        // does.
        auto check = [](QWidget* P, const QStringList& Names) {
            for (const QString& n : Names)
                QVERIFY2(P->findChildren<QWidget*>(n).size() == 1, qPrintable(n));
        };
        check(f.M.FormatPalette(), format);
        check(f.M.PropertiesPalette(), properties);
        check(f.M.LayersPalette(), {"lv1", "lv2"});
        check(f.M.TextPalette(), text);
    }

    void helpAsksForThePageTopic() {
        TPaletteFixture f;
        f.M.ShowFormatPalette(1, nullptr);
        f.M.FormatPalette()->btnHelp->click();
        f.M.ShowPropertiesPalette(0, nullptr);
        f.M.PropertiesPalette()->btnHelp->click();
        // Each help click records a context, and the two pages must ask for different topics.
        QCOMPARE(f.Host.HelpContexts.size(), 2);
        QVERIFY(f.Host.HelpContexts[0] != f.Host.HelpContexts[1]);
    }

    // The caption's buttons stand out from the caption under a light and under a dark scheme: their
    // glyphs are drawn in the caption's own text colour.
    void captionButtonsStandOut_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void captionButtonsStandOut() {
        QFETCH(bool, dark);
        TPaletteFixture f;
        TfmPallet* p = f.M.FormatPalette();
        if (dark)
            p->setPalette(DarkScheme());
        p->show();
        // This is the lightness of the caption background, from 0 to 255.
        const int caption = p->Caption->palette().color(QPalette::Window).lightness();
        for (QToolButton* b : {p->btnMax, p->btnHelp, p->btnClose}) {
            const QImage shot = b->grab().toImage();
            // The test finds the largest lightness difference between any pixel of the button
            // image and the caption. A difference of at least 120 shows the glyph contrasts with
            // the caption.
            int most = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    most = std::max(most, std::abs(QColor(shot.pixel(x, y)).lightness() - caption));
            QVERIFY2(most >= 120, qPrintable(b->objectName() + QLatin1Char(' ') + QString::number(most)));
        }
        p->close();
    }

    // A palette that would cover what it is opened for moves beside it: clear of the text and the
    // label when the screen has room for that, else clear of the text alone.
    void placeClearOf_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QList<QRect>>("keepClear");
        QTest::addColumn<QPoint>("expected");
        // This rectangle is the text; the second rectangle in a row is the label.
        const QRect object(650, 150, 200, 60);
        // When the window meets no rectangle, it stays where it is.
        QTest::newRow("covers nothing")
            << QRect(700, 100, 520, 320) << QList<QRect>{QRect(100, 100, 200, 200)} << QPoint(700, 100);
        // The label's bottom edge is 50 + 600 = 650, so the window goes 8 pixels below it, at 658.
        // Its bottom, 658 + 320 = 978, still fits within 1024.
        QTest::newRow("below the label")
            << QRect(700, 100, 520, 320) << QList<QRect>{object, QRect(400, 50, 600, 600)}
            << QPoint(700, 658);
        // There is no room below the label, so the window goes 8 pixels below the text instead:
        // 150 + 60 + 8 = 218.
        QTest::newRow("the label fills the screen")
            << QRect(700, 100, 520, 320) << QList<QRect>{object, QRect(0, 0, 1280, 1024)} << QPoint(700, 218);
        // A window as large as the screen cannot move clear of anything and stays at its origin.
        QTest::newRow("nowhere to go") << QRect(0, 0, 1280, 1024) << QList<QRect>{object} << QPoint(0, 0);
    }
    void placeClearOf() {
        QFETCH(QRect, window);
        QFETCH(QList<QRect>, keepClear);
        QFETCH(QPoint, expected);
        QCOMPARE(PlaceClearOf(window, keepClear, QRect(0, 0, 1280, 1024)), expected);
    }

    void fitOntoScreens_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1280, 1024);
        Q_UNUSED(screen);
        QTest::newRow("on screen") << QRect(100, 100, 230, 200) << QRect(100, 100, 230, 200);
        // The right edge would be 1200 + 230 = 1430 > 1280, so x becomes 1280 - 230 = 1050. The
        // bottom would be 1100 > 1024, so y becomes 824.
        QTest::newRow("partly off the bottom right")
            << QRect(1200, 900, 230, 200) << QRect(1050, 824, 230, 200);
        // From -100 to 130, 130 pixels lie on the primary screen and 100 on the left one, so the
        // window moves onto the primary screen at x 0.
        QTest::newRow("across two screens, more on the right")
            << QRect(-100, 100, 230, 200) << QRect(0, 100, 230, 200);
        // From -200 to 30, the larger part lies on the left screen, so the window ends flush with
        // that screen's right edge at 0 - 230 = -230.
        QTest::newRow("across two screens, more on the left")
            << QRect(-200, 100, 230, 200) << QRect(-230, 100, 230, 200);
        // A window on no screen is moved to the nearest one. This is also why the last row lands
        // in the primary screen's bottom-right corner.
        QTest::newRow("second monitor gone") << QRect(1500, 300, 230, 200) << QRect(1050, 300, 230, 200);
        QTest::newRow("far below") << QRect(100, 3000, 230, 200) << QRect(100, 824, 230, 200);
        QTest::newRow("above the top") << QRect(-50, -400, 230, 200) << QRect(0, 0, 230, 200);
        // A height taller than the screen is cut to 1024 as well as being moved into place.
        QTest::newRow("taller than the screen") << QRect(2000, 0, 230, 1500) << QRect(1050, 0, 230, 1024);
        QTest::newRow("nearest of two") << QRect(3000, 2000, 230, 200) << QRect(1050, 824, 230, 200);
    }
    void fitOntoScreens() {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        // The second screen, 1024x768, sits to the left of the primary screen.
        const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(-1024, 0, 1024, 768)};
        QCOMPARE(FitOntoScreens(stored, screens), expected);
    }

    void storedPositionOffEveryScreenIsFetchedBack() {
        TPaletteFixture f;
        {
            QSettings s(f.Settings->FileName(), QSettings::IniFormat);
            s.beginGroup(QStringLiteral("Software/Korrimand/Zarvello/1.0/Plenvar/Forms/PROPERTIES"));
            // The settings file is written before the palette is first created, so that it is
            // loaded with a position on no screen.
            s.setValue("Left", 30000);
            s.setValue("Top", -30000);
            s.setValue("Width", 240);
            s.setValue("Height", 210);
        }
        TfmPallet* p = f.M.PropertiesPalette();
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        // The stored position is pulled into the available area while the stored size is kept.
        QVERIFY2(avail.contains(p->geometry()), qPrintable(QString("%1,%2").arg(p->x()).arg(p->y())));
        QCOMPARE(p->size(), QSize(240, 210));
    }

    void palettesLetGoOfObjectsThatLeftTheirList() {
        TPaletteFixture f;
        f.Select(f.Rich);
        f.M.ShowFormatPalette(0, f.Rich);
        f.M.ShowPropertiesPalette(0, f.Rich);
        f.M.ShowTextPalette(0, f.Rich);
        f.M.ShowLayersPalette(0, &f.List.Layers);
        // After the rich text leaves the list, ObjectsGone makes every palette bound to it let go.
        // The layers palette keeps the list's layers.
        f.List.Remove(f.List.IndexOf(f.Rich));
        f.M.ObjectsGone(&f.List);
        QCOMPARE(f.M.FormatPalette()->Target, nullptr);
        QCOMPARE(f.M.PropertiesPalette()->Target, nullptr);
        QCOMPARE(f.M.TextPalette()->BoundRichText, nullptr);
        QCOMPARE(f.M.LayersPalette()->Layers, &f.List.Layers);

        // Selecting the rectangle binds the format palette to it.
        f.Select(f.Rect);
        QCOMPARE(f.M.FormatPalette()->Target, f.Rect);
        // ListClosing drops every binding, including the layers. It also disables the filling kind
        // buttons of the format palette.
        f.M.ListClosing(&f.List);
        QCOMPARE(f.M.FormatPalette()->Target, nullptr);
        QCOMPARE(f.M.PropertiesPalette()->Target, nullptr);
        QCOMPARE(f.M.LayersPalette()->Layers, nullptr);
        QVERIFY(!f.M.FormatPalette()->Front.rb[1]->isEnabled());
    }

    void hiddenPalettesAreNotRefreshed() {
        TPaletteFixture f;
        f.M.ShowFormatPalette(0, f.Rect);
        // A closed palette is not refreshed by a new selection. Triggering its action shows it
        // again and binds the current selection.
        f.M.FormatPalette()->close();
        f.Select(f.Ellipse);
        QCOMPARE(f.M.FormatPalette()->Target, f.Rect);
        f.M.Action("actFilling")->trigger();
        QCOMPARE(f.M.FormatPalette()->Target, f.Ellipse);
    }
};

QTEST_MAIN(TstPalletBase)
#include "tst_palletbase.moc"
