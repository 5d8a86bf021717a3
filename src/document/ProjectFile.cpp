/*
 * Saves and loads the label project tree (project, objects, labels, versions, drawing lists) and
 * standalone label bodies as compound files, with one factory class for each kind of item. On
 * store, each factory writes its item's fields as one record in WriteProperties, then its children
 * in StoreChildren, as groups of Item_0, Item_1, ... members, single named children or optional
 * streams. On load, ReadProperties builds the item and sets Instance, LoadChildren descends, and
 * the plural factories such as TMediaVersionsFactory hand each built item to its parent. Pictures
 * are decoded with their PNG bytes cached, so a picture that cannot be decoded is written back
 * unchanged. Notes raised during a project load are gathered through a thread-local list.
 */
#include "document/ProjectFile.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "base/Log.h"
#include "document/ProjectFileObjects.h"
#include "document/StorageFramework.h"
#include "document/oMediaProject.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

// ------------------------------------------------------------------------------------------------
// Pictures

QByteArray PicturePng(const QImage* Image, QByteArray& CachedPng, qint64& CachedKey) {
    // Returns the PNG bytes to write for a picture. When the cache still belongs to Image it
    // returns the cache, otherwise it makes a fresh encoding that also refreshes the cache. With
    // no picture, it returns the undecoded bytes kept by DecodePicture unchanged, or else a 1x1
    // transparent PNG.
    if (!Image || Image->isNull()) {
        // Bytes this program could not decode may still be a picture to someone else.
        if (CachedKey == kUndecodedPictureKey && !CachedPng.isEmpty())
            return CachedPng;
        // The writer needs a picture; an empty one keeps the file readable.
        static const QByteArray blank = [] {
            // Encoded once at compression level 9, on first use, and shared by every later call.
            QImage img(1, 1, QImage::Format_ARGB32);
            img.fill(Qt::transparent);
            return gp::EncodePng(img, 9);
        }();
        return blank;
    }
    // An image's cacheKey changes whenever it is modified, so a matching key means the cached PNG
    // still shows this image.
    if (!CachedPng.isEmpty() && CachedKey == Image->cacheKey())
        return CachedPng;
    // Both cache fields are set together, so the bytes and the key always describe the same image.
    CachedPng = gp::EncodePng(*Image, PictureCompressionLevel);
    CachedKey = Image->cacheKey();
    return CachedPng;
}

namespace {

// Keeps the decoder's own complaints ("libpng error: ...", "QImageIOHandler: ...") off the
// program's output while it runs; the caller reports the failure once, in its own words. The PNG
// library writes its errors straight to the standard error stream, past any message handler, so
// that stream points nowhere meanwhile.
class TQuietDecoding {
  public:
    // Installs a handler that drops every Qt message and keeps the previous one for the
    // destructor. When /dev/null opens, it then copies standard error aside and points descriptor
    // 2 at /dev/null. If either step fails, standard error stays as it was and savedStderr_ stays
    // -1.
    TQuietDecoding()
        : previous_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {
        // Flushes text already buffered, so that it still reaches the real stream rather than
        // /dev/null.
        std::fflush(stderr);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0)
            return;
        // The saved copy carries close-on-exec, so it is not inherited by programs started while
        // decoding runs.
        savedStderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (savedStderr_ >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }
    // Undoes the constructor in reverse order: it flushes what was written while quiet, puts
    // descriptor 2 back from the saved copy and closes that copy, then reinstates the previous
    // message handler.
    ~TQuietDecoding() {
        if (savedStderr_ >= 0) {
            std::fflush(stderr);
            ::dup2(savedStderr_, STDERR_FILENO);
            ::close(savedStderr_);
        }
        qInstallMessageHandler(previous_);
    }
    // Not copyable, because two copies would each restore and close the same saved descriptor.
    TQuietDecoding(const TQuietDecoding&) = delete;
    TQuietDecoding& operator=(const TQuietDecoding&) = delete;

