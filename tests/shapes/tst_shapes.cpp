/*
 * Tests the basic shapes against a Fixture that installs its own settings, undo history and
 * clipboard. The tests cover creating each kind, drawing a line by clicks, removing segments and
 * dragging points, along with hit and band tests. They also cover converting between shapes,
 * moving a polygon and cloning. DrawLine replays clicks the way the line tool does, so the line
 * tests start from points a user would make. Many actions are checked together with the undo and
 * redo steps they record.
 */
#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"
#include "undo/UndoMngr.h"

#include <QtTest>

namespace {

// A list with its own settings and undo history installed as the process-wide ones.
struct Fixture {
    TConfig config{QString()};
    TUndoMngr undo;
    TClipboardList clipboard;
    // Built after the objects it installs and destroyed before them; list, declared last, is
    // destroyed first.
    TServicesScope scope{{&config, &undo, &clipboard}};
    TDrawObjects list;

    Fixture() { RegisterBasicShapeKinds(); }

    // Returns null when the kind creates a class other than T.
    template <class T> T* Create(std::uint8_t kind) {
        const int i = list.CreateObject(kind);
        return dynamic_cast<T*>(list.Items(i));
    }
};

// Clicks a line the way the line tool does: the first click starts, later ones add or close.
TDrawLine* DrawLine(Fixture& f, const QList<QPoint>& clicks) {
    // The line stays osCreating unless a later click lands on its start.
    auto* line = f.Create<TDrawLine>(okLine);
    line->X = float(clicks[0].x());
    line->Y = float(clicks[0].y());
    line->State = osCreating;
    line->StartAt(clicks[0]);
    for (int i = 1; i < clicks.size(); ++i) {
        line->TrackTo(clicks[i]);
        // A click on the start closes the line there instead of adding a corner.
        if (line->IsOnStart(clicks[i])) {
            line->CloseLine();
            line->State = osSelected;
            break;
        }
        line->AddVertex(clicks[i]);
    }
    return line;
}

} // namespace

class TestShapes : public QObject {
    Q_OBJECT
  private slots:
    void createObjectKnowsTheShapes() {
        Fixture f;
        // Each kind must get a valid index and report its own Kind.
        for (std::uint8_t kind : {okRectangle, okEllipse, okLine, okPolygon, okPicture}) {
            const int i = f.list.CreateObject(kind);
            QVERIFY(i >= 0);
            QCOMPARE(f.list.Items(i)->Kind, TObjectKind(kind));
        }
    }

    void lineDrawnByClicks() {
        Fixture f;
        TDrawLine* line = DrawLine(f, {{0, 0}, {20, 0}, {20, 20}, {1, 1}});
        // The click near the start closes the line there: no corner of its own.
        QCOMPARE(line->Points.size(), size_t(10));
        QCOMPARE(line->State, osSelected);
        QCOMPARE(line->Points.back(), QPointF(0, 0));
        QCOMPARE(line->Points[6], QPointF(20, 20));
        // The frame stays at the first click with zero width; only Points carries the shape.
        QCOMPARE(line->X, 0.0f);
        QCOMPARE(line->Width, 0.0f);
    }

    void rightClicks() {
        Fixture f;
        TDrawLine* line = DrawLine(f, {{0, 0}});
        QVERIFY(!line->RemoveLastSegment()); // right after the first point: cancel
        line = DrawLine(f, {{0, 0}, {10, 0}, {10, 10}});
        // Two segments plus the rubber segment following the mouse to (30, 30) make 10 points.
        line->TrackTo(QPointF(30, 30));
        // Removal drops the (10, 10) segment and keeps the rubber one: 7 points, with (10, 0)
        // still at 3.
        QVERIFY(line->RemoveLastSegment());
        QCOMPARE(line->Points.size(), size_t(7));
        QCOMPARE(line->Points[3], QPointF(10, 0));
        QCOMPARE(line->Points[6], QPointF(30, 30)); // the rubber segment keeps following the mouse
        QVERIFY(line->RemoveLastSegment());
        // Once only the rubber segment is left (4 points), removal is refused.
        QVERIFY(!line->RemoveLastSegment());
        QCOMPARE(line->Points.size(), size_t(4));
    }

