/*
 * Tests the diagram controller directly, with no window. Each test builds a Fixture that holds its
 * own config, undo manager, object list, scale and counting drawing area. It then drives shape,
 * picture, line, selection and handle gestures through the controller's Begin/Size/End, Line* and
 * Select* calls. Results are checked on frames and states, on the count of undo notifications, and
 * by undoing. A select gesture goes Down, Move, Up, and the last two take the state that Down
 * returned.
 */
#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"
#include "view/DiagramDraw.h"
#include "view/oScale.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// Counts Invalidate calls, so the overlay test can tell that a redraw was asked for.
struct Area : IDrawingArea {
    int invalidated = 0;
    void Invalidate() override { ++invalidated; }
};

// A controller over its own list, with its own settings and undo history.
struct Fixture {
    TConfig config{QString()};
    TUndoMngr undo;
    // Declared after config and undo, so the scope is built after them and destroyed before them.
    TServicesScope scope{{&config, &undo, nullptr}};
    TDrawObjects list;
    TScale scale;
    Area area;
    // Declared after area and scale, which it takes, so both exist when it is built.
    TDiagramDraw diagram{&area, scale};
    int changes = 0;

    Fixture() {
        RegisterBasicShapeKinds();
        diagram.SetObjects(&list);
        // Every undo change notification bumps changes, so tests can count recorded steps.
        undo.OnChange = [this](TUndoCmdKinds) { ++changes; };
    }

    TDrawRectangle* Rect(float x, float y, float w, float h) {
        // CreateObject returns an index that Items turns into the object; the cast result is not
        // checked for null.
        auto* r = dynamic_cast<TDrawRectangle*>(list.Items(list.CreateObject(okRectangle)));
        r->X = x;
        r->Y = y;
        r->Width = w;
        r->Height = h;
        // Starts unselected, so each test sets the selection itself.
        r->State = osUnselected;
        return r;
    }

    // A full select-tool gesture.
    TDragState Drag(int shift, QPoint from, QPoint to) {
        // The state from SelectDown picks what SelectMove and SelectUp do, so it is passed to
        // both.
        const TDragState s = diagram.SelectDown(shift, from.x(), from.y());
        diagram.SelectMove(to.x(), to.y(), s);
        diagram.SelectUp(to.x(), to.y(), s);
        return s;
    }
};

} // namespace

class TestDiagram : public QObject {
    Q_OBJECT
  private slots:
    // A click (no drag beyond the click tolerance) makes a shape of its default size at the point.
    void clickMakesADefaultSizeShape() {
        Fixture f;
        f.diagram.ClickTolerance = 0.5f;
        f.diagram.BeginShape(5, 6, okRectangle);
        QCOMPARE(f.list.Items(0)->State, osCreating);
        // The end lies 0.25 from the start, under the 0.5 tolerance, so this counts as a click and
        // the shape gets the 20 × 20 default.
        f.diagram.EndShape(5.25f, 6);
        TDrawObject* r = f.list.Items(0);
        QCOMPARE(r->Frame(), (TFrame{5, 6, 20, 20, 0, 0, 0}));
        QCOMPARE(r->State, osSelected);
        QCOMPARE(f.changes, 1);
        // The creation is one step; undoing it empties the list and leaves nothing more to undo.
        f.undo.Undo();
        QCOMPARE(f.list.Count(), 0);
        QVERIFY(!f.undo.CanUndo());
    }

    void dragOutAShapeInAnyDirection() {
        Fixture f;
        f.diagram.BeginShape(30, 40, okEllipse);
        f.diagram.SizeShape(10, 50);
        // Dragging from (30, 40) to (10, 50) is normalised to the top-left corner (10, 40), with
        // width 20 and height 10.
        QCOMPARE(f.list.Items(0)->Frame(), (TFrame{10, 40, 20, 10, 0, 0, 0}));
        f.diagram.EndShape(12, 20);
        QCOMPARE(f.list.Items(0)->Frame(), (TFrame{12, 20, 18, 20, 0, 0, 0}));
        QCOMPARE(f.diagram.EndText(12, 20), 0);
    }

