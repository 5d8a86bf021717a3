/*
 * Builds the filling, shadow and outline editors from Qt controls and routes each control's change
 * signal into the editor's value, then emits the field that changed. Every handler first asks
 * Takes(), so controls filled by Show, Clear or ApplyKind under a TFlagScope on showing_ are not
 * taken for the user's edits. A filling editor's kind decides, through ApplyKind, which groups of
 * controls show values and are enabled. The shadow editor nests a filling editor, lends it its
 * CanEdit, and recomputes its offset and angle when the kind changes. Build must run before
 * Connect, because Connect walks the controls that Build creates.
 */
#include "palettes/FormatEditors.h"

#include "palettes/PaletteHost.h"
#include "palettes/PaletteWidgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDial>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// The tiling pictures: one tile, mirrored across, down, both ways, and stretched once. Drawn for
// one, two and four device pixels per pixel, so that they stay sharp on dense screens.
QIcon TilingPicture(int Tag) {
    QIcon icon;
    for (const qreal dpr : {1.0, 2.0, 4.0}) {
        // The pixmap has 16 × dpr device pixels per side. With its ratio set, it is painted in the
        // same 16 logical units, so the drawing below is written once for all three densities.
        QPixmap pm(QSize(16, 16) * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Draws a right triangle in the unit square, with its right angle at the bottom-left and
        // its legs along the left and bottom edges. It can be mirrored in x, in y or in both, and
        // is then scaled into r. For example, with r = (8, 8, 7, 7) and no flips, the point (0, 1)
        // lands on (8, 15).
        auto tri = [&p](QRectF r, bool flipX, bool flipY) {
            QPolygonF t{QPointF(0, 1), QPointF(0, 0), QPointF(1, 1)};
            for (QPointF& q : t) {
                // Flipping happens in unit coordinates, before scaling, so the triangle mirrors
                // inside its own tile rather than across the whole picture.
                if (flipX)
                    q.setX(1 - q.x());
                if (flipY)
                    q.setY(1 - q.y());
                q = QPointF(r.left() + q.x() * r.width(), r.top() + q.y() * r.height());
            }
            p.drawPolygon(t);
        };
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        // Tag 5 (stretched) is a single triangle covering the 14-pixel square inside a 1-pixel
        // margin.
        if (Tag == 5) {
            tri(QRectF(1, 1, 14, 14), false, false);
        } else {
            // Tags 1 to 4 draw a 2 × 2 grid of 7-pixel tiles. For tags 2 and 4 only the right
            // column is mirrored across, and for tags 3 and 4 only the bottom row is mirrored
            // down, so tag 1 repeats the tile unchanged.
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    const bool fx = (Tag == 2 || Tag == 4) && i == 1;
                    const bool fy = (Tag == 3 || Tag == 4) && j == 1;
                    tri(QRectF(1 + i * 7, 1 + j * 7, 7, 7), fx, fy);
                }
        }
        // Painting must end before the pixmap is read back as an image.
        p.end();
        icon.addPixmap(QPixmap::fromImage(WithLightEdge(pm.toImage())));
    }
    return icon;
}

// A kind out of range shows as "None".
int ShownKind(int Kind) {
    // The result indexes rb, whose buttons carry the kind values as their tags. Anything outside
    // fkSolid to fkImage is therefore mapped to fkNone and never read past the array.
    return Kind >= fkSolid && Kind <= fkImage ? Kind : fkNone;
}

// Unchecks every button of an exclusive group, which Qt does not allow while it is exclusive.
void UncheckAll(QButtonGroup* Group) {
    Group->setExclusive(false);
    for (QAbstractButton* b : Group->buttons())
        b->setChecked(false);
    Group->setExclusive(true);
}

// Null entries are skipped, so the optional controls (alpha edits, blend dial and up-down, angle
// dial) can be passed whether or not they were built.
void SetEnabled(std::initializer_list<QWidget*> Widgets, bool On) {
    for (QWidget* w : Widgets)
        if (w)
            w->setEnabled(On);
}

