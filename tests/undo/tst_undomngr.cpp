// The undo manager: groups, capacity, undo, redo, rollback and change notices.
#include "undo/UndoMngr.h"

#include <QStringList>
#include <QtTest>

namespace {

// Writes its name to a log when executed; its inverse carries the name with "~" toggled. A command
// named "fail" returns no inverse.
class TLogCmd : public TUndoCmd {
  public:
    TLogCmd(QString AName, QStringList* ALog, TUndoCmdKind AKind = ckGeometry)
        : TUndoCmd(AKind), Name(std::move(AName)), Log(ALog) {}
    std::unique_ptr<TUndoCmd> Execute() override {
        Log->append(Name);
        if (Name == QLatin1String("fail"))
            return nullptr;
        const QString inverse = Name.startsWith('~') ? Name.mid(1) : '~' + Name;
        return std::make_unique<TLogCmd>(inverse, Log, Kind);
    }

    QString Name;
    QStringList* Log;
};

// A command that reports a size, for the memory bound.
class TBigCmd : public TLogCmd {
  public:
    TBigCmd(QString AName, QStringList* ALog, std::size_t ASize)
        : TLogCmd(std::move(AName), ALog), Size(ASize) {}
    std::size_t Bytes() const override { return Size; }
    std::size_t Size;
};

// A command that names the change it takes back.
class TNamedCmd : public TLogCmd {
  public:
    TNamedCmd(QString AName, QStringList* ALog, QString AStep)
        : TLogCmd(std::move(AName), ALog), Step(std::move(AStep)) {}
    QString StepName() const override { return Step; }
    QString Step;
};

// An inverse that already restores whatever a newer one of its kind would.
class TAbsorbingCmd : public TLogCmd {
  public:
    using TLogCmd::TLogCmd;
    bool Absorb(const TUndoCmd& Newer) override {
        return dynamic_cast<const TAbsorbingCmd*>(&Newer) != nullptr;
    }
};

struct TState {
    int UndoCount;
    int RedoCount;
    bool CanUndo;
    bool CanRedo;
};

} // namespace

class TstUndoMngr : public QObject {
    Q_OBJECT

    std::unique_ptr<TUndoMngr> mngr;
    QStringList log;
    QList<std::uint8_t> changes; // kinds reported, one entry per notice

    std::unique_ptr<TLogCmd> Cmd(const QString& name, TUndoCmdKind kind = ckGeometry) {
        return std::make_unique<TLogCmd>(name, &log, kind);
    }
    void Step(const QString& name, TUndoCmdKind kind = ckGeometry) {
        mngr->Add(Cmd(name, kind));
        mngr->CloseGroup({kind});
    }
    // Compares the whole state in one place, so a failing step names what differs.
    void Check(const TState& s) {
        QCOMPARE(mngr->UndoStack.Count(), s.UndoCount);
        QCOMPARE(mngr->RedoStack.Count(), s.RedoCount);
        QCOMPARE(mngr->CanUndo(), s.CanUndo);
        QCOMPARE(mngr->CanRedo(), s.CanRedo);
    }

  private slots:
    void init() {
        log.clear();
        changes.clear();
        mngr = std::make_unique<TUndoMngr>();
        mngr->OnChange = [this](TUndoCmdKinds k) { changes.append(k.Bits); };
    }

    void fresh() {
        Check({1, 0, false, false});
        mngr->Undo();
        mngr->Redo();
        Check({1, 0, false, false});
        QVERIFY(changes.isEmpty());
    }

    void closeGroupReportsOnce() {
        mngr->CloseGroup({ckFormat}); // nothing added: nothing to close
        QVERIFY(changes.isEmpty());
        mngr->Add(Cmd("a", ckFormat));
        mngr->CloseGroup({ckFormat});
        mngr->CloseGroup({ckFormat});
        QCOMPARE(changes, QList<std::uint8_t>{TUndoCmdKinds{ckFormat}.Bits});
        Check({3, 0, true, false});
    }

    void groupUndoneNewestFirstRedoneOldestFirst() {
        mngr->Add(Cmd("a", ckGeometry));
        mngr->Add(Cmd("b", ckFormat));
        mngr->Add(Cmd("c", ckGeometry));
        mngr->CloseGroup({ckGeometry, ckFormat});
        mngr->Undo();
        QCOMPARE(log, QStringList({"c", "b", "a"}));
        QCOMPARE(changes.last(), TUndoCmdKinds({ckGeometry, ckFormat}).Bits);
        Check({1, 4, false, true});
        log.clear();
        mngr->Redo();
        QCOMPARE(log, QStringList({"~a", "~b", "~c"}));
        Check({5, 0, true, false});
        // The group is rebuilt in its former order.
        log.clear();
        mngr->Undo();
        QCOMPARE(log, QStringList({"c", "b", "a"}));
    }

