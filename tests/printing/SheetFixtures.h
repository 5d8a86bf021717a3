// Projects for the sheet tests: a 3 x 10 address sheet merged from a CSV file of numbered records,
// and a 10-up business-card sheet whose three versions and two backs are laid out by a plan; and
// the readers of what a PDF holds where (pdftotext -bbox).
#pragma once

#include "PrintFixtures.h"
#include "document/oMediaProject.h"
#include "objects/oDrawRectangle.h"
#include "text/oDrawRichText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <map>

namespace sheets {

// A4, three columns of 63.5 x 25.4 mm labels, ten rows, numbered across then down.
constexpr double kAddrW = 63.5, kAddrH = 25.4;
inline QPointF AddressOrigin(int Position) {
    return {8 + (Position % 3) * 66.0, 21.5 + (Position / 3) * kAddrH};
}

inline std::unique_ptr<TMediaBody> Body(double W, double H, int Count, QPointF (*Origin)(int)) {
    auto body = std::make_unique<TMediaBody>();
    fixture::RectangleOutline(*body, float(W), float(H));
    body->PaperWidth = 210;
    body->PaperHeight = 297;
    for (int i = 0; i < Count; ++i)
        body->AddOrigin({float(Origin(i).x()), float(Origin(i).y())});
    return body;
}

inline TMediaVersion& AddVersion(TMediaLabel& Label, const QString& Name) {
    auto v = std::make_unique<TMediaVersion>();
    v->Name = Name;
    v->DrawObjects = std::make_unique<TDrawObjects>();
    return *Label.VersionAt(Label.AddVersion(std::move(v)));
}

inline void AddLine(TMediaVersion& V, float Y, const QString& Text) {
    auto r = std::make_unique<TDrawRichText>(V.DrawObjects.get());
    r->X = 3;
    r->Y = Y;
    r->Width = 58;
    r->Height = 7;
    QString text = Text;
    text.replace(QLatin1Char('{'), QStringLiteral("\\{")).replace(QLatin1Char('}'), QStringLiteral("\\}"));
    r->SetRtfText(
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 %1\\par}").arg(text).toLatin1());
    V.DrawObjects->Add(std::move(r));
}

// Records 1 … Count: Name Nnnn, Street Snnn, City Cnnn and Qty (1 + n % 3).
inline void WriteAddresses(const QString& File, int Count) {
    QFile f(File);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&f);
    out << "Name,Street,City,Qty\n";
    for (int n = 1; n <= Count; ++n)
        out << QStringLiteral("N%1,S%1 Road,C%1,%2\n").arg(n, 3, 10, QLatin1Char('0')).arg(1 + n % 3);
}

// The address sheet, its one version taking ${Name}, ${Street} and ${City} from DataFile.
inline std::unique_ptr<TMediaProject> AddressProject(const QString& DataFile) {
    auto p = std::make_unique<TMediaProject>();
    p->Name = QStringLiteral("Addresses");
    auto item = std::make_unique<TMediaObject>();
    item->Name = QStringLiteral("Mail");
    auto label = std::make_unique<TMediaLabel>();
    label->Name = QStringLiteral("Address");
    label->Body = Body(kAddrW, kAddrH, 30, AddressOrigin);
    TMediaVersion& v = AddVersion(*label, QStringLiteral("Address"));
    AddLine(v, 2, QStringLiteral("${Name}"));
    AddLine(v, 9, QStringLiteral("${Street}"));
    AddLine(v, 16, QStringLiteral("${City}"));
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    p->Merge.FileName = DataFile;
    p->Merge.Options.Separator = QLatin1Char(',');
    return p;
}

// A4, two columns of 85 x 55 mm cards, five rows.
constexpr double kCardW = 85, kCardH = 55;
inline QPointF CardOrigin(int Position) {
    return {15 + (Position % 2) * kCardW, 11 + (Position / 2) * kCardH};
}

constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kCyan = 0xFFFF00, kYellow = 0x00FFFF,
                 kMagenta = 0xFF00FF;

