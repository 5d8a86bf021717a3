/*
 * Text-art object: its RTF is laid out once into glyph outlines, and those outlines are bent into
 * an envelope made of a top and a bottom bound spanned between four corners. GlyphUV holds each
 * outline point's place in the text's box, and RebuildWarp maps it between the two bounds into
 * WarpedPath, which is cached until WarpDirty is set. Corners, bounds and controller are created
 * lazily by EnsureEffect, which every user of the bounds calls first. Effect state streams and the
 * undo commands at the end save and replay the envelope.
 */
#include "text/oDrawTextArt.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "base/Rounding.h"
#include "base/Services.h"
#include "objects/DrawUtils.h"
#include "text/PathRecorder.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"
#include "undo/UndoMngr.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

// Text art takes its outlines at one device unit per 0.01 mm, laid out 210 mm wide.
constexpr int kOutlineDpi = 2540;
// At 2540 units per inch one unit is 0.01 mm, so 21000 units are 210 mm; the recorder's height of
// 254000 units is 100 inches.
constexpr LONG kLayoutWidth = 21000;
constexpr int kRecorderHeight = 254000;

// The envelope of two bounds: top forwards, right edge, bottom backwards, closed by the left edge.
void AddEnvelope(QPainterPath& Path, const TTextArtCurve& Top, const TTextArtCurve& Bottom) {
    // The path runs corner 1 to 2 along the top, down to corner 3, back along the bottom to corner
    // 4, then up to corner 1.
    Top.AddToPath(Path, true);
    Path.lineTo(Bottom.EndPoint().ToPointF());
    Bottom.AddToPath(Path, false);
    Path.lineTo(Top.StartPoint().ToPointF());
    Path.closeSubpath();
}

template <class T> T* As(const std::unique_ptr<TTextArtCurve>& Bound) {
    return dynamic_cast<T*>(Bound.get());
}

} // namespace

// Factories for the three text kinds, so stored objects of each kind can be created from their
// kind number.
void RegisterTextKinds() {
    RegisterObjectKind(okText, [](TDrawObjects* o) { return std::make_unique<TDrawText>(o); });
    RegisterObjectKind(okRichText, [](TDrawObjects* o) { return std::make_unique<TDrawRichText>(o); });
    RegisterObjectKind(okTextArt, [](TDrawObjects* o) { return std::make_unique<TDrawTextArt>(o); });
}

TDrawTextArt::TDrawTextArt(TDrawObjects* AOwner) : TDrawObject(AOwner) {
    Kind = okTextArt;
    PenColor = 0;
    SetPenStyle(0);
    PenWidth = 0;
    FrontColor1 = 0;
}

TDrawTextArt::~TDrawTextArt() {
    FreeEffect();
}

void TDrawTextArt::ReleaseActive() {
    ActiveBound = nullptr;
    ActivePoint = -1;
}

// The active drag target is cleared before the bounds go, since ActiveBound points into one of
// them.
void TDrawTextArt::FreeEffect() {
    EffectController.reset();
    ReleaseActive();
    TopBound.reset();
    BottomBound.reset();
}

// Text ----------------------------------------------------------------------------------------------

void TDrawTextArt::SetRtfText(const QByteArray& Rtf) {
    // Same text: the outlines and the warp are kept.
    if (Rtf == RtfText)
        return;
    RtfText = Rtf;
    ComPtr<IQuorbelView> view = BuildTextView(Rtf);
    TPathRecorder recorder(kOutlineDpi, kLayoutWidth, kRecorderHeight);
    {
        // The painter lives only in this block, so painting has ended before the recorded path is
        // read.
        QPainter dc(&recorder);
        ContentArea area{};
        // The text is laid out for the fixed layout width, then its glyphs are drawn as outlines
        // into the recorder at the origin.
        OleCheck(view->ViewArea(&dc, kLayoutWidth, 0, &area));
        OleCheck(view->Draw(&dc, 0, 0, &area));
    }
    view.Reset();
    InvalidateWarp(true);
    GlyphPath = recorder.Path();
    // Odd-even filling leaves the inner contours of glyphs open whatever their direction.
    GlyphPath.setFillRule(Qt::OddEvenFill);
    GlyphsChanged();
}

