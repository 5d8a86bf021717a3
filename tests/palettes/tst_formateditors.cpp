// The filling value and the editors the format palette and the object properties dialog share: a
// filling is read from the side asked for, its commands set only that side, and the same editor
// shows and applies a filling alike in both windows without ever touching the other side.
#include "PaletteFixture.h"
#include "objects/FormatCmd.h"
#include "palettes/FormatEditors.h"
#include "palettes/PaletteWidgets.h"
#include "palettes/uObjectProperties.h"
#include "palettes/uPalletFormat.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

namespace {

// Two fillings that differ in every field, so that a value read from or written to the wrong side
// shows.
TFillingFormat FaceStart(TFilling Kind = fkBlend) {
    TFillingFormat f;
    f.Kind = Kind;
    f.Color1 = 0x102030;
    f.Color2 = 0x405060;
    f.Alpha1 = 10;
    f.Alpha2 = 20;
    f.Blend = bmRectangular;
    f.BlendAngle = 15.5f;
    f.Hatch = 2;
    f.Tiling = 1;
    return f;
}

TFillingFormat ShadowStart(TFilling Kind = fkSolid) {
    TFillingFormat f;
    f.Kind = Kind;
    f.Color1 = 0x0A0B0C;
    f.Color2 = 0x0D0E0F;
    f.Alpha1 = 30;
    f.Alpha2 = 40;
    f.Blend = bmLinear;
    f.BlendAngle = 25.5f;
    f.Hatch = 3;
    f.Tiling = 2;
    return f;
}

// Writes every filling field of one side straight into the object's own members, bypassing the
// commands, so each test starts from a known state that the code under test has not touched.
void SetSide(TFormatObject& O, TFillingSide Side, const TFillingFormat& F) {
    if (Side == fsShadow) {
        O.ShadowFilling = F.Kind;
        O.ShadowColor1 = F.Color1;
        O.ShadowColor2 = F.Color2;
        O.ShadowAlpha1 = F.Alpha1;
        O.ShadowAlpha2 = F.Alpha2;
        O.ShadowBlend = F.Blend;
        O.ShadowBlendAngle = F.BlendAngle;
        O.ShadowHatch = F.Hatch;
        O.ShadowTiling = F.Tiling;
    } else {
        O.FrontFilling = F.Kind;
        O.FrontColor1 = F.Color1;
        O.FrontColor2 = F.Color2;
        O.FrontAlpha1 = F.Alpha1;
        O.FrontAlpha2 = F.Alpha2;
        O.FrontBlend = F.Blend;
        O.FrontBlendAngle = F.BlendAngle;
        O.FrontHatch = F.Hatch;
        O.FrontTiling = F.Tiling;
    }
}

// Compares the object's own fields of one side, one by one, so that a failure names the field.
void CompareSide(const TFormatObject& O, TFillingSide Side, const TFillingFormat& E) {
    // Picks the shadow members when Side is fsShadow and the front members for any other side,
    // which matches how SetSide writes them.
    const bool s = Side == fsShadow;
    QCOMPARE(int(s ? O.ShadowFilling : O.FrontFilling), int(E.Kind));
    QCOMPARE(s ? O.ShadowColor1 : O.FrontColor1, E.Color1);
    QCOMPARE(s ? O.ShadowColor2 : O.FrontColor2, E.Color2);
    QCOMPARE(s ? O.ShadowAlpha1 : O.FrontAlpha1, E.Alpha1);
    QCOMPARE(s ? O.ShadowAlpha2 : O.FrontAlpha2, E.Alpha2);
    QCOMPARE(int(s ? O.ShadowBlend : O.FrontBlend), int(E.Blend));
    QCOMPARE(s ? O.ShadowBlendAngle : O.FrontBlendAngle, E.BlendAngle);
    QCOMPARE(s ? O.ShadowHatch : O.FrontHatch, E.Hatch);
    QCOMPARE(int(s ? O.ShadowTiling : O.FrontTiling), int(E.Tiling));
}

// Stops the test at the first field that differs.
#define COMPARE_SIDE(O, Side, E)                                                                             \
    do {                                                                                                     \
        CompareSide(O, Side, E);                                                                             \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

// F with one field set to Value.
TFillingFormat With(TFillingFormat F, TFillingField Field, double Value) {
    // Only the one field is changed and the rest of F is returned as a copy; ffImage changes
    // nothing, because a texture is not a number.
    switch (Field) {
    case ffKind:
        F.Kind = TFilling(Value);
        break;
    case ffColor1:
        F.Color1 = TColor(Value);
        break;
    case ffColor2:
        F.Color2 = TColor(Value);
        break;
    case ffAlpha1:
        F.Alpha1 = int(Value);
        break;
    case ffAlpha2:
        F.Alpha2 = int(Value);
        break;
    case ffBlend:
        F.Blend = TBlendMode(Value);
        break;
    case ffBlendAngle:
        F.BlendAngle = float(Value);
        break;
    case ffHatch:
        F.Hatch = int(Value);
        break;
    case ffTiling:
        F.Tiling = std::uint8_t(Value);
        break;
    case ffImage:
        break;
    }
    return F;
}

// What a user does to a control: steps a number, picks another item, presses a colour (the colour
// dialog answers 1, 2, 3), clicks a button.
void Poke(QWidget* W) {
    // The casts are tried in this order, so a widget that matches several takes the first branch.
    // A spin box gains 7 (alpha 10 becomes 17), a double spin box gains 2.5 (angle 15.5 becomes
    // 18), and a combo box moves to item 2 from item 1, or to item 1 from any other. A swatch is
    // pressed and takes the colour that init's dialog returns.
    if (auto* s = qobject_cast<QSpinBox*>(W))
        s->setValue(s->value() + 7);
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(W))
        d->setValue(d->value() + 2.5);
    else if (auto* c = qobject_cast<QComboBox*>(W))
        c->setCurrentIndex(c->currentIndex() == 1 ? 2 : 1);
    else if (auto* sw = qobject_cast<TSwatch*>(W))
        QTest::mousePress(sw, Qt::LeftButton);
    else if (auto* b = qobject_cast<QAbstractButton*>(W))
        b->click();
}

// Tells the data-driven tests whether a row drives the format palette or the object properties
// dialog.
enum TWindow { wPalette, wDialog };

} // namespace

