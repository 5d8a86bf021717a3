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

    void capacityCountsMarkers() {
        for (int i = 1; i <= 10; ++i)
            Step(QString::number(i));
        // 21 entries were pushed: the first marker is gone and a command is at the bottom.
        QCOMPARE(mngr->UndoStack.Count(), TUndoMngr::UndoCapacity);
        QVERIFY(mngr->UndoStack.At(0) != nullptr);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(mngr->CanUndo());
            mngr->Undo();
        }
        QCOMPARE(log, QStringList({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
        Check({0, 20, false, true});
        // Older steps fall off: after 12 steps the first two are lost.
        init();
        for (int i = 1; i <= 12; ++i)
            Step(QString::number(i));
        while (mngr->CanUndo())
            mngr->Undo();
        QCOMPARE(log.size(), 10);
        QCOMPARE(log.last(), QStringLiteral("3"));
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

    // The clean point, driven by a script of steps: a = one closed step, o = an added command left
    // open, c = close the open group, u = undo, r = redo, s = saved (SetClean), n = new from a
    // template (ResetClean), x = a change without undo, C = Clear; a number repeats the step before
    // it. "=1" and "=0" check IsClean at that point.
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
        QTest::newRow("a group larger than the stack") << "o25 c =0 u =0";
    }

    void cleanPoint() {
        QFETCH(QString, script);
        const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            const QString where = QStringLiteral("after \"%1\"").arg(steps.mid(0, i).join(QLatin1Char(' ')));
            if (step.startsWith(QLatin1Char('='))) {
                QVERIFY2(mngr->IsClean() == (step == QLatin1String("=1")), qPrintable(where));
                continue;
            }
            const int times = step.size() > 1 ? step.mid(1).toInt() : 1;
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

    void stackLimited() {
        TUndoStackLimited s(3);
        for (int i = 0; i < 5; ++i)
            s.Push(std::make_unique<TLogCmd>(QString::number(i), &log));
        s.PushMarker();
        QCOMPARE(s.Count(), 3);
        QVERIFY(s.TopIsMarker());
        QCOMPARE(static_cast<TLogCmd*>(s.At(0))->Name, QStringLiteral("3"));
        QVERIFY(!s.Pop());
        QCOMPARE(static_cast<TLogCmd*>(s.Peek())->Name, QStringLiteral("4"));
        s.Clear();
        QVERIFY(s.Empty());
        QVERIFY(!s.Pop());
    }
};

QTEST_GUILESS_MAIN(TstUndoMngr)
#include "tst_undomngr.moc"
