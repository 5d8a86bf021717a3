// Text art: effect templates, arc bounds, the envelope warp, moves, rotations, effect snapshots and
// the text-art commands.
#include "TextFixtures.h"

#include "base/Config.h"
#include "base/Exceptions.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <QtTest>

#include <cmath>
#include <optional>

namespace {

using OptPoint = std::optional<QPointF>;

// Absolute difference, so the default tolerance of 1e-3 means the same whether the values lie near
// 0 or near 100; the point, rectangle and shape overloads below all build on it.
bool Near(float A, float B, float Tol = 1e-3f) {
    return std::abs(A - B) <= Tol;
}
// B is narrowed to float before the comparison, so both coordinates are checked in the precision
// the object stores.
bool Near(const TFloatPoint& A, const QPointF& B, float Tol = 1e-3f) {
    return Near(A.X, float(B.x()), Tol) && Near(A.Y, float(B.y()), Tol);
}
// Compares the four edges one by one, so a rectangle that is shifted and one that is resized both
// fail, even where their widths happen to agree.
bool Near(const QRectF& A, const QRectF& B, double Tol) {
    return std::abs(A.left() - B.left()) <= Tol && std::abs(A.top() - B.top()) <= Tol &&
           std::abs(A.right() - B.right()) <= Tol && std::abs(A.bottom() - B.bottom()) <= Tol;
}

// A circle bound gives its stored middle even when it is straight (IsArc() false after its middle
// is dragged onto the chord); nullopt comes only from a bound of another type, which the data rows
// below call a line.
OptPoint MiddleOf(const TTextArtCurve* Bound) {
    if (const auto* arc = dynamic_cast<const TTextArtCircleBound*>(Bound))
        return arc->Middle.ToPointF();
    return std::nullopt;
}

// A text-art object on the frame (X, Y, W, H) with an effect applied.
std::unique_ptr<TDrawTextArt> MakeArt(QRectF Frame, std::uint8_t Effect, const QByteArray& Rtf = {}) {
    auto a = std::make_unique<TDrawTextArt>();
    a->X = float(Frame.x());
    a->Y = float(Frame.y());
    a->Width = float(Frame.width());
    a->Height = float(Frame.height());
    // The effect kind is set before EnsureEffect, which lays that kind's template over the frame;
    // the corners and middles that effectTemplates checks are the result.
    a->SetEffectKind(Effect);
    // With no text given, the glyph path stays empty, which emptyTextWarpsToNothing relies on.
    if (!Rtf.isEmpty())
        a->SetRtfText(Rtf);
    a->EnsureEffect();
    return a;
}

// Corners and arc middles: everything the user can drag.
struct TShape {
    // In the order Corner(1) to Corner(4): the templates below give top left, top right, bottom
    // right, bottom left.
    std::array<TFloatPoint, 4> Corners;
    // nullopt for a bound that has no middle handle.
    OptPoint Top, Bottom;
};
// Copies the corners and middles by value, so a snapshot taken before a change can be compared
// with the shape after it.
TShape ShapeOf(const TDrawTextArt& A) {
    return {A.Corners, MiddleOf(A.TopBound.get()), MiddleOf(A.BottomBound.get())};
}
// Equal when both are empty, or both are set and lie within 1e-3 of each other; a set middle never
// matches an empty one, and B is only dereferenced once both are known to be set.
bool Near(const OptPoint& A, const OptPoint& B) {
    return A.has_value() == B.has_value() && (!A || QLineF(*A, *B).length() <= 1e-3);
}
bool Near(const TShape& A, const TShape& B) {
    for (int i = 0; i < 4; ++i)
        if (!Near(A.Corners[std::size_t(i)], B.Corners[std::size_t(i)].ToPointF()))
            return false;
    return Near(A.Top, B.Top) && Near(A.Bottom, B.Bottom);
}

// Catches NaN and infinity, which degenerate bounds such as coinciding ends could otherwise
// produce.
bool Finite(const TFloatPoint& P) {
    return std::isfinite(P.X) && std::isfinite(P.Y);
}

} // namespace

// Each test runs against a fresh configuration, undo manager and services scope, so grid settings
// and undo history from one test never reach the next.
class TstTextArt : public QObject {
    Q_OBJECT

    std::unique_ptr<TConfig> config;
    std::unique_ptr<TUndoMngr> undo;
    // Holds raw pointers to config and undo, so it has to live no longer than either.
    std::unique_ptr<TServicesScope> scope;

