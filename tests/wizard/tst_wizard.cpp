/*
 * Tests the new-project wizard: the template tree built from the types and themes folders of a
 * temporary program folder, the loading and preview of a chosen template, the workspace tree of
 * labels and versions, keyboard use, layout at two font sizes, and ExecuteNewProjectWizard, which
 * hands a project back. initTestCase writes the fixture projects before pointing the program
 * folder at them, and later tests depend on that exact set of files. Modal runs are driven by
 * callbacks given to fixture::WhenModal before the call that opens the dialog; those callbacks
 * check the dialog and close it.
 */
#include "WizardFixtures.h"

#include "../FakeTranslation.h"

#include "base/Exceptions.h"
#include "wizard/PreviewBox.h"
#include "wizard/WizardUtils.h"
#include "wizard/uLabelProperties.h"
#include "wizard/uNewProjectWizard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The captions of a tree, depth first, children indented by two blanks.
QStringList Captions(const QTreeWidget* Tree) {
    QStringList out;
    // A lambda cannot name itself, so the walk is held in a std::function captured by reference to
    // let it recurse; e.g. "Standard" under "CD" under the root comes out as "    Standard".
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* n, int depth) {
        out << QString(depth * 2, u' ') + n->text(0);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i), depth + 1);
    };
    // Only top-level items start at depth 0; everything below is reached through the recursion.
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        walk(Tree->topLevelItem(i), 0);
    return out;
}

// Searches the whole tree for an exact caption and returns the first item findItems lists, or null
// when none matches, so callers that pass the result straight to setCurrentItem rely on the
// caption existing.
QTreeWidgetItem* Find(QTreeWidget* Tree, const QString& Caption) {
    const auto found = Tree->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Presses each key on whatever has the focus at that moment, as the keyboard would; false when
// nothing has the focus.
bool Press(const QList<QKeyCombination>& Keys) {
    // The focus is read again before every key because a key can move it (Tab) or close the
    // dialog.
    for (const QKeyCombination& key : Keys) {
        QWidget* focus = QApplication::focusWidget();
        // Once the wizard has closed there may be no focus widget, so a key after the closing key
        // is reported rather than sent nowhere.
        if (!focus)
            return false;
        // Key and modifiers are split out of the combination so that keypad Enter keeps its
        // KeypadModifier.
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
    }
    return true;
}

// Where a chosen version sits in its project: "label/version", empty for none.
QString VersionPath(const TMediaProject& Project, const TMediaVersion* Version) {
    // Walks every object, label and version, comparing pointers, and returns at the first match;
    // e.g. Standard's LabelAt(1)->VersionAt(1) gives "Label1/V1". A version not found gives the
    // empty string.
    for (int i = 0; i < Project.ObjectCount(); ++i)
        for (int l = 0; l < Project.ObjectAt(i)->LabelCount(); ++l) {
            const TMediaLabel* label = Project.ObjectAt(i)->LabelAt(l);
            for (int v = 0; v < label->VersionCount(); ++v)
                if (label->VersionAt(v) == Version)
                    return label->Name + u'/' + Version->Name;
        }
    return {};
}

// Used only in failure messages; widgets without an object name are shown by their class name
// instead.
QString Name(const QWidget* W) {
    return W->objectName().isEmpty() ? QString::fromLatin1(W->metaObject()->className()) : W->objectName();
}

// Open means the wizard was still visible after the keys, Accepted that a project came back,
// Cancelled that it closed without one.
enum class TOutcome { Open, Accepted, Cancelled };

} // namespace

