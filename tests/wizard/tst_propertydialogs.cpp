/*
 * Drives the label, version and project property dialogs the way a user does, in a temporary
 * program folder that holds a known set of label templates. initTestCase builds that folder,
 * points the stock catalogue and settings there, and fixes the locale so number and message texts
 * can be compared exactly. Tests that go through an Execute... function register a WhenModal
 * answer first, because the call blocks until the dialog closes. Other tests build the dialog
 * themselves and click its buttons. Checks are made both on what the dialog shows and on what OK
 * or Cancel writes back to the project objects.
 */
#include "WizardFixtures.h"

#include "base/Exceptions.h"
#include "stock/StockCatalogue.h"
#include "wizard/ColorButton.h"
#include "wizard/PreviewBox.h"
#include "wizard/WizardUtils.h"
#include "wizard/uLabelProperties.h"
#include "wizard/uProjectProperties.h"
#include "wizard/uVersionProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

class TestPropertyDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // This is the labels folder inside the temporary directory. It ends with a separator, because
    // file names are appended to it directly.
    QString labels_;
    // This is a 12 × 7 PNG written in initTestCase, used as a version's background picture.
    QString picture_;

    // Returns the texts of a combo box's entries in order.
    QStringList Items(const QComboBox* Box) {
        QStringList out;
        for (int i = 0; i < Box->count(); ++i)
            out << Box->itemText(i);
        return out;
    }

  private slots:
    // Four files go into the labels folder: two valid bodies, a 2048-byte file of junk with the
    // template extension, and a text file. SetProgramFolder makes the dialogs look for stock in
    // this folder. The environment variables keep the user data and settings inside the temporary
    // directory.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The English locale fixes the thousands separator and the wording that the tests compare
        // against.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        labels_ = dir_.filePath(QString::fromLatin1(LabelsFolder));
        QDir().mkpath(labels_);
        SaveBody(*fixture::Body(120, 120, "Round stock"), labels_ + "Round.zvt");
        SaveBody(*fixture::Body(90, 50, "Big stock"), labels_ + "label.big.zvt");
        fixture::WriteBytes(labels_ + "Damaged.zvt", QByteArray(2048, 'x'));
        fixture::WriteBytes(labels_ + "notes.txt", "not a template");
        SetProgramFolder(dir_.path());
        // No database and an empty folder of the user's: the catalogue is our own stock alone.
        QDir().mkpath(dir_.filePath("no-database"));
        TStockCatalogue::SetDatabaseFolder(dir_.filePath("no-database"));
        qputenv("XDG_DATA_HOME", dir_.filePath("home").toLocal8Bit());
        qputenv("ZARVELLO_SETTINGS", dir_.filePath("Zarvello.ini").toLocal8Bit());
        QImage picture(12, 7, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        picture_ = dir_.filePath("back.png");
        QVERIFY(picture.save(picture_));
    }
    void cleanupTestCase() {
        // Resetting both folders keeps the global state from leaking into later test programs.
        SetProgramFolder({});
        TStockCatalogue::SetDatabaseFolder({});
    }

    // ---- label dialog

    // Our own stock beside the program is the Part's list of templates: names without the
    // extension, by name, nothing chosen. Without the database, the dialog says where more comes from.
    void newLabelListsOurStock() {
        // The rows expected are: a heading that cannot be selected, then the templates with their
        // extension removed. notes.txt is not among them. Only the last extension is stripped, as
        // "label.big" shows, and the sort ignores case, which puts "label.big" between "Damaged"
        // and "Round".
        TfmLabelProperties dialog;
        dialog.PrepareNew();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Label"));
        const QAbstractItemModel* m = dialog.lvStock->model();
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, 0).data().toString();
        QCOMPARE(rows, QStringList({"Zarvello stock", "Damaged", "label.big", "Round"}));
        QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsSelectable));
        QVERIFY(!dialog.Body());
        QVERIFY(!dialog.cmbTemplate->isVisible());
        QVERIFY(dialog.chkPrintable->isChecked());
        QVERIFY(dialog.lblCatalogue->text().contains(QStringLiteral("glabels-data")));

        // Choosing a row loads the body from the template, so the name comes from inside the file
        // and not from the file name. The preview becomes ready, and the sheet text shows the
        // body's size.
        QVERIFY(fixture::ClickStock(dialog, "label.big"));
        QVERIFY(dialog.Body());
        QCOMPARE(dialog.Body()->Name, QStringLiteral("Big stock"));
        QCOMPARE(dialog.TemplateFile(), labels_ + "label.big.zvt");
        QVERIFY(dialog.pw->Ready());
        QCOMPARE(dialog.lblSheet->text(), QStringLiteral("1 per sheet, 90 \u00D7 50 mm"));
        // A heading chooses nothing.
        const QRect heading = dialog.lvStock->visualRect(m->index(0, 0));
        // Clicking the heading must leave the previous choice in place.
        QTest::mouseClick(dialog.lvStock->viewport(), Qt::LeftButton, {}, heading.center());
        QCOMPARE(dialog.Body()->Name, QStringLiteral("Big stock"));
        fixture::Screenshot(&dialog, "label-new");
    }

    // The expected text comes from loading the damaged file directly, so the test follows whatever
    // message the reader gives. While that template is chosen, OK stays disabled and Body is null.
    // Picking a good template afterwards clears both the message and the block.
    void damagedLabelTemplateShowsTheReadersMessage() {
        QString expected;
        try {
            LoadBody(labels_ + "Damaged.zvt");
        } catch (const TException& e) {
            expected = e.Message();
        }
        QVERIFY(!expected.isEmpty());
        TfmLabelProperties dialog;
        dialog.PrepareNew();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(fixture::ClickStock(dialog, "Damaged"));
        QCOMPARE(dialog.pw->Message(), expected);
        QVERIFY(!dialog.btnOK->isEnabled());
        QVERIFY(!dialog.Body());
        QVERIFY(fixture::ClickStock(dialog, "Round"));
        QVERIFY(dialog.btnOK->isEnabled() && dialog.Body() && dialog.pw->Message().isEmpty());
    }

    // Ctrl+F from anywhere in the dialog goes to the catalogue's search.
    void findKeyGoesToTheSearch() {
        TfmLabelProperties dialog;
        dialog.PrepareNew();
        dialog.show();
        // Key events go to the active window, so being exposed is not enough here. QTRY_VERIFY
        // waits for the focus change to arrive.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.edtName->setFocus();
        QTest::keyClick(dialog.edtName, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(dialog.edtSearch->hasFocus());
    }

    // An empty stock value means no template gets picked. A name made only of spaces counts as no
    // name. An empty message means OK is expected to accept.
    void okNeedsNameAndTemplate_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("message");
        QTest::newRow("name, no template") << "Front"
                                           << ""
                                           << "Choose the label's stock.";
        QTest::newRow("template, no name") << ""
                                           << "Round"
                                           << "Enter a name for the label.";
        QTest::newRow("template, blank name") << "   "
                                              << "Round"
                                              << "Enter a name for the label.";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "Enter a name for the label and choose its stock.";
        QTest::newRow("both") << "Front"
                              << "Round"
                              << "";
    }
    void okNeedsNameAndTemplate() {
        QFETCH(QString, name);
        QFETCH(QString, stock);
        QFETCH(QString, message);
        const bool accepted = message.isEmpty();
        TfmLabelProperties dialog;
        dialog.PrepareNew();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.edtName->setText(name);
        if (!stock.isEmpty())
            QVERIFY(fixture::ClickStock(dialog, stock));
        // The warning box is modal, so the answer is registered before clicking OK. Clicking its
        // Ok button lets the click on btnOK return. When the input is valid no box opens, so
        // nothing is registered.
        QString warning;
        if (!accepted)
            fixture::WhenModal([&warning](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box)
                    return;
                warning = box->text();
                box->button(QMessageBox::Ok)->click();
            });
        dialog.btnOK->click();
        // A refused OK leaves the dialog open with its result still Rejected.
        QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(warning, message);
    }

    void executeNewLabel_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void executeNewLabel() {
        QFETCH(bool, accept);
        // The item starts with two labels. An accepted dialog appends the new one as the third, at
        // index 2.
        auto project = fixture::Project("P", {1, 1});
        TMediaObject& item = *project->ObjectAt(0);
        // This runs inside the event loop of the blocking Execute call. A failing QVERIFY here
        // records the failure and returns from the lambda only.
        fixture::WhenModal([accept](QWidget* w) {
            auto* dialog = qobject_cast<TfmLabelProperties*>(w);
            QVERIFY(dialog);
            dialog->edtName->setText("Back");
            dialog->txtDescr->setPlainText("The back of the box");
            dialog->chkPrintable->setChecked(false);
            QVERIFY(fixture::ClickStock(*dialog, "Round"));
            (accept ? dialog->btnOK : dialog->btnCancel)->click();
        });
        TMediaLabel* label = ExecuteNewLabel(nullptr, item);
        QCOMPARE(bool(label), accept);
        QCOMPARE(item.LabelCount(), accept ? 3 : 2);
        if (!accept)
            return;
        QCOMPARE(item.LabelAt(2), label);
        QCOMPARE(label->Name, QStringLiteral("Back"));
        QCOMPARE(label->Description, QStringLiteral("The back of the box"));
        QVERIFY(!label->Printable);
        QVERIFY(label->Body);
        QCOMPARE(label->Body->Name, QStringLiteral("Round stock"));
        QCOMPARE(label->Body->ClipperCount(), 4);
        QCOMPARE(label->VersionCount(), 1);
        const TMediaVersion* version = label->VersionAt(0);
        // The new label gets one empty version, with the names the test expects.
        QCOMPARE(version->Name, QStringLiteral("NewVersion2"));
        QCOMPARE(version->Description, QStringLiteral("Description2"));
        QCOMPARE(version->Label, label);
        QVERIFY(version->DrawObjects && version->DrawObjects->Count() == 0);
    }

    void labelProperties_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void labelProperties() {
        QFETCH(bool, accept);
        auto project = fixture::Project("P");
        // The fixture label is called "Label0", is printable, and has a body named "Stock". Those
        // are the values the dialog is expected to show.
        TMediaLabel& label = *project->ObjectAt(0)->LabelAt(0);
        label.Description = "Old";
        fixture::WhenModal([accept](QWidget* w) {
            auto* dialog = qobject_cast<TfmLabelProperties*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Label Properties"));
            QCOMPARE(dialog->edtName->text(), QStringLiteral("Label0"));
            QCOMPARE(dialog->txtDescr->toPlainText(), QStringLiteral("Old"));
            QVERIFY(dialog->chkPrintable->isChecked());
            // For an existing label the stock is shown in a disabled combo box and cannot be
            // changed. The body is kept, whatever button is pressed.
            QCOMPARE(dialog->cmbTemplate->currentText(), QStringLiteral("Stock"));
            QVERIFY(!dialog->cmbTemplate->isEnabled());
            QVERIFY(dialog->pw->Ready());
            fixture::Screenshot(dialog, "label-properties");
            dialog->edtName->setText("Renamed");
            dialog->txtDescr->setPlainText("New");
            dialog->chkPrintable->setChecked(false);
            (accept ? dialog->btnOK : dialog->btnCancel)->click();
        });
        QCOMPARE(ExecuteLabelProperties(nullptr, label), accept);
        QCOMPARE(label.Name, accept ? QStringLiteral("Renamed") : QStringLiteral("Label0"));
        QCOMPARE(label.Description, accept ? QStringLiteral("New") : QStringLiteral("Old"));
        // Printable starts out true and the dialog clears it. So after OK it is false, and after
        // Cancel it is still true.
        QCOMPARE(label.Printable, !accept);
        QVERIFY(label.Body);
    }

    // ---- version dialog

    void versionDialogShowsTheVersion_data() {
        // kind is the BackgroundKind value, and radio is the object name of the radio button it
        // should check. Only the controls that belong to the chosen kind are enabled.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("radio");
        QTest::newRow("none") << 0 << "rbNone";
        QTest::newRow("solid") << 1 << "rbSolid";
        QTest::newRow("image") << 2 << "rbImage";
    }
    void versionDialogShowsTheVersion() {
        QFETCH(int, kind);
        QFETCH(QString, radio);
        auto version = fixture::Version("Front");
        version->BackgroundKind = kind;
        version->BackgroundColor = 0x123456;
        version->BackgroundAlpha = 77;
        version->BackgroundMode = 6;
        // The dialog is built but never shown, so the test reads its initial state without running
        // it.
        TfmVersionProperties dialog(nullptr, *version);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Version properties"));
        QCOMPARE(dialog.edtName->text(), QStringLiteral("Front"));
        QVERIFY(dialog.findChild<QRadioButton*>(radio)->isChecked());
        QCOMPARE(dialog.cmbColor->isEnabled(), kind == 1);
        QCOMPARE(dialog.edtAlpha->isEnabled(), kind == 1);
        QCOMPARE(dialog.sbImage->isEnabled(), kind == 2);
        QCOMPARE(dialog.cmbFit->isEnabled(), kind == 2);
        if (kind == 1)
            QVERIFY(dialog.cmbColor->Color() == 0x123456u && dialog.edtAlpha->value() == 77);
        if (kind == 2)
            QCOMPARE(dialog.cmbFit->currentText(), QStringLiteral("Tile Flip Horizontal"));
        QCOMPARE(dialog.cmbFit->count(), 8);
        fixture::Screenshot(&dialog, "version-" + radio);
    }

    // The picture chosen with "Browse" survives a trip to "Solid" and back; OK writes everything.
    void versionDialogKeepsThePicture() {
        auto version = fixture::Version("Front");
        TfmVersionProperties dialog(nullptr, *version);
        dialog.show();
        // Switching to Solid and back must not lose the picture path or the fit index.
        dialog.rbImage->click();
        dialog.SetPictureFile(picture_);
        dialog.cmbFit->setCurrentIndex(4);
        dialog.rbSolid->click();
        QVERIFY(dialog.cmbColor->isEnabled() && !dialog.sbImage->isEnabled());
        dialog.edtAlpha->setValue(128);
        dialog.cmbColor->SetColor(0x00FF00);
        dialog.rbImage->click();
        QCOMPARE(dialog.PictureFile(), picture_);
        QCOMPARE(dialog.cmbFit->currentIndex(), 4);
        dialog.edtName->setText("Back");
        // OK writes the fields of every kind, not only the chosen one: the colour and alpha set
        // while on Solid are stored along with the picture.
        dialog.btnOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(version->Name, QStringLiteral("Back"));
        QCOMPARE(version->BackgroundKind, 2);
        QCOMPARE(version->BackgroundMode, 4);
        QCOMPARE(version->BackgroundAlpha, 128);
        QCOMPARE(version->BackgroundColor, 0x00FF00u);
        QVERIFY(version->BackgroundImage);
        QCOMPARE(version->BackgroundImage->size(), QSize(12, 7));
    }

    void versionDialogCancelAndNone() {
        auto version = fixture::Version("Front");
        version->BackgroundKind = 2;
        version->SetBackgroundImage(picture_);
        // The name change and the switch to Solid are made, but Cancel must leave both as they
        // were.
        fixture::WhenModal([this](QWidget* w) {
            auto* dialog = qobject_cast<TfmVersionProperties*>(w);
            QVERIFY(dialog);
            dialog->edtName->setText("Changed");
            dialog->rbSolid->click();
            dialog->btnCancel->click();
        });
        QVERIFY(!ExecuteVersionProperties(nullptr, *version));
        QCOMPARE(version->Name, QStringLiteral("Front"));
        QCOMPARE(version->BackgroundKind, 2);

        // "None" keeps the picture: it is only not drawn.
        fixture::WhenModal([](QWidget* w) {
            auto* dialog = qobject_cast<TfmVersionProperties*>(w);
            QVERIFY(dialog);
            dialog->rbNone->click();
            dialog->btnOK->click();
        });
        QVERIFY(ExecuteVersionProperties(nullptr, *version));
        QCOMPARE(version->BackgroundKind, 0);
        QVERIFY(version->BackgroundImage && !version->BackgroundImage->isNull());
    }

    // ---- project dialog

    void sizeAndTimeTexts() {
        // 1536 / 1024 gives 1.50 KB, and 123456789 / 1048576 gives 117.74 MB. Both keep the exact
        // byte count with thousands separators.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(FileSizeText(1536), QStringLiteral("1.50 KB (1,536 bytes)"));
        QCOMPARE(FileSizeText(0), QStringLiteral("0.00 KB (0 bytes)"));
        QCOMPARE(FileSizeText(123456789), QStringLiteral("117.74 MB (123,456,789 bytes)"));
        QCOMPARE(PermissionsText(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                 QFileDevice::ReadOther),
                 QStringLiteral("rw-r--r--"));
        // The C locale is set before the time checks, so month names and the time layout do not
        // depend on the machine.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(FileTimeText(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::UTC)),
                 QStringLiteral("5 March 2026,  14:07:09"));
        // Shown as the file system keeps it, in UTC.
        QCOMPARE(FileTimeText(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::OffsetFromUTC, 3600)),
                 QStringLiteral("5 March 2026,  13:07:09"));
        // A null date time gives an empty text.
        QVERIFY(FileTimeText({}).isEmpty());
    }

    // The file type comes from the extension and ignores case, so ".ZVT" is still a template. An
    // unknown extension gives an empty type.
    void projectFileFacts_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("project") << "facts.zvp"
                                 << "Zarvello Project" << false;
        QTest::newRow("template, read only") << "facts.ZVT"
                                             << "Zarvello Template" << true;
        QTest::newRow("other extension") << "facts.bin"
                                         << "" << false;
    }
    void projectFileFacts() {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QFETCH(bool, readOnly);
        const QString path = dir_.filePath(file);
        fixture::WriteBytes(path, QByteArray(1536, '\0'));
        if (readOnly)
            QFile::setPermissions(path, QFileDevice::ReadOwner);
        TMediaProject project;
        project.Name = "Ignored";
        project.FileName = path;
        TfmProjectProperties dialog(nullptr, project);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Project properties"));
        // The dialog shows the file's name, not the project's Name.
        QCOMPARE(dialog.lblName->text(), file);
        QCOMPARE(dialog.lblType->text(), type);
        QCOMPARE(dialog.lblLocation->text(), QFileInfo(path).absolutePath() + "/");
        QCOMPARE(dialog.lblSize->text(), FileSizeText(1536));
        QVERIFY(dialog.lblDosName->text().startsWith(QFileInfo(path).owner()));
        if (readOnly)
            QCOMPARE(dialog.lblPermissions->text(), QStringLiteral("r--------"));
        QCOMPARE(dialog.lblModified->text(), FileTimeText(QFileInfo(path).lastModified()));
        QVERIFY(!dialog.lblCreated->text().isEmpty() && !dialog.lblAccessed->text().isEmpty());
        QCOMPARE(dialog.chkReadOnly->isChecked(), readOnly);
        // The attribute check boxes only show the file's state and cannot be edited.
        QVERIFY(!dialog.chkReadOnly->isEnabled() && !dialog.chkHidden->isEnabled());
        QVERIFY(!dialog.btnHelp->isVisibleTo(&dialog));
        if (QTest::currentDataTag() == QLatin1String("project"))
            fixture::Screenshot(&dialog, "project-general");
    }

    // A project that was never saved shows its own Name. A project whose file is gone shows the
    // file name. In both cases every fact about the file stays empty.
    void projectWithoutFile_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("never saved") << ""
                                     << "Draft";
        QTest::newRow("file gone") << dir_.filePath("gone.zvp") << "gone.zvp";
    }
    void projectWithoutFile() {
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        TMediaProject project;
        project.Name = "Draft";
        project.FileName = fileName;
        TfmProjectProperties dialog(nullptr, project);
        QCOMPARE(dialog.lblName->text(), shown);
        for (const QLabel* l : {dialog.lblType, dialog.lblLocation, dialog.lblSize, dialog.lblDosName,
                                dialog.lblCreated, dialog.lblModified, dialog.lblAccessed})
            QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
        for (const QCheckBox* c : {dialog.chkReadOnly, dialog.chkArchive, dialog.chkHidden, dialog.chkSystem})
            QVERIFY(!c->isChecked());
    }

    void projectSummary_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void projectSummary() {
        QFETCH(bool, accept);
        TMediaProject project;
        project.Title = "Old title";
        project.Comments = "Old comments";
        // The six line edits are filled with v0 to v5 in a fixed order. Comparing the project
        // fields in that same order checks that each edit is written to its own field.
        fixture::WhenModal([accept](QWidget* w) {
            auto* dialog = qobject_cast<TfmProjectProperties*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->edtTitle->text(), QStringLiteral("Old title"));
            QCOMPARE(dialog->txtComments->toPlainText(), QStringLiteral("Old comments"));
            int n = 0;
            for (QLineEdit* e : {dialog->edtTitle, dialog->edtSubject, dialog->edtAuthor, dialog->edtCompany,
                                 dialog->edtCategory, dialog->edtKeywords})
                e->setText(QStringLiteral("v%1").arg(n++));
            dialog->txtComments->setPlainText("line 1\nline 2");
            if (accept) {
                // This changes to the dialog's second page, to take the screenshot of the summary
                // fields.
                dialog->pcProperties->setCurrentIndex(1);
                fixture::Screenshot(dialog, "project-summary");
            }
            (accept ? dialog->btnOK : dialog->btnCancel)->click();
        });
        QCOMPARE(ExecuteProjectProperties(nullptr, project), accept);
        // Cancel must leave the old values and also leave empty fields empty.
        if (!accept) {
            QCOMPARE(project.Title, QStringLiteral("Old title"));
            QCOMPARE(project.Comments, QStringLiteral("Old comments"));
            QVERIFY(project.Subject.isEmpty());
            return;
        }
        QCOMPARE(QStringList({project.Title, project.Subject, project.Author, project.Company,
                              project.Category, project.Keywords}),
                 QStringList({"v0", "v1", "v2", "v3", "v4", "v5"}));
        QCOMPARE(project.Comments, QStringLiteral("line 1\nline 2"));
    }
};

QTEST_MAIN(TestPropertyDialogs)
#include "tst_propertydialogs.moc"