  private:
    // The handler that was active before construction, put back by the destructor.
    QtMessageHandler previous_;
    // Copy of the original standard error, or -1 when the redirection did not happen.
    int savedStderr_ = -1;
};

// Why Bytes did not decode: no reader knows them, their header asks for more memory than the
// decoding limit allows, or else they are damaged.
TPictureFault FaultOf(const QByteArray& Bytes) {
    // Probes the bytes with a fresh reader over an in-memory buffer. canRead is false when no
    // installed image reader recognises the header.
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader probe(&buffer);
    if (!probe.canRead())
        return pfUnknownFormat;
    // The size comes from the header alone, without decoding any pixels.
    const QSize size = probe.size();
    // The limit is in megabytes. A limit of 0 or less skips the size check, and the result falls
    // through to pfDamaged.
    const int limitMb = QImageReader::allocationLimit();
    if (size.isValid() && limitMb > 0) {
        // The limit applies to the image the decoder makes, in the format the header asks for.
        const QImage::Format format = probe.imageFormat();
        // An unknown pixel format is counted as 32 bits per pixel, and a known one as at least 1
        // bit.
        const int bits = format == QImage::Format_Invalid
                             ? 32
                             : std::max(int(QImage::toPixelFormat(format).bitsPerPixel()), 1);
        // Bytes per line, rounded up to whole 32-bit words and computed in 64 bits so large
        // dimensions cannot overflow. For example, width 1000 at 24 bits gives (24000 + 31) / 32 *
        // 4 = 3000 bytes.
        const std::uint64_t line = (std::uint64_t(size.width()) * std::uint64_t(bits) + 31) / 32 * 4;
        // Compares the total bytes against the limit in bytes. For example, 3000 bytes × 100000
        // lines = 300,000,000, which exceeds a 256 MB limit of 268,435,456.
        if (line * std::uint64_t(size.height()) > std::uint64_t(limitMb) * 1024 * 1024)
            return pfTooLarge;
    }
    // The format is recognised and the size is within the limit, yet decoding failed, so the data
    // itself is at fault.
    return pfDamaged;
}

} // namespace

std::unique_ptr<QImage> DecodePicture(const QByteArray& Bytes, QByteArray& CachedPng, qint64& CachedKey,
                                      TPictureFault& Fault) {
    // Decodes Bytes with decoder output silenced and records in Fault why decoding failed. Empty
    // bytes give a null image with pfNone. Afterwards the cache holds one of three things: the raw
    // bytes under kUndecodedPictureKey after a failure, so PicturePng can write them back; the raw
    // bytes under the image's key for decodable PNG input; or nothing.
    Fault = pfNone;
    std::unique_ptr<QImage> img;
    {
        // FaultOf runs inside this scope because its reader may complain too. Standard error and
        // the message handler come back before the cache is touched.
        TQuietDecoding quiet;
        img = std::make_unique<QImage>(gp::LoadImageData(Bytes));
        if (img->isNull() && !Bytes.isEmpty())
            Fault = FaultOf(Bytes);
    }
    if (Fault != pfNone) {
        CachedPng = Bytes;
        CachedKey = kUndecodedPictureKey;
    } else if (!img->isNull() && Bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        // Only PNG bytes can be written back as they are.
        CachedPng = Bytes;
        // The cache is keyed to this image, so any later edit changes cacheKey and PicturePng
        // encodes again.
        CachedKey = img->cacheKey();
    } else {
        // Other formats and empty input leave the cache empty, so the first save encodes a PNG.
        CachedPng.clear();
        CachedKey = 0;
    }
    return img;
}

namespace {

// pfDamaged and any other value, pfNone included, read as damaged data.
QString FaultText(TPictureFault Fault) {
    switch (Fault) {
    case pfTooLarge:
        return QStringLiteral("too large for the decoding limit");
    case pfUnknownFormat:
        return QStringLiteral("unknown format");
    default:
        return QStringLiteral("damaged data");
    }
}

// For example: "version 0/1/2, background: picture not decoded (unknown format), kept unchanged".
QString PictureWarning(const QString& Where, TPictureFault Fault) {
    return QStringLiteral("%1: picture not decoded (%2), kept unchanged").arg(Where, FaultText(Fault));
}

} // namespace

// Walks every object, label and version in order and lists each undecoded picture. That means a
// version's background when it is an image, and each TDrawImage in its drawing list. The path
// gives positions, so "version 0/1/2" is object 0, label 1, version 2.
QStringList PictureWarnings(const TMediaProject& Project) {
    QStringList lines;
    for (int i = 0; i < Project.ObjectCount(); ++i) {
        const TMediaObject* item = Project.ObjectAt(i);
        for (int l = 0; l < item->LabelCount(); ++l) {
            const TMediaLabel* label = item->LabelAt(l);
            for (int v = 0; v < label->VersionCount(); ++v) {
                const TMediaVersion* version = label->VersionAt(v);
                const QString path = QStringLiteral("version %1/%2/%3").arg(i).arg(l).arg(v);
                // A fault is reported only for an image background, the only kind whose picture
                // StoreChildren writes.
                if (version->BackgroundKind == bkImage && version->BackgroundFault != pfNone)
                    lines << PictureWarning(path + QStringLiteral(", background"), version->BackgroundFault);
                // A version without a drawing list has no object pictures to report.
                if (!version->DrawObjects)
                    continue;
                const auto& objects = version->DrawObjects->Objects;
                // o is the object's index in Objects. dynamic_cast skips every drawing object that
                // is not an image.
                for (std::size_t o = 0; o < objects.size(); ++o)
                    if (const auto* pic = dynamic_cast<const TDrawImage*>(objects[o].get());
                        pic && pic->ImageFault != pfNone)
                        lines << PictureWarning(QStringLiteral("%1, object %2").arg(path).arg(o),
                                                pic->ImageFault);
            }
        }
    }
    return lines;
}

// Picture warnings come first, then the notes gathered while the project was read.
QStringList LoadWarnings(const TMediaProject& Project) {
    return PictureWarnings(Project) + Project.LoadNotes;
}