class TestWizard : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Absolute paths of the types and themes folders; file names are appended to them directly, so
    // they end in a separator.
    QString types_, themes_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        types_ = dir_.filePath(QString::fromLatin1(TypesFolder));
        themes_ = dir_.filePath(QString::fromLatin1(ThemesFolder));
        using namespace fixture;
        // The wizard tests below read Standard as Label0 with no versions and Label1 with V0 and
        // V1, and a.b as a project named Dotted.
        WriteProject(types_ + "Sample.zvp", Project("Sample"));
        WriteProject(types_ + "CD/Standard.zvp", Project("Standard", {0, 2}));
        WriteProject(types_ + "a.b.zvp", Project("Dotted", {1}, 200, 20));
        // A non-project file in its own folder: the folder still shows in the tree, but no item
        // for the file.
        WriteProject(types_ + "Broken/ignored.txt", Project("not a template"));
        // 31 bytes repeated 40 times, 1240 bytes that LoadProject rejects, so the wizard has a
        // file that fails to load.
        WriteBytes(types_ + "Damaged.zvp", QByteArray("this is no compound file at all", 31).repeated(40));
        WriteProject(themes_ + "Ocean.zvp", Project("Ocean"));
        // Set after the files are written, since the wizard reads the folders when it is built;
        // the two variables keep settings and user data inside the temporary folder.
        SetProgramFolder(dir_.path());
        qputenv("XDG_DATA_HOME", dir_.filePath("home").toLocal8Bit());
        qputenv("ZARVELLO_SETTINGS", dir_.filePath("Zarvello.ini").toLocal8Bit());
    }
    // Clears the program folder so nothing after the tests points at the deleted temporary
    // directory.
    void cleanupTestCase() { SetProgramFolder({}); }

    // Only the last extension is stripped; a name with no dot in its file part, even under a
    // dotted folder, gives the empty string.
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
        // Here width governs: (274*4 - 80)/(200*15) = 1016/3000 ≈ 0.3387, smaller than the height
        // ratio (142*4 - 80)/(20*15) = 488/300. In the row above height governs: 488/1800 ≈ 0.2711
        // against 1016/1800.
        QTest::newRow("wide body") << QSize(274, 142) << QSizeF(200, 20) << true
                                   << (274 * 4 - 80) / (200.0 * 15) << QPointF(7.874, 45.906);
        // Zero width, a NaN size and a box too small for the margin must all give no fit rather
        // than a zero or infinite scale.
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
        // Failing rows hold only placeholder zeros for scale and offset, so they are fetched only
        // when a fit is expected.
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
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Wizard - New Project"));
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        // Folders come before files, and the files run a.b, Damaged, Sample, so case is ignored in
        // the order; ".zvp" is dropped from captions, and Broken shows although it holds no
        // project.
        QCOMPARE(Captions(tv), QStringList({"Template", "  Broken", "  CD", "    Standard", "  a.b",
                                            "  Damaged", "  Sample"}));
        // The root is current on opening and, being a folder, leaves OK disabled.
        QCOMPARE(tv->currentItem(), tv->topLevelItem(0));
        QVERIFY(!wizard.findChild<QPushButton*>("btnOK")->isEnabled());
        fixture::Screenshot(&wizard, "wizard-folder");
        // Items[1] is CD because Broken is Items[0]; folder paths end in "/" and file paths keep
        // their extension.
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
        // Page 1 is the project page shown for a loaded file; page 0 is shown for folders.
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(wizard.Project());
        QCOMPARE(wizard.ChosenVersion(), wizard.Project()->ObjectAt(0)->LabelAt(0)->VersionAt(0));
        QCOMPARE(wizard.ChosenLabel(), wizard.Project()->ObjectAt(0)->LabelAt(0));
        auto* tvWorkspace = wizard.findChild<QTreeWidget*>("tvWorkspace");
        QCOMPARE(Captions(tvWorkspace), QStringList({"Sample", "  Item", "    Label0", "      V0"}));
        QVERIFY(pw->Ready());
        // The same 274 by 142 box as the first previewFit row, hence the same scale 488/1800.
        QCOMPARE(pw->size(), QSize(274, 142));
        QVERIFY(qAbs(pw->Fit()->Scale - 0.27111f) < 1e-4);
        // The red face is centred: the middle is red, the sides are white.
        const QImage shot = pw->grab().toImage();
        // 137 by 71 is the middle of the box; 70 and 204 lie 67 pixels either side of it and must
        // be white, while 80 lies inside the face.
        QCOMPARE(shot.pixel(137, 71), qRgb(255, 0, 0));
        QCOMPARE(shot.pixel(70, 71), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(204, 71), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(80, 71), qRgb(255, 0, 0));

        // Another version of the tree follows the choice; the label node forgets it.
        tv->setCurrentItem(Find(tv, "Standard"));
        QCOMPARE(Captions(tvWorkspace),
                 QStringList({"Standard", "  Item", "    Label0", "    Label1", "      V0", "      V1"}));
        // Standard's first label has no versions, so choosing the file selects no version and
        // leaves the workspace tree without a current item.
        QVERIFY(!wizard.ChosenVersion());
        QVERIFY(!tvWorkspace->currentItem());
        tvWorkspace->setCurrentItem(Find(tvWorkspace, "V1"));
        QCOMPARE(wizard.ChosenVersion(), wizard.Project()->ObjectAt(0)->LabelAt(1)->VersionAt(1));
        QVERIFY(pw->Ready());
        tvWorkspace->setCurrentItem(Find(tvWorkspace, "Label1"));
        // Choosing a label node clears version, label and preview together.
        QVERIFY(!wizard.ChosenVersion() && !wizard.ChosenLabel() && !pw->Ready());

        // Going back to a folder drops the loaded project as well as disabling OK.
        tv->setCurrentItem(Find(tv, "CD"));
        QVERIFY(!ok->isEnabled());
        QCOMPARE(pages->currentIndex(), 0);
        QVERIFY(!wizard.Project());
    }

    void damagedTemplateShowsTheReadersMessage() {
        QString expected;
        try {
            // The message is taken from the reader itself, so the wizard is checked for showing
            // the same text rather than a fixed string.
            LoadProject(types_ + "Damaged.zvp");
        } catch (const TException& e) {
            expected = e.Message();
        }
        QVERIFY(!expected.isEmpty());

        TfmNewProjectWizard wizard;
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        auto* ok = wizard.findChild<QPushButton*>("btnOK");
        auto* pw = wizard.findChild<TPreviewBox*>("pw");
        // Sample is loaded first so that Damaged must disable an OK that was enabled and drop the
        // project that was loaded.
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
        // A successful load afterwards must clear the earlier error message.
        QVERIFY(ok->isEnabled() && pw->Message().isEmpty() && pw->Ready());
    }

    void themesTab() {
        TfmNewProjectWizard wizard;
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        auto* ok = wizard.findChild<QPushButton*>("btnOK");
        tv->setCurrentItem(Find(tv, "Sample"));
        QVERIFY(ok->isEnabled());
        // Tab 1 rebuilds the tree from the themes folder and drops the project chosen on the types
        // tab.
        wizard.findChild<QTabBar*>("tcTemplates")->setCurrentIndex(1);
        QCOMPARE(wizard.TemplateFolder(), QString::fromLatin1(ThemesFolder));
        QCOMPARE(Captions(tv), QStringList({"Template", "  Ocean"}));
        QVERIFY(!ok->isEnabled());
        QVERIFY(!wizard.Project());
        wizard.findChild<QTabBar*>("tcTemplates")->setCurrentIndex(0);
        // Back on tab 0 the root again holds its five entries: Broken, CD, a.b, Damaged and
        // Sample.
        QCOMPARE(tv->topLevelItem(0)->childCount(), 5);
    }

    // The shipped starters show in the user's language; their files keep their names, and a name
    // the program did not ship stays as it is. The title starts with its first word.
    void starterNamesInTheUsersLanguage() {
        // The translation is installed before the wizard is built, since the title and captions
        // are set then.
        const TFakeTranslation ru({{QStringLiteral("Ocean"), QStringLiteral("Океан")},
                                   {QStringLiteral("Template"), QStringLiteral("Шаблоны")},
                                   {QStringLiteral("Sample"), QStringLiteral("Образец")},
                                   {QStringLiteral("Wizard - New Project"), QStringLiteral("Мастер")}});
        TfmNewProjectWizard wizard;
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Мастер"));
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        // On the types tab "Sample" is still found under its English caption, although the
        // translation has an entry for it.
        QVERIFY(Find(tv, "Sample"));
        wizard.findChild<QTabBar*>("tcTemplates")->setCurrentIndex(1);
        QCOMPARE(Captions(tv), QStringList({"Шаблоны", "  Океан"}));
        tv->setCurrentItem(Find(tv, "Океан"));
        QVERIFY(wizard.Project());
        // Only the caption is translated; the loaded project keeps the name it was saved with.
        QCOMPARE(wizard.Project()->Name, QStringLiteral("Ocean"));
        QVERIFY(wizard.findChild<QPushButton*>("btnOK")->isEnabled());
    }

    void missingFoldersGiveTheRootOnly() {
        QTemporaryDir empty;
        // The program folder is swapped only while the wizard is built, and restored at once so
        // later tests still see the fixture.
        SetProgramFolder(empty.path());
        TfmNewProjectWizard wizard;
        SetProgramFolder(dir_.path());
        QCOMPARE(Captions(wizard.findChild<QTreeWidget*>("tv")), QStringList({"Template"}));
        QVERIFY(!wizard.findChild<QPushButton*>("btnOK")->isEnabled());
    }

    // Nothing is clipped or runs into its neighbour, at the usual font size and at a large one:
    // every caption gets the room it asks for inside the window, and the main blocks keep apart.
    void layoutKeepsControlsApart_data() {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("9 pt") << 9;
        QTest::newRow("20 pt") << 20;
    }
    void layoutKeepsControlsApart() {
        QFETCH(int, pointSize);
        const QFont appFont = QApplication::font();
        QFont big = appFont;
        big.setPointSize(pointSize);
        // The application font is changed before the wizard exists, so its layout is computed at
        // that size.
        QApplication::setFont(big);
        // Restores the font even when a failed check returns early from the test.
        const auto restore = qScopeGuard([&appFont] { QApplication::setFont(appFont); });
        TfmNewProjectWizard wizard;
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        // A loaded file switches to the page that has the project tree and the preview.
        tv->setCurrentItem(Find(tv, "Sample")); // the page with the project tree and the preview
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));

        // Maps each widget into wizard coordinates, so widgets with different parents can be
        // compared.
        const auto inWizard = [&wizard](const QWidget* w) {
            return QRect(w->mapTo(&wizard, QPoint(0, 0)), w->size());
        };
        QList<QWidget*> captions;
        for (QLabel* l : wizard.findChildren<QLabel*>())
            captions << l;
        for (QPushButton* b : wizard.findChildren<QPushButton*>())
            captions << b;
        for (QWidget* w : std::as_const(captions)) {
            // Widgets on the hidden page are skipped; only what is visible must fit.
            if (!w->isVisibleTo(&wizard))
                continue;
            // Both labels and buttons have a "text" property, which names the offender in the
            // failure message.
            const QString what = w->objectName() + u' ' + w->property("text").toString();
            QVERIFY2(wizard.rect().contains(inWizard(w)), qPrintable(what));
            QVERIFY2(w->width() >= w->minimumSizeHint().width() &&
                         w->height() >= w->minimumSizeHint().height(),
                     qPrintable(what));
        }

        QList<QWidget*> blocks{
            wizard.findChild<QWidget*>("tcTemplates"), tv,
            wizard.findChild<QWidget*>("pcProject"),   wizard.findChild<QWidget*>("btnOK"),
            wizard.findChild<QWidget*>("btnCancel"),   wizard.findChild<QWidget*>("btnHelp")};
        for (QFrame* f : wizard.findChildren<QFrame*>())
            if (f->frameShape() == QFrame::HLine)
                blocks << f;
        // Six named blocks plus the horizontal-line frames must make seven, so exactly one such
        // line is expected.
        QCOMPARE(blocks.size(), 7);
        for (qsizetype i = 0; i < blocks.size(); ++i)
            for (qsizetype j = i + 1; j < blocks.size(); ++j)
                QVERIFY2(!inWizard(blocks[i]).adjusted(-1, -1, 1, 1).intersects(inWizard(blocks[j])),
                         qPrintable(Name(blocks[i]) + QStringLiteral(" touches ") + Name(blocks[j])));
    }

    // On opening, the template tree has the focus and the arrow keys walk its templates at once,
    // each file loading as it is reached; OK follows the choice and the focus stays in the tree.
    void arrowKeysWalkTheTemplates() {
        TfmNewProjectWizard wizard;
        auto* tv = wizard.findChild<QTreeWidget*>("tv");
        auto* ok = wizard.findChild<QPushButton*>("btnOK");
        wizard.show();
        // The window is activated and waited for so the focus widget is the wizard's, not whatever
        // had it before.
        wizard.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
        QCOMPARE(QApplication::focusWidget(), tv);
        QCOMPARE(tv->currentItem()->text(0), QStringLiteral("Template"));

        struct Step {
            Qt::Key Key;
            const char* Caption;
            const char* Project; // the loaded template's own name; empty when nothing can start
        };
        // Up on the root and Down on the last item stay put; Down goes from the empty Broken
        // folder to CD and into its child Standard; Damaged and folders leave no project.
        const Step steps[] = {{Qt::Key_Up, "Template", ""},       {Qt::Key_Down, "Broken", ""},
                              {Qt::Key_Down, "CD", ""},           {Qt::Key_Down, "Standard", "Standard"},
                              {Qt::Key_Down, "a.b", "Dotted"},    {Qt::Key_Down, "Damaged", ""},
                              {Qt::Key_Down, "Sample", "Sample"}, {Qt::Key_Down, "Sample", "Sample"},
                              {Qt::Key_Up, "Damaged", ""},        {Qt::Key_Home, "Template", ""}};
        for (const Step& step : steps) {
            // Each key goes to the current focus widget, and the step then checks that the focus
            // is still the tree.
            QTest::keyClick(QApplication::focusWidget(), step.Key);
            const QString where = QStringLiteral("at %1").arg(QLatin1String(step.Caption));
            QVERIFY2(tv->currentItem() && tv->currentItem()->text(0) == QLatin1String(step.Caption),
                     qPrintable(where));
            QVERIFY2(QApplication::focusWidget() == tv, qPrintable(where));
            const QString project = QLatin1String(step.Project);
            // OK must be enabled exactly when a template loaded.
            QVERIFY2(ok->isEnabled() == !project.isEmpty(), qPrintable(where));
            QCOMPARE(wizard.Project() ? wizard.Project()->Name : QString(), project);
        }
    }

    // The wizard as the main window runs it, answered from the keyboard only: every key goes to
    // whatever has the focus, starting with the template tree. Return accepts wherever OK could;
    // on a folder or an unreadable file it leaves the wizard open; Escape always cancels.
    void keyboard_data() {
        using K = QList<QKeyCombination>;
        // The keypad modifier is kept so Enter from the number pad is tested apart from Return.
        const QKeyCombination keypadEnter = Qt::KeypadModifier | Qt::Key_Enter;
        const QKeyCombination backtab = Qt::ShiftModifier | Qt::Key_Tab;
        const Qt::Key down = Qt::Key_Down;
        QTest::addColumn<K>("keys");
        QTest::addColumn<TOutcome>("outcome");
        // What was handed over: the template's own name, then the label and version chosen in it.
        QTest::addColumn<QString>("chosen");

        // End reaches the last item, Sample.
        QTest::newRow("Return on a template")
            << K{Qt::Key_End, Qt::Key_Return} << TOutcome::Accepted << "Sample/Label0/V0";
        // Four Downs pass Broken, CD and Standard and stop on a.b, whose project is named Dotted.
        QTest::newRow("keypad Enter on a template")
            << K{down, down, down, down, keypadEnter} << TOutcome::Accepted << "Dotted/Label0/V0";
        // The first label of this template has no versions, so none is chosen.
        QTest::newRow("Return on the root folder, then on a template")
            << K{Qt::Key_Return, down, down, down, Qt::Key_Return} << TOutcome::Accepted << "Standard";
        // End then Up lands on Damaged; Return must not close the wizard when nothing loaded.
        QTest::newRow("Return on an unreadable template")
            << K{Qt::Key_End, Qt::Key_Up, Qt::Key_Return} << TOutcome::Open << "";
        // Tab moves into the workspace tree, and End picks its last node, V1 under Label1.
        QTest::newRow("Return in the project tree")
            << K{down, down, down, Qt::Key_Tab, Qt::Key_End, Qt::Key_Return} << TOutcome::Accepted
            << "Standard/Label1/V1";
        // Backtab leaves the tree for the tab bar, Right switches to the themes tab, and Tab
        // returns to the tree where Down reaches Ocean.
        QTest::newRow("Return on a theme chosen by keys")
            << K{backtab, Qt::Key_Right, Qt::Key_Tab, down, Qt::Key_Return} << TOutcome::Accepted
            << "Ocean/Label0/V0";
        // With the root chosen OK is disabled, so Tab from the tree lands on Cancel.
        QTest::newRow("Return on the focused Cancel button")
            << K{Qt::Key_Tab, Qt::Key_Return} << TOutcome::Cancelled << "";
        // Escape cancels even with nothing chosen.
        QTest::newRow("Escape") << K{Qt::Key_Escape} << TOutcome::Cancelled << "";
        QTest::newRow("Escape with a template chosen")
            << K{Qt::Key_End, Qt::Key_Escape} << TOutcome::Cancelled << "";
        QTest::newRow("Escape in the project tree")
            << K{down, down, down, Qt::Key_Tab, Qt::Key_Escape} << TOutcome::Cancelled << "";
    }
    void keyboard() {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(TOutcome, outcome);
        QFETCH(QString, chosen);
        // Filled inside the modal callback, while the wizard still exists, and checked after
        // ExecuteNewProjectWizard returns.
        bool stillOpen = false;
        const TMediaProject* loaded = nullptr;
        QString loadedName;
        fixture::WhenModal([&](QWidget* w) {
            // Whatever fails below, the wizard must close, or the run would never return.
            const auto close = qScopeGuard([w] {
                // Rejects only if the keys left the wizard open, as in the Open rows, or a check
                // failed early; an accepted or cancelled wizard is already hidden.
                if (w->isVisible())
                    static_cast<QDialog*>(w)->reject();
            });
            auto* wizard = qobject_cast<TfmNewProjectWizard*>(w);
            QVERIFY(wizard);
            // Waits for the wizard to be active so the keys reach its focus widget.
            QVERIFY(QTest::qWaitForWindowActive(w));
            QCOMPARE(QApplication::focusWidget(), w->findChild<QTreeWidget*>("tv"));
            QVERIFY2(Press(keys), "a key found nothing with the focus");
            stillOpen = w->isVisible();
            loaded = wizard->Project();
            loadedName = loaded ? loaded->Name : QString();
        });
        // Runs the wizard modally; the callback above fires once it is shown.
        const TNewProjectChoice choice = ExecuteNewProjectWizard(nullptr);
        QCOMPARE(stillOpen, outcome == TOutcome::Open);
        QCOMPARE(bool(choice.Project), outcome == TOutcome::Accepted);
        if (outcome != TOutcome::Accepted) {
            QVERIFY(!choice.Version);
            return;
        }
        // The handed-over project is the very object the wizard loaded, now renamed "New Project".
        QCOMPARE(choice.Project.get(), loaded);
        QCOMPARE(choice.Project->Name, QStringLiteral("New Project"));
        const QString version = VersionPath(*choice.Project, choice.Version);
        // With no version chosen, the expected value is the template name alone, as in the
        // "Standard" row; otherwise e.g. "Standard" + "/" + "Label1/V1".
        QCOMPARE(version.isEmpty() ? loadedName : loadedName + u'/' + version, chosen);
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
            // Standard is chosen first, because V1 exists only in its workspace tree.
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
        // The returned project carries no file name.
        QVERIFY(choice.Project->FileName.isEmpty());
        // The chosen version is a pointer into the returned project, not into a separate copy of
        // the template.
        QCOMPARE(choice.Version, choice.Project->ObjectAt(0)->LabelAt(1)->VersionAt(1));
    }

    // "Blank label on a stock...": the catalogue, then a project of one empty label on the product
    // chosen; cancelling the catalogue leaves the wizard open as it was.
    void blankLabelOnAStock_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void blankLabelOnAStock() {
        QFETCH(bool, accept);
        bool stillOpen = false;
        // The outer callback handles the wizard; the inner one, registered before the Blank Label
        // button is clicked, handles the label dialog that button opens.
        fixture::WhenModal([&](QWidget* w) {
            const auto close = qScopeGuard([w] {
                if (w->isVisible())
                    static_cast<QDialog*>(w)->reject();
            });
            fixture::WhenModal([accept](QWidget* d) {
                auto* dialog = qobject_cast<TfmLabelProperties*>(d);
                QVERIFY(dialog);
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Blank Label"));
                QCOMPARE(dialog->edtName->text(), QStringLiteral("Label"));
                QTest::keyClicks(dialog->edtSearch, "avery 5160");
                QVERIFY(fixture::ClickStock(*dialog, QStringLiteral("5160 \u2014 Address Labels")));
                (accept ? dialog->btnOK : dialog->btnCancel)->click();
            });
            w->findChild<QPushButton*>("btnBlankLabel")->click();
            // Read once the label dialog has returned: accepting it closes the wizard, cancelling
            // leaves it open.
            stillOpen = w->isVisible();
        });
        const TNewProjectChoice choice = ExecuteNewProjectWizard(nullptr);
        QCOMPARE(stillOpen, !accept);
        QCOMPARE(bool(choice.Project), accept);
        if (!accept)
            return;
        QCOMPARE(choice.Project->Name, QStringLiteral("New Project"));
        QVERIFY(choice.Project->FileName.isEmpty());
        QCOMPARE(choice.Project->ObjectCount(), 1);
        const TMediaLabel* label = choice.Project->ObjectAt(0)->LabelAt(0);
        QCOMPARE(label->Name, QStringLiteral("Label"));
        QCOMPARE(label->VersionCount(), 1);
        QCOMPARE(choice.Version, label->VersionAt(0));
        // A blank label starts with a single version holding no draw objects.
        QCOMPARE(choice.Version->DrawObjects->Count(), 0);
        QCOMPARE(label->Body->ProductName, QStringLiteral("Avery 5160 \u2014 Address Labels"));
        // The sheet layout and paper come from the catalogue product that was clicked.
        QCOMPARE(label->Body->OriginCount(), 30);
        QCOMPARE(label->Body->PaperName, QStringLiteral("US Letter"));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
