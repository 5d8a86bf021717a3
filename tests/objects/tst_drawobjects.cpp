// The object list: sequences and positions, creation by kind, selection and hit tests, front-to-back
// order, the clipboard, and the keeper of removed objects.
#include "TestShapes.h"

#include <QtTest>

namespace {

// A rectangle inset on its left by Inset, keeping its outline between hit tests.
class TCachedRect : public TTestRect {
  public:
    TCachedRect() { CacheOutline = true; }
    void SetInset(float Value) {
        Inset = Value;
        OutlineChanged();
    }
    void GetOutline(QPainterPath& Path) const override {
        QPainterPath p;
        p.addRect(QRectF(Inset, 0, Width - Inset, Height));
        TransformPath(p);
        Path.addPath(p);
    }
    float Inset = 0;
};

// Four rectangles A, B, C, D; object index = drawing position at the start.
struct TFourObjects {
    TDrawObjects List;
    TTestRect* Obj[4];
    TFourObjects() {
        for (int i = 0; i < 4; ++i)
            Obj[i] = AddRect(List, float(10 * i), 0, 5, 5);
    }
    QString Order() const {
        QString s;
        for (const TDrawObject* o : List.DrawOrder)
            for (int i = 0; i < 4; ++i)
                if (o == Obj[i])
                    s += QChar('A' + i);
        return s;
    }
    void Select(const QString& names) {
        for (int i = 0; i < 4; ++i)
            Obj[i]->State = names.contains(QChar('A' + i)) ? osSelected : osUnselected;
    }
};

} // namespace

class TstDrawObjects : public QObject {
    Q_OBJECT

  private slots:
    void sequences() {
        TFourObjects f;
        QCOMPARE(f.List.Count(), 4);
        QCOMPARE(f.Obj[2]->Owner, &f.List);
        QCOMPARE(f.Obj[2]->DrawingPosition(), 2);
        f.Obj[0]->SetDrawingPosition(99); // clamped to the last position
        QCOMPARE(f.Order(), QStringLiteral("BCDA"));
        f.Obj[0]->SetDrawingPosition(-5);
        QCOMPARE(f.Order(), QStringLiteral("ABCD"));
        QCOMPARE(f.List.DrawingPositionOf(3), 3);

        TTestRect loose;
        QCOMPARE(loose.DrawingPosition(), -1);
        loose.SetDrawingPosition(0); // nothing without an owner

        // Remove keeps the object alive; Insert puts it back where it was.
        TDrawObject* removed = f.List.Remove(1);
        QCOMPARE(removed, f.Obj[1]);
        QCOMPARE(f.Order(), QStringLiteral("ACD"));
        QCOMPARE(f.List.Removed.size(), std::size_t(1));
        QCOMPARE(f.List.Remove(7), nullptr);
        f.List.Insert(removed, 1, 1);
        QCOMPARE(f.Order(), QStringLiteral("ABCD"));
        QCOMPARE(f.List.Items(1), f.Obj[1]);
        QVERIFY(f.List.Removed.empty());
    }

    void createByKind() {
        TDrawObjects list;
        QCOMPARE(list.CreateObject(okRectangle), -1); // no shape has registered the kind here
        QCOMPARE(list.CreateObject(0), -1);
        RegisterObjectKind(200, [](TDrawObjects* owner) { return std::make_unique<TTestRect>(owner); });
        QCOMPARE(list.CreateObject(200), 0);
        QCOMPARE(list.Items(0)->Owner, &list);
        QCOMPARE(list.DrawOrder.size(), std::size_t(1));
        QCOMPARE(ObjectKindName(okPicture), QStringLiteral("Picture"));
        QCOMPARE(ObjectKindName(okRichText), QStringLiteral("Rich text"));
        QCOMPARE(ObjectKindName(0), QStringLiteral("Empty"));
    }