    // The capacity counts steps, whatever their size; the oldest steps go first, whole.
    void capacityCountsSteps() {
        mngr = std::make_unique<TUndoMngr>(10);
        for (int i = 1; i <= 10; ++i)
            Step(QString::number(i));
        QCOMPARE(mngr->UndoSteps(), 10);
        Check({21, 0, true, false});
        mngr->Add(Cmd("11a"));
        mngr->Add(Cmd("11b"));
        mngr->CloseGroup({ckGeometry});
        QCOMPARE(mngr->UndoSteps(), 10);
        QVERIFY(mngr->UndoStack.At(0) == nullptr); // a marker stays at the bottom
        while (mngr->CanUndo())
            mngr->Undo();
        QCOMPARE(log, QStringList({"11b", "11a", "10", "9", "8", "7", "6", "5", "4", "3", "2"}));
        // A lower capacity forgets at once; at least one step stays.
        init();
        for (int i = 1; i <= 5; ++i)
            Step(QString::number(i));
        mngr->SetLimits(0, TUndoMngr::DefaultMemoryLimit);
        QCOMPARE(mngr->UndoSteps(), 1);
        mngr->Undo();
        QVERIFY(!mngr->CanUndo());
        QCOMPARE(log, QStringList({"5"}));
    }

    // Large commands (pictures, long texts) make the history forget sooner, one whole step at a
    // time, and never the newest step.
    void memoryBound() {
        mngr = std::make_unique<TUndoMngr>(200, 1000);
        for (int i = 1; i <= 4; ++i) {
            mngr->Add(std::make_unique<TBigCmd>(QString::number(i), &log, 400));
            mngr->CloseGroup({ckImage});
        }
        QCOMPARE(mngr->UndoSteps(), 2);
        QVERIFY(mngr->MemoryUsed() <= 1000);
        mngr->Add(std::make_unique<TBigCmd>("huge", &log, 5000));
        mngr->CloseGroup({ckImage});
        QCOMPARE(mngr->UndoSteps(), 1);
        mngr->Undo();
        QCOMPARE(log, QStringList({"huge"}));
        QCOMPARE(mngr->MemoryUsed(), std::size_t(0));
    }

    // Each step carries a name: given when it is closed, or else the first command's.
    void stepNames() {
        QCOMPARE(mngr->UndoName(), QString());
        mngr->Add(Cmd("a"));
        mngr->CloseGroup({ckGeometry}, QStringLiteral("Move"));
        mngr->Add(Cmd("b"));
        mngr->Add(std::make_unique<TNamedCmd>("c", &log, QStringLiteral("Fill Colour")));
        QCOMPARE(mngr->UndoName(), QStringLiteral("Fill Colour")); // open, named by its command
        mngr->CloseGroup({ckFormat});
        QCOMPARE(mngr->UndoName(), QStringLiteral("Fill Colour"));
        mngr->Undo();
        QCOMPARE(mngr->UndoName(), QStringLiteral("Move"));
        QCOMPARE(mngr->RedoName(), QStringLiteral("Fill Colour"));
        mngr->Undo();
        QCOMPARE(mngr->RedoName(), QStringLiteral("Move"));
        mngr->Redo();
        QCOMPARE(mngr->UndoName(), QStringLiteral("Move"));
        QCOMPARE(mngr->RedoName(), QStringLiteral("Fill Colour"));
        mngr->Redo();
        QCOMPARE(mngr->UndoName(), QStringLiteral("Fill Colour"));
        QCOMPARE(mngr->RedoName(), QString());
    }

