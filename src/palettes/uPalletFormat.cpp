#include "palettes/uPalletFormat.h"

#include "base/Services.h"
#include "objects/FormatCmd.h"
#include "objects/oDrawObject.h"
#include "palettes/PaletteHost.h"
#include "palettes/PaletteWidgets.h"
#include "undo/UndoMngr.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

QSpinBox* IntEdit(QWidget* Parent, const QString& Name, int Min, int Max) {
    auto* e = new QSpinBox(Parent);
    e->setObjectName(Name);
    e->setRange(Min, Max);
    return e;
}

QDoubleSpinBox* FloatEdit(QWidget* Parent, const QString& Name, double Min, double Max) {
    auto* e = new QDoubleSpinBox(Parent);
    e->setObjectName(Name);
    e->setRange(Min, Max);
    e->setDecimals(1);
    return e;
}

// The tiling pictures: one tile, mirrored across, down, both ways, and stretched once.
QIcon TilingPicture(int Tag) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    auto tri = [&p](QRectF r, bool flipX, bool flipY) {
        QPolygonF t{QPointF(0, 1), QPointF(0, 0), QPointF(1, 1)};
        for (QPointF& q : t) {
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
    if (Tag == 5) {
        tri(QRectF(1, 1, 14, 14), false, false);
        return QIcon(pm);
    }
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const bool fx = (Tag == 2 || Tag == 4) && i == 1;
            const bool fy = (Tag == 3 || Tag == 4) && j == 1;
            tri(QRectF(1 + i * 7, 1 + j * 7, 7, 7), fx, fy);
        }
    return QIcon(pm);
}

} // namespace

TfmPalletFormat::TfmPalletFormat(TPaletteHost* AHost)
    : TfmPallet(AHost, QStringLiteral("FORMAT"), QStringLiteral("Format")) {
    setObjectName(QStringLiteral("fmPalletFormat"));
    pc->addTab(BuildFillPage(Front, false), QStringLiteral("Filling"));

    auto* outline = new QWidget(pc);
    outline->setObjectName(QStringLiteral("tsOutline"));
    auto* ol = new QGridLayout(outline);
    cmbPenLine = new QComboBox(outline);
    cmbPenLine->setObjectName(QStringLiteral("cmbPenLine"));
    FillDashList(cmbPenLine, true);
    edtPenWidth = IntEdit(outline, QStringLiteral("edtPenWidth"), 0, 100);
    cmbPenColor = new TColorButton(outline, QStringLiteral("Other Colors..."), QStringLiteral("No Color"),
                                   QStringLiteral("Automatic"), 0);
    cmbPenColor->setObjectName(QStringLiteral("cmbPenColor"));
    edtPenAlpha = IntEdit(outline, QStringLiteral("edtPenAlpha"), 0, 255);
    ol->addWidget(new QLabel(QStringLiteral("Style:"), outline), 0, 0);
    ol->addWidget(cmbPenLine, 0, 1);
    ol->addWidget(new QLabel(QStringLiteral("Thickness:"), outline), 1, 0);
    ol->addWidget(edtPenWidth, 1, 1);
    ol->addWidget(new QLabel(QStringLiteral("Color:"), outline), 2, 0);
    ol->addWidget(cmbPenColor, 2, 1, Qt::AlignLeft);
    ol->addWidget(new QLabel(QStringLiteral("Alpha:"), outline), 3, 0);
    ol->addWidget(edtPenAlpha, 3, 1);
    ol->setRowStretch(4, 1);
    ol->setColumnStretch(1, 1);
    pc->addTab(outline, QStringLiteral("Outline"));
    pc->addTab(BuildFillPage(Shadow, true), QStringLiteral("Shadow"));

    connect(cmbPenLine, &QComboBox::currentIndexChanged, this, [this](int Item) {
        if (!Live() || Item < 0)
            return;
        TPenStyleCmd cmd(Target, PenStyleFromItem(Item));
        ApplyCommand(cmd, false);
    });
    connect(edtPenWidth, &QSpinBox::valueChanged, this, [this](int V) {
        if (!Live())
            return;
        TPenWidthCmd cmd(Target, V);
        ApplyCommand(cmd, true);
    });
    connect(cmbPenColor, &TColorButton::ColorChanged, this, [this](TColor C) {
        if (!Live())
            return;
        TPenColorCmd cmd(Target, C);
        ApplyCommand(cmd, false);
    });
    connect(edtPenAlpha, &QSpinBox::valueChanged, this, [this](int V) {
        if (!Live())
            return;
        TPenAlphaCmd cmd(Target, V);
        ApplyCommand(cmd, true);
    });
    connect(edtShadowOfset, &QDoubleSpinBox::valueChanged, this, [this](double V) {
        if (!Live())
            return;
        TShadowOfsetCmd cmd(Target, float(V));
        ApplyCommand(cmd, true);
    });
    connect(edtShadowAngle, &QDoubleSpinBox::valueChanged, this, [this](double V) {
        if (!Live())
            return;
        TShadowAngleCmd cmd(Target, float(V));
        ApplyCommand(cmd, true);
    });
    Shadow.edtAlpha1->setValue(255);
    Shadow.edtAlpha2->setValue(255);
    LoadTarget(nullptr);
}