namespace {
// The notes of the project being read (loads run on one thread at a time each).
thread_local QStringList* LoadNotes = nullptr;
} // namespace

// Appends to the notes of the load running on this thread. LoadNotes is set only inside
// LoadProject; elsewhere, for example in LoadBody or LoadProjectBytes, the line is dropped.
void NoteLoad(const QString& Line) {
    if (LoadNotes)
        LoadNotes->append(Line);
}

// Reads keyed blocks until the record is used up. Each block starts with a key string, and the
// entry in Blocks with that key reads the rest. An unknown key, or a reader that returns false,
// makes the attempt fail and ends the loop.
void ReadRecordBlocks(TValueReader& R, std::initializer_list<TRecordBlock> Blocks) {
    const auto block = [&Blocks](TValueReader& In) {
        const QString key = In.ReadString();
        for (const TRecordBlock& b : Blocks)
            if (key == QLatin1String(b.Key))
                return b.Read(In);
        return false;
    };
    // All the reading happens inside Attempt. The loop ends at the end of the record or at the
    // first block that is not read.
    while (R.Remaining() > 0 && R.Attempt(block)) {
    }
}

// A write that the stream accepts but shortens still throws STG_E_WRITEFAULT, so a caller that
// returns normally has written every byte.
void WriteStreamBytes(IStream* Stream, const QByteArray& Bytes) {
    ULONG written = 0;
    StorageCheck(Stream->Write(Bytes.constData(), ULONG(Bytes.size()), &written));
    if (written != ULONG(Bytes.size()))
        throw EOleSysError(STG_E_WRITEFAULT);
}

// Reads a whole stream in one call, sized from Stat. Getting fewer bytes than the stated size is a
// read error.
QByteArray ReadStreamBytes(IStream* Stream) {
    STATSTG st;
    StorageCheck(Stream->Stat(&st, 0));
    // The container has already checked the size against the file.
    if (st.cbSize > std::uint64_t(std::numeric_limits<int>::max() / 2))
        throw EReadError(QCoreApplication::translate("Zarvello", "Stream read error"));
    // Sizes above half of INT_MAX were refused just above, so this allocation is at most about 1
    // GB and the size fits in the casts that follow.
    QByteArray bytes(qsizetype(st.cbSize), Qt::Uninitialized);
    ULONG got = 0;
    StorageCheck(Stream->Read(bytes.data(), ULONG(bytes.size()), &got));
    if (got != ULONG(bytes.size()))
        throw EReadError(QCoreApplication::translate("Zarvello", "Stream read error"));
    return bytes;
}

// ------------------------------------------------------------------------------------------------
// Body

namespace {

// A count read from a record, checked against what the record can still hold: every value takes
// at least MinBytes bytes, so a larger count is damage, found before anything is allocated.
int ReadCount(TValueReader& R, std::uint64_t MinBytes) {
    // For example, with 10 bytes left and MinBytes 4, a count of 3 needs 12 bytes and is refused.
    // A negative count is refused too. The product is computed in 64 bits, so it cannot overflow.
    const std::int32_t n = R.ReadInteger();
    if (n < 0 || std::uint64_t(n) * MinBytes > R.Remaining())
        throw EReadError(QCoreApplication::translate("Zarvello", "Stream read error"));
    return n;
}

// The smallest single on disk: the one-byte integer form, two bytes.
constexpr std::uint64_t kMinSingle = 2;

// Names the block of stock values after a body's origins.
constexpr char kStockKey[] = "Stock";

// Stores an arc as six singles in the order X, Y, Width, Height, StartAngle, SweepAngle and reads
// them back in the same order. The rebuilt arc goes to the parent body through Attach.
class TMediaArcFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    void WriteProperties(TValueWriter& W) override {
        const auto* a = static_cast<const TArc*>(InstanceAs<TItemBody>());
        for (float v : {a->X, a->Y, a->Width, a->Height, a->StartAngle, a->SweepAngle})
            W.WriteSingle(v);
    }
    void ReadProperties(TValueReader& R) override {
        float v[6];
        for (float& x : v)
            x = R.ReadSingle();
        Attach(std::make_unique<TArc>(v[0], v[1], v[2], v[3], v[4], v[5]));
    }
    // The slot on the segment where the framework keeps record bytes this build did not read.
    TUnreadBytes* UnreadSlot() override { return &InstanceAs<TItemBody>()->Unread; }

  protected:
    // Sets Instance before ownership moves to the body, then picks the list by the group being
    // loaded: "Clippers" adds a clipper, and any other group, such as "Draws", adds a draw.
    void Attach(std::unique_ptr<TItemBody> Segment) {
        auto* body = ParentAs<TMediaBody>();
        Instance = Segment.get();
        if (GroupName == QLatin1String("Clippers"))
            body->AddClipper(std::move(Segment));
        else
            body->AddDraw(std::move(Segment));
    }
};

