// The reference of the painting benchmarks: the paths, pens and brushes of a design made once up
// front, so that a bare QPainter loop can paint the same picture as the objects do.
#pragma once

#include "base/Graphics.h"
#include "objects/DrawUtils.h"
#include "objects/oDrawObject.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <random>
#include <vector>

// The same paths, pens and brushes made once up front, then painted with QPainter directly.
struct TBareItem {
    QPainterPath Path, ShadowPath;
    QBrush Fill, HatchLines, Shadow;
    bool HasShadow = false, HasHatch = false, HasPen = false;
    QPen Pen;
};

inline std::vector<TBareItem> BareItems(const TDrawObjects& list) {
    std::vector<TBareItem> items;
    for (const TDrawObject* o : list.DrawOrder) {
        TBareItem it;
        o->GetOutline(it.Path);
        const auto c1 = gp::ToQColor(ColorToArgb(o->FrontColor1, 255));
        const auto c2 = gp::ToQColor(ColorToArgb(o->FrontColor2, 255));
        if (o->FrontFilling == fkSolid) {
            it.Fill = QBrush(c1);
        } else if (o->FrontFilling == fkBlend) {
            QLinearGradient g(QPointF(0, o->Height / 2), QPointF(o->Width, o->Height / 2));
            g.setColorAt(0, c1);
            g.setColorAt(1, c2);
            g.setSpread(QGradient::ReflectSpread);
            it.Fill = QBrush(g);
            QTransform m;
            m.rotate(o->FrontBlendAngle);
            it.Fill.setTransform(m * o->LocalToWorldMatrix());
        } else {
            it.Fill = QBrush(c1);
            it.HatchLines = QBrush(c2, Qt::BrushStyle(Qt::HorPattern + o->FrontHatch));
            it.HasHatch = true;
        }
        if (o->ShadowFilling == fkSolid) {
            it.HasShadow = true;
            const double rad = o->ShadowAngle * 3.14 / 180;
            it.ShadowPath =
                it.Path.translated(std::cos(rad) * o->ShadowOfset, std::sin(rad) * o->ShadowOfset);
            it.Shadow = QBrush(gp::ToQColor(ColorToArgb(o->ShadowColor1, 255)));
        }
        it.HasPen = o->PenVisible;
        it.Pen = gp::Pen(ColorToArgb(o->PenColor, 255), float(o->PenWidth), o->PenStyle).ToQPen();
        items.push_back(std::move(it));
    }
    return items;
}

// Places and styles the I-th object of a benchmark scene, scattered over 500 x 280 mm: solid
// fills, linear blends and hatches, some with shadows and dashed outlines. Rng is shared by the
// whole scene so that every run draws the same picture.
inline void StyleBenchObject(TDrawObject& o, int i, std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(0, 460), posY(0, 250), size(5, 40), angle(-30, 30);
    o.X = pos(rng);
    o.Y = posY(rng);
    o.Width = size(rng);
    o.Height = size(rng);
    o.Angle = (i % 4 == 0) ? angle(rng) : 0;
    switch (i % 3) {
    case 0:
        o.FrontFilling = fkSolid;
        break;
    case 1:
        o.FrontFilling = fkBlend;
        o.FrontBlend = bmLinear;
        o.FrontBlendAngle = 30;
        o.FrontColor2 = 0xFF8000;
        break;
    default:
        o.FrontFilling = fkPattern;
        o.FrontHatch = i % 6;
        o.FrontColor2 = 0x0000C0;
        break;
    }
    o.SetPenStyle(i % 5 == 0 ? 1 : 0);
    o.PenWidth = i % 2;
    if (i % 3 == 1) {
        o.ShadowFilling = fkSolid;
        o.ShadowOfset = 2;
        o.ShadowAngle = 45;
        o.ShadowColor1 = 0x808080;
    }
}
