/*
 * Holds the behaviour common to label objects and the list that owns them. TDrawObject builds its
 * frame, outline and handle paths in local units mapped to the label, hit-tests against a cached
 * outline, and paints a shadow and then a face from one brush builder. TDrawObjects owns its
 * objects in Objects (index order), while DrawOrder holds the same pointers in painting order,
 * bottom first. Remove hands ownership to Removed instead of deleting, so Insert can take an
 * object back. Selection, grouping, the clipboard and reordering all work on these lists, and new
 * objects come from factories registered by kind.
 */
#include "objects/oDrawObject.h"

#include "base/Graphics.h"
#include "objects/BasicCmd.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <map>

// ---------------------------------------------------------------------------------------------
// Kinds

QString ObjectKindName(std::uint8_t Kind) {
    // Any kind without a case here, registered or not, shows as Empty.
    switch (Kind) {
    case okText:
        return QCoreApplication::translate("ObjectKind", "Text");
    case okRichText:
        return QCoreApplication::translate("ObjectKind", "Rich text");
    case okTextArt:
        return QCoreApplication::translate("ObjectKind", "Text art");
    case okRectangle:
        return QCoreApplication::translate("ObjectKind", "Rectangle");
    case okEllipse:
        return QCoreApplication::translate("ObjectKind", "Ellipse");
    case okLine:
        return QCoreApplication::translate("ObjectKind", "Line");
    case okPolygon:
        return QCoreApplication::translate("ObjectKind", "Polygon");
    case okPicture:
        return QCoreApplication::translate("ObjectKind", "Picture");
    case 9: // the barcode, which its own folder draws
        return QCoreApplication::translate("ObjectKind", "Barcode");
    default:
        return QCoreApplication::translate("ObjectKind", "Empty");
    }
}

namespace {
std::map<std::uint8_t, TDrawObjectFactory>& KindFactories() {
    // A function-local static, so it is built on first use, even when registration runs from
    // another file's static initialiser.
    static std::map<std::uint8_t, TDrawObjectFactory> factories;
    return factories;
}
} // namespace

void RegisterObjectKind(std::uint8_t Kind, TDrawObjectFactory Factory) {
    // Registering a kind again replaces its earlier factory.
    KindFactories()[Kind] = std::move(Factory);
}

bool IsObjectKindRegistered(std::uint8_t Kind) {
    return KindFactories().count(Kind) != 0;
}

// ---------------------------------------------------------------------------------------------
// TDrawObject

void TDrawObject::AddFrameRect(QPainterPath& Path) const {
    QPainterPath frame;
    frame.addRect(QRectF(0, 0, Width, Height));
    // The rectangle is built in local units, and TransformPath maps it into label coordinates with
    // the rotation and skew.
    TransformPath(frame);
    Path.addPath(frame);
}

void TDrawObject::GetCreationPath(QPainterPath& Path) const {
    AddFrameRect(Path);
}

void TDrawObject::GetOutline(QPainterPath& Path) const {
    AddFrameRect(Path);
}

void TDrawObject::GetFramePath(QPainterPath& Path) const {
    AddFrameRect(Path);
}

void TDrawObject::GetHandlesPath(QPainterPath& Path) const {
    const QTransform m = LocalToWorldMatrix();
    // Handles 1 to 12, the eight resize and four skew handles, are placed in local space and
    // mapped onto the label.
    for (int h = fhLeft; h <= fhSkewBottom; ++h)
        AddHandleSquare(Path, m.map(HandlePosition(TFrameHandle(h), Width, Height)));
}

void TDrawObject::AssignObject(const TDrawObject& Source) {
    OutlineChanged();
    // The frame values are not copied here; only format, layer, lock and group are.
    AssignFormat(Source);
    Layer = Source.Layer;
    Locked = Source.Locked;
    Group = Source.Group;
}