// Sets Flag for the lifetime of the scope and puts back what it was.
class TFlagScope {
  public:
    // The previous value is recorded before the flag is set, so a scope opened while the flag is
    // already set leaves it set when it closes.
    explicit TFlagScope(bool& Flag) : flag_(Flag), was_(Flag) { flag_ = true; }
    ~TFlagScope() { flag_ = was_; }
    // Copying is removed so that the flag is restored exactly once.
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

  private:
    // Holds a reference to the editor's showing_, so a scope must not outlive the editor it
    // guards.
    bool& flag_;
    bool was_;
};

} // namespace

// ---- filling ----

TFillingEditor::TFillingEditor(const TFillingEditorOptions& Options, QWidget* Parent)
    : TFormatEditor(Parent), options_(Options) {
    Build();
    Connect();
    // The kind is set in value_ before the None button is checked. setChecked does not emit
    // clicked, so the kind handler stays silent and no Edited is sent at construction.
    value_.Kind = fkNone;
    rb[fkNone]->setChecked(true);
    // Makes the other groups follow kind None according to KindEffect before the first Show.
    ApplyKind();
}

void TFillingEditor::Build() {
    const TFillingEditorOptions& o = options_;
    const bool narrow = o.Narrow;
    // Example: with Infix "X" and Suffix "2", name("sh", "Color", "1") gives "shXColor21".
    auto name = [&o](const char* Prefix, const char* Stem, const QString& Number = {}) {
        return QLatin1String(Prefix) + o.Infix + QLatin1String(Stem) + o.Suffix + Number;
    };
    auto* grid = new QGridLayout(this);
    if (narrow) {
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setVerticalSpacing(3);
        grid->setHorizontalSpacing(4);
    }

    // Stems and captions are indexed by tag, so their order must match the kind values the buttons
    // carry. Only the Pattern caption comes from the options.
    const std::array<const char*, 5> stems = {"None", "Solid", "Blend", "Pattern", "Image"};
    const QStringList captions = {QCoreApplication::translate("Zarvello", "None"),
                                  QCoreApplication::translate("Zarvello", "Solid"),
                                  QCoreApplication::translate("Zarvello", "Blend"), o.PatternCaption,
                                  QCoreApplication::translate("Zarvello", "Image")};
    auto* kinds = new QButtonGroup(this);
    auto* kindColumn = new QVBoxLayout;
    if (narrow)
        kindColumn->setSpacing(0);
    // Each button's tag is both its id in the group and its index in rb. Connect reads the tag
    // back from the property to know which kind a click picks.
    for (int tag = 0; tag < 5; ++tag) {
        auto* b = new QRadioButton(captions[tag], this);
        b->setObjectName(name("rb", stems[std::size_t(tag)]));
        b->setProperty("tag", tag);
        kinds->addButton(b, tag);
        kindColumn->addWidget(b);
        rb[std::size_t(tag)] = b;
    }
    kindColumn->addStretch();
    // The kind column spans rows 0 to 4 of column 0, beside the per-kind rows in column 1.
    grid->addLayout(kindColumn, 0, 0, 5, 1);

    shColor1 = new TSwatch(this);
    shColor1->setObjectName(name("sh", "Color", QStringLiteral("1")));
    shColor2 = new TSwatch(this);
    shColor2->setObjectName(name("sh", "Color", QStringLiteral("2")));
    auto* colours = new QHBoxLayout;
    // With alphas, the swatches are fixed at 24 pixels, so the alpha edits take up the extra
    // width.
    if (o.Alphas) {
        edtAlpha1 = IntEdit(this, name("edt", "Alpha", QStringLiteral("1")), 0, 255);
        edtAlpha2 = IntEdit(this, name("edt", "Alpha", QStringLiteral("2")), 0, 255);
        shColor1->setFixedWidth(24);
        shColor2->setFixedWidth(24);
        colours->setSpacing(2);
        colours->addWidget(shColor1);
        colours->addWidget(edtAlpha1, 1);
        colours->addSpacing(4);
        colours->addWidget(shColor2);
        colours->addWidget(edtAlpha2, 1);
    } else {
        colours->addWidget(shColor1, 1);
        colours->addWidget(shColor2, 1);
    }
    grid->addLayout(colours, 0, 1);

    cmbBlend = new QComboBox(this);
    cmbBlend->setObjectName(name("cmb", "Blend"));
    FillBlendList(cmbBlend);
    edtBlend = FloatEdit(this, name("edt", "Blend"), -360, 360);
    auto* blend = new QHBoxLayout;
    if (narrow) {
        blend->setSpacing(2);
        // The blend list and the angle edit share the row 3 : 2 when narrow and 2 : 1 otherwise.
        blend->addWidget(cmbBlend, 3);
        blend->addWidget(edtBlend, 2);
    } else {
        blend->addWidget(cmbBlend, 2);
        blend->addWidget(edtBlend, 1);
    }
    if (o.BlendUpDown) {
        // An integer edit narrowed to 18 pixels so that only its arrows show. Connect forwards its
        // value to edtBlend.
        udBlend = IntEdit(this, name("ud", "Blend"), -360, 360);
        udBlend->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        udBlend->setFixedWidth(18);
        blend->addWidget(udBlend);
    }
    if (o.BlendDial) {
        rcBlend = AngleDial(this, name("rc", "Blend"));
        blend->addWidget(rcBlend);
    }
    grid->addLayout(blend, 1, 1);

    cmbPattern = new QComboBox(this);
    cmbPattern->setObjectName(name("cmb", "Pattern"));
    // The list is filled with the same Hatches and HatchLeadingEmpty that HatchFromItem and
    // ItemFromHatch use, so items and styles line up.
    FillHatchList(cmbPattern, 0, o.Hatches, o.HatchLeadingEmpty);
    grid->addWidget(cmbPattern, 2, 1);

    btnImage = new QToolButton(this);
    btnImage->setObjectName(name("btn", "Image"));
    btnImage->setText(o.BrowseCaption);
    auto* tiles = new QButtonGroup(this);
    auto* tileRow = new QHBoxLayout;
    // When narrow, Browse is left out of the tile row and is placed on its own row above it
    // further down.
    if (narrow)
        tileRow->setSpacing(0);
    else
        tileRow->addWidget(btnImage);
    // Tags run from 1 to 5 and are stored at index tag − 1 in sbImage, matching the Tiling values
    // 0 to 4 that Connect records.
    for (int tag = 1; tag <= 5; ++tag) {
        auto* b = new QToolButton(this);
        b->setObjectName(name("sb", "Image", QString::number(tag)));
        b->setCheckable(true);
        b->setProperty("tag", tag);
        if (narrow) {
            b->setAutoRaise(true);
            b->setFixedSize(19, 22);
            b->setIcon(TilingPicture(tag));
        } else {
            // The wide layout labels the tiling buttons with digits instead of pictures.
            b->setText(QString::number(tag));
        }
        tiles->addButton(b, tag);
        tileRow->addWidget(b);
        sbImage[std::size_t(tag - 1)] = b;
    }
    tileRow->addStretch();
    if (narrow) {
        btnImage->setToolTip(o.BrowseCaption);
        grid->addWidget(btnImage, 3, 1);
        grid->addLayout(tileRow, 4, 1);
        // The stretch row below the last used row keeps the controls packed at the top.
        grid->setRowStretch(5, 1);
        // The palette is narrow: the number edits go without arrows (wheel and arrow keys still
        // step).
        for (QAbstractSpinBox* e : std::initializer_list<QAbstractSpinBox*>{edtAlpha1, edtAlpha2, edtBlend})
            if (e)
                e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    } else {
        grid->addLayout(tileRow, 3, 1);
        grid->setRowStretch(4, 1);
    }
    // Column 1 takes any extra width; the kind column keeps its natural size.
    grid->setColumnStretch(1, 1);
}