    void pointDrags() {
        Fixture f;
        TDrawLine* line = DrawLine(f, {{0, 0}, {20, 0}, {20, 20}, {0, 0}});
        const TPointFDynArray before = line->Points;
        // Pull the first control point of segment 0 away, then the second one is reachable.
        line->GrabPoint(QPoint(20, 0));
        // Both control points of segment 0 start on its end (20, 0), so a grab there takes
        // Points[1] first.
        QCOMPARE(line->ActivePoint, 1);
        QCOMPARE(line->HandleAt(QPoint(20, 0)), fhPoint2);
        line->BeginHandleDrag(fhPoint2);
        line->DragPoint2(0, 5);
        line->CommitPointDrag();
        QCOMPARE(line->HandleAt(QPoint(20, 0)), fhPoint3);
        line->GrabPoint(QPoint(20, 0));
        QCOMPARE(line->ActivePoint, 2);
        line->BeginHandleDrag(fhPoint3);
        // Drags are relative to the point's position at the drag's start: (20, 0) + (-5, 3) gives
        // (15, 3).
        line->DragPoint3(-5, 3);
        line->CommitPointDrag();
        for (size_t i = 3; i < before.size(); ++i)
            QCOMPARE(line->Points[i], before[i]); // only the first segment bent
        QCOMPARE(line->Points[2], QPointF(15, 3));

        // Dragging P0 of the closed line leaves the closing point where it was.
        line->GrabPoint(QPoint(0, 0));
        QCOMPARE(line->ActivePoint, 0);
        QCOMPARE(line->HandleAt(QPoint(0, 0)), fhPoint1);
        line->BeginHandleDrag(fhPoint1);
        line->DragPoint1(-4, -4);
        line->CommitPointDrag();
        QCOMPARE(line->Points[0], QPointF(-4, -4));
        QCOMPARE(line->Points.back(), QPointF(0, 0));
        // The last point is never dragged.
        line->ActivePoint = int(line->Points.size()) - 1;
        line->BeginHandleDrag(fhPoint1);
        line->DragPoint1(9, 9);
        QCOMPARE(line->Points.back(), QPointF(0, 0));

        // Each drag is one undo step restoring the points of its start.
        f.undo.Undo();
        QCOMPARE(line->Points[0], QPointF(0, 0));
        // Three commits made three steps, undone newest first; Redo then reapplies the oldest,
        // leaving Points[1] at (20, 5).
        f.undo.Undo();
        f.undo.Undo();
        QCOMPARE(line->Points, before);
        f.undo.Redo();
        QCOMPARE(line->Points[1], QPointF(20, 5));
    }

    void lineHitAndBand() {
        Fixture f;
        // Out and back along y = 10: two segments, 7 points.
        TDrawLine* straight = DrawLine(f, {{10, 10}, {30, 10}, {10, 10}});
        QCOMPARE(straight->Points.size(), size_t(7));
        QVERIFY(!straight->HitTest(QPoint(20, 10)));
        QVERIFY(straight->IsInsideBand(QPoint(5, 5), QPoint(35, 15)));

        TDrawLine* bent = DrawLine(f, {{10, 10}, {30, 10}, {30, 30}, {10, 10}});
        // Band tests count every point, control points included, so the band must reach past (40,
        // 0).
        bent->Points[1] = QPointF(40, 0); // a control point outside the drawn curve's box
        QVERIFY(!bent->IsInsideBand(QPoint(5, 5), QPoint(35, 35)));
        QVERIFY(bent->IsInsideBand(QPoint(5, -1), QPoint(41, 35)));
        QVERIFY(!bent->IsInsideBand(QPoint(10, -1), QPoint(41, 35))); // touching is not inside
        QVERIFY(bent->HitTest(QPoint(25, 20)));
        TDrawLine empty;
        // A line with no points is never inside a band.
        QVERIFY(!empty.IsInsideBand(QPoint(-100, -100), QPoint(100, 100)));
    }