bool TDrawObject::HitTest(const QPointF& P) const {
    // Objects without caching rebuild their outline on every test.
    if (!CacheOutline) {
        QPainterPath path;
        GetOutline(path);
        return gp::IsVisible(path, QPointF(P));
    }
    const TFrame frame = Frame();
    // The cache is rebuilt when it is invalid or when any of the seven frame values differs from
    // the ones it was built for. The defaulted == of TFrame compares all of them.
    if (!outlineValid_ || !(frame == outlineFrame_)) {
        outline_ = QPainterPath();
        GetOutline(outline_);
        outlineFrame_ = frame;
        outlineValid_ = true;
        // controlPointRect contains every point of the path, so a point outside it cannot hit.
        outlineBounds_ = outline_.controlPointRect();
    }
    // Most objects are far from the mouse: the bounds settle them without a path test.
    return outlineBounds_.contains(QPointF(P)) && gp::IsVisible(outline_, QPointF(P));
}

bool TDrawObject::HitHandles(const QPointF& P) const {
    QPainterPath path;
    GetHandlesPath(path);
    // Squares of a small object overlap; with alternate filling the overlap would count as outside,
    // so this test counts a point inside any square.
    path.setFillRule(Qt::WindingFill);
    return path.contains(QPointF(P));
}

TFrameHandle TDrawObject::HandleAt(const QPointF& P) const {
    // Corners first, so that they win where the squares of a small object overlap.
    static constexpr TFrameHandle order[] = {fhTopLeft, fhTopRight,   fhBottomRight, fhBottomLeft,
                                             fhTop,     fhSkewTop,    fhRight,       fhSkewRight,
                                             fhBottom,  fhSkewBottom, fhLeft,        fhSkewLeft};
    const QTransform m = LocalToWorldMatrix();
    // The first square in the order that holds P decides.
    for (TFrameHandle h : order)
        if (HitsHandleSquare(P, m.map(HandlePosition(h, Width, Height))))
            return h;
    return fhNone;
}

void TDrawObject::DrawCreating(gp::Graphics& Graphics) const {
    if (State != osCreating)
        return;
    QPainterPath path;
    GetCreationPath(path);
    Graphics.DrawPath(gp::Pen(0xFFFFFF00, 0), path);
}

void TDrawObject::Draw(gp::Graphics& Graphics) const {
    // The shadow is painted first, so the face covers it.
    PaintShadow(Graphics);
    PaintFace(Graphics);
}

void TDrawObject::DrawSelection(gp::Graphics& Graphics, bool Several) const {
    if (State != osSelected)
        return;
    QPainterPath frame;
    GetFramePath(frame);
    Graphics.DrawPath(gp::Pen(0xFF00FFFF, 0), frame);
    // When several objects are selected only their frames are drawn; handles appear for a single
    // selection.
    if (Several)
        return;
    QPainterPath handles;
    GetHandlesPath(handles);
    DrawHandles(Graphics, handles);
}

std::unique_ptr<TUndoCmd> TDrawObject::ShapeCmd() {
    // The undo step records the frame only; point objects override this to record their points as
    // well.
    return std::make_unique<TAnglesCmd>(this, Frame());
}

QRectF TDrawObject::Bounds() const {
    QPainterPath path;
    GetOutline(path);
    // An object with an empty outline still gets bounds, taken from its frame path.
    if (path.isEmpty())
        GetFramePath(path);
    return gp::WorldBounds(path);
}

int TDrawObject::DrawingPosition() const {
    if (!Owner)
        return -1;
    const auto& order = Owner->DrawOrder;
    // The result is the index in DrawOrder, or -1 when the object has no owner or is not listed.
    const auto it = std::find(order.begin(), order.end(), this);
    return it == order.end() ? -1 : int(it - order.begin());
}

void TDrawObject::SetDrawingPosition(std::int16_t Pos) {
    if (!Owner)
        return;
    auto& order = Owner->DrawOrder;
    const int current = DrawingPosition();
    if (current < 0 || order.empty())
        return;
    // Positions past either end are clamped. Example: Pos 99 in a list of 5 becomes 4.
    const int pos = std::clamp<int>(Pos, 0, int(order.size()) - 1);
    if (pos == current)
        return;
    // After erasing, inserting at pos puts the object at index pos of the final list.
    order.erase(order.begin() + current);
    order.insert(order.begin() + pos, this);
}