// Effect --------------------------------------------------------------------------------------------

void TDrawTextArt::SetEffectKind(std::uint8_t AKind) {
    // Only the controller is dropped; the bounds stay, so the next EnsureEffect fits the new
    // effect's template into the bounds of the current envelope.
    AKind = ValidEffectKind(AKind);
    if (AKind == EffectKind)
        return;
    EffectController.reset();
    if (ActiveBound)
        ReleaseActive();
    EffectKind = AKind;
    DropWarp();
}

void TDrawTextArt::EnsureEffect() {
    // The early return needs all three; a missing piece rebuilds the whole envelope.
    if (EffectController && TopBound && BottomBound)
        return;
    QPainterPath area;
    // The rectangle is taken from the old envelope, or from the frame mapped into world space,
    // before FreeEffect destroys the bounds it is read from.
    if (TopBound && BottomBound) {
        AddEnvelope(area, *TopBound, *BottomBound);
    } else {
        area.addRect(QRectF(0, 0, Width, Height));
        TransformPath(area);
    }
    const QRectF r = gp::WorldBounds(area);
    FreeEffect();
    EffectController = CreateEffectController(EffectKind, *this, r);
    InvalidateWarp(true);
}

QPainterPath TDrawTextArt::GetEnvelopePath() {
    EnsureEffect();
    QPainterPath path;
    AddEnvelope(path, *TopBound, *BottomBound);
    return path;
}

void TDrawTextArt::DropWarp() {
    WarpDirty = true;
    WarpedPath = QPainterPath();
}

// Unlike DropWarp, a false Flag keeps the cache, so a control point move that changed nothing
// costs no rebuild.
void TDrawTextArt::InvalidateWarp(bool Flag) {
    if (Flag && !WarpDirty) {
        WarpDirty = true;
        WarpedPath = QPainterPath();
    }
}

const QPainterPath& TDrawTextArt::GetWarpedPath() {
    if (WarpDirty)
        RebuildWarp();
    return WarpedPath;
}

void TDrawTextArt::GlyphsChanged() {
    // Where each outline point sits in the text's box (u from left to right, v from bottom to top)
    // depends only on the outlines; each warp then only looks the two bounds up.
    const QRectF b = GlyphPath.boundingRect();
    // Example: for a box at (10, 20) sized 100 by 50, the point (60, 20) gets u = 0.5 and v = 1
    // (top), and (10, 70) gets u = 0 and v = 0 (bottom); v is flipped because y grows downwards.
    const float x0 = float(b.x()), y0 = float(b.y()), w = float(b.width()), h = float(b.height());
    const int n = GlyphPath.elementCount();
    GlyphUV.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = GlyphPath.elementAt(i);
        // A text without width or height (one point, a flat rule) sits on the left or bottom edge
        // instead of dividing by zero.
        GlyphUV[std::size_t(i)] = {w > 0 ? (float(e.x) - x0) / w : 0.0f,
                                   h > 0 ? 1 - (float(e.y) - y0) / h : 0.0f};
    }
}

namespace {

// The point at U of a bound, without a virtual call for the common straight case.
struct TBoundLookup {
    const TTextArtCurve& Bound;
    bool Straight;
    TFloatPoint S, E;
    // The ends are copied here, so a lookup holds the corners as they were when it was made.
    explicit TBoundLookup(const TTextArtCurve& B) : Bound(B), S(B.StartPoint()), E(B.EndPoint()) {
        const auto* arc = dynamic_cast<const TTextArtCircleBound*>(&B);
        // A circle bound that is not bent counts as straight and is looked up with the same linear
        // formula.
        Straight = !arc || !arc->IsArc();
    }
    TFloatPoint At(float U) const {
        if (Straight)
            return {S.X + U * (E.X - S.X), S.Y + U * (E.Y - S.Y)};
        return Bound.PointAt(U);
    }
};

} // namespace