QWidget* TfmPalletFormat::BuildFillPage(TFillControls& C, bool IsShadow) {
    const QString side = IsShadow ? QStringLiteral("Shadow") : QStringLiteral("Front");
    auto* page = new QWidget(pc);
    page->setObjectName(IsShadow ? QStringLiteral("tsShadow") : QStringLiteral("tsFilling"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(4);
    int row = 0;
    if (IsShadow) {
        edtShadowOfset = FloatEdit(page, QStringLiteral("edtShadowOfset"), -1000, 1000);
        edtShadowAngle = FloatEdit(page, QStringLiteral("edtShadowAngle"), -360, 360);
        auto* top = new QHBoxLayout;
        edtShadowOfset->setButtonSymbols(QAbstractSpinBox::NoButtons);
        edtShadowAngle->setButtonSymbols(QAbstractSpinBox::NoButtons);
        top->addWidget(new QLabel(QStringLiteral("Offset:"), page));
        top->addWidget(edtShadowOfset, 1);
        top->addWidget(new QLabel(QStringLiteral("Angle:"), page));
        top->addWidget(edtShadowAngle, 1);
        grid->addLayout(top, row++, 0, 1, 4);
    }
    const QStringList names = {QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Blend"),
                               IsShadow ? QStringLiteral("Pattern") : QStringLiteral("Patterns"),
                               QStringLiteral("Image")};
    const QStringList keys = {QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Blend"),
                              QStringLiteral("Pattern"), QStringLiteral("Image")};
    auto* radios = new QButtonGroup(page);
    for (int tag = 0; tag < 5; ++tag) {
        auto* rb = new QRadioButton(names[tag], page);
        rb->setObjectName(QStringLiteral("rb") + side + keys[tag]);
        rb->setProperty("tag", tag);
        radios->addButton(rb, tag);
        C.rb[std::size_t(tag)] = rb;
        connect(rb, &QRadioButton::clicked, this, [this, IsShadow, tag] { FillingClicked(IsShadow, tag); });
    }
    auto* kinds = new QVBoxLayout;
    kinds->setSpacing(0);
    for (QRadioButton* rb : C.rb)
        kinds->addWidget(rb);
    kinds->addStretch();
    grid->addLayout(kinds, row, 0, 5, 1);

    C.shColor1 = new TSwatch(page);
    C.shColor1->setObjectName(QStringLiteral("sh") + side + QStringLiteral("Color1"));
    C.shColor2 = new TSwatch(page);
    C.shColor2->setObjectName(QStringLiteral("sh") + side + QStringLiteral("Color2"));
    C.edtAlpha1 = IntEdit(page, QStringLiteral("edt") + side + QStringLiteral("Alpha1"), 0, 255);
    C.edtAlpha2 = IntEdit(page, QStringLiteral("edt") + side + QStringLiteral("Alpha2"), 0, 255);
    C.cmbBlend = new QComboBox(page);
    C.cmbBlend->setObjectName(QStringLiteral("cmb") + side + QStringLiteral("Blend"));
    FillBlendList(C.cmbBlend);
    C.edtBlend = FloatEdit(page, QStringLiteral("edt") + side + QStringLiteral("Blend"), -360, 360);
    C.cmbPattern = new QComboBox(page);
    C.cmbPattern->setObjectName(QStringLiteral("cmb") + side + QStringLiteral("Pattern"));
    FillHatchList(C.cmbPattern, 0, 6, false);
    C.btnImage = new QToolButton(page);
    C.btnImage->setObjectName(QStringLiteral("btn") + side + QStringLiteral("Image"));
    C.btnImage->setText(QStringLiteral("Browse..."));
    C.btnImage->setToolTip(QStringLiteral("Browse..."));
    auto* tiles = new QButtonGroup(page);
    auto* tileRow = new QHBoxLayout;
    tileRow->setSpacing(0);
    for (int tag = 1; tag <= 5; ++tag) {
        auto* b = new QToolButton(page);
        b->setObjectName(QStringLiteral("sb") + side + QStringLiteral("Image") + QString::number(tag));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFixedSize(19, 22);
        b->setIcon(TilingPicture(tag));
        b->setProperty("tag", tag);
        tiles->addButton(b, tag);
        C.sbImage[std::size_t(tag - 1)] = b;
        tileRow->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, IsShadow, tag] {
            if (!Live())
                return;
            if (IsShadow) {
                TShadowTilingCmd cmd(Target, std::uint8_t(tag - 1));
                ApplyCommand(cmd, false);
            } else {
                TFrontTilingCmd cmd(Target, std::uint8_t(tag - 1));
                ApplyCommand(cmd, false);
            }
        });
    }
    tileRow->addStretch();

    // The palette is narrow: the number edits go without arrows (wheel and arrow keys still step).
    for (QAbstractSpinBox* e : std::initializer_list<QAbstractSpinBox*>{C.edtAlpha1, C.edtAlpha2, C.edtBlend})
        e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    C.shColor1->setFixedWidth(24);
    C.shColor2->setFixedWidth(24);
    auto* colors = new QHBoxLayout;
    colors->setSpacing(2);
    colors->addWidget(C.shColor1);
    colors->addWidget(C.edtAlpha1, 1);
    colors->addSpacing(4);
    colors->addWidget(C.shColor2);
    colors->addWidget(C.edtAlpha2, 1);
    grid->addLayout(colors, row, 1);
    auto* blend = new QHBoxLayout;
    blend->setSpacing(2);
    blend->addWidget(C.cmbBlend, 3);
    blend->addWidget(C.edtBlend, 2);
    grid->addLayout(blend, row + 1, 1);
    grid->addWidget(C.cmbPattern, row + 2, 1);
    grid->addWidget(C.btnImage, row + 3, 1);
    grid->addLayout(tileRow, row + 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row + 5, 1);

    connect(C.shColor1, &TSwatch::Pressed, this, [this, IsShadow] { ColorPressed(IsShadow, 1); });
    connect(C.shColor2, &TSwatch::Pressed, this, [this, IsShadow] { ColorPressed(IsShadow, 2); });
    connect(C.edtAlpha1, &QSpinBox::valueChanged, this, [this, IsShadow](int V) {
        if (!Live())
            return;
        if (IsShadow) {
            TShadowAlpha1Cmd cmd(Target, V);
            ApplyCommand(cmd, true);
        } else {
            TFrontAlpha1Cmd cmd(Target, V);
            ApplyCommand(cmd, true);
        }
    });
    connect(C.edtAlpha2, &QSpinBox::valueChanged, this, [this, IsShadow](int V) {
        if (!Live())
            return;
        if (IsShadow) {
            TShadowAlpha2Cmd cmd(Target, V);
            ApplyCommand(cmd, true);
        } else {
            TFrontAlpha2Cmd cmd(Target, V);
            ApplyCommand(cmd, true);
        }
    });
    connect(C.cmbBlend, &QComboBox::currentIndexChanged, this, [this, IsShadow](int Item) {
        if (!Live() || Item < 0)
            return;
        const auto mode = TBlendMode(BlendFromItem(Item));
        if (IsShadow) {
            TShadowBlendCmd cmd(Target, mode);
            ApplyCommand(cmd, false);
        } else {
            TFrontBlendCmd cmd(Target, mode);
            ApplyCommand(cmd, false);
        }
    });
    connect(C.edtBlend, &QDoubleSpinBox::valueChanged, this, [this, IsShadow](double V) {
        if (!Live())
            return;
        if (IsShadow) {
            TShadowBlendAngleCmd cmd(Target, float(V));
            ApplyCommand(cmd, true);
        } else {
            TFrontBlendAngleCmd cmd(Target, float(V));
            ApplyCommand(cmd, true);
        }
    });
    connect(C.cmbPattern, &QComboBox::currentIndexChanged, this, [this, IsShadow](int Item) {
        if (!Live() || Item < 0)
            return;
        if (IsShadow) {
            TShadowHatchCmd cmd(Target, Item);
            ApplyCommand(cmd, false);
        } else {
            TFrontHatchCmd cmd(Target, Item);
            ApplyCommand(cmd, false);
        }
    });
    connect(C.btnImage, &QToolButton::clicked, this, [this, IsShadow] { BrowseClicked(IsShadow); });
    return page;
}