namespace {

// Everything a filling needs, for the face and the shadow alike.
struct TFillValues {
    // One set of values can hold either the front or the shadow settings, so MakeFillBrush serves
    // both.
    TFilling Filling;
    gp::ARGB Color1, Color2;
    TBlendMode Blend;
    float BlendAngle;
    std::int32_t Hatch;
    std::uint8_t Tiling;
    const QImage* Image;
};

// The brush of a filling; a kind of brush the shadow offset (DX, DY) shifts. Kind None paints nothing.
gp::Brush MakeFillBrush(const TDrawObject& Obj, const TFillValues& V, const gp::Graphics& Graphics, double DX,
                        double DY) {
    const float w = Obj.Width, h = Obj.Height;
    switch (V.Filling) {
    case fkSolid:
        return gp::Brush::Solid(V.Color1);
    case fkBlend:
        // The frame spans the gradient. Lines keep a frame of no size, and a polygon may have one:
        // no gradient can be made from it, so the face stays unfilled rather than turning solid.
        // A linear gradient needs the frame's width, the others its area.
        if (w == 0 || (V.Blend != bmLinear && h == 0))
            return {};
        switch (V.Blend) {
        case bmLinear: {
            // The gradient runs across the local frame at mid-height. The BlendAngle rotation is
            // appended before the object's own transform, so the angle is measured in the object's
            // axes.
            gp::Brush b = gp::Brush::Linear(QPointF(0, h / 2.0), QPointF(w, h / 2.0), V.Color1, V.Color2,
                                            gp::WrapTileFlipXY);
            b.RotateTransform(V.BlendAngle, gp::MatrixOrder::Append);
            // The shadow's gradient moves with it along the object's own axes.
            if (DX != 0 || DY != 0)
                b.TranslateTransform(DX, DY, gp::MatrixOrder::Append);
            Obj.TransformBrush(b);
            return b;
        }
        case bmRectangular:
        case bmElliptic: {
            const QRectF r =
                V.Blend == bmRectangular ? QRectF(0, 0, w, h) : QRectF(-w / 2.0, -h / 2.0, 2.0 * w, 2.0 * h);
            gp::Brush b = gp::Brush::PathGradient(V.Blend == bmRectangular ? gp::Brush::Shape::Rectangle
                                                                           : gp::Brush::Shape::Ellipse,
                                                  r, Obj.LocalToWorldMatrix(), V.Color1, V.Color2);
            // The gradient shape goes with the shadow outline, which is offset in label coordinates;
            // anything of the outline outside the shape would stay unpainted.
            if (DX != 0 || DY != 0)
                b.TranslateShape(DX, DY);
            return b;
        }
        default:
            return {};
        }
    case fkPattern:
        return gp::Brush::Hatch(V.Hatch, V.Color2, V.Color1);
    case fkImage: {
        if (!V.Image || V.Image->isNull())
            return {};
        // Tiling values up to WrapClamp are used as they are; any larger value falls back to plain
        // tiling.
        const int wrap = V.Tiling <= gp::WrapClamp ? int(V.Tiling) : int(gp::WrapTile);
        gp::Brush b = gp::Brush::Texture(*V.Image, wrap);
        // One picture pixel spans one device pixel.
        QTransform scale;
        // 25.4 / dpi is the size of one device pixel in millimetres. Example: at 300 dpi one
        // picture pixel spans about 0.085 mm.
        scale.scale(25.4 / Graphics.DpiX(), 25.4 / Graphics.DpiY());
        b.SetTransform(scale);
        Obj.TransformBrush(b);
        // The shadow's picture goes with the shadow outline, in label millimetres; an offset in
        // picture pixels would leave a clamped picture beside its shadow.
        if (DX != 0 || DY != 0)
            b.TranslateTransform(DX, DY, gp::MatrixOrder::Append);
        return b;
    }
    default:
        return {};
    }
}

std::uint8_t AlphaByte(std::int32_t Alpha) {
    // Keeps the low eight bits of the stored alpha.
    return std::uint8_t(Alpha & 0xFF);
}

} // namespace