void TDrawTextArt::RebuildWarp() {
    EnsureEffect();
    // A size mismatch means the stored UV values belong to other outlines, so they are computed
    // again.
    if (GlyphUV.size() != std::size_t(GlyphPath.elementCount()))
        GlyphsChanged();
    const TBoundLookup top(*TopBound), bottom(*BottomBound);
    QPainterPath warped = GlyphPath;
    const int n = warped.elementCount();
    if (top.Straight && bottom.Straight) {
        // Two straight bounds, the common case: plain scalars, no point structs in between.
        const float tx = top.S.X, ty = top.S.Y, tdx = top.E.X - tx, tdy = top.E.Y - ty;
        const float bx = bottom.S.X, by = bottom.S.Y, bdx = bottom.E.X - bx, bdy = bottom.E.Y - by;
        // Each point is bottom(u) + v · (top(u) − bottom(u)). Example: top (0,0)–(100,0), bottom
        // (0,50)–(100,50), uv (0.5, 0.25): the bottom point is (50,50), the top point (50,0), so
        // the result is (50, 37.5).
        for (int i = 0; i < n; ++i) {
            const TFloatUV uv = GlyphUV[std::size_t(i)];
            const float px = tx + uv.U * tdx, py = ty + uv.U * tdy;
            const float qx = bx + uv.U * bdx, qy = by + uv.U * bdy;
            warped.setElementPositionAt(i, qx + uv.V * (px - qx), qy + uv.V * (py - qy));
        }
    } else {
        for (int i = 0; i < n; ++i) {
            const TFloatUV uv = GlyphUV[std::size_t(i)];
            const TFloatPoint t = top.At(uv.U);
            const TFloatPoint d = bottom.At(uv.U);
            warped.setElementPositionAt(i, d.X + uv.V * (t.X - d.X), d.Y + uv.V * (t.Y - d.Y));
        }
    }
    WarpedPath = std::move(warped);
    WarpedPath.setFillRule(Qt::OddEvenFill);
    WarpDirty = false;
}

// Moves and drags -------------------------------------------------------------------------------------

void TDrawTextArt::MoveBy(float DX, float DY) {
    // The envelope must exist before it moves: built afterwards, a new object's template would be
    // fitted to its unmoved frame and the move lost.
    EnsureEffect();
    for (TFloatPoint& c : Corners) {
        c.X += float(DX);
        c.Y += float(DY);
    }
    // The bounds move their own points (such as an arc's middle); their ends already moved with
    // the corners.
    TopBound->Translate(float(DX), float(DY));
    BottomBound->Translate(float(DX), float(DY));
    // A translation keeps the shape, so a valid cache is shifted instead of rebuilt; a dirty one
    // is later rebuilt from the moved bounds.
    if (!WarpDirty)
        WarpedPath.translate(DX, DY);
}

void TDrawTextArt::BeginMove() {
    StartX = Corner(1).X;
    StartY = Corner(1).Y;
}

void TDrawTextArt::MoveFromStart(float DX, float DY) {
    EnsureEffect();
    // The offset is absolute from the start of the move: start (10, 10), corner 1 now at (15, 10)
    // and DX = 8 give MoveBy(3, 0).
    MoveBy(float(double(StartX) + DX - Corner(1).X), float(double(StartY) + DY - Corner(1).Y));
}

void TDrawTextArt::TransformBy(const QTransform& M) {
    // Identity or pure translation goes through MoveBy and keeps the cache; anything else maps
    // every envelope point.
    if (M.type() <= QTransform::TxTranslate) {
        MoveBy(float(M.dx()), float(M.dy()));
        return;
    }
    MapEnvelope(M);
}

std::unique_ptr<TUndoCmd> TDrawTextArt::ShapeCmd() {
    return std::make_unique<TDrawTextArtExplicitEffectCmd>(this);
}