    void pictureKeepsItsProportions() {
        Fixture f;
        QTemporaryDir dir;
        const QString file = dir.filePath("p.png");
        // A 200 × 100 image gives a width-to-height ratio of 2.
        QImage(200, 100, QImage::Format_ARGB32).save(file);
        f.diagram.BeginPicture(10, 10, file);
        f.diagram.SizePicture(50, 30);
        QCOMPARE(f.list.Items(0)->Frame(), (TFrame{10, 10, 40, 20, 0, 0, 0}));
        f.diagram.EndPicture(50, 25);
        // From (10, 10) to (50, 25) the drag is 40 × 15; the width follows the height, 15 × 2 =
        // 30.
        QCOMPARE(f.list.Items(0)->Frame(), (TFrame{10, 10, 30, 15, 0, 0, 0}));
        // An unreadable picture has no ratio, so the drag is not forced.
        f.diagram.BeginPicture(0, 0, dir.filePath("missing.png"));
        f.diagram.EndPicture(7, 3);
        QCOMPARE(f.list.Items(1)->Frame(), (TFrame{0, 0, 7, 3, 0, 0, 0}));
    }

    void lineClosesOnItsStart() {
        Fixture f;
        QVERIFY(f.diagram.LineClick(0, 0, true));
        f.diagram.LineMove(20, 0);
        QVERIFY(f.diagram.LineClick(20, 0, false));
        f.diagram.LineMove(20, 20);
        QVERIFY(f.diagram.LineClick(20, 20, false));
        f.diagram.LineMove(1, 1);
        // The click at (1, 1) lands near the start, closes the line and returns false, because no
        // further point is wanted.
        QVERIFY(!f.diagram.LineClick(1, 1, false));
        auto* line = dynamic_cast<TDrawLine*>(f.list.Items(0));
        QCOMPARE(line->State, osSelected);
        // Three corners and the closing segment; the click near the start adds no corner.
        QCOMPARE(line->Points.size(), size_t(10));
        QCOMPARE(line->Points.back(), QPointF(0, 0));
        QCOMPARE(f.changes, 1);
        f.undo.Undo();
        QCOMPARE(f.list.Count(), 0);
    }

    void rightClicksAndEscapeLeaveNoUndo() {
        Fixture f;
        f.diagram.LineClick(0, 0, true);
        f.diagram.LineClick(10, 0, false);
        f.diagram.LineClick(10, 10, false);
        // Each LineBack drops the last fixed point. When none is left it returns false, and the
        // line goes with no entry in Removed.
        QVERIFY(f.diagram.LineBack());
        QCOMPARE(dynamic_cast<TDrawLine*>(f.list.Items(0))->Points.size(), size_t(7));
        QVERIFY(f.diagram.LineBack());
        QVERIFY(!f.diagram.LineBack());
        QCOMPARE(f.list.Count(), 0);
        QVERIFY(f.list.Removed.empty());

        f.diagram.LineClick(0, 0, true);
        f.diagram.LineClick(10, 0, false);
        // Cancelling drops the unfinished line with no undo step and no change notification.
        f.diagram.LineCancel();
        QCOMPARE(f.list.Count(), 0);
        QVERIFY(!f.undo.CanUndo());
        QCOMPARE(f.changes, 0);
    }

    void clicksAndBands() {
        Fixture f;
        TDrawRectangle* a = f.Rect(0, 0, 10, 10);
        TDrawRectangle* b = f.Rect(20, 0, 10, 10);
        // Plain click selects, Ctrl + click adds, a plain click on another replaces.
        QCOMPARE(f.Drag(0, {5, 5}, {5, 5}), dsMoving);
        QCOMPARE(a->State, osSelected);
        f.Drag(ssCtrl, {25, 5}, {25, 5});
        QVERIFY(a->State == osSelected && b->State == osSelected);
        // Pressing on an object that is already selected keeps the rest of the selection.
        f.diagram.SelectDown(0, 5, 5); // on a selected object: the selection stays
        QVERIFY(b->State == osSelected);
        f.Drag(0, {25, 5}, {25, 5});
        QVERIFY(a->State == osSelected && b->State == osSelected);
        b->State = osUnselected;
        // Once b is the only one unselected, a plain click on it replaces the selection.
        f.Drag(0, {25, 5}, {25, 5});
        QVERIFY(a->State == osUnselected && b->State == osSelected);
        // Empty space starts a band from an empty selection, whatever keys are held.
        QCOMPARE(f.diagram.SelectDown(ssCtrl | ssShift, 50, 50), dsRubberBand);
        QVERIFY(a->State == osUnselected && b->State == osUnselected);
        // The band from (50, 50) to (-1, -1) encloses both rectangles; selecting is not recorded
        // as an undo step.
        f.diagram.SelectMove(-1, -1, dsRubberBand);
        QVERIFY(f.diagram.SelectUp(-1, -1, dsRubberBand));
        QVERIFY(a->State == osSelected && b->State == osSelected);
        QVERIFY(!f.undo.CanUndo());
    }