    void convertEllipseToRectangle() {
        Fixture f;
        f.Create<TDrawRectangle>(okRectangle);
        // Middle of three, so slot and drawing position 1 can be checked after the swap.
        auto* e = f.Create<TDrawEllipse>(okEllipse);
        f.Create<TDrawRectangle>(okRectangle);
        e->X = 3;
        e->Width = 40;
        e->Height = 20;
        e->FrontColor1 = 0x123456;
        e->State = osSelected;
        QVERIFY(ConvertToRectangle(f.list));
        auto* r = dynamic_cast<TDrawRectangle*>(f.list.Items(1));
        QVERIFY(r && r != static_cast<TDrawObject*>(e));
        // The rectangle takes the ellipse's frame, colour and selection, with round corners of
        // radius 5.
        QVERIFY(r->RoundCorners);
        QCOMPARE(r->RadiusX, 5.0f);
        QCOMPARE(r->RadiusY, 5.0f);
        QCOMPARE(r->X, 3.0f);
        QCOMPARE(r->FrontColor1, 0x123456u);
        QCOMPARE(r->State, osSelected);
        QCOMPARE(f.list.DrawingPositionOf(1), 1);
        f.undo.Undo();
        // Undo puts back the very ellipse object in the same slot and drawing position, and Redo
        // the same rectangle r, so both objects outlive the swap.
        QCOMPARE(f.list.Items(1), static_cast<TDrawObject*>(e));
        QCOMPARE(f.list.DrawingPositionOf(1), 1);
        QCOMPARE(f.list.Count(), 3);
        f.undo.Redo();
        QCOMPARE(f.list.Items(1), static_cast<TDrawObject*>(r));
    }

    void convertRotatedRectangleToPolygon() {
        Fixture f;
        auto* r = f.Create<TDrawRectangle>(okRectangle);
        r->X = 10;
        r->Y = 20;
        r->Width = 30;
        r->Height = 5;
        r->Angle = 30;
        r->State = osSelected;
        QVERIFY(ConvertToPolygon(f.list));
        auto* p = dynamic_cast<TDrawPoligon*>(f.list.Items(0));
        QVERIFY(p);
        // Corners of the unrotated frame from (10, 20) to (40, 25), clockwise from top-left.
        QCOMPARE(p->Points, (TPointFDynArray{{10, 20}, {40, 20}, {40, 25}, {10, 25}}));
        QCOMPARE(p->Angle, 30.0f); // the frame comes along; only the points ignore it
        QVERIFY(f.undo.CanUndo());
    }

    void conversionsNeedOneFittingSelection() {
        Fixture f;
        auto* r = f.Create<TDrawRectangle>(okRectangle);
        auto* e = f.Create<TDrawEllipse>(okEllipse);
        r->Width = 30;
        r->Height = 10;
        QVERIFY(!ConvertToSquare(f.list)); // nothing selected
        r->State = e->State = osSelected;
        QVERIFY(!ConvertToSquare(f.list)); // two selected
        e->State = osUnselected;
        // A lone selected rectangle can't become a circle or a rectangle, but it can become a
        // square.
        QVERIFY(!ConvertToCircle(f.list));
        QVERIFY(!ConvertToRectangle(f.list));
        QVERIFY(ConvertToSquare(f.list));
        // The square takes the smaller side: 30×10 becomes 10 wide.
        QCOMPARE(r->Width, 10.0f);
        QCOMPARE(f.undo.UndoName(), QStringLiteral("Square"));
        f.undo.Undo();
        QCOMPARE(r->Width, 30.0f);
    }