QRectF TDrawTextArt::Bounds() const {
    // World bounds of the envelope, which is built first if it does not exist yet.
    return gp::WorldBounds(Self().GetEnvelopePath());
}

void TDrawTextArt::BeginPointDrag(const QPointF& P) {
    ReleaseActive();
    EnsureEffect();
    // Corners are tested first, so a corner handle wins over a control point lying under it.
    for (int i = 1; i <= 4; ++i)
        if (HitsHandleSquare(P, Corner(i).ToPointF())) {
            ActivePoint = i;
            StartX = Corner(i).X;
            StartY = Corner(i).Y;
            return;
        }
    int index = 0;
    for (TTextArtCurve* bound : {TopBound.get(), BottomBound.get()})
        if (bound->HitControlPoint(QPointF(P), index)) {
            ActiveBound = bound;
            const TFloatPoint c = bound->GetControlPoint(ActivePoint);
            StartX = c.X;
            StartY = c.Y;
            return;
        }
}

void TDrawTextArt::DragPoint1(float DX, float DY) {
    const TFloatPoint to{StartX + DX, StartY + DY};
    if (ActiveBound) {
        // The target is absolute, the drag start plus the offset; the warp is dropped only when
        // the bound reports a change.
        InvalidateWarp(ActiveBound->MoveControlPoint(ActivePoint, {StartX, StartY}, to));
    } else if (ActivePoint >= 1 && ActivePoint <= 4) {
        Corner(ActivePoint) = to;
        // Corners 1 and 2 belong to the top bound and 3 and 4 to the bottom one, so only the bound
        // owning the corner has to recompute.
        TTextArtCurve* bound = ActivePoint <= 2 ? TopBound.get() : BottomBound.get();
        if (bound)
            bound->EndsChanged();
        InvalidateWarp(true);
    }
}

void TDrawTextArt::EndPointDrag(const QPointF& Start, const QPointF& End) {
    if (ActiveBound || ActivePoint > 0) {
        if (TUndoMngr* undo = Services().UndoMngr) {
            auto cmd = std::make_unique<TDrawTextArtPointCmd>(this, Start, End);
            // The kind is read before the command is moved into the manager, after which cmd is
            // empty.
            const TUndoCmdKind kind = cmd->Kind;
            undo->Add(std::move(cmd));
            undo->CloseGroup({kind});
        }
    }
    ReleaseActive();
}

void TDrawTextArt::RotateBy(float Angle) {
    EnsureEffect();
    const TFloatPoint t = TopBound->PointAt(0.5f), b = BottomBound->PointAt(0.5f);
    // The centre is the midpoint between the two bounds' midpoints: top (50, 0) and bottom (50,
    // 50) give (50, 25). QTransform::rotate takes degrees.
    const float cx = b.X + 0.5f * (t.X - b.X), cy = b.Y + 0.5f * (t.Y - b.Y);
    QTransform m;
    m.translate(cx, cy);
    m.rotate(Angle);
    m.translate(-cx, -cy);
    MapEnvelope(m);
}

void TDrawTextArt::MapEnvelope(const QTransform& m) {
    EnsureEffect();
    TTextEffectPoints points(Corners.begin(), Corners.end());
    // Corners fill slots 0 to 3, then the top bound's and the bottom bound's own points follow;
    // they are taken back in the same order, so both lists must be walked alike.
    int count = 4;
    TopBound->AppendControlPoints(count, points);
    BottomBound->AppendControlPoints(count, points);
    for (TFloatPoint& p : points) {
        const QPointF q = m.map(p.ToPointF());
        p = {float(q.x()), float(q.y())};
    }
    std::copy(points.begin(), points.begin() + 4, Corners.begin());
    int index = 4;
    TopBound->TakeControlPoints(index, points);
    BottomBound->TakeControlPoints(index, points);
    // A turn or a move carries the warped outline along; a scale bends it anew.
    const bool rigid = std::abs(m.determinant() - 1) < 1e-9 && std::abs(m.m11() - m.m22()) < 1e-9 &&
                       std::abs(m.m12() + m.m21()) < 1e-9;
    if (!WarpDirty && rigid)
        WarpedPath = m.map(WarpedPath);
    else
        DropWarp();
}