// Reuses the arc factory's Attach and unread slot. Only the record differs: four singles, X1, Y1,
// X2, Y2.
class TMediaLineFactory : public TMediaArcFactory {
  public:
    using TMediaArcFactory::TMediaArcFactory;
    void WriteProperties(TValueWriter& W) override {
        const auto* l = static_cast<const TLine*>(InstanceAs<TItemBody>());
        for (float v : {l->X1, l->Y1, l->X2, l->Y2})
            W.WriteSingle(v);
    }
    void ReadProperties(TValueReader& R) override {
        float v[4];
        for (float& x : v)
            x = R.ReadSingle();
        Attach(std::make_unique<TLine>(v[0], v[1], v[2], v[3]));
    }
};

// The segments of a body's "Clippers" and "Draws": class tag 0 an arc, 1 a line.
class TBodyItemsFactory : public TVirtualStorageFactory {
  public:
    using TVirtualStorageFactory::TVirtualStorageFactory;

  protected:
    void RegisterProducers() override {
        AddProducer(ObjectClassOf<TArc, TItemBody>(), FactoryClassOf<TMediaArcFactory>());
        AddProducer(ObjectClassOf<TLine, TItemBody>(), FactoryClassOf<TMediaLineFactory>());
    }
};

// Written in place of a missing body, so that every stored label has a "Body" element. Being
// static, it lives for the whole run.
const TMediaBody& EmptyBody() {
    static const TMediaBody body;
    return body;
}

} // namespace

// Writes a body's fixed fields, its origins and an optional stock block as one record, and its
// segments as the "Clippers" and "Draws" groups. It rebuilds all of these on load.
class TMediaBodyFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    // Lets code that holds the instance as void* delete it as a TMediaBody.
    static void FreeInstance(void* Instance) { delete static_cast<TMediaBody*>(Instance); }

    void WriteProperties(TValueWriter& W) override {
        const auto* b = InstanceAs<TMediaBody>();
        W.WriteString(b->Name);
        W.WriteSingle(b->Width);
        W.WriteSingle(b->Height);
        W.WriteInteger(std::int32_t(b->OutlineColor));
        W.WriteInteger(std::int32_t(b->FillColor));
        W.WriteInteger(b->Extra);
        // The count comes before the pairs, and ReadProperties checks it against the bytes left.
        W.WriteInteger(b->OriginCount());
        for (const TOrigin& o : b->Origins) {
            W.WriteSingle(o.X);
            W.WriteSingle(o.Y);
        }
        // The label product and its paper follow the origins, where readers that know nothing of
        // them stop reading; a key names the block so that later additions can follow it.
        if (b->HasStock()) {
            W.WriteString(QString::fromLatin1(kStockKey));
            W.WriteString(b->ProductName);
            W.WriteString(b->PaperName);
            W.WriteSingle(b->PaperWidth);
            W.WriteSingle(b->PaperHeight);
            W.WriteBoolean(b->Roll);
        }
    }
    // Clippers and draws are separate groups written by the same segment factory, each with
    // members Item_0, Item_1, ... in list order. On load, Attach tells them apart by group name.
    void StoreChildren() override {
        auto* b = InstanceAs<TMediaBody>();
        BeginGroup(QStringLiteral("Clippers"), FactoryClassOf<TBodyItemsFactory>());
        for (int i = 0; i < b->ClipperCount(); ++i)
            StoreChild(QStringLiteral("Item_%1").arg(i), b->ClipperAt(i));
        EndGroup();
        BeginGroup(QStringLiteral("Draws"), FactoryClassOf<TBodyItemsFactory>());
        for (int i = 0; i < b->DrawCount(); ++i)
            StoreChild(QStringLiteral("Item_%1").arg(i), b->DrawAt(i));
        EndGroup();
    }
    void ReadProperties(TValueReader& R) override {
        auto b = std::make_unique<TMediaBody>();
        b->Name = R.ReadString();
        b->Width = R.ReadSingle();
        b->Height = R.ReadSingle();
        b->OutlineColor = TColor(R.ReadInteger());
        b->FillColor = TColor(R.ReadInteger());
        b->Extra = R.ReadInteger();
        // Each origin is two singles of at least kMinSingle bytes, 4 bytes in all. A count larger
        // than a quarter of the bytes left is refused before any origin is added.
        const int n = ReadCount(R, 2 * kMinSingle);
        // Removes any origins a new TMediaBody starts with, so only the file's list remains.
        b->ClearOrigins();
        for (int i = 0; i < n; ++i) {
            const float x = R.ReadSingle();
            const float y = R.ReadSingle();
            b->AddOrigin({x, y});
        }
        // Keyed blocks may follow the origins. A file without them ends here and keeps the stock
        // fields at their defaults.
        ReadRecordBlocks(R, {{kStockKey, [&b](TValueReader& In) {
                                  QString product = In.ReadString();
                                  QString paper = In.ReadString();
                                  const float width = In.ReadSingle();
                                  const float height = In.ReadSingle();
                                  const bool roll = In.ReadBoolean();
                                  // All five values were read into locals first. The body changes
                                  // only after the whole block is read, so a read that throws
                                  // midway leaves the stock fields untouched.
                                  b->Roll = roll;
                                  b->ProductName = std::move(product);
                                  b->PaperName = std::move(paper);
                                  b->PaperWidth = width;
                                  b->PaperHeight = height;
                                  return true;
                              }}});
        // Whoever asked for the body (the label, or the caller of a root load) owns it now.
        Instance = b.release();
    }
    // Clippers load first, then draws, and each segment is attached to this body by its factory's
    // Attach.
    void LoadChildren() override {
        LoadGroup(FactoryClassOf<TBodyItemsFactory>(), QStringLiteral("Clippers"));
        LoadGroup(FactoryClassOf<TBodyItemsFactory>(), QStringLiteral("Draws"));
    }
    // The slot on the body where the framework keeps record bytes this build did not read.
    TUnreadBytes* UnreadSlot() override { return &InstanceAs<TMediaBody>()->Unread; }
};

