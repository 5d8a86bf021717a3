// End to end through the palettes: every kind of object in a label is changed in the format,
// properties and text palettes as a user would; undo brings back the starting model, and what is
// saved comes back the same from the file.
#include "PaletteFixture.h"
#include "document/ProjectFile.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "palettes/PaletteWidgets.h"
#include "palettes/uPalletFormat.h"
#include "palettes/uPalletProperties.h"
#include "palettes/uPalletText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Everything a palette can change in an object, and the text-art envelope, as one comparable text.
QString Dump(const TDrawObject& O) {
    // Kind comes first. The float fields follow at 9 significant digits, which is enough for a
    // float to come back exactly from text.
    QStringList s;
    s << QString::number(O.Kind);
    for (float v : {O.X, O.Y, O.Width, O.Height, O.Angle, O.SkewX, O.SkewY, O.FrontBlendAngle, O.ShadowOfset,
                    O.ShadowAngle, O.ShadowBlendAngle})
        s << QString::number(double(v), 'g', 9);
    // Pens, colours, alphas, fill kinds, layer and the Locked flag are all widened to long long so
    // that one loop prints them.
    for (long long v : {(long long)O.PenStyle,      (long long)O.PenWidth,     (long long)O.PenColor,
                        (long long)O.PenAlpha,      (long long)O.FrontFilling, (long long)O.FrontColor1,
                        (long long)O.FrontColor2,   (long long)O.FrontAlpha1,  (long long)O.FrontAlpha2,
                        (long long)O.FrontBlend,    (long long)O.FrontHatch,   (long long)O.FrontTiling,
                        (long long)O.ShadowFilling, (long long)O.ShadowColor1, (long long)O.ShadowColor2,
                        (long long)O.ShadowAlpha1,  (long long)O.ShadowAlpha2, (long long)O.ShadowBlend,
                        (long long)O.ShadowHatch,   (long long)O.ShadowTiling, (long long)O.Layer,
                        (long long)O.Locked})
        s << QString::number(v);
    // Parts specific to a subclass are added only when the dynamic type matches. Text art also
    // adds its effect and its envelope corners.
    if (const auto* r = dynamic_cast<const TDrawRichText*>(&O))
        s << QString::fromLatin1(r->RtfText);
    if (const auto* a = dynamic_cast<const TDrawTextArt*>(&O)) {
        s << QString::fromLatin1(a->RtfText) << QString::number(a->EffectKind);
        for (const TFloatPoint& c : a->Corners)
            s << QString::number(double(c.X), 'g', 9) << QString::number(double(c.Y), 'g', 9);
    }
    if (const auto* r = dynamic_cast<const TDrawRectangle*>(&O))
        s << QString::number(r->RoundCorners) << QString::number(double(r->RadiusX));
    // Joining the fields with '|' gives one string, so a whole object compares with a single
    // QCOMPARE.
    return s.join(QLatin1Char('|'));
}

// This fixture builds a project with one media object, one label and one version, gives that
// version's draw list to the host, and adds seven shapes of different kinds to it.
struct TFlow : TPaletteFixture {
    TMediaProject Project;
    TDrawObjects* Objects = nullptr;
    // These are pointers in the order the shapes were added; the draw list owns the objects. Index
    // 0 is the rectangle and index 6 is the text art, which later tests rely on.
    QList<TDrawObject*> Shapes;