// Effect state --------------------------------------------------------------------------------------

ComPtr<IStream> TDrawTextArt::SaveEffectState() {
    // The envelope first, so the corners written belong to the bounds written after them.
    EnsureEffect();
    ComPtr<IStream> stream = TMemoryStream::Create();
    // One byte of effect kind, then the four corners as 32 bytes of floats, then the controller's
    // bounds state.
    std::uint8_t head[33];
    head[0] = EffectKind;
    std::memcpy(head + 1, Corners.data(), 32);
    ULONG put = 0;
    OleCheck(stream->Write(head, sizeof head, &put));
    EffectController->WriteState(stream.Get());
    return stream;
}

void TDrawTextArt::LoadEffectState(IStream* Stream) {
    // Four corners of two 4-byte floats fill exactly the 32 bytes copied to and from the head.
    static_assert(sizeof(Corners) == 32);
    std::uint8_t head[33];
    ULONG got = 0;
    if (!Stream || FAILED(Stream->Read(head, sizeof head, &got)) || got != sizeof head)
        throw EReadError(QCoreApplication::translate("Zarvello", "Stream read error"));
    std::vector<std::uint8_t> rest;
    if (!ReadWholeStream(Stream, rest))
        throw EReadError(QCoreApplication::translate("Zarvello", "Stream read error"));
    // Check the bounds state is complete before anything of the object is replaced.
    const std::size_t need = rest.size() < 2 ? 2 : 2 + (rest[0] ? 0 : 8) + (rest[1] ? 0 : 8);
    if (rest.size() < need)
        throw EReadError(QCoreApplication::translate("Zarvello", "Stream read error"));
    FreeEffect();
    EffectKind = ValidEffectKind(head[0]);
    std::memcpy(Corners.data(), head + 1, 32);
    DropWarp();
    ComPtr<IStream> bounds = TMemoryStream::Create(std::move(rest));
    // The stream constructor builds the bounds from the stored flags on the corners just copied,
    // without fitting a template.
    EffectController = CreateEffectController(EffectKind, *this, bounds.Get());
}

void TDrawTextArt::LoadStored(const QByteArray& Rtf, std::int32_t StoredKind,
                              const std::array<TFloatPoint, 4>& StoredCorners) {
    // Only the low byte of the stored number counts: 0x10A gives 10.
    EffectKind = ValidEffectKind(StoredKind & 0xFF);
    SetRtfText(Rtf);
    // The template bounds are built first so that bounds exist, then the stored corners replace
    // the template's and both bounds recompute from them.
    EnsureEffect();
    Corners = StoredCorners;
    TopBound->EndsChanged();
    BottomBound->EndsChanged();
    DropWarp();
}

void TDrawTextArt::SetStoredLineBound(bool Top) {
    EnsureEffect();
    // ActiveBound may point at the bound that is about to be replaced.
    ReleaseActive();
    if (Top)
        TopBound = std::make_unique<TTextArtLineBound>(&Corner(1), &Corner(2));
    else
        BottomBound = std::make_unique<TTextArtLineBound>(&Corner(4), &Corner(3));
    DropWarp();
}

void TDrawTextArt::SetStoredArcBound(bool Top, const TFloatPoint& Middle) {
    EnsureEffect();
    ReleaseActive();
    if (Top)
        TopBound = std::make_unique<TTextArtCircleBound>(&Corner(1), &Corner(2), Middle);
    else
        BottomBound = std::make_unique<TTextArtCircleBound>(&Corner(4), &Corner(3), Middle);
    DropWarp();
}

// Drawing and hit testing -----------------------------------------------------------------------------

