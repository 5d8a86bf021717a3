#include "document/ProjectFileObjects.h"

#include "base/Exceptions.h"
#include "document/ProjectFile.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"

namespace {

// The byte-sized fields kept in 32 bits are stored as their low byte, sign-extended.
std::int32_t LowByteSigned(std::int32_t v) { return std::int8_t(std::uint8_t(v & 0xFF)); }
std::uint8_t LowByte(std::int32_t v) { return std::uint8_t(v & 0xFF); }

} // namespace

void WriteDrawObjectCommon(TValueWriter& W, const TDrawObject& O) {
    for (float v : {O.X, O.Y, O.Width, O.Height, O.Angle, O.SkewX, O.SkewY})
        W.WriteSingle(v);
    W.WriteBoolean(O.PenVisible);
    W.WriteInteger(LowByteSigned(O.PenStyle));
    W.WriteInteger(O.PenWidth);
    W.WriteInteger(std::int32_t(O.PenColor));
    W.WriteInteger(O.PenAlpha);
    W.WriteInteger(O.FrontFilling);
    W.WriteInteger(std::int32_t(O.FrontColor1));
    W.WriteInteger(O.FrontAlpha1);
    W.WriteInteger(std::int32_t(O.FrontColor2));
    W.WriteInteger(O.FrontAlpha2);
    W.WriteInteger(O.FrontBlend);
    W.WriteSingle(O.FrontBlendAngle);
    W.WriteInteger(LowByteSigned(O.FrontHatch));
    W.WriteInteger(O.FrontTiling);
    W.WriteInteger(O.ShadowFilling);
    W.WriteSingle(O.ShadowOfset);
    W.WriteSingle(O.ShadowAngle);
    W.WriteInteger(std::int32_t(O.ShadowColor1));
    W.WriteInteger(O.ShadowAlpha1);
    W.WriteInteger(std::int32_t(O.ShadowColor2));
    W.WriteInteger(O.ShadowAlpha2);
    W.WriteInteger(O.ShadowBlend);
    W.WriteSingle(O.ShadowBlendAngle);
    W.WriteInteger(LowByteSigned(O.ShadowHatch));
    W.WriteInteger(O.ShadowTiling);
    W.WriteInteger(O.Layer);
    W.WriteBoolean(O.Locked);
}

void ReadDrawObjectCommon(TValueReader& R, TDrawObject& O) {
    for (float* v : {&O.X, &O.Y, &O.Width, &O.Height, &O.Angle, &O.SkewX, &O.SkewY})
        *v = R.ReadSingle();
    O.PenVisible = R.ReadBoolean();
    O.PenStyle = LowByte(R.ReadInteger());
    O.PenWidth = R.ReadInteger();
    O.PenColor = TColor(R.ReadInteger());
    O.PenAlpha = LowByte(R.ReadInteger());
    O.FrontFilling = TFilling(LowByte(R.ReadInteger()));
    O.FrontColor1 = TColor(R.ReadInteger());
    O.FrontAlpha1 = R.ReadInteger();
    O.FrontColor2 = TColor(R.ReadInteger());
    O.FrontAlpha2 = R.ReadInteger();
    O.FrontBlend = TBlendMode(LowByte(R.ReadInteger()));
    O.FrontBlendAngle = R.ReadSingle();
    O.FrontHatch = LowByte(R.ReadInteger());
    O.FrontTiling = LowByte(R.ReadInteger());
    O.ShadowFilling = TFilling(LowByte(R.ReadInteger()));
    O.ShadowOfset = R.ReadSingle();
    O.ShadowAngle = R.ReadSingle();
    O.ShadowColor1 = TColor(R.ReadInteger());
    O.ShadowAlpha1 = R.ReadInteger();
    O.ShadowColor2 = TColor(R.ReadInteger());
    O.ShadowAlpha2 = R.ReadInteger();
    O.ShadowBlend = TBlendMode(LowByte(R.ReadInteger()));
    O.ShadowBlendAngle = R.ReadSingle();
    O.ShadowHatch = LowByte(R.ReadInteger());
    O.ShadowTiling = LowByte(R.ReadInteger());
    O.Layer = R.ReadInteger();
    O.Locked = R.ReadBoolean();
}

