/*
 * Builds the table of barcode kinds, turns a kind and its settings into libzint calls, and
 * converts the library's vector output into shapes measured in modules. EncodeBarcode makes a
 * TBarcodeSymbol once per change. LayOutBarcode maps its modules to millimetres in a frame, with a
 * separate stretch for a linear code's bar band. PaintBarcode places every shape through the
 * layout's Y and can move bar edges onto whole device dots. The kind table is built on first use
 * and shared by FindBarcodeKind, FromJson and encoding. Settings reach the project file as compact
 * JSON and are clamped back into range when read.
 */
#include "barcode/Barcode.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <zint.h>

namespace {

// The library this program was written against: its vector output and option numbers.
constexpr int MinimumLibraryVersion = 21100;

// The QR error-correction levels in the library's order: a level's position plus one is what
// Settings.Ecc stores, and EncodeBarcode passes it unchanged as option_1. Micro QR offers only the
// first three.
const QStringList QrLevels = {QStringLiteral("L (7 %)"), QStringLiteral("M (15 %)"),
                              QStringLiteral("Q (25 %)"), QStringLiteral("H (30 %)")};

// Fields follow TBarcodeKind's order: key, name, symbology, input mode, TwoD, optional check
// digit, ECC level names, number of sizes, hint, sample, common. QT_TRANSLATE_NOOP only marks a
// hint for translation and keeps the English text; BarcodeHint translates it when it is shown.
QList<TBarcodeKind> MakeKinds() {
    // EAN-13 and EAN-8 share BARCODE_EANX, and EncodeBarcode tells them apart by the length of
    // their digits. Code 39 and Codabar are the only kinds with an optional check digit, and both
    // have Sizes 0, so the check digit and the size never compete for option_2.
    QList<TBarcodeKind> kinds = {
        {"code128",
         "Code 128",
         BARCODE_CODE128,
         UNICODE_MODE,
         false,
         false,
         {},
         0,
         QT_TRANSLATE_NOOP("Zarvello", "Code 128 takes letters, digits and punctuation (Latin-1 characters)"),
         "ABC-12345",
         true},
        {"gs1-128",
         "GS1-128",
         BARCODE_GS1_128,
         GS1_MODE | GS1PARENS_MODE,
         false,
         false,
         {},
         0,
         QT_TRANSLATE_NOOP(
             "Zarvello", "GS1-128 takes application identifiers in brackets, each followed by its data, e.g. "
                         "(01)09501101530003(10)ABC123"),
         "(01)09501101530003(10)ABC123",
         true},
        {"ean13",
         "EAN-13",
         BARCODE_EANX,
         DATA_MODE,
         false,
         false,
         {},
         0,
         QT_TRANSLATE_NOOP(
             "Zarvello",
             "EAN-13 takes 12 digits, or 13 with the check digit; an add-on of 2 or 5 digits follows a +"),
         "590123412345",
         true},
        {"ean8",
         "EAN-8",
         BARCODE_EANX,
         DATA_MODE,
         false,
         false,
         {},
         0,
         QT_TRANSLATE_NOOP(
             "Zarvello",
             "EAN-8 takes 7 digits, or 8 with the check digit; an add-on of 2 or 5 digits follows a +"),
         "9638507",
         true},
        {"upca",
         "UPC-A",
         BARCODE_UPCA,
         DATA_MODE,
         false,
         false,
         {},
         0,
         QT_TRANSLATE_NOOP(
             "Zarvello",
             "UPC-A takes 11 digits, or 12 with the check digit; an add-on of 2 or 5 digits follows a +"),
         "03600029145",
         true},
        {"upce",
         "UPC-E",
         BARCODE_UPCE,
         DATA_MODE,
         false,
         false,
         {},
         0,
         QT_TRANSLATE_NOOP("Zarvello", "UPC-E takes 6 digits, 7 with the number system (0 or 1) in front, or "
                                       "8 with the check digit; an add-on of 2 or 5 digits follows a +"),
         "0123456",
         true},
        {"code39",
         "Code 39",
         BARCODE_CODE39,
         DATA_MODE,
         false,
         true,
         {},
         0,
         QT_TRANSLATE_NOOP("Zarvello", "Code 39 takes capital letters, digits, space and - . $ / + %"),
         "ABC-1234",
         true},
        {"itf14",
         "ITF-14",
         BARCODE_ITF14,
         DATA_MODE,
         false,
         false,
         {},
         0,
         QT_TRANSLATE_NOOP("Zarvello", "ITF-14 takes 13 digits, or 14 with the check digit"),
         "1540014128876",
         true},
        {"codabar",
         "Codabar",
         BARCODE_CODABAR,
         DATA_MODE,
         false,
         true,
         {},
         0,
         QT_TRANSLATE_NOOP(
             "Zarvello",
             "Codabar takes digits and - $ : / . + between a start and a stop letter A to D, e.g. A40156B"),
         "A40156B",
         true},
        {"qr", "QR Code", BARCODE_QRCODE, UNICODE_MODE, true, false, QrLevels, 40,
         QT_TRANSLATE_NOOP("Zarvello", "A QR Code takes any text"), "https://example.org", true},
        {"microqr", "Micro QR Code", BARCODE_MICROQR, UNICODE_MODE, true, false, QrLevels.mid(0, 3), 4,
         QT_TRANSLATE_NOOP("Zarvello", "A Micro QR Code takes up to 35 digits or 21 letters and digits"),
         "12345", true},
        {"datamatrix",
         "Data Matrix",
         BARCODE_DATAMATRIX,
         UNICODE_MODE,
         true,
         false,
         {},
         30,
         QT_TRANSLATE_NOOP("Zarvello", "A Data Matrix takes any text"),
         "ABC-12345",
         true},
        {"gs1-datamatrix",
         "GS1 Data Matrix",
         BARCODE_DATAMATRIX,
         GS1_MODE | GS1PARENS_MODE,
         true,
         false,
         {},
         30,
         QT_TRANSLATE_NOOP(
             "Zarvello",
             "A GS1 Data Matrix takes application identifiers in brackets, each followed by its data, e.g. "
             "(01)09501101530003"),
         "(01)09501101530003",
         true},
        {"pdf417",
         "PDF417",
         BARCODE_PDF417,
         UNICODE_MODE,
         true,
         false,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8"},
         30,
         QT_TRANSLATE_NOOP("Zarvello", "A PDF417 takes any text"),
         "ABC-12345",
         true},
        {"aztec",
         "Aztec Code",
         BARCODE_AZTEC,
         UNICODE_MODE,
         true,
         false,
         {"10 %", "23 %", "36 %", "50 %"},
         36,
         QT_TRANSLATE_NOOP("Zarvello", "An Aztec Code takes any text"),
         "ABC-12345",
         true},
    };

    // The rest of what the library offers, under its own names where we have no better one. The
    // composite kinds need a second message and the kinds above are already there.
    const QHash<int, QString> names = {
        {BARCODE_CODE11, "Code 11"},
        {BARCODE_C25STANDARD, "Standard 2 of 5"},
        {BARCODE_C25INTER, "Interleaved 2 of 5"},
        {BARCODE_C25IATA, "IATA 2 of 5"},
        {BARCODE_C25LOGIC, "Data Logic 2 of 5"},
        {BARCODE_C25IND, "Industrial 2 of 5"},
        {BARCODE_EXCODE39, "Code 39 Extended"},
        {BARCODE_CODE93, "Code 93"},
        {BARCODE_CODE16K, "Code 16K"},
        {BARCODE_CODE49, "Code 49"},
        {BARCODE_DBAR_OMN, "GS1 DataBar Omnidirectional"},
        {BARCODE_DBAR_LTD, "GS1 DataBar Limited"},
        {BARCODE_DBAR_EXP, "GS1 DataBar Expanded"},
        {BARCODE_TELEPEN, "Telepen"},
        {BARCODE_TELEPEN_NUM, "Telepen Numeric"},
        {BARCODE_MSI_PLESSEY, "MSI Plessey"},
        {BARCODE_PLESSEY, "UK Plessey"},
        {BARCODE_LOGMARS, "LOGMARS"},
        {BARCODE_PHARMA, "Pharmacode"},
        {BARCODE_PZN, "PZN"},
        {BARCODE_PDF417COMP, "Compact PDF417"},
        {BARCODE_MICROPDF417, "MicroPDF417"},
        {BARCODE_MAXICODE, "MaxiCode"},
        {BARCODE_ISBNX, "ISBN"},
        {BARCODE_EAN14, "EAN-14"},
        {BARCODE_NVE18, "SSCC-18"},
        {BARCODE_VIN, "VIN"},
        {BARCODE_CODABLOCKF, "Codablock-F"},
        {BARCODE_DOTCODE, "DotCode"},
        {BARCODE_HANXIN, "Han Xin Code"},
        {BARCODE_CODEONE, "Code One"},
        {BARCODE_GRIDMATRIX, "Grid Matrix"},
        {BARCODE_ULTRA, "Ultracode"},
        {BARCODE_RMQR, "Rectangular Micro QR Code"},
        {BARCODE_POSTNET, "POSTNET"},
        {BARCODE_PLANET, "PLANET"},
        {BARCODE_USPS_IMAIL, "USPS Intelligent Mail"},
        {BARCODE_RM4SCC, "Royal Mail 4-State"},
        {BARCODE_KIX, "KIX Code"},
        {BARCODE_AUSPOST, "Australia Post"},
        {BARCODE_JAPANPOST, "Japan Post"},
        {BARCODE_KOREAPOST, "Korea Post"},
        {BARCODE_CODE32, "Code 32"},
        {BARCODE_HIBC_128, "HIBC Code 128"},
        {BARCODE_HIBC_39, "HIBC Code 39"},
        {BARCODE_HIBC_DM, "HIBC Data Matrix"},
        {BARCODE_HIBC_QR, "HIBC QR Code"},
        {BARCODE_HIBC_PDF, "HIBC PDF417"},
        {BARCODE_HIBC_AZTEC, "HIBC Aztec Code"},
    };
    // Starts from the hand-made kinds' symbologies so that the loop below does not list them a
    // second time. The EANX id appears twice, which contains() does not mind.
    QList<int> taken;
    for (const TBarcodeKind& k : kinds)
        taken << k.Symbology;
    QList<TBarcodeKind> rest;
    // Every id up to BARCODE_LAST is tried. Ids the library rejects, ids already listed and
    // composite kinds, which need a second message, are skipped.
    for (int id = 1; id <= BARCODE_LAST; ++id) {
        if (!ZBarcode_ValidID(id) || taken.contains(id) || ZBarcode_Cap(id, ZINT_CAP_COMPOSITE))
            continue;
        // The zero-filled buffer receives the library's name for the id; a nonzero return skips
        // the id.
        char own[32] = {};
        if (ZBarcode_BarcodeName(id, own) != 0)
            continue;
        taken << id;
        QString name = names.value(id);
        // Without a name from the table, the library's own name is used with its prefix removed,
        // so "BARCODE_FOO" becomes "FOO".
        if (name.isEmpty())
            name = QString::fromLatin1(own).remove(QStringLiteral("BARCODE_"));
        // DataBar Expanded and its stacked form take only GS1 data, so they get GS1 mode with
        // round brackets; every other library kind takes Unicode text.
        const bool gs1Only = id == BARCODE_DBAR_EXP || id == BARCODE_DBAR_EXPSTK;
        // The key "zint-<id>" ties a project file to the library's number. TwoD comes from the
        // fixed-ratio or stackable capability. Each of these kinds shares one hint with %1, which
        // BarcodeHint fills with the name, starts from the sample "12345678" and is not common.
        rest.append({QStringLiteral("zint-%1").arg(id),
                     name,
                     id,
                     gs1Only ? GS1_MODE | GS1PARENS_MODE : UNICODE_MODE,
                     ZBarcode_Cap(id, ZINT_CAP_FIXED_RATIO | ZINT_CAP_STACKABLE) != 0,
                     false,
                     {},
                     0,
                     QT_TRANSLATE_NOOP("Zarvello", "%1 takes what the symbology allows"),
                     QStringLiteral("12345678"),
                     false});
    }
    // Only the rest is sorted, by locale-aware name, so the common kinds keep their hand-made
    // order at the front.
    std::sort(rest.begin(), rest.end(), [](const TBarcodeKind& a, const TBarcodeKind& b) {
        return a.Name.localeAwareCompare(b.Name) < 0;
    });
    return kinds + rest;
}

// Lets a unique_ptr free the symbol with ZBarcode_Delete on every return path of EncodeBarcode.
struct TSymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// "Error 284: Invalid character in data (digits and "+" only)" → "invalid character in data
// (digits and "+" only)".
QString LibraryDetail(const char* Text) {
    // Trimmed first so that the pattern's ^ anchor meets the prefix.
    QString t = QString::fromUtf8(Text).trimmed();
    // Removes a leading "Error N: " or "Warning N: "; text without that prefix is kept as it is.
    t.remove(QRegularExpression(QStringLiteral("^(Error|Warning) \\d+: ")));
    // The first letter is lowered because Failure puts the detail in parentheses in the middle of
    // a sentence; the empty check keeps t[0] from being read on an empty string.
    if (!t.isEmpty())
        t[0] = t[0].toLower();
    return t;
}

// A too-long input, a wrong check digit and an invalid option each get their own sentence; any
// other code falls back to the kind's hint. The library's detail, when there is one, follows in
// parentheses.
QString Failure(const TBarcodeKind& Kind, const TBarcodeSettings& Settings, int Code, const char* Detail) {
    QString why;
    switch (Code) {
    case ZINT_ERROR_TOO_LONG:
        // The error-correction level is named only when the kind has levels and the user chose one
        // (Ecc not 0).
        why = Kind.EccLevels.isEmpty() || Settings.Ecc == 0
                  ? QCoreApplication::translate("Zarvello", "The data is too long for a %1").arg(Kind.Name)
                  : QCoreApplication::translate(
                        "Zarvello", "The data is too long for a %1 at this error-correction level")
                        .arg(Kind.Name);
        break;
    case ZINT_ERROR_INVALID_CHECK:
        why = QCoreApplication::translate("Zarvello", "The check digit is wrong. %1").arg(BarcodeHint(Kind));
        break;
    case ZINT_ERROR_INVALID_OPTION:
        why = QCoreApplication::translate("Zarvello", "The %1 cannot be made with these settings")
                  .arg(Kind.Name);
        break;
    default:
        why = BarcodeHint(Kind);
        break;
    }
    const QString detail = LibraryDetail(Detail);
    // "The data is too long for a QR Code" with the detail "input too long" becomes "The data is
    // too long for a QR Code (input too long).".
    return detail.isEmpty() ? why + QLatin1Char('.') : QStringLiteral("%1 (%2).").arg(why, detail);
}

// The digits before an add-on, for the lengths EAN and UPC accept.
bool DigitsBeforeAddOn(const QString& Data, std::initializer_list<int> Lengths) {
    // Takes the text before the first '+', or the whole text when there is none: "590123412345+12"
    // gives "590123412345", 12 digits, which passes for EAN-13's {12, 13}.
    const QString main = Data.section(QLatin1Char('+'), 0, 0);
    // Static, so the pattern is compiled only once.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(main).hasMatch() &&
           std::find(Lengths.begin(), Lengths.end(), main.size()) != Lengths.end();
}

} // namespace