// ------------------------------------------------------------------------------------------------
// Drawing objects

class TDrawObjectsFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    // Lets code that holds the instance as void* delete it as a TDrawObjects.
    static void FreeInstance(void* Instance) { delete static_cast<TDrawObjects*>(Instance); }

    // A drawing list has no fields of its own: its record is empty and its content lives in the
    // group.
    void WriteProperties(TValueWriter&) override {}
    void StoreChildren() override {
        auto* list = InstanceAs<TDrawObjects>();
        BeginGroup(QStringLiteral("DrawObjectsItems"), DrawObjectItemsFactoryClass());
        // Members are named by drawing position: Item_0 is the rearmost object.
        for (std::size_t i = 0; i < list->DrawOrder.size(); ++i)
            StoreChild(QStringLiteral("Item_%1").arg(i), static_cast<TDrawObject*>(list->DrawOrder[i]));
        EndGroup();
    }
    // The list starts empty, and its objects arrive through LoadChildren.
    void ReadProperties(TValueReader&) override { Instance = new TDrawObjects(); }
    void LoadChildren() override {
        LoadGroup(DrawObjectItemsFactoryClass(), QStringLiteral("DrawObjectsItems"));
    }
    TUnreadBytes* UnreadSlot() override { return &InstanceAs<TDrawObjects>()->Unread; }
};

namespace {
// Written for a version with no drawing list, so that every stored version has a "DrawObjects"
// element.
TDrawObjects& EmptyList() {
    static TDrawObjects list;
    return list;
}
} // namespace

// ------------------------------------------------------------------------------------------------
// Project tree

class TMediaVersionFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    // The eight fields are written in this order, and ReadProperties reads them in the same order.
    // BackgroundKind decides on both sides whether an "Image" stream exists.
    void WriteProperties(TValueWriter& W) override {
        const auto* v = InstanceAs<TMediaVersion>();
        W.WriteString(v->Name);
        W.WriteString(v->Description);
        W.WriteBoolean(v->Flag1);
        W.WriteBoolean(v->Flag2);
        W.WriteInteger(v->BackgroundKind);
        W.WriteInteger(std::int32_t(v->BackgroundColor));
        W.WriteInteger(v->BackgroundAlpha);
        W.WriteInteger(v->BackgroundMode);
    }
    void StoreChildren() override {
        auto* v = InstanceAs<TMediaVersion>();
        // Only an image background gets an "Image" stream. The element is made an aggregate, once,
        // before that stream is created.
        if (v->BackgroundKind == bkImage) {
            if (!Aggregate)
                MakeAggregate();
            ComPtr<IStream> image = CreateSubStream(QStringLiteral("Image"));
            // Writes the cached bytes when they still match, the undecoded original when decoding
            // failed, or a blank 1x1 PNG when there is no picture.
            WriteStreamBytes(image.Get(),
                             PicturePng(v->BackgroundImage.get(), v->BackgroundPng, v->BackgroundPngKey));
        }
        // A version without a list still stores an empty one, so LoadChildren always finds
        // "DrawObjects".
        StoreChild(QStringLiteral("DrawObjects"), v->DrawObjects ? v->DrawObjects.get() : &EmptyList(),
                   FactoryClassOf<TDrawObjectsFactory>());
    }
    // Builds the version into Built and exposes it as Instance. TMediaVersionsFactory then moves
    // Built to the parent label, while Instance keeps pointing at the version.
    void ReadProperties(TValueReader& R) override {
        Built = std::make_unique<TMediaVersion>();
        TMediaVersion* v = Built.get();
        v->Name = R.ReadString();
        v->Description = R.ReadString();
        v->Flag1 = R.ReadBoolean();
        v->Flag2 = R.ReadBoolean();
        v->BackgroundKind = R.ReadInteger();
        v->BackgroundColor = TColor(R.ReadInteger());
        v->BackgroundAlpha = R.ReadInteger();
        v->BackgroundMode = R.ReadInteger();
        Instance = v;
    }
    void LoadChildren() override {
        auto* v = InstanceAs<TMediaVersion>();
        // The "Image" stream is opened only for an image background, matching StoreChildren.
        if (v->BackgroundKind == bkImage) {
            ComPtr<IStream> image = OpenSubStream(QStringLiteral("Image"));
            // A picture that does not decode is recorded in BackgroundFault and its raw bytes kept
            // in BackgroundPng, so the load carries on.
            v->BackgroundImage = DecodePicture(ReadStreamBytes(image.Get()), v->BackgroundPng,
                                               v->BackgroundPngKey, v->BackgroundFault);
        }
        // The callback takes ownership of the list that was read, a TDrawObjects made by
        // TDrawObjectsFactory::ReadProperties.
        LoadChild(QStringLiteral("DrawObjects"), FactoryClassOf<TDrawObjectsFactory>(),
                  [v](void* List) { v->DrawObjects.reset(static_cast<TDrawObjects*>(List)); });
    }
    TUnreadBytes* UnreadSlot() override { return &InstanceAs<TMediaVersion>()->Unread; }

  protected:
    // Holds the item read by ReadProperties. In the plural subclass it moves to the parent;
    // otherwise it is freed along with the factory.
    std::unique_ptr<TMediaVersion> Built;
};