inline void Fill(TMediaVersion& V, TColor Colour) {
    V.BackgroundKind = bkColor;
    V.BackgroundColor = Colour;
}

// Three people's cards (red, green, blue) at positions A A A A B B B C C C; the back of every card is
// cyan on its left half and yellow on its right, but Cleo's is magenta.
inline std::unique_ptr<TMediaProject> CardsProject() {
    auto p = std::make_unique<TMediaProject>();
    p->Name = QStringLiteral("Cards");
    auto item = std::make_unique<TMediaObject>();
    auto label = std::make_unique<TMediaLabel>();
    label->Name = QStringLiteral("Card");
    label->Body = Body(kCardW, kCardH, 10, CardOrigin);
    TMediaVersion& a = AddVersion(*label, QStringLiteral("Anna"));
    TMediaVersion& b = AddVersion(*label, QStringLiteral("Ben"));
    TMediaVersion& c = AddVersion(*label, QStringLiteral("Cleo"));
    TMediaVersion& back = AddVersion(*label, QStringLiteral("Back"));
    TMediaVersion& cleoBack = AddVersion(*label, QStringLiteral("Cleo's back"));
    Fill(a, kRed);
    Fill(b, kGreen);
    Fill(c, kBlue);
    Fill(back, kYellow);
    auto half = std::make_unique<TDrawRectangle>(back.DrawObjects.get());
    half->X = -1;
    half->Y = -1;
    half->Width = float(kCardW / 2 + 1);
    half->Height = float(kCardH + 2);
    half->FrontColor1 = kCyan;
    back.DrawObjects->Add(std::move(half));
    Fill(cleoBack, kMagenta);
    label->Plan.Fronts = {&a, &a, &a, &a, &b, &b, &b, &c, &c, &c};
    label->Plan.BackForAll = &back;
    label->Plan.Backs[&c] = &cleoBack;
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    return p;
}

// The words of a PDF page with the middle of each, in millimetres from the paper's corner.
struct TWord {
    QString Text;
    QPointF Centre;
};
inline std::vector<TWord> Words(const QString& Pdf, int Page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(Page), QStringLiteral("-l"),
             QString::number(Page), Pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<TWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double k = 25.4 / 72;
        out.push_back(
            {m.captured(5), QPointF((m.captured(1).toDouble() + m.captured(3).toDouble()) / 2 * k,
                                    (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2 * k)});
    }
    return out;
}

// The address position (from 0) a point of the page lies in, -1 for none.
inline int AddressPositionAt(QPointF P) {
    for (int i = 0; i < 30; ++i)
        if (QRectF(AddressOrigin(i), QSizeF(kAddrW, kAddrH)).contains(P))
            return i;
    return -1;
}

// The names (Nnnn) on a page of the address sheet laid out from Corner, by position.
inline std::map<int, QString> NamesByPosition(const QString& Pdf, int Page, QPointF Corner = {}) {
    std::map<int, QString> out;
    for (const TWord& w : Words(Pdf, Page))
        if (w.Text.size() == 4 && w.Text.startsWith(QLatin1Char('N')))
            out[AddressPositionAt(w.Centre - Corner)] += w.Text;
    return out;
}

