// The text palette: binding rich text and text art, one command a keystroke, the effect list, the
// font and colour controls, and a text services failure that must not lose anything.
#include "PaletteFixture.h"
#include "palettes/PaletteWidgets.h"
#include "palettes/uPalletText.h"
#include "richtext/RtfReader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Selects Obj before showing the palette on tab Page, so the palette binds to the selected object;
// it returns the palette the main form holds rather than a new one.
TfmText* Open(TPaletteFixture& F, TDrawObject* Obj, int Page = 0) {
    F.Select(Obj);
    F.M.ShowTextPalette(Page, Obj);
    return F.M.TextPalette();
}

// Parses the RTF into a throwaway document and returns its plain text; a failed parse gives the
// marker "<not RTF>", which matches no expected string, so the comparison fails instead of
// matching an empty result.
QString PlainOf(const QByteArray& Rtf) {
    QTextDocument doc;
    if (!ReadRtf(std::string_view(Rtf.constData(), std::size_t(Rtf.size())), doc))
        return QStringLiteral("<not RTF>");
    return doc.toPlainText();
}

// Focuses the editor and moves to the end before typing, so the keys are appended after the
// existing text ("Label" + "s" gives "Labels") even when an earlier selectAll left the whole text
// selected.
void TypeAtEnd(TfmText* P, const QString& Text) {
    P->M0004ed->setFocus();
    P->M0004ed->moveCursor(QTextCursor::End);
    QTest::keyClicks(P->M0004ed, Text);
}

} // namespace

// Qt Test runs each private slot as a test function and calls cleanup after each one.
class TstPalletText : public QObject {
    Q_OBJECT
  private slots:
    // Resets every dialog hook to its default, so a ChooseFont or ShowError override set by one
    // test does not reach the next.
    void cleanup() { PaletteDialogs() = {}; }

    void bindingRichTextAndTextArt() {
        TPaletteFixture f;
        // Asks for page 1, the effect page, to check that rich text refuses it.
        TfmText* p = Open(f, f.Rich, 1);
        QCOMPARE(p->BoundRichText, f.Rich);
        QVERIFY(!p->pc->isTabVisible(1));
        QCOMPARE(p->pc->currentIndex(), 0); // the effect page is not there for rich text
        QVERIFY(!p->lv->isEnabled());
        // -1 means no effect row is marked.
        QCOMPARE(p->MarkedEffect(), -1);
        QCOMPARE(p->M0004ed->toPlainText().trimmed(), QStringLiteral("Label"));
        QVERIFY(!p->M0004ed->isReadOnly());
        QCOMPARE(p->FontSize->text(), QStringLiteral("12"));

        f.Select(f.Art);
        QCOMPARE(p->BoundTextArt, f.Art);
        QCOMPARE(p->BoundRichText, nullptr);
        QVERIFY(p->pc->isTabVisible(1));
        QVERIFY(p->lv->isEnabled());
        QCOMPARE(p->MarkedEffect(), 3); // row 3 is effect 5
        QVERIFY(p->lv->item(3)->isSelected());
        // Loading the text raised the editor's change event; no command came of it.
        QCOMPARE(f.UndoSteps(), 0);

        // A rectangle has no text: the editor empties and becomes read-only, the font controls
        // switch off, and the typing below must record nothing.
        f.Select(f.Rect);
        QCOMPARE(p->BoundTextArt, nullptr);
        QVERIFY(p->M0004ed->toPlainText().isEmpty());
        QVERIFY(p->M0004ed->isReadOnly());
        QVERIFY(!p->FontName->isEnabled());
        QVERIFY(p->FontSize->text().isEmpty());
        QVERIFY(!p->pc->isTabVisible(1));
        QTest::keyClicks(p->M0004ed, "abc");
        QCOMPARE(f.UndoSteps(), 0);
    }