// A function-local static: it is built on the first call, and the pointers FindBarcodeKind returns
// into it stay valid for the rest of the program.
const QList<TBarcodeKind>& BarcodeKinds() {
    static const QList<TBarcodeKind> kinds = MakeKinds();
    return kinds;
}

// A linear search by Key. Null means the key is unknown; FromJson and EncodeBarcode both turn that
// into an error.
const TBarcodeKind* FindBarcodeKind(const QString& Key) {
    for (const TBarcodeKind& k : BarcodeKinds())
        if (k.Key == Key)
            return &k;
    return nullptr;
}

QString BarcodeHint(const TBarcodeKind& Kind) {
    // The hint is stored in its English source form and looked up in the same context it was
    // marked with.
    const QString hint = QCoreApplication::translate("Zarvello", Kind.Hint.toUtf8().constData());
    // The kinds we know only by the library's list share one hint that names them.
    return hint.contains(QLatin1String("%1")) ? hint.arg(Kind.Name) : hint;
}

// The version of the library actually loaded at run time, not the one the program was built
// against.
int BarcodeLibraryVersion() {
    return ZBarcode_Version();
}

bool BarcodeLibraryUsable(QString* Why) {
    const int v = BarcodeLibraryVersion();
    if (v >= MinimumLibraryVersion)
        return true;
    // The number is split into three parts: 21002 gives 21002/10000 = 2, 21002/100%100 = 10 and
    // 21002%100 = 2, so it reads 2.10.2.
    if (Why)
        *Why =
            QCoreApplication::translate(
                "Zarvello", "The barcode library libzint is version %1.%2.%3; barcodes need 2.11 or later.")
                .arg(v / 10000)
                .arg(v / 100 % 100)
                .arg(v % 100);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Settings as JSON

QByteArray TBarcodeSettings::ToJson() const {
    QJsonObject o;
    o[QStringLiteral("kind")] = Kind;
    o[QStringLiteral("data")] = Data;
    o[QStringLiteral("text")] = ShowText;
    o[QStringLiteral("check")] = CheckDigit;
    o[QStringLiteral("ecc")] = Ecc;
    o[QStringLiteral("size")] = Size;
    o[QStringLiteral("quiet")] = QuietZones;
    o[QStringLiteral("module")] = ModuleWidth;
    // The font is written only when one is set; FromJson reads a missing key as the empty default.
    if (!FontFamily.isEmpty())
        o[QStringLiteral("font")] = FontFamily;
    // Compact output, with no whitespace between the keys.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Fails only on unparsable bytes, a non-object, an unknown kind or data that is not a string.
// Every other field falls back to a default when it is missing or of the wrong type, and numbers
// are clamped.
std::optional<TBarcodeSettings> TBarcodeSettings::FromJson(const QByteArray& Json, QString* Error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(Json, &pe);
    // Returns nullopt, which converts to the empty optional, and fills Error only when the caller
    // passed one.
    auto fail = [Error](const QString& Why) {
        if (Error)
            *Error = Why;
        return std::nullopt;
    };
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QCoreApplication::translate("Zarvello", "the barcode settings are not readable (%1)")
                        .arg(pe.errorString()));
    const QJsonObject o = doc.object();
    TBarcodeSettings s;
    s.Kind = o.value(QStringLiteral("kind")).toString();
    // A missing "kind" reads as an empty string, which matches no key, and is rejected here.
    if (!FindBarcodeKind(s.Kind))
        return fail(
            QCoreApplication::translate("Zarvello", "the barcode kind \"%1\" is unknown").arg(s.Kind));
    // Empty data is accepted here; EncodeBarcode reports it later with the kind's hint.
    if (!o.value(QStringLiteral("data")).isString())
        return fail(QCoreApplication::translate("Zarvello", "the barcode has no data"));
    s.Data = o.value(QStringLiteral("data")).toString();
    // Text and quiet zones default to true and the check digit to false, matching the struct's
    // defaults.
    s.ShowText = o.value(QStringLiteral("text")).toBool(true);
    s.CheckDigit = o.value(QStringLiteral("check")).toBool(false);
    // Ecc and Size are clamped to 0…99; values beyond the kind's own lists are later ignored by
    // EncodeBarcode's bounds checks.
    s.Ecc = std::clamp(o.value(QStringLiteral("ecc")).toInt(0), 0, 99);
    s.Size = std::clamp(o.value(QStringLiteral("size")).toInt(0), 0, 99);
    s.QuietZones = o.value(QStringLiteral("quiet")).toBool(true);
    const double module = o.value(QStringLiteral("module")).toDouble(0);
    // Non-finite numbers become 0, which fits the symbol to the frame; finite ones are clamped to
    // 0…100 mm.
    s.ModuleWidth = std::isfinite(module) ? std::clamp(module, 0.0, 100.0) : 0;
    s.FontFamily = o.value(QStringLiteral("font")).toString();
    return s;
}

// ---------------------------------------------------------------------------------------------
// Encoding

TBarcodeSymbol EncodeBarcode(const TBarcodeSettings& Settings) {
    // Valid stays false on every early return, which sets only Error.
    TBarcodeSymbol out;
    const TBarcodeKind* kind = FindBarcodeKind(Settings.Kind);
    if (!kind) {
        out.Error =
            QCoreApplication::translate("Zarvello", "There is no barcode kind \"%1\".").arg(Settings.Kind);
        return out;
    }
    if (Settings.Data.isEmpty()) {
        out.Error = QCoreApplication::translate("Zarvello", "Type the data of the %1. %2.")
                        .arg(kind->Name, BarcodeHint(*kind));
        return out;
    }
    // EAN-13 and EAN-8 are one symbology to the library, which tells them apart by length.
    if ((kind->Key == QLatin1String("ean13") && !DigitsBeforeAddOn(Settings.Data, {12, 13})) ||
        (kind->Key == QLatin1String("ean8") && !DigitsBeforeAddOn(Settings.Data, {7, 8}))) {
        // Wrong lengths or non-digits stop here with the hint alone, so 7 digits under "ean13" are
        // rejected instead of being encoded as an EAN-8.
        out.Error = BarcodeHint(*kind) + QLatin1Char('.');
        return out;
    }

    // ZBarcode_Create returns null when it cannot allocate the symbol.
    std::unique_ptr<zint_symbol, TSymbolDeleter> z(ZBarcode_Create());
    if (!z) {
        out.Error =
            QCoreApplication::translate("Zarvello", "There is not enough memory to make the barcode.");
        return out;
    }
    z->symbology = kind->Symbology;
    z->input_mode = kind->InputMode;
    // GS1 data in square brackets is the library's own way; round ones are the usual one.
    if ((kind->InputMode & GS1_MODE) && Settings.Data.contains(QLatin1Char('[')))
        z->input_mode = GS1_MODE;
    z->show_hrt = Settings.ShowText ? 1 : 0;
    // Quiet zones are asked for or refused explicitly, and the result is part of the vector's
    // width.
    z->output_options = Settings.QuietZones ? BARCODE_QUIET_ZONES : BARCODE_NO_QUIET_ZONES;
    // An Ecc outside 1…(number of levels) is ignored. PDF417's level names start at "0", so its
    // Ecc is lowered by one: Ecc 3 picks the level named "2" and sends option_1 = 2.
    if (Settings.Ecc > 0 && Settings.Ecc <= kind->EccLevels.size())
        z->option_1 = kind->Symbology == BARCODE_PDF417 ? Settings.Ecc - 1 : Settings.Ecc;
    // The same bounds apply with the kind's Sizes; a kind with Sizes 0 never sets option_2 here.
    if (Settings.Size > 0 && Settings.Size <= kind->Sizes)
        z->option_2 = Settings.Size;
    // Setting option_2 to 1 asks for the check digit; only Code 39 and Codabar reach this.
    if (kind->OptionalCheckDigit && Settings.CheckDigit)
        z->option_2 = 1;

    // DATA_MODE kinds get Latin-1 bytes and the others UTF-8, so the length check below counts
    // bytes, which for UTF-8 can exceed the number of characters.
    const QByteArray data = kind->InputMode == DATA_MODE ? Settings.Data.toLatin1() : Settings.Data.toUtf8();
    if (data.size() > ZINT_MAX_DATA_LEN) {
        out.Error = QCoreApplication::translate("Zarvello", "The data is too long for a %1.").arg(kind->Name);
        return out;
    }
    // Encodes and builds the vector output in one call, with rotation 0.
    const int code = ZBarcode_Encode_and_Buffer_Vector(
        z.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings and still give a symbol; an absent vector counts as a
    // failure too.
    if (code >= ZINT_ERROR || !z->vector) {
        out.Error = Failure(*kind, Settings, code, z->errtxt);
        return out;
    }

    // The library measures in half modules.
    constexpr double unit = 0.5;
    const zint_vector& v = *z->vector;
    // A vector width of 90 gives a width of 45 modules.
    out.Size = QSizeF(v.width * unit, v.height * unit);
    // Decided from the output, not from the kind's TwoD flag: several rows, or any hexagon or
    // circle, make a symbol 2D.
    out.TwoD = z->rows > 1 || v.hexagons || v.circles;
    out.Text = QString::fromUtf8(reinterpret_cast<const char*>(z->text));
    // The bars most of the symbol is made of: the stretch of a linear code's height.
    std::map<std::pair<float, float>, int> spans;
    for (const zint_vector_rect* r = v.rectangles; r; r = r->next) {
        // Colour 8 is white: a gap, not ink.
        if (r->colour == 8)
            continue;
        out.Rects.emplace_back(r->x * unit, r->y * unit, r->width * unit, r->height * unit);
        // Counts how many dark rectangles share each vertical extent; the extent most of them
        // share is the bar band that stretches.
        ++spans[{r->y, r->y + r->height}];
    }
    for (const zint_vector_hexagon* h = v.hexagons; h; h = h->next)
        out.Hexagons.push_back({QPointF(h->x * unit, h->y * unit), h->diameter * unit, h->rotation});
    for (const zint_vector_circle* c = v.circles; c; c = c->next)
        out.Circles.push_back(
            {QPointF(c->x * unit, c->y * unit), c->diameter * unit, c->width * unit, c->colour != 0});
    for (const zint_vector_string* s = v.strings; s; s = s->next)
        out.Texts.push_back({QPointF(s->x * unit, s->y * unit), s->fsize * unit, s->width * unit, s->halign,
                             QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length)});
    // Without a band, BarsTop stays 0 and BarsBottom the full height.
    out.BarsBottom = out.Size.height();
    // Only linear codes get a band. If 60 bars span 0…50 and 2 guard bars span 0…55 half modules,
    // 0…50 wins: BarsTop 0, BarsBottom 25 modules. On a tie, max_element keeps the first extent in
    // the map's order.
    if (!out.TwoD && !spans.empty()) {
        const auto most = std::max_element(spans.begin(), spans.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        out.BarsBottom = most->first.second * unit;
        out.BarsTop = most->first.first * unit;
    }
    out.Valid = true;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Layout and painting

TBarcodeLayout LayOutBarcode(const TBarcodeSymbol& Symbol, const TBarcodeSettings& Settings, QSizeF Frame) {
    // A default layout has Module 0, which PaintBarcode reads as nothing to draw.
    TBarcodeLayout l;
    if (!Symbol.Valid || Symbol.Size.width() <= 0 || Symbol.Size.height() <= 0 || Frame.width() <= 0 ||
        Frame.height() <= 0)
        return l;
    const QSizeF size = Symbol.Size;
    if (Symbol.TwoD) {
        // Without a chosen width, the largest module that fits both ways: a 25×25 symbol in a
        // 50×30 mm frame gets min(2, 1.2) = 1.2 mm.
        l.Module = Settings.ModuleWidth > 0
                       ? Settings.ModuleWidth
                       : std::min(Frame.width() / size.width(), Frame.height() / size.height());
        l.Size = size * l.Module;
        // Stretch equals Module, so Y is uniform down a 2D symbol.
        l.Stretch = l.Module;
    } else {
        l.Module = Settings.ModuleWidth > 0 ? Settings.ModuleWidth : Frame.width() / size.width();
        // The bars take what the frame leaves beside the parts that keep their proportions (text,
        // guard bars, bearers), and never less than a module.
        const double span = Symbol.BarsBottom - Symbol.BarsTop;
        const double fixed = (size.height() - span) * l.Module;
        // A 100×30 symbol with the band 0…25 in a 50×20 mm frame: Module 0.5, fixed 2.5, Stretch
        // max(0.02, 17.5/25) = 0.7, size 50×20 mm. The 0.02 keeps the band at least one module
        // (0.5 mm) tall. A span of 0 falls back to Module.
        l.Stretch = span > 0 ? std::max(l.Module / span, (Frame.height() - fixed) / span) : l.Module;
        l.Size = QSizeF(size.width() * l.Module, fixed + span * l.Stretch);
    }
    // Always centred across; a 2D symbol is also centred down, a linear one sits at the top
    // because its bars fill the height.
    l.Origin = QPointF((Frame.width() - l.Size.width()) / 2,
                       Symbol.TwoD ? (Frame.height() - l.Size.height()) / 2 : 0);
    return l;
}

double TBarcodeLayout::Y(const TBarcodeSymbol& Symbol, double V) const {
    if (Symbol.TwoD)
        return Origin.y() + V * Module;
    const double top = Symbol.BarsTop, bottom = Symbol.BarsBottom;
    if (V <= top)
        return Origin.y() + V * Module;
    if (V <= bottom)
        return Origin.y() + top * Module + (V - top) * Stretch;
    return Origin.y() + top * Module + (bottom - top) * Stretch + (V - bottom) * Module;
}

namespace {

// Six corners 60° apart, starting at the hexagon's rotation; x = sin and y = −cos put angle 0
// straight above the centre, since y grows downwards.
QPolygonF Hexagon(const TBarcodeHexagon& H, const TBarcodeLayout& L, const TBarcodeSymbol& S) {
    QPolygonF p;
    const double r = H.Diameter / 2;
    for (int i = 0; i < 6; ++i) {
        const double a = qDegreesToRadians(double(H.Rotation) + 60.0 * i);
        const double x = H.Centre.x() + r * std::sin(a), y = H.Centre.y() - r * std::cos(a);
        p << QPointF(L.Origin.x() + x * L.Module, L.Y(S, y));
    }
    return p;
}

void PaintTexts(QPainter& P, const TBarcodeSymbol& S, const TBarcodeLayout& L, const TBarcodePaint& How) {
    // Text is laid out at a large pixel size and scaled down, so that small sizes keep their shape.
    constexpr double design = 100;
    // Returns before building a font when there is nothing to write.
    if (S.Texts.empty())
        return;
    // The face comes from the paint options, not from the settings.
    QFont font(How.FontFamily.isEmpty() ? QStringLiteral("DejaVu Sans") : How.FontFamily);
    font.setPixelSize(int(design));
    const QFontMetricsF fm(font);
    P.setFont(font);
    P.setPen(How.Ink);
    for (const TBarcodeText& t : S.Texts) {
        const double size = t.Size * L.Module; // millimetres
        // Texts of no size or with no characters are skipped.
        if (size <= 0 || t.Text.isEmpty())
            continue;
        // A 3 mm text gives k = 0.03; 400 px at the design size is 12 mm natural, so a 10 mm place
        // squeezes it by 10/12 and it shows 10 mm wide.
        const double k = size / design;
        const double natural = fm.horizontalAdvance(t.Text) * k;
        const double width = t.Width > 0 ? t.Width * L.Module : natural;
        // Squeeze a text that would run past its place; never stretch one.
        const double squeeze = natural > width && natural > 0 ? width / natural : 1;
        const double shown = natural * squeeze;
        const double x = L.Origin.x() + t.Baseline.x() * L.Module;
        // Align 1 puts the left edge at x, 2 the right edge, anything else centres the text on x.
        const double left = t.Align == 1 ? x : t.Align == 2 ? x - shown : x - shown / 2;
        // Saved and restored per text so the translation and scale do not add up from one text to
        // the next.
        P.save();
        P.translate(left, L.Y(S, t.Baseline.y()));
        // The squeeze narrows the text only across; its height keeps the scale k, and drawing at
        // (0, 0) puts the baseline at the reference point.
        P.scale(k * squeeze, k);
        P.drawText(QPointF(0, 0), t.Text);
        P.restore();
    }
}

} // namespace

// Lays the symbol out, fills the bars in one of three ways chosen by the painter's transform, then
// draws hexagons, circles and text, and restores the painter's state. Only the snapping branch
// changes the returned width factor.
TBarcodePainted PaintBarcode(QPainter& P, const TBarcodeSymbol& S, const TBarcodeSettings& Settings,
                             QSizeF Frame, const TBarcodePaint& How) {
    TBarcodePainted result;
    TBarcodeLayout L = LayOutBarcode(S, Settings, Frame);
    // An invalid symbol or an empty frame draws nothing and returns a factor of 1.
    if (L.Module <= 0)
        return result;
    P.save();
    // No pen, so every fill ends at its own edge with no outline added.
    P.setPen(Qt::NoPen);

    // World and view transforms together: millimetres to device dots.
    const QTransform device = P.combinedTransform();
    // Upright means translation and scaling only, with neither axis scaled to zero; a rotation or
    // a skew takes the last branch.
    const bool upright =
        device.type() <= QTransform::TxScale && std::abs(device.m11()) > 0 && std::abs(device.m22()) > 0;
    if (How.SnapToDots && upright) {
        // Whole dots per module and the symbol's corner on a whole dot: every bar edge across then
        // lands on a dot; heights are rounded to dots one by one.
        const double dpx = std::abs(device.m11());
        // At 300 dpi (11.811 dots per mm), a 0.33 mm module is 3.90 dots, rounded to 4: Module
        // becomes 0.3387 mm and WidthFactor about 1.026. The max keeps a module at one dot or
        // more.
        const double dots = std::max(1.0, std::round(L.Module * dpx));
        result.WidthFactor = dots / (L.Module * dpx);
        L.Module = dots / dpx;
        // A 2D symbol's stretch follows the rounded module so its modules stay square; a linear
        // band keeps its own stretch.
        if (S.TwoD)
            L.Stretch = L.Module;
        const QPointF corner = device.map(L.Origin);
        // The corner is rounded in device space and mapped back; the inverse exists because the
        // upright test excludes zero scales.
        L.Origin = device.inverted().map(QPointF(std::round(corner.x()), std::round(corner.y())));
        QPainterPath bars;
        for (const QRectF& r : S.Rects) {
            const QPointF a = device.map(QPointF(L.Origin.x() + r.left() * L.Module, L.Y(S, r.top())));
            const QPointF b = device.map(QPointF(L.Origin.x() + r.right() * L.Module, L.Y(S, r.bottom())));
            // Each corner is rounded on its own, and normalized in case a negative scale swapped
            // them.
            bars.addRect(QRectF(QPointF(std::round(a.x()), std::round(a.y())),
                                QPointF(std::round(b.x()), std::round(b.y())))
                             .normalized());
        }
        // Drawn in device space, so that nothing moves the edges again.
        P.save();
        // With world and view off, the path's coordinates are used as device dots directly.
        P.setWorldMatrixEnabled(false);
        P.setViewTransformEnabled(false);
        P.fillPath(bars, How.Ink);
        P.restore();
    } else if (upright) {
        // Rectangle by rectangle and without smoothing: the paint engine fills each as whole
        // pixels, several times faster than one smoothed path of them all, and neighbouring modules
        // meet without a seam.
        const bool smooth = P.testRenderHint(QPainter::Antialiasing);
        // Smoothing is turned off for the fills and the caller's setting put back afterwards.
        P.setRenderHint(QPainter::Antialiasing, false);
        const QBrush ink(How.Ink);
        for (const QRectF& r : S.Rects) {
            const double top = L.Y(S, r.top()), bottom = L.Y(S, r.bottom());
            P.fillRect(QRectF(L.Origin.x() + r.left() * L.Module, top, r.width() * L.Module, bottom - top),
                       ink);
        }
        P.setRenderHint(QPainter::Antialiasing, smooth);
    } else {
        // Turned or skewed: one smoothed path, so that neighbouring modules meet without a seam.
        QPainterPath bars;
        for (const QRectF& r : S.Rects) {
            const double top = L.Y(S, r.top()), bottom = L.Y(S, r.bottom());
            bars.addRect(QRectF(L.Origin.x() + r.left() * L.Module, top, r.width() * L.Module, bottom - top));
        }
        P.fillPath(bars, How.Ink);
    }
    for (const TBarcodeHexagon& h : S.Hexagons) {
        P.setBrush(How.Ink);
        P.drawPolygon(Hexagon(h, L, S));
    }
    for (const TBarcodeCircle& c : S.Circles) {
        // Background circles are filled with paper, covering ink drawn before them.
        const QColor colour = c.Background ? How.Paper : How.Ink;
        const QPointF centre(L.Origin.x() + c.Centre.x() * L.Module, L.Y(S, c.Centre.y()));
        const double r = c.Diameter / 2 * L.Module;
        if (c.Width > 0) {
            QPainterPath ring;
            const double w = c.Width * L.Module;
            // Two ellipses in one path: the default odd-even fill leaves the inner one empty,
            // giving a ring w wide centred on the radius r.
            ring.addEllipse(centre, r + w / 2, r + w / 2);
            ring.addEllipse(centre, r - w / 2, r - w / 2);
            P.fillPath(ring, colour);
        } else {
            P.setBrush(colour);
            P.drawEllipse(centre, r, r);
        }
    }
    // Text is drawn last, over the bars.
    PaintTexts(P, S, L, How);
    // Brings back the pen, brush and transform saved at the start.
    P.restore();
    return result;
}
