// zarvello-batch run as a separate program on the shipped templates and on damaged input.
#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "document/CompoundFile.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawRectangle.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"
#include "text/oDrawTextArt.h"

#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

#include "BatchRun.h"

using fixture::Batch;
using fixture::TRun;

namespace {

// ZV_BUILD_DIR is a string literal, since Batch joins it to another literal. The tool and the
// Templates folder are both looked for under it.
const QString kBuild = QStringLiteral(ZV_BUILD_DIR);
const QString kTemplates = kBuild + QStringLiteral("/Templates");

// Collects every file under Under, in all subfolders, whose name matches Pattern. The list is
// sorted so that data rows come out in the same order on every run. A folder that does not exist
// yields an empty list.
QStringList Files(const QString& Under, const QString& Pattern) {
    QStringList files;
    QDirIterator it(Under, {Pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Runs the info command with --json and parses standard output. A non-zero exit, or output that is
// not a JSON object, gives an empty object, which callers test with isEmpty or which makes
// comparisons fail.
QJsonObject InfoJson(const QString& File) {
    const TRun r = Batch({QStringLiteral("info"), File, QStringLiteral("--json")});
    if (r.Code != 0)
        return {};
    return QJsonDocument::fromJson(r.Out).object();
}

// The body of the version render chooses by default, or the body of a body file.
std::unique_ptr<TMediaBody> FirstBody(const QString& File) {
    // A body file (.zvt) holds a single body and is loaded directly; anything else is read as a
    // project.
    if (File.endsWith(QLatin1String(".zvt")))
        return LoadBody(File);
    auto project = LoadProject(File);
    // Walks objects and labels in order and takes the first label that has any version. Its body
    // is copied into a new one so that the result does not refer into project. With no such label
    // the result is null.
    for (const auto& item : project->Objects)
        for (const auto& label : item->Labels)
            if (label->VersionCount() > 0) {
                auto body = std::make_unique<TMediaBody>();
                body->AssignFrom(*label->Body);
                return body;
            }
    return {};
}

// A well-formed container whose one record under Root holds Record: the damage is in the values.
QByteArray ContainerWithRecord(const QString& Scratch, const QString& Root, const QByteArray& Record) {
    // STGM_CREATE makes the storage fresh, so a record.bin left by an earlier data row is replaced
    // rather than added to.
    constexpr DWORD mode = STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE;
    const QString file = Scratch + QStringLiteral("/record.bin");
    {
        // The inner block ends before the file is read back, so every storage pointer is released
        // and nothing still holds the file in exclusive mode.
        ComPtr<IStorage> root, element;
        ComPtr<IStream> properties;
        if (FAILED(CreateCompoundFile(file, mode, root)) ||
            FAILED(root->CreateStorage(Root, mode, element)) ||
            FAILED(element->CreateStream(QStringLiteral("Properties"), mode, properties)))
            return {};
        ULONG put = 0;
        properties->Write(Record.constData(), ULONG(Record.size()), &put);
        // The stream and the sub-storage are released before Commit, so no child is still open
        // when the root commits.
        properties.Reset();
        element.Reset();
        if (FAILED(root->Commit()))
            return {};
    }
    // Any failure along the way returns an empty array, which damagedFiles_data checks for.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int PdfPages(const QString& File) {
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Counts page objects by their /Type /Page entries. The lookahead rejects /Pages tree nodes
    // and longer names that begin with Page: /Type /Pages counts 0, while /Type/Page counts 1.
    // Latin-1 keeps every byte as one character, so binary streams cannot break the scan. A file
    // that cannot be opened gives -1, which never equals a positive expected count.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?![s\w]))"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

// Adds up the versions of every label that the info JSON marks Printable. For example, two
// printable labels with 2 and 1 versions give 3, the page count export should produce. Missing
// keys read as empty arrays or false, so an empty object gives 0.
int PrintableVersions(const QJsonObject& Info) {
    int n = 0;
    for (const QJsonValue item : Info["Project"]["Objects"].toArray())
        for (const QJsonValue label : item.toObject()["Labels"].toArray())
            if (label.toObject()["Printable"].toBool())
                n += int(label.toObject()["Versions"].toArray().size());
    return n;
}

// Writes V most significant byte first, as PNG lengths, sizes and CRCs require. For example, 12000
// (0x2EE0) gives the bytes 00 00 2E E0.
QByteArray Be32(std::uint32_t V) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(V >> (24 - 8 * i));
    return b;
}

// A PNG chunk is its data length, then its type and data, then a CRC-32 over type and data only,
// not the length. crc32(0, nullptr, 0) yields zlib's starting CRC value.
QByteArray PngChunk(const char* Type, const QByteArray& Data) {
    const QByteArray body = QByteArray(Type, 4) + Data;
    const auto crc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
    return Be32(std::uint32_t(Data.size())) + body + Be32(std::uint32_t(crc));
}

// A valid PNG of Side × Side black RGB pixels, compressed row by row so that its pixels are never
// held in memory.
QByteArray BlackPng(int Side) {
    // The IHDR data is width and height, then bit depth, colour type, and the compression, filter
    // and interlace methods.
    QByteArray header = Be32(std::uint32_t(Side)) + Be32(std::uint32_t(Side));
    header += QByteArray("\x08\x02\x00\x00\x00", 5);            // 8 bits, RGB
    // Every row is the same all-zero buffer, so one buffer is fed to deflate Side times. For Side
    // 12000 that buffer is 36001 bytes.
    const std::vector<Bytef> row(std::size_t(Side) * 3 + 1, 0); // filter byte 0 and the pixels
    z_stream z{};
    // Level 9 keeps the stream of zero rows small. At 12000 × 12000 the raw rows come to
    // 432,012,000 bytes.
    deflateInit(&z, 9);
    QByteArray data;
    std::vector<Bytef> out(1 << 16);
    // The loop runs once more after the last row, with no input and Z_FINISH, so deflate emits
    // what it still holds plus the stream trailer.
    for (int y = 0; y <= Side; ++y) {
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = y < Side ? uInt(row.size()) : 0;
        const int flush = y < Side ? Z_NO_FLUSH : Z_FINISH;
        // Output is drained in 64 KiB pieces. The inner loop repeats while deflate fills the whole
        // buffer, since then it may have more to give.
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            data.append(reinterpret_cast<const char*>(out.data()), qsizetype(out.size() - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
    }
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", data) +
           PngChunk("IEND", {});
}

// A one-version project: a rectangle (object 0) and a picture (object 1) on a picture background,
// both pictures holding Bytes as they were stored.
std::unique_ptr<TMediaProject> PictureProject(const QString& File, const QByteArray& Bytes) {
    auto p = std::make_unique<TMediaProject>();
    p->FileName = File;
    auto item = std::make_unique<TMediaObject>();
    auto label = std::make_unique<TMediaLabel>();
    label->Body = std::make_unique<TMediaBody>();
    label->Body->Width = label->Body->Height = 40;
    auto v = std::make_unique<TMediaVersion>();
    v->BackgroundKind = bkImage;
    v->BackgroundImage = std::make_unique<QImage>();
    v->BackgroundPng = Bytes;
    v->BackgroundPngKey = kUndecodedPictureKey;
    v->DrawObjects = std::make_unique<TDrawObjects>();
    auto rect = std::make_unique<TDrawRectangle>(v->DrawObjects.get());
    rect->SetRect(QRect(1, 1, 10, 10));
    v->DrawObjects->Add(std::move(rect));
    // Added second, the picture sits at index 1 of DrawObjects. That is what the expected warnings
    // call object 1 and what Items(1) reads back. Objects that later tests add start at index 2.
    auto pic = std::make_unique<TDrawImage>(v->DrawObjects.get());
    pic->SetRect(QRect(5, 5, 20, 20));
    pic->Image = std::make_unique<QImage>();
    pic->ImagePng = Bytes;
    pic->ImagePngKey = kUndecodedPictureKey;
    v->DrawObjects->Add(std::move(pic));
    label->AddVersion(std::move(v));
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    return p;
}

} // namespace

// Exit codes checked across these tests are 0 for success, 1 for bad arguments or nothing to
// export, 2 for input that cannot be read, and 3 for output that cannot be written.
class TestBatch : public QObject {
    Q_OBJECT

  private slots:
    // Shape and text kinds are registered before any test in this process loads or saves a
    // project.
    void initTestCase() {
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        QVERIFY2(QFile::exists(kBuild + QStringLiteral("/zarvello-batch")), "zarvello-batch is not built");
        QVERIFY(tmp_.isValid());
    }

    // Makes one row per template, named by its path under Templates. The size checks fail the data
    // function, and with it the test, if templates go missing from the build.
    void shippedTemplates_data() {
        QTest::addColumn<QString>("file");
        const QStringList labels = Files(kTemplates + QStringLiteral("/Labels"), QStringLiteral("*.zvt"));
        const QStringList types =
            Files(kTemplates + QStringLiteral("/Projects/Types"), QStringLiteral("*.zvp"));
        const QStringList themes =
            Files(kTemplates + QStringLiteral("/Projects/Themes"), QStringLiteral("*.zvp"));
        // What the wizard and the label dialog are promised.
        QVERIFY(labels.size() >= 13);
        QVERIFY(types.size() >= 5);
        QVERIFY(themes.size() >= 4);
        for (const QString& f : labels + types + themes)
            QTest::newRow(qPrintable(QDir(kTemplates).relativeFilePath(f))) << f;
    }

    // Every template reads, rewrites to the same records, and renders its face inside the outline
    // with nothing outside it.
    void shippedTemplates() {
        QFETCH(QString, file);
        // The info --json output is the reference. The resaved file must report exactly the same
        // JSON, so any field that is lost or changed on rewrite shows up.
        const QJsonObject info = InfoJson(file);
        QVERIFY(!info.isEmpty());
        QCOMPARE(info["Format"].toString(), file.endsWith(QLatin1String(".zvt")) ? "body" : "project");
        // Plain info, without --json, must also succeed on the same file.
        QVERIFY(Batch({QStringLiteral("info"), file}).Code == 0);

        const QString again = tmp_.filePath(QStringLiteral("resaved"));
        QCOMPARE(Batch({QStringLiteral("resave"), file, QStringLiteral("-o"), again}).Code, 0);
        QCOMPARE(InfoJson(again), info);

        const QString png = tmp_.filePath(QStringLiteral("render.png"));
        const TRun r = Batch({QStringLiteral("render"), file, QStringLiteral("--dpi"), QStringLiteral("50"),
                              QStringLiteral("-o"), png});
        QVERIFY2(r.Code == 0, r.Err.constData());
        // Standard error must be empty as well, so any warning during a template render counts as
        // a failure.
        QVERIFY(r.Err.isEmpty());
        const QImage image(png);
        QVERIFY(!image.isNull());

        auto body = FirstBody(file);
        QVERIFY(body);
        // At 50 dpi a width of W mm is W × 50 / 25.4 pixels, rounded. For example, 120 mm gives
        // 236.2, so 236.
        QCOMPARE(image.width(), qRound(body->Width * 50 / 25.4));
        QPainterPath outline;
        body->AddClipperPath(outline);
        // Points closer to the outline than a millimetre may catch its line or the smoothing.
        QPainterPathStroker margin;
        // A stroke 2 mm wide reaches 1 mm on either side of the outline. Grid points that fall
        // within it are skipped below.
        margin.setWidth(2);
        const QPainterPath edge = margin.createStroke(outline);
        int inside = 0, painted = 0;
        // A 25 × 25 grid spans the body edge to edge in millimetres, with both ends included. On a
        // 120 mm body the points lie every 5 mm.
        for (int gy = 0; gy <= 24; ++gy)
            for (int gx = 0; gx <= 24; ++gx) {
                const QPointF mm(body->Width * gx / 24.0, body->Height * gy / 24.0);
                if (edge.contains(mm))
                    continue;
                // Millimetres become pixels at 50 dpi by truncation. The result is clamped to the
                // last column and row, so points on the far edge (gx or gy equal to 24) stay
                // inside the image.
                const QPoint px(std::min(int(mm.x() * 50 / 25.4), image.width() - 1),
                                std::min(int(mm.y() * 50 / 25.4), image.height() - 1));
                const int alpha = qAlpha(image.pixel(px));
                // An inside point counts as painted when it is not fully transparent. An outside
                // point must be fully transparent, or the test fails at once and names the point.
                if (outline.contains(mm)) {
                    ++inside;
                    painted += alpha > 0;
                } else {
                    QVERIFY2(
                        alpha == 0,
                        qPrintable(QStringLiteral("painted outside at %1, %2 mm").arg(mm.x()).arg(mm.y())));
                }
            }
        QVERIFY(inside > 0);
        // A blank body must be painted at every inside point. A project design may leave up to a
        // tenth bare: 9 of 100 points unpainted passes (910 ≥ 900), while 11 fails (890 < 900).
        if (file.endsWith(QLatin1String(".zvt")))
            QCOMPARE(painted, inside); // the blank face, filled
        else
            QVERIFY2(painted * 10 >= inside * 9, "the design leaves the label face bare");
    }

    // Each project template is exported on A4. The CD label is also exported on Letter and on a
    // custom size given as width x height in millimetres.
    void exportPagesArePrintableVersions_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("paper");
        for (const QString& f : Files(kTemplates + QStringLiteral("/Projects"), QStringLiteral("*.zvp")))
            QTest::newRow(qPrintable(QFileInfo(f).baseName())) << f << QStringLiteral("A4");
        QTest::newRow("letter") << kTemplates + QStringLiteral("/Projects/Types/Discs/CD label.zvp")
                                << "Letter";
        QTest::newRow("custom") << kTemplates + QStringLiteral("/Projects/Types/Discs/CD label.zvp")
                                << "297x210mm";
    }

    void exportPagesArePrintableVersions() {
        QFETCH(QString, file);
        QFETCH(QString, paper);
        // The expected page count comes from info, one page per version of each printable label,
        // so the test needs no numbers per file.
        const int expected = PrintableVersions(InfoJson(file));
        QVERIFY(expected > 0);
        const QString pdf = tmp_.filePath(QStringLiteral("export.pdf"));
        // The old PDF is removed first, so a run that writes nothing cannot pass on an earlier
        // row's file.
        QFile::remove(pdf);
        const TRun r = Batch(
            {QStringLiteral("export"), file, QStringLiteral("-o"), pdf, QStringLiteral("--paper"), paper});
        QVERIFY2(r.Code == 0, r.Err.constData());
        QCOMPARE(PdfPages(pdf), expected);
    }

    // Labels marked not printable are left out; with none left there is nothing to export.
    void exportSkipsLabelsNotPrintable() {
        // The test expects the CD label template's first object to hold two labels. The count
        // check stops the test if that changes.
        auto project = LoadProject(kTemplates + QStringLiteral("/Projects/Types/Discs/CD label.zvp"));
        TMediaObject* item = project->ObjectAt(0);
        QCOMPARE(item->LabelCount(), 2);
        item->LabelAt(0)->Printable = false;
        project->FileName = tmp_.filePath(QStringLiteral("partly.zvp"));
        SaveProject(*project);
        const QString pdf = tmp_.filePath(QStringLiteral("partly.pdf"));
        QCOMPARE(Batch({QStringLiteral("export"), project->FileName, QStringLiteral("-o"), pdf}).Code, 0);
        // With the first label made unprintable, the pages must equal the second label's versions.
        QCOMPARE(PdfPages(pdf), item->LabelAt(1)->VersionCount());

        item->LabelAt(1)->Printable = false;
        SaveProject(*project);
        const TRun none = Batch({QStringLiteral("export"), project->FileName, QStringLiteral("-o"), pdf});
        // With no printable label left, export fails with exit code 1, the same code used for bad
        // arguments.
        QCOMPARE(none.Code, 1);
        QVERIFY(none.Err.contains("no printable version"));
    }

    // Longer exports say how far they are; short ones stay quiet.
    void exportProgress() {
        // Six copies, alternating between versions 0 and 1 of the first label, are appended to
        // that label. The test then expects nine pages in all. The first progress line names
        // version 0/0/0 and the last names 0/1/0, the second label's first version.
        auto project = LoadProject(kTemplates + QStringLiteral("/Projects/Types/Discs/CD label.zvp"));
        TMediaLabel* disc = project->ObjectAt(0)->LabelAt(0);
        for (int i = 0; i < 6; ++i) {
            auto copy = std::make_unique<TMediaVersion>();
            copy->DrawObjects = std::make_unique<TDrawObjects>();
            copy->AssignFrom(*disc->VersionAt(i % 2));
            disc->AddVersion(std::move(copy));
        }
        project->FileName = tmp_.filePath(QStringLiteral("long.zvp"));
        SaveProject(*project);
        const QString pdf = tmp_.filePath(QStringLiteral("long.pdf"));
        const TRun r = Batch({QStringLiteral("export"), project->FileName, QStringLiteral("-o"), pdf});
        QCOMPARE(r.Code, 0);
        QCOMPARE(PdfPages(pdf), 9);
        QVERIFY(r.Err.contains("Exported 1 of 9 (0/0/0)"));
        QVERIFY(r.Err.contains("Exported 9 of 9 (0/1/0)"));

        // The Ocean theme is expected to be short enough that no progress lines are written.
        const TRun quiet =
            Batch({QStringLiteral("export"), kTemplates + QStringLiteral("/Projects/Themes/Ocean.zvp"),
                   QStringLiteral("-o"), pdf});
        QCOMPARE(quiet.Code, 0);
        QVERIFY(!quiet.Err.contains("Exported"));
    }

    void pngWidthAtDpi_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        const QString cd = kTemplates + QStringLiteral("/Labels/CD-DVD 120 mm, hole 15 mm.zvt");
        const QString card = kTemplates + QStringLiteral("/Labels/Business card 85 x 55 mm.zvt");
        // 120 × 300 / 25.4 = 1417.3; 85 × 300 / 25.4 = 1003.9; 55 × 300 / 25.4 = 649.6.
        QTest::newRow("cd 300 (default)") << cd << QString() << 1417 << 1417;
        // At 25.4 dpi one pixel is one millimetre, so the size in pixels equals the size in
        // millimetres.
        QTest::newRow("cd 25.4") << cd << "25.4" << 120 << 120;
        // 120 × 600 / 25.4 = 2834.6 rounds up to 2835, while 1417.3 at 300 dpi rounds down, which
        // shows sizes are rounded rather than truncated.
        QTest::newRow("cd 600") << cd << "600" << 2835 << 2835;
        // Width and height are rounded separately: 1003.9 becomes 1004 and 649.6 becomes 650.
        QTest::newRow("card 300") << card << "300" << 1004 << 650;
    }

    void pngWidthAtDpi() {
        QFETCH(QString, file);
        QFETCH(QString, dpi);
        QFETCH(int, width);
        QFETCH(int, height);
        const QString png = tmp_.filePath(QStringLiteral("size.png"));
        QStringList args{QStringLiteral("render"), file, QStringLiteral("-o"), png};
        // An empty dpi leaves the option out, so the first row checks the tool's default.
        if (!dpi.isEmpty())
            args << QStringLiteral("--dpi") << dpi;
        QCOMPARE(Batch(args).Code, 0);
        const QImage image(png);
        QCOMPARE(image.size(), QSize(width, height));
    }

    // Names and indices reach the same version; without a path the first version is drawn.
    void versionPaths() {
        const QString file = kTemplates + QStringLiteral("/Projects/Types/Discs/CD label.zvp");
        // Each render removes the old PNG first and returns a null image on a non-zero exit. This
        // way a failed run cannot hand back an earlier call's picture.
        auto render = [&](const QString& Path) {
            const QString png = tmp_.filePath(QStringLiteral("path.png"));
            QFile::remove(png);
            QStringList args{QStringLiteral("render"), file, QStringLiteral("--dpi"), QStringLiteral("30"),
                             QStringLiteral("-o"),     png};
            // Only a null Path leaves out --version; an empty but non-null string would still be
            // passed.
            if (!Path.isNull())
                args << QStringLiteral("--version") << Path;
            const TRun r = Batch(args);
            return r.Code == 0 ? QImage(png) : QImage();
        };
        const QImage first = render(QString()), second = render(QStringLiteral("CD/Disc/Graphite"));
        QVERIFY(!first.isNull() && !second.isNull());
        // Index paths and name paths are compared pixel for pixel. 0/0/0 must match the render
        // with no --version. 0/Disc/1, which mixes an index with names, must match
        // CD/Disc/Graphite.
        QCOMPARE(render(QStringLiteral("0/0/0")), first);
        QCOMPARE(render(QStringLiteral("0/Disc/1")), second);
        // The two chosen versions must differ, otherwise the matches above would show nothing.
        QVERIFY(first != second);
        QVERIFY(render(QStringLiteral("CD/Booklet/Blue")).size() != QSize());
    }

    void vectorOutputs_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("pdf") << "out.pdf";
        QTest::newRow("svg") << "out.svg";
    }

    // The business card's front as vectors: in the PDF its text is text (fonts embedded, words
    // found by pdftotext), in the SVG every shape and glyph a path, clipped to the card, and no
    // text element or picture of the design.
    void vectorOutputs() {
        QFETCH(QString, name);
        const QString out = tmp_.filePath(name);
        const TRun r = Batch(
            {QStringLiteral("render"), kTemplates + QStringLiteral("/Projects/Types/Paper/Business card.zvp"),
             QStringLiteral("--version"), QStringLiteral("0/0/Front"), QStringLiteral("-o"), out});
        QVERIFY2(r.Code == 0, r.Err.constData());
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        if (name.endsWith(QLatin1String(".svg"))) {
            QVERIFY(bytes.startsWith("<?xml"));
            QVERIFY(bytes.contains("width=\"85mm\" height=\"55mm\""));
            QVERIFY(bytes.contains("<clipPath"));
            QVERIFY(bytes.count("<path") > 10);
            QVERIFY(!bytes.contains("<text"));
            QVERIFY(!bytes.contains("<image"));
            return;
        }
        QVERIFY(bytes.startsWith("%PDF"));
        // Without pdffonts and pdftotext on the path, the PDF is only checked for its header, and
        // the test is skipped rather than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils is not installed");
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {out});
        QVERIFY(fonts.waitForFinished(60000));
        // The first two lines that pdffonts prints are column titles and a rule, so only the lines
        // after them are font rows.
        const QStringList rows = QString::fromUtf8(fonts.readAllStandardOutput())
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                     .mid(2);
        QVERIFY2(!rows.isEmpty(), "no fonts: the text went in as something else");
        // A row passes when any of its yes/no columns reads yes.
        for (const QString& row : rows)
            QVERIFY2(row.contains(QLatin1String(" yes ")), qPrintable(row));
        QProcess text;
        // The argument - makes pdftotext write the extracted text to standard output.
        text.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(words.contains(QLatin1String("Alex Morgan")) &&
                     words.contains(QLatin1String("alex@example.com")),
                 qPrintable(words));
    }

    // A file that cannot be read: exit code 2 and the loader's own message on standard error.
    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QFile good(kTemplates + QStringLiteral("/Projects/Themes/Ocean.zvp"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        const QByteArray bytes = good.readAll();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("This is not a project at all.\n");
        // This row keeps only the first half of the Ocean project, so the file ends in the middle
        // of its structure.
        QTest::newRow("truncated") << bytes.left(bytes.size() / 2);
        QByteArray sectors = bytes;
        // Scribble over the sectors after the header: the structure no longer adds up.
        for (qsizetype i = 512; i < sectors.size(); i += 7)
            sectors[i] = char(0xA5);
        QTest::newRow("scribbled") << sectors;
        // <missing> is a marker. damagedFiles writes no file for it, so the tools are given a path
        // that does not exist.
        QTest::newRow("missing") << QByteArray("<missing>");
        // A project name tagged as something no reader knows, and a body record that stops short.
        const QByteArray project = ContainerWithRecord(tmp_.path(), QStringLiteral("Project"),
                                                       QByteArray("\x07\x03"
                                                                  "abc"));
        const QByteArray body = ContainerWithRecord(tmp_.path(), QStringLiteral("Body"), "\x06\x01X\x0F");
        // An empty result means the container could not be built. That fails here, in the data
        // function, rather than as a confusing test row.
        QVERIFY(!project.isEmpty() && !body.isEmpty());
        QTest::newRow("project record") << project;
        QTest::newRow("body record") << body;
    }

    void damagedFiles() {
        QFETCH(QByteArray, content);
        // Every row is written to a .zvp name, including the body record. Which loader reads it in
        // this process is chosen by the data tag instead.
        const QString file = tmp_.filePath(QStringLiteral("damaged.zvp"));
        QFile::remove(file);
        if (content != "<missing>") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // The expected message comes from the same loaders run in this process, and the tool's
        // standard error must contain that text. A load that throws nothing fails the row.
        QString expected;
        try {
            if (QTest::currentDataTag() == QLatin1String("body record"))
                LoadBody(file);
            else
                LoadProject(file);
        } catch (const TException& e) {
            expected = e.Message();
        }
        QVERIFY2(!expected.isEmpty(), "the damage went unnoticed by the loader");
        // Both commands must exit with code 2 and print nothing on standard output. Render is
        // given an output path so that it does not stop at the argument check, which would give
        // code 1.
        for (const QString& command : {QStringLiteral("info"), QStringLiteral("render")}) {
            QStringList args{command, file};
            if (command != QLatin1String("info"))
                args << QStringLiteral("-o") << tmp_.filePath(QStringLiteral("never.png"));
            const TRun r = Batch(args);
            QCOMPARE(r.Code, 2);
            QVERIFY2(QString::fromUtf8(r.Err).contains(expected), r.Err.constData());
            QVERIFY(r.Out.isEmpty());
        }
    }

    // Pictures that cannot be decoded do not stop the work: each is reported once, in one line,
    // without the decoder's own chatter, and written back unchanged.
    void undecodablePicturesAreReported_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QImage small(40, 30, QImage::Format_RGB32);
        small.fill(0xFF2080C0);
        // A valid 40 × 30 picture is the base for the damaged rows.
        const QByteArray png = gp::EncodePng(small, 1);
        // type is the offset of the IDAT type name. The 4-byte length just before it is read as
        // hex digits into an integer, and the chunk data starts 4 bytes after type.
        const int type = int(png.indexOf("IDAT"));
        const int length = int(QByteArray(png.constData() + type - 4, 4).toHex().toUInt(nullptr, 16));
        QByteArray badCrc = png;
        // The CRC starts at type + 4 + length. Flipping bits in its first byte leaves the data
        // intact but the checksum wrong.
        badCrc[type + 4 + length] = char(badCrc[type + 4 + length] ^ 0x5A);
        // 12000 × 12000 is 144 million pixels, which the test expects to exceed the decoding
        // limit.
        QTest::newRow("over the limit") << BlackPng(12000) << "too large for the decoding limit";
        QTest::newRow("bad CRC") << badCrc << "damaged data";
        // Cutting at half the data length ends the file in the middle of IDAT, with no CRC or IEND
        // after it.
        QTest::newRow("truncated data chunk") << png.left(type + 4 + length / 2) << "damaged data";
        QTest::newRow("not a picture") << QByteArray("GIF? No: plain words.\n") << "unknown format";
    }
    void undecodablePicturesAreReported() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString file = tmp_.filePath(QStringLiteral("pictures.zvp"));
        // The project is built and saved in this process with the raw bytes, so the tool meets
        // them when it loads the file.
        SaveProject(*PictureProject(file, bytes));
        // Each of the four commands must print exactly these two lines, background first and then
        // object 1, and nothing else on standard error. This shows each picture is reported once,
        // whatever the command.
        const QString expected = QStringLiteral("zarvello-batch: %1: warning: version 0/0/0, background: "
                                                "picture not decoded (%2), kept unchanged\n"
                                                "zarvello-batch: %1: warning: version 0/0/0, object 1: "
                                                "picture not decoded (%2), kept unchanged\n")
                                     .arg(file, reason);
        const QString out = tmp_.filePath(QStringLiteral("pictures-out.zvp"));
        const QList<QStringList> commands{
            {QStringLiteral("info"), file},
            {QStringLiteral("info"), file, QStringLiteral("--json")},
            {QStringLiteral("render"), file, QStringLiteral("-o"), tmp_.filePath("p.png")},
            {QStringLiteral("resave"), file, QStringLiteral("-o"), out}};
        for (const QStringList& args : commands) {
            const TRun r = Batch(args);
            // Undecodable pictures are warnings, so every command must still exit with 0.
            QCOMPARE(r.Code, 0);
            QCOMPARE(QString::fromUtf8(r.Err), expected);
        }
        // The resaved file is read back to check that both pictures kept their bytes exactly.
        const auto back = LoadProject(out);
        const TMediaVersion* v = back->ObjectAt(0)->LabelAt(0)->VersionAt(0);
        QVERIFY(v->BackgroundPng == bytes);
        QVERIFY(static_cast<TDrawImage*>(v->DrawObjects->Items(1))->ImagePng == bytes);
    }

