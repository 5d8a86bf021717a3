// The object, frame and format commands, run through the undo manager as the editing view and the
// palettes use them.
#include "../objects/TestShapes.h"

#include "base/Config.h"
#include "objects/BasicCmd.h"
#include "objects/DrawObjectCmd.h"
#include "objects/FormatCmd.h"
#include "undo/UndoMngr.h"

#include <QtTest>
#include <functional>

namespace {

// Snapshot of a list as the tests compare it: the object pointers in index order and the pointers
// in drawing order. The defaulted == compares both vectors element by element, so a restored list
// must match in index slots and in drawing positions, by identity and not by content.
struct TListState {
    std::vector<TDrawObject*> Objects;
    std::vector<TDrawObject*> DrawOrder;
    bool operator==(const TListState&) const = default;
};

// Copies raw pointers only, so a snapshot stays meaningful only while the objects it names are
// alive. The undo tests rely on removed objects being kept alive.
TListState StateOf(const TDrawObjects& list) {
    TListState s;
    for (const auto& o : list.Objects)
        s.Objects.push_back(o.get());
    s.DrawOrder = list.DrawOrder;
    return s;
}

// One row per format command: how to build it with a value and how to read its field back.
struct TFormatCase {
    const char* Name;
    // Builds the command for the given object. The command is only built, not run; the undo
    // manager executes it.
    std::function<std::unique_ptr<TUndoCmd>(TFormatObject*)> Make; // sets the field to a new value
    // Reads the field as a double, so fields of every type compare through one column and one
    // Expected value.
    std::function<double(const TFormatObject&)> Get;
    double Expected;
};

// Captures the value already converted to the command's ValueType, so 12.25f stays a float and
// fkPattern stays its enum. The returned factory can then build a fresh command on any object.
template <class Cmd>
std::function<std::unique_ptr<TUndoCmd>(TFormatObject*)> Setting(typename Cmd::ValueType v) {
    return [v](TFormatObject* o) { return std::make_unique<Cmd>(o, v); };
}

// Getter lambda for field f, widened to double. It is undefined again after the table.
#define FIELD(f) [](const TFormatObject& o) { return double(o.f); }

// Expected is what Get must read after the command runs. The float rows use values exact in binary
// (12.25, -45.5, 2.5) so a plain literal matches. ShadowAngle is given 33.3f, whose widened value
// differs from the double 33.3, so its expectation is written as double(33.3f).
const TFormatCase FormatCases[] = {
    {"PenStyle", [](TFormatObject* o) { return std::make_unique<TPenStyleCmd>(o, 3); }, FIELD(PenStyle), 3},
    {"PenWidth", Setting<TPenWidthCmd>(4), FIELD(PenWidth), 4},
    {"PenColor", Setting<TPenColorCmd>(0x123456), FIELD(PenColor), 0x123456},
    {"PenAlpha", Setting<TPenAlphaCmd>(17), FIELD(PenAlpha), 17},
    {"FrontFilling", Setting<TFrontFillingCmd>(fkPattern), FIELD(FrontFilling), fkPattern},
    {"FrontColor1", Setting<TFrontColor1Cmd>(0xABCDEF), FIELD(FrontColor1), 0xABCDEF},
    {"FrontColor2", Setting<TFrontColor2Cmd>(0x10), FIELD(FrontColor2), 0x10},
    {"FrontAlpha1", Setting<TFrontAlpha1Cmd>(1), FIELD(FrontAlpha1), 1},
    {"FrontAlpha2", Setting<TFrontAlpha2Cmd>(2), FIELD(FrontAlpha2), 2},
    {"FrontBlend", Setting<TFrontBlendCmd>(bmElliptic), FIELD(FrontBlend), bmElliptic},
    {"FrontBlendAngle", Setting<TFrontBlendAngleCmd>(12.25f), FIELD(FrontBlendAngle), 12.25},
    {"FrontHatch", Setting<TFrontHatchCmd>(4), FIELD(FrontHatch), 4},
    {"FrontTiling", Setting<TFrontTilingCmd>(3), FIELD(FrontTiling), 3},
    {"ShadowFilling", Setting<TShadowFillingCmd>(fkBlend), FIELD(ShadowFilling), fkBlend},
    {"ShadowColor1", Setting<TShadowColor1Cmd>(0x654321), FIELD(ShadowColor1), 0x654321},
    {"ShadowColor2", Setting<TShadowColor2Cmd>(0xFF), FIELD(ShadowColor2), 0xFF},
    {"ShadowAlpha1", Setting<TShadowAlpha1Cmd>(3), FIELD(ShadowAlpha1), 3},
    {"ShadowAlpha2", Setting<TShadowAlpha2Cmd>(4), FIELD(ShadowAlpha2), 4},
    {"ShadowBlend", Setting<TShadowBlendCmd>(bmRectangular), FIELD(ShadowBlend), bmRectangular},
    {"ShadowBlendAngle", Setting<TShadowBlendAngleCmd>(-45.5f), FIELD(ShadowBlendAngle), -45.5},
    {"ShadowHatch", Setting<TShadowHatchCmd>(5), FIELD(ShadowHatch), 5},
    {"ShadowTiling", Setting<TShadowTilingCmd>(4), FIELD(ShadowTiling), 4},
    {"ShadowOfset", Setting<TShadowOfsetCmd>(2.5f), FIELD(ShadowOfset), 2.5},
    {"ShadowAngle", Setting<TShadowAngleCmd>(33.3f), FIELD(ShadowAngle), double(33.3f)},
};

#undef FIELD

} // namespace