void TDrawTextArt::GetOutline(QPainterPath& Path) const {
    const QPainterPath& warped = Self().GetWarpedPath();
    // Sharing the cached path costs nothing; appending would copy every point on each paint.
    if (Path.isEmpty())
        Path = warped;
    else
        Path.addPath(warped);
}

void TDrawTextArt::GetHandlesPath(QPainterPath& Path) const {
    for (const TFloatPoint& c : Corners)
        AddHandleSquare(Path, c.ToPointF());
}

bool TDrawTextArt::HitTest(const QPointF& P) const {
    // The test uses the whole envelope area, not the glyph outlines.
    return gp::IsVisible(Self().GetEnvelopePath(), QPointF(P));
}

TFrameHandle TDrawTextArt::HandleAt(const QPointF& P) const {
    // Corners are tested without building the envelope; a control point also answers fhPoint1, so
    // every drag goes through DragPoint1.
    for (const TFloatPoint& c : Corners)
        if (HitsHandleSquare(P, c.ToPointF()))
            return fhPoint1;
    Self().EnsureEffect();
    int index = 0;
    if (TopBound->HitControlPoint(QPointF(P), index) || BottomBound->HitControlPoint(QPointF(P), index))
        return fhPoint1;
    return fhNone;
}

bool TDrawTextArt::IsInsideBand(const QPointF& A, const QPointF& B) const {
    const QRectF band = RectFromCorners(A, B);
    const QRectF r = gp::WorldBounds(Self().GetEnvelopePath());
    const double right = double(band.left()) + band.width(), bottom = double(band.top()) + band.height();
    // Strict comparisons: an envelope touching the band's edge does not count as inside.
    return band.left() < r.left() && r.right() < right && band.top() < r.top() && r.bottom() < bottom;
}

void TDrawTextArt::Draw(gp::Graphics& Graphics) const {
    if (State == osCreating)
        return;
    // Smoothing is forced on for the shadow and the face, and the previous antialiasing hint is
    // restored afterwards.
    const bool smooth = Graphics.Painter().testRenderHint(QPainter::Antialiasing);
    Graphics.SetSmoothing(true);
    PaintShadow(Graphics);
    PaintFace(Graphics);
    Graphics.SetSmoothing(smooth);
}

void TDrawTextArt::DrawSelection(gp::Graphics& Graphics, bool Several) const {
    if (State != osSelected)
        return;
    Draw(Graphics);
    Graphics.DrawPath(gp::Pen(0xFF00FFFF, 0), Self().GetEnvelopePath());
    // With several objects selected only the envelope is outlined, without handles or markers.
    if (Several)
        return;
    QPainterPath markers;
    GetHandlesPath(markers);
    TopBound->AddMarkers(markers);
    BottomBound->AddMarkers(markers);
    Graphics.DrawPath(gp::Pen(0xF0000000, 0), markers);
}

// Copies ----------------------------------------------------------------------------------------------

void TDrawTextArt::AssignObject(const TDrawObject& Source) {
    TDrawObject::AssignObject(Source);
    const auto* src = dynamic_cast<const TDrawTextArt*>(&Source);
    if (!src)
        return;
    // The source's outlines and UV values are copied, so the text is not laid out again.
    if (RtfText != src->RtfText) {
        // The source's outlines are those of its text: no need to lay the text out again.
        RtfText = src->RtfText;
        GlyphPath = src->GlyphPath;
        GlyphUV = src->GlyphUV;
        InvalidateWarp(true);
    }
    SetEffectKind(src->EffectKind);
    // A source without bounds gives only its corners; no envelope is built here.
    if (!src->TopBound || !src->BottomBound) {
        Corners = src->Corners;
        return;
    }
    EnsureEffect();
    // The corners are copied after EnsureEffect, whose template would otherwise overwrite them,
    // and before AssignCurve, so copied arcs sit on the final corners.
    Corners = src->Corners;
    // A restored state may pair an effect with bounds of other kinds than its template's; the
    // copy takes the source's kinds so that it equals the source.
    auto same = [this](std::unique_ptr<TTextArtCurve>& Own, const TTextArtCurve& From, int S, int E) {
        // A bound of another class is replaced by one of the source's class on the same corner
        // slots before its points are copied.
        if (typeid(*Own) != typeid(From)) {
            if (dynamic_cast<const TTextArtCircleBound*>(&From))
                Own = std::make_unique<TTextArtCircleBound>(&Corner(S), &Corner(E), TFloatPoint{});
            else
                Own = std::make_unique<TTextArtLineBound>(&Corner(S), &Corner(E));
        }
        Own->AssignCurve(From);
    };
    same(TopBound, *src->TopBound, 1, 2);
    same(BottomBound, *src->BottomBound, 4, 3);
    DropWarp();
}

