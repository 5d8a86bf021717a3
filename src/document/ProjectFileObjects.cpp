#include "document/ProjectFileObjects.h"

#include "barcode/oDrawBarcode.h"
#include "base/Exceptions.h"
#include "base/Log.h"
#include "document/ProjectFile.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"
#include "text/TextArtBounds.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"
#include "text/oDrawTextArt.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <bit>

namespace {

// The byte-sized fields kept in 32 bits are stored as their low byte, sign-extended.
std::int32_t LowByteSigned(std::int32_t v) {
    return std::int8_t(std::uint8_t(v & 0xFF));
}
std::uint8_t LowByte(std::int32_t v) {
    return std::uint8_t(v & 0xFF);
}

// Raw corner and middle values are little-endian singles, which is how this machine keeps them.
static_assert(std::endian::native == std::endian::little);

// Text in the Western code page; characters it lacks become '?'.
QByteArray EncodeWindows1252(const QString& Text) {
    QByteArray out;
    out.reserve(Text.size());
    for (QChar c : Text) {
        const char16_t u = c.unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = char(u);
        } else {
            for (int i = 0x80; i < 0xA0; ++i)
                if (DecodeWindows1252(QByteArray(1, char(i))).at(0).unicode() == u) {
                    b = char(i);
                    break;
                }
        }
        out.append(b);
    }
    return out;
}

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

// What older readers do not know is stored after the record's last value, as a key string and its
// value, and only where it applies: "Group" and the group's number for an object in a group, then
// "Barcode" and the barcode's settings as a JSON string, or "BoxFormat" and true for a rich text
// whose box has a format of its own. A reader that knows nothing of these stops before them and
// still sees every object (a barcode as its picture, a text without its box).
void WriteObjectTrailer(TValueWriter& W, const TDrawObject& O) {
    if (O.Group != 0) {
        W.WriteString(QStringLiteral("Group"));
        W.WriteInteger(O.Group);
    }
    if (const auto* b = dynamic_cast<const TDrawBarcode*>(&O)) {
        W.WriteString(QStringLiteral("Barcode"));
        W.WriteUtf8String(b->Settings().ToJson());
    }
    if (const auto* t = dynamic_cast<const TDrawRichText*>(&O); t && t->BoxFormat) {
        W.WriteString(QStringLiteral("BoxFormat"));
        W.WriteBoolean(true);
    }
}

TRecordBlock GroupBlock(TDrawObject& O) {
    return {"Group", [&O](TValueReader& In) {
                const std::int32_t g = In.ReadInteger();
                O.Group = g > 0 ? g : 0;
                return true;
            }};
}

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
        WriteObjectTrailer(W, o);
    }
    void ReadProperties(TValueReader& R) override {
        auto* list = ParentAs<TDrawObjects>();
        auto o = std::make_unique<T>(list);
        ReadDrawObjectCommon(R, *o);
        ReadOwn(R, *o);
        ReadBlocks(R, *o);
        Adopt(std::move(o));
    }
    TUnreadBytes* UnreadSlot() override { return &InstanceAs<TDrawObject>()->Unread; }

  protected:
    virtual void WriteOwn(TValueWriter&, const T&) {}
    virtual void ReadOwn(TValueReader&, T&) {}
    // The blocks after the record that the class knows.
    virtual void ReadBlocks(TValueReader& R, T& O) { ReadRecordBlocks(R, {GroupBlock(O)}); }
    // Appends the object read; a class may first turn it into another (a picture into a barcode).
    virtual void Adopt(std::unique_ptr<T> O) {
        Instance = static_cast<TDrawObject*>(O.get());
        ParentAs<TDrawObjects>()->Add(std::move(O));
    }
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
            throw EReadError(QCoreApplication::translate("Zarvello", "Stream read error"));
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

