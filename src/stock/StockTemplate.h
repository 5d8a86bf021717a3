// One label product of the template database: a sheet (or a roll) of labels of one shape, as the
// database's XML describes it, and the label body the designer makes from it.
//
// Lengths are millimetres throughout; the reader converts the database's units on the way in.
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TMediaBody;

// The most positions one sheet may hold, and the largest length anywhere in a template (2 m).
inline constexpr int kMaxStockPositions = 10000;
inline constexpr double kMaxStockLength = 2000;

enum TStockShape { ssRectangle, ssRound, ssEllipse, ssDisc };

enum TStockMarkupKind { mkMargin, mkLine, mkCircle, mkRect, mkEllipse };

// A guide drawn on the label. The values by kind: margin: R is the size; line: (X, Y) to (W, H);
// circle: centre (X, Y), radius R; rect: corner (X, Y), size W × H, corner radius R; ellipse:
// corner (X, Y), size W × H.
struct TStockMarkup {
    TStockMarkupKind Kind = mkMargin;
    double X = 0, Y = 0, W = 0, H = 0, R = 0;
};

// Nx × Ny labels, the first with its top-left corner at (X0, Y0) from the paper's top-left corner,
// the others Dx and Dy further on.
struct TStockLayout {
    int Nx = 1, Ny = 1;
    double X0 = 0, Y0 = 0, Dx = 0, Dy = 0;
};

// The label and where it sits: what products of the same geometry share.
struct TStockGeometry {
    TStockShape Shape = ssRectangle;
    double Width = 0, Height = 0; // the label's box
    double Round = 0;             // a rectangle's corner radius
    double Radius = 0;            // round and disc: the outer radius
    double Hole = 0;              // disc: the radius of the hole
    std::vector<TStockMarkup> Markups;
    std::vector<TStockLayout> Layouts;

    int Count() const;
    // Every position of the sheet, top to bottom, then left to right.
    std::vector<QPointF> Origins() const;
};

struct TStockPaper {
    QString Id;   // the database's paper id: "A4", "US-Letter", "Other", "roll"
    QString Name; // shown: "A4", "US Letter"; empty for a size of its own
    double Width = 0, Height = 0;
    bool Roll = false; // labels on a roll of Width; Height is 0 unless the template gives one
};

// How the catalogue groups products by kind; the order is the order of the groups.
enum TStockKind {
    skDisc,
    skBusinessCard,
    skNameBadge,
    skAddress,
    skRound,
    skOval,
    skSquare,
    skPhoto,
    skFiling,
    skCard,
    skMedia,
    skRectangular,
    skOther
};
// The kind's name as the catalogue shows it, in the user's language; KindSource is the English one.
QString KindName(TStockKind Kind);
const char* KindSource(TStockKind Kind);
QString ShapeName(TStockShape Shape);

struct TStockProduct {
    QString Brand, Part, Description;
    QStringList Categories; // the ids of the template's Meta elements
    QString Equiv;          // the part of the same brand whose label this product shares
    TStockPaper Paper;
    std::shared_ptr<const TStockGeometry> Geometry;
    bool Mirrored = false; // printed mirrored (transparent stock seen from the back)
    TStockKind Kind = skOther;
    QString File; // where the template was read, and its line
    int Line = 0;
    bool User = false; // from the user's own folder
    // Our own label bodies (Templates/Labels/*.zvt): the file, read when the body is asked for.
    bool Own = false;
    QString BodyFile;

    // "Brand Part": what the product is found by.
    QString Key() const;
    // "Brand Part — description" (without the dash when there is no description).
    QString Name() const;
    int Count() const { return Geometry ? Geometry->Count() : 0; }
};

// The kind a product is listed under, from its categories, description and shape.
TStockKind ClassifyStock(const TStockProduct& Product);

// The label body of a database product: the outline as line and arc segments (a disc keeps its
// hole out of the face), the guides of its markup, the print origins of its layouts, the product's
// name and its paper. A product without geometry (our own bodies) gives an empty body.
std::unique_ptr<TMediaBody> MakeStockBody(const TStockProduct& Product);

// "30 per sheet, 66.7 x 25.4 mm, US Letter (215.9 x 279.4 mm)", as the catalogue shows a body.
QString SheetText(const TMediaBody& Body);
// The paper in words: "A4 (210 x 297 mm)", "roll 62 mm wide", "100 x 150 mm".
QString PaperText(const QString& Name, double Width, double Height, bool Roll);

// A template file of the database's format holding Product (written in millimetres): what the
// stock editor saves into the user's folder.
QByteArray StockTemplateXml(const TStockProduct& Product);

// A length of the database: a number with an optional unit (pt, in, mm, cm, pc; points when there
// is none). False with Error set for anything else. A unit without a number is 0, as one product
// of the database writes a corner radius.
bool ParseStockLength(QStringView Text, double& Millimetres, QString& Error);