  private slots:
    void init() {
        config = std::make_unique<TConfig>();
        undo = std::make_unique<TUndoMngr>();
        // The scope is built last, once config and undo exist.
        scope = std::make_unique<TServicesScope>(TServices{config.get(), undo.get(), nullptr});
    }
    void cleanup() {
        // Torn down in reverse order, so the scope is gone before what it points at.
        scope.reset();
        undo.reset();
        config.reset();
    }

    void effectTemplates_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QList<QPointF>>("corners");
        QTest::addColumn<OptPoint>("top");
        QTest::addColumn<OptPoint>("bottom");
        // An empty middle marks a straight bound in the rows below.
        const OptPoint line;
        QTest::newRow("2 perspective left")
            << 2 << QRectF(0, 0, 90, 30) << QList<QPointF>{{0, 10}, {90, 0}, {90, 30}, {0, 20}} << line
            << line;
        // In both kind 4 rows the bottom edge ends 10 in from each side, whatever the frame's
        // width: 90 wide gives 10 to 80, 30 wide gives 10 to 20.
        QTest::newRow("4 wide") << 4 << QRectF(0, 0, 90, 30)
                                << QList<QPointF>{{0, 0}, {90, 0}, {80, 30}, {10, 30}} << line << line;
        QTest::newRow("4 tall") << 4 << QRectF(0, 0, 30, 90)
                                << QList<QPointF>{{0, 0}, {30, 0}, {20, 90}, {10, 90}} << line << line;
        QTest::newRow("5 perspective top")
            << 5 << QRectF(0, 0, 90, 30) << QList<QPointF>{{10, 0}, {80, 0}, {90, 30}, {0, 30}} << line
            << line;
        // Both arcs are pulled a quarter of the height inwards: y = 10 and y = 30 on a frame 40
        // high.
        QTest::newRow("7 squeeze square")
            << 7 << QRectF(0, 0, 40, 40) << QList<QPointF>{{0, 0}, {40, 0}, {40, 40}, {0, 40}}
            << OptPoint(QPointF(20, 10)) << OptPoint(QPointF(20, 30));
        // The bottom corners rise to y = 30, while the bottom arc's middle stays on the frame's
        // lower edge at y = 40.
        QTest::newRow("9 round bottom")
            << 9 << QRectF(0, 0, 40, 40) << QList<QPointF>{{0, 0}, {40, 0}, {40, 30}, {0, 30}} << line
            << OptPoint(QPointF(20, 40));
        // Both arcs are half circles over a chord 40 wide, so each middle lies 20 above its
        // corners: 0 − 20 = −20 and 10 − 20 = −10.
        QTest::newRow("12 arch up") << 12 << QRectF(0, 0, 40, 10)
                                    << QList<QPointF>{{0, 0}, {40, 0}, {40, 10}, {0, 10}}
                                    << OptPoint(QPointF(20, -20)) << OptPoint(QPointF(20, -10));
        // The mirror of kind 12 with the frame moved by (5, 7): the middles lie 20 below their
        // corners, at 7 + 20 = 27 and 17 + 20 = 37.
        QTest::newRow("13 arch down, offset")
            << 13 << QRectF(5, 7, 40, 10) << QList<QPointF>{{5, 7}, {45, 7}, {45, 17}, {5, 17}}
            << OptPoint(QPointF(25, 27)) << OptPoint(QPointF(25, 37));
    }
    void effectTemplates() {
        QFETCH(int, kind);
        QFETCH(QRectF, rect);
        QFETCH(QList<QPointF>, corners);
        QFETCH(OptPoint, top);
        QFETCH(OptPoint, bottom);
        const auto a = MakeArt(rect, std::uint8_t(kind));
        QCOMPARE(a->EffectKind, kind);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(Near(a->Corners[std::size_t(i)], corners[i]),
                     qPrintable(QString("corner %1").arg(i + 1)));
        QVERIFY(Near(MiddleOf(a->TopBound.get()), top));
        QVERIFY(Near(MiddleOf(a->BottomBound.get()), bottom));
        // The bounds hang on the corners: top from 1 to 2, bottom from 4 to 3.
        QCOMPARE(a->TopBound->StartRef, &a->Corner(1));
        QCOMPARE(a->TopBound->EndRef, &a->Corner(2));
        QCOMPARE(a->BottomBound->StartRef, &a->Corner(4));
        QCOMPARE(a->BottomBound->EndRef, &a->Corner(3));
        if (kind == 12) // both bounds are half circles of radius w / 2
            for (const TTextArtCurve* b : {a->TopBound.get(), a->BottomBound.get()}) {
                const auto* arc = static_cast<const TTextArtCircleBound*>(b);
                // Radius is held as a point, so its length is taken from both components.
                QVERIFY(Near(std::hypot(arc->Radius.X, arc->Radius.Y), 20.0f));
                // Only the magnitude is checked; the sign of Sweep gives the arc's direction.
                QVERIFY(Near(std::abs(arc->Sweep), float(M_PI)));
            }
    }

    void semicirclePointAt() {
        TFloatPoint s{0, 0}, e{40, 0};
        // Ends at (0, 0) and (40, 0) with the middle at (20, −20): a half circle of radius 20
        // centred on (20, 0).
        TTextArtCircleBound arc(&s, &e, {20, -20});
        QVERIFY(Near(arc.PointAt(0), QPointF(0, 0)));
        QVERIFY(Near(arc.PointAt(1), QPointF(40, 0)));
        QVERIFY(Near(arc.PointAt(0.5f), QPointF(20, -20)));
        QPainterPath path;
        // With true the path ends at the end point (40, 0); arcBounds adds with false and ends at
        // the start point.
        arc.AddToPath(path, true);
        QVERIFY(Near(path.boundingRect(), QRectF(0, -20, 40, 20), 1e-3));
        QVERIFY(Near(TFloatPoint{float(path.currentPosition().x()), float(path.currentPosition().y())},
                     QPointF(40, 0)));
    }

    // Where the middle point lies decides between a straight bound, the short arc and the long arc.
    void arcBounds_data() {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QPointF>("middle");
        QTest::addColumn<int>("expect"); // 0 straight, 1 short arc, 2 long arc
        QTest::newRow("middle on the chord") << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 0) << 0;
        // (20, 8) is twice (10, 4), so all three points lie on one line and no circle passes
        // through them.
        QTest::newRow("middle on the line beyond") << QPointF(0, 0) << QPointF(10, 4) << QPointF(20, 8) << 0;
        // Coinciding ends, and all three points coinciding, give a straight bound; the loop below
        // checks that such a bound still yields only finite points.
        QTest::newRow("ends coincide") << QPointF(3, 3) << QPointF(3, 3) << QPointF(8, -4) << 0;
        QTest::newRow("all three coincide") << QPointF(3, 3) << QPointF(3, 3) << QPointF(3, 3) << 0;
        QTest::newRow("above the chord") << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, -2) << 1;
        QTest::newRow("below the chord") << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 2) << 1;
        // The circle through the three points is centred on (5, −5.5), on the same side of the
        // chord as the middle, so reaching (−2, −3) takes the long way round and |Sweep| exceeds
        // π.
        QTest::newRow("outside the short arc") << QPointF(0, 0) << QPointF(10, 0) << QPointF(-2, -3) << 2;
    }
    void arcBounds() {
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(QPointF, middle);
        QFETCH(int, expect);
        TFloatPoint s{float(start.x()), float(start.y())}, e{float(end.x()), float(end.y())};
        TTextArtCircleBound arc(&s, &e, {float(middle.x()), float(middle.y())});
        QCOMPARE(arc.IsArc(), expect != 0);
        if (expect)
            QCOMPARE(std::abs(arc.Sweep) > float(M_PI), expect == 2);
        // Any bound: ends at its corners, finite everywhere; an arc passes its middle point, a
        // straight bound runs along the chord.
        float closest = 1e9f;
        // 1001 samples with u running from 0 to 1 inclusive.
        for (int i = 0; i <= 1000; ++i) {
            const float u = i / 1000.0f;
            const TFloatPoint p = arc.PointAt(u);
            QVERIFY(Finite(p));
            closest = std::min(closest, std::hypot(p.X - float(middle.x()), p.Y - float(middle.y())));
            if (!expect)
                QVERIFY(Near(p, start + u * (end - start)));
        }
        QVERIFY(Near(arc.PointAt(0), start));
        QVERIFY(Near(arc.PointAt(1), end));
        if (expect)
            QVERIFY(closest < 0.05f);
        QPainterPath path;
        arc.AddToPath(path, false);
        const QRectF b = path.boundingRect();
        QVERIFY(std::isfinite(b.x()) && std::isfinite(b.y()) && std::isfinite(b.width()) &&
                std::isfinite(b.height()));
        // Added with false, the path runs backwards and ends at the start point.
        QVERIFY(
            Near(TFloatPoint{float(path.currentPosition().x()), float(path.currentPosition().y())}, start));
    }

    // Dragging an arc's middle onto the chord straightens it and the text follows.
    void dragMiddleOntoChord() {
        // Kind 7 on a 40 × 40 frame puts the top arc's middle at (20, 10).
        auto a = MakeArt({0, 0, 40, 40}, 7, PlainRtf("Mi", 40));
        const QPainterPath bent = a->GetWarpedPath();
        a->BeginPointDrag(QPoint(20, 10)); // top arc middle
        QVERIFY(a->ActiveBound == a->TopBound.get());
        // Moves the middle from (20, 10) to (20, 0), onto the chord between corners (0, 0) and
        // (40, 0).
        a->DragPoint1(0, -10);
        QVERIFY(a->WarpDirty);
        // The bound keeps its circle type but now reports itself as straight.
        QVERIFY(!static_cast<TTextArtCircleBound*>(a->TopBound.get())->IsArc());
        QVERIFY(a->GetWarpedPath() != bent);
        // The text follows: as warped under a line bound between the same corners.
        auto line = a->Clone();
        auto* expect = static_cast<TDrawTextArt*>(line.get());
        // true picks the top bound, as loadStored shows with SetStoredArcBound, so the clone's top
        // becomes a line between the same corners.
        expect->SetStoredLineBound(true);
        const QPainterPath& e = expect->GetWarpedPath();
        QCOMPARE(e.elementCount(), a->GetWarpedPath().elementCount());
        for (int i = 0; i < e.elementCount(); ++i)
            QVERIFY(QLineF(e.elementAt(i), a->GetWarpedPath().elementAt(i)).length() < 1e-3);
        // Ending the drag clears the active handle: no bound and point −1.
        a->EndPointDrag(QPoint(20, 10), QPoint(20, 0));
        QVERIFY(!a->ActiveBound);
        QCOMPARE(a->ActivePoint, -1);
    }

    // Whatever the font size, the text's bounds map onto u, v from 0 to 1.
    void warpFillsEnvelope_data() {
        QTest::addColumn<int>("halfPoints");
        QTest::newRow("10 pt") << 20;
        QTest::newRow("48 pt") << 96;
    }
    void warpFillsEnvelope() {
        QFETCH(int, halfPoints);
        // Kind 2 on (10, 20, 90, 30) has its left corners at x = 10 and its right corners at x =
        // 100.
        auto a = MakeArt({10, 20, 90, 30}, 2, PlainRtf("Hello", halfPoints));
        QVERIFY(!a->GlyphPath.isEmpty());
        // Default effect: the left and right of the text touch the envelope's sides.
        const QRectF first = a->GetWarpedPath().boundingRect();
        QVERIFY(std::abs(first.left() - 10) < 1e-3 && std::abs(first.right() - 100) < 1e-3);
        // A rectangular envelope of two lines: the text fills it exactly.
        a->Corners = {TFloatPoint{10, 20}, {100, 20}, {100, 50}, {10, 50}};
        a->TopBound->EndsChanged();
        a->BottomBound->EndsChanged();
        a->InvalidateWarp(true);
        QVERIFY(Near(a->GetWarpedPath().boundingRect(), gp::WorldBounds(a->GetEnvelopePath()), 1e-3));
        // The same path types: curves stay curves.
        QCOMPARE(a->GetWarpedPath().elementCount(), a->GlyphPath.elementCount());
        for (int i = 0; i < a->GlyphPath.elementCount(); ++i)
            QCOMPARE(a->GetWarpedPath().elementAt(i).type, a->GlyphPath.elementAt(i).type);
    }

    // Outlines come in 0.01 mm of text, laid out 210 mm wide.
    void outlineUnits() {
        TDrawTextArt a;
        // 144 half points is 72 pt, an em of 2540 in units of 0.01 mm; the capital's height has to
        // lie between 1500 and 2200 of those.
        a.SetRtfText(PlainRtf("H", 144)); // 72 pt: an em of 25.4 mm
        const QRectF h = a.GlyphPath.boundingRect();
        QVERIFY2(h.height() > 1500 && h.height() < 2200, qPrintable(QString::number(h.height())));
        QByteArray words;
        for (int i = 0; i < 40; ++i)
            words += "word ";
        a.SetRtfText(PlainRtf(words.constData(), 40));
        const QRectF b = a.GlyphPath.boundingRect();
        // 21000 is the 210 mm layout width, and over 15000 shows that the lines fill most of it
        // before wrapping.
        QVERIFY(b.right() <= 21000);
        QVERIFY(b.right() > 15000);
        // 40 half points is 20 pt, about 706 hundredths of a millimetre, so over 1400 means more
        // than two lines.
        QVERIFY(b.height() > 2 * 700); // wrapped onto several lines of 20 pt
    }

    void emptyTextWarpsToNothing() {
        auto a = MakeArt({0, 0, 40, 20}, 12);
        QVERIFY(a->GetWarpedPath().isEmpty());
        // No text is needed for an envelope: the corners and bounds alone make it.
        QVERIFY(!a->GetEnvelopePath().isEmpty());
    }

    void moveTranslatesExactly() {
        // A 10 mm snap grid is switched on to show that MoveBy ignores it and moves by exactly (3,
        // −2).
        config->SnapGrid = true;
        config->WidthGrid = config->HeightGrid = 10;
        auto a = MakeArt({10, 10, 40, 10}, 12, PlainRtf("Arch", 40));
        const QRectF warped = a->GetWarpedPath().boundingRect();
        const QPointF firstPoint = a->GetWarpedPath().elementAt(0);
        const TShape before = ShapeOf(*a);
        a->MoveBy(3, -2);
        QCOMPARE(a->X, 10.0f); // the frame stays; only the envelope moves
        QCOMPARE(a->Y, 10.0f);
        TShape expect = before;
        for (TFloatPoint& c : expect.Corners)
            c = {c.X + 3, c.Y - 2};
        expect.Top = *expect.Top + QPointF(3, -2);
        expect.Bottom = *expect.Bottom + QPointF(3, -2);
        QVERIFY(Near(ShapeOf(*a), expect));
        // The cached warp is translated along with the envelope rather than being marked stale.
        QVERIFY(!a->WarpDirty); // the cache moved along instead of being rebuilt
        QVERIFY(Near(a->GetWarpedPath().boundingRect(), warped.translated(3, -2), 1e-4));
        QCOMPARE(QPointF(a->GetWarpedPath().elementAt(0)), firstPoint + QPointF(3, -2));
        // And it is what a fresh warp of the moved envelope gives.
        a->InvalidateWarp(true);
        QVERIFY(Near(a->GetWarpedPath().boundingRect(), warped.translated(3, -2), 1e-3));
        // MoveFromStart goes by whole millimetres from where the move began.
        a->BeginMove();
        // Each call is measured from where BeginMove started, not added up: corner 1 goes from
        // (13, 8) to (18, 9), not to (22, 10).
        a->MoveFromStart(4, 1);
        a->MoveFromStart(5, 1);
        QVERIFY(Near(a->Corner(1), expect.Corners[0].ToPointF() + QPointF(5, 1)));
    }

    void rotateThereAndBack() {
        auto a = MakeArt({0, 0, 60, 20}, 6, PlainRtf("Sallon", 40));
        a->BeginPointDrag(QPoint(30, 20)); // bottom arc middle
        // Bends the bottom arc; ActiveBound is then cleared directly, so no drag is in progress
        // when the rotation runs.
        a->DragPoint1(4, 3);
        a->ActiveBound = nullptr;
        const TShape before = ShapeOf(*a);
        (void)a->GetWarpedPath();
        TDrawTextArtRotateCmd cmd(a.get(), 30);
        undo->Execute(cmd);
        // Closing the group makes the whole rotation a single step for Undo.
        undo->CloseGroup({ckText});
        // Rotation keeps the shape congruent: the corners' distances stay.
        const auto dist = [](const TFloatPoint& p, const TFloatPoint& q) {
            return std::hypot(p.X - q.X, p.Y - q.Y);
        };
        // The diagonal from corner 1 to corner 3 keeps its length.
        QVERIFY(Near(dist(a->Corner(1), a->Corner(3)), dist(before.Corners[0], before.Corners[2])));
        // Corner 1 has moved by more than 0.5, so the rotation really took place.
        QVERIFY(!Near(a->Corner(1), before.Corners[0].ToPointF(), 0.5f));
        QVERIFY(!a->WarpDirty);
        undo->Undo();
        QVERIFY(Near(ShapeOf(*a), before));
    }

    void effectUndoRestoresDraggedShape() {
        // Kind 12 on a frame 60 wide puts the top arc's middle at (30, −30), a half circle of
        // radius 30 above corner 1 and corner 2.
        auto a = MakeArt({0, 0, 60, 20}, 12, PlainRtf("Undo", 40));
        // Drag corner 3 and the top arc's middle, each recorded as the editing view does.
        a->BeginPointDrag(QPoint(60, 20));
        QCOMPARE(a->ActivePoint, 3);
        a->DragPoint1(5, 4);
        // Each EndPointDrag records one undo step, which is what the two extra undos at the end
        // take back.
        a->EndPointDrag(QPoint(60, 20), QPoint(65, 24));
        a->BeginPointDrag(QPoint(30, -30));
        QVERIFY(a->ActiveBound);
        a->DragPoint1(-2, 6);
        a->EndPointDrag(QPoint(30, -30), QPoint(28, -24));
        const TShape dragged = ShapeOf(*a);
        const QRectF box = gp::WorldBounds(a->GetEnvelopePath());

        TDrawTextArtEffectCmd pick(a.get(), 7);
        undo->Execute(pick);
        undo->CloseGroup({ckText});
        QCOMPARE(a->EffectKind, 7);
        // The new template fills the old envelope's bounding box.
        QVERIFY(Near(gp::WorldBounds(a->GetEnvelopePath()), box, 0.05));
        undo->Undo();
        QCOMPARE(a->EffectKind, 12);
        QVERIFY(Near(ShapeOf(*a), dragged));
        undo->Redo();
        QCOMPARE(a->EffectKind, 7);
        // Undo after Redo returns to the dragged kind 12 shape before the two drag undos below.
        undo->Undo();
        // Two more undos take the drags back: the template of kind 12 again.
        undo->Undo();
        undo->Undo();
        // A fresh kind 12 object on the same frame gives the shape from before either drag.
        QVERIFY(Near(ShapeOf(*MakeArt({0, 0, 60, 20}, 12)), ShapeOf(*a)));
    }

    void textCommandSetsColourEvenWithSameText() {
        auto a = MakeArt({0, 0, 40, 20}, 2, PlainRtf("Same", 40));
        const QPainterPath glyphs = a->GlyphPath;
        // The same RTF bytes with a new colour: the colour has to change even though the text does
        // not.
        TDrawTextArtCmd cmd(a.get(), a->RtfText, 0x0000FF);
        undo->Execute(cmd);
        undo->CloseGroup({ckText});
        QCOMPARE(a->FrontColor1, TColor(0x0000FF));
        QCOMPARE(a->GlyphPath, glyphs);
        undo->Undo();
        // 0 is the colour the object had from MakeArt.
        QCOMPARE(a->FrontColor1, TColor(0));
        TDrawTextArtCmd other(a.get(), PlainRtf("Other", 40), 0x00FF00);
        undo->Execute(other);
        undo->CloseGroup({ckText});
        QVERIFY(a->GlyphPath != glyphs);
        undo->Undo();
        // Undo restores the old glyph path as well as the text.
        QCOMPARE(a->GlyphPath, glyphs);
    }

    void cloneEqualsSource() {
        auto a = MakeArt({0, 0, 60, 20}, 10, TextArtSample);
        a->BeginPointDrag(QPoint(30, 15));
        a->DragPoint1(0, 4);
        a->ActiveBound = nullptr;
        a->FrontColor1 = 0x123456;
        // A restored state whose bound kinds are not its template's.
        ComPtr<IStream> s = a->SaveEffectState();
        s->Seek(0, STREAM_SEEK_SET, nullptr);
        a->LoadEffectState(s.Get());
        const auto clone = a->Clone();
        auto* c = dynamic_cast<TDrawTextArt*>(clone.get());
        QVERIFY(c);
        QCOMPARE(c->RtfText, a->RtfText);
        QCOMPARE(c->EffectKind, a->EffectKind);
        QCOMPARE(c->FrontColor1, a->FrontColor1);
        QVERIFY(Near(ShapeOf(*c), ShapeOf(*a)));
        QVERIFY(Near(c->GetWarpedPath().boundingRect(), a->GetWarpedPath().boundingRect(), 1e-4));
        // Independent: the clone's bounds hang on its own corners.
        QCOMPARE(c->TopBound->StartRef, &c->Corner(1));
        c->MoveBy(1, 1);
        // Moving the clone leaves the source where it was.
        QVERIFY(!Near(ShapeOf(*c), ShapeOf(*a)));
    }

    // The bound kinds come from the stored flags; an unknown effect number becomes the first effect.
    void effectState_data() {
        QTest::addColumn<int>("storedKind");
        QTest::addColumn<QByteArray>("bounds");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("topArc");
        QTest::addColumn<bool>("bottomArc");
        // Two floats as 8 raw bytes in host order, the form an arc middle takes in the stream.
        const auto pt = [](float x, float y) {
            return QByteArray(reinterpret_cast<const char*>(&x), 4) +
                   QByteArray(reinterpret_cast<const char*>(&y), 4);
        };
        // Stored layout: 1 kind byte, 32 bytes of corners, then one flag for the top and one for
        // the bottom bound (1 for a line, 0 for an arc), then the 8-byte middle of each arc in
        // that order.
        QTest::newRow("arch up with two lines") << 12 << QByteArray("\1\1", 2) << 12 << false << false;
        QTest::newRow("perspective with arcs")
            << 2 << (QByteArray("\0\0", 2) + pt(30, -5) + pt(30, 25)) << 2 << true << true;
        QTest::newRow("bottom arc only") << 9 << (QByteArray("\1\0", 2) + pt(30, 25)) << 9 << false << true;
        // The rows show 0, 1, 14 and 255 turned into kind 2, while 2, 9 and 12 are kept.
        QTest::newRow("kind 0") << 0 << QByteArray("\1\1", 2) << 2 << false << false;
        QTest::newRow("kind 1") << 1 << QByteArray("\1\1", 2) << 2 << false << false;
        QTest::newRow("kind 14") << 14 << QByteArray("\1\1", 2) << 2 << false << false;
        QTest::newRow("kind 255") << 255 << QByteArray("\1\1", 2) << 2 << false << false;
    }
    void effectState() {
        QFETCH(int, storedKind);
        QFETCH(QByteArray, bounds);
        QFETCH(int, kind);
        QFETCH(bool, topArc);
        QFETCH(bool, bottomArc);
        auto a = MakeArt({0, 0, 60, 20}, 7);
        const std::array<TFloatPoint, 4> corners{TFloatPoint{0, 0}, {60, 0}, {60, 20}, {0, 20}};
        QByteArray data(1, char(storedKind));
        // Four corners of two 4-byte floats each make 32 bytes.
        data += QByteArray(reinterpret_cast<const char*>(corners.data()), 32) + bounds;
        ComPtr<IStream> s = TMemoryStream::Create(std::vector<std::uint8_t>(data.begin(), data.end()));
        a->LoadEffectState(s.Get());
        QCOMPARE(int(a->EffectKind), kind);
        QCOMPARE(MiddleOf(a->TopBound.get()).has_value(), topArc);
        QCOMPARE(MiddleOf(a->BottomBound.get()).has_value(), bottomArc);
        QVERIFY(a->WarpDirty);
        // Written back, the state is what was read (with the effect number made valid).
        ComPtr<IStream> out = a->SaveEffectState();
        // The saved stream is cast to TMemoryStream to read its bytes.
        const auto& bytes = static_cast<TMemoryStream*>(out.Get())->Data();
        // The kind byte is set to the valid number, so the written state has to equal the input
        // byte for byte apart from it.
        data[0] = char(kind);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), data);
    }

    void damagedEffectStateChangesNothing_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << 0;
        QTest::newRow("corners cut") << 20;
        // 33 bytes end right after the kind and corners; 20 ends partway through the corners.
        QTest::newRow("no bounds state") << 33;
        // 39 ends inside an 8-byte arc middle, which starts after the two flags at bytes 33 and
        // 34.
        QTest::newRow("arc middle cut") << 39;
    }
    void damagedEffectStateChangesNothing() {
        QFETCH(int, length);
        auto a = MakeArt({0, 0, 60, 20}, 13);
        // The source has a different kind and frame, so any part of the cut state applied before
        // the error would show in the checks below.
        ComPtr<IStream> full = MakeArt({5, 5, 30, 30}, 6)->SaveEffectState();
        const auto& bytes = static_cast<TMemoryStream*>(full.Get())->Data();
        ComPtr<IStream> cut =
            TMemoryStream::Create(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
        const TShape before = ShapeOf(*a);
        // The object must come out of a failing read with kind, controller and shape as they were.
        QVERIFY_THROWS_EXCEPTION(EReadError, a->LoadEffectState(cut.Get()));
        QCOMPARE(a->EffectKind, 13);
        QVERIFY(a->EffectController);
        QVERIFY(Near(ShapeOf(*a), before));
    }

    // What a file reader does: text, stored number and corners, then the stored bounds.
    void loadStored() {
        TDrawTextArt a;
        a.Width = 50;
        a.Height = 20;
        const std::array<TFloatPoint, 4> corners{TFloatPoint{1, 2}, {51, 3}, {49, 22}, {2, 21}};
        // Stored number 99 is not a known effect and becomes kind 2; the corners are taken as
        // given, not replaced by a template.
        a.LoadStored(PlainRtf("Saved", 40), 99, corners);
        QCOMPARE(a.EffectKind, 2);
        QVERIFY(!a.GlyphPath.isEmpty());
        QCOMPARE(a.Corners, corners);
        // true addresses the top bound: an arc through (25, −5); the false call below makes the
        // bottom bound a line.
        a.SetStoredArcBound(true, {25, -5});
        a.SetStoredLineBound(false);
        QVERIFY(Near(MiddleOf(a.TopBound.get()), OptPoint(QPointF(25, -5))));
        QVERIFY(!MiddleOf(a.BottomBound.get()));
        QVERIFY(static_cast<TTextArtCircleBound*>(a.TopBound.get())->IsArc());
        QVERIFY(!a.GetWarpedPath().isEmpty());
        // Warping leaves the stored corners as they are.
        QCOMPARE(a.Corners, corners);
    }

    // Kind 12 on (0, 0, 40, 10): corners on the rectangle, arcs bulging 20 mm upwards.
    void pointing_data() {
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<int>("handle");
        QTest::addColumn<bool>("inside");
        // 1 mm off corner 1 along both axes still lands on a handle.
        QTest::newRow("near corner 1") << QPoint(-1, 1) << int(fhPoint1) << false;
        QTest::newRow("near corner 3") << QPoint(41, 11) << int(fhPoint1) << false;
        QTest::newRow("top arc middle") << QPoint(20, -20) << int(fhPoint1) << false;
        QTest::newRow("bottom arc middle") << QPoint(21, -9) << int(fhPoint1) << false;
        // Between the arcs at y = −20 and y = −10, so inside the envelope.
        QTest::newRow("inside the envelope") << QPoint(20, -15) << int(fhNone) << true;
        // Inside the frame rectangle but below the bottom arc, so outside the envelope, which lies
        // between the arcs.
        QTest::newRow("under the bottom arc") << QPoint(20, 5) << int(fhNone) << false;
    }
    void pointing() {
        QFETCH(QPoint, p);
        QFETCH(int, handle);
        QFETCH(bool, inside);
        const auto a = MakeArt({0, 0, 40, 10}, 12);
        QCOMPARE(int(a->HandleAt(p)), handle);
        // HitHandles agrees with HandleAt for every row.
        QCOMPARE(a->HitHandles(p), handle != fhNone);
        QCOMPARE(a->HitTest(p), inside);
        // The band must hold the envelope (0, -20)–(40, 10) strictly.
        QVERIFY(a->IsInsideBand(QPoint(-1, -21), QPoint(41, 11)));
        // A band edge at x = 0 touches the envelope's left side, and a top at −19 cuts the top arc
        // at −20; neither counts as holding it.
        QVERIFY(!a->IsInsideBand(QPoint(0, -21), QPoint(41, 11)));
        QVERIFY(!a->IsInsideBand(QPoint(-1, -19), QPoint(41, 11)));
    }

    void paintsWithOwnFormat() {
        auto a = MakeArt({5, 5, 80, 30}, 2, PlainRtf("Ink", 60));
        // TColor is 0x00BBGGRR, so this is red, which the image stores as ARGB 0xFFFF0000.
        a->FrontColor1 = 0x0000FF; // red
        QImage img = gp::NewBitmap(400, 200, 96, 96);
        const auto redPixels = [&img] {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += img.pixel(x, y) == 0xFFFF0000u;
            return n;
        };
        gp::Graphics g(&img);
        g.SetPageUnit(gp::Unit::Millimetre);
        // While the object is being created nothing red is drawn; once it is selected, the text
        // is.
        a->State = osCreating;
        a->Draw(g);
        QCOMPARE(redPixels(), 0);
        a->State = osSelected;
        a->Draw(g);
        QVERIFY(redPixels() > 100);
        QVERIFY(!g.Painter().testRenderHint(QPainter::Antialiasing)); // smoothing put back
        a->DrawSelection(g, false);
        // The envelope's left edge, x = 5 mm, in cyan.
        const int x = int(5 * 96 / 25.4), y = int(20 * 96 / 25.4);
        QVERIFY(img.pixel(x, y) == 0xFF00FFFFu || img.pixel(x + 1, y) == 0xFF00FFFFu);
    }

    void createObjectKnowsTextKinds() {
        // Registers the three text kinds so that CreateObject can build them.
        RegisterTextKinds();
        TDrawObjects list;
        for (std::uint8_t kind : {okText, okRichText, okTextArt}) {
            const int index = list.CreateObject(kind);
            QVERIFY(index >= 0);
            QCOMPARE(list.Items(index)->Kind, kind);
            // Every created object is owned by the list it was made in.
            QCOMPARE(list.Items(index)->Owner, &list);
        }
        // Index 2 is the third object created, the text-art kind.
        QVERIFY(dynamic_cast<TDrawTextArt*>(list.Items(2)));
    }
};

// Runs every private slot of TstTextArt, with init and cleanup around each test.
QTEST_MAIN(TstTextArt)
#include "tst_textart.moc"
