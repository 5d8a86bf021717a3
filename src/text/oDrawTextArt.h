// TDrawTextArt: formatted text as filled glyph outlines bent into an envelope between a top and a
// bottom bound spanned over four corners. The outlines are taken once per text change; each paint
// only maps them into the envelope, and even that is cached until the envelope changes. Moves and
// rotations transform the cache instead of rebuilding it. The painted colours come from the object's
// format; the RTF only decides the glyph shapes.
#pragma once

#include "objects/oDrawObject.h"
#include "text/TextArtBounds.h"
#include "text/TextEffects.h"
#include "undo/UndoCmd.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPainterPath>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Makes CreateObject know the plain-text, rich-text and text-art kinds. Safe to call more than once.
void RegisterTextKinds();

class TDrawTextArt : public TDrawObject {
  public:
    explicit TDrawTextArt(TDrawObjects* AOwner = nullptr);
    ~TDrawTextArt() override;

    // Frame and object operations.
    void MoveBy(float DX, float DY) override;
    // Maps the corners and the bounds' control points; the frame is not used by text art.
    void TransformBy(const QTransform& M) override;
    std::unique_ptr<TUndoCmd> ShapeCmd() override;
    bool HasFrame() const override { return false; }
    // The envelope's bounds.
    QRectF Bounds() const override;
    void BeginMove() override;
    void MoveFromStart(float DX, float DY) override;
    void BeginHandleDrag(TFrameHandle) override {}
    void DragPoint1(float DX, float DY) override;
    void DragPoint2(float, float) override {}
    void DragPoint3(float, float) override {}
    void GetOutline(QPainterPath& Path) const override;
    void GetHandlesPath(QPainterPath& Path) const override;
    bool HitTest(const QPointF& P) const override;
    TFrameHandle HandleAt(const QPointF& P) const override;
    bool HitHandles(const QPointF& P) const override { return HandleAt(P) != fhNone; }
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override;
    void Draw(gp::Graphics& Graphics) const override;
    void DrawSelection(gp::Graphics& Graphics, bool Several) const override;
    void AssignObject(const TDrawObject& Source) override;
    std::unique_ptr<TDrawObject> Clone() const override;

    // New text: takes the glyph outlines of the laid-out RTF (210 mm wide, 0.01 mm a unit) and
    // refits them into the envelope. Raises EOleSysError when the view fails; the object then has
    // the new text and still the old outlines.
    void SetRtfText(const QByteArray& Rtf);
    // Picks an effect; the envelope is reset to its template on next use.
    void SetEffectKind(std::uint8_t AKind);
    // Creates the controller, corners and bounds of the current effect when there is none: fitted
    // into the current envelope's bounding box, or into the frame for a new object.
    void EnsureEffect();
    // The glyph outlines mapped into the envelope, in label millimetres.
    const QPainterPath& GetWarpedPath();
    QPainterPath GetEnvelopePath();
    void InvalidateWarp(bool Flag);
    // Grabs the corner or bound control point under P (the editing view's drag on handle 13).
    void BeginPointDrag(const QPointF& P);
    // Records the finished drag for undo and releases the grabbed point.
    void EndPointDrag(const QPointF& Start, const QPointF& End);
    // Rotates the envelope by Angle degrees about the middle of its bounds' middle points.
    void RotateBy(float Angle);
    // Maps the envelope (corners and the bounds' control points) through M.
    void MapEnvelope(const QTransform& M);
    // Effect kind, corners and bounds state; the stream is left at its end.
    ComPtr<IStream> SaveEffectState();
    // Restores what SaveEffectState wrote, read from the stream's current position. Raises
    // EReadError on a short or damaged state and then leaves the object as it was.
    void LoadEffectState(IStream* Stream);
    // What a file reader found: the text, the stored effect number and corners. The text is set,
    // the effect built, and the stored corners put back over the template's. The bounds themselves
    // are then set with SetStoredLineBound / SetStoredArcBound.
    void LoadStored(const QByteArray& Rtf, std::int32_t StoredKind,
                    const std::array<TFloatPoint, 4>& StoredCorners);
    // A stored bound: Top selects the top bound (corners 1 and 2), else the bottom (corners 4, 3).
    void SetStoredLineBound(bool Top);
    void SetStoredArcBound(bool Top, const TFloatPoint& Middle);