    // A burst (typing, a key held down) extends one step; an undo, another step, another key or
    // the clean point ends it.
    void extendingAStep() {
        mngr->Add(Cmd("a"));
        mngr->CloseGroup({ckText}, QStringLiteral("Typing"), QStringLiteral("k"));
        QVERIFY(!mngr->Extend(QStringLiteral("other")));
        QVERIFY(mngr->Extend(QStringLiteral("k")));
        mngr->Add(Cmd("b"));
        mngr->CloseGroup({ckText}, QString(), QStringLiteral("k"));
        QCOMPARE(mngr->UndoSteps(), 1);
        QCOMPARE(mngr->UndoName(), QStringLiteral("Typing"));
        mngr->Undo();
        QCOMPARE(log, QStringList({"b", "a"}));
        QVERIFY(!mngr->Extend(QStringLiteral("k"))); // nothing to extend after an undo
        mngr->Redo();
        QVERIFY(!mngr->Extend(QStringLiteral("k"))); // a redone step is not extended
        // A newer inverse that an older one absorbs is not kept.
        log.clear();
        mngr->Add(std::make_unique<TAbsorbingCmd>("x", &log));
        mngr->CloseGroup({ckText}, QString(), QStringLiteral("x"));
        QVERIFY(mngr->Extend(QStringLiteral("x")));
        mngr->Add(std::make_unique<TAbsorbingCmd>("y", &log));
        mngr->CloseGroup({ckText}, QString(), QStringLiteral("x"));
        QCOMPARE(mngr->UndoStack.Count(), 6); // base, a, b, marker, x, marker
        // Not past the clean point: the saved state stays reachable.
        mngr->SetClean();
        QVERIFY(!mngr->Extend(QStringLiteral("x")));
        // Not after the time window.
        mngr->Add(Cmd("z"));
        mngr->CloseGroup({ckText}, QString(), QStringLiteral("z"));
        QTest::qWait(30);
        QVERIFY(!mngr->Extend(QStringLiteral("z"), 10));
        QVERIFY(mngr->Extend(QStringLiteral("z"), 60000));
    }

    void newChangeDropsRedo() {
        Step("a");
        mngr->Undo();
        QVERIFY(mngr->CanRedo());
        Step("b");
        Check({3, 0, true, false});
        mngr->Undo();
        QVERIFY(mngr->CanRedo());
        TLogCmd c("c", &log);
        QVERIFY(mngr->Execute(c));
        QVERIFY(!mngr->CanRedo());
    }

    void undoOfAnOpenGroup() {
        Step("a");
        mngr->Add(Cmd("b"));
        mngr->Add(Cmd("c"));
        mngr->Undo();
        QCOMPARE(log, QStringList({"c", "b"}));
        Check({3, 3, true, true}); // "a" stays, closed
        mngr->Redo();
        Check({6, 0, true, false});
    }

    void executeRecordsTheInverse() {
        TLogCmd a("a", &log, ckFormat);
        QVERIFY(mngr->Execute(a));
        mngr->CloseGroup({ckFormat});
        QCOMPARE(a.Name, QStringLiteral("a")); // still the caller's
        mngr->Undo();
        QCOMPARE(log, QStringList({"a", "~a"}));
    }

    void failingCommandRollsBackTheOpenGroup() {
        Step("a");
        mngr->Undo();
        TLogCmd fail("fail", &log);
        QVERIFY(!mngr->Execute(fail));
        QVERIFY(mngr->CanRedo()); // a rollback leaves the redo side alone
        log.clear();
        changes.clear();
        TLogCmd b("b", &log, ckFormat), c("c", &log, ckText);
        QVERIFY(mngr->Execute(b));
        QVERIFY(mngr->Execute(c));
        QVERIFY(!mngr->Execute(fail));
        QCOMPARE(log, QStringList({"b", "c", "fail", "~c", "~b"}));
        QCOMPARE(changes, QList<std::uint8_t>{TUndoCmdKinds({ckFormat, ckText}).Bits});
        Check({1, 0, false, false});
    }

    void redoThatFailsRollsBack() {
        // The group's second command fails when redone: the first is reversed again.
        mngr->Add(Cmd("x"));
        mngr->Add(Cmd("~fail"));
        mngr->CloseGroup({ckGeometry});
        mngr->Undo();
        QCOMPARE(log, QStringList({"~fail", "x"}));
        log.clear();
        mngr->Redo();
        QCOMPARE(log, QStringList({"~x", "fail", "x"}));
        QVERIFY(!mngr->CanUndo());
    }

    void clear() {
        Step("a");
        Step("b");
        mngr->Undo();
        changes.clear();
        mngr->Clear();
        Check({1, 0, false, false});
        QVERIFY(changes.isEmpty());
        mngr->Undo();
        QVERIFY(log.size() == 1);
    }