// QtTest runs init before each test function and each data row, and cleanup after.
class TstFormatEditors : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // A swatch press then gets QColor(1, 2, 3) at once instead of waiting on a real colour
        // dialog. The rows expect it stored as 0x030201, with red in the lowest byte.
        PaletteDialogs().ChooseColor = [](QWidget*, const QColor&) {
            return std::optional<QColor>(QColor(1, 2, 3));
        };
    }
    // Resets the dialog hooks so that the next test does not inherit this fake colour chooser.
    void cleanup() { PaletteDialogs() = {}; }

    void fillingIsReadFromItsSide() {
        TDrawRectangle r;
        SetSide(r, fsFront, FaceStart());
        SetSide(r, fsShadow, ShadowStart());
        // Only the shadow gets a texture, so a face read that takes its image from the wrong side
        // would show below.
        r.ShadowImage = std::make_unique<QImage>(2, 2, QImage::Format_ARGB32);
        const TFillingFormat face = FillingOf(r, fsFront);
        const TFillingFormat shadow = FillingOf(r, fsShadow);
        QCOMPARE(int(face.Kind), int(fkBlend));
        QCOMPARE(face.Color1, TColor(0x102030));
        QCOMPARE(face.Alpha2, 20);
        QCOMPARE(face.BlendAngle, 15.5f);
        QCOMPARE(face.Hatch, 2);
        QVERIFY(!face.Image);
        QCOMPARE(int(shadow.Kind), int(fkSolid));
        QCOMPARE(shadow.Color2, TColor(0x0D0E0F));
        QCOMPARE(shadow.Alpha1, 30);
        QCOMPARE(int(shadow.Blend), int(bmLinear));
        QCOMPARE(int(shadow.Tiling), 2);
        QVERIFY(shadow.Image && shadow.Image->size() == QSize(2, 2));
        // The shadow's offset and angle are not part of its filling.
        r.ShadowOfset = 9;
        // Changing the offset must leave the shadow's filling equal to the one read before.
        QVERIFY(FillingOf(r, fsShadow) == shadow);
    }

    void differencesNameEveryFieldThatDiffers() {
        const TFillingFormat a = FaceStart();
        // A filling compared with itself must give an empty set.
        QVERIFY(FillingDifferences(a, a).Empty());
        // This walks every field before ffImage and changes it to 4 on its own. Each result must
        // name exactly that one field, and the row number goes into the failure message.
        for (int i = 0; i < int(ffImage); ++i) {
            const auto field = TFillingField(i);
            const TFillingFields d = FillingDifferences(a, With(a, field, 4));
            QVERIFY2(d == TFillingFields{field}, qPrintable(QString::number(i)));
        }
        // Textures compare by presence and pixels, not by which copy holds them.
        TFillingFormat red = a, sameRed = a, blue = a;
        // The image is rebuilt for each filling, so red and sameRed hold separate images with
        // equal pixels.
        QImage img(3, 3, QImage::Format_ARGB32);
        img.fill(Qt::red);
        red.Image = img;
        img = QImage(3, 3, QImage::Format_ARGB32);
        img.fill(Qt::red);
        sameRed.Image = img;
        img = QImage(3, 3, QImage::Format_ARGB32);
        img.fill(Qt::blue);
        blue.Image = img;
        QVERIFY(FillingDifferences(red, sameRed).Empty());
        QVERIFY(FillingDifferences(red, blue) == TFillingFields{ffImage});
        // A texture on one filling and none on the other also counts as a difference of ffImage
        // alone.
        QVERIFY(FillingDifferences(a, red) == TFillingFields{ffImage});
    }

    // The command for a field sets that field on its side only, and its inverse puts it back.
    void fillingCommandSetsOneFieldOfItsSide_data() {
        // Each row names a side, a field and the new value for that field.
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("field");
        QTest::addColumn<double>("value");
        const struct {
            const char* Name;
            TFillingField Field;
            double Value;
        } fields[] = {{"kind", ffKind, fkImage},
                      {"colour 1", ffColor1, 0xABCDEF},
                      {"colour 2", ffColor2, 0x123456},
                      {"alpha 1", ffAlpha1, 99},
                      {"alpha 2", ffAlpha2, 0},
                      {"blend", ffBlend, bmElliptic},
                      {"blend angle", ffBlendAngle, -12.25},
                      {"hatch", ffHatch, 5},
                      {"tiling", ffTiling, 4}};
        // Every field row is added once for the face and once for the shadow, giving 18 rows.
        for (int side : {int(fsFront), int(fsShadow)})
            for (const auto& f : fields)
                QTest::addRow("%s %s", side == fsShadow ? "shadow" : "face", f.Name)
                    << side << int(f.Field) << f.Value;
    }
    void fillingCommandSetsOneFieldOfItsSide() {
        QFETCH(int, side);
        QFETCH(int, field);
        QFETCH(double, value);
        // other is the side that the command must leave alone.
        const auto s = TFillingSide(side), other = s == fsShadow ? fsFront : fsShadow;
        const auto start = [](TFillingSide Side) { return Side == fsShadow ? ShadowStart() : FaceStart(); };
        TDrawRectangle r;
        SetSide(r, fsFront, FaceStart());
        SetSide(r, fsShadow, ShadowStart());
        // The target is the side's own start with a single field changed, so the command has
        // exactly one difference to apply.
        const TFillingFormat wanted = With(start(s), TFillingField(field), value);
        const auto cmd = FillingCmd(&r, s, TFillingField(field), wanted);
        QVERIFY(cmd);
        QCOMPARE(int(cmd->Kind), int(ckFormat));
        // Execute returns the command that undoes it, and that command is run below to check the
        // restore.
        const auto inverse = cmd->Execute();
        COMPARE_SIDE(r, s, wanted);
        // The untouched side must still hold its own start values, which differ in every field
        // from the other side's.
        COMPARE_SIDE(r, other, start(other));
        // After the inverse the object is back at its start, which the count check below depends
        // on.
        inverse->Execute();
        COMPARE_SIDE(r, s, start(s));
        // The commands that make a side equal to a value: one per differing field, none for the
        // texture.
        TFillingFormat two = With(With(start(s), TFillingField(field), value), ffHatch, 1);
        two.Image = QImage(1, 1, QImage::Format_ARGB32);
        // two differs from the restored side in the tested field and in a hatch of 1. When the
        // tested field is the hatch itself, the two changes merge into one, since hatch starts at
        // 2 or 3. The texture adds no command.
        QCOMPARE(int(FillingCmds(&r, s, two).size()), field == ffHatch ? 1 : 2);
        // No single command is made for the texture field.
        QVERIFY(FillingCmd(&r, s, ffImage, two) == nullptr);
    }

    void outlineCommandsFollowTheValue() {
        TDrawRectangle r;
        // The pen starts with style 0, width 1 and colour 0x0000FF, so the wanted outline differs
        // in style and colour but not in width.
        r.SetPenStyle(0);
        r.PenWidth = 1;
        r.PenColor = 0x0000FF;
        TOutlineFormat o;
        o.Style = PenStyleNone;
        o.Width = 1;
        o.Color = 0x00FF00;
        o.Alpha = 255;
        // Two commands come back. The checks below show that together they set the pen style to 5
        // with the pen hidden, and set the colour.
        auto cmds = OutlineCmds(&r, o);
        QCOMPARE(int(cmds.size()), 2);
        std::vector<std::unique_ptr<TUndoCmd>> inverses;
        for (auto& c : cmds)
            inverses.push_back(c->Execute());
        QCOMPARE(r.PenStyle, 5);
        QVERIFY(!r.PenVisible);
        QCOMPARE(r.PenColor, TColor(0x00FF00));
        // The inverses run last first, so the state ends where it was before the commands ran.
        for (auto it = inverses.rbegin(); it != inverses.rend(); ++it)
            (*it)->Execute();
        QCOMPARE(r.PenStyle, 0);
        QVERIFY(r.PenVisible);
        QCOMPARE(r.PenColor, TColor(0x0000FF));
    }

    // One edit through one control of either window changes that field of its own side only: the
    // palette at once as one undo step, the dialog on "OK" as one undo step.
    void editChangesOnlyItsOwnSide_data() {
        // Each row names the window, the side, the object name of the control, the kind the side
        // starts with, the field the edit changes, and the value that field should then hold.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("startKind");
        QTest::addColumn<int>("field");
        QTest::addColumn<double>("value");
        // Every row picks a starting kind under which its control is enabled, such as blend for
        // the blend controls and image for the tiling buttons.
        const int P = wPalette, D = wDialog, F = fsFront, S = fsShadow;
        // Face starts: blend rectangular, angle 15.5, hatch 2, alpha 1 10. Shadow starts: blend
        // linear, angle 25.5, hatch 3, alpha 2 40. A swatch takes the colour 1, 2, 3.
        QTest::newRow("palette face kind") << P << F << "rbFrontImage" << int(fkSolid) << int(ffKind) << 4.0;
        // The swatch takes the colour 1, 2, 3, stored as 0x030201.
        QTest::newRow("palette face colour 2")
            << P << F << "shFrontColor2" << int(fkPattern) << int(ffColor2) << double(0x030201);
        QTest::newRow("palette face alpha 1")
            << P << F << "edtFrontAlpha1" << int(fkSolid) << int(ffAlpha1) << 17.0;
        QTest::newRow("palette face blend")
            << P << F << "cmbFrontBlend" << int(fkBlend) << int(ffBlend) << 2.0;
        QTest::newRow("palette face angle")
            << P << F << "edtFrontBlend" << int(fkBlend) << int(ffBlendAngle) << 18.0;
        QTest::newRow("palette face hatch")
            << P << F << "cmbFrontPattern" << int(fkPattern) << int(ffHatch) << 1.0;
        QTest::newRow("palette face tiling")
            << P << F << "sbFrontImage3" << int(fkImage) << int(ffTiling) << 2.0;
        QTest::newRow("palette shadow kind")
            << P << S << "rbShadowBlend" << int(fkSolid) << int(ffKind) << 2.0;
        QTest::newRow("palette shadow colour 1")
            << P << S << "shShadowColor1" << int(fkBlend) << int(ffColor1) << double(0x030201);
        QTest::newRow("palette shadow alpha 2")
            << P << S << "edtShadowAlpha2" << int(fkPattern) << int(ffAlpha2) << 47.0;
        QTest::newRow("palette shadow blend")
            << P << S << "cmbShadowBlend" << int(fkBlend) << int(ffBlend) << 1.0;
        QTest::newRow("palette shadow angle")
            << P << S << "edtShadowBlend" << int(fkBlend) << int(ffBlendAngle) << 28.0;
        QTest::newRow("palette shadow hatch")
            << P << S << "cmbShadowPattern" << int(fkPattern) << int(ffHatch) << 1.0;
        QTest::newRow("palette shadow tiling")
            << P << S << "sbShadowImage5" << int(fkImage) << int(ffTiling) << 4.0;
        // The dialog's pattern list starts with an empty item: item 1 is hatch 0.
        QTest::newRow("dialog face kind") << D << F << "rbImage" << int(fkSolid) << int(ffKind) << 4.0;
        QTest::newRow("dialog face colour 1")
            << D << F << "shColor1" << int(fkSolid) << int(ffColor1) << double(0x030201);
        QTest::newRow("dialog face blend") << D << F << "cmbBlend" << int(fkBlend) << int(ffBlend) << 2.0;
        QTest::newRow("dialog face angle")
            << D << F << "edtBlend" << int(fkBlend) << int(ffBlendAngle) << 18.0;
        // The face hatch starts at 2, at item 3 in this list. Poke moves the list to item 1, which
        // gives hatch 0.
        QTest::newRow("dialog face hatch") << D << F << "cmbPattern" << int(fkPattern) << int(ffHatch) << 0.0;
        QTest::newRow("dialog face tiling") << D << F << "sbImage4" << int(fkImage) << int(ffTiling) << 3.0;
        QTest::newRow("dialog shadow kind") << D << S << "rbBlend1" << int(fkSolid) << int(ffKind) << 2.0;
        QTest::newRow("dialog shadow colour 2")
            << D << S << "shColor12" << int(fkSolid) << int(ffColor2) << double(0x030201);
        QTest::newRow("dialog shadow blend") << D << S << "cmbBlend1" << int(fkBlend) << int(ffBlend) << 1.0;
        QTest::newRow("dialog shadow angle")
            << D << S << "edtBlend1" << int(fkBlend) << int(ffBlendAngle) << 28.0;
        QTest::newRow("dialog shadow hatch")
            << D << S << "cmbPattern1" << int(fkPattern) << int(ffHatch) << 0.0;
        QTest::newRow("dialog shadow tiling")
            << D << S << "sbImage12" << int(fkImage) << int(ffTiling) << 1.0;
    }
    // Each row gets a fresh fixture, so undo history and palette state do not carry over between
    // rows.
    void editChangesOnlyItsOwnSide() {
        QFETCH(int, window);
        QFETCH(int, side);
        QFETCH(QString, name);
        QFETCH(int, startKind);
        QFETCH(int, field);
        QFETCH(double, value);
        TPaletteFixture f;
        const auto s = TFillingSide(side);
        // Only the side under test gets the row's starting kind. The other side keeps its default
        // start, so any stray write to it shows.
        const TFillingFormat face = s == fsFront ? FaceStart(TFilling(startKind)) : FaceStart();
        const TFillingFormat shadow = s == fsShadow ? ShadowStart(TFilling(startKind)) : ShadowStart();
        SetSide(*f.Rect, fsFront, face);
        SetSide(*f.Rect, fsShadow, shadow);
        // The shadow placement gets values other than zero, so a change to it by a filling edit
        // would show.
        f.Rect->ShadowOfset = 1.5f;
        f.Rect->ShadowAngle = 30;

        std::unique_ptr<TfmObjectProperties> dialog;
        QWidget* w = nullptr;
        if (window == wPalette) {
            f.Select(f.Rect);
            f.M.ShowFormatPalette(s == fsShadow ? 2 : 0, f.Rect);
            // The palette control is looked up by its object name, so a row with a wrong name
            // fails on the null check below.
            w = f.M.FormatPalette()->findChild<QWidget*>(name);
        } else {
            // The dialog is opened on the same rectangle and the same host as the palette.
            dialog = std::make_unique<TfmObjectProperties>(&f.Host, f.Rect);
            w = dialog->findChild<QWidget*>(name);
        }
        QVERIFY(w);
        // A disabled control would ignore Poke, and the compare would then fail with no clear
        // cause.
        QVERIFY(w->isEnabled());
        Poke(w);
        // The dialog applies its edits only on OK, while the palette applies them at once.
        if (dialog)
            dialog->btnOK->click();

        const TFillingFormat wanted = With(s == fsFront ? face : shadow, TFillingField(field), value);
        COMPARE_SIDE(*f.Rect, s, wanted);
        // The other side must keep every field it started with.
        COMPARE_SIDE(*f.Rect, s == fsFront ? fsShadow : fsFront, s == fsFront ? shadow : face);
        QCOMPARE(f.Rect->ShadowOfset, 1.5f);
        QCOMPARE(f.Rect->ShadowAngle, 30.0f);
        // The whole edit, even through the dialog, must make exactly one undo step.
        QCOMPARE(f.UndoSteps(), 1);
        // A single undo must restore both sides to their start.
        f.Undo.Undo();
        COMPARE_SIDE(*f.Rect, fsFront, face);
        COMPARE_SIDE(*f.Rect, fsShadow, shadow);
    }

    // The same filling, put on the face or the shadow, shows alike in both windows, and showing it
    // records nothing.
    void bothWindowsShowTheSameFilling_data() {
        // Each row names a window, a side and a filling kind, and the rows cover every mix of
        // them.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("kind");
        for (int window : {int(wPalette), int(wDialog)})
            for (int side : {int(fsFront), int(fsShadow)})
                for (int kind : {int(fkBlend), int(fkPattern), int(fkImage)})
                    QTest::addRow("%s %s kind %d", window == wPalette ? "palette" : "dialog",
                                  side == fsShadow ? "shadow" : "face", kind)
                        << window << side << kind;
    }
    void bothWindowsShowTheSameFilling() {
        QFETCH(int, window);
        QFETCH(int, side);
        QFETCH(int, kind);
        TPaletteFixture f;
        // Fields left unset keep the TFillingFormat defaults.
        TFillingFormat shown;
        shown.Kind = TFilling(kind);
        shown.Color1 = 0x0000FF;
        shown.Color2 = 0x00FF00;
        shown.Blend = bmElliptic;
        shown.BlendAngle = 37.5f;
        shown.Hatch = 1;
        shown.Tiling = 3;
        // Only one side gets the filling, and the editor for that side is checked below.
        SetSide(*f.Rect, TFillingSide(side), shown);

        std::unique_ptr<TfmObjectProperties> dialog;
        TFillingEditor* e = nullptr;
        if (window == wPalette) {
            f.Select(f.Rect);
            // The palette is opened with 0 even for shadow rows, and the shadow editor is read
            // straight from its member.
            f.M.ShowFormatPalette(0, f.Rect);
            e = side == fsShadow ? &f.M.FormatPalette()->Shadow : &f.M.FormatPalette()->Front;
        } else {
            dialog = std::make_unique<TfmObjectProperties>(&f.Host, f.Rect);
            e = side == fsShadow ? &dialog->Shadow : &dialog->Filling;
        }
        // The radio button at the filling kind's index must be checked.
        QVERIFY(e->rb[std::size_t(kind)]->isChecked());
        // The colour swatches are checked for every kind except the image kind.
        if (kind != fkImage) {
            QCOMPARE(e->shColor1->Color(), TColor(0x0000FF));
            QCOMPARE(e->shColor2->Color(), TColor(0x00FF00));
        }
        if (kind == fkBlend) {
            // bmElliptic shows as item 2 in both windows' blend lists.
            QCOMPARE(e->cmbBlend->currentIndex(), 2);
            QCOMPARE(e->edtBlend->value(), 37.5);
            QVERIFY(e->cmbBlend->isEnabled());
        }
        if (kind == fkPattern) {
            // The dialog's list has an empty first item.
            QCOMPARE(e->cmbPattern->currentIndex(), window == wDialog ? 2 : 1);
            QVERIFY(e->cmbPattern->isEnabled());
        }
        if (kind == fkImage) {
            // A tiling of 3 checks the tiling button at index 3.
            QVERIFY(e->sbImage[3]->isChecked());
            QVERIFY(e->sbImage[3]->isEnabled());
        }
        // OK with nothing changed must add no step either.
        if (dialog)
            dialog->btnOK->click();
        // Showing the filling and accepting the dialog must record nothing in the history.
        QCOMPARE(f.UndoSteps(), 0);
    }

    // In the palette the shadow's offset and angle act only while the shadow has a kind; choosing
    // one shows the object's values again.
    void paletteShadowPlacementFollowsTheKind() {
        // The offset and angle are set before the palette opens, so the palette must read them
        // from the object.
        TPaletteFixture f;
        f.Rect->ShadowOfset = 2.5f;
        f.Rect->ShadowAngle = 45;
        f.Select(f.Rect);
        f.M.ShowFormatPalette(2, f.Rect);
        TfmPalletFormat* p = f.M.FormatPalette();
        // The fixture's rectangle starts with no shadow kind.
        QVERIFY(p->Shadow.rb[fkNone]->isChecked());
        QVERIFY(!p->edtShadowOfset->isEnabled());
        // While the shadow has no kind, the offset field is disabled and shows 0, not the object's
        // 2.5.
        QCOMPARE(p->edtShadowOfset->value(), 0.0);
        // Choosing a kind through the radio button writes the kind to the object and adds one undo
        // step.
        p->Shadow.rb[fkSolid]->click();
        QCOMPARE(int(f.Rect->ShadowFilling), int(fkSolid));
        QVERIFY(p->edtShadowOfset->isEnabled());
        // Once enabled, the offset field shows the object's offset again, and the angle field
        // shows 45.
        QCOMPARE(p->edtShadowOfset->value(), 2.5);
        QCOMPARE(p->edtShadowAngle->value(), 45.0);
        QCOMPARE(f.UndoSteps(), 1);
        // The face's kinds do not reach the shadow's placement.
        p->Front.rb[fkNone]->click();
        // Setting the face to no kind keeps the shadow's offset field enabled and its value
        // unchanged.
        QVERIFY(p->edtShadowOfset->isEnabled());
        QCOMPARE(f.Rect->ShadowOfset, 2.5f);
    }
};

// Builds the application object that the widgets need and runs every private slot as a test.
QTEST_MAIN(TstFormatEditors)
#include "tst_formateditors.moc"
