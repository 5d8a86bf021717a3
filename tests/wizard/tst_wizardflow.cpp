// A project made the way a user makes one: from a shipped template in the wizard, with a label from
// the shipped label stock, versions added, renamed and given a picture background in the dialogs,
// saved, and read back equal to what was built.
#include "WizardFixtures.h"

#include "base/Graphics.h"
#include "objects/ShapeActions.h"
#include "printing/VersionRender.h"
#include "text/oDrawTextArt.h"
#include "wizard/PreviewBox.h"
#include "wizard/WizardUtils.h"
#include "wizard/uLabelProperties.h"
#include "wizard/uNewProjectWizard.h"
#include "wizard/uProjectProperties.h"
#include "wizard/uVersionProperties.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Searches the whole tree, children included, for an item whose text equals Caption exactly. The
// first hit wins, and nullptr comes back when nothing matches.
QTreeWidgetItem* Find(QTreeWidget* Tree, const QString& Caption) {
    const auto found = Tree->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Compares two bodies by name, size and colors, and by the counts of their clippers, drawings and
// print origins, not element by element. A failed QCOMPARE returns from this helper only; the test
// is already marked failed, but the caller runs on.
void CompareBodies(const TMediaBody& A, const TMediaBody& B) {
    QCOMPARE(A.Name, B.Name);
    QCOMPARE(A.Width, B.Width);
    QCOMPARE(A.Height, B.Height);
    QCOMPARE(A.ClipperCount(), B.ClipperCount());
    QCOMPARE(A.DrawCount(), B.DrawCount());
    QCOMPARE(A.OriginCount(), B.OriginCount());
    QCOMPARE(A.FillColor, B.FillColor);
    QCOMPARE(A.OutlineColor, B.OutlineColor);
}

} // namespace

