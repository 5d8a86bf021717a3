// The sheet plan: its presets, the counts they give, versions that go away, bodies with fewer
// positions, the stored form, and where backs land when the sheet turns.
#include "document/SheetPlan.h"

#include "document/oMediaVersion.h"

#include <QtTest>

namespace {

// The plan as letters: A, B, C for the three versions, "." for an empty position.
QString Letters(const TSheetPlan& Plan, const std::vector<TMediaVersion*>& Versions) {
    QString s;
    for (const TMediaVersion* v : Plan.Fronts) {
        const auto it = std::find(Versions.begin(), Versions.end(), v);
        s += v ? QChar('A' + int(it - Versions.begin())) : QLatin1Char('.');
    }
    return s;
}

} // namespace

class TestSheetPlan : public QObject {
    Q_OBJECT
    TMediaVersion a_, b_, c_;
    std::vector<TMediaVersion*> all_{&a_, &b_, &c_};

  private slots:
    void presets() {
        QCOMPARE(Letters(TSheetPlan::Same(&b_, 10), all_), QStringLiteral("BBBBBBBBBB"));
        QCOMPARE(Letters(TSheetPlan::InTurn(all_, 10), all_), QStringLiteral("ABCABCABCA"));
        QCOMPARE(Letters(TSheetPlan::EachTimes(all_, 3, 10), all_), QStringLiteral("AAABBBCCC."));
        QCOMPARE(Letters(TSheetPlan::EachTimes(all_, 4, 10), all_), QStringLiteral("AAAABBBBCC"));
        QCOMPARE(Letters(TSheetPlan::After(&a_, 7, 10), all_), QStringLiteral(".......AAA"));
        QCOMPARE(Letters(TSheetPlan::After(&a_, 12, 10), all_), QStringLiteral(".........."));
        QVERIFY(TSheetPlan::After(&a_, 12, 10).Empty());
        QCOMPARE(TSheetPlan::InTurn({}, 3).Fronts.size(), 3u);

        const auto counts = TSheetPlan::InTurn(all_, 10).Counts();
        QCOMPARE(counts.at(&a_), 4);
        QCOMPARE(counts.at(&b_), 3);
        QCOMPARE(counts.at(&c_), 3);
    }

    void versionsThatGoAndBodiesThatShrink() {
        TSheetPlan p = TSheetPlan::InTurn(all_, 6);
        p.Backs[&a_] = &c_;
        p.BackForAll = &b_;
        QCOMPARE(p.BackOf(&a_), &c_);
        QCOMPARE(p.BackOf(&c_), &b_);
        p.Forget(&c_);
        QCOMPARE(Letters(p, all_), QStringLiteral("AB.AB."));
        QCOMPARE(p.BackOf(&a_), &b_); // its own back went; the one for all stays
        p.Forget(&b_);
        QCOMPARE(p.BackOf(&a_), nullptr);
        QVERIFY(!p.HasBacks());
        QCOMPARE(Letters(p, all_), QStringLiteral("A..A.."));
        QCOMPARE(p.Fit(3), 1); // the A at position 4 goes
        QCOMPARE(Letters(p, all_), QStringLiteral("A.."));
        QCOMPARE(p.Fit(5), 0);
        QCOMPARE(Letters(p, all_), QStringLiteral("A...."));
    }

    void storedByIndex() {
        TSheetPlan p = TSheetPlan::EachTimes(all_, 2, 7);
        p.Backs[&a_] = &c_;
        p.BackForAll = &b_;
        const QByteArray json = p.ToJson(all_);
        QCOMPARE(json, QByteArray(R"({"backForAll":1,"backs":[[0,2]],"fronts":[0,0,1,1,2,2,-1]})"));
        // Read back onto other objects standing in the same order, as after loading a project.
        TMediaVersion x, y, z;
        const std::vector<TMediaVersion*> loaded{&x, &y, &z};
        int dropped = -1;
        const std::optional<TSheetPlan> back = TSheetPlan::FromJson(json, loaded, nullptr, &dropped);
        QVERIFY(back);
        QCOMPARE(Letters(*back, loaded), QStringLiteral("AABBCC."));
        QCOMPARE(back->BackOf(&x), &z);
        QCOMPARE(back->BackOf(&y), &y);
        QCOMPARE(dropped, 0);

        // A version deleted since: its index is past the list now.
        const std::optional<TSheetPlan> fewer = TSheetPlan::FromJson(json, {&x, &y}, nullptr, &dropped);
        QVERIFY(fewer);
        QCOMPARE(Letters(*fewer, loaded), QStringLiteral("AABB..."));
        QCOMPARE(dropped, 3); // two positions and the back of the first version
        QCOMPARE(fewer->BackOf(&x), &y);

        QString why;
        for (const char* bad : {"", "[]", "{\"fronts\":3}", "{nonsense"})
            QVERIFY2(!TSheetPlan::FromJson(bad, loaded, &why), bad);
        QVERIFY(!why.isEmpty());
    }

    void backsWhenTheSheetTurns_data() {
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<int>("flip");
        QTest::addColumn<QPointF>("back");
        // A 85 × 55 mm card at (15, 10) on A4.
        QTest::newRow("portrait, long edge")
            << QSizeF(210, 297) << int(TDuplexFlip::dfLongEdge) << QPointF(110, 10);
        QTest::newRow("portrait, short edge")
            << QSizeF(210, 297) << int(TDuplexFlip::dfShortEdge) << QPointF(15, 232);
        QTest::newRow("landscape, long edge")
            << QSizeF(297, 210) << int(TDuplexFlip::dfLongEdge) << QPointF(15, 145);
        QTest::newRow("landscape, short edge")
            << QSizeF(297, 210) << int(TDuplexFlip::dfShortEdge) << QPointF(197, 10);
    }
    void backsWhenTheSheetTurns() {
        QFETCH(QSizeF, paper);
        QFETCH(int, flip);
        QFETCH(QPointF, back);
        QCOMPARE(BackOrigin(QPointF(15, 10), QSizeF(85, 55), paper, TDuplexFlip(flip)), back);
    }
};

QTEST_GUILESS_MAIN(TestSheetPlan)
#include "tst_sheetplan.moc"