    // Text beyond the Western code page reaches the JSON as it was written.
    void jsonKeepsUnicodeText() {
        const QString file = tmp_.filePath(QStringLiteral("unicode.zvp"));
        // A tiny valid picture keeps warnings out of the run. The text objects go after the
        // rectangle and the picture, at indices 2 and 3.
        auto p = PictureProject(file, gp::EncodePng(QImage(2, 2, QImage::Format_RGB32), 1));
        const QString cyrillic = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");
        // The name includes a character outside the Basic Multilingual Plane, which QString holds
        // as a surrogate pair.
        p->Name = QStringLiteral("\u65e5\u672c \U0001F389");
        auto* list = p->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects.get();
        auto plain = std::make_unique<TDrawText>(list);
        plain->Text = cyrillic;
        list->Add(std::move(plain));
        auto rich = std::make_unique<TDrawRichText>(list);
        // The rich text is given as single-byte text under an \ansicpg1251 header. Its JSON
        // RtfText is expected to contain the same Unicode text as the plain object, so the tool
        // must convert those bytes.
        rich->SetRtfText("{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8\xe2\xe5\xf2\\par}");
        list->Add(std::move(rich));
        SaveProject(*p);
        const QJsonObject info = InfoJson(file);
        QCOMPARE(info["Project"]["Name"].toString(), p->Name);
        // Indices follow insertion order: 0 is the rectangle, 1 the picture, 2 the plain text and
        // 3 the rich text.
        const QJsonArray objects =
            info["Project"]["Objects"][0]["Labels"][0]["Versions"][0]["DrawObjects"].toArray();
        QCOMPARE(objects[2].toObject()["Text"].toString(), cyrillic);
        QVERIFY(objects[3].toObject()["RtfText"].toString().contains(cyrillic));
    }