void TFillingEditor::Connect() {
    for (QRadioButton* b : rb) {
        const int tag = b->property("tag").toInt();
        // The handler listens for clicked rather than toggled, so the buttons that Show and Clear
        // check or uncheck never reach it.
        connect(b, &QRadioButton::clicked, this, [this, tag] {
            if (!Takes())
                return;
            // The kind is stored before ApplyKind so that the controls follow the new kind. Under
            // keShowOwn this reloads the kind's controls from value_, so values kept from an
            // earlier kind reappear.
            value_.Kind = TFilling(tag);
            ApplyKind();
            emit Edited(ffKind);
        });
    }
    connect(shColor1, &TSwatch::Pressed, this, [this] { ColourPressed(1); });
    connect(shColor2, &TSwatch::Pressed, this, [this] { ColourPressed(2); });
    if (options_.SecondColourOnRightClick)
        connect(shColor2, &TSwatch::ContextPressed, this, [this] { ColourPressed(2); });
    // Takes a pointer to a member of TFillingFormat so that one handler serves both alpha edits.
    // Null edits, present when Alphas is off, are skipped.
    auto number = [this](QSpinBox* Edit, std::int32_t TFillingFormat::*Field, TFillingField Which) {
        if (!Edit)
            return;
        connect(Edit, &QSpinBox::valueChanged, this, [this, Field, Which](int V) {
            if (!Takes())
                return;
            value_.*Field = V;
            emit Edited(Which);
        });
    };
    number(edtAlpha1, &TFillingFormat::Alpha1, ffAlpha1);
    number(edtAlpha2, &TFillingFormat::Alpha2, ffAlpha2);
    connect(cmbBlend, &QComboBox::currentIndexChanged, this, [this](int Item) {
        // BlendFromItem(-1) would give 2, so without this guard an emptied list would record blend
        // 2.
        if (Item < 0 || !Takes())
            return;
        value_.Blend = TBlendMode(BlendFromItem(Item));
        emit Edited(ffBlend);
    });
    connect(edtBlend, &QDoubleSpinBox::valueChanged, this, [this](double V) {
        if (!Takes())
            return;
        // The spin box value is narrowed to float when stored.
        value_.BlendAngle = float(V);
        emit Edited(ffBlendAngle);
    });
    // The dial and the up-down drive the angle edit one way: the edit does not turn them back.
    if (rcBlend)
        connect(rcBlend, &QDial::valueChanged, edtBlend, [e = edtBlend](int V) { e->setValue(V); });
    // Only the angle edit runs Takes and emits, so a change from the dial or up-down is recorded
    // through it, and only when the edit's value actually changes.
    if (udBlend)
        connect(udBlend, &QSpinBox::valueChanged, edtBlend, [e = edtBlend](int V) { e->setValue(V); });
    connect(cmbPattern, &QComboBox::currentIndexChanged, this, [this](int Item) {
        const int hatch = HatchFromItem(Item);
        // The leading empty item and an emptied list (-1) both map to -1, so choosing them edits
        // nothing and value_.Hatch keeps its old style.
        if (hatch < 0 || !Takes())
            return;
        value_.Hatch = hatch;
        emit Edited(ffHatch);
    });
    for (QToolButton* b : sbImage) {
        const int tag = b->property("tag").toInt();
        connect(b, &QToolButton::clicked, this, [this, tag] {
            if (!Takes())
                return;
            // Tags 1 to 5 become Tiling values 0 to 4.
            value_.Tiling = std::uint8_t(tag - 1);
            emit Edited(ffTiling);
        });
    }
    connect(btnImage, &QToolButton::clicked, this, [this] {
        if (!Takes())
            return;
        const QString file = PaletteDialogs().ChoosePicture(window());
        if (file.isEmpty() || !Takes())
            return;
        // The file is not kept in value_; it is up to the window to act on ImageChosen.
        emit ImageChosen(file);
    });
}

