// A whole sheet of a product of the label-template database printed through a real spooler (a
// private CUPS daemon with a cups-pdf queue): on the rasterised page every label of the sheet is
// where the stock has it, measured from the paper's edge: its face filled up to 1.5 mm inside its
// outline, the paper white 1.5 mm outside it and in a disc's hole.
#include "printing/uPrintVersion.h"

#include "PrintFixtures.h"
#include "TestSpooler.h"
#include "printing/PrintJob.h"
#include "stock/StockCatalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <numbers>

#include <unistd.h>

using namespace fixture;

class TestStockPrint : public QObject {
    Q_OBJECT
    QTemporaryDir home_;
    int job_ = 0;
    QStringList outputs_;

  private slots:
    void initTestCase() {
        if (!SpoolerSkip().isEmpty())
            QSKIP(qPrintable(SpoolerSkip()));
        if (!HavePoppler())
            QSKIP("poppler-utils is not installed");
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("PDF")));
        qputenv("XDG_DATA_HOME", home_.path().toLocal8Bit());
    }

    void cleanupTestCase() {
        for (const QString& f : outputs_)
            QFile::remove(f);
    }

    // Centres of the labels and their radii, read off the database's XML by hand.
    void wholeSheet_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<QPointF>>("centres");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("hole");
        // Two layouts of one disc of radius 58.5 mm at (45, 20) and (45, 159); a hole of 8.5 mm.
        QTest::newRow("two discs") << "Sigel LA 505" << QList<QPointF>{{103.5, 78.5}, {103.5, 217.5}} << 58.5
                                   << 8.5;
        // 4 x 6 stickers of radius 20 mm from (16, 16) by (46, 46.5).
        QList<QPointF> stickers;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 4; ++column)
                stickers << QPointF(36 + 46 * column, 36 + 46.5 * row);
        QTest::newRow("round stickers") << "Hama 50151" << stickers << 20.0 << 0.0;
    }
    void wholeSheet() {
        QFETCH(QString, key);
        QFETCH(QList<QPointF>, centres);
        QFETCH(double, radius);
        QFETCH(double, hole);

        TStockCatalogue catalogue;
        catalogue.Load({{TStockCatalogue::DatabaseFolder()}, QString(), QString()});
        const int product = catalogue.Find(key);
        QVERIFY(product >= 0);
        std::unique_ptr<TMediaBody> body = catalogue.Body(product);
        QCOMPARE(body->OriginCount(), centres.size());

        // A blank label of that stock, painted green all over: the outline cuts the paint.
        TMediaVersion version;
        const QString marker = QStringLiteral("zvstock%1n%2").arg(getpid()).arg(++job_);
        version.Name = marker;
        version.DrawObjects = std::make_unique<TDrawObjects>();
        auto paint = std::make_unique<TDrawRectangle>(version.DrawObjects.get());
        paint->X = -2;
        paint->Y = -2;
        paint->Width = body->Width + 4;
        paint->Height = body->Height + 4;
        paint->FrontColor1 = kGreen;
        version.DrawObjects->Add(std::move(paint));

        TfmPrintVersion d(*body, version);
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF")));
        QCOMPARE(d.PrinterName(), QStringLiteral("PDF"));
        d.findChild<QComboBox*>(QStringLiteral("cmbSheet"))->setCurrentIndex(int(smSheet));
        d.findChild<QDoubleSpinBox*>(QStringLiteral("edtOffsetX"))->setValue(0);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("edtOffsetY"))->setValue(0);
        // The stock's paper in the printer.
        AppPrinter().setPageSize(QPageSize(QPageSize::A4));
        QCOMPARE(d.Print(), QString());

        const QString pdf = WaitForJob(marker);
        QVERIFY2(!pdf.isEmpty(),
                 qPrintable(QStringLiteral("no PDF from the queue; see %1/log").arg(SpoolerFolder())));
        const QSizeF size = PageSizeMm(pdf);
        QVERIFY2(std::abs(size.width() - 210) < 1 && std::abs(size.height() - 297) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        const double k = 4; // pixels a millimetre
        const QImage page = Rasterise(pdf, 1, k);
        QVERIFY(!page.isNull());

        QStringList misses;
        const auto probe = [&](QPointF Mm, bool Ink, const QString& What) {
            const QPoint px = (Mm * k).toPoint();
            const QRgb c = page.rect().contains(px) ? page.pixel(px) & 0xFFFFFF : 0;
            const bool ink = !Near(c, 0xFFFFFF, 40);
            if (ink != Ink)
                misses << QStringLiteral("%1 at %2, %3 mm: #%4")
                              .arg(What)
                              .arg(Mm.x())
                              .arg(Mm.y())
                              .arg(c, 6, 16, QLatin1Char('0'));
        };
        for (const QPointF& c : centres) {
            for (int a = 0; a < 360; a += 30) {
                const QPointF u(std::cos(a * std::numbers::pi / 180), std::sin(a * std::numbers::pi / 180));
                probe(c + u * (radius - 1.5), true, QStringLiteral("face"));
                probe(c + u * (radius + 1.5), false, QStringLiteral("paper"));
                if (hole > 0)
                    probe(c + u * (hole + 1.5), true, QStringLiteral("ring"));
            }
            if (hole > 0)
                probe(c, false, QStringLiteral("hole"));
        }
        // The page stays for a look when the labels are not where they belong.
        QVERIFY2(misses.isEmpty(),
                 qPrintable(QStringLiteral("%1 of the probes differ on %2:\n").arg(misses.size()).arg(pdf) +
                            misses.mid(0, 20).join(QLatin1Char('\n'))));
        outputs_ << pdf;
    }
};

int main(int argc, char** argv) {
    return RunWithTestSpooler<TestStockPrint>(argc, argv);
}

#include "tst_stockprint.moc"