void TDrawObject::PaintFace(gp::Graphics& Graphics) const {
    const gp::Pen pen(ColorToArgb(PenColor, AlphaByte(PenAlpha)), float(PenWidth), PenStyle);
    QPainterPath path;
    GetOutline(path);
    const TFillValues v{FrontFilling,
                        ColorToArgb(FrontColor1, AlphaByte(FrontAlpha1)),
                        ColorToArgb(FrontColor2, AlphaByte(FrontAlpha2)),
                        FrontBlend,
                        FrontBlendAngle,
                        FrontHatch,
                        FrontTiling,
                        FrontImage.get()};
    const gp::Brush brush = MakeFillBrush(*this, v, Graphics, 0, 0);
    // A None brush leaves the face unfilled, and only the outline may be drawn.
    if (!brush.IsNone())
        Graphics.FillPath(brush, path);
    if (PenVisible)
        Graphics.DrawPath(pen, path);
}

void TDrawObject::PaintShadow(gp::Graphics& Graphics) const {
    if (ShadowFilling == fkNone)
        return;
    // Same 3.14 as the skew folding: stored designs were laid out with it.
    const double rad = ShadowAngle * 3.14 / 180;
    // The shadow offset is polar: ShadowOfset millimetres in the direction ShadowAngle. Example:
    // angle 0 with offset 2 gives dx 2, dy 0.
    const double dx = std::cos(rad) * ShadowOfset, dy = std::sin(rad) * ShadowOfset;
    QPainterPath path;
    GetOutline(path);
    // The shadow has no pen; only the shifted outline is filled.
    path.translate(dx, dy);
    const TFillValues v{ShadowFilling,
                        ColorToArgb(ShadowColor1, AlphaByte(ShadowAlpha1)),
                        ColorToArgb(ShadowColor2, AlphaByte(ShadowAlpha2)),
                        ShadowBlend,
                        ShadowBlendAngle,
                        ShadowHatch,
                        ShadowTiling,
                        ShadowImage.get()};
    const gp::Brush brush = MakeFillBrush(*this, v, Graphics, dx, dy);
    if (!brush.IsNone())
        Graphics.FillPath(brush, path);
}

// ---------------------------------------------------------------------------------------------
// TDrawObjects

TDrawObjects::~TDrawObjects() = default;

TDrawObject* TDrawObjects::Items(int ObjectIndex) const {
    // An index out of range gives nullptr instead of failing.
    return ObjectIndex >= 0 && ObjectIndex < Count() ? Objects[std::size_t(ObjectIndex)].get() : nullptr;
}

int TDrawObjects::IndexOf(const TDrawObject* Obj) const {
    for (int i = 0; i < Count(); ++i)
        if (Objects[std::size_t(i)].get() == Obj)
            return i;
    return -1;
}

int TDrawObjects::CreateObject(std::uint8_t Kind) {
    const auto it = KindFactories().find(Kind);
    if (it == KindFactories().end())
        return -1;
    // A factory that returns nullptr counts as a failure, and nothing is added.
    std::unique_ptr<TDrawObject> obj = it->second(this);
    if (!obj)
        return -1;
    return Add(std::move(obj));
}

int TDrawObjects::Add(std::unique_ptr<TDrawObject> Obj) {
    // A new object goes at the end of both lists, so it is painted on top.
    Obj->Owner = this;
    DrawOrder.push_back(Obj.get());
    Objects.push_back(std::move(Obj));
    return Count() - 1;
}