int TFillingEditor::HatchFromItem(int Item) const {
    // Example: with HatchLeadingEmpty and 6 hatches, item 0 gives -1, item 3 gives style 2, and
    // item 7 gives 6, which is out of range and so -1.
    const int hatch = options_.HatchLeadingEmpty ? Item - 1 : Item;
    return hatch >= 0 && hatch < options_.Hatches ? hatch : -1;
}

int TFillingEditor::ItemFromHatch(int Hatch) const {
    // A style out of range selects the empty item when there is one. Otherwise it gives -1, which
    // leaves the list with no selection.
    if (Hatch < 0 || Hatch >= options_.Hatches)
        return options_.HatchLeadingEmpty ? 0 : -1;
    return options_.HatchLeadingEmpty ? Hatch + 1 : Hatch;
}

void TFillingEditor::Show(const TFillingFormat& F) {
    {
        const TFlagScope quiet(showing_);
        value_ = F;
        // ShownKind keeps the index inside rb even for a damaged kind.
        rb[std::size_t(ShownKind(F.Kind))]->setChecked(true);
        // Under keShowOwn, ApplyKind below loads only the kind's own groups. The other effects
        // fill every group here.
        if (options_.KindEffect != keShowOwn) {
            // Clearing first matters wherever ShowValues sets nothing. For example, a Tiling above
            // 4 leaves every tiling button unchecked instead of the previous one.
            ClearValues();
            ShowValues(true, true, true, true);
        }
    }
    // Clear disables the kind buttons, so Show turns them back on.
    for (QRadioButton* b : rb)
        b->setEnabled(true);
    // Called after the quiet scope closes; ApplyKind opens its own scope where it changes values.
    ApplyKind();
}