// Used on load for the members of "Versions": after the base reads a version, ownership passes to
// the parent label.
class TMediaVersionsFactory : public TMediaVersionFactory {
  public:
    using TMediaVersionFactory::TMediaVersionFactory;
    void ReadProperties(TValueReader& R) override {
        TMediaVersionFactory::ReadProperties(R);
        // Built is empty after the move, and Instance still points at the version, now owned by
        // the label.
        ParentAs<TMediaLabel>()->AddVersion(std::move(Built));
    }
};

class TMediaLabelFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    void WriteProperties(TValueWriter& W) override {
        const auto* l = InstanceAs<TMediaLabel>();
        W.WriteString(l->Name);
        W.WriteString(l->Description);
        W.WriteBoolean(l->Printable);
    }
    void StoreChildren() override {
        auto* l = InstanceAs<TMediaLabel>();
        // A label without a body still stores one, taken from EmptyBody, so every stored label has
        // a "Body" element.
        StoreChild(QStringLiteral("Body"), const_cast<TMediaBody*>(l->Body ? l->Body.get() : &EmptyBody()),
                   FactoryClassOf<TMediaBodyFactory>());
        BeginGroup(QStringLiteral("Versions"), FactoryClassOf<TMediaVersionFactory>());
        for (int i = 0; i < l->VersionCount(); ++i)
            StoreChild(QStringLiteral("Item_%1").arg(i), l->VersionAt(i));
        EndGroup();
        // The sheet plan: a stream of its own beside the label's elements, which readers that know
        // nothing of it never open.
        if (!l->Plan.Fronts.empty() || l->Plan.BackForAll || !l->Plan.Backs.empty())
            WriteStreamBytes(CreateSubStream(QStringLiteral("SheetPlan")).Get(),
                             l->Plan.ToJson(l->VersionList()));
    }
    // Same ownership pattern as the version factory: Built owns the label and Instance points at
    // it.
    void ReadProperties(TValueReader& R) override {
        Built = std::make_unique<TMediaLabel>();
        Built->Name = R.ReadString();
        Built->Description = R.ReadString();
        Built->Printable = R.ReadBoolean();
        Instance = Built.get();
    }
    // The "SheetPlan" stream is optional. Its bytes wait in planBytes_ and are parsed only in
    // LoadFinished.
    void LoadChildren() override {
        auto* l = InstanceAs<TMediaLabel>();
        LoadChild(QStringLiteral("Body"), FactoryClassOf<TMediaBodyFactory>(),
                  [l](void* Body) { l->Body.reset(static_cast<TMediaBody*>(Body)); });
        LoadGroup(FactoryClassOf<TMediaVersionsFactory>(), QStringLiteral("Versions"));
        if (ComPtr<IStream> plan = OpenSubStreamIfAny(QStringLiteral("SheetPlan")))
            planBytes_ = ReadStreamBytes(plan.Get());
    }
    TUnreadBytes* UnreadSlot() override { return &InstanceAs<TMediaLabel>()->Unread; }
    // The versions are read by now: the plan can name them.
    void LoadFinished() override {
        // An absent or empty plan stream leaves the label's default plan in place.
        if (planBytes_.isEmpty())
            return;
        auto* l = InstanceAs<TMediaLabel>();
        QString why;
        int dropped = 0;
        // FromJson fills why when it fails, and dropped with the number of entries that name
        // versions this label lacks.
        if (std::optional<TSheetPlan> plan =
                TSheetPlan::FromJson(planBytes_, l->VersionList(), &why, &dropped))
            l->Plan = std::move(*plan);
        else
            // A damaged plan is not worth losing the project over: the label prints one version.
            NoteLoad(QStringLiteral("the sheet plan of the label \"%1\" is left out: %2").arg(l->Name, why));
        // Reported even when the plan was accepted. For example, dropped 2 adds "... named 2
        // versions it does not have; those positions print nothing".
        if (dropped > 0)
            NoteLoad(
                QStringLiteral("the sheet plan of the label \"%1\" named %2 versions it does not have; those "
                               "positions print nothing")
                    .arg(l->Name)
                    .arg(dropped));
    }

  protected:
    std::unique_ptr<TMediaLabel> Built;

  private:
    // Bytes of the "SheetPlan" stream, kept between LoadChildren and LoadFinished. It is empty
    // when the stream is absent.
    QByteArray planBytes_;
};