    // Moving two selected objects is one step: one undo puts both back.
    void moveTwoIsOneStep() {
        Fixture f;
        TDrawRectangle* a = f.Rect(0, 0, 10, 10);
        TDrawRectangle* b = f.Rect(20, 0, 10, 10);
        a->State = b->State = osSelected;
        QCOMPARE(f.diagram.SelectDown(0, 5, 5), dsMoving);
        // The pointer is 3.5 past the press, so a moves to 3.5 during the drag; the move returns
        // the move cursor.
        QCOMPARE(f.diagram.SelectMove(8.5f, 5, dsMoving), int(crArrow4L));
        QCOMPARE(a->X, 3.5f);
        // The release at 10.25 sets the final offset of 5.25 for both objects, recorded as one
        // "Move" step.
        QVERIFY(f.diagram.SelectUp(10.25f, 5, dsMoving));
        QCOMPARE(a->X, 5.25f);
        QCOMPARE(b->X, 25.25f);
        QCOMPARE(f.changes, 1);
        QCOMPARE(f.undo.UndoName(), QStringLiteral("Move"));
        f.undo.Undo();
        QCOMPARE(a->X, 0.0f);
        QCOMPARE(b->X, 20.0f);
    }

    // With snapping on, the selection's bounds land on the grid, however the pointer moved, and
    // the objects keep their places relative to one another.
    void snapKeepsTheSelectionOnTheGrid() {
        Fixture f;
        f.config.SnapGrid = true;
        f.config.WidthGrid = f.config.HeightGrid = 5;
        // The offsets from a to b are 10.5 and 3, and every drag below must keep them.
        TDrawRectangle* a = f.Rect(11, 11, 7, 7);
        TDrawRectangle* b = f.Rect(21.5f, 14, 3, 3);
        a->State = b->State = osSelected;
        // Drag distances both ways, each checked after snapping.
        for (float by : {3.3f, 5.9f, 8.2f, -6.7f}) {
            const float x = a->X + 1, y = a->Y + 1;
            const TDragState s = f.diagram.SelectDown(0, x, y);
            QCOMPARE(s, dsMoving);
            f.diagram.SelectMove(x + by, y + by, s);
            f.diagram.SelectUp(x + by, y + by, s);
            QCOMPARE(std::fmod(a->X, 5.0f), 0.0f);
            QCOMPARE(std::fmod(a->Y, 5.0f), 0.0f);
            QCOMPARE(b->X - a->X, 10.5f);
            QCOMPARE(b->Y - a->Y, 3.0f);
        }
        // A guideline near an edge or the middle wins over the grid.
        b->State = osUnselected;
        f.config.SnapGuidlines = true;
        f.diagram.GuidesX = {41.5f};
        f.diagram.SnapTolerance = 2;
        const float ax = a->X;
        // Grabbed away from its handles, as the only selected object.
        const TDragState s = f.diagram.SelectDown(0, a->X + 2, a->Y + 3);
        QCOMPARE(s, dsMoving);
        // There is no move step; the release alone puts a's right edge at 41, 0.5 from the guide
        // and inside the tolerance of 2.
        f.diagram.SelectUp(a->X + 2 + (41 - (ax + 7)), a->Y + 3, s); // the right edge near x = 41.5
        QCOMPARE(a->X + a->Width, 41.5f);
        // Points of new shapes snap too.
        f.diagram.BeginShape(12.2f, 13.1f, okRectangle);
        f.diagram.EndShape(42.4f, 27.8f);
        QCOMPARE(f.list.Items(2)->Frame(), (TFrame{10, 15, 31.5f, 15, 0, 0, 0}));
    }

    void lockedObjectsStay() {
        Fixture f;
        TDrawRectangle* a = f.Rect(0, 0, 20, 20);
        a->State = osSelected;
        a->Locked = true;
        // The bottom-right handle: nothing happens.
        QCOMPARE(f.diagram.SelectDown(0, 20, 20), dsIdle);
        QCOMPARE(f.diagram.SelectDown(0, 10, 10), dsIdle);
        QCOMPARE(a->Frame(), (TFrame{0, 0, 20, 20, 0, 0, 0}));
    }