    void zOrder_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");
        QTest::newRow("to front") << 0 << "BC"
                                  << "ADCB";
        QTest::newRow("to back") << 1 << "BC"
                                 << "CBAD";
        QTest::newRow("up") << 2 << "BC"
                            << "ADBC";
        QTest::newRow("down") << 3 << "BC"
                              << "BCAD";
        QTest::newRow("down at the back") << 3 << "A"
                                          << "ABCD";
        QTest::newRow("up at the front") << 2 << "D"
                                         << "ABCD";
        // A selected run that already reaches the end keeps its order.
        QTest::newRow("up, run at the front") << 2 << "BCD"
                                              << "ABCD";
        QTest::newRow("down, run at the back") << 3 << "ABD"
                                               << "ABDC";
        QTest::newRow("nothing selected") << 0 << ""
                                          << "ABCD";
    }
    void zOrder() {
        QFETCH(int, command);
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        TFourObjects f;
        f.Select(selected);
        switch (command) {
        case 0:
            f.List.BringSelectedToFront();
            break;
        case 1:
            f.List.SendSelectedToBack();
            break;
        case 2:
            f.List.MoveSelectedUp();
            break;
        default:
            f.List.MoveSelectedDown();
            break;
        }
        QCOMPARE(f.Order(), expected);
        // Object indices never change with the drawing order.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.List.Items(i), f.Obj[i]);
    }

    void selection() {
        TDrawObjects list;
        TTestRect* lower = AddRect(list, 0, 0, 20, 20);
        TTestRect* upper = AddRect(list, 10, 10, 20, 20);
        const QPoint both(15, 15);
        QCOMPARE(list.HoverTest(both), 0); // fresh objects are not reported
        list.DeselectAll();
        QCOMPARE(list.HoverTest(both), 2);
        QVERIFY(list.SelectAt(both));
        QCOMPARE(int(upper->State), int(osSelected)); // the click takes the upper object...
        QCOMPARE(int(lower->State), int(osUnselected));
        QCOMPARE(list.HoverTest(both), 1); // ...and hovering reports the one the user sees
        QCOMPARE(list.ObjectAt(both), upper);
        QVERIFY(!list.SelectAt(both)); // already selected
        QVERIFY(!list.SelectAt(QPoint(50, 50)));
        QCOMPARE(list.SelectedCount(), 1);
        QCOMPARE(list.FirstSelected(), 1);
        list.SelectAll();
        upper->SetDrawingPosition(0);
        QCOMPARE(list.FirstSelected(), 1); // rearmost selected, as an object index
        QCOMPARE(list.HoverTest(both), 1);
        QVERIFY(list.AllSelectedAre<TTestRect>());
        QVERIFY(!list.AnySelectedLocked());
        lower->Locked = true;
        QVERIFY(list.AnySelectedLocked());
        list.DeselectAll();
        QVERIFY(!list.AllSelectedAre<TTestRect>());
    }

    void band_data() {
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("b");
        QTest::addColumn<bool>("inside");
        // The object covers (10, 10) to (30, 20).
        QTest::newRow("around") << QPoint(5, 5) << QPoint(35, 25) << true;
        QTest::newRow("corners swapped") << QPoint(35, 25) << QPoint(5, 5) << true;
        QTest::newRow("crossing") << QPoint(5, 5) << QPoint(25, 25) << false;
        QTest::newRow("touching the left edge") << QPoint(10, 5) << QPoint(35, 25) << false;
        QTest::newRow("touching the bottom edge") << QPoint(5, 5) << QPoint(35, 20) << false;
    }
    void band() {
        QFETCH(QPoint, a);
        QFETCH(QPoint, b);
        QFETCH(bool, inside);
        TDrawObjects list;
        AddRect(list, 10, 10, 20, 10);
        QCOMPARE(list.SelectInBand(a, b), inside);
        QCOMPARE(list.SelectedCount(), inside ? 1 : 0);
        QVERIFY(!list.SelectInBand(a, b)); // nothing changes the second time
    }

    void moveSelected() {
        TFourObjects f;
        f.Select("BD");
        f.List.MoveSelectedBy(2, 3);
        QCOMPARE(QPointF(f.Obj[1]->X, f.Obj[1]->Y), QPointF(12, 3));
        QCOMPARE(QPointF(f.Obj[0]->X, f.Obj[0]->Y), QPointF(0, 0));
        f.List.BeginMoveSelected();
        f.List.MoveSelectedFromStart(1, 1);
        f.List.MoveSelectedFromStart(4, 1);
        QCOMPARE(QPointF(f.Obj[3]->X, f.Obj[3]->Y), QPointF(36, 4));
    }

    void clipboard() {
        TFourObjects f;
        f.Obj[1]->FrontColor1 = 0x0000FF;
        f.Obj[1]->Layer = 1;
        f.Select("BD");
        TClipboardList clip;
        f.List.CopySelected(clip);
        QCOMPARE(clip.size(), std::size_t(2));
        QCOMPARE(clip[0]->X, f.Obj[3]->X); // highest object index first
        QCOMPARE(clip[1]->Owner, nullptr);
        QCOMPARE(clip[1]->FrontColor1, TColor(0x0000FF));
        QCOMPARE(clip[1]->Layer, 1);

        const std::vector<TDrawObject*> pasted = f.List.PasteFrom(clip, 5, 2.5f);
        QCOMPARE(clip.size(), std::size_t(2)); // the clipboard keeps its copies for the next paste
        QCOMPARE(f.List.Count(), 6);
        QCOMPARE(pasted.size(), std::size_t(2));
        // Pasted on top in their former relative order, the only ones selected, moved by the offset.
        QCOMPARE(f.List.DrawOrder[4]->X, f.Obj[1]->X + 5);
        QCOMPARE(f.List.DrawOrder[5]->X, f.Obj[3]->X + 5);
        QCOMPARE(f.List.DrawOrder[5]->Y, f.Obj[3]->Y + 2.5f);
        QCOMPARE(f.List.DrawOrder[5]->Owner, &f.List);
        QCOMPARE(f.List.SelectedCount(), 2);
        f.List.PasteFrom(clip, 10, 5); // and pastes as often as asked
        QCOMPARE(f.List.Count(), 8);
        clip.clear();

        f.List.DeselectAll();
        f.Select("AC");
        f.List.CutSelected(clip);
        QCOMPARE(clip.size(), std::size_t(2));
        QCOMPARE(f.List.Count(), 6);
        QCOMPARE(f.List.IndexOf(f.Obj[0]), -1);
        QCOMPARE(f.List.Removed.size(), std::size_t(2)); // kept for the undo history
        QCOMPARE(f.Obj[2]->X, 20.f);
    }

    // A click or a band that takes one object of a group takes the whole group; copies of a group
    // pasted become a new group of their own.
    void groups() {
        TFourObjects f;
        f.Obj[0]->Group = f.Obj[2]->Group = 4;
        QCOMPARE(f.List.NewGroupNumber(), 5);
        f.List.DeselectAll();
        QVERIFY(f.List.SelectAt(QPointF(f.Obj[0]->X + 1, f.Obj[0]->Y + 1)));
        QCOMPARE(f.Obj[2]->State, osSelected);
        QCOMPARE(f.List.SelectedCount(), 2);
        TClipboardList clip;
        f.List.CopySelected(clip);
        const std::vector<TDrawObject*> pasted = f.List.PasteFrom(clip);
        QCOMPARE(pasted.size(), std::size_t(2));
        QCOMPARE(pasted[0]->Group, 5);
        QCOMPARE(pasted[1]->Group, 5);
        QCOMPARE(f.Obj[0]->State, osUnselected);
        QCOMPARE(f.List.SelectedBounds(), pasted[0]->Bounds().united(pasted[1]->Bounds()));
    }

    void keptOutlineFollowsChanges() {
        TCachedRect r;
        r.SetRect(QRect(0, 0, 20, 10));
        QVERIFY(r.HitTest(QPoint(2, 5)));
        r.X = 30; // any frame change is noticed
        QVERIFY(!r.HitTest(QPoint(2, 5)));
        QVERIFY(r.HitTest(QPoint(32, 5)));
        r.SetInset(5);
        QVERIFY(!r.HitTest(QPoint(32, 5)));
        QVERIFY(r.HitTest(QPoint(37, 5)));
    }

    void assignKeepsTheTargetsPicture() {
        TTestRect a, b;
        b.FrontImage = std::make_unique<QImage>(4, 4, QImage::Format_ARGB32);
        b.PenWidth = 3;
        b.SetPenStyle(2);
        b.Locked = true;
        a.FrontImage = std::make_unique<QImage>(2, 2, QImage::Format_ARGB32);
        b.AssignObject(a);
        QCOMPARE(b.PenWidth, 0);
        QVERIFY(!b.PenVisible);
        QVERIFY(!b.Locked);
        QCOMPARE(b.FrontImage->width(), 2); // a has one: cloned
        a.FrontImage.reset();
        b.AssignObject(a);
        QVERIFY(b.FrontImage); // a has none: b keeps its own
        QVERIFY(!b.ShadowImage);
    }
};

QTEST_GUILESS_MAIN(TstDrawObjects)
#include "tst_drawobjects.moc"