void TDrawObjects::Insert(TDrawObject* Obj, int ObjectIndex, int DrawingPosition) {
    // A null object or one already listed is ignored, so the same object is never owned twice
    // here.
    if (!Obj || IndexOf(Obj) >= 0)
        return;
    std::unique_ptr<TDrawObject> owned;
    // An object removed earlier is taken back out of Removed. Any other object becomes owned
    // through its raw pointer.
    const auto kept =
        std::find_if(Removed.begin(), Removed.end(), [Obj](const auto& o) { return o.get() == Obj; });
    if (kept != Removed.end()) {
        owned = std::move(*kept);
        Removed.erase(kept);
    } else {
        owned.reset(Obj);
    }
    Obj->Owner = this;
    // Both positions are clamped, so -1 inserts at the front and a large value at the end.
    Objects.insert(Objects.begin() + std::clamp(ObjectIndex, 0, Count()), std::move(owned));
    DrawOrder.insert(DrawOrder.begin() + std::clamp(DrawingPosition, 0, int(DrawOrder.size())), Obj);
}

TDrawObject* TDrawObjects::Remove(int ObjectIndex) {
    if (ObjectIndex < 0 || ObjectIndex >= Count())
        return nullptr;
    TDrawObject* obj = Objects[std::size_t(ObjectIndex)].get();
    DrawOrder.erase(std::find(DrawOrder.begin(), DrawOrder.end(), obj));
    // The object lives on in Removed, so the pointer returned stays valid while this list exists.
    Removed.push_back(std::move(Objects[std::size_t(ObjectIndex)]));
    Objects.erase(Objects.begin() + ObjectIndex);
    return obj;
}

TDrawObject* TDrawObjects::Keep(std::unique_ptr<TDrawObject> Obj) {
    TDrawObject* obj = Obj.get();
    // A null Obj is not stored, and nullptr comes back.
    if (obj)
        Removed.push_back(std::move(Obj));
    return obj;
}

int TDrawObjects::DrawingPositionOf(int ObjectIndex) const {
    const TDrawObject* obj = Items(ObjectIndex);
    if (!obj)
        return -1;
    const auto it = std::find(DrawOrder.begin(), DrawOrder.end(), obj);
    return it == DrawOrder.end() ? -1 : int(it - DrawOrder.begin());
}

int TDrawObjects::SelectedCount() const {
    return int(
        std::count_if(Objects.begin(), Objects.end(), [](const auto& o) { return o->State == osSelected; }));
}

int TDrawObjects::FirstSelected() const {
    // Walks DrawOrder, so the lowest selected object in painting order is found. Its index in
    // Objects is then returned.
    for (const TDrawObject* obj : DrawOrder)
        if (obj->State == osSelected)
            return IndexOf(obj);
    return -1;
}

void TDrawObjects::SelectAll() {
    for (auto& o : Objects)
        o->State = osSelected;
}

void TDrawObjects::DeselectAll() {
    for (auto& o : Objects)
        o->State = osUnselected;
}

TDrawObject* TDrawObjects::ObjectAt(const QPointF& P) const {
    // Back to front in DrawOrder, so the topmost object under P is found.
    for (auto it = DrawOrder.rbegin(); it != DrawOrder.rend(); ++it)
        if ((*it)->HitTest(P))
            return *it;
    return nullptr;
}

int TDrawObjects::HoverTest(const QPointF& P) const {
    // The object on top decides: a large shape behind the one clicked (a background) must not
    // take the click from it.
    const TDrawObject* obj = ObjectAt(P);
    if (!obj)
        return 0;
    if (obj->State == osSelected)
        return 1;
    // 0 when nothing is under P or its state is neither selected nor unselected, 1 when selected,
    // 2 when unselected.
    return obj->State == osUnselected ? 2 : 0;
}

bool TDrawObjects::SelectAt(const QPointF& P) {
    TDrawObject* obj = ObjectAt(P);
    if (!obj)
        return false;
    const bool was = obj->State == osSelected;
    obj->State = osSelected;
    SelectWholeGroups();
    // True only when the object was not already selected; members of its group are selected along
    // with it.
    return !was;
}

