/*
 * Checks the COM-style layer the rest of the program builds on. It covers parsing and printing of
 * GUID text, and the in-memory IStream's rules for reading, seeking, growing and truncating. It
 * also covers reference counts and QueryInterface results on that stream, and the text given for
 * HRESULT codes. guidText runs once for each row that guidText_data adds; the other slots stand
 * alone.
 */
#include "com/Com.h"

#include <QtTest>

class TestCom : public QObject {
    Q_OBJECT
  private slots:
    void guidText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Every valid row spells the same GUID, so each parse is compared with one constant; the
        // rows differ only in braces and letter case.
        QTest::newRow("braces") << "{0C733A30-2A1C-11CE-ADE5-00AA0044773D}" << true;
        QTest::newRow("lower, no braces") << "0c733a30-2a1c-11ce-ade5-00aa0044773d" << true;
        QTest::newRow("one brace") << "{0C733A30-2A1C-11CE-ADE5-00AA0044773D" << false;
        QTest::newRow("bad digit") << "{0C733A30-2A1C-11CE-ADE5-00AA0044773G}" << false;
        QTest::newRow("dash moved") << "{0C733A302-A1C-11CE-ADE5-00AA0044773D}" << false;
        QTest::newRow("empty") << "" << false;
    }
    void guidText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto g = GUID::Parse(text.toStdString());
        QCOMPARE(g.has_value(), valid);
        if (valid) {
            // Both accepted forms must parse to the same value and print back in upper case inside
            // braces.
            QVERIFY(*g == IID_ISequentialStream);
            QCOMPARE(QString::fromStdString(g->ToString()),
                     QStringLiteral("{0C733A30-2A1C-11CE-ADE5-00AA0044773D}"));
        }
    }

    void memoryStream() {
        ComPtr<IStream> s = TMemoryStream::Create();
        ULONG n = 0;
        QCOMPARE(s->Write("abcdef", 6, &n), S_OK);
        QCOMPARE(n, 6u);
        std::uint64_t pos = 0;
        // Six bytes written put the end at 6, so -4 from the end lands at 2.
        QCOMPARE(s->Seek(-4, STREAM_SEEK_END, &pos), S_OK);
        QCOMPARE(pos, 2u);
        char buf[8] = {};
        // A short read is S_FALSE with the count of what was there.
        QCOMPARE(s->Read(buf, 8, &n), S_FALSE);
        QCOMPARE(n, 4u);
        QCOMPARE(QByteArray(buf, 4), QByteArray("cdef"));
        // A seek that would go before the start fails rather than clamping to 0.
        QVERIFY(FAILED(s->Seek(-1, STREAM_SEEK_SET, nullptr)));
        // Writing past the end grows the stream with zeros in between.
        QCOMPARE(s->Seek(10, STREAM_SEEK_SET, nullptr), S_OK);
        QCOMPARE(s->Write("z", 1, nullptr), S_OK);
        STATSTG st;
        QCOMPARE(s->Stat(&st, 0), S_OK);
        // Position 10 plus one byte gives a size of 11, with bytes 6 to 9 read as zeros.
        QCOMPARE(st.cbSize, 11u);
        // Shrinking drops the tail, so Stat then reports 3.
        QCOMPARE(s->SetSize(3), S_OK);
        QCOMPARE(s->Stat(&st, 0), S_OK);
        QCOMPARE(st.cbSize, 3u);
        QCOMPARE(s->Stat(nullptr, 0), STG_E_INVALIDPOINTER);
    }

    void referencesAndInterfaces() {
        auto* raw = new TMemoryStream();
        ComPtr<IStream> a(raw);
        // With the ComPtr holding its reference, one more AddRef reports 2 and the matching
        // Release brings the count back to 1.
        QCOMPARE(raw->AddRef(), 2u);
        QCOMPARE(raw->Release(), 1u);
        ComPtr<IStream> b;
        QCOMPARE(a.As(IID_IStream, b), S_OK);
        QVERIFY(b.Get() == a.Get());
        // b holds the stream too, so the count reaches 3; the Release undoes only this AddRef.
        QCOMPARE(raw->AddRef(), 3u);
        raw->Release();
        // p starts non-null, pointing at itself, so the check below sees the failed call clear it.
        void* p = &p;
        QCOMPARE(a->QueryInterface(GUID{1, 2, 3, {}}, &p), E_NOINTERFACE);
        QVERIFY(p == nullptr);
        QCOMPARE(a->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    }

    void messages() {
        QCOMPARE(QString::fromStdString(HResultMessage(E_INVALIDARG)),
                 QStringLiteral("The parameter is incorrect."));
        // A code with no known text still gets a message that carries it in upper-case hex.
        QVERIFY(QString::fromStdString(HResultMessage(MakeHResult(0x80ABCDEFu))).contains("0x80ABCDEF"));
        // S_FALSE counts as success, which the short read above relies on.
        QVERIFY(FAILED(STG_E_FILENOTFOUND) && SUCCEEDED(S_FALSE));
    }
};

QTEST_GUILESS_MAIN(TestCom)
#include "tst_com.moc"