// "version 0/0/1, object 2": the object being read, from the names of the elements open around it.
QString ObjectPlace(const TStorageFactory& F) {
    auto index = [](const QString& Name) {
        return Name.startsWith(QLatin1String("Item_")) ? Name.mid(5) : Name;
    };
    QStringList path;
    for (const auto& open : F.Controller->LoadStack)
        if (open->GroupName == QLatin1String("Objects") || open->GroupName == QLatin1String("Labels") ||
            open->GroupName == QLatin1String("Versions"))
            path << index(open->Name);
    return QCoreApplication::translate("Zarvello", "version %1, object %2")
        .arg(path.join(QLatin1Char('/')), index(F.Name));
}

// Pictures, and barcodes, which are pictures to the file: their picture is the symbol, and their
// settings follow the record (see WriteObjectTrailer).
class TDrawImageFactory : public TDrawObjectFactoryOf<TDrawImage> {
  public:
    using TDrawObjectFactoryOf::TDrawObjectFactoryOf;
    void StoreChildren() override {
        auto* o = static_cast<TDrawImage*>(InstanceAs<TDrawObject>());
        if (auto* b = dynamic_cast<TDrawBarcode*>(o))
            b->RefreshPicture();
        if (!Aggregate)
            MakeAggregate();
        ComPtr<IStream> image = CreateSubStream(QStringLiteral("Image"));
        WriteStreamBytes(image.Get(), PicturePng(o->Image.get(), o->ImagePng, o->ImagePngKey));
    }
    void LoadChildren() override {
        auto* o = static_cast<TDrawImage*>(InstanceAs<TDrawObject>());
        ComPtr<IStream> image = OpenSubStream(QStringLiteral("Image"));
        o->Image = DecodePicture(ReadStreamBytes(image.Get()), o->ImagePng, o->ImagePngKey, o->ImageFault);
        if (auto* b = dynamic_cast<TDrawBarcode*>(o))
            b->AdoptStoredPicture();
    }

  protected:
    void WriteOwn(TValueWriter& W, const TDrawImage& O) override { W.WriteString(O.FileName); }
    void ReadOwn(TValueReader& R, TDrawImage& O) override { O.FileName = R.ReadString(); }
    void ReadBlocks(TValueReader& R, TDrawImage& O) override {
        settings_.reset();
        fault_.clear();
        const auto barcode = [this](TValueReader& In) {
            QByteArray json;
            try {
                json = In.ReadStringValue().Bytes;
            } catch (const EReadError& e) {
                fault_ = QCoreApplication::translate("Zarvello", "the barcode settings are not readable (%1)")
                             .arg(e.Message());
                throw;
            }
            settings_ = TBarcodeSettings::FromJson(json, &fault_);
            return settings_.has_value();
        };
        ReadRecordBlocks(R, {GroupBlock(O), {"Barcode", barcode}});
    }
    void Adopt(std::unique_ptr<TDrawImage> O) override {
        if (settings_) {
            auto b = std::make_unique<TDrawBarcode>(O->Owner);
            b->AssignObject(*O);
            b->FileName = O->FileName;
            b->SetSettings(*settings_);
            O = std::move(b);
        } else if (!fault_.isEmpty()) {
            // The picture stored with it still shows the symbol: the object opens as that, and the
            // settings stay in the record's unread bytes, for a build that knows them.
            NoteLoad(QCoreApplication::translate("Zarvello",
                                                 "%1: %2; the barcode opens as its stored picture, and its "
                                                 "settings are saved with it as long as it is not changed")
                         .arg(ObjectPlace(*this), fault_));
        }
        TDrawObjectFactoryOf::Adopt(std::move(O));
    }

  private:
    std::optional<TBarcodeSettings> settings_;
    QString fault_;
};

// ------------------------------------------------------------------------------------------------
// Text objects

