// The text palette offers the fields of the project's data and types the chosen one at the cursor.
#include "../palettes/PaletteFixture.h"
#include "palettes/uPalletText.h"
#include "richtext/RtfReader.h"

#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

class TestMergePalette : public QObject {
    Q_OBJECT
  private slots:
    // The steps build on each other: the field button appears only once columns are set, the
    // chosen field is typed into the rich text at the editor's cursor, and clearing the columns
    // hides the button again.
    void insertFieldTypesTheFieldAtTheCursor() {
        TPaletteFixture f;
        f.Select(f.Rich);
        f.M.ShowTextPalette(0, f.Rich);
        TfmText* p = f.M.TextPalette();
        // The palette starts with no merge columns, so it has nothing to offer.
        QVERIFY(!p->btnInsertField->isVisibleTo(p)); // no data, no fields

        p->SetMergeColumns({QStringLiteral("Name"), QStringLiteral("City")});
        QVERIFY(p->btnInsertField->isVisibleTo(p));
        QVERIFY(p->btnInsertField->isEnabled());
        // Each column becomes one menu action, in the order given and labelled as its field, so
        // index 1 is City.
        const QList<QAction*> fields = p->pmFields->actions();
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[1]->text(), QStringLiteral("${City}"));

        // Moving to the end first puts the field after the fixture's existing text, which is why
        // the result reads Label followed by the field.
        p->M0004ed->moveCursor(QTextCursor::End);
        fields[1]->trigger();
        QTextDocument doc;
        QVERIFY(
            ReadRtf(std::string_view(f.Rich->RtfText.constData(), std::size_t(f.Rich->RtfText.size())), doc));
        QCOMPARE(doc.toPlainText().trimmed(), QStringLiteral("Label${City}"));
        // Inserting a field counts as one undoable step, not one step per typed character.
        QCOMPARE(f.UndoSteps(), 1);

        p->SetMergeColumns({});
        QVERIFY(!p->btnInsertField->isVisibleTo(p));
    }
};

QTEST_MAIN(TestMergePalette)
#include "tst_mergepalette.moc"