    TFlow() {
        Project.FileName = Dir.filePath(QStringLiteral("flow.zvp"));
        Project.Name = QStringLiteral("flow");
        auto item = std::make_unique<TMediaObject>();
        auto label = std::make_unique<TMediaLabel>();
        label->Body = std::make_unique<TMediaBody>();
        auto v = std::make_unique<TMediaVersion>();
        v->DrawObjects = std::make_unique<TDrawObjects>();
        Objects = v->DrawObjects.get();
        label->AddVersion(std::move(v));
        item->AddLabel(std::move(label));
        Project.AddObject(std::move(item));
        Host.Objects = Objects;

        // Each shape gets its owner, a position and a 30x20 size, and its pointer is recorded
        // before ownership moves into the list.
        auto add = [this](std::unique_ptr<TDrawObject> O, float X, float Y) {
            O->Owner = Objects;
            O->X = X;
            O->Y = Y;
            O->Width = 30;
            O->Height = 20;
            Shapes << O.get();
            Objects->Add(std::move(O));
        };
        add(std::make_unique<TDrawRectangle>(), 5, 5);
        add(std::make_unique<TDrawEllipse>(), 40, 5);
        auto line = std::make_unique<TDrawLine>();
        line->StartAt(QPointF(0, 0));
        line->AddVertex(QPointF(10, 5));
        line->CloseLine();
        add(std::move(line), 5, 30);
        auto poly = std::make_unique<TDrawPoligon>();
        poly->Points = {{0, 0}, {10, 0}, {10, 7}, {2, 7}};
        add(std::move(poly), 40, 30);
        auto pic = std::make_unique<TDrawImage>();
        pic->Image = std::make_unique<QImage>(8, 8, QImage::Format_ARGB32);
        pic->Image->fill(Qt::blue);
        add(std::move(pic), 5, 60);
        auto rich = std::make_unique<TDrawRichText>();
        rich->SetRtfText(FixtureRtf);
        add(std::move(rich), 40, 60);
        auto art = std::make_unique<TDrawTextArt>();
        art->SetEffectKind(3);
        art->SetRtfText(FixtureRtf);
        add(std::move(art), 5, 90);
        // EnsureEffect is called through Shapes.back() because the art has already been moved into
        // the list.
        static_cast<TDrawTextArt*>(Shapes.back())->EnsureEffect();

        // The counter is captured by value in a mutable lambda, so successive picks differ. The
        // first call gives red 40 + 10 * 1 = 50, the nineteenth gives 230, and the twentieth wraps
        // back to 40. Because each pick differs, every colour pick is a real change.
        int colour = 0;
        PaletteDialogs().ChooseColor = [colour](QWidget*, const QColor&) mutable {
            return std::optional<QColor>(QColor(40 + 10 * (++colour % 20), 0, 200));
        };
    }
    // The colour hook is reset so that it cannot answer requests after this fixture is gone.
    ~TFlow() { PaletteDialogs() = {}; }

    void SelectShape(TDrawObject* O) {
        // All objects are deselected first so that O is the only selected object when the manager
        // refreshes the palettes with it.
        Objects->DeselectAll();
        O->State = osSelected;
        M.RefreshPalettes(O);
    }
    TfmPalletFormat* F() { return M.FormatPalette(); }
    TfmPalletProperties* P() { return M.PropertiesPalette(); }
    TfmText* T() { return M.TextPalette(); }

    // Format changes a user makes on an object; each is one undo step.
    void ChangeFormat(TDrawObject* O) {
        // This makes nine changes, or eight for rich text, which skips the shadow. The undo test
        // counts one step for each change.
        F()->Front.rb[fkBlend]->click();
        QTest::mousePress(F()->Front.shColor2, Qt::LeftButton);
        F()->Front.edtAlpha1->setValue(128);
        F()->Front.cmbBlend->setCurrentIndex(1);
        F()->Front.rb[fkPattern]->click();
        F()->Front.cmbPattern->setCurrentIndex(3);
        F()->cmbPenLine->setCurrentIndex(2);
        F()->edtPenWidth->setValue(2);
        if (O->Kind != okRichText)
            F()->Shadow.rb[fkSolid]->click();
    }
    // Text changes on a text object; each is one undo step.
    void ChangeText(TDrawObject* O) {
        // The text change appends "!" at the end of the text palette's editor, then centres the
        // whole text.
        QTextEdit* e = T()->M0004ed;
        e->setFocus();
        e->moveCursor(QTextCursor::End);
        QTest::keyClicks(e, "!");
        e->selectAll();
        T()->CenterAlign->click();
        if (O->Kind == okTextArt) {
            // The effect is picked by clicking the centre of its row in the viewport, as a user
            // would, rather than by setting the row.
            const QRect r = T()->lv->visualItemRect(T()->lv->item(RowOfEffect(9)));
            QTest::mouseClick(T()->lv->viewport(), Qt::LeftButton, {}, r.center());
        }
    }
    void UndoAll() {
        while (Undo.CanUndo())
            Undo.Undo();
    }
};

} // namespace

