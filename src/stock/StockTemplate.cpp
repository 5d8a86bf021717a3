/*
 * Describes label stock in millimetres and turns it into what the program draws, prints and
 * writes. A TStockGeometry holds a label's shape, size, markups and layouts, and expands its
 * layouts into print origins ordered by rows. ClassifyStock sorts a product into one of the kinds
 * named by kKindNames. MakeStockBody builds a TMediaBody from a product: the label's outline
 * becomes its clippers, the markups become its draws, and the origins are added in sheet order.
 * Outlines are built from lines and arcs, and a cut disc is assembled from one mirrored quarter.
 * StockTemplateXml writes a product back as a template document, and ParseStockLength reads the
 * lengths of such documents, with points as the default unit.
 */
#include "stock/StockTemplate.h"

#include "document/oMediaBody.h"

#include <QCoreApplication>
#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>
#include <string_view>

namespace {

// One typographic point is 1/72 inch, which is about 0.3528 mm.
constexpr double kPointMm = 25.4 / 72;
constexpr TColor kOutline = 0x808080;
constexpr TColor kFace = 0xFFFFFF;

double Deg(double Radians) {
    return Radians * 180 / std::numbers::pi;
}

// The origins of the positions of a sheet compare by rows first; positions of two layouts in one
// row differ in their last bits only, so the rows are told apart to a thousandth of a millimetre.
std::int64_t Thousandths(double V) {
    // Example: 12.0004 and 12.0002 both become 12000 and so fall in the same row, while 12.0006
    // becomes 12001.
    return std::llround(V * 1000);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Geometry

int TStockGeometry::Count() const {
    // The positions on a sheet are the Nx × Ny grids of all the layouts added together. For
    // example, layouts of 3 × 10 and 2 × 1 give 32.
    int n = 0;
    for (const TStockLayout& l : Layouts)
        n += l.Nx * l.Ny;
    return n;
}

std::vector<QPointF> TStockGeometry::Origins() const {
    std::vector<QPointF> out;
    if (Layouts.empty())
        return out;
    out.reserve(std::size_t(Count()));
    for (const TStockLayout& l : Layouts)
        for (int y = 0; y < l.Ny; ++y)
            for (int x = 0; x < l.Nx; ++x)
                out.emplace_back(l.X0 + x * l.Dx, l.Y0 + y * l.Dy);
    // One layout going right and down comes in order already.
    if (Layouts.size() > 1 || Layouts.front().Dx < 0 || Layouts.front().Dy < 0)
        std::stable_sort(out.begin(), out.end(), [](const QPointF& A, const QPointF& B) {
            const auto ay = Thousandths(A.y()), by = Thousandths(B.y());
            return ay != by ? ay < by : Thousandths(A.x()) < Thousandths(B.x());
        });
    return out;
}

namespace {
// The groups' names in the order of TStockKind. "Round", "Square" and "Other" name other things
// elsewhere: here they head a group of products, and may read differently.
constexpr struct {
    // The untranslated text. KindSource returns it for JSON and other text that must not depend on
    // the language.
    const char* Source;
    const char* Comment;
} kKindNames[] = {QT_TRANSLATE_NOOP3("Zarvello", "CD/DVD", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Business cards", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Name badges", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Address and shipping", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Round", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Oval", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Square", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Photo", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Filing", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Cards", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Other media", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Rectangular", "kind of label stock"),
                  QT_TRANSLATE_NOOP3("Zarvello", "Other", "kind of label stock")};
// Ties the table to the enum, so a kind added to TStockKind without a name here fails to compile.
static_assert(std::size(kKindNames) == std::size_t(skOther) + 1);

std::size_t KindIndex(TStockKind Kind) {
    // Any value past the table maps to the last entry, "Other", instead of reading beyond the
    // array.
    return std::min(std::size_t(Kind), std::size(kKindNames) - 1);
}
} // namespace

const char* KindSource(TStockKind Kind) {
    return kKindNames[KindIndex(Kind)].Source;
}

QString KindName(TStockKind Kind) {
    const auto& k = kKindNames[KindIndex(Kind)];
    return QCoreApplication::translate("Zarvello", k.Source, k.Comment);
}

// Any value other than round, ellipse or disc gives "rectangle".
QString ShapeName(TStockShape Shape) {
    switch (Shape) {
    case ssRound:
        return QStringLiteral("round");
    case ssEllipse:
        return QStringLiteral("ellipse");
    case ssDisc:
        return QStringLiteral("disc");
    case ssRectangle:
        break;
    }
    return QStringLiteral("rectangle");
}

QString TStockProduct::Key() const {
    return Brand + QLatin1Char(' ') + Part;
}

QString TStockProduct::Name() const {
    QString name;
    // The extra 4 characters cover the space and the three characters of " — ".
    name.reserve(Brand.size() + Part.size() + Description.size() + 4);
    name.append(Brand).append(QLatin1Char(' ')).append(Part);
    if (!Description.isEmpty())
        name.append(QStringLiteral(" \u2014 ")).append(Description);
    return name;
}

namespace {
// Whether Text holds Word (lower-case ASCII) in any letter case; quicker than Qt's case-blind
// search, which the catalogue runs three times for each of its products.
bool HasWord(QStringView Text, std::string_view Word) {
    // Only A–Z in Text are folded, so Word must already be lower-case ASCII. An empty Word matches
    // at position 0 of any text.
    const qsizetype n = qsizetype(Word.size());
    for (qsizetype i = 0; i + n <= Text.size(); ++i) {
        qsizetype k = 0;
        while (k < n) {
            const char16_t c = Text[i + k].unicode();
            if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != char16_t(Word[std::size_t(k)]))
                break;
            ++k;
        }
        if (k == n)
            return true;
    }
    return false;
}
} // namespace

TStockKind ClassifyStock(const TStockProduct& P) {
    // The categories that decide, found with one look at each of the product's (usually two).
    enum : unsigned {
        cBusinessCard = 1,
        cNameBadge = 2,
        cMail = 4,
        cRound = 8,
        cElliptical = 16,
        cSquare = 32,
        cPhoto = 64,
        cFiling = 128,
        cCard = 256,
        cFoldable = 512,
        cMedia = 1024
    };
    static const std::pair<QLatin1StringView, unsigned> ids[] = {
        {QLatin1StringView("business-card"), cBusinessCard},
        {QLatin1StringView("name-badge"), cNameBadge},
        {QLatin1StringView("mail"), cMail},
        {QLatin1StringView("round-label"), cRound},
        {QLatin1StringView("elliptical-label"), cElliptical},
        {QLatin1StringView("square-label"), cSquare},
        {QLatin1StringView("photo"), cPhoto},
        {QLatin1StringView("filing"), cFiling},
        {QLatin1StringView("card"), cCard},
        {QLatin1StringView("foldable"), cFoldable},
        {QLatin1StringView("media"), cMedia}};
    // Category names must match exactly and in the same letter case. The size test rejects most
    // names before the string comparison.
    unsigned mask = 0;
    for (const QString& c : P.Categories)
        for (const auto& [id, bit] : ids)
            if (c.size() == id.size() && c == id)
                mask |= bit;
    const auto has = [mask](unsigned Bit) { return (mask & Bit) != 0; };
    // A product without geometry counts as rectangular for the tests below, but it falls through
    // to skOther rather than skRectangular.
    const TStockShape shape = P.Geometry ? P.Geometry->Shape : ssRectangle;
    // The database's "media" are discs and their cases as well as diskettes and tapes.
    const bool disc = shape == ssDisc || HasWord(P.Description, "cd") || HasWord(P.Description, "dvd");
    // The tests run in priority order and the first one that holds decides. For example,
    // categories "mail" and "round-label" give skAddress, and a business card whose description
    // contains "CD" gives skDisc.
    if (disc)
        return skDisc;
    if (has(cBusinessCard))
        return skBusinessCard;
    if (has(cNameBadge))
        return skNameBadge;
    if (has(cMail) || HasWord(P.Description, "address"))
        return skAddress;
    if (shape == ssRound || has(cRound))
        return skRound;
    if (shape == ssEllipse || has(cElliptical))
        return skOval;
    if (has(cSquare))
        return skSquare;
    if (has(cPhoto))
        return skPhoto;
    if (has(cFiling))
        return skFiling;
    if (has(cCard) || has(cFoldable))
        return skCard;
    if (has(cMedia))
        return skMedia;
    if (P.Geometry && shape == ssRectangle)
        return skRectangular;
    return skOther;
}

// ------------------------------------------------------------------------------------------------
// Outlines. Every figure ends where it starts, so that the next one starts a figure of its own
// instead of being joined to it by a line (a guide line goes there and back for that reason).

namespace {

using TSegments = TMediaBody::TSegments;

void Line(TSegments& Out, double X1, double Y1, double X2, double Y2) {
    // Segments store floats, so coordinates are narrowed here.
    Out.push_back(std::make_unique<TLine>(float(X1), float(Y1), float(X2), float(Y2)));
}

void Arc(TSegments& Out, double X, double Y, double W, double H, double Start, double Sweep) {
    Out.push_back(std::make_unique<TArc>(float(X), float(Y), float(W), float(H), float(Start), float(Sweep)));
}

void Ellipse(TSegments& Out, double X, double Y, double W, double H) {
    // A zero or negative size draws nothing. This lets an inset that is as large as the label
    // simply vanish.
    if (W > 0 && H > 0)
        Arc(Out, X, Y, W, H, 0, 360);
}

void Circle(TSegments& Out, double Cx, double Cy, double R) {
    Ellipse(Out, Cx - R, Cy - R, 2 * R, 2 * R);
}

// A rectangle, clockwise from its top-left corner, with corners of radius R.
void Rect(TSegments& Out, double X, double Y, double W, double H, double R) {
    if (W <= 0 || H <= 0)
        return;
    // The radius is limited to half the shorter side. Example: W 10, H 4 and R 3 give R 2 and d 4;
    // the top side runs from X+2 to X+8, and the left and right sides have zero length and are
    // skipped by side().
    R = std::clamp(R, 0.0, std::min(W, H) / 2);
    if (R <= 0) {
        Line(Out, X, Y, X + W, Y);
        Line(Out, X + W, Y, X + W, Y + H);
        Line(Out, X + W, Y + H, X, Y + H);
        Line(Out, X, Y + H, X, Y);
        return;
    }
    const double d = 2 * R;
    const auto side = [&](double X1, double Y1, double X2, double Y2) {
        if (X1 != X2 || Y1 != Y2)
            Line(Out, X1, Y1, X2, Y2);
    };
    // The corner arcs sweep 90° each, going clockwise in y-down coordinates. The top-left corner
    // runs from 180° to 270°, and each side joins the end of one arc to the start of the next.
    Arc(Out, X, Y, d, d, 180, 90);
    side(X + R, Y, X + W - R, Y);
    Arc(Out, X + W - d, Y, d, d, 270, 90);
    side(X + W, Y + R, X + W, Y + H - R);
    Arc(Out, X + W - d, Y + H - d, d, d, 0, 90);
    side(X + W - R, Y + H, X + R, Y + H);
    Arc(Out, X, Y + H - d, d, d, 90, 90);
    side(X, Y + H - R, X, Y + R);
}

// A piece of a disc's outline relative to its centre: a line between two points, or an arc of the
// disc's circle between two angles (degrees, clockwise from the x axis, increasing).
struct TPiece {
    bool IsArc = false;
    QPointF P0, P1;
    double A0 = 0, A1 = 0;
};

TPiece Mirrored(TPiece P, int Sx, int Sy) {
    P.P0 = QPointF(P.P0.x() * Sx, P.P0.y() * Sy);
    P.P1 = QPointF(P.P1.x() * Sx, P.P1.y() * Sy);
    // Mirroring across the y axis maps an angle A to 180 − A, mirroring across the x axis maps it
    // to 360 − A, and mirroring across both is a half turn, A + 180.
    const auto angle = [&](double A) {
        if (Sx < 0 && Sy < 0)
            return A + 180;
        if (Sx < 0)
            return 180 - A;
        if (Sy < 0)
            return 360 - A;
        return A;
    };
    P.A0 = angle(P.A0);
    P.A1 = angle(P.A1);
    return P;
}

// A mirror across one axis reverses the direction of travel, so such pieces are also reversed to
// keep the figure clockwise. The half turn keeps the direction, and its pieces are not reversed.
TPiece Reversed(TPiece P) {
    std::swap(P.P0, P.P1);
    std::swap(P.A0, P.A1);
    return P;
}

// The disc of radius R around (Cx, Cy) cut to the box of half sizes Hw × Hh around the same centre:
// the disc's arcs joined by the cut lines, clockwise from the middle of the right side.
void Disc(TSegments& Out, double Cx, double Cy, double R, double Hw, double Hh) {
    if (R <= 0 || Hw <= 0 || Hh <= 0)
        return;
    // The box is limited to the circle. When it covers the whole disc, the outline is a plain
    // circle.
    Hw = std::min(Hw, R);
    Hh = std::min(Hh, R);
    if (Hw >= R && Hh >= R) {
        Circle(Out, Cx, Cy, R);
        return;
    }
    // The quarter below the centre on the right; the others mirror it.
    const double ta = Deg(std::acos(Hw / R)), tb = Deg(std::asin(Hh / R));
    std::vector<TPiece> quarter;
    if (ta >= tb) {
        // The box's corner lies within the disc.
        quarter.push_back({false, {Hw, 0}, {Hw, Hh}});
        quarter.push_back({false, {Hw, Hh}, {0, Hh}});
    } else {
        if (ta > 0)
            quarter.push_back({false, {Hw, 0}, {Hw, R * std::sin(ta * std::numbers::pi / 180)}});
        quarter.push_back({true, {}, {}, ta, tb});
        if (tb < 90)
            quarter.push_back({false, {R * std::cos(tb * std::numbers::pi / 180), Hh}, {0, Hh}});
    }
    // The four quarters follow each other clockwise: right to bottom, bottom to left (mirrored
    // across y and reversed), left to top (half turn), and top to right (mirrored across x and
    // reversed).
    std::vector<TPiece> all(quarter);
    for (auto it = quarter.rbegin(); it != quarter.rend(); ++it)
        all.push_back(Reversed(Mirrored(*it, -1, 1)));
    for (const TPiece& p : quarter)
        all.push_back(Mirrored(p, -1, -1));
    for (auto it = quarter.rbegin(); it != quarter.rend(); ++it)
        all.push_back(Reversed(Mirrored(*it, 1, -1)));
    // Lines that go on in the same direction become one.
    const auto joins = [](const TPiece& A, const TPiece& B) {
        if (A.IsArc || B.IsArc || A.P1 != B.P0)
            return false;
        const QPointF u = A.P1 - A.P0, v = B.P1 - B.P0;
        return std::abs(u.x() * v.y() - u.y() * v.x()) < 1e-9 && u.x() * v.x() + u.y() * v.y() > 0;
    };
    std::vector<TPiece> merged;
    for (const TPiece& p : all) {
        // In the R 60, Hh 40 example the two halves of the bottom line become one, as do the arcs
        // from 138.19 to 180 and from 180 to 221.81. The arcs that meet at 360 and 0 stay apart,
        // because their end angles differ.
        if (!merged.empty() && joins(merged.back(), p))
            merged.back().P1 = p.P1;
        else if (!merged.empty() && merged.back().IsArc && p.IsArc && merged.back().A1 == p.A0)
            merged.back().A1 = p.A1; // arcs that meet where two quarters meet
        else
            merged.push_back(p);
    }
    // When the corner lies within the disc, the last piece (the upper half of the right side) runs
    // into the first (the lower half), and the two are made one line.
    if (merged.size() > 1 && joins(merged.back(), merged.front())) {
        merged.front().P0 = merged.back().P0;
        merged.pop_back();
    }
    // The figure starts and ends in the middle of a line: the ends of an arc that stops within a
    // quarter are only close to the circle (the drawing library approximates them), and a figure
    // whose end misses its start is joined to the next one (the hole) by a line.
    const auto line = std::find_if(merged.begin(), merged.end(), [](const TPiece& P) { return !P.IsArc; });
    if (line != merged.end()) {
        std::rotate(merged.begin(), line, merged.end());
        // The first line is split at its midpoint, and its first half is moved to the end. The
        // figure then starts and ends at that exact midpoint, whatever the arcs do.
        const QPointF middle = (merged.front().P0 + merged.front().P1) / 2;
        merged.push_back({false, merged.front().P0, middle});
        merged.front().P0 = middle;
    }
    for (const TPiece& p : merged) {
        if (p.IsArc)
            Arc(Out, Cx - R, Cy - R, 2 * R, 2 * R, p.A0, p.A1 - p.A0);
        else
            Line(Out, Cx + p.P0.x(), Cy + p.P0.y(), Cx + p.P1.x(), Cy + p.P1.y());
    }
}

// The face of the label, or the same shape Inset millimetres inside it (a margin guide).
void Face(TSegments& Out, const TStockGeometry& G, double Inset) {
    const double w = G.Width, h = G.Height;
    switch (G.Shape) {
    case ssRectangle:
        // The inner corner radius shrinks by the inset, so the margin runs parallel to the outer
        // corners. A square-cornered label gives a negative radius, which Rect clamps to 0.
        Rect(Out, Inset, Inset, w - 2 * Inset, h - 2 * Inset, G.Round - Inset);
        break;
    case ssRound:
    case ssEllipse:
        Ellipse(Out, Inset, Inset, w - 2 * Inset, h - 2 * Inset);
        break;
    case ssDisc:
        Disc(Out, w / 2, h / 2, G.Radius - Inset, w / 2 - Inset, h / 2 - Inset);
        if (G.Hole > 0)
            Circle(Out, w / 2, h / 2, G.Hole + Inset);
        break;
    }
}

void Markup(TSegments& Out, const TStockGeometry& G, const TStockMarkup& M) {
    switch (M.Kind) {
    case mkMargin:
        // A margin of 0 or less draws nothing.
        if (M.R > 0)
            Face(Out, G, M.R);
        break;
    case mkLine:
        // For lines, W and H hold the end point, not a size.
        Line(Out, M.X, M.Y, M.W, M.H);
        Line(Out, M.W, M.H, M.X, M.Y);
        break;
    case mkCircle:
        if (M.R > 0)
            Circle(Out, M.X, M.Y, M.R);
        break;
    case mkRect:
        Rect(Out, M.X, M.Y, M.W, M.H, M.R);
        break;
    case mkEllipse:
        Ellipse(Out, M.X, M.Y, M.W, M.H);
        break;
    }
}

QString Mm(double V) {
    // Two decimals with trailing zeros and any trailing point removed. For example, 25.40 becomes
    // "25.4" and 12.00 becomes "12". A small negative value such as −0.001 becomes "-0" and is
    // then turned into "0".
    QString s = QString::number(V, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

} // namespace

std::unique_ptr<TMediaBody> MakeStockBody(const TStockProduct& P) {
    auto body = std::make_unique<TMediaBody>();
    body->Name = P.Name();
    body->ProductName = body->Name;
    body->PaperName = P.Paper.Name;
    body->PaperWidth = float(P.Paper.Width);
    body->PaperHeight = float(P.Paper.Height);
    body->Roll = P.Paper.Roll;
    body->OutlineColor = kOutline;
    body->FillColor = kFace;
    // A product without geometry still gets a body with its name and paper, but it has no size, no
    // outline and no origins.
    if (!P.Geometry)
        return body;
    const TStockGeometry& g = *P.Geometry;
    body->Width = float(g.Width);
    body->Height = float(g.Height);
    body->Clippers.reserve(10);
    body->Draws.reserve(10 * g.Markups.size());
    // The label's own outline becomes the clippers, with no inset. The markups go to the draws, so
    // their guides are drawn inside the face.
    Face(body->Clippers, g, 0);
    for (const TStockMarkup& m : g.Markups)
        Markup(body->Draws, g, m);
    const std::vector<QPointF> origins = g.Origins();
    body->Origins.reserve(origins.size());
    for (const QPointF& o : origins)
        body->AddOrigin({float(o.x()), float(o.y())});
    return body;
}

QString PaperText(const QString& Name, double Width, double Height, bool Roll) {
    if (Roll)
        return QCoreApplication::translate("Zarvello", "roll %1 mm wide").arg(Mm(Width));
    // With an unknown size, only the name is shown; this is empty when the name is empty too, and
    // SheetText then leaves the paper out.
    if (Width <= 0 || Height <= 0)
        return Name;
    const QString size =
        QCoreApplication::translate("Zarvello", "%1 \u00D7 %2 mm").arg(Mm(Width), Mm(Height));
    // Example: "US Letter" at 215.9 × 279.4 gives "US Letter (215.9 × 279.4 mm)".
    return Name.isEmpty() ? size : QStringLiteral("%1 (%2)").arg(Name, size);
}

QString SheetText(const TMediaBody& B) {
    QStringList parts;
    const int n = B.OriginCount();
    // For a roll the count is the number of labels across its width; otherwise it is the number
    // per sheet, with a separate string for 1 so that it can be translated.
    parts << (B.Roll   ? QCoreApplication::translate("Zarvello", "%1 across").arg(n)
              : n == 1 ? QCoreApplication::translate("Zarvello", "1 per sheet")
                       : QCoreApplication::translate("Zarvello", "%1 per sheet").arg(n));
    parts << QCoreApplication::translate("Zarvello", "%1 \u00D7 %2 mm").arg(Mm(B.Width), Mm(B.Height));
    const QString paper = PaperText(B.PaperName, B.PaperWidth, B.PaperHeight, B.Roll);
    if (!paper.isEmpty())
        parts << paper;
    return parts.join(QStringLiteral(", "));
}

// ------------------------------------------------------------------------------------------------
// Writing

QByteArray StockTemplateXml(const TStockProduct& P) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(2);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("Glabels-templates"));
    x.writeStartElement(QStringLiteral("Template"));
    x.writeAttribute(QStringLiteral("brand"), P.Brand);
    x.writeAttribute(QStringLiteral("part"), P.Part);
    // Every length is written in millimetres with up to 10 significant digits. For example, 66.675
    // is written as "66.675mm".
    const QString mm = QStringLiteral("%1mm");
    const auto length = [&](const QString& Name, double V) {
        x.writeAttribute(Name, mm.arg(QString::number(V, 'g', 10)));
    };
    if (P.Paper.Roll) {
        x.writeAttribute(QStringLiteral("size"), QStringLiteral("roll"));
        length(QStringLiteral("width"), P.Paper.Width);
        if (P.Paper.Height > 0)
            length(QStringLiteral("height"), P.Paper.Height);
    } else if (P.Paper.Id.isEmpty() || P.Paper.Id.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0) {
        x.writeAttribute(QStringLiteral("size"), QStringLiteral("Other"));
        length(QStringLiteral("width"), P.Paper.Width);
        length(QStringLiteral("height"), P.Paper.Height);
    } else {
        x.writeAttribute(QStringLiteral("size"), P.Paper.Id);
    }
    if (!P.Description.isEmpty())
        x.writeAttribute(QStringLiteral("description"), P.Description);
    for (const QString& c : P.Categories) {
        x.writeEmptyElement(QStringLiteral("Meta"));
        x.writeAttribute(QStringLiteral("category"), c);
    }
    if (P.Geometry) {
        const TStockGeometry& g = *P.Geometry;
        static const char* const elements[] = {"Label-rectangle", "Label-round", "Label-ellipse", "Label-cd"};
        // The element is chosen by the shape's value, which is used as an index into elements. The
        // label always gets the id "0", as only one label is written.
        x.writeStartElement(QLatin1String(elements[g.Shape]));
        x.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
        switch (g.Shape) {
        case ssRectangle:
            length(QStringLiteral("width"), g.Width);
            length(QStringLiteral("height"), g.Height);
            length(QStringLiteral("round"), g.Round);
            break;
        case ssRound:
            length(QStringLiteral("radius"), g.Radius);
            break;
        case ssEllipse:
            length(QStringLiteral("width"), g.Width);
            length(QStringLiteral("height"), g.Height);
            break;
        case ssDisc:
            length(QStringLiteral("radius"), g.Radius);
            length(QStringLiteral("hole"), g.Hole);
            // The width and height of a disc are written only when the disc is cut smaller than
            // its diameter. A whole disc is described by its radius and hole alone.
            if (g.Width < 2 * g.Radius)
                length(QStringLiteral("width"), g.Width);
            if (g.Height < 2 * g.Radius)
                length(QStringLiteral("height"), g.Height);
            break;
        }
        for (const TStockMarkup& m : g.Markups) {
            switch (m.Kind) {
            case mkMargin:
                x.writeEmptyElement(QStringLiteral("Markup-margin"));
                length(QStringLiteral("size"), m.R);
                break;
            case mkLine:
                x.writeEmptyElement(QStringLiteral("Markup-line"));
                length(QStringLiteral("x1"), m.X);
                length(QStringLiteral("y1"), m.Y);
                // A line's end point is kept in W and H, so they become x2 and y2.
                length(QStringLiteral("x2"), m.W);
                length(QStringLiteral("y2"), m.H);
                break;
            case mkCircle:
                x.writeEmptyElement(QStringLiteral("Markup-circle"));
                length(QStringLiteral("x0"), m.X);
                length(QStringLiteral("y0"), m.Y);
                length(QStringLiteral("radius"), m.R);
                break;
            case mkRect:
            case mkEllipse:
                x.writeEmptyElement(m.Kind == mkRect ? QStringLiteral("Markup-rect")
                                                     : QStringLiteral("Markup-ellipse"));
                length(QStringLiteral("x1"), m.X);
                length(QStringLiteral("y1"), m.Y);
                length(QStringLiteral("w"), m.W);
                length(QStringLiteral("h"), m.H);
                if (m.Kind == mkRect)
                    length(QStringLiteral("r"), m.R);
                break;
            }
        }
        for (const TStockLayout& l : g.Layouts) {
            x.writeEmptyElement(QStringLiteral("Layout"));
            x.writeAttribute(QStringLiteral("nx"), QString::number(l.Nx));
            x.writeAttribute(QStringLiteral("ny"), QString::number(l.Ny));
            length(QStringLiteral("x0"), l.X0);
            length(QStringLiteral("y0"), l.Y0);
            length(QStringLiteral("dx"), l.Dx);
            length(QStringLiteral("dy"), l.Dy);
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// ------------------------------------------------------------------------------------------------
// Lengths

namespace {
// A plain decimal ("2.625", "-0.5", "12") as the database writes nearly all of its lengths: the
// digits read into an integer and divided by an exact power of ten, which rounds correctly for up
// to 15 digits. Null for anything else (an exponent, more digits), which from_chars reads, at
// several times the cost: it counts for the 20,000 lengths of the database.
const char* PlainDecimal(const char* P, const char* End, double& Value) {
    // Index k holds 10^k, which is exact as a double for every k up to 15.
    static constexpr double tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* s = P;
    const bool negative = s < End && *s == '-';
    if (negative)
        ++s;
    std::uint64_t m = 0;
    int significant = 0, scale = 0;
    bool any = false;
    const auto digit = [&](bool Fraction) {
        any = true;
        if (Fraction)
            ++scale;
        // Leading zeros add nothing to m and are not counted toward the 15 digits, but zeros after
        // the point still raise the scale. Example: "0.05" gives m 5 and scale 2, so 5 / 100 =
        // 0.05; "2.625" gives 2625 / 1000.
        if (m == 0 && *s == '0')
            return true;
        m = m * 10 + unsigned(*s - '0');
        // More than 15 significant digits returns false, which makes the caller fall back to
        // from_chars.
        return ++significant <= 15;
    };
    for (; s < End && unsigned(*s - '0') < 10; ++s)
        if (!digit(false))
            return nullptr;
    if (s < End && *s == '.')
        for (++s; s < End && unsigned(*s - '0') < 10; ++s)
            if (!digit(true))
                return nullptr;
    // Text with no digits, more than 15 decimals or an exponent returns null, so that from_chars
    // reads it, for example "1e3". A sign with nothing after it also returns null here.
    if (!any || scale > 15 || (s < End && (*s == 'e' || *s == 'E')))
        return nullptr;
    Value = double(m) / tens[scale];
    if (negative)
        Value = -Value;
    return s;
}
} // namespace

bool ParseStockLength(QStringView Text, double& Millimetres, QString& Error) {
    const QStringView t = Text.trimmed();
    char buf[64];
    // The text is copied into a fixed buffer, so text of 64 characters or more is rejected. The
    // message then shows only the first 20 characters, followed by an ellipsis.
    if (t.size() >= qsizetype(sizeof buf)) {
        Error = QStringLiteral("\"%1\" is not a length").arg(t.left(20).toString() + QStringLiteral("…"));
        return false;
    }
    std::size_t n = 0;
    for (QChar c : t) {
        // Only ASCII is accepted, so each character fits in one byte for from_chars.
        if (c.unicode() > 127) {
            Error = QStringLiteral("\"%1\" is not a length").arg(t.toString());
            return false;
        }
        buf[n++] = char(c.unicode());
    }
    const char* p = buf;
    const char* const end = buf + n;
    // from_chars does not accept a leading plus, so it is skipped here. In "+-" the plus is kept,
    // so the text fails instead of reading as a negative number.
    if (p < end && *p == '+' && !(p + 1 < end && *(p + 1) == '-'))
        ++p;
    double v = 0;
    bool number = false;
    if (const char* next = PlainDecimal(p, end, v)) {
        number = true;
        p = next;
    } else if (const auto r = std::from_chars(p, end, v); r.ec == std::errc()) {
        number = true;
        p = r.ptr;
    } else if (r.ec == std::errc::result_out_of_range) {
        Error = QStringLiteral("\"%1\" is out of range").arg(t.toString());
        return false;
    }
    while (p < end && *p == ' ')
        ++p;
    const std::string_view unit(p, std::size_t(end - p));
    const auto is = [&unit](const char* Name) {
        // OR-ing with 0x20 lower-cases ASCII letters, so "MM", "Mm" and "mm" all match. Only
        // two-letter units are known.
        return unit.size() == 2 && (unit[0] | 0x20) == Name[0] && (unit[1] | 0x20) == Name[1];
    };
    double factor = kPointMm;
    // A length without a unit counts as points. Example: "12" gives 12 × 25.4 / 72 ≈ 4.233 mm,
    // while "1in" and "72pt" both give 25.4 mm.
    if (unit.empty() || is("pt"))
        factor = kPointMm;
    else if (is("in"))
        factor = 25.4;
    else if (is("mm"))
        factor = 1;
    else if (is("cm"))
        factor = 10;
    else if (is("pc"))
        factor = 12 * kPointMm;
    else {
        Error = number ? QStringLiteral("unknown unit \"%1\" in \"%2\"")
                             .arg(QString::fromLatin1(unit.data(), qsizetype(unit.size())).toLower(),
                                  t.toString())
                       : QStringLiteral("\"%1\" is not a length").arg(t.toString());
        return false;
    }
    // Blank text, or a lone "+", reaches this check with neither a number nor a unit.
    if (!number && unit.empty()) {
        Error = QStringLiteral("\"%1\" is not a length").arg(t.toString());
        return false;
    }
    Millimetres = v * factor;
    // Rejects infinity and NaN from from_chars, and finite numbers that overflow when scaled, such
    // as "1e308in".
    if (!std::isfinite(Millimetres)) {
        Error = QStringLiteral("\"%1\" is not a length").arg(t.toString());
        return false;
    }
    return true;
}