class TstUndoCommands : public QObject {
    Q_OBJECT

    TConfig config{QString()};
    // A fresh manager per test, so no test sees another's undo history.
    std::unique_ptr<TUndoMngr> mngr;
    std::unique_ptr<TServicesScope> scope;

  private slots:
    // Runs before every test. Snapping is off so recorded moves land exactly. The scope is built
    // after the manager because it holds mngr.get().
    void init() {
        config.SnapGrid = false;
        mngr = std::make_unique<TUndoMngr>();
        scope = std::make_unique<TServicesScope>(TServices{&config, mngr.get(), nullptr});
    }
    // The scope goes first, so it never refers to a manager that is already freed.
    void cleanup() {
        scope.reset();
        mngr.reset();
    }

    void deleteSeveralAndUndo() {
        TDrawObjects list;
        for (int i = 0; i < 5; ++i)
            AddRect(list, float(i), 0, 5, 5);
        // After these two calls object index and drawing position no longer agree. Undo must
        // therefore restore both orders, not just one.
        list.Items(4)->SetDrawingPosition(0); // object index and drawing position now differ
        list.Items(1)->SetDrawingPosition(4);
        const TListState before = StateOf(list);
        for (int i : {0, 1, 3})
            list.Items(i)->State = osSelected;
        // As the label window deletes: highest object index first, the command made before removal.
        for (int i = list.Count() - 1; i >= 0; --i)
            if (list.Items(i)->State == osSelected) {
                // Index and drawing position are read before Remove. Going from the highest index
                // down keeps the lower selected indices valid. Example: 3, then 1, then 0 go,
                // leaving the old 2 and 4, so Count is 2.
                Services().UndoMngr->Add(std::make_unique<TInsertDrawObjectCmd>(list.Items(i), &list, i,
                                                                                list.DrawingPositionOf(i)));
                list.Remove(i);
            }
        // Closing the group makes the three removals one step, so a single Undo brings all three
        // back.
        Services().UndoMngr->CloseGroup({ckObjects});
        QCOMPARE(list.Count(), 2);
        Services().UndoMngr->Undo();
        QVERIFY(StateOf(list) == before);
        // Item 3 was one of the removed objects; after undo it belongs to the list again.
        QCOMPARE(list.Items(3)->Owner, &list);
        Services().UndoMngr->Redo();
        QCOMPARE(list.Count(), 2);
        Services().UndoMngr->Undo();
        QVERIFY(StateOf(list) == before);
    }

