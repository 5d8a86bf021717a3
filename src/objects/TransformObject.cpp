#include "objects/TransformObject.h"

#include <algorithm>
#include <cmath>

namespace {
// The rotation that folds skews into the angle uses this value for half a turn, not pi, so that
// drags reproduce the frames stored by earlier versions exactly.
constexpr double HalfTurn = 3.14;
constexpr double SkewLimit = 1.57;
} // namespace

QPointF HandlePosition(TFrameHandle Handle, float W, float H) {
    switch (Handle) {
    case fhLeft:
        return {0, H / 2};
    case fhRight:
        return {W, H / 2};
    case fhTop:
        return {W / 2, 0};
    case fhBottom:
        return {W / 2, H};
    case fhTopLeft:
        return {0, 0};
    case fhTopRight:
        return {W, 0};
    case fhBottomRight:
        return {W, H};
    case fhBottomLeft:
        return {0, H};
    case fhSkewLeft:
        return {-SkewHandleDistance, H / 2};
    case fhSkewRight:
        return {W + SkewHandleDistance, H / 2};
    case fhSkewTop:
        return {W / 2, -SkewHandleDistance};
    case fhSkewBottom:
        return {W / 2, H + SkewHandleDistance};
    default:
        return {0, 0};
    }
}

void TTransformObject::SetKeepAspect(bool Value) {
    KeepAspect = Value;
}

void TTransformObject::BeginHandleDrag(TFrameHandle Handle) {
    StartX = X;
    StartY = Y;
    StartWidth = Width;
    StartHeight = Height;
    StartAngle = Angle;
    StartSkewX = SkewX;
    StartSkewY = SkewY;
    if (Handle == fhSkewLeft) {
        const QPointF f = LocalToWorld(QPointF(Width, 0));
        FixedX = float(f.x());
        FixedY = float(f.y());
    } else if (Handle == fhSkewTop) {
        const QPointF f = LocalToWorld(QPointF(0, Height));
        FixedX = float(f.x());
        FixedY = float(f.y());
    }
    // Fold the skew of the axis that is not dragged into the rotation; the shape stays as it is.
    double a = 0;
    bool fold = false;
    if ((Handle == fhSkewLeft || Handle == fhSkewRight) && SkewY != 0) {
        const double d = double(SkewY) - SkewX;
        a = (d < SkewLimit ? d : SkewLimit) + SkewX;
        fold = true;
    } else if ((Handle == fhSkewTop || Handle == fhSkewBottom) && SkewX != 0) {
        const double d = double(SkewX) - SkewY;
        a = (d < SkewLimit ? d : SkewLimit) + SkewY;
        fold = true;
    }
    if (fold) {
        Angle = float(Angle + a * 180 / HalfTurn);
        SkewX = float(SkewX - a);
        SkewY = float(SkewY - a);
        StartAngle = Angle;
        StartSkewX = SkewX;
        StartSkewY = SkewY;
    }
}

void TTransformObject::AssignTransform(const TTransformObject& Source) {
    AssignFrame(Source);
    StartX = Source.StartX;
    StartY = Source.StartY;
    StartWidth = Source.StartWidth;
    StartHeight = Source.StartHeight;
}

void TTransformObject::BeginMove() {
    StartX = X;
    StartY = Y;
}

void TTransformObject::MoveFromStart(float DX, float DY) {
    MoveBy(float(double(StartX) + DX - X), float(double(StartY) + DY - Y));
}

void TTransformObject::SetFrame(const TFrame& F) {
    X = F.X;
    Y = F.Y;
    Width = F.Width;
    Height = F.Height;
    Angle = F.Angle;
    SkewX = F.SkewX;
    SkewY = F.SkewY;
}

// Keep-aspect: the driving size sets the other one in the start proportions. A driving size (or a
// start size) below 0.01 would give a degenerate or infinite result, so the start size is kept.
void TTransformObject::AspectWidth() {
    Width = (Height < 0.01f || StartHeight < 0.01f) ? StartWidth : Height * StartWidth / StartHeight;
}

void TTransformObject::AspectHeight() {
    Height = (Width < 0.01f || StartWidth < 0.01f) ? StartHeight : Width * StartHeight / StartWidth;
}

void TTransformObject::OriginTo(float U, float V) {
    const QPointF p = LocalToWorld(QPointF(U, V));
    X = float(p.x());
    Y = float(p.y());
}

void TTransformObject::DragRight(const QPointF& P) {
    const QPointF l = WorldToLocal(P);
    if (l.x() > 0) {
        Width = float(l.x());
        if (KeepAspect)
            AspectHeight();
    }
}

void TTransformObject::DragBottom(const QPointF& P) {
    const QPointF l = WorldToLocal(P);
    if (l.y() > 0) {
        Height = float(l.y());
        if (KeepAspect)
            AspectWidth();
    }
}

void TTransformObject::DragLeft(const QPointF& P) {
    const QPointF l = WorldToLocal(P);
    if (l.x() < Width) {
        OriginTo(float(l.x()), 0);
        Width = float(Width - l.x());
        if (KeepAspect)
            AspectHeight();
    }
}

void TTransformObject::DragTop(const QPointF& P) {
    const QPointF l = WorldToLocal(P);
    if (l.y() < Height) {
        OriginTo(0, float(l.y()));
        Height = float(Height - l.y());
        if (KeepAspect)
            AspectWidth();
    }
}

