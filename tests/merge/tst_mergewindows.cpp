// What the user sees of a merge: the data dialog (its table read as it scrolls, the ticks, the
// messages for damaged files, what OK stores) and the label window's record bar, driven through
// their buttons.
#include "../view/LabelWindowFixture.h"

#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "merge/MergeRecords.h"
#include "merge/uMerge.h"
#include "merge/uMergeBar.h"
#include "text/oDrawRichText.h"

#include "richtext/RtfReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Missing parent folders are created first, so a path like lists/people.tsv can be written; a
// failing QVERIFY here returns from this helper, not from the calling test.
void WriteFile(const QString& Path, const QByteArray& Bytes) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile f(Path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

QByteArray People() {
    // Three records after a header line, with CRLF line ends, so the reader is exercised on
    // Windows line breaks.
    return "Name,City\r\nAlice,Oslo\r\nBob,Rome\r\nCarol,Lima\r\n";
}

// A file of Count records "Person n,Town n".
QByteArray ManyPeople(int Count) {
    // For example, Count 2 gives the header, then "Person 1,Town 1" and "Person 2,Town 2", each
    // ending in a bare LF.
    QByteArray out = "Name,City\n";
    for (int i = 1; i <= Count; ++i)
        out += "Person " + QByteArray::number(i) + ",Town " + QByteArray::number(i) + "\n";
    return out;
}

// Rich text of one line in Arial 24 pt; braces are RTF's own, so a field's are escaped.
QByteArray RtfLine(const QByteArray& Text) {
    QByteArray escaped = Text;
    // "${Name}" becomes "$\{Name\}", so RTF keeps the braces as text instead of opening a group.
    escaped.replace("{", "\\{").replace("}", "\\}");
    // \fs counts half points, so 48 gives the 24 pt size.
    return R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\pard\f0\fs48 )" + escaped + R"(\par})";
}

QString PlainOf(const QByteArray& Rtf) {
    QTextDocument doc;
    // A fixed marker instead of an empty string, so a parse failure cannot pass a comparison
    // against empty text.
    if (!ReadRtf(std::string_view(Rtf.constData(), std::size_t(Rtf.size())), doc))
        return QStringLiteral("<not RTF>");
    return doc.toPlainText().trimmed();
}

// The text the label window shows for its first rich text.
QString ShownText(TfmChild& W) {
    // The merged copy is preferred when the window has one, so the result shows record values;
    // otherwise the objects as stored, fields included, are read, and an empty string comes back
    // when there is no rich text.
    const TDrawObjects* merged = W.MergedObjects();
    const TDrawObjects* list = merged ? merged : W.Objects();
    for (const auto& o : list->Objects)
        if (const auto* rich = dynamic_cast<const TDrawRichText*>(o.get()))
            return PlainOf(rich->RtfText);
    return {};
}

// A rich text of one line across the top of the fixture's label.
TDrawRichText* AddText(TLabelWindowFixture& F, const QByteArray& Text) {
    // The list takes ownership on Add; the returned raw pointer stays usable while the list holds
    // the object.
    auto text = std::make_unique<TDrawRichText>(&F.list());
    text->X = 10;
    text->Y = 10;
    text->Width = 100;
    text->Height = 20;
    text->SetRtfText(RtfLine(Text));
    TDrawRichText* raw = text.get();
    F.list().Add(std::move(text));
    return raw;
}

// Runs ExecuteMerge with Steps done on the dialog once it is up; returns what ExecuteMerge did.
bool RunMergeDialog(TMediaProject& P, const std::function<void(TfmMerge&)>& Steps) {
    // A zero-delay timer runs once the event loop turns, which happens inside the modal dialog's
    // own loop started by ExecuteMerge, so the dialog is already the active modal widget when
    // Steps run.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfmMerge*>(QApplication::activeModalWidget());
        QVERIFY(d);
        Steps(*d);
    });
    // The result tells whether OK stored something; the timer's steps must close the dialog or
    // this call does not return.
    return ExecuteMerge(nullptr, P.Merge, P.MergeSkipped, P.FileName);
}

} // namespace