bool TfmPalletFormat::Live() const {
    // An object that left its list (deleted, cut, undone) must not be changed behind the user's back.
    return Loaded && Target && (!Target->Owner || Target->Owner->IndexOf(Target) >= 0);
}

namespace {

void ClearSide(TfmPalletFormat::TFillControls& C) {
    C.shColor1->Clear();
    C.shColor2->Clear();
    C.edtAlpha1->setValue(0);
    C.edtAlpha2->setValue(0);
    C.cmbBlend->setCurrentIndex(-1);
    C.edtBlend->setValue(0);
    C.cmbPattern->setCurrentIndex(-1);
    for (QToolButton* b : C.sbImage) {
        b->group()->setExclusive(false);
        b->setChecked(false);
        b->group()->setExclusive(true);
    }
}

void EnableSub(TfmPalletFormat::TFillControls& C, bool On) {
    for (QWidget* w : std::initializer_list<QWidget*>{C.shColor1, C.shColor2, C.edtAlpha1, C.edtAlpha2,
                                                      C.cmbBlend, C.edtBlend, C.cmbPattern, C.btnImage})
        w->setEnabled(On);
    for (QToolButton* b : C.sbImage)
        b->setEnabled(On);
}

} // namespace

void TfmPalletFormat::ClearControls() {
    ClearSide(Front);
    ClearSide(Shadow);
    for (auto* side : {&Front, &Shadow})
        for (QRadioButton* rb : side->rb) {
            rb->group()->setExclusive(false);
            rb->setChecked(false);
            rb->group()->setExclusive(true);
        }
    cmbPenLine->setCurrentIndex(-1);
    edtPenWidth->setValue(0);
    cmbPenColor->Clear();
    edtPenAlpha->setValue(0);
    edtShadowOfset->setValue(0);
    edtShadowAngle->setValue(0);
}