class TestWizardFlow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    // Runs once before the test. The shape and text kinds are registered before anything is
    // loaded, and per-user data and settings are pointed into the temporary folder, so the run
    // neither reads nor writes the user's own.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        gp::InstallDecodingLimit();
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        SetProgramFolder(QStringLiteral(ZV_BUILD_DIR));
        qputenv("XDG_DATA_HOME", dir_.filePath("home").toLocal8Bit());
        qputenv("ZARVELLO_SETTINGS", dir_.filePath("Zarvello.ini").toLocal8Bit());
        QVERIFY2(
            QFileInfo::exists(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Discs/CD label.zvp")),
            "the shipped templates are written by the build");
    }

    // Each WhenModal callback is set up just before the Execute call whose dialog it drives, and
    // it clicks OK itself so that the call returns with its result.
    void buildSaveAndReopen() {
        // The wizard: a look at the themes, then the CD label of the types.
        fixture::WhenModal([](QWidget* w) {
            auto* tabs = w->findChild<QTabBar*>("tcTemplates");
            auto* tv = w->findChild<QTreeWidget*>("tv");
            // Tab 1 lists the themes. A theme is picked only to check that the preview box has
            // drawn it and to take a screenshot.
            tabs->setCurrentIndex(1);
            tv->setCurrentItem(Find(tv, "Ocean"));
            QVERIFY(w->findChild<TPreviewBox*>("pw")->Ready());
            fixture::Screenshot(w, "wizard-themes");
            tabs->setCurrentIndex(0);
            // Back on tab 0, before any type is chosen, OK must still be disabled. Choosing CD
            // label is what lets the click below go through.
            QVERIFY(!w->findChild<QPushButton*>("btnOK")->isEnabled());
            tv->setCurrentItem(Find(tv, "CD label"));
            fixture::Screenshot(w, "wizard-types");
            w->findChild<QPushButton*>("btnOK")->click();
        });
        TNewProjectChoice choice = ExecuteNewProjectWizard(nullptr);
        QVERIFY(choice.Project);
        TMediaProject& project = *choice.Project;
        QCOMPARE(project.Name, QStringLiteral("New Project"));
        QVERIFY(choice.Version);
        // The wizard's chosen version is the first version of the first label of the first item of
        // the new project.
        QCOMPARE(choice.Version, project.ObjectAt(0)->LabelAt(0)->VersionAt(0));
        // Kept so the sleeve can be found after reloading: AddObject appends, so the sleeve
        // becomes item number shippedItems.
        const int shippedItems = project.ObjectCount();

        // An item of its own, with a label on shipped stock.
        auto item = std::make_unique<TMediaObject>();
        item->Name = "Sleeve";
        // AddObject returns the index of the new item.
        TMediaObject& sleeve = *project.ObjectAt(project.AddObject(std::move(item)));
        QString stock;
        fixture::WhenModal([&stock](QWidget* w) {
            auto* dialog = qobject_cast<TfmLabelProperties*>(w);
            QVERIFY(dialog);
            dialog->edtName->setText("Front");
            // Typing into the search box narrows the stock list before the stock is clicked by its
            // caption.
            QTest::keyClicks(dialog->edtSearch, "booklet");
            QVERIFY(fixture::ClickStock(*dialog, "CD booklet front 120 x 120 mm"));
            // ChosenKey carries a "Zarvello " prefix. Stripping it leaves the stock's name, which
            // is also the file name of the shipped body loaded below.
            stock = dialog->ChosenKey().mid(QStringLiteral("Zarvello ").size());
            dialog->btnOK->click();
        });
        TMediaLabel* label = ExecuteNewLabel(nullptr, sleeve);
        QVERIFY(label);
        QCOMPARE(stock, QStringLiteral("CD booklet front 120 x 120 mm"));
        const auto shipped = LoadBody(QStringLiteral(ZV_BUILD_DIR "/Templates/Labels/%1.zvt").arg(stock));
        // The new label's body must match the body of the shipped stock file.
        CompareBodies(*label->Body, *shipped);
        // A new label starts with one version, named NewVersion0.
        QCOMPARE(label->VersionAt(0)->Name, QStringLiteral("NewVersion0"));

        // A blank version and a copy of the template's first design, as the tree commands add them.
        auto blank = fixture::Version("NewVersion1");
        blank->Description = "Description1";
        label->AddVersion(std::move(blank));
        // After this the label holds NewVersion0, NewVersion1 and the copy, so the copy is version
        // 2.
        auto copy = fixture::Version({});
        copy->AssignFrom(*choice.Version);
        copy->Name = "Version2";
        copy->Description = "Description2";
        TMediaVersion* copied = label->VersionAt(label->AddVersion(std::move(copy)));
        // The copy carries every drawing of the template's design. The next check makes sure there
        // are some, so that the comparison proves something.
        QCOMPARE(copied->DrawObjects->Count(), choice.Version->DrawObjects->Count());
        QVERIFY(copied->DrawObjects->Count() > 0);

        // Renamed in the dialogs; the copy gets a picture background.
        fixture::WhenModal([](QWidget* w) {
            auto* dialog = qobject_cast<TfmLabelProperties*>(w);
            QVERIFY(dialog);
            dialog->edtName->setText("Booklet");
            dialog->txtDescr->setPlainText("Front page of the booklet");
            dialog->btnOK->click();
        });
        QVERIFY(ExecuteLabelProperties(nullptr, *label));
        // A 40 x 20 picture of eight vertical bands, each 5 pixels wide, alternating between two
        // colors. x / 5 is 0 for x 0 to 4 and 1 for x 5 to 9, and its parity picks the color.
        QImage stripes(40, 20, QImage::Format_ARGB32);
        for (int x = 0; x < stripes.width(); ++x)
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, (x / 5) % 2 ? 0xFF2040C0 : 0xFFF0E020);
        const QString picture = dir_.filePath("stripes.png");
        QVERIFY(stripes.save(picture));
        fixture::WhenModal([&picture](QWidget* w) {
            auto* dialog = qobject_cast<TfmVersionProperties*>(w);
            QVERIFY(dialog);
            dialog->edtName->setText("Striped");
            // Choosing the picture option, the file and fit index 1 is what later shows up as
            // BackgroundKind 2 and BackgroundMode 1 on the reloaded version.
            dialog->rbImage->click();
            dialog->SetPictureFile(picture);
            dialog->findChild<QComboBox*>("cmbFit")->setCurrentIndex(1);
            dialog->btnOK->click();
        });
        QVERIFY(ExecuteVersionProperties(nullptr, *copied));
        QCOMPARE(copied->Name, QStringLiteral("Striped"));
        fixture::WhenModal([](QWidget* w) {
            auto* dialog = qobject_cast<TfmProjectProperties*>(w);
            QVERIFY(dialog);
            // Before the first save the project has no file, so the dialog shows the project's
            // name and an empty size. After reopening it shows the file's name and size.
            QCOMPARE(dialog->lblName->text(), QStringLiteral("New Project"));
            QVERIFY(dialog->lblSize->text().isEmpty());
            dialog->edtTitle->setText("Summer tour");
            dialog->edtAuthor->setText("The band");
            dialog->btnOK->click();
        });
        QVERIFY(ExecuteProjectProperties(nullptr, project));

        // Save As, close, open.
        project.FileName = dir_.filePath("tour.zvp");
        SaveProject(project);
        const auto reopened = LoadProject(project.FileName);
        // The reloaded project holds the shipped items plus the sleeve.
        QCOMPARE(reopened->ObjectCount(), shippedItems + 1);
        QCOMPARE(reopened->Title, QStringLiteral("Summer tour"));
        QCOMPARE(reopened->Author, QStringLiteral("The band"));
        QCOMPARE(reopened->Name, QStringLiteral("New Project"));
        // Walks the project as built and the reloaded one in step, by index, comparing every item,
        // label and version.
        for (int i = 0; i < project.ObjectCount(); ++i) {
            const TMediaObject* a = project.ObjectAt(i);
            const TMediaObject* b = reopened->ObjectAt(i);
            QCOMPARE(b->Name, a->Name);
            QCOMPARE(b->LabelCount(), a->LabelCount());
            for (int l = 0; l < a->LabelCount(); ++l) {
                const TMediaLabel* la = a->LabelAt(l);
                const TMediaLabel* lb = b->LabelAt(l);
                QCOMPARE(lb->Name, la->Name);
                QCOMPARE(lb->Description, la->Description);
                QCOMPARE(lb->Printable, la->Printable);
                CompareBodies(*lb->Body, *la->Body);
                QCOMPARE(lb->VersionCount(), la->VersionCount());
                for (int v = 0; v < la->VersionCount(); ++v) {
                    const TMediaVersion* va = la->VersionAt(v);
                    const TMediaVersion* vb = lb->VersionAt(v);
                    QCOMPARE(vb->Name, va->Name);
                    QCOMPARE(vb->Description, va->Description);
                    QCOMPARE(vb->BackgroundKind, va->BackgroundKind);
                    QCOMPARE(vb->BackgroundMode, va->BackgroundMode);
                    QCOMPARE(vb->DrawObjects->Count(), va->DrawObjects->Count());
                    // What prints is what was built.
                    const QImage before = RenderVersionImage(*la->Body, va, 40, TFaceStyle::fsBody);
                    const QImage after = RenderVersionImage(*lb->Body, vb, 40, TFaceStyle::fsBody);
                    QVERIFY2(before == after, qPrintable(va->Name));
                }
            }
        }
        // The sleeve's first label, third version: the copy that was renamed Striped.
        const TMediaVersion* striped = reopened->ObjectAt(shippedItems)->LabelAt(0)->VersionAt(2);
        QCOMPARE(striped->BackgroundKind, 2);
        QCOMPARE(striped->BackgroundMode, 1);
        QVERIFY(striped->BackgroundImage);
        // The stored picture is converted to the format the stripes were drawn in, so only its
        // size and pixels count.
        QCOMPARE(striped->BackgroundImage->convertToFormat(QImage::Format_ARGB32), stripes);

        // The project dialog now knows the file.
        TfmProjectProperties facts(nullptr, *reopened);
        QCOMPARE(facts.lblName->text(), QStringLiteral("tour.zvp"));
        QCOMPARE(facts.lblType->text(), QStringLiteral("Zarvello Project"));
        QCOMPARE(facts.lblSize->text(), FileSizeText(QFileInfo(project.FileName).size()));
    }
};

QTEST_MAIN(TestWizardFlow)
#include "tst_wizardflow.moc"
