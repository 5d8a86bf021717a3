// Tagged values of records: the bytes each value is written as, what the reader accepts, and how
// damaged records fail.
#include "document/ValueStream.h"

#include "base/Exceptions.h"

#include <QtTest>

#include <functional>

namespace {

using TWrite = std::function<void(TValueWriter&)>;
using TRead = std::function<QVariant(TValueReader&)>;

// Runs the callback on a writer over a new memory stream and returns the bytes that reached the
// stream. FlushBuffer is called inside the block, before the writer is destroyed and before Data
// is read, so the result holds everything the callback wrote.
QByteArray Written(const TWrite& write) {
    ComPtr<IStream> stream = TMemoryStream::Create();
    {
        TValueWriter writer(stream.Get());
        write(writer);
        writer.FlushBuffer();
    }
    // The cast holds because the stream was made by TMemoryStream::Create above; Data is copied
    // into the QByteArray, so the result outlives the stream.
    const auto& data = static_cast<TMemoryStream*>(stream.Get())->Data();
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

ComPtr<IStream> StreamOf(const QByteArray& bytes) {
    // The bytes are copied into the stream, so a reader over it sees exactly a data row's bytes
    // and nothing after them.
    return TMemoryStream::Create(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

// Registering the callback types lets QTest data tables hold them as columns for QFETCH.
Q_DECLARE_METATYPE(TWrite)
Q_DECLARE_METATYPE(TRead)

class TestValueStream : public QObject {
    Q_OBJECT

  private slots:
    // Each _data slot fills a table on which QtTest runs its namesake once per row.
    void writesShortestForm_data();
    void writesShortestForm();
    void readsAcceptedForms_data();
    void readsAcceptedForms();
    void damagedRecordsFail_data();
    void damagedRecordsFail();
    void roundTripAcrossBufferBoundaries();
    void attemptsPutBackWhatTheyDoNotTake_data();
    void attemptsPutBackWhatTheyDoNotTake();
};

void TestValueStream::writesShortestForm_data() {
    QTest::addColumn<TWrite>("write");
    QTest::addColumn<QByteArray>("bytes");
    // Each factory captures its argument by value, so every row keeps its own copy after the
    // factory returns.
    auto integer = [](int v) { return TWrite([v](TValueWriter& w) { w.WriteInteger(v); }); };
    auto string = [](QString v) { return TWrite([v](TValueWriter& w) { w.WriteString(v); }); };
    // The writer picks the smallest integer form that holds the value: 100 and -128 fit one signed
    // byte, 200 and -129 need two, 70000 and 32768 need four. Multi-byte forms put the least
    // significant byte first, so 200 is c8 00.
    QTest::newRow("100") << integer(100) << QByteArray::fromHex("0264");
    QTest::newRow("200") << integer(200) << QByteArray::fromHex("03c800");
    QTest::newRow("70000") << integer(70000) << QByteArray::fromHex("0470110100");
    QTest::newRow("-1") << integer(-1) << QByteArray::fromHex("02ff");
    QTest::newRow("-128") << integer(-128) << QByteArray::fromHex("0280");
    QTest::newRow("-129") << integer(-129) << QByteArray::fromHex("037fff");
    // 32768 is one past the largest two-byte value, so it goes to four bytes, although -32768 fits
    // two, as the int16 reading row shows.
    QTest::newRow("32768") << integer(32768) << QByteArray::fromHex("0400800000");
    QTest::newRow("min int") << integer(INT32_MIN) << QByteArray::fromHex("0400000080");
    QTest::newRow("true") << TWrite([](TValueWriter& w) { w.WriteBoolean(true); })
                          << QByteArray::fromHex("09");
    QTest::newRow("false") << TWrite([](TValueWriter& w) { w.WriteBoolean(false); })
                           << QByteArray::fromHex("08");
    // The four bytes after the tag hold the float's bits, least significant first.
    QTest::newRow("single") << TWrite([](TValueWriter& w) { w.WriteSingle(-1.5f); })
                            << QByteArray::fromHex("0f0000c0bf");
    QTest::newRow("abc") << string(QStringLiteral("abc")) << QByteArray::fromHex("0603616263");
    // A null QString is written like an empty one: the short-string tag and a zero length.
    QTest::newRow("empty string") << string(QString()) << QByteArray::fromHex("0600");
    // 255 characters is the longest a one-byte length holds; 300 takes the form with a four-byte
    // length.
    QTest::newRow("255 characters") << string(QString(255, QLatin1Char('a')))
                                    << QByteArray::fromHex("06ff") + QByteArray(255, 'a');
    QTest::newRow("300 characters") << string(QString(300, QLatin1Char('a')))
                                    << QByteArray::fromHex("0c2c010000") + QByteArray(300, 'a');
    // Characters outside ASCII send the string as UTF-8 with a four-byte byte count: café € is six
    // characters but nine bytes, since é takes two and € three.
    QTest::newRow("non-ASCII") << string(QStringLiteral("caf\u00e9 \u20ac"))
                               << QByteArray::fromHex("1409000000636166c3a920e282ac");
    // fromHex skips the space. ASCII-only UTF-8 input takes the same short form a plain string
    // would, with 7 as the length.
    QTest::newRow("UTF-8 bytes, ASCII") << TWrite([](TValueWriter& w) { w.WriteUtf8String("{\\rtf1}"); })
                                        << QByteArray::fromHex("06077b5c72746631 7d");
    // WriteRaw adds no tag or length; the bytes go out as given.
    QTest::newRow("raw") << TWrite([](TValueWriter& w) { w.WriteRaw("\x01\x02", 2); })
                         << QByteArray::fromHex("0102");
}

void TestValueStream::writesShortestForm() {
    QFETCH(TWrite, write);
    QFETCH(QByteArray, bytes);
    // Hex with spaces makes a failing comparison print the bytes readably.
    QCOMPARE(Written(write).toHex(' '), bytes.toHex(' '));
}

// Each row gives the record bytes, the read to perform and the value it must return; the test also
// requires that the read consumed every byte.
void TestValueStream::readsAcceptedForms_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TRead>("read");
    QTest::addColumn<QVariant>("value");
    // Each read is wrapped in a QVariant so rows of different result types share one column.
    const TRead integer = [](TValueReader& r) { return QVariant(r.ReadInteger()); };
    const TRead single = [](TValueReader& r) { return QVariant(r.ReadSingle()); };
    const TRead boolean = [](TValueReader& r) { return QVariant(r.ReadBoolean()); };
    const TRead string = [](TValueReader& r) { return QVariant(r.ReadString()); };
    QTest::newRow("int8") << QByteArray::fromHex("02ff") << integer << QVariant(-1);
    // fromHex skips the space; 00 80 reading as -32768 shows the two-byte form is signed and
    // little-endian.
    QTest::newRow("int16") << QByteArray::fromHex("0300 80") << integer << QVariant(-32768);
    QTest::newRow("int32") << QByteArray::fromHex("04feffffff") << integer << QVariant(-2);
    QTest::newRow("single") << QByteArray::fromHex("0f0000c03f") << single << QVariant(1.5f);
    // ReadSingle also takes the integer forms and converts them: fd as a signed byte is -3, giving
    // -3.0.
    QTest::newRow("single from int8") << QByteArray::fromHex("02fd") << single << QVariant(-3.0f);
    QTest::newRow("single from int32") << QByteArray::fromHex("0470110100") << single << QVariant(70000.0f);
    QTest::newRow("single from int16") << QByteArray::fromHex("0300 80") << single << QVariant(-32768.0f);
    // ReadSingle accepts the eight-byte form that ReadInteger refuses; this row holds 2^32, just
    // past 32 bits.
    QTest::newRow("single from int64")
        << QByteArray::fromHex("130000000001000000") << single << QVariant(4294967296.0f);
    QTest::newRow("single from int64 within 32 bits")
        << QByteArray::fromHex("13feffffffffffffff") << single << QVariant(-2.0f);
    // This value beyond 32 bits is -2^40, which a float holds exactly.
    QTest::newRow("single from int64 beyond 32 bits, negative")
        << QByteArray::fromHex("130000000000ffffff") << single << QVariant(-1099511627776.0f);
    // The largest int64 has no exact float; it and the expected literal both round to 2^63, so the
    // extremes convert without wrapping sign.
    QTest::newRow("single from int64, largest")
        << QByteArray::fromHex("13ffffffffffffff7f") << single << QVariant(9223372036854775807.0f);
    QTest::newRow("single from int64, smallest")
        << QByteArray::fromHex("130000000000000080") << single << QVariant(-9223372036854775808.0f);
    QTest::newRow("true") << QByteArray::fromHex("09") << boolean << QVariant(true);
    QTest::newRow("false") << QByteArray::fromHex("08") << boolean << QVariant(false);
    // Any other tag is false and nothing after it is consumed: the second value still reads.
    QTest::newRow("other tag is false") << QByteArray::fromHex("0209") << TRead([](TValueReader& r) {
        // The first read gets its own statement because the order in which the operands of + are
        // evaluated is unspecified, and the result must show the first read before the second.
        const bool first = r.ReadBoolean();
        return QVariant(QString::number(first) + QString::number(r.ReadBoolean()));
    }) << QVariant(QStringLiteral("01"));
    // Short strings are decoded as Windows-1252, where 80 and 96 are the euro sign and the en dash
    // rather than the control codes Latin-1 has there.
    QTest::newRow("short string, Windows-1252") << QByteArray::fromHex("0604e98096ff") << string
                                                << QVariant(QStringLiteral("\u00e9\u20ac\u2013\u00ff"));
    QTest::newRow("long string") << QByteArray::fromHex("0c03000000616263") << string
                                 << QVariant(QStringLiteral("abc"));
    // The UTF-8 form counts bytes: two bytes here make the single character é.
    QTest::newRow("UTF-8") << QByteArray::fromHex("1402000000c3a9") << string
                           << QVariant(QStringLiteral("\u00e9"));
    // The UTF-16 form counts characters, two here, each stored as two bytes with the low byte
    // first: 16 04 is U+0416.
    QTest::newRow("UTF-16") << QByteArray::fromHex("12020000001604 4100") << string
                            << QVariant(QStringLiteral("\u0416A"));
    // ReadCount(2) accepts the count 2 when four bytes follow it, and the two one-byte integers
    // after it sum to 2.
    QTest::newRow("count that fits") << QByteArray::fromHex("0202 02010201") << TRead([](TValueReader& r) {
        const int n = r.ReadCount(2);
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += r.ReadInteger();
        return QVariant(sum);
    }) << QVariant(2);
}

void TestValueStream::readsAcceptedForms() {
    QFETCH(QByteArray, bytes);
    QFETCH(TRead, read);
    QFETCH(QVariant, value);
    ComPtr<IStream> stream = StreamOf(bytes);
    TValueReader reader(stream.Get());
    QCOMPARE(read(reader), value);
    // Zero remaining means the read took exactly the record, neither stopping short nor reading
    // past it.
    QCOMPARE(reader.Remaining(), 0u);
}

// Two messages are expected: Invalid property value when the tag is not one the read accepts,
// Stream read error when the record ends before the read does, including lengths and counts larger
// than what follows.
void TestValueStream::damagedRecordsFail_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TRead>("read");
    QTest::addColumn<QString>("error");
    const TRead integer = [](TValueReader& r) { return QVariant(r.ReadInteger()); };
    const TRead single = [](TValueReader& r) { return QVariant(r.ReadSingle()); };
    const TRead string = [](TValueReader& r) { return QVariant(r.ReadString()); };
    const QString invalid = QStringLiteral("Invalid property value");
    const QString ended = QStringLiteral("Stream read error");
    QTest::newRow("integer as string") << QByteArray::fromHex("0603616263") << integer << invalid;
    // An integer field never takes the wide form, whatever its value: nothing is cut to 32 bits.
    QTest::newRow("integer as int64") << QByteArray::fromHex("130100000000000000") << integer << invalid;
    QTest::newRow("integer as int64 beyond 32 bits")
        << QByteArray::fromHex("130000000001000000") << integer << invalid;
    // ReadCount refuses the eight-byte form as ReadInteger does, even for a value as small as 2.
    QTest::newRow("count as int64") << QByteArray::fromHex("130200000000000000")
                                    << TRead([](TValueReader& r) { return QVariant(r.ReadCount(1)); })
                                    << invalid;
    QTest::newRow("single as string") << QByteArray::fromHex("0600") << single << invalid;
    QTest::newRow("string as integer") << QByteArray::fromHex("0264") << string << invalid;
    // An empty record fails already at the tag.
    QTest::newRow("empty record") << QByteArray() << integer << ended;
    // The tag promises four bytes and only two follow.
    QTest::newRow("int32 cut short") << QByteArray::fromHex("047011") << integer << ended;
    QTest::newRow("single cut short") << QByteArray::fromHex("0f0000") << single << ended;
    // The length says five characters; one follows.
    QTest::newRow("short string cut short") << QByteArray::fromHex("060561") << string << ended;
    // Lengths far beyond the few bytes left fail as read errors, not as invalid values; the UTF-8
    // row's length has every bit set.
    QTest::newRow("huge long string") << QByteArray::fromHex("0cffffff7f616263") << string << ended;
    QTest::newRow("huge UTF-8 string") << QByteArray::fromHex("14ffffffff") << string << ended;
    QTest::newRow("huge UTF-16 string") << QByteArray::fromHex("12ffffff7f4100") << string << ended;
    const TRead pairs = [](TValueReader& r) { return QVariant(r.ReadCount(4)); };
    // The count 1000000 cannot fit in the ten bytes left, so ReadCount itself fails before any
    // item is read.
    QTest::newRow("count beyond the record")
        << QByteArray::fromHex("0440420f00 0f0000803f0f0000803f") << pairs << ended;
    // A negative count is refused with the read error too.
    QTest::newRow("negative count") << QByteArray::fromHex("02ff") << pairs << ended;
}

void TestValueStream::damagedRecordsFail() {
    QFETCH(QByteArray, bytes);
    QFETCH(TRead, read);
    QFETCH(QString, error);
    ComPtr<IStream> stream = StreamOf(bytes);
    TValueReader reader(stream.Get());
    // Only EReadError is caught; any other exception escapes the slot and fails the test, and a
    // read that returns normally reaches QFAIL.
    try {
        read(reader);
        QFAIL("no error");
    } catch (const EReadError& e) {
        QCOMPARE(e.Message(), error);
    }
}

// Writes 400 groups of string, integer, float and boolean, then reads them back in the same order.
// String lengths i * 7 % 1500 run from 0 up to 1498 (at i = 214), and every third string uses é so
// it goes out in the UTF-8 form, making records of many sizes that fall at varied offsets of the
// stream.
void TestValueStream::roundTripAcrossBufferBoundaries() {
    QStringList strings;
    for (int i = 0; i < 400; ++i)
        strings << QString(i * 7 % 1500, QChar(i % 3 == 0 ? u'\u00e9' : u'x'));
    const QByteArray bytes = Written([&](TValueWriter& w) {
        for (int i = 0; i < strings.size(); ++i) {
            w.WriteString(strings[i]);
            // Integers run from -100000 to 299000, passing through the one-, two- and four-byte
            // forms near i = 100.
            w.WriteInteger(i * 1000 - 100000);
            // Eighths are exact in a float, so the read value compares equal without tolerance.
            w.WriteSingle(static_cast<float>(i) / 8);
            w.WriteBoolean(i % 2);
        }
    });
    ComPtr<IStream> stream = StreamOf(bytes);
    TValueReader reader(stream.Get());
    for (int i = 0; i < strings.size(); ++i) {
        QCOMPARE(reader.ReadString(), strings[i]);
        QCOMPARE(reader.ReadInteger(), i * 1000 - 100000);
        QCOMPARE(reader.ReadSingle(), static_cast<float>(i) / 8);
        // i % 2 was converted to bool when written, so it is compared as i % 2 == 1.
        QCOMPARE(reader.ReadBoolean(), i % 2 == 1);
    }
    QCOMPARE(reader.Remaining(), 0u);
}

// What an attempt read and did not take is read again as if it had not been, also when it began in
// one filling of the buffer and ended in the next, and after an attempt nested in another.
void TestValueStream::attemptsPutBackWhatTheyDoNotTake_data() {
    QTest::addColumn<int>("before"); // bytes read before the attempt
    QTest::newRow("within the buffer") << 10;
    QTest::newRow("across its end") << 1020;
}

void TestValueStream::attemptsPutBackWhatTheyDoNotTake() {
    QFETCH(int, before);
    // rest is a 300-character string in the long form, five bytes of header and 300 of text,
    // followed by 70000 in its five-byte form: 310 bytes in all.
    const QByteArray rest = Written([](TValueWriter& w) {
        w.WriteString(QString(300, QLatin1Char('k')));
        w.WriteInteger(70000);
    });
    // The leading bytes of value 1 only move where rest starts; ReadRaw consumes them untagged.
    ComPtr<IStream> stream = StreamOf(QByteArray(before, '\x01') + rest);
    TValueReader reader(stream.Get());
    QByteArray skipped(before, '\0');
    reader.ReadRaw(skipped.data(), std::size_t(before));
    // Refused after reading, and raising part way: both leave everything in place.
    QVERIFY(!reader.Attempt([](TValueReader& r) { return r.ReadString().size() == 0; }));
    bool innerTook = true;
    // This attempt consumes the 305-byte string before it fails, so refusing it has to move back
    // over those bytes.
    QVERIFY(!reader.Attempt([&innerTook](TValueReader& r) {
        r.ReadString();
        // The inner attempt reads the integer as a string, which raises; it must answer false
        // rather than let the error escape, or innerTook would stay true.
        innerTook = r.Attempt([](TValueReader& inner) { return inner.ReadString().isEmpty(); });
        return r.ReadString().isEmpty(); // the integer is not a string
    }));
    QVERIFY(!innerTook);
    // Both refusals left the reader just after the padding, with all of rest still to read.
    QCOMPARE(reader.Remaining(), std::uint64_t(rest.size()));
    QVERIFY(reader.Attempt([](TValueReader& r) { return r.ReadString().size() == 300; }));
    // Only the five-byte integer is left, because the accepted attempt kept its string.
    QCOMPARE(reader.ReadRest(), rest.mid(rest.size() - 5));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication.
QTEST_GUILESS_MAIN(TestValueStream)
#include "tst_valuestream.moc"
