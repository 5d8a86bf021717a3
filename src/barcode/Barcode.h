// Barcodes and 2D codes: the kinds a label offers, their settings, encoding through libzint into
// vector shapes (bars, hexagons, rings, human-readable text) measured in modules, and drawing those
// shapes into an object's frame. Encoding is done once per change of the data or the settings;
// drawing only walks the shapes.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

// One kind of barcode, under the name people know it by.
struct TBarcodeKind {
    QString Key;   // how settings name it, stable across library versions ("code128", "qr", …)
    QString Name;  // what the user reads ("Code 128", "QR Code", …)
    int Symbology; // the library's number
    int InputMode; // the library's input mode
    bool TwoD;     // a matrix or stacked code, kept square to its modules
    bool OptionalCheckDigit;
    QStringList EccLevels; // names of the error-correction levels; empty when the kind has none
    int Sizes;             // how many sizes (versions) can be chosen; 0 when the library picks
    QString Hint;          // what the data must be, in words, in English: BarcodeHint() shows it
    QString Sample;        // the data a new barcode of this kind starts with
    bool Common;           // one of the kinds offered first
};

// Every kind: the common ones first, in the order a user looks for them, then the rest of what the
// library offers, by name.
const QList<TBarcodeKind>& BarcodeKinds();
const TBarcodeKind* FindBarcodeKind(const QString& Key);
// The kind's hint in the user's language, the kind named where the hint names it.
QString BarcodeHint(const TBarcodeKind& Kind);

struct TBarcodeSettings {
    QString Kind = QStringLiteral("code128");
    QString Data;
    bool ShowText = true;
    bool CheckDigit = false; // add the optional check digit where the kind has one
    int Ecc = 0;             // error-correction level, 1 … levels; 0 lets the library choose
    int Size = 0;            // size (version), 1 … sizes; 0 lets the library choose
    bool QuietZones = true;
    double ModuleWidth = 0; // the X-dimension in millimetres; 0 fits the symbol to the frame
    QString FontFamily;     // the human-readable text's face; empty for the default

    bool operator==(const TBarcodeSettings&) const = default;

    // A small JSON object with every setting, for the project file.
    QByteArray ToJson() const;
    // None, with Error set, for bytes that are not such an object or name an unknown kind.
    static std::optional<TBarcodeSettings> FromJson(const QByteArray& Json, QString* Error = nullptr);
};

struct TBarcodeHexagon {
    QPointF Centre;
    double Diameter;
    int Rotation;
};

struct TBarcodeCircle {
    QPointF Centre;
    double Diameter;
    double Width;    // of the ring; 0 for a disc
    bool Background; // drawn in the background colour
};

struct TBarcodeText {
    QPointF Baseline; // the reference point, on the baseline
    double Size;      // the font's size
    double Width;     // the width the text should take; 0 when free
    int Align;        // 0 centre, 1 left, 2 right of the reference point
    QString Text;
};

// An encoded symbol, in modules (one module is the narrowest bar), with its quiet zones and text.
struct TBarcodeSymbol {
    bool Valid = false;
    QString Error; // why the data could not be encoded, in words a user understands
    QSizeF Size;   // the whole symbol
    // A linear code's bars: the band between these two heights is what stretches with the frame;
    // above and below it (bearer bars, guard bars, text) keep their proportions.
    double BarsTop = 0;
    double BarsBottom = 0;
    bool TwoD = false;
    std::vector<QRectF> Rects;
    std::vector<TBarcodeHexagon> Hexagons;
    std::vector<TBarcodeCircle> Circles;
    std::vector<TBarcodeText> Texts;
    QString Text; // the human-readable text the library made (with check digits)
};

TBarcodeSymbol EncodeBarcode(const TBarcodeSettings& Settings);

// The library's version as a number (2.11.1 is 21101), and whether it is recent enough for this
// program; Why says what is wrong when it is not.
int BarcodeLibraryVersion();
bool BarcodeLibraryUsable(QString* Why = nullptr);

// Where the symbol goes in a frame of the given size (millimetres, the object's own coordinates):
// the module's width and height in millimetres and the symbol's top-left corner. A module width of
// 0 fits the symbol to the frame; a linear code's bars stretch to the frame's height, its text
// keeps its proportions.
struct TBarcodeLayout {
    double Module = 0;  // millimetres per module
    double Stretch = 0; // millimetres per module down the stretching band of a linear code
    QPointF Origin;     // the symbol's top-left corner in the frame
    QSizeF Size;        // the symbol's size in millimetres

    // The frame's y of a height V in modules of the symbol.
    double Y(const TBarcodeSymbol& Symbol, double V) const;
};
TBarcodeLayout LayOutBarcode(const TBarcodeSymbol& Symbol, const TBarcodeSettings& Settings, QSizeF Frame);

struct TBarcodePaint {
    QColor Ink = Qt::black;
    QColor Paper = Qt::white; // for the library's background rings
    QString FontFamily;
    // On a printer or a picture of known resolution: move every bar edge onto a whole device dot,
    // when the painter's transform keeps the symbol upright. The screen draws as is.
    bool SnapToDots = false;
};

struct TBarcodePainted {
    // How much wider the symbol came out for its edges to land on whole dots (1 = not at all).
    double WidthFactor = 1;
};

// Draws the symbol into the frame (0, 0, Frame) of the painter's current coordinates (millimetres).
TBarcodePainted PaintBarcode(QPainter& Painter, const TBarcodeSymbol& Symbol,
                             const TBarcodeSettings& Settings, QSizeF Frame, const TBarcodePaint& How);