class TestMergeWindows : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives the file's bytes, whether the first line holds column names, how many rows
    // the table should show, and phrases the message must contain.
    void dialogExplainsDamagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("says");
        QTest::newRow("good") << People() << true << 3 << QStringList{"3 records", "${Name}, ${City}"};
        QTest::newRow("unterminated quote") << QByteArray("Name,City\nAnn,Oslo\n\"Bob,Rome\nCid,Lima\n")
                                            << true << 1 << QStringList{"Line 3", "not closed"};
        // The length 20 is passed because the bytes hold NULs, which would otherwise cut the
        // literal short.
        QTest::newRow("not text") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20) << true << 0
                                  << QStringList{"cannot be read", "Line 3", "not text"};
        QTest::newRow("100,000 empty lines, names expected")
            << QByteArray(100'000, '\n') << true << 0
            << QStringList{"Line 100001", "no line of column names"};
        QTest::newRow("100,000 empty lines, no names")
            << QByteArray(100'000, '\n') << false << 0 << QStringList{"0 records", "100000 empty lines"};
        QTest::newRow("row longer than the names")
            << QByteArray("Name\nAnn\nBob,Extra\nCid\n") << true << 2 << QStringList{"2 records", "line 3"};
        // Without a names line, fields are numbered from 1 and the separator is found to be a
        // semicolon.
        QTest::newRow("no names: numbered fields")
            << QByteArray("Ann;Oslo\nBob;Rome\n") << false << 2 << QStringList{"semicolon", "${1}, ${2}"};
    }
    void dialogExplainsDamagedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, header);
        QFETCH(int, rows);
        QFETCH(QStringList, says);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("data.csv"));
        WriteFile(file, bytes);
        TMediaProject p;
        TfmMerge d(p.Merge, p.MergeSkipped, p.FileName);
        // The header setting is applied before the file is chosen, so the read uses it.
        d.chkHeader->setChecked(header);
        d.ChooseFile(file);
        QCOMPARE(d.Model()->rowCount(), rows);
        for (const QString& s : says)
            QVERIFY2(d.lblMessage->text().contains(s), qPrintable(d.lblMessage->text()));
    }

    void tableReadsMoreAsItScrolls() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("many.csv"));
        WriteFile(file, ManyPeople(2'500));
        TMediaProject p;
        TfmMerge d(p.Merge, p.MergeSkipped, p.FileName);
        // Shown so the table view lays out and can be scrolled; further reading is tied to
        // scrolling.
        d.show();
        d.ChooseFile(file);
        // The 2,500 records arrive 1,000 at a time: 1,000, then 2,000 after a scroll, then the
        // last 500 for 2,500.
        QCOMPARE(d.Model()->rowCount(), 1000);
        QVERIFY(d.lblMessage->text().contains(QStringLiteral("first 1000 records")));
        d.sgRecords->scrollToBottom();
        // QTRY_COMPARE waits, since the next batch may arrive through the event loop rather than
        // during the scroll call.
        QTRY_COMPARE(d.Model()->rowCount(), 2000);
        QCOMPARE(d.Model()->index(1999, 0).data().toString(), QStringLiteral("Person 2000"));
        d.sgRecords->scrollToBottom();
        QTRY_COMPARE(d.Model()->rowCount(), 2500);
        // AtEnd confirms no further batch remains to be read.
        QVERIFY(d.Model()->AtEnd());
    }

    void okStoresTheSourceAndTheTicks() {
        QTemporaryDir dir;
        const QString projectFile = dir.filePath(QStringLiteral("labels.zvp"));
        const QString data = dir.filePath(QStringLiteral("lists/people.tsv"));
        WriteFile(data, "Name\tCity\nAlice\tOslo\nBob\tRome\nCarol\tLima\n");
        // A config with an empty path and a real undo manager are installed for this scope, so
        // storing a merge shows up as a project change.
        TConfig config{QString()};
        TUndoMngr undo;
        TServicesScope scope{{&config, &undo, nullptr}};
        TMediaProject p;
        p.FileName = projectFile;
        // Undo starts clean, so IsClean afterwards tells whether the dialog changed the project.
        undo.SetClean();

        // Cancel changes nothing.
        QVERIFY(!RunMergeDialog(p, [&](TfmMerge& d) {
            d.ChooseFile(data);
            QTest::mouseClick(d.btnCancel, Qt::LeftButton);
        }));
        QVERIFY(p.Merge.Empty());
        QVERIFY(undo.IsClean());

        // Record 2 unticked with the keyboard, as a user does in the table.
        QVERIFY(RunMergeDialog(p, [&](TfmMerge& d) {
            d.ChooseFile(data);
            // The .tsv file's tab separator is detected and shown as "Tab".
            QCOMPARE(d.cbSeparator->currentText(), QStringLiteral("Tab"));
            d.sgRecords->setFocus();
            // Row index 1 is the second record; Space unticks it, and it is stored as record 2, so
            // stored record numbers count from 1.
            d.sgRecords->setCurrentIndex(d.Model()->index(1, 0));
            QTest::keyClick(d.sgRecords, Qt::Key_Space);
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        }));
        // The file name is kept relative to the project's folder: dir/lists/people.tsv beside
        // dir/labels.zvp gives lists/people.tsv.
        QCOMPARE(p.Merge.FileName, QStringLiteral("lists/people.tsv"));
        QCOMPARE(p.Merge.Options.Separator, QChar(u'\t'));
        QVERIFY(p.Merge.Options.Header);
        QCOMPARE(p.MergeSkipped, QSet<qint64>{2});
        QVERIFY(!undo.IsClean()); // the project must be saved

        // The dialog opens on what the project has, ticks included.
        undo.SetClean();
        QVERIFY(RunMergeDialog(p, [&](TfmMerge& d) {
            // This run never calls ChooseFile, so the three rows come from the source already
            // stored in the project.
            QCOMPARE(d.Model()->rowCount(), 3);
            QCOMPARE(d.Model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QCOMPARE(d.Model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        }));
        QVERIFY(undo.IsClean()); // nothing changed

        QVERIFY(RunMergeDialog(p, [&](TfmMerge& d) {
            // Remove clears the chosen file; OK then stores an empty source and also drops the
            // stored ticks.
            QTest::mouseClick(d.btnRemove, Qt::LeftButton);
            QVERIFY(d.edtFile->text().isEmpty());
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        }));
        QVERIFY(p.Merge.Empty());
        QVERIFY(p.MergeSkipped.isEmpty());
        QVERIFY(!undo.IsClean());
    }

    void missingDataFileIsReported() {
        QTemporaryDir dir;
        TMediaProject p;
        p.FileName = dir.filePath(QStringLiteral("labels.zvp"));
        // With no file named there is nothing to report.
        QVERIFY(MergeSourceProblem(p.Merge, p.FileName).isEmpty());
        p.Merge.FileName = QStringLiteral("people.csv");
        // The message holds the full path, resolved against the project's folder and written with
        // native separators.
        QVERIFY(MergeSourceProblem(p.Merge, p.FileName)
                    .contains(QDir::toNativeSeparators(dir.filePath("people.csv"))));
        WriteFile(dir.filePath(QStringLiteral("people.csv")), People());
        QVERIFY(MergeSourceProblem(p.Merge, p.FileName).isEmpty());
        QCOMPARE(MergeColumns(p.Merge, p.FileName), (QStringList{"Name", "City"}));
    }

    void recordBarBrowsesTheRecords() {
        QTemporaryDir dir;
        const QString projectFile = dir.filePath(QStringLiteral("labels.zvp"));
        WriteFile(dir.filePath(QStringLiteral("people.csv")), People());
        TLabelWindowFixture f;
        TDrawRichText* rich = AddText(f, "${Name}");
        TfmChild& w = *f.window;
        // The bar is found by its object name.
        TMergeBar* bar = w.findChild<TMergeBar*>(QStringLiteral("pnRecords"));
        QVERIFY(bar);
        QVERIFY(!bar->isVisible()); // no data yet

        TMergeSource source;
        source.FileName = QStringLiteral("people.csv");
        // The project file's path is given so that the relative name people.csv resolves inside
        // the temporary folder.
        w.SetMerge(source, projectFile);
        QVERIFY(bar->isVisible());
        // Until the count is known only the record number shows; "of 3" is added later, which is
        // why the later check waits.
        QCOMPARE(bar->lblRecord->text(), QStringLiteral("Record 1")); // the count comes later
        QCOMPARE(ShownText(w), QStringLiteral("Alice"));
        QVERIFY(!bar->btnPriorRecord->isEnabled());

        // What the label looks like with the field as typed, and with Bob's name typed in.
        QTest::mouseClick(bar->btnShowFields, Qt::LeftButton);
        QVERIFY(!w.MergedObjects());
        const QImage fields = w.RenderVisible(false).copy();
        rich->SetRtfText(RtfLine("Bob"));
        const QImage bob = w.RenderVisible(false).copy();
        rich->SetRtfText(RtfLine("${Name}"));
        QVERIFY(bob != fields);
        QTest::mouseClick(bar->btnShowFields, Qt::LeftButton);

        QTest::mouseClick(bar->btnNextRecord, Qt::LeftButton);
        QCOMPARE(ShownText(w), QStringLiteral("Bob"));
        // Record 2 merged renders the same pixels as the text typed as Bob.
        QCOMPARE(w.RenderVisible(false), bob);
        QTRY_COMPARE(bar->lblRecord->text(), QStringLiteral("Record 2 of 3"));
        // Merging works on a copy, so the stored object keeps its field.
        QCOMPARE(PlainOf(rich->RtfText), QStringLiteral("${Name}")); // the version keeps its field

        // "Show fields", and a selection (the user is editing), show the objects as they are.
        QTest::mouseClick(bar->btnShowFields, Qt::LeftButton);
        QCOMPARE(w.RenderVisible(false), fields);
        // While fields are shown, browsing records is turned off.
        QVERIFY(!bar->btnNextRecord->isEnabled());
        QTest::mouseClick(bar->btnShowFields, Qt::LeftButton);
        QCOMPARE(w.RenderVisible(false), bob);
        // Any selection drops the merged copy; clearing it brings the merged record back.
        f.list().SelectAll();
        QVERIFY(!w.MergedObjects());
        f.list().DeselectAll();
        QCOMPARE(ShownText(w), QStringLiteral("Bob"));

        QTest::mouseClick(bar->btnLastRecord, Qt::LeftButton);
        QCOMPARE(bar->lblRecord->text(), QStringLiteral("Record 3 of 3"));
        QCOMPARE(ShownText(w), QStringLiteral("Carol"));
        QVERIFY(!bar->btnNextRecord->isEnabled() && !bar->btnLastRecord->isEnabled());
        QTest::mouseClick(bar->btnFirstRecord, Qt::LeftButton);
        QCOMPARE(bar->lblRecord->text(), QStringLiteral("Record 1 of 3"));
        QCOMPARE(ShownText(w), QStringLiteral("Alice"));

        // An undo with nothing selected changes the text: the label follows.
        f.list().Items(0)->State = osSelected;
        TDrawRichTextCmd cmd(rich, RtfLine("Dear ${Name}"));
        QVERIFY(f.undo.Execute(cmd));
        f.undo.CloseGroup({ckText});
        f.list().DeselectAll();
        QCOMPARE(ShownText(w), QStringLiteral("Dear Alice"));
        f.undo.Undo();
        QCOMPARE(ShownText(w), QStringLiteral("Alice"));
        QVERIFY(!bar->lblUnknownFields->isVisible());

        // A field the data has no column for is left empty, and the bar says so.
        TDrawRichTextCmd slip(rich, RtfLine("${Nmae}-${Name}"));
        QVERIFY(f.undo.Execute(slip));
        f.undo.CloseGroup({ckText});
        QCOMPARE(ShownText(w), QStringLiteral("-Alice"));
        QVERIFY(bar->lblUnknownFields->isVisible());
        QVERIFY(bar->lblUnknownFields->text().contains(QStringLiteral("${Nmae}")));
        // Undo puts back the plain field text.
        f.undo.Undo();

        // Without fields the bar goes.
        rich->SetRtfText(RtfLine("Plain"));
        w.RefreshPalettes();
        QVERIFY(!bar->isVisible());
        QVERIFY(!w.MergedObjects());
    }

    void recordBarOnABigOrMissingFile() {
        QTemporaryDir dir;
        const QString projectFile = dir.filePath(QStringLiteral("labels.zvp"));
        // 200,000 rows make counting slow, so the count arrives late; the wait below allows up to
        // 120,000 ms.
        WriteFile(dir.filePath(QStringLiteral("many.csv")), ManyPeople(200'000));
        TLabelWindowFixture f;
        AddText(f, "${Name} of ${City}");
        TfmChild& w = *f.window;
        TMergeBar* bar = w.MergeBar;
        TMergeSource source;
        source.FileName = QStringLiteral("many.csv");
        w.SetMerge(source, projectFile);
        QCOMPARE(bar->lblRecord->text(), QStringLiteral("Record 1"));
        // Last needs the count, while Next works at once.
        QVERIFY(!bar->btnLastRecord->isEnabled()); // until the count is known
        QTest::mouseClick(bar->btnNextRecord, Qt::LeftButton);
        QCOMPARE(ShownText(w), QStringLiteral("Person 2 of Town 2"));
        QTRY_COMPARE_WITH_TIMEOUT(bar->lblRecord->text(), QStringLiteral("Record 2 of 200000"), 120'000);
        QTest::mouseClick(bar->btnLastRecord, Qt::LeftButton);
        QCOMPARE(ShownText(w), QStringLiteral("Person 200000 of Town 200000"));
        QTest::mouseClick(bar->btnPriorRecord, Qt::LeftButton);
        // Prior from the last record gives 200000 - 1 = 199999.
        QCOMPARE(bar->lblRecord->text(), QStringLiteral("Record 199999 of 200000"));
        QCOMPARE(ShownText(w), QStringLiteral("Person 199999 of Town 199999"));

        // A data file that is gone: the bar says so and the label shows its fields.
        source.FileName = QStringLiteral("gone.csv");
        // The same window is given a source whose file does not exist.
        w.SetMerge(source, projectFile);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->lblRecord->text(), QStringLiteral("Data cannot be read"));
        QVERIFY(!bar->btnNextRecord->isEnabled());
        QVERIFY(!w.MergedObjects());
        // With no merged copy, the stored text with its fields is shown.
        QCOMPARE(ShownText(w), QStringLiteral("${Name} of ${City}"));
    }

    void starterProjectBrowsesItsList() {
        // ZV_BUILD_DIR points at the build output, where the shipped templates are written.
        const QString file = QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Paper/Address list.zvp");
        QVERIFY2(QFileInfo::exists(file), "the shipped templates are written by the build");
        TLabelWindowFixture f; // installs the object kinds the project holds
        std::unique_ptr<TMediaProject> p = LoadProject(file);
        QVERIFY(p);
        QCOMPARE(p->Name, QStringLiteral("Address labels from a list"));
        QCOMPARE(p->Merge.FileName, QStringLiteral("Address list.csv"));
        QVERIFY(MergeSourceProblem(p->Merge, p->FileName).isEmpty());
        QCOMPARE(MergeColumns(p->Merge, p->FileName), (QStringList{"Name", "Street", "City"}));
        TMediaLabel* label = p->ObjectAt(0)->LabelAt(0);
        QVERIFY(label->Body->OriginCount() >= 20); // a sheet of address labels
        QFile data(QFileInfo(file).absolutePath() + QStringLiteral("/Address list.csv"));
        QVERIFY(data.open(QIODevice::ReadOnly));
        // Trimming drops the final newline, so each remaining '\n' ends one line before a record:
        // "H\nA\nB\n" trims to "H\nA\nB", with 2 newlines for 2 records.
        const qsizetype records = data.readAll().trimmed().count('\n'); // lines after the names

        TfmChild& w = *f.window;
        // The project's first label version is opened in the fixture's window at that label's
        // size, so its objects are what gets merged.
        w.OpenVersion(label->Body.get(), label->VersionAt(0));
        w.SetLabelSize(label->Body->Width, label->Body->Height);
        w.SetMerge(p->Merge, p->FileName);
        QVERIFY(w.MergeBar->isVisible());
        QCOMPARE(ShownText(w), QStringLiteral("Alma Berglund\n14 Orchard Lane\nWestbury WB3 2HQ"));
        QTRY_COMPARE(w.MergeBar->lblRecord->text(), QStringLiteral("Record 1 of %1").arg(records));
        QTest::mouseClick(w.MergeBar->btnNextRecord, Qt::LeftButton);
        QVERIFY(ShownText(w).startsWith(QStringLiteral("Tomas Reyes\n")));
        // Locals are destroyed in reverse order, so p goes before f; the window is first pointed
        // back at the fixture's own label so it no longer refers to p's.
        w.OpenVersion(f.label.Body.get(), f.version); // the project goes first
    }
};

QTEST_MAIN(TestMergeWindows)
#include "tst_mergewindows.moc"