void TFillingEditor::Clear() {
    {
        const TFlagScope quiet(showing_);
        // Resets value_ to a default-constructed format, so Filling() no longer returns the last
        // shown filling.
        value_ = {};
        UncheckAll(rb[0]->group());
        ClearValues();
    }
    for (QRadioButton* b : rb)
        b->setEnabled(false);
    // Every group is disabled here whatever KindEffect says.
    EnableGroups(false, false, false, false);
}

void TFillingEditor::ApplyKind() {
    const int kind = ShownKind(value_.Kind);
    // Example: a Pattern kind under keEnableOwn gives colours false, so only cmbPattern is
    // enabled. Under keShowOwn the colours stay enabled as well.
    const bool colours =
        options_.KindEffect == keShowOwn ? kind >= fkSolid && kind <= fkPattern : kind == fkSolid;
    // keShowOwn reloads the controls and then falls through to enabling, and so does keEnableOwn.
    // keNothing enables everything and returns.
    switch (options_.KindEffect) {
    case keShowOwn: {
        // ClearValues and ShowValues fire the controls' change signals, which must not count as
        // edits.
        const TFlagScope quiet(showing_);
        ClearValues();
        ShowValues(colours, kind == fkBlend, kind == fkPattern, kind == fkImage);
        break;
    }
    case keEnableOwn:
        break;
    case keNothing:
        EnableGroups(true, true, true, true);
        return;
    }
    EnableGroups(colours, kind == fkBlend, kind == fkPattern, kind == fkImage);
}

void TFillingEditor::ShowValues(bool Colours, bool Blend, bool Pattern, bool Image) {
    if (Colours) {
        shColor1->SetColor(value_.Color1);
        shColor2->SetColor(value_.Color2);
        if (edtAlpha1)
            edtAlpha1->setValue(value_.Alpha1);
        if (edtAlpha2)
            edtAlpha2->setValue(value_.Alpha2);
    }
    if (Blend) {
        // A blend mode outside 0 to 2 maps to item -1, which empties the list.
        cmbBlend->setCurrentIndex(ItemFromBlend(value_.Blend));
        edtBlend->setValue(value_.BlendAngle);
    }
    if (Pattern)
        cmbPattern->setCurrentIndex(ItemFromHatch(value_.Hatch));
    // Tiling indexes sbImage directly, so values above 4 are ignored.
    if (Image && value_.Tiling <= 4)
        sbImage[value_.Tiling]->setChecked(true);
}

void TFillingEditor::ClearValues() {
    shColor1->Clear();
    shColor2->Clear();
    for (QSpinBox* e : {edtAlpha1, edtAlpha2})
        if (e)
            e->setValue(0);
    // Index -1 empties the combo boxes. Callers must hold showing_, or these resets, such as the
    // angle edit going to 0, would be emitted as edits.
    cmbBlend->setCurrentIndex(-1);
    edtBlend->setValue(0);
    cmbPattern->setCurrentIndex(-1);
    UncheckAll(sbImage[0]->group());
}

void TFillingEditor::EnableGroups(bool Colours, bool Blend, bool Pattern, bool Image) {
    // Optional controls may be null; SetEnabled skips them.
    SetEnabled({shColor1, shColor2, edtAlpha1, edtAlpha2}, Colours);
    SetEnabled({cmbBlend, edtBlend, udBlend, rcBlend}, Blend);
    SetEnabled({cmbPattern}, Pattern);
    SetEnabled({btnImage}, Image);
    for (QToolButton* b : sbImage)
        b->setEnabled(Image);
}

