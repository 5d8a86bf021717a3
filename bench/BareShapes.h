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
            it.ShadowPath = it.Path.translated(std::cos(rad) * o->ShadowOfset, std::sin(rad) * o->ShadowOfset);
            it.Shadow = QBrush(gp::ToQColor(ColorToArgb(o->ShadowColor1, 255)));
        }
        it.HasPen = o->PenVisible;
        it.Pen = gp::Pen(ColorToArgb(o->PenColor, 255), float(o->PenWidth), o->PenStyle).ToQPen();
        items.push_back(std::move(it));
    }
    return items;
}

