#include "WizardFixtures.h"

#include "base/Exceptions.h"
#include "wizard/PreviewBox.h"
#include "wizard/WizardUtils.h"
#include "wizard/uNewProjectWizard.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The captions of a tree, depth first, children indented by two blanks.
QStringList Captions(const QTreeWidget* Tree) {
    QStringList out;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* n, int depth) {
        out << QString(depth * 2, u' ') + n->text(0);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i), depth + 1);
    };
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        walk(Tree->topLevelItem(i), 0);
    return out;
}

QTreeWidgetItem* Find(QTreeWidget* Tree, const QString& Caption) {
    const auto found = Tree->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class TestWizard : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString types_, themes_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        types_ = dir_.filePath(QString::fromLatin1(TypesFolder));
        themes_ = dir_.filePath(QString::fromLatin1(ThemesFolder));
        using namespace fixture;
        WriteProject(types_ + "Sample.zvp", Project("Sample"));
        WriteProject(types_ + "CD/Standard.zvp", Project("Standard", {0, 2}));
        WriteProject(types_ + "a.b.zvp", Project("Dotted", {1}, 200, 20));
        WriteProject(types_ + "Broken/ignored.txt", Project("not a template"));
        WriteBytes(types_ + "Damaged.zvp", QByteArray("this is no compound file at all", 31).repeated(40));
        WriteProject(themes_ + "Ocean.zvp", Project("Ocean"));
        SetProgramFolder(dir_.path());
    }
    void cleanupTestCase() { SetProgramFolder({}); }

    void nameWithoutExtension_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Sample.zvp"
                               << "Sample";
        QTest::newRow("two dots") << "a.b.zvp"
                                  << "a.b";
        QTest::newRow("label.big") << "label.big.zvt"
                                   << "label.big";
        QTest::newRow("no extension") << "README"
                                      << "";
        QTest::newRow("dot in folder only") << "v1.0/README"
                                            << "";
    }
    void nameWithoutExtension() {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        QCOMPARE(NameWithoutExtension(file), shown);
    }

    void previewFit_data() {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSizeF>("body");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        // Height is the tighter side: the body spans 142 - 20 pixels and is centred across.
        QTest::newRow("120 x 120 in the wizard") << QSize(274, 142) << QSizeF(120, 120) << true
                                                 << (142 * 4 - 80) / (120.0 * 15) << QPointF(74.75, 9.836);
        QTest::newRow("wide body") << QSize(274, 142) << QSizeF(200, 20) << true
                                   << (274 * 4 - 80) / (200.0 * 15) << QPointF(7.874, 45.906);
        QTest::newRow("no width") << QSize(274, 142) << QSizeF(0, 20) << false << 0.0 << QPointF();
        QTest::newRow("damaged size") << QSize(274, 142) << QSizeF(qQNaN(), 20) << false << 0.0 << QPointF();
        QTest::newRow("box smaller than the margin")
            << QSize(10, 10) << QSizeF(20, 20) << false << 0.0 << QPointF();
    }
    void previewFit() {
        QFETCH(QSize, box);
        QFETCH(QSizeF, body);
        QFETCH(bool, fits);
        const auto fit = PreviewFit(box.width(), box.height(), float(body.width()), float(body.height()));
        QCOMPARE(fit.has_value(), fits);
        if (!fits)
            return;
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        QVERIFY(qAbs(fit->Scale - scale) < 1e-5);
        QVERIFY2(qAbs(fit->Offset.x() - offset.x()) < 0.01 && qAbs(fit->Offset.y() - offset.y()) < 0.01,
                 qPrintable(QStringLiteral("%1, %2").arg(fit->Offset.x()).arg(fit->Offset.y())));
    }

    void templateTreeFoldersFirst() {
        TfmNewProjectWizard wizard;
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        QCOMPARE(Captions(tv), QStringList({"Template", "  Broken", "  CD", "    Standard", "  a.b",
                                            "  Damaged", "  Sample"}));
        QCOMPARE(tv->currentItem(), tv->topLevelItem(0));
        QVERIFY(!wizard.findChild<QPushButton*>("btnOK")->isEnabled());
        fixture::Screenshot(&wizard, "wizard-folder");
        const TTemplateItem* cd = wizard.RootItem()->Items[1].get();
        QCOMPARE(cd->ItemKind, int(tkFolder));
        QCOMPARE(cd->Path, types_ + "CD/");
        QCOMPARE(cd->Items[0]->ItemKind, int(tkFile));
        QCOMPARE(cd->Items[0]->Path, types_ + "CD/Standard.zvp");
    }

    // A file enables OK and previews its first version; a folder disables OK again; a project whose
    // first label has no versions chooses nothing.
    void choosingNodes() {
        TfmNewProjectWizard wizard;
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        auto* ok = wizard.findChild<QPushButton*>("btnOK");
        auto* pages = wizard.findChild<QStackedWidget*>("pcProject");
        auto* pw = wizard.findChild<TPreviewBox*>("pw");
        wizard.show();

        tv->setCurrentItem(Find(tv, "Sample"));
        QVERIFY(ok->isEnabled());
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(wizard.Project());
        QCOMPARE(wizard.ChosenVersion(), wizard.Project()->ObjectAt(0)->LabelAt(0)->VersionAt(0));
        QCOMPARE(wizard.ChosenLabel(), wizard.Project()->ObjectAt(0)->LabelAt(0));
        auto* tvWorkspace = wizard.findChild<QTreeWidget*>("tvWorkspace");
        QCOMPARE(Captions(tvWorkspace), QStringList({"Sample", "  Item", "    Label0", "      V0"}));
        QVERIFY(pw->Ready());
        QCOMPARE(pw->size(), QSize(274, 142));
        QVERIFY(qAbs(pw->Fit()->Scale - 0.27111f) < 1e-4);
        // The red face is centred: the middle is red, the sides are white.
        const QImage shot = pw->grab().toImage();
        QCOMPARE(shot.pixel(137, 71), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(70, 71), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(204, 71), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(80, 71), qRgb(255, 0, 0));

        // Another version of the tree follows the choice; the label node forgets it.
        tv->setCurrentItem(Find(tv, "Standard"));
        QCOMPARE(Captions(tvWorkspace),
                 QStringList({"Standard", "  Item", "    Label0", "    Label1", "      V0", "      V1"}));
        QVERIFY(!wizard.ChosenVersion());
        QVERIFY(!tvWorkspace->currentItem());
        tvWorkspace->setCurrentItem(Find(tvWorkspace, "V1"));
        QCOMPARE(wizard.ChosenVersion(), wizard.Project()->ObjectAt(0)->LabelAt(1)->VersionAt(1));
        QVERIFY(pw->Ready());
        tvWorkspace->setCurrentItem(Find(tvWorkspace, "Label1"));
        QVERIFY(!wizard.ChosenVersion() && !wizard.ChosenLabel() && !pw->Ready());

        tv->setCurrentItem(Find(tv, "CD"));
        QVERIFY(!ok->isEnabled());
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(!wizard.Project());
    }

    void damagedTemplateShowsTheReadersMessage() {
        QString expected;
        try {
            LoadProject(types_ + "Damaged.zvp");
        } catch (const TException& e) {
            expected = e.Message();
        }
        QVERIFY(!expected.isEmpty());

        TfmNewProjectWizard wizard;
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        auto* ok = wizard.findChild<QPushButton*>("btnOK");
        auto* pw = wizard.findChild<TPreviewBox*>("pw");
        tv->setCurrentItem(Find(tv, "Sample"));
        QVERIFY(ok->isEnabled());
        tv->setCurrentItem(Find(tv, "Damaged"));
        QCOMPARE(pw->Message(), expected);
        QVERIFY(!ok->isEnabled());
        fixture::Screenshot(&wizard, "wizard-damaged");
        QVERIFY(!wizard.Project());
        QCOMPARE(wizard.findChild<QTreeWidget*>("tvWorkspace")->topLevelItemCount(), 0);
        // A good file afterwards works as before.
        tv->setCurrentItem(Find(tv, "a.b"));
        QVERIFY(ok->isEnabled() && pw->Message().isEmpty() && pw->Ready());
    }

    void themesTab() {
        TfmNewProjectWizard wizard;
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        auto* ok = wizard.findChild<QPushButton*>("btnOK");
        tv->setCurrentItem(Find(tv, "Sample"));
        QVERIFY(ok->isEnabled());
        wizard.findChild<QTabBar*>("tcTemplates")->setCurrentIndex(1);
        QCOMPARE(wizard.TemplateFolder(), QString::fromLatin1(ThemesFolder));
        QCOMPARE(Captions(tv), QStringList({"Template", "  Ocean"}));
        QVERIFY(!ok->isEnabled());
        QVERIFY(!wizard.Project());
        wizard.findChild<QTabBar*>("tcTemplates")->setCurrentIndex(0);
        QCOMPARE(tv->topLevelItem(0)->childCount(), 5);
    }

    void missingFoldersGiveTheRootOnly() {
        QTemporaryDir empty;
        SetProgramFolder(empty.path());
        TfmNewProjectWizard wizard;
        SetProgramFolder(dir_.path());
        QCOMPARE(Captions(wizard.findChild<QTreeWidget*>("tv")), QStringList({"Template"}));
        QVERIFY(!wizard.findChild<QPushButton*>("btnOK")->isEnabled());
    }

    // The entry the main window calls: OK hands over the project under its new name, Cancel nothing.
    void execute_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void execute() {
        QFETCH(bool, accept);
        fixture::WhenModal([accept](QWidget* w) {
            auto* tv = w->findChild<QTreeWidget*>("tv");
            tv->setCurrentItem(Find(tv, "Standard"));
            auto* tvWorkspace = w->findChild<QTreeWidget*>("tvWorkspace");
            tvWorkspace->setCurrentItem(Find(tvWorkspace, "V1"));
            w->findChild<QPushButton*>(accept ? "btnOK" : "btnCancel")->click();
        });
        const TNewProjectChoice choice = ExecuteNewProjectWizard(nullptr);
        QCOMPARE(bool(choice.Project), accept);
        if (!accept) {
            QVERIFY(!choice.Version);
            return;
        }
        QCOMPARE(choice.Project->Name, QStringLiteral("New Project"));
        QVERIFY(choice.Project->FileName.isEmpty());
        QCOMPARE(choice.Version, choice.Project->ObjectAt(0)->LabelAt(1)->VersionAt(1));
    }
};

QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