void TFillingEditor::ColourPressed(int Which) {
    // The check reads the Solid button's state, not value_.Kind.
    if (!Takes() || (options_.ColoursNeedSolid && !rb[fkSolid]->isChecked()))
        return;
    TSwatch* swatch = Which == 1 ? shColor1 : shColor2;
    // The dialog opens on the swatch's current colour.
    const auto chosen = PaletteDialogs().ChooseColor(window(), TColorToQColor(swatch->Color()));
    // A cancelled dialog, or a change refused once it closes, leaves both the swatch and value_
    // unchanged.
    if (!chosen || !Takes())
        return;
    const TColor colour = QColorToTColor(*chosen);
    // The swatch is set here, then value_, then Edited names the colour that changed.
    swatch->SetColor(colour);
    (Which == 1 ? value_.Color1 : value_.Color2) = colour;
    emit Edited(Which == 1 ? ffColor1 : ffColor2);
}

// ---- shadow ----

TShadowEditor::TShadowEditor(const TShadowEditorOptions& Options, QWidget* Parent)
    : TFormatEditor(Parent), options_(Options) {
    // The shadow follows the narrow setting given for its filling.
    const bool narrow = Options.Filling.Narrow;
    auto* lay = new QVBoxLayout(this);
    if (narrow) {
        lay->setContentsMargins(4, 4, 4, 4);
        lay->setSpacing(3);
    }
    edtOfset = FloatEdit(this, Options.OfsetName, -1000, 1000);
    edtAngle = FloatEdit(this, Options.AngleName, -360, 360);
    if (narrow) {
        edtOfset->setButtonSymbols(QAbstractSpinBox::NoButtons);
        edtAngle->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Offset:"), this));
    top->addWidget(edtOfset, 1);
    top->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Angle:"), this));
    top->addWidget(edtAngle, 1);
    if (!Options.AngleDialName.isEmpty()) {
        rcAngle = AngleDial(this, Options.AngleDialName);
        top->addWidget(rcAngle);
        // A one-way link: the angle edit does not turn the dial.
        connect(rcAngle, &QDial::valueChanged, edtAngle, [e = edtAngle](int V) { e->setValue(V); });
    }
    lay->addLayout(top);
    Filling = new TFillingEditor(Options.Filling, this);
    // Zero margins line the nested filling up with the offset row.
    Filling->layout()->setContentsMargins(0, 0, 0, 0);
    // The shadow's CanEdit is read at call time, so a CanEdit set on the shadow after construction
    // still governs the filling. When it is unset, every change is taken.
    Filling->CanEdit = [this] { return !CanEdit || CanEdit(); };
    lay->addWidget(Filling, 1);

    connect(edtOfset, &QDoubleSpinBox::valueChanged, this, [this](double V) {
        if (!Takes())
            return;
        // Offset and angle are kept in the shadow itself, not in the filling's value.
        ofset_ = float(V);
        emit OfsetEdited();
    });
    connect(edtAngle, &QDoubleSpinBox::valueChanged, this, [this](double V) {
        if (!Takes())
            return;
        angle_ = float(V);
        emit AngleEdited();
    });
    // Only kind edits change whether placement applies, so only they trigger ShowPlacement.
    if (Options.PlacementFollowsKind)
        connect(Filling, &TFillingEditor::Edited, this, [this](TFillingField Field) {
            if (Field == ffKind)
                ShowPlacement();
        });
    // At construction the filling's kind is None. With PlacementFollowsKind set, the offset and
    // angle therefore start disabled and show 0.
    ShowPlacement();
}

void TShadowEditor::Show(const TFillingFormat& F, float Ofset, float Angle) {
    ofset_ = Ofset;
    angle_ = Angle;
    // Filling->Show checks the kind without emitting Edited, so ShowPlacement must be called here
    // explicitly.
    Filling->Show(F);
    ShowPlacement();
}

void TShadowEditor::Clear() {
    ofset_ = 0;
    angle_ = 0;
    // ShowPlacement is not called here, so the edits stay disabled until the next Show.
    Filling->Clear();
    {
        const TFlagScope quiet(showing_);
        edtOfset->setValue(0);
        edtAngle->setValue(0);
    }
    SetEnabled({edtOfset, edtAngle, rcAngle}, false);
}

void TShadowEditor::ShowPlacement() {
    const int kind = Filling->Filling().Kind;
    // Example: with PlacementFollowsKind set and kind None, on is false. The edits show 0, but
    // ofset_ and angle_ keep their values, so choosing a kind again brings them back.
    const bool on = !options_.PlacementFollowsKind || (kind >= fkSolid && kind <= fkImage);
    {
        const TFlagScope quiet(showing_);
        edtOfset->setValue(on ? ofset_ : 0);
        edtAngle->setValue(on ? angle_ : 0);
    }
    SetEnabled({edtOfset, edtAngle, rcAngle}, on);
}

// ---- outline ----

TOutlineEditor::TOutlineEditor(const TOutlineEditorOptions& Options, QWidget* Parent)
    : TFormatEditor(Parent) {
    auto* grid = new QGridLayout(this);
    cmbStyle = new QComboBox(this);
    cmbStyle->setObjectName(Options.StyleName);
    FillDashList(cmbStyle, true);
    edtWidth = IntEdit(this, Options.WidthName, 0, 100);
    cmbColor = new TColorButton(this, QCoreApplication::translate("Zarvello", "Other Colors..."),
                                QCoreApplication::translate("Zarvello", "No Color"),
                                QCoreApplication::translate("Zarvello", "Automatic"), 0);
    cmbColor->setObjectName(Options.ColorName);
    grid->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Style:"), this), 0, 0);
    grid->addWidget(cmbStyle, 0, 1);
    grid->addWidget(new QLabel(Options.ThicknessCaption, this), 1, 0);
    grid->addWidget(edtWidth, 1, 1);
    grid->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Color:"), this), 2, 0);
    grid->addWidget(cmbColor, 2, 1, Qt::AlignLeft);
    // The alpha row, when present, takes row 3 and moves the stretch row to 4; without it the
    // stretch row is 3.
    int rows = 3;
    if (!Options.AlphaName.isEmpty()) {
        edtAlpha = IntEdit(this, Options.AlphaName, 0, 255);
        grid->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Alpha:"), this), rows, 0);
        grid->addWidget(edtAlpha, rows++, 1);
    }
    grid->setRowStretch(rows, 1);
    grid->setColumnStretch(1, 1);

    connect(cmbStyle, &QComboBox::currentIndexChanged, this, [this](int Item) {
        // PenStyleFromItem(-1) gives PenStyleNone, so without this guard an emptied list would
        // record "no line".
        if (Item < 0 || !Takes())
            return;
        value_.Style = PenStyleFromItem(Item);
        emit Edited(ofStyle);
    });
    connect(edtWidth, &QSpinBox::valueChanged, this, [this](int V) {
        if (!Takes())
            return;
        value_.Width = V;
        emit Edited(ofWidth);
    });
    connect(cmbColor, &TColorButton::ColorChanged, this, [this](TColor C) {
        if (!Takes())
            return;
        value_.Color = C;
        emit Edited(ofColor);
    });
    if (edtAlpha)
        connect(edtAlpha, &QSpinBox::valueChanged, this, [this](int V) {
            if (!Takes())
                return;
            value_.Alpha = V;
            emit Edited(ofAlpha);
        });
}

void TOutlineEditor::Show(const TOutlineFormat& O) {
    {
        const TFlagScope quiet(showing_);
        value_ = O;
        cmbStyle->setCurrentIndex(ItemFromPenStyle(O.Style));
        edtWidth->setValue(O.Width);
        cmbColor->SetColor(O.Color);
        if (edtAlpha)
            edtAlpha->setValue(O.Alpha);
    }
    // Controls are enabled after the quiet scope; Clear disables them again.
    SetEnabled({cmbStyle, edtWidth, cmbColor, edtAlpha}, true);
}

void TOutlineEditor::Clear() {
    {
        const TFlagScope quiet(showing_);
        // Resets value_ to a default-constructed format, as the filling editor's Clear does.
        value_ = {};
        cmbStyle->setCurrentIndex(-1);
        edtWidth->setValue(0);
        cmbColor->Clear();
        if (edtAlpha)
            edtAlpha->setValue(0);
    }
    SetEnabled({cmbStyle, edtWidth, cmbColor, edtAlpha}, false);
}