void TfmPalletFormat::EnableAll(bool On) {
    for (auto* side : {&Front, &Shadow}) {
        for (QRadioButton* rb : side->rb)
            rb->setEnabled(On);
        EnableSub(*side, On);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmbPenLine, edtPenWidth, cmbPenColor, edtPenAlpha,
                                                      edtShadowOfset, edtShadowAngle})
        w->setEnabled(On);
}

void TfmPalletFormat::ShowKind(TFillControls& C, bool IsShadow, int Filling) {
    const bool wasLoaded = Loaded;
    Loaded = false;
    ClearSide(C);
    EnableSub(C, false);
    const TDrawObject& o = *Target;
    if (Filling >= fkSolid && Filling <= fkPattern) {
        C.shColor1->SetColor(IsShadow ? o.ShadowColor1 : o.FrontColor1);
        C.shColor2->SetColor(IsShadow ? o.ShadowColor2 : o.FrontColor2);
        C.edtAlpha1->setValue(IsShadow ? o.ShadowAlpha1 : o.FrontAlpha1);
        C.edtAlpha2->setValue(IsShadow ? o.ShadowAlpha2 : o.FrontAlpha2);
        for (QWidget* w : std::initializer_list<QWidget*>{C.shColor1, C.shColor2, C.edtAlpha1, C.edtAlpha2})
            w->setEnabled(true);
    }
    if (Filling == fkBlend) {
        C.cmbBlend->setCurrentIndex(ItemFromBlend(IsShadow ? o.ShadowBlend : o.FrontBlend));
        C.edtBlend->setValue(IsShadow ? o.ShadowBlendAngle : o.FrontBlendAngle);
        C.cmbBlend->setEnabled(true);
        C.edtBlend->setEnabled(true);
    } else if (Filling == fkPattern) {
        const int hatch = IsShadow ? o.ShadowHatch : o.FrontHatch;
        C.cmbPattern->setCurrentIndex(hatch >= 0 && hatch < C.cmbPattern->count() ? hatch : -1);
        C.cmbPattern->setEnabled(true);
    } else if (Filling == fkImage) {
        const int tiling = IsShadow ? o.ShadowTiling : o.FrontTiling;
        if (tiling >= 0 && tiling <= 4)
            C.sbImage[std::size_t(tiling)]->setChecked(true);
        C.btnImage->setEnabled(true);
        for (QToolButton* b : C.sbImage)
            b->setEnabled(true);
    }
    if (IsShadow) {
        const bool on = Filling != fkNone;
        edtShadowOfset->setValue(on ? o.ShadowOfset : 0);
        edtShadowAngle->setValue(on ? o.ShadowAngle : 0);
        edtShadowOfset->setEnabled(on);
        edtShadowAngle->setEnabled(on);
    }
    Loaded = wasLoaded;
}