class TstPaletteFlow : public QObject {
    Q_OBJECT
  private slots:
    void undoBringsBackTheStartingModel() {
        TFlow f;
        // The palettes are opened with no object; SelectShape binds each shape to them in turn.
        f.M.ShowFormatPalette(0, nullptr);
        f.M.ShowPropertiesPalette(0, nullptr);
        f.M.ShowTextPalette(0, nullptr);
        for (TDrawObject* o : f.Shapes) {
            const QString start = Dump(*o);
            f.SelectShape(o);
            QCOMPARE(f.F()->Target, o);
            f.ChangeFormat(o);
            QCOMPARE(o->FrontFilling, fkPattern);
            QCOMPARE(o->FrontHatch, 3);
            QCOMPARE(o->PenStyle, 1);
            // One undo step per change made in ChangeFormat.
            QCOMPARE(f.UndoSteps(), o->Kind == okRichText ? 8 : 9);
            f.UndoAll();
            // Undoing every step must give back exactly the dump taken before any change.
            QCOMPARE(Dump(*o), start);
            if (o->Kind == okRichText || o->Kind == okTextArt) {
                // A text object must be bound to the text palette before text edits can reach it.
                QCOMPARE(f.T()->BoundRichText || f.T()->BoundTextArt, true);
                f.ChangeText(o);
                QVERIFY(Dump(*o) != start);
                f.UndoAll();
                QCOMPARE(Dump(*o), start);
            }
        }
    }

    void changesPersistThroughSaveAndReopen() {
        TFlow f;
        f.M.ShowFormatPalette(0, nullptr);
        // The properties palette opens on page 1 here.
        f.M.ShowPropertiesPalette(1, nullptr);
        f.M.ShowTextPalette(0, nullptr);
        for (TDrawObject* o : f.Shapes) {
            f.SelectShape(o);
            f.ChangeFormat(o);
            if (o->Kind != okRichText)
                f.F()->edtShadowOfset->setValue(1.5);
            // Text art gets only a rotation; every other shape also moves right by 2 and takes
            // width 24.
            if (o->Kind != okTextArt) {
                f.P()->edtX->setValue(o->X + 2);
                f.P()->edtWidth->setValue(24);
                f.P()->edtAngle->setValue(10);
            } else {
                f.P()->edtAngle->setValue(30);
            }
            f.P()->cmbLayer->setCurrentIndex(1);
            if (o->Kind == okRichText || o->Kind == okTextArt)
                f.ChangeText(o);
            // The undo history is cleared after each shape, so this test checks only what is
            // saved, not undo.
            f.Undo.Clear();
        }
        auto* rect = static_cast<TDrawRectangle*>(f.Shapes[0]);
        f.SelectShape(rect);
        // Round corners with a corner width of 4 are then added to the rectangle.
        f.P()->chkRound->click();
        f.P()->edtWidth1->setValue(4);
        QVERIFY(rect->RoundCorners);

        // A new effect places its envelope when it is next drawn; the label window has drawn it by now.
        static_cast<TDrawTextArt*>(f.Shapes[6])->GetWarpedPath();
        QStringList saved;
        for (TDrawObject* o : f.Shapes)
            saved << Dump(*o);
        // The palettes let go of the list before the project is saved.
        f.M.ListClosing(f.Objects);
        SaveProject(f.Project);
        const auto loaded = LoadProject(f.Project.FileName);
        // The first media object, its first label and its first version hold the reloaded draw
        // list.
        const TDrawObjects& l = *loaded->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects;
        QCOMPARE(l.Count(), saved.size());
        for (int i = 0; i < l.Count(); ++i)
            QCOMPARE(Dump(*l.Items(i)), saved[i]);
        QVERIFY(l.Items(6)->Layer == 1);
        QCOMPARE(static_cast<const TDrawTextArt*>(l.Items(6))->EffectKind, 9);
    }
};

QTEST_MAIN(TstPaletteFlow)
#include "tst_paletteflow.moc"