    void movingAPolygonLeavesItsFrame() {
        Fixture f;
        auto* r = f.Create<TDrawRectangle>(okRectangle);
        r->Width = 20;
        r->Height = 10;
        r->FrontFilling = fkBlend;
        r->FrontColor1 = 0x0000FF;
        r->FrontColor2 = 0xFF0000;
        r->State = osSelected;
        QVERIFY(ConvertToPolygon(f.list));
        auto* p = dynamic_cast<TDrawPoligon*>(f.list.Items(0));
        f.config.SnapGrid = true; // points never snap
        // A 7 mm grid would pull (3, 4) to a grid point if points snapped.
        f.config.WidthGrid = f.config.HeightGrid = 7;
        p->BeginMove();
        p->MoveFromStart(3, 4);
        // The move shifts the points by (3, 4), while X and Y stay at 0.
        QCOMPARE(p->Points[0], QPointF(3, 4));
        QCOMPARE(p->X, 0.0f);
        QCOMPARE(p->Y, 0.0f);
        // The gradient stays with the frame: colour 1 at the frame's left edge, now outside the
        // polygon, so the polygon's left edge shows a later colour of the gradient.
        QImage img = gp::NewBitmap(120, 60, 25.4 * 4, 25.4 * 4);
        {
            gp::Graphics g(&img);
            g.SetPageUnit(gp::Unit::Millimetre);
            p->Draw(g);
        }
        // At 4 pixels a millimetre, (13, 32) is (3.25, 8) mm, just inside the moved polygon's left
        // edge at 3 mm; (1, 32) is left of it and stays transparent.
        const QRgb left = img.pixel(3 * 4 + 1, 8 * 4);
        QVERIFY(qAlpha(left) == 255 && qRed(left) < 220);
        QCOMPARE(qAlpha(img.pixel(1, 8 * 4)), 0);
    }

    void hitTestsFollowCornersAndFrame() {
        Fixture f;
        auto* r = f.Create<TDrawRectangle>(okRectangle);
        r->Width = 20;
        r->Height = 20;
        const QPoint corner(1, 1);
        QVERIFY(r->HitTest(corner));
        r->RoundCorners = true;
        // (1, 1) is about 9.9 from the corner arc's centre (8, 8), beyond radius 8, so it falls
        // outside the rounded outline.
        r->RadiusX = r->RadiusY = 8;
        QVERIFY(!r->HitTest(corner)); // the kept outline noticed the corners
        QVERIFY(r->HitTest(QPoint(10, 10)));
        r->X = 30;
        // Moving X to 30 moves the hit region with it: (10, 10) now misses and (40, 10) hits.
        QVERIFY(!r->HitTest(QPoint(10, 10)));
        QVERIFY(r->HitTest(QPoint(40, 10)));
    }

    void clones() {
        Fixture f;
        auto* r = f.Create<TDrawRectangle>(okRectangle);
        r->RoundCorners = true;
        r->RadiusX = 2;
        r->RadiusY = 3;
        r->Width = 9;
        auto c = r->Clone();
        auto* rc = dynamic_cast<TDrawRectangle*>(c.get());
        QVERIFY(rc && rc->RoundCorners && rc->RadiusX == 2 && rc->RadiusY == 3 && rc->Width == 9);
        // The clone belongs to no list.
        QVERIFY(!rc->Owner);
        TDrawLine* line = DrawLine(f, {{0, 0}, {5, 5}, {0, 0}});
        auto lc = line->Clone();
        QCOMPARE(dynamic_cast<TDrawLine*>(lc.get())->Points, line->Points);
        // A polygon outside any list clones its points too.
        TDrawPoligon poly;
        poly.Points = {{1, 1}, {4, 1}, {4, 4}};
        auto pc = poly.Clone();
        QCOMPARE(dynamic_cast<TDrawPoligon*>(pc.get())->Points, poly.Points);
    }
};

QTEST_MAIN(TestShapes)
#include "tst_shapes.moc"