    void createdObjectIsDeletedByUndo() {
        TDrawObjects list;
        AddRect(list, 0, 0, 5, 5);
        TTestRect* created = AddRect(list, 9, 9, 5, 5);
        // A delete command recorded as the undo of a creation, so Undo removes the object and Redo
        // puts it back at index 1.
        mngr->Add(std::make_unique<TDeleteDrawObjectCmd>(created, &list, 1, created->DrawingPosition()));
        mngr->CloseGroup({ckObjects});
        mngr->Undo();
        QCOMPARE(list.Count(), 1);
        QCOMPARE(created->X, 9.f); // kept alive for the redo
        mngr->Redo();
        QCOMPARE(list.Items(1), created);
    }

    void replaceAndItsInverse() {
        TDrawObjects list;
        for (int i = 0; i < 3; ++i)
            AddRect(list, float(i), 0, 5, 5);
        list.Items(0)->SetDrawingPosition(2);
        const TListState before = StateOf(list);
        TDrawObject* old = list.Items(1);
        TDrawObject* replacement = list.Keep(std::make_unique<TTestRect>(40, 40, 5, 5));
        // Expected afterwards: the old snapshot with old swapped for replacement, both in index
        // slot 1 and wherever old sat in the drawing order.
        TReplaceDrawObjectCmd replace(old, &list, 1, list.DrawingPositionOf(1), replacement);
        // Execute runs the command and records it, unlike Add, which records one that has already
        // been applied.
        QVERIFY(mngr->Execute(replace));
        mngr->CloseGroup({ckObjects});
        TListState after = before;
        after.Objects[1] = replacement;
        std::replace(after.DrawOrder.begin(), after.DrawOrder.end(), old, replacement);
        QVERIFY(StateOf(list) == after);
        QCOMPARE(replacement->Owner, &list);
        mngr->Undo();
        QVERIFY(StateOf(list) == before);
        QCOMPARE(replacement->X, 40.f); // out of the list, still alive
        mngr->Redo();
        QVERIFY(StateOf(list) == after);
    }

    void moves() {
        TTestRect r(10, 10, 5, 5);
        TMoveCmd2 move(&r, -3.5f, 2.f);
        // Execute returns the inverse command. From (10,10) the move gives (10-3.5, 10+2) = (6.5,
        // 12).
        auto inverse = move.Execute();
        QCOMPARE(QPointF(r.X, r.Y), QPointF(6.5, 12)); // exactly, a fraction too
        auto* back = dynamic_cast<TMoveCmd2*>(inverse.get());
        QVERIFY(back);
        QCOMPARE(back->DX, 3.5f);
        QCOMPARE(back->DY, -2.f);
        // Two moves of one object within a step become one move of the sum.
        TMoveCmd2 more(&r, 1, 1);
        TTestRect s(0, 0, 1, 1);
        TMoveCmd2 elsewhere(&s, 1, 1);
        // Same object, so the moves merge: DX 3.5 + 1 = 4.5. A move of another object is refused.
        QVERIFY(back->Absorb(more));
        QCOMPARE(back->DX, 4.5f);
        QVERIFY(!back->Absorb(elsewhere));

        config.SnapGrid = true; // the grid does not pull a recorded move: the view snapped it already
        // Starting from (6.5, 12), the move of (3.5, -2) lands exactly on (10, 10) although the
        // grid is on.
        TMoveCmd2 snapped(&r, 3.5, -2);
        snapped.Execute();
        QCOMPARE(QPointF(r.X, r.Y), QPointF(10, 10));

        TMoveCmd plain(&r, 0.25f, -0.5f); // no snapping, no rounding; undone by a point command
        // 10 + 0.25 and 10 - 0.5 give (10.25, 9.5). The returned undo is a point command that
        // restores the old position.
        auto restore = plain.Execute();
        QCOMPARE(QPointF(r.X, r.Y), QPointF(10.25, 9.5));
        QVERIFY(dynamic_cast<TPointCmd*>(restore.get()));
        restore->Execute();
        QCOMPARE(QPointF(r.X, r.Y), QPointF(10, 10));
    }