void TfmPalletFormat::LoadTarget(TDrawObject* Object) {
    if (Busy)
        return;
    Loaded = false;
    ClearControls();
    Target = Object;
    pc->widget(2)->setEnabled(true);
    if (!Object) {
        EnableAll(false);
        return;
    }
    EnableAll(false);
    for (auto* side : {&Front, &Shadow})
        for (QRadioButton* rb : side->rb)
            rb->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbPenLine, edtPenWidth, cmbPenColor, edtPenAlpha})
        w->setEnabled(true);

    const int front = Object->FrontFilling >= 1 && Object->FrontFilling <= 4 ? Object->FrontFilling : 0;
    Front.rb[std::size_t(front)]->setChecked(true);
    ShowKind(Front, false, front);

    cmbPenLine->setCurrentIndex(ItemFromPenStyle(Object->PenStyle));
    edtPenWidth->setValue(Object->PenWidth);
    cmbPenColor->SetColor(Object->PenColor);
    edtPenAlpha->setValue(Object->PenAlpha);

    const int shadow = Object->ShadowFilling >= 1 && Object->ShadowFilling <= 4 ? Object->ShadowFilling : 0;
    Shadow.rb[std::size_t(shadow)]->setChecked(true);
    ShowKind(Shadow, true, shadow);

    // Rich text is drawn as a finished bitmap, which casts no shadow.
    if (Object->Kind == okRichText)
        pc->widget(2)->setEnabled(false);
    Loaded = true;
}

void TfmPalletFormat::ApplyCommand(TUndoCmd& Cmd, bool UnderBusy) {
    TUndoMngr* undo = Services().UndoMngr;
    if (!undo)
        return;
    // Busy keeps the refresh that the change causes from reloading what the user is typing.
    const bool wasBusy = Busy;
    if (UnderBusy)
        Busy = true;
    try {
        undo->Execute(Cmd);
        undo->CloseGroup({Cmd.Kind});
    } catch (...) {
        Busy = wasBusy;
        throw;
    }
    Busy = wasBusy;
    RepaintActiveWindow();
}

void TfmPalletFormat::FillingClicked(bool IsShadow, int Tag) {
    if (!Live())
        return;
    ShowKind(IsShadow ? Shadow : Front, IsShadow, Tag);
    if (IsShadow) {
        TShadowFillingCmd cmd(Target, TFilling(Tag));
        ApplyCommand(cmd, false);
    } else {
        TFrontFillingCmd cmd(Target, TFilling(Tag));
        ApplyCommand(cmd, false);
    }
}

void TfmPalletFormat::ColorPressed(bool IsShadow, int Which) {
    if (!Live())
        return;
    TFillControls& c = IsShadow ? Shadow : Front;
    TSwatch* sw = Which == 1 ? c.shColor1 : c.shColor2;
    const auto chosen = PaletteDialogs().ChooseColor(this, TColorToQColor(sw->Color()));
    if (!chosen || !Live())
        return;
    const TColor col = QColorToTColor(*chosen);
    sw->SetColor(col);
    if (IsShadow && Which == 1) {
        TShadowColor1Cmd cmd(Target, col);
        ApplyCommand(cmd, false);
    } else if (IsShadow) {
        TShadowColor2Cmd cmd(Target, col);
        ApplyCommand(cmd, false);
    } else if (Which == 1) {
        TFrontColor1Cmd cmd(Target, col);
        ApplyCommand(cmd, false);
    } else {
        TFrontColor2Cmd cmd(Target, col);
        ApplyCommand(cmd, false);
    }
}

void TfmPalletFormat::BrowseClicked(bool IsShadow) {
    if (!Live())
        return;
    const QString file = PaletteDialogs().ChoosePicture(this);
    if (file.isEmpty() || !Live())
        return;
    if (IsShadow)
        Target->LoadShadowImage(file);
    else
        Target->LoadFrontImage(file);
    RepaintActiveWindow();
}