// Used on load for the members of "Labels": the label that was read passes to the parent object.
class TMediaLabelsFactory : public TMediaLabelFactory {
  public:
    using TMediaLabelFactory::TMediaLabelFactory;
    void ReadProperties(TValueReader& R) override {
        TMediaLabelFactory::ReadProperties(R);
        ParentAs<TMediaObject>()->AddLabel(std::move(Built));
    }
};

class TMediaObjectFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    void WriteProperties(TValueWriter& W) override {
        const auto* o = InstanceAs<TMediaObject>();
        W.WriteString(o->Name);
        W.WriteString(o->Description);
    }
    void StoreChildren() override {
        auto* o = InstanceAs<TMediaObject>();
        BeginGroup(QStringLiteral("Labels"), FactoryClassOf<TMediaLabelFactory>());
        for (int i = 0; i < o->LabelCount(); ++i)
            StoreChild(QStringLiteral("Item_%1").arg(i), o->LabelAt(i));
        EndGroup();
    }
    void ReadProperties(TValueReader& R) override {
        Built = std::make_unique<TMediaObject>();
        Built->Name = R.ReadString();
        Built->Description = R.ReadString();
        Instance = Built.get();
    }
    // Storing uses TMediaLabelFactory and loading uses TMediaLabelsFactory, since only the loading
    // side has to hand labels to the object.
    void LoadChildren() override {
        LoadGroup(FactoryClassOf<TMediaLabelsFactory>(), QStringLiteral("Labels"));
    }
    TUnreadBytes* UnreadSlot() override { return &InstanceAs<TMediaObject>()->Unread; }

  protected:
    std::unique_ptr<TMediaObject> Built;
};

// Used on load for the members of "Objects": each object that is read passes to the parent
// project.
class TMediaObjectsFactory : public TMediaObjectFactory {
  public:
    using TMediaObjectFactory::TMediaObjectFactory;
    void ReadProperties(TValueReader& R) override {
        TMediaObjectFactory::ReadProperties(R);
        ParentAs<TMediaProject>()->AddObject(std::move(Built));
    }
};

class TMediaProjectFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    static void FreeInstance(void* Instance) { delete static_cast<TMediaProject*>(Instance); }

    // Nine strings in a fixed order, read back by ReadProperties in the same order. Inserting one
    // in the middle would shift every later field for existing files.
    void WriteProperties(TValueWriter& W) override {
        const auto* p = InstanceAs<TMediaProject>();
        for (const QString* s : {&p->Name, &p->Description, &p->Title, &p->Subject, &p->Author, &p->Company,
                                 &p->Category, &p->Keywords, &p->Comments})
            W.WriteString(*s);
    }
    void StoreChildren() override {
        auto* p = InstanceAs<TMediaProject>();
        BeginGroup(QStringLiteral("Objects"), FactoryClassOf<TMediaObjectFactory>());
        for (int i = 0; i < p->ObjectCount(); ++i)
            StoreChild(QStringLiteral("Item_%1").arg(i), p->ObjectAt(i));
        EndGroup();
        // The merge data: a stream of its own beside "Objects", which readers that know nothing of it
        // never open.
        if (!p->Merge.Empty())
            WriteStreamBytes(CreateSubStream(QStringLiteral("Merge")).Get(), p->Merge.ToJson());
    }
    // The project is released into Instance, and the caller of the root load takes ownership.
    void ReadProperties(TValueReader& R) override {
        auto p = std::make_unique<TMediaProject>();
        for (QString* s : {&p->Name, &p->Description, &p->Title, &p->Subject, &p->Author, &p->Company,
                           &p->Category, &p->Keywords, &p->Comments})
            *s = R.ReadString();
        Instance = p.release();
    }
    // Objects load first. Merge data that fails to parse is left out with a load note instead of
    // failing the load.
    void LoadChildren() override {
        LoadGroup(FactoryClassOf<TMediaObjectsFactory>(), QStringLiteral("Objects"));
        auto* p = InstanceAs<TMediaProject>();
        if (ComPtr<IStream> merge = OpenSubStreamIfAny(QStringLiteral("Merge"))) {
            QString why;
            if (std::optional<TMergeSource> source =
                    TMergeSource::FromJson(ReadStreamBytes(merge.Get()), &why))
                p->Merge = *source;
            else
                NoteLoad(QStringLiteral("the merge data of the project is left out: %1").arg(why));
        }
    }
    TUnreadBytes* UnreadSlot() override { return &InstanceAs<TMediaProject>()->Unread; }
};