// The same for a page whose text went through a spooler that re-encodes fonts (glyph codes of
// its own instead of the characters, the first code of a page lost to text extraction): the street
// words (Snnn, second line, whose first glyph is never a page's first) at each place must read as
// the expected names' streets under one code-for-character substitution for the whole page, the
// same code always standing for the same character and no two codes for one. A record at a wrong
// place breaks it, since the digits recur across many names. An empty string, or what does not fit.
inline QString CheckEncodedNames(const QString& Pdf, int Page, QPointF Corner,
                                 const std::map<int, QString>& Expected) {
    std::map<QChar, QChar> code, back;
    std::map<int, TWord> found;
    for (const TWord& w : Words(Pdf, Page)) {
        const int at = AddressPositionAt(w.Centre - Corner);
        // The street is the middle line: its middle 9 to 16 mm below the label's top edge; its
        // number is the line's first word.
        const double y = at >= 0 ? w.Centre.y() - Corner.y() - AddressOrigin(at).y() : -1;
        if (y >= 9 && y < 16 && (!found.count(at) || w.Centre.x() < found[at].Centre.x()))
            found[at] = w;
    }
    if (found.size() != Expected.size())
        return QStringLiteral("page %1: %2 labels instead of %3")
            .arg(Page)
            .arg(found.size())
            .arg(Expected.size());
    for (const auto& [position, name] : Expected) {
        const QString street = QLatin1Char('S') + name.mid(1);
        const auto it = found.find(position);
        if (it == found.end() || it->second.Text.size() != street.size())
            return QStringLiteral("page %1, position %2: no street like %3")
                .arg(Page)
                .arg(position + 1)
                .arg(street);
        for (qsizetype i = 0; i < street.size(); ++i) {
            const QChar c = it->second.Text[i], want = street[i];
            if ((code.count(c) && code[c] != want) || (back.count(want) && back[want] != c))
                return QStringLiteral("page %1, position %2 does not read as %3")
                    .arg(Page)
                    .arg(position + 1)
                    .arg(street);
            code[c] = want;
            back[want] = c;
        }
    }
    return {};
}

// What the pages of a merge of records First … Last hold by NamesByPosition: Copies of each (0:
// 1 + record % 3, as the column Qty says) from position Start of the first sheet on.
inline std::vector<std::map<int, QString>> ExpectedNames(int First, int Last, int Start, int Copies) {
    std::vector<std::map<int, QString>> pages;
    std::size_t placed = std::size_t(Start - 1);
    for (int n = First; n <= Last; ++n)
        for (int c = 0; c < (Copies == 0 ? 1 + n % 3 : Copies); ++c, ++placed) {
            if (pages.size() <= placed / 30)
                pages.resize(placed / 30 + 1);
            pages[placed / 30][int(placed % 30)] = QStringLiteral("N%1").arg(n, 3, 10, QLatin1Char('0'));
        }
    return pages;
}

inline QRgb Rgb(TColor C) {
    return qRgb(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}

// The cards sheet of CardsProject on page FrontPage and its backs on BackPage, the labels placed
// from Corner (the printable corner) on A4 and the backs turned around the long edge: an empty
// string, or what is wrong where.
inline QString CheckCards(const QString& Pdf, int FrontPage, int BackPage, QPointF Corner) {
    const double k = 2; // pixels a millimetre
    const QImage front = fixture::Rasterise(Pdf, FrontPage, k);
    const QImage back = fixture::Rasterise(Pdf, BackPage, k);
    if (front.isNull() || back.isNull())
        return QStringLiteral("the pages cannot be read");
    const TColor fronts[10] = {kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kBlue, kBlue, kBlue};
    auto check = [&](const QImage& Page, QPointF At, TColor Want, const QString& What) {
        const QRgb got = fixture::At(Page, k, At.x(), At.y());
        return fixture::Near(got, Rgb(Want), 40) ? QString()
                                                 : QStringLiteral("%1: #%2 instead of #%3; ")
                                                       .arg(What)
                                                       .arg(got, 6, 16)
                                                       .arg(Rgb(Want) & 0xFFFFFF, 6, 16);
    };
    QString errors;
    for (int i = 0; i < 10; ++i) {
        const QPointF o = Corner + CardOrigin(i);
        errors += check(front, o + QPointF(20, 27), fronts[i], QStringLiteral("front %1").arg(i + 1));
        // Turned around its long edge, the sheet shows the card's back at the place mirrored left
        // to right; the back itself reads the right way round.
        const QPointF m(210 - o.x() - kCardW, o.y());
        const bool cleo = i >= 7;
        errors += check(back, m + QPointF(15, 27), cleo ? kMagenta : kCyan,
                        QStringLiteral("back %1, left").arg(i + 1));
        errors += check(back, m + QPointF(70, 27), cleo ? kMagenta : kYellow,
                        QStringLiteral("back %1, right").arg(i + 1));
    }
    return errors;
}

} // namespace sheets