    // Corner n (1–4) is Corners[n - 1]: top-left, top-right, bottom-right, bottom-left.
    TFloatPoint& Corner(int N) { return Corners[std::size_t(N - 1)]; }
    const TFloatPoint& Corner(int N) const { return Corners[std::size_t(N - 1)]; }

    QByteArray RtfText;
    std::uint8_t EffectKind = FirstEffectKind;
    std::unique_ptr<TTextEffectController> EffectController;
    std::array<TFloatPoint, 4> Corners{};
    std::unique_ptr<TTextArtCurve> TopBound;
    std::unique_ptr<TTextArtCurve> BottomBound;
    TTextArtCurve* ActiveBound = nullptr;
    std::int32_t ActivePoint = -1;
    // Written through SetRtfText and AssignObject only, which keep GlyphUV in step.
    QPainterPath GlyphPath;
    QPainterPath WarpedPath;
    bool WarpDirty = false;

  private:
    // The painting and hit-testing operations are const, yet the envelope and the warped path are
    // built on first use; objects are never created const, so these reach the caches.
    TDrawTextArt& Self() const { return const_cast<TDrawTextArt&>(*this); }
    void ReleaseActive();
    void FreeEffect();
    void RebuildWarp();
    // Marks the warped path for rebuilding, whatever its state.
    void DropWarp();
    void GlyphsChanged();

    struct TFloatUV {
        float U, V;
    };
    std::vector<TFloatUV> GlyphUV; // per point of GlyphPath
};

// Undoable changes of a text-art object. Each Execute builds its inverse from the object's current
// state first, then applies its values.

// New text and face colour; the colour is set even when the text is unchanged.
class TDrawTextArtCmd : public TUndoCmd {
  public:
    TDrawTextArtCmd(TDrawTextArt* AObj, QByteArray ARtfText, TColor AColor)
        : TUndoCmd(ckText), Obj(AObj), RtfText(std::move(ARtfText)), Color(AColor) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Typing"); }
    std::size_t Bytes() const override { return 64 + std::size_t(RtfText.size()); }
    bool Absorb(const TUndoCmd& Newer) override;

    TDrawTextArt* Obj;
    QByteArray RtfText;
    TColor Color;
};

// Picks an effect; undone through a snapshot of the effect it replaced.
class TDrawTextArtEffectCmd : public TUndoCmd {
  public:
    TDrawTextArtEffectCmd(TDrawTextArt* AObj, std::uint8_t AEffect)
        : TUndoCmd(ckText), Obj(AObj), Effect(AEffect) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Text Effect"); }

    TDrawTextArt* Obj;
    std::uint8_t Effect;
};

// Restores an effect snapshot taken when the command was made.
class TDrawTextArtExplicitEffectCmd : public TUndoCmd {
  public:
    explicit TDrawTextArtExplicitEffectCmd(TDrawTextArt* AObj);
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Text Effect"); }
    bool Absorb(const TUndoCmd& Newer) override;

    TDrawTextArt* Obj;
    ComPtr<IStream> Snapshot;
};

// Moves the corner or control point lying at B back to A.
class TDrawTextArtPointCmd : public TUndoCmd {
  public:
    TDrawTextArtPointCmd(TDrawTextArt* AObj, const QPointF& AA, const QPointF& AB)
        : TUndoCmd(ckText), Obj(AObj), A(AA), B(AB) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Move Point"); }

    TDrawTextArt* Obj;
    QPointF A;
    QPointF B;
};

class TDrawTextArtRotateCmd : public TUndoCmd {
  public:
    TDrawTextArtRotateCmd(TDrawTextArt* AObj, float AAngle) : TUndoCmd(ckText), Obj(AObj), Angle(AAngle) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Rotate"); }

    TDrawTextArt* Obj;
    float Angle;
};