// ------------------------------------------------------------------------------------------------
// File operations

namespace {

// One line in the log for a file whose records hold more than this build reads: nothing is wrong
// with such a file, but whoever wonders where a newer version's data went can find it here.
void LogUnread(const QString& FileName, int Records) {
    // Writes nothing for zero records, or when no exception log is installed.
    if (Records > 0 && ExceptionLog::Installed())
        ExceptionLog::Append(
            QStringLiteral("\r\n%1 %2: %3 records hold data this version does not read; it is "
                           "kept for saving while they stay unchanged\r\n")
                .arg(ExceptionLog::Stamp(), FileName)
                .arg(Records));
}

// What a save says of the kept bytes it had to leave out.
QStringList SaveNotes(int Dropped) {
    // Returns an empty list when no kept bytes were dropped, and otherwise one translated sentence
    // with the count.
    if (Dropped == 0)
        return {};
    return {QCoreApplication::translate("Zarvello", "Changed objects that held data this version of Zarvello "
                                                    "cannot read: %1. That data was not saved with them.")
                .arg(Dropped)};
}

} // namespace

std::unique_ptr<TMediaProject> LoadProject(const QString& FileName) {
    std::unique_ptr<TMediaProject> project;
    QStringList notes;
    int unread = 0;
    {
        // Points LoadNotes at a local list while the file is read. TReset clears it on every exit
        // from this block, exceptions included, so no later NoteLoad writes into a destroyed list.
        LoadNotes = &notes;
        struct TReset {
            ~TReset() { LoadNotes = nullptr; }
        } reset;
        TStorageController c;
        c.OpenDocument(FileName);
        project =
            c.LoadRootAs<TMediaProject>(QStringLiteral("Project"), FactoryClassOf<TMediaProjectFactory>());
        // Taken while the controller is still in scope.
        unread = c.UnreadRecords;
    }
    // A root that loads as nothing is an error, not an empty project.
    if (!project)
        throw EInvalidOperation(QCoreApplication::translate("Zarvello", "Invalid object in loading queue"));
    project->FileName = FileName;
    project->LoadNotes = notes;
    // The designer shows such pictures as nothing; its log says why.
    if (ExceptionLog::Installed())
        for (const QString& line : LoadWarnings(*project))
            ExceptionLog::Append(
                QStringLiteral("\r\n%1 %2: %3\r\n").arg(ExceptionLog::Stamp(), FileName, line));
    // Logged after the picture warnings; this writes nothing when no records went unread.
    LogUnread(FileName, unread);
    return project;
}

// Works like LoadProject on bytes in memory, but sets no file name, gathers no notes (NoteLoad
// drops lines here) and logs nothing.
std::unique_ptr<TMediaProject> LoadProjectBytes(const QByteArray& Bytes) {
    std::unique_ptr<TMediaProject> project;
    {
        TStorageController c;
        c.OpenDocumentBytes(Bytes);
        project =
            c.LoadRootAs<TMediaProject>(QStringLiteral("Project"), FactoryClassOf<TMediaProjectFactory>());
    }
    if (!project)
        throw EInvalidOperation(QCoreApplication::translate("Zarvello", "Invalid object in loading queue"));
    return project;
}

// Writes to Project.FileName. The returned notes tell the user how many changed objects lost bytes
// this build could not read.
QStringList SaveProject(const TMediaProject& Project) {
    TStorageController c;
    c.CreateDocument(Project.FileName);
    c.StoreRoot(QStringLiteral("Project"), const_cast<TMediaProject*>(&Project),
                FactoryClassOf<TMediaProjectFactory>());
    return SaveNotes(c.DroppedRecords);
}

// Unlike LoadProject, this gathers no load notes and logs no picture warnings. Unread records are
// logged inside the controller's scope.
std::unique_ptr<TMediaBody> LoadBody(const QString& FileName) {
    std::unique_ptr<TMediaBody> body;
    {
        TStorageController c;
        c.OpenDocument(FileName);
        body = c.LoadRootAs<TMediaBody>(QStringLiteral("Body"), FactoryClassOf<TMediaBodyFactory>());
        LogUnread(FileName, c.UnreadRecords);
    }
    if (!body)
        throw EInvalidOperation(QCoreApplication::translate("Zarvello", "Invalid object in loading queue"));
    return body;
}

// Same as SaveProject, but with a "Body" root and a file name given by the caller.
QStringList SaveBody(const TMediaBody& Body, const QString& FileName) {
    TStorageController c;
    c.CreateDocument(FileName);
    c.StoreRoot(QStringLiteral("Body"), const_cast<TMediaBody*>(&Body), FactoryClassOf<TMediaBodyFactory>());
    return SaveNotes(c.DroppedRecords);
}