    void resizeAndSkewAreUndone() {
        // A left-edge drag moves the origin; its undo puts the origin back.
        TTestRect r(10, 10, 20, 10);
        r.BeginHandleDrag(fhLeft);
        r.DragLeft(QPoint(4, 15));
        // Added after the drag has already happened. The start rect recorded by BeginHandleDrag is
        // what Undo restores.
        mngr->Add(std::make_unique<TRectCmd>(&r, r.StartRect()));
        mngr->CloseGroup({ckGeometry});
        const TFrame resized = r.Frame();
        mngr->Undo();
        QCOMPARE(r.Frame(), (TFrame{10, 10, 20, 10, 0, 0, 0}));
        mngr->Redo();
        QCOMPARE(r.Frame(), resized);

        r.SkewX = r.SkewY = 0.3f; // the drag start folds this into the angle
        const TFrame skewed = r.Frame();
        r.BeginHandleDrag(fhSkewRight);
        r.DragSkewRight(QPoint(60, 40));
        mngr->Add(std::make_unique<TAnglesCmd>(&r, r.StartFrame()));
        mngr->CloseGroup({ckGeometry});
        mngr->Undo();
        // Undo returns to the frame taken at drag start. The 0.3 skew set above had already been
        // folded into the angle by then, so SkewX is 0 and Angle differs from the frame saved
        // before the drag.
        QCOMPARE(r.SkewX, 0.f); // back to the start frame of the drag, after the folding
        QVERIFY(r.Angle != skewed.Angle);
        QCOMPARE(r.X, skewed.X);
    }

    void formatCommand_data() {
        QTest::addColumn<int>("row");
        // One data row per table entry, named after it.
        for (int i = 0; i < int(std::size(FormatCases)); ++i)
            QTest::newRow(FormatCases[i].Name) << i;
    }
    void formatCommand() {
        QFETCH(int, row);
        const TFormatCase& c = FormatCases[row];
        TTestRect r;
        // Non-round floats, so the ShadowOfset and ShadowAngle rows must restore values that are
        // not exact in binary.
        r.ShadowOfset = 1.3f;
        r.ShadowAngle = 0.1f;
        const double original = c.Get(r);
        auto cmd = c.Make(&r);
        // Every format command is of kind ckFormat.
        QCOMPARE(cmd->Kind, ckFormat);
        QVERIFY(mngr->Execute(*cmd));
        mngr->CloseGroup({ckFormat});
        QCOMPARE(c.Get(r), c.Expected);
        mngr->Undo();
        QCOMPARE(c.Get(r), original); // exactly, floats included
        mngr->Redo();
        QCOMPARE(c.Get(r), c.Expected);
    }

    void penStyleFollowsVisibility() {
        TTestRect r;
        // Style 1 keeps the pen visible. Style 5 hides it, and Undo must bring back both the style
        // and the visibility.
        r.SetPenStyle(1);
        TPenStyleCmd hide(&r, 5);
        mngr->Execute(hide);
        mngr->CloseGroup({ckFormat});
        QVERIFY(!r.PenVisible);
        mngr->Undo();
        QVERIFY(r.PenVisible);
        QCOMPARE(r.PenStyle, 1);
        // The same value again is still a step of its own.
        TPenStyleCmd same(&r, 1);
        mngr->Execute(same);
        mngr->CloseGroup({ckFormat});
        // The hide step was undone, so nothing remained to undo. CanUndo being true shows that the
        // same value was still recorded as a new step.
        QVERIFY(mngr->CanUndo());
        mngr->Undo();
        QCOMPARE(r.PenStyle, 1);
        QVERIFY(r.PenVisible);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstUndoCommands)
#include "tst_undocommands.moc"