std::unique_ptr<TDrawObject> TDrawTextArt::Clone() const {
    auto t = std::make_unique<TDrawTextArt>();
    t->AssignObject(*this);
    return t;
}

// Commands --------------------------------------------------------------------------------------------

std::unique_ptr<TUndoCmd> TDrawTextArtCmd::Execute() {
    // The inverse keeps the current text and colour, so undoing restores both.
    auto inverse = std::make_unique<TDrawTextArtCmd>(Obj, Obj->RtfText, Obj->FrontColor1);
    Obj->SetRtfText(RtfText);
    Obj->FrontColor1 = Color;
    return inverse;
}

bool TDrawTextArtCmd::Absorb(const TUndoCmd& Newer) {
    const auto* n = dynamic_cast<const TDrawTextArtCmd*>(&Newer);
    // True for a newer text command on the same object.
    return n && n->Obj == Obj;
}

bool TDrawTextArtExplicitEffectCmd::Absorb(const TUndoCmd& Newer) {
    const auto* n = dynamic_cast<const TDrawTextArtExplicitEffectCmd*>(&Newer);
    return n && n->Obj == Obj;
}

std::unique_ptr<TUndoCmd> TDrawTextArtEffectCmd::Execute() {
    // The inverse snapshots the envelope before the kind changes, so undoing restores the exact
    // corners and bounds and not a fresh template.
    auto inverse = std::make_unique<TDrawTextArtExplicitEffectCmd>(Obj);
    Obj->SetEffectKind(Effect);
    return inverse;
}

TDrawTextArtExplicitEffectCmd::TDrawTextArtExplicitEffectCmd(TDrawTextArt* AObj)
    : TUndoCmd(ckText), Obj(AObj), Snapshot(AObj->SaveEffectState()) {
    // The snapshot is written at its end; rewinding lets it be read from the start.
    Snapshot->Seek(0, STREAM_SEEK_SET, nullptr);
}

std::unique_ptr<TUndoCmd> TDrawTextArtExplicitEffectCmd::Execute() {
    auto inverse = std::make_unique<TDrawTextArtExplicitEffectCmd>(Obj);
    // The snapshot is rewound on each execution, so it can be read again when the command runs
    // once more.
    Snapshot->Seek(0, STREAM_SEEK_SET, nullptr);
    Obj->LoadEffectState(Snapshot.Get());
    return inverse;
}

std::unique_ptr<TUndoCmd> TDrawTextArtPointCmd::Execute() {
    // The drag is replayed from B to A: the point hit at B moves by A − B, and the inverse swaps
    // the two positions.
    auto inverse = std::make_unique<TDrawTextArtPointCmd>(Obj, B, A);
    Obj->BeginPointDrag(B);
    Obj->DragPoint1(float(A.x() - B.x()), float(A.y() - B.y()));
    Obj->ActiveBound = nullptr;
    Obj->ActivePoint = -1;
    return inverse;
}

std::unique_ptr<TUndoCmd> TDrawTextArtRotateCmd::Execute() {
    // A rigid turn keeps the centre between the bound midpoints in place, so turning back by
    // −Angle undoes the rotation.
    auto inverse = std::make_unique<TDrawTextArtRotateCmd>(Obj, -Angle);
    Obj->RotateBy(Angle);
    return inverse;
}