    // Rich text refused as damaged names the object and the reason.
    void refusedRichTextNamesTheObject() {
        const QString file = tmp_.filePath(QStringLiteral("deep.zvp"));
        auto p = PictureProject(file, gp::EncodePng(QImage(2, 2, QImage::Format_RGB32), 1));
        auto* list = p->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects.get();
        auto rich = std::make_unique<TDrawRichText>(list);
        // A million opening braces nest far past the 512-group limit named in the expected
        // message, yet the project still goes through SaveProject here.
        rich->RtfText = QByteArray("{\\rtf1 ") + QByteArray(1000000, '{');
        list->Add(std::move(rich));
        SaveProject(*p);
        // Both info and resave must refuse the file with exit code 2 and exactly one line on
        // standard error. That line names version 0/0/0 and object 2, the rich text.
        for (const QString& command : {QStringLiteral("info"), QStringLiteral("resave")}) {
            QStringList args{command, file};
            if (command != QLatin1String("info"))
                args << QStringLiteral("-o") << tmp_.filePath(QStringLiteral("never.zvp"));
            const TRun r = Batch(args);
            QCOMPARE(r.Code, 2);
            QCOMPARE(
                QString::fromUtf8(r.Err),
                QStringLiteral(
                    "zarvello-batch: %1: version 0/0/0, object 2: rich text nested deeper than 512 groups\n")
                    .arg(file));
        }
    }