    void oneKeystrokeIsOneCommandAndARedraw() {
        TPaletteFixture f;
        TfmText* p = Open(f, f.Rich);
        // The repaint count is taken first, so the redraw is proven by an increase rather than by
        // an absolute number.
        const int repaints = f.Host.Repaints;
        TypeAtEnd(p, "s");
        QCOMPARE(f.UndoSteps(), 1);
        QVERIFY(f.Host.Repaints > repaints);
        QCOMPARE(PlainOf(f.Rich->RtfText).trimmed(), QStringLiteral("Labels"));
        QVERIFY(f.Rich->TextView);
        TypeAtEnd(p, "!");
        // A burst of typing is one undo step.
        QCOMPARE(f.UndoSteps(), 1);
        QCOMPARE(f.Undo.UndoName(), QStringLiteral("Typing"));
        // Still bound: the refresh after each command left the palette and the cursor alone.
        QCOMPARE(p->BoundRichText, f.Rich);
        QCOMPARE(PlainOf(f.Rich->RtfText).trimmed(), QStringLiteral("Labels!"));
        // Bold (the button or Ctrl+B) is a step of its own, and ends the burst.
        p->M0004ed->selectAll();
        QTest::keyClick(p->M0004ed, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(p->btnBold->isChecked());
        QVERIFY(f.Rich->RtfText.contains("\\b"));
        QCOMPARE(f.Undo.UndoName(), QStringLiteral("Text Format"));
        TypeAtEnd(p, "?");
        // Three steps: the typing burst "s!", the bold format, and "?", which starts a new burst
        // because the format step ended the old one.
        QCOMPARE(f.UndoSteps(), 3);
        f.Undo.Undo();
        f.Undo.Undo();
        f.Undo.Undo();
        // Three undos must restore the fixture's RTF byte for byte.
        QCOMPARE(f.Rich->RtfText, FixtureRtf);
    }

    void textArtTakesTheFontColourAndOutlineColour() {
        TPaletteFixture f;
        // TColor is 0x00BBGGRR, so 0x00AA00 is green.
        f.Art->FrontColor1 = 0x00AA00;
        TfmText* p = Open(f, f.Art);
        TypeAtEnd(p, "x");
        // The face colour the object had travels with its text.
        QCOMPARE(f.Art->FrontColor1, TColor(0x00AA00));
        QCOMPARE(PlainOf(f.Art->RtfText).trimmed(), QStringLiteral("Labelx"));
        // The fake font dialog returns the font made bold, in red; red in TColor order is
        // 0x0000FF, which is what the face colour must become.
        PaletteDialogs().ChooseFont = [](QWidget*, const QFont& F, const QColor&) {
            QFont font = F;
            font.setBold(true);
            return std::optional<TPaletteDialogs::TFontChoice>({font, QColor(255, 0, 0)});
        };
        p->ToolButton2->click();
        QCOMPARE(f.Art->FrontColor1, TColor(0x0000FF));
        // Two steps: the typed "x" and the font choice.
        QCOMPARE(f.UndoSteps(), 2);
        // For text art this button sets the outline (PenColor), not a background.
        p->btnTextBkgnd->Choose(0x112233);
        QCOMPARE(f.Art->PenColor, TColor(0x112233));
        QCOMPARE(f.UndoSteps(), 3);
        // The first undo removes the outline change and the second removes the font choice,
        // bringing back the green face.
        f.Undo.Undo();
        f.Undo.Undo();
        QCOMPARE(f.Art->FrontColor1, TColor(0x00AA00));
    }

    void richTextFontAndBackgroundStayInTheRtf() {
        TPaletteFixture f;
        TfmText* p = Open(f, f.Rich);
        p->M0004ed->selectAll();
        PaletteDialogs().ChooseFont = [](QWidget*, const QFont& F, const QColor&) {
            return std::optional<TPaletteDialogs::TFontChoice>({F, QColor(0, 0, 255)});
        };
        p->ToolButton2->click();
        // The chosen blue (0, 0, 255) must land in the RTF colour table, not in the object's
        // colours.
        QVERIFY(f.Rich->RtfText.contains("\\blue255"));
        p->M0004ed->selectAll();
        p->btnTextBkgnd->Choose(0x00FFFF); // yellow
        // 0x00FFFF read as 0x00BBGGRR is blue 00, green FF, red FF, so the table entry is red 255,
        // green 255, blue 0.
        QVERIFY(f.Rich->RtfText.contains("\\red255\\green255\\blue0"));
        QCOMPARE(f.Rich->FrontColor1, TColor(0));
        p->CenterAlign->click();
        QVERIFY(f.Rich->RtfText.contains("\\qc"));
        // Three steps: the font colour, the background and the alignment.
        QCOMPARE(f.UndoSteps(), 3);
    }

    // Light text is shown on a dark page; text art shows in its face colour, as the label draws it.
    void theEditorShowsTheTextAsTheLabelDoes() {
        TPaletteFixture f;
        // White comes from colour-table entry 1, selected by \cf1.
        f.Rich->SetRtfText(
            R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}{\colortbl ;\red255\green255\blue255;}\pard\cf1\f0 White\par})");
        TfmText* p = Open(f, f.Rich);
        // A dark base (lightness under 100) keeps white text readable.
        QVERIFY(p->M0004ed->palette().color(QPalette::Base).lightness() < 100);
        // The art's colour is changed while the rectangle is selected, so it reaches the editor
        // only through the reselection that follows.
        f.Select(f.Rect);
        f.Art->FrontColor1 = 0x00AA00; // green, 0x00BBGGRR
        f.Select(f.Art);
        QTextCursor c(p->M0004ed->document());
        // Selecting the first character makes charFormat report that character's format.
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        // Green AA in 0x00BBGGRR order becomes QColor(0, 0xAA, 0).
        QCOMPARE(c.charFormat().foreground().color(), QColor(0, 0xAA, 0));
        QVERIFY(p->M0004ed->palette().color(QPalette::Base).lightness() > 200);
        // Loading text into the editor, even with recolouring, records no step.
        QCOMPARE(f.UndoSteps(), 0);
    }

    void fontSizeThatIsNotANumberIsTen() {
        TPaletteFixture f;
        TfmText* p = Open(f, f.Rich);
        p->M0004ed->selectAll();
        p->FontSize->clear();
        // "x" is not a number, so the size falls back to 10 points; RTF counts half-points, hence
        // \fs20.
        QTest::keyClicks(p->FontSize, "x");
        QVERIFY(f.Rich->RtfText.contains("\\fs20"));
        p->M0004ed->selectAll();
        p->FontSize->clear();
        // A small size such as 3 is taken as it is: 3 points gives \fs6.
        QTest::keyClicks(p->FontSize, "3");
        QVERIFY(f.Rich->RtfText.contains("\\fs6"));
    }

    // The list offers the twelve effects, each named; every one of them applies.
    void effectList_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("effect");
        QTest::addColumn<QString>("name");
        // In these samples the effect is the row plus 2: 0→2, 7→9, 11→13.
        QTest::addRow("first") << 0 << 2 << QStringLiteral("Perspective Left");
        QTest::addRow("round bottom") << 7 << 9 << QStringLiteral("Round Bottom");
        QTest::addRow("last") << 11 << 13 << QStringLiteral("Arch Down");
    }
    void effectList() {
        QFETCH(int, row);
        QFETCH(int, effect);
        QFETCH(QString, name);
        TPaletteFixture f;
        TfmText* p = Open(f, f.Art, 1);
        QCOMPARE(p->pc->currentIndex(), 1);
        QCOMPARE(p->lv->count(), 12);
        for (int i = 0; i < p->lv->count(); ++i)
            QVERIFY(!p->lv->item(i)->text().isEmpty());
        QCOMPARE(p->lv->item(row)->text(), name);
        // List mouse events go to the viewport, at the centre of the item's visual rectangle.
        const QRect r = p->lv->visualItemRect(p->lv->item(row));
        QTest::mouseClick(p->lv->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(int(f.Art->EffectKind), effect);
        QCOMPARE(f.UndoSteps(), 1);
        QCOMPARE(p->MarkedEffect(), row);
        f.Undo.Undo();
        // The fixture's art starts at effect 5 (row 3), so undo returns it there.
        QCOMPARE(f.Art->EffectKind, 5);
    }

    // In another language the style buttons show that language's letters, still in their styles,
    // and the effects and the typing step are named in it.
    void inAnotherLanguage() {
        // Built before the fixture and kept until the test ends, so the translation is in place
        // when the palette is made and when the typing step is named.
        const TFakeTranslation ru(
            {{"B", "Ж"}, {"I", "К"}, {"U", "Ч"}, {"Arch Down", "Дуга вниз"}, {"Typing", "Ввод текста"}});
        TPaletteFixture f;
        TfmText* p = Open(f, f.Rich);
        // Pairs each style button with its translated letter and the one font style it must keep.
        struct TStyle {
            QToolButton* Button;
            const char* Letter;
            bool Bold, Italic, Underline;
        };
        for (const TStyle& s :
             {TStyle{p->btnBold, "Ж", true, false, false}, TStyle{p->btnItalic, "К", false, true, false},
              TStyle{p->btnUnderline, "Ч", false, false, true}}) {
            // The letters are UTF-8 byte strings, hence fromUtf8.
            QCOMPARE(s.Button->text(), QString::fromUtf8(s.Letter));
            QCOMPARE(s.Button->font().bold(), s.Bold);
            QCOMPARE(s.Button->font().italic(), s.Italic);
            QCOMPARE(s.Button->font().underline(), s.Underline);
        }
        QCOMPARE(p->lv->item(11)->text(), QStringLiteral("Дуга вниз"));
        TypeAtEnd(p, "ab");
        QCOMPARE(f.UndoSteps(), 1);
        QCOMPARE(f.Undo.UndoName(), QStringLiteral("Ввод текста"));
    }

    void effectPicturesShowTheEffects() {
        QSet<QByteArray> seen;
        for (int i = 0; i < EffectPictureCount; ++i) {
            // Converting to ARGB32 lets qAlpha and the raw bytes be compared in one layout,
            // whatever format a picture came in.
            const QImage img = EffectPicture(i).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(img.size(), QSize(48, 48));
            int ink = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    ink += qAlpha(img.pixel(x, y)) > 128;
            QVERIFY2(ink > 40, qPrintable(QString::number(i)));
            // All images share size and format, so equal bytes mean equal pictures, and the set's
            // size must equal the picture count for every picture to differ.
            seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        }
        QCOMPARE(seen.size(), EffectPictureCount);
    }

    void failingTextServicesLoseNothing() {
        TPaletteFixture f;
        QString shown;
        // The error is captured instead of shown, so the test can check that one was reported.
        PaletteDialogs().ShowError = [&shown](QWidget*, const QString& M) { shown = M; };
        TfmText* p = Open(f, f.Rich);
        // Nesting deeper than the reader accepts: the text services refuse the text.
        p->RtfOf = [](const QTextDocument&) { return QByteArray("{\\rtf1") + QByteArray(600, '{') + "x"; };
        TypeAtEnd(p, "Z");
        QVERIFY(!shown.isEmpty());
        // After the failure the object keeps its RTF, no step is recorded, and Updating is back to
        // false, so later keystrokes are not ignored.
        QCOMPARE(f.Rich->RtfText, FixtureRtf);
        QVERIFY(f.Rich->TextView);
        QCOMPARE(f.UndoSteps(), 0);
        QVERIFY(!p->Updating);
        // What was typed is still in the editor, and the next keystroke goes through.
        QCOMPARE(p->M0004ed->toPlainText().trimmed(), QStringLiteral("LabelZ"));
        // A working converter builds RTF from the plain text alone, with Arial as the only font.
        p->RtfOf = [](const QTextDocument& D) {
            return QByteArray(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\pard\f0 )") +
                   D.toPlainText().toUtf8() + "\\par}";
        };
        TypeAtEnd(p, "Y");
        QCOMPARE(PlainOf(f.Rich->RtfText).trimmed(), QStringLiteral("LabelZY"));
        // One step: the failed "Z" recorded none, so the command for "Y" carries both letters.
        QCOMPARE(f.UndoSteps(), 1);
    }

    void fontFaceList() {
        TPaletteFixture f;
        // The palette is taken without Open, so the face list exists before anything is bound.
        TfmText* p = f.M.TextPalette();
        QVERIFY(p->FontName->count() > 0);
        QString previous;
        for (int i = 0; i < p->FontName->count(); ++i) {
            const QString face = p->FontName->itemText(i);
            QVERIFY(face.size() <= 32);
            // previous starts empty and so compares at or below any face; the ≤ test lets
            // duplicates pass but no face may sort before the one above it, ignoring case.
            QVERIFY(QString::compare(previous, face, Qt::CaseInsensitive) <= 0);
            previous = face;
        }
    }
};

// QTEST_MAIN supplies main() and runs the slots; the .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TstPalletText)
#include "tst_pallettext.moc"