void TDrawObjects::SelectWholeGroups() {
    // Group 0 means no group and never spreads the selection.
    std::vector<std::int32_t> groups;
    for (const auto& o : Objects)
        if (o->State == osSelected && o->Group != 0)
            groups.push_back(o->Group);
    if (groups.empty())
        return;
    for (auto& o : Objects)
        if (o->Group != 0 && o->State == osUnselected &&
            std::find(groups.begin(), groups.end(), o->Group) != groups.end())
            o->State = osSelected;
}

// Removed objects count too, so a number held by an object that may be put back is not reused.
// Example: groups 3 and 7 in Objects and 9 in Removed give 10.
std::int32_t TDrawObjects::NewGroupNumber() const {
    std::int32_t top = 0;
    for (const auto& o : Objects)
        top = std::max(top, o->Group);
    for (const auto& o : Removed)
        top = std::max(top, o->Group);
    return top + 1;
}

std::vector<TDrawObject*> TDrawObjects::Selected() const {
    std::vector<TDrawObject*> out;
    for (const auto& o : Objects)
        if (o->State == osSelected)
            out.push_back(o.get());
    return out;
}

QRectF TDrawObjects::SelectedBounds() const {
    QRectF r;
    for (const auto& o : Objects)
        if (o->State == osSelected) {
            const QRectF b = o->Bounds();
            // A null QRectF starts the union, so the first bounds are taken as they are.
            r = r.isNull() ? b : r.united(b);
        }
    return r;
}

bool TDrawObjects::SelectInBand(const QPointF& A, const QPointF& B) {
    bool changed = false;
    for (auto& o : Objects)
        if (o->State != osSelected && o->IsInsideBand(A, B)) {
            o->State = osSelected;
            changed = true;
        }
    if (changed)
        SelectWholeGroups();
    return changed;
}

bool TDrawObjects::AnySelectedLocked() const {
    return std::any_of(Objects.begin(), Objects.end(),
                       [](const auto& o) { return o->State == osSelected && o->Locked; });
}

void TDrawObjects::MoveSelectedBy(float DX, float DY) {
    for (auto& o : Objects)
        if (o->State == osSelected)
            o->MoveBy(DX, DY);
}

void TDrawObjects::BeginMoveSelected() {
    for (auto& o : Objects)
        if (o->State == osSelected)
            o->BeginMove();
}

void TDrawObjects::MoveSelectedFromStart(float DX, float DY) {
    for (auto& o : Objects)
        if (o->State == osSelected)
            o->MoveFromStart(DX, DY);
}

void TDrawObjects::CopySelected(TClipboardList& Clipboard) const {
    // Walks Objects from the last index down, so the clipboard holds them in reverse. PasteFrom
    // reads it backwards and brings back the original order.
    for (int i = Count() - 1; i >= 0; --i)
        if (Objects[std::size_t(i)]->State == osSelected)
            Clipboard.push_back(Objects[std::size_t(i)]->Clone());
}

void TDrawObjects::CutSelected(TClipboardList& Clipboard) {
    for (int i = Count() - 1; i >= 0; --i)
        if (Objects[std::size_t(i)]->State == osSelected) {
            Clipboard.push_back(Objects[std::size_t(i)]->Clone());
            // Going from the end down keeps the lower indices valid while items are removed.
            Remove(i);
        }
}