namespace {

// Writes the common part and the class's own values; reading builds the object with the version's
// list as owner, reads everything and only then appends it, so that a record that ends early
// leaves nothing behind.
template <class T> class TDrawObjectFactoryOf : public TStorageFactory {
public:
    using TStorageFactory::TStorageFactory;
    void WriteProperties(TValueWriter& W) override {
        const auto& o = static_cast<const T&>(*InstanceAs<TDrawObject>());
        WriteDrawObjectCommon(W, o);
        WriteOwn(W, o);
    }
    void ReadProperties(TValueReader& R) override {
        auto* list = ParentAs<TDrawObjects>();
        auto o = std::make_unique<T>(list);
        ReadDrawObjectCommon(R, *o);
        ReadOwn(R, *o);
        Instance = static_cast<TDrawObject*>(o.get());
        list->Add(std::move(o));
    }

protected:
    virtual void WriteOwn(TValueWriter&, const T&) {}
    virtual void ReadOwn(TValueReader&, T&) {}
};

class TDrawRectangleFactory : public TDrawObjectFactoryOf<TDrawRectangle> {
public:
    using TDrawObjectFactoryOf::TDrawObjectFactoryOf;

protected:
    void WriteOwn(TValueWriter& W, const TDrawRectangle& O) override {
        W.WriteBoolean(O.RoundCorners);
        W.WriteSingle(O.RadiusX);
        W.WriteSingle(O.RadiusY);
    }
    void ReadOwn(TValueReader& R, TDrawRectangle& O) override {
        O.RoundCorners = R.ReadBoolean();
        O.RadiusX = R.ReadSingle();
        O.RadiusY = R.ReadSingle();
    }
};

class TDrawEllipseFactory : public TDrawObjectFactoryOf<TDrawEllipse> {
public:
    using TDrawObjectFactoryOf::TDrawObjectFactoryOf;
};

template <class T> class TPointObjectFactory : public TDrawObjectFactoryOf<T> {
public:
    using TDrawObjectFactoryOf<T>::TDrawObjectFactoryOf;

protected:
    void WriteOwn(TValueWriter& W, const T& O) override {
        W.WriteInteger(std::int32_t(O.Points.size()));
        for (const QPointF& p : O.Points) {
            W.WriteSingle(float(p.x()));
            W.WriteSingle(float(p.y()));
        }
    }
    void ReadOwn(TValueReader& R, T& O) override {
        const std::int32_t n = R.ReadInteger();
        // Each point takes at least four bytes; a larger count is damage, caught before allocating.
        if (n < 0 || std::uint64_t(n) * 4 > R.Remaining())
            throw EReadError(QStringLiteral("Stream read error"));
        O.Points.resize(std::size_t(n));
        for (QPointF& p : O.Points) {
            const float x = R.ReadSingle();
            const float y = R.ReadSingle();
            p = QPointF(x, y);
        }
    }
};

using TDrawLineFactory = TPointObjectFactory<TDrawLine>;
using TDrawPoligonFactory = TPointObjectFactory<TDrawPoligon>;

class TDrawImageFactory : public TDrawObjectFactoryOf<TDrawImage> {
public:
    using TDrawObjectFactoryOf::TDrawObjectFactoryOf;
    void StoreChildren() override {
        auto* o = static_cast<TDrawImage*>(InstanceAs<TDrawObject>());
        if (!Aggregate)
            MakeAggregate();
        ComPtr<IStream> image = CreateSubStream(QStringLiteral("Image"));
        WriteStreamBytes(image.Get(), PicturePng(o->Image.get(), o->ImagePng, o->ImagePngKey));
    }
    void LoadChildren() override {
        auto* o = static_cast<TDrawImage*>(InstanceAs<TDrawObject>());
        ComPtr<IStream> image = OpenSubStream(QStringLiteral("Image"));
        o->Image = DecodePicture(ReadStreamBytes(image.Get()), o->ImagePng, o->ImagePngKey);
    }

protected:
    void WriteOwn(TValueWriter& W, const TDrawImage& O) override { W.WriteString(O.FileName); }
    void ReadOwn(TValueReader& R, TDrawImage& O) override { O.FileName = R.ReadString(); }
};

// The draw-object collection: the order of the producers gives the class tags.
class TDrawObjectItemsFactory : public TVirtualStorageFactory {
public:
    using TVirtualStorageFactory::TVirtualStorageFactory;

protected:
    void RegisterProducers() override {
        AddProducer(ObjectClassOf<TDrawRectangle, TDrawObject>(), FactoryClassOf<TDrawRectangleFactory>());
        AddProducer(ObjectClassOf<TDrawEllipse, TDrawObject>(), FactoryClassOf<TDrawEllipseFactory>());
        AddProducer(ObjectClassOf<TDrawLine, TDrawObject>(), FactoryClassOf<TDrawLineFactory>());
        AddProducer(ObjectClassOf<TDrawPoligon, TDrawObject>(), FactoryClassOf<TDrawPoligonFactory>());
        AddProducer(ObjectClassOf<TDrawImage, TDrawObject>(), FactoryClassOf<TDrawImageFactory>());
    }
};

} // namespace

TStorageFactoryClass DrawObjectItemsFactoryClass() { return FactoryClassOf<TDrawObjectItemsFactory>(); }
