/*
 * Exercises the rich-text host that CreateDravelinHost returns: its interface identity and shared
 * reference count, the RTF string it keeps and hands back, natural sizes measured from that text,
 * replacing the content from a stream, drawing into a QImage, and the fixed answers of its
 * ITextHost side. Each test builds its own host through NewHost, except withoutTextServices, which
 * constructs CQuorbelDraw directly and sees S_FALSE from measuring, setting and drawing while the
 * string is still kept. RtfString copies the returned text and frees the original, so comparisons
 * never hold the host's allocation.
 */
#include "dravelin/CQuorbelDraw.h"
#include "dravelin/DravelinHost.h"

#include "../richtext/SampleTexts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cstdlib>
#include <string>

namespace {

// An empty pointer when the factory fails, which identifiersAndInterfaces checks with QVERIFY.
ComPtr<IDravelinHost> NewHost() {
    ComPtr<IDravelinHost> host;
    if (FAILED(CreateDravelinHost(host.ReleaseAndGetAddressOf())))
        return {};
    return host;
}

// Each byte of text becomes one UTF-16 unit, since the bytes are read as Latin-1.
std::u16string Wide(const char* text) {
    const QString s = QString::fromLatin1(text);
    return s.toStdU16String();
}

// GetRtfString hands out memory from malloc, for the caller to free.
std::u16string RtfString(IDravelinHost* host, HRESULT* hr = nullptr) {
    // Starting at null means a call that never sets the pointer yields the text (null), which no
    // tested string equals, instead of reading an uninitialised pointer.
    char16_t* text = nullptr;
    const HRESULT result = host->GetRtfString(&text);
    if (hr)
        *hr = result;
    std::u16string copy = text ? std::u16string(text) : std::u16string(u"(null)");
    // std::free does nothing on a null pointer, so the null case needs no branch.
    std::free(text);
    return copy;
}

} // namespace

class TestDravelin : public QObject {
    Q_OBJECT

  private slots:
    void identifiersAndInterfaces() {
        QCOMPARE(QString::fromStdString(IID_IDravelinHost.ToString()),
                 QStringLiteral("{65DF774B-F64E-4365-B3D7-68DA675543D8}"));
        QCOMPARE(QString::fromStdString(IID_ITextDocument.ToString()),
                 QStringLiteral("{8CC497C0-A1DF-11CE-8098-00AA0047BE5D}"));
        QCOMPARE(CreateDravelinHost(nullptr), E_POINTER);
        ComPtr<IDravelinHost> host = NewHost();
        QVERIFY(host);
        ComPtr<ITextHost> textHost;
        QCOMPARE(host.As(IID_ITextHost, textHost), S_OK);
        ComPtr<IUnknown> unknown;
        QCOMPARE(host.As(IID_IUnknown, unknown), S_OK);
        ComPtr<IDravelinHost> again;
        // Querying back from the text host gives the very pointer NewHost returned, so both
        // interfaces belong to one object.
        QCOMPARE(textHost.As(IID_IDravelinHost, again), S_OK);
        QCOMPARE(again.Get(), host.Get());
        ComPtr<IUnknown> none;
        QCOMPARE(host.As(IID_ITextServices, none), E_NOINTERFACE);
        // The text host is the object itself, counted like it.
        const ULONG before = textHost->AddRef();
        QCOMPARE(host->AddRef(), before + 1);
        host->Release();
        textHost->Release();
    }

    void withoutTextServices() {
        // Built with new instead of the factory; the calls below answer S_FALSE where a factory
        // host answers S_OK or E_INVALIDARG.
        ComPtr<IDravelinHost> host(static_cast<IDravelinHost*>(new CQuorbelDraw));
        LONG size = -7;
        QCOMPARE(host->GetNaturalHeight(1000, &size), S_FALSE);
        QCOMPARE(host->GetNaturalWidth(1000, &size), S_FALSE);
        // Neither measurement wrote its output, so -7 survives.
        QCOMPARE(size, -7);
        const std::u16string rtf = Wide(kRichTextSample);
        QCOMPARE(host->SetRtfString(rtf.c_str()), S_FALSE);
        HRESULT hr = E_FAIL;
        // The text was kept despite the S_FALSE from SetRtfString, and comes back with S_OK.
        QVERIFY(RtfString(host.Get(), &hr) == rtf);
        QCOMPARE(hr, S_OK);
        QCOMPARE(host->Draw(nullptr, nullptr), S_FALSE);
        QCOMPARE(host->LoadRtfStream(nullptr), S_FALSE);
    }