// The code page a piece of RTF declares for its raw bytes (\ansicpgN), 1252 when it says nothing.
int RtfCodePage(const QByteArray& Rtf) {
    const int at = Rtf.indexOf("\\ansicpg");
    if (at < 0)
        return 1252;
    int i = at + 8, cp = 0;
    while (i < Rtf.size() && i < at + 14 && Rtf[i] >= '0' && Rtf[i] <= '9')
        cp = cp * 10 + (Rtf[i++] - '0');
    return cp > 0 ? cp : 1252;
}

bool IsAscii(const QByteArray& Bytes) {
    return std::all_of(Bytes.begin(), Bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QByteArray CodePageToUtf8(const QByteArray& Bytes, int CodePage) {
    if (CodePage == 1252)
        return DecodeWindows1252(Bytes).toUtf8();
    QStringDecoder decode(QStringLiteral("windows-%1").arg(CodePage).toLatin1().constData());
    if (!decode.isValid())
        return DecodeWindows1252(Bytes).toUtf8();
    return QString(decode(Bytes)).toUtf8();
}

QByteArray Utf8ToCodePage(const QByteArray& Utf8, int CodePage) {
    const QString text = QString::fromUtf8(Utf8);
    if (CodePage != 1252) {
        QStringEncoder encode(QStringLiteral("windows-%1").arg(CodePage).toLatin1().constData());
        if (encode.isValid())
            return encode(text);
    }
    return EncodeWindows1252(text);
}

// Raw RTF bytes: written as they are when pure ASCII, else turned into UTF-8 from the code page the
// RTF declares; read back into that code page, so raw bytes keep their meaning.
void WriteRtf(TValueWriter& W, const QByteArray& Rtf) {
    if (IsAscii(Rtf))
        W.WriteUtf8String(Rtf);
    else
        W.WriteUtf8String(CodePageToUtf8(Rtf, RtfCodePage(Rtf)));
}

QByteArray ReadRtf(TValueReader& R) {
    TStringValue v = R.ReadStringValue();
    if (!v.Utf8 || IsAscii(v.Bytes))
        return v.Bytes;
    return Utf8ToCodePage(v.Bytes, RtfCodePage(v.Bytes));
}

// Text the text library refuses fails the load with a message that names the object and says why:
// a bare "Unspecified error" would leave a user nothing to go on.
template <class Apply> void ApplyStoredText(const TStorageFactory& F, Apply&& apply) {
    try {
        apply();
    } catch (const TException& e) {
        throw EReadError(QStringLiteral("%1: %2").arg(ObjectPlace(F), e.Message()));
    }
}

class TDrawTextFactory : public TDrawObjectFactoryOf<TDrawText> {
  public:
    using TDrawObjectFactoryOf::TDrawObjectFactoryOf;

  protected:
    void WriteOwn(TValueWriter& W, const TDrawText& O) override { W.WriteString(O.Text); }
    void ReadOwn(TValueReader& R, TDrawText& O) override { O.Text = R.ReadString(); }
};

class TDrawRichTextFactory : public TDrawObjectFactoryOf<TDrawRichText> {
  public:
    using TDrawObjectFactoryOf::TDrawObjectFactoryOf;

  protected:
    void WriteOwn(TValueWriter& W, const TDrawRichText& O) override { WriteRtf(W, O.RtfText); }
    void ReadOwn(TValueReader& R, TDrawRichText& O) override {
        const QByteArray rtf = ReadRtf(R);
        ApplyStoredText(*this, [&] { O.SetRtfText(rtf); });
    }
    void ReadBlocks(TValueReader& R, TDrawRichText& O) override {
        ReadRecordBlocks(R, {GroupBlock(O), {"BoxFormat", [&O](TValueReader& In) {
                                                 O.BoxFormat = In.ReadBoolean();
                                                 return true;
                                             }}});
    }
};

TDrawTextArt* TextArtOf(TStorageFactory& F) {
    return static_cast<TDrawTextArt*>(F.ParentAs<TDrawObject>());
}

// A straight bound is an empty stream: its name says which bound it is.
class TTextArtLineBoundFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    void WriteProperties(TValueWriter&) override {}
    void ReadProperties(TValueReader&) override {
        TextArtOf(*this)->SetStoredLineBound(Name == QLatin1String("Ft"));
    }
};

// An arc bound stores its middle point as two raw singles.
class TTextArtCircleBoundFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    void WriteProperties(TValueWriter& W) override {
        const auto* b = InstanceAs<TTextArtCircleBound>();
        const float xy[2] = {b->Middle.X, b->Middle.Y};
        W.WriteRaw(xy, sizeof xy);
    }
    void ReadProperties(TValueReader& R) override {
        float xy[2];
        R.ReadRaw(xy, sizeof xy);
        TextArtOf(*this)->SetStoredArcBound(Name == QLatin1String("Ft"), TFloatPoint{xy[0], xy[1]});
    }
};