    // The clean point, driven by a script of steps on a history of ten steps: a = one closed step,
    // o = an added command left open, c = close the open group, u = undo, r = redo, s = saved
    // (SetClean), n = new from a template (ResetClean), x = a change without undo, C = Clear,
    // e = a step that extends the one before it when it can, b = a step of large commands (two of
    // them fill the memory bound); a number repeats the step before it. "=1" and "=0" check
    // IsClean at that point.
    void cleanPoint_data() {
        QTest::addColumn<QString>("script");
        QTest::newRow("fresh history") << "=1";
        QTest::newRow("a step, undone, redone") << "=1 a =0 u =1 r =0 u =1";
        QTest::newRow("saved in the middle") << "a2 s =1 u =0 u =0 r =0 r =1 r =1";
        QTest::newRow("new branch past the save") << "a s u =0 a =0 u =0";
        QTest::newRow("undo to before a save, redo back") << "a s a =0 u =1 u =0 r =1 r =0 u =1";
        QTest::newRow("open group is a change") << "o =0 u =1";
        QTest::newRow("open group closed and undone") << "o2 c =0 u =1 r =0";
        QTest::newRow("change without undo") << "a x =0 u =0 r =0";
        QTest::newRow("saved after it") << "a x s =1 u =0 r =1";
        QTest::newRow("new project") << "n =0 a u =0 s =1";
        QTest::newRow("clear keeps a clean history clean") << "a u C =1 a =0 u =1";
        QTest::newRow("clear keeps unsaved changes") << "a C =0 a u =0";
        QTest::newRow("saved, cleared, changed, undone") << "a2 s C =1 a =0 u =1";
        QTest::newRow("ten steps still undo to clean") << "a10 =0 u10 =1";
        QTest::newRow("eleven steps lose the first") << "a11 u11 =0 r11 =0";
        QTest::newRow("saved late survives the drop") << "a12 s a3 u3 =1";
        QTest::newRow("saved early lost in the drop") << "a3 s a9 u9 =1 a3 u9 =0";
        QTest::newRow("a group of many commands stays whole") << "o25 c =0 u =1";
        QTest::newRow("saved, the history goes on past a save") << "a3 s a2 u2 =1 u3 =0 r3 =1";
        QTest::newRow("an extended step undoes as one") << "a s e e e =0 u =1 r =0 u =1";
        QTest::newRow("no step extended past the save") << "e s e =0 u =1 u =0";
        QTest::newRow("large steps forget a saved state") << "s b b b u3 =0";
        QTest::newRow("large steps after the save keep it") << "b s b u =1";
    }

    void cleanPoint() {
        QFETCH(QString, script);
        mngr = std::make_unique<TUndoMngr>(10, 1000);
        const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            const QString where = QStringLiteral("after \"%1\"").arg(steps.mid(0, i).join(QLatin1Char(' ')));
            if (step.startsWith(QLatin1Char('='))) {
                QVERIFY2(mngr->IsClean() == (step == QLatin1String("=1")), qPrintable(where));
                continue;
            }
            const int times = step.size() > 1 ? step.mid(1).toInt() : 1;
            QVERIFY(mngr->Capacity() == 10);
            for (int t = 0; t < times; ++t) {
                switch (step[0].toLatin1()) {
                case 'a':
                    Step(QStringLiteral("s%1").arg(t));
                    break;
                case 'o':
                    mngr->Add(Cmd(QStringLiteral("o%1").arg(t)));
                    break;
                case 'c':
                    mngr->CloseGroup({ckGeometry});
                    break;
                case 'u':
                    mngr->Undo();
                    break;
                case 'r':
                    mngr->Redo();
                    break;
                case 's':
                    mngr->SetClean();
                    break;
                case 'n':
                    mngr->ResetClean();
                    break;
                case 'x':
                    mngr->ChangedWithoutUndo({ckProject});
                    break;
                case 'C':
                    mngr->Clear();
                    break;
                case 'e':
                    mngr->Extend(QStringLiteral("e"));
                    mngr->Add(Cmd(QStringLiteral("e%1").arg(t)));
                    mngr->CloseGroup({ckText}, QString(), QStringLiteral("e"));
                    break;
                case 'b':
                    mngr->Add(std::make_unique<TBigCmd>(QStringLiteral("b%1").arg(t), &log, 600));
                    mngr->CloseGroup({ckImage});
                    break;
                default:
                    QFAIL("unknown step");
                }
            }
        }
    }

    void changeWithoutUndoIsReported() {
        Step("a");
        changes.clear();
        mngr->ChangedWithoutUndo({ckProject});
        QCOMPARE(changes, QList<std::uint8_t>{TUndoCmdKinds{ckProject}.Bits});
        // The history itself is untouched: the step before can still be undone.
        Check({3, 0, true, false});
    }
};

QTEST_GUILESS_MAIN(TstUndoMngr)
#include "tst_undomngr.moc"