    void handleDragsRecordTheirFrame() {
        Fixture f;
        TDrawRectangle* a = f.Rect(0, 0, 20, 20);
        a->State = osSelected;
        QCOMPARE(f.diagram.HoverCursor(20, 20), int(crArrow4S));
        // Dragging the bottom-right handle from (20, 20) to (30, 25) sets the size to 30 × 25 as
        // one step.
        QCOMPARE(f.Drag(0, {20, 20}, {30, 25}), dsHandleDrag);
        QCOMPARE(a->Frame(), (TFrame{0, 0, 30, 25, 0, 0, 0}));
        QCOMPARE(f.changes, 1);
        f.undo.Undo();
        QCOMPARE(a->Frame(), (TFrame{0, 0, 20, 20, 0, 0, 0}));
        // A skew handle records the whole frame, angles included.
        const QPointF skew = a->LocalToWorld(HandlePosition(fhSkewBottom, a->Width, a->Height));
        const QPoint at(qRound(skew.x()), qRound(skew.y()));
        QCOMPARE(f.diagram.SelectDown(0, at.x(), at.y()), dsHandleDrag);
        QCOMPARE(f.diagram.GrabbedHandle, fhSkewBottom);
        f.diagram.SelectMove(at.x() + 6, at.y(), dsHandleDrag);
        f.diagram.SelectUp(at.x() + 6, at.y(), dsHandleDrag);
        // The gesture may show up as a skew or as a rotation, so any of the three counts.
        QVERIFY(a->SkewX != 0 || a->SkewY != 0 || a->Angle != 0);
        f.undo.Undo();
        QCOMPARE(a->Frame(), (TFrame{0, 0, 20, 20, 0, 0, 0}));
        // A click on a handle without moving records nothing.
        f.Drag(0, {20, 20}, {20, 20});
        QVERIFY(!f.undo.CanUndo());
    }

    void linePointDrag() {
        Fixture f;
        f.diagram.LineClick(0, 0, true);
        f.diagram.LineClick(20, 0, false);
        f.diagram.LineClick(20, 20, false);
        f.diagram.LineClick(0, 0, false);
        auto* line = dynamic_cast<TDrawLine*>(f.list.Items(0));
        // Pressing on the corner at (20, 20) grabs that point, not the whole line.
        QCOMPARE(f.Drag(0, {20, 20}, {25, 22}), dsHandleDrag);
        QCOMPARE(line->Points[4], QPointF(25, 22));
        f.undo.Undo();
        QCOMPARE(line->Points[4], QPointF(20, 20));
        // Undoing the point drag restores the point and keeps the line.
        QCOMPARE(f.list.Count(), 1);
    }

    void textArtCornerDrag() {
        Fixture f;
        // Text kinds are registered before a text art object is created.
        RegisterTextKinds();
        auto* art = dynamic_cast<TDrawTextArt*>(f.list.Items(f.list.CreateObject(okTextArt)));
        QVERIFY(art);
        art->X = 10;
        art->Y = 10;
        art->Width = 40;
        art->Height = 20;
        art->SetRtfText("{\\rtf1\\ansi Drag\\par}");
        art->EnsureEffect();
        art->State = osSelected;
        const TFloatPoint corner = art->Corner(3);
        const QPoint at(qRound(corner.X), qRound(corner.Y));
        // The grabbed corner follows the pointer exactly, by 5 and 4.
        QCOMPARE(f.Drag(0, at, at + QPoint(5, 4)), dsHandleDrag);
        QCOMPARE(art->Corner(3).X, corner.X + 5);
        QCOMPARE(art->Corner(3).Y, corner.Y + 4);
        QVERIFY(f.undo.CanUndo());
        f.undo.Undo();
        QCOMPARE(art->Corner(3), corner);
    }

    void overlay() {
        Fixture f;
        // On an empty list the press starts a band, which the move stretches to (20, 15).
        f.diagram.SelectDown(0, 5, 5);
        f.diagram.SelectMove(20, 15, dsRubberBand);
        QImage img = gp::NewBitmap(30, 30, 25.4, 25.4);
        {
            gp::Graphics g(&img);
            g.SetPageUnit(gp::Unit::Millimetre);
            f.diagram.PaintOverlay(g, etSelect, dsRubberBand);
        }
        // The band's top edge runs at y = 5 between x = 5 and x = 20. Its stroke may fall in row 4
        // or row 5, so the larger alpha of the two is compared with 100.
        QCOMPARE(std::max(qAlpha(img.pixel(12, 4)), qAlpha(img.pixel(12, 5))), 100);
        // Inside the band the overlay leaves the pixels transparent.
        QCOMPARE(qAlpha(img.pixel(12, 10)), 0);
        QVERIFY(f.area.invalidated > 0);
    }
};

QTEST_MAIN(TestDiagram)
#include "tst_diagram.moc"