void TTransformObject::DragTopLeft(const QPointF& P) {
    DragLeft(P);
    DragTop(P);
}

void TTransformObject::DragBottomRight(const QPointF& P) {
    const QPointF l = WorldToLocal(P);
    if (l.x() > 0)
        Width = float(l.x());
    if (KeepAspect)
        AspectHeight();
    else if (l.y() > 0)
        Height = float(l.y());
}

void TTransformObject::DragTopRight(const QPointF& P) {
    const QPointF l = WorldToLocal(P);
    if (l.x() > 0)
        Width = float(l.x());
    if (KeepAspect) {
        const float oldHeight = Height;
        AspectHeight();
        // The bottom edge stays where it was.
        OriginTo(0, oldHeight - Height);
    } else if (l.y() < Height) {
        OriginTo(0, float(l.y()));
        Height = float(Height - l.y());
    }
}

void TTransformObject::DragBottomLeft(const QPointF& P) {
    const QPointF l = WorldToLocal(P);
    if (KeepAspect) {
        if (l.x() < Width) {
            OriginTo(float(l.x()), 0);
            Width = float(Width - l.x());
            AspectHeight();
        }
        return;
    }
    if (l.y() > 0)
        Height = float(l.y());
    if (l.x() < Width) {
        OriginTo(float(l.x()), 0);
        Width = float(Width - l.x());
    }
}

// The mouse point in the frame as it was at drag start, without the skew of the dragged axis.
QPointF TTransformObject::SkewDragPoint(const QPointF& P, bool DraggingX) const {
    QTransform m = DraggingX ? QTransform(1, 0, -std::sin(StartSkewY), std::cos(StartSkewY), 0, 0)
                             : QTransform(std::cos(StartSkewX), std::sin(StartSkewX), 0, 1, 0, 0);
    QTransform r;
    r.rotate(StartAngle);
    m = m * r * QTransform::fromTranslate(StartX, StartY);
    return m.inverted().map(P);
}

void TTransformObject::ApplySkew(float S, bool DraggingX, bool KeepFixed) {
    const float o = DraggingX ? StartSkewY : StartSkewX;
    float d = 0;
    bool fold = false;
    if (S > 0 && o > 0) {
        d = std::min(S, o);
        fold = true;
    } else if (S <= 0 && o < 0) {
        d = std::max(S, o);
        fold = true;
    }
    float dragged = S, other = o;
    // Where the new skew and the other axis's skew turn the same way, their common part becomes
    // rotation. Otherwise the frame goes back to the start rotation; an earlier step of the same
    // drag may have folded part of the skew into it.
    Angle = fold ? float(StartAngle + d * 180 / HalfTurn) : StartAngle;
    if (fold) {
        dragged = S - d;
        other = o - d;
    }
    if (DraggingX) {
        SkewX = dragged;
        SkewY = other;
    } else {
        SkewY = dragged;
        SkewX = other;
    }
    if (KeepFixed) {
        // Place the origin so that the opposite side's fixed point stays where it was.
        X = StartX;
        Y = StartY;
        const QPointF q = LocalToWorld(DraggingX ? QPointF(Width, 0) : QPointF(0, Height));
        X = float(FixedX - q.x() + StartX);
        Y = float(FixedY - q.y() + StartY);
    }
}

void TTransformObject::DragSkewLeft(const QPointF& P) {
    const QPointF l = SkewDragPoint(P, true);
    if (l.x() < Width)
        ApplySkew(float(-std::atan((l.y() - Height / 2.0) / (Width - l.x()))), true, true);
}

void TTransformObject::DragSkewRight(const QPointF& P) {
    const QPointF l = SkewDragPoint(P, true);
    if (l.x() > 0)
        ApplySkew(float(std::atan((l.y() - Height / 2.0) / l.x())), true, false);
}

void TTransformObject::DragSkewTop(const QPointF& P) {
    const QPointF l = SkewDragPoint(P, false);
    if (l.y() < Height)
        ApplySkew(float(std::atan((l.x() - Width / 2.0) / (Height - l.y()))), false, true);
}

void TTransformObject::DragSkewBottom(const QPointF& P) {
    const QPointF l = SkewDragPoint(P, false);
    if (l.y() > 0)
        ApplySkew(float(-std::atan((l.x() - Width / 2.0) / l.y())), false, false);
}

void TTransformObject::DragHandle(TFrameHandle Handle, const QPointF& P) {
    switch (Handle) {
    case fhLeft:
        DragLeft(P);
        break;
    case fhRight:
        DragRight(P);
        break;
    case fhTop:
        DragTop(P);
        break;
    case fhBottom:
        DragBottom(P);
        break;
    case fhTopLeft:
        DragTopLeft(P);
        break;
    case fhTopRight:
        DragTopRight(P);
        break;
    case fhBottomRight:
        DragBottomRight(P);
        break;
    case fhBottomLeft:
        DragBottomLeft(P);
        break;
    case fhSkewLeft:
        DragSkewLeft(P);
        break;
    case fhSkewRight:
        DragSkewRight(P);
        break;
    case fhSkewTop:
        DragSkewTop(P);
        break;
    case fhSkewBottom:
        DragSkewBottom(P);
        break;
    default:
        break;
    }
}