TStorageFactoryClass BoundFactory(const TTextArtCurve* Bound) {
    if (dynamic_cast<const TTextArtCircleBound*>(Bound))
        return FactoryClassOf<TTextArtCircleBoundFactory>();
    return FactoryClassOf<TTextArtLineBoundFactory>();
}

class TDrawTextArtFactory : public TDrawObjectFactoryOf<TDrawTextArt> {
  public:
    using TDrawObjectFactoryOf::TDrawObjectFactoryOf;
    void StoreChildren() override {
        auto* o = static_cast<TDrawTextArt*>(InstanceAs<TDrawObject>());
        o->EnsureEffect();
        StoreChild(QStringLiteral("Ft"), o->TopBound.get(), BoundFactory(o->TopBound.get()));
        StoreChild(QStringLiteral("Fb"), o->BottomBound.get(), BoundFactory(o->BottomBound.get()));
    }
    void LoadChildren() override {
        auto* o = static_cast<TDrawTextArt*>(InstanceAs<TDrawObject>());
        // The effect read with the record decides which kind of bound each stream holds.
        LoadChild(QStringLiteral("Ft"), BoundFactory(o->TopBound.get()), {});
        LoadChild(QStringLiteral("Fb"), BoundFactory(o->BottomBound.get()), {});
    }

  protected:
    void WriteOwn(TValueWriter& W, const TDrawTextArt& O) override {
        WriteRtf(W, O.RtfText);
        W.WriteInteger(O.EffectKind);
        float raw[8];
        for (int i = 0; i < 4; ++i) {
            raw[2 * i] = O.Corners[std::size_t(i)].X;
            raw[2 * i + 1] = O.Corners[std::size_t(i)].Y;
        }
        W.WriteRaw(raw, sizeof raw);
    }
    void ReadOwn(TValueReader& R, TDrawTextArt& O) override {
        const QByteArray rtf = ReadRtf(R);
        const std::int32_t kind = R.ReadInteger() & 0xFF;
        float raw[8];
        R.ReadRaw(raw, sizeof raw);
        std::array<TFloatPoint, 4> corners;
        for (int i = 0; i < 4; ++i)
            corners[std::size_t(i)] = TFloatPoint{raw[2 * i], raw[2 * i + 1]};
        ApplyStoredText(*this, [&] { O.LoadStored(rtf, kind, corners); });
    }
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
        AddProducer(ObjectClassOf<TDrawText, TDrawObject>(), FactoryClassOf<TDrawTextFactory>());
        AddProducer(ObjectClassOf<TDrawRichText, TDrawObject>(), FactoryClassOf<TDrawRichTextFactory>());
        AddProducer(ObjectClassOf<TDrawTextArt, TDrawObject>(), FactoryClassOf<TDrawTextArtFactory>());
    }
};

} // namespace

TStorageFactoryClass DrawObjectItemsFactoryClass() {
    return FactoryClassOf<TDrawObjectItemsFactory>();
}

QString RtfAsText(const QByteArray& Rtf) {
    return QString::fromUtf8(IsAscii(Rtf) ? Rtf : CodePageToUtf8(Rtf, RtfCodePage(Rtf)));
}