    void badArguments_data() {
        const QString cd = kTemplates + QStringLiteral("/Projects/Types/Discs/CD label.zvp");
        const QString body = kTemplates + QStringLiteral("/Labels/Round 50 mm.zvt");
        const QString out = tmp_.filePath(QStringLiteral("x.png"));
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"print", cd};
        QTest::newRow("no file") << QStringList{"info"};
        QTest::newRow("no output") << QStringList{"render", cd};
        QTest::newRow("unknown option") << QStringList{"info", cd, "--colour"};
        QTest::newRow("dpi zero") << QStringList{"render", cd, "--dpi", "0", "-o", out};
        QTest::newRow("dpi word") << QStringList{"render", cd, "--dpi", "many", "-o", out};
        QTest::newRow("format") << QStringList{"render", cd, "-o", tmp_.filePath(QStringLiteral("x.bmp"))};
        QTest::newRow("no such version") << QStringList{"render", cd, "--version", "CD/Disc/Red", "-o", out};
        // 0/0/9 names version index 9 of the first label, which is expected not to exist.
        QTest::newRow("index too big") << QStringList{"render", cd, "--version", "0/0/9", "-o", out};
        // A version path is object/label/version, so two parts are refused.
        QTest::newRow("short path") << QStringList{"render", cd, "--version", "0/0", "-o", out};
        QTest::newRow("paper") << QStringList{"export", cd,   "--paper",
                                              "A0",     "-o", tmp_.filePath(QStringLiteral("x.pdf"))};
        QTest::newRow("export to png") << QStringList{"export", cd, "-o", out};
        // These two rows expect a body file to reject --version and export.
        QTest::newRow("body versions") << QStringList{"render", body, "--version", "0/0/0", "-o", out};
        QTest::newRow("export body") << QStringList{"export", body, "-o",
                                                    tmp_.filePath(QStringLiteral("x.pdf"))};
        // An A4 sheet at 1200 dpi comes to about 9921 × 14031 pixels, near 139 million, which the
        // test expects to be refused.
        QTest::newRow("too many pixels") << QStringList{
            "render", kTemplates + QStringLiteral("/Labels/A4 sheet 210 x 297 mm.zvt"), "--dpi", "1200", "-o",
            out};
    }

    // Every argument error must use exit code 1 and start standard error with the tool's name.
    void badArguments() {
        QFETCH(QStringList, args);
        const TRun r = Batch(args);
        QCOMPARE(r.Code, 1);
        QVERIFY(r.Err.startsWith("zarvello-batch: "));
    }

    // Nowhere to write: exit code 3, whatever the format.
    void unwritableOutput_data() {
        QTest::addColumn<QStringList>("args");
        const QString cd = kTemplates + QStringLiteral("/Projects/Types/Discs/CD label.zvp");
        const QString body = kTemplates + QStringLiteral("/Labels/Round 50 mm.zvt");
        // This folder does not exist under the temporary folder, so no output can be created in
        // it. The trailing slash lets file names be appended directly.
        const QString nowhere = tmp_.filePath(QStringLiteral("no/such/folder/"));
        QTest::newRow("resave project") << QStringList{"resave", cd, "-o", nowhere + "a.zvp"};
        QTest::newRow("resave body") << QStringList{"resave", body, "-o", nowhere + "a.zvt"};
        QTest::newRow("png") << QStringList{"render", cd, "-o", nowhere + "a.png"};
        QTest::newRow("pdf") << QStringList{"render", cd, "-o", nowhere + "a.pdf"};
        QTest::newRow("svg") << QStringList{"render", cd, "-o", nowhere + "a.svg"};
        QTest::newRow("export") << QStringList{"export", cd, "-o", nowhere + "a.pdf"};
    }

    void unwritableOutput() {
        QFETCH(QStringList, args);
        const TRun r = Batch(args);
        // Exit code 3 sets write failures apart from argument errors (1) and unreadable input (2).
        QCOMPARE(r.Code, 3);
        QVERIFY(r.Err.contains("zarvello-batch: "));
    }

    void helpAndVersion() {
        // --help and --version write to standard output and exit with 0, unlike the error cases
        // above, which write to standard error.
        const TRun help = Batch({QStringLiteral("--help")});
        QCOMPARE(help.Code, 0);
        QVERIFY(help.Out.contains("render FILE"));
        const TRun version = Batch({QStringLiteral("--version")});
        QCOMPARE(version.Code, 0);
        QVERIFY(version.Out.startsWith("zarvello-batch "));
    }

  private:
    // One temporary folder serves all tests, and file names in it are reused across rows and
    // tests, which is why several tests remove their output first.
    QTemporaryDir tmp_;
};

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