    void rtfStringComesBackAsSet_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("starting text") << QString::fromLatin1(kRichTextSample);
        QTest::newRow("not RTF") << QStringLiteral("just words {");
        // Cyrillic letters and an emoji stored as a surrogate pair must come back unchanged.
        QTest::newRow("characters outside the code page") << QStringLiteral("{\\rtf1 Привет 😀}");
        // A null QString gives an empty std::u16string, which must also round trip.
        QTest::newRow("empty") << QString();
    }
    void rtfStringComesBackAsSet() {
        QFETCH(QString, text);
        ComPtr<IDravelinHost> host = NewHost();
        HRESULT hr = E_FAIL;
        // A fresh host hands back an empty string with S_OK; a null pointer would have turned into
        // (null) and failed.
        QVERIFY(RtfString(host.Get(), &hr).empty());
        QCOMPARE(hr, S_OK);
        const std::u16string wide = text.toStdU16String();
        QCOMPARE(host->SetRtfString(wide.c_str()), S_OK);
        QVERIFY(RtfString(host.Get(), &hr) == wide);
        QCOMPARE(hr, S_OK);
        QCOMPARE(host->GetRtfString(nullptr), E_POINTER);
    }

    void naturalSizes() {
        ComPtr<IDravelinHost> host = NewHost();
        const std::u16string rtf = Wide(kRichTextSample);
        QCOMPARE(host->SetRtfString(rtf.c_str()), S_OK);
        LONG oneLine = 0, wrapped = 0, width = 0;
        QCOMPARE(host->GetNaturalHeight(10000, &oneLine), S_OK);
        QCOMPARE(host->GetNaturalHeight(900, &wrapped), S_OK);
        QCOMPARE(host->GetNaturalWidth(5000, &width), S_OK);
        // One line of 10 to 14 point text, in 0.01 mm; narrower, it wraps onto more lines.
        QVERIFY2(oneLine > 350 && oneLine < 800, qPrintable(QString::number(oneLine)));
        // Wrapping at 900 must give at least two lines, allowing 100 (1 mm) less than twice the
        // one-line height.
        QVERIFY(wrapped >= 2 * oneLine - 100);
        QVERIFY2(width > 1500 && width < 5000, qPrintable(QString::number(width)));
        QCOMPARE(host->GetNaturalHeight(10000, nullptr), E_POINTER);
    }

    void loadRtfStreamReplacesContent() {
        ComPtr<IDravelinHost> host = NewHost();
        const std::u16string rtf = Wide(kRichTextSample);
        host->SetRtfString(rtf.c_str());
        LONG before = 0, after = 0;
        host->GetNaturalHeight(10000, &before);
        // \fs96 sets 48-point text in RTF's half-point units and \par makes two lines; against the
        // sample's single line of 10 to 14 points that is well over four times the height.
        const std::string big = "{\\rtf1\\fs96 Big\\par Text}";
        ComPtr<IStream> stream = TMemoryStream::Create(std::vector<std::uint8_t>(big.begin(), big.end()));
        QCOMPARE(host->LoadRtfStream(stream.Get()), S_OK);
        host->GetNaturalHeight(10000, &after);
        QVERIFY(after > 4 * before);
        QVERIFY(RtfString(host.Get()) == rtf); // the stream path leaves the kept string alone
        // A null stream is E_INVALIDARG here, while the host built without the factory answered
        // S_FALSE.
        QCOMPARE(host->LoadRtfStream(nullptr), E_INVALIDARG);
    }

    void drawAlwaysSucceeds() {
        ComPtr<IDravelinHost> host = NewHost();
        const std::u16string rtf = Wide(kRichTextSample);
        host->SetRtfString(rtf.c_str());
        const RECT rect{0, 0, 300, 60};
        QCOMPARE(host->Draw(nullptr, &rect), S_OK);
        // A QPainter never begun on a device, a null painter and a null rectangle all still report
        // S_OK.
        QPainter inactive;
        QCOMPARE(host->Draw(&inactive, &rect), S_OK);
        QCOMPARE(host->Draw(nullptr, nullptr), S_OK);
        QImage image(300, 60, QImage::Format_ARGB32_Premultiplied);
        // Starting fully transparent, any pixel with non-zero alpha afterwards was drawn.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QCOMPARE(host->Draw(&painter, &rect), S_OK);
        // Ending the painter finishes its work on the image before the pixels are read.
        painter.end();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) != 0;
        // More than 50 of the 18000 pixels must carry ink.
        QVERIFY(ink > 50);
    }

    void hostAnswers() {
        ComPtr<IDravelinHost> host = NewHost();
        ComPtr<ITextHost> th;
        QCOMPARE(host.As(IID_ITextHost, th), S_OK);
        const CHARFORMAT2W* cf = nullptr;
        // TxGetCharFormat hands out a pointer to the host's format rather than filling a caller's
        // copy.
        QCOMPARE(th->TxGetCharFormat(&cf), S_OK);
        QCOMPARE(cf->cbSize, UINT(116));
        // The masks are fixed bit patterns set by the host, and CFE_AUTOBACKCOLOR must be on in
        // the effects.
        QCOMPARE(cf->dwMask, DWORD(0xFC08003F));
        QVERIFY(cf->dwEffects & CFE_AUTOBACKCOLOR);
        QVERIFY(cf->yHeight > 0);
        // The face name field holds 31 characters plus a terminator, so the application font's
        // family is cut to 31.
        QCOMPARE(QString::fromUtf16(cf->szFaceName), QGuiApplication::font().family().left(31));
        const PARAFORMAT2* pf = nullptr;
        QCOMPARE(th->TxGetParaFormat(&pf), S_OK);
        QCOMPARE(pf->cbSize, UINT(188));
        QCOMPARE(pf->dwMask, DWORD(0x8001003F));
        QCOMPARE(pf->wAlignment, PFA_LEFT);
        QCOMPARE(pf->cTabCount, std::int16_t(1));
        QCOMPARE(pf->rgxTabs[0], LONG(720));
        DWORD bits = 0;
        QCOMPARE(th->TxGetPropertyBits(TXTBIT_RICHTEXT, &bits), S_OK);
        QCOMPARE(bits, DWORD(0x200403));
        SIZEL extent;
        // TxGetExtent is not implemented, and TxGetClientRect zeroes all four sides of the
        // rectangle it is given.
        QCOMPARE(th->TxGetExtent(&extent), E_NOTIMPL);
        RECT client{1, 1, 1, 1};
        QCOMPARE(th->TxGetClientRect(&client), S_OK);
        QVERIFY(client.left == 0 && client.right == 0 && client.top == 0 && client.bottom == 0);
        QCOMPARE(th->TxActivate(nullptr), S_OK);
        // TxReleaseDC returns an int, not an HRESULT, and here gives 1.
        QCOMPARE(th->TxReleaseDC(nullptr), 1);
        QCOMPARE(th->TxNotify(0, nullptr), S_OK);
        // S_FALSE reports no password character without writing through the null argument.
        QCOMPARE(th->TxGetPasswordChar(nullptr), S_FALSE);
        DWORD length = 0;
        QCOMPARE(th->TxGetMaxLength(&length), S_OK);
        QCOMPARE(length, 0xFFFFFFFFu);
    }

    void formatChangesAreCopiedWithinBounds() {
        ComPtr<IDravelinHost> host = NewHost();
        ComPtr<ITextHost> th;
        host.As(IID_ITextHost, th);
        // A caller claiming a larger format than ours gets only ours copied.
        struct TOversized {
            CHARFORMAT2W Format;
            std::uint8_t Tail[400];
        } big{};
        // cbSize claims the whole struct with its 400-byte tail; big{} zeroes it all, so the
        // copied part holds only the set height.
        big.Format.cbSize = sizeof big;
        big.Format.yHeight = 480;
        QCOMPARE(th->OnTxCharFormatChange(&big.Format), S_OK);
        const CHARFORMAT2W* cf = nullptr;
        th->TxGetCharFormat(&cf);
        // The new height shows through the format pointer TxGetCharFormat hands out.
        QCOMPARE(cf->yHeight, LONG(480));
        PARAFORMAT2 pf;
        pf.wAlignment = PFA_CENTER;
        QCOMPARE(th->OnTxParaFormatChange(&pf), S_OK);
        const PARAFORMAT2* got = nullptr;
        th->TxGetParaFormat(&got);
        QCOMPARE(got->wAlignment, PFA_CENTER);
        QCOMPARE(th->OnTxCharFormatChange(nullptr), E_INVALIDARG);
    }
};

// QTEST_MAIN, unlike the GUI-less form, provides the application object that QGuiApplication::font
// and font-based measuring need.
QTEST_MAIN(TestDravelin)
#include "tst_dravelin.moc"