std::vector<TDrawObject*> TDrawObjects::PasteFrom(const TClipboardList& Clipboard, float DX, float DY) {
    std::vector<TDrawObject*> pasted;
    DeselectAll();
    // Each group on the clipboard becomes a new group here, so that a copy never joins its original.
    std::map<std::int32_t, std::int32_t> groups;
    std::int32_t next = NewGroupNumber();
    for (auto it = Clipboard.rbegin(); it != Clipboard.rend(); ++it) {
        if (!*it)
            continue;
        std::unique_ptr<TDrawObject> obj = (*it)->Clone();
        if (obj->Group != 0) {
            const auto g = groups.find(obj->Group);
            // The first object met from each clipboard group gets the next free number, and later
            // ones reuse it. Example: groups 5, 5, 8 with next = 12 become 12, 12, 13.
            obj->Group = g != groups.end() ? g->second : (groups[obj->Group] = next++);
        }
        if (DX != 0 || DY != 0)
            obj->MoveBy(DX, DY);
        obj->State = osSelected;
        pasted.push_back(obj.get());
        // Pasted objects are appended, so they are painted above everything already there.
        Add(std::move(obj));
    }
    return pasted;
}

void TDrawObjects::MoveInDrawOrder(int From, int To) {
    if (From == To)
        return;
    // From and To must be valid positions. The object is lifted out and put back, and the ones in
    // between shift by one.
    TDrawObject* obj = DrawOrder[std::size_t(From)];
    DrawOrder.erase(DrawOrder.begin() + From);
    DrawOrder.insert(DrawOrder.begin() + To, obj);
}

// Each walk visits every position once, in the direction that keeps moved objects from being met
// again, and reads the object at the position before moving it, as the menu commands always did.
void TDrawObjects::BringSelectedToFront() {
    const int last = int(DrawOrder.size()) - 1;
    // Example: order A, B*, C with B selected and last = 2. At i = 2, C stays; at i = 1, B moves
    // to 2, giving A, C, B.
    for (int i = last; i >= 0; --i)
        if (DrawOrder[std::size_t(i)]->State == osSelected)
            MoveInDrawOrder(i, last);
}

void TDrawObjects::SendSelectedToBack() {
    for (int i = 0; i < int(DrawOrder.size()); ++i)
        if (DrawOrder[std::size_t(i)]->State == osSelected)
            MoveInDrawOrder(i, 0);
}

// A selected object moves one step but never past another selected one, so a run of selected
// objects that already reaches the end keeps its order instead of shuffling.
void TDrawObjects::MoveSelectedUp() {
    // Example: A*, B, C* with limit 2. C moves to min(3, 2) = 2, so it stays, and limit becomes 1.
    // A then moves to 1, giving B, A, C.
    int limit = int(DrawOrder.size()) - 1;
    for (int i = limit; i >= 0; --i)
        if (DrawOrder[std::size_t(i)]->State == osSelected) {
            const int to = std::min(i + 1, limit);
            MoveInDrawOrder(i, to);
            limit = to - 1;
        }
}

void TDrawObjects::MoveSelectedDown() {
    int limit = 0;
    for (int i = 0; i < int(DrawOrder.size()); ++i)
        if (DrawOrder[std::size_t(i)]->State == osSelected) {
            // The mirror of MoveSelectedUp: each selected object goes one step towards 0 but not
            // below limit, which then sits just above it.
            const int to = std::max(i - 1, limit);
            MoveInDrawOrder(i, to);
            limit = to + 1;
        }
}

void TDrawObjects::PaintFrames(gp::Graphics& Graphics) const {
    for (const TDrawObject* obj : DrawOrder)
        if (Layers.IsVisible(obj->Layer))
            obj->DrawSelection(Graphics, true);
}

void TDrawObjects::Paint(gp::Graphics& Graphics, std::uint8_t Mode) const {
    // Mode 1 draws the creation previews, 2 the selection marks and 3 the objects themselves; any
    // other value draws nothing.
    if (Mode < 1 || Mode > 3)
        return;
    // In selection mode, handles are drawn only when a single object is selected.
    const bool several = Mode == 2 && SelectedCount() > 1;
    for (const TDrawObject* obj : DrawOrder) {
        if (!Layers.IsVisible(obj->Layer))
            continue;
        switch (Mode) {
        case 1:
            obj->DrawCreating(Graphics);
            break;
        case 2:
            obj->DrawSelection(Graphics, several);
            break;
        default:
            obj->Draw(Graphics);
            break;
        }
    }
}
