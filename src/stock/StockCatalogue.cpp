#include "stock/StockCatalogue.h"

#include "base/Log.h"
#include "document/ProjectFile.h"
#include "document/oMediaBody.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr char kSystemFolder[] = "/usr/share/libglabels-3.0/templates";
// Larger than any template file has reason to be; the whole database is under 1 MB.
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

QString& DatabaseOverride() {
    static QString folder;
    return folder;
}

// Lower case: ASCII (nearly all of the database) by table, the rest as Qt folds it; several times
// faster than QString::toLower on these short strings, which counts for 1,750 products.
char16_t LowerChar(char16_t C) {
    if (C < 128)
        return C >= u'A' && C <= u'Z' ? char16_t(C + 32) : C;
    return QChar(C).toLower().unicode();
}

void AppendLower(QString& To, QStringView S) {
    const qsizetype at = To.size();
    To.resize(at + S.size());
    char16_t* out = reinterpret_cast<char16_t*>(To.data()) + at;
    for (qsizetype i = 0; i < S.size(); ++i)
        out[i] = LowerChar(S[i].unicode());
}

QString Lower(QStringView S) {
    QString out;
    out.reserve(S.size());
    AppendLower(out, S);
    return out;
}

// What a product is found by: "brand part" in lower case, blanks simplified.
QString KeyOf(const QString& Brand, const QString& Part) {
    QString key;
    key.reserve(Brand.size() + Part.size() + 1);
    AppendLower(key, Brand);
    key.append(QLatin1Char(' '));
    AppendLower(key, Part);
    // Only a name with blanks of its own needs more.
    bool plain = !key.startsWith(QLatin1Char(' ')) && !key.endsWith(QLatin1Char(' '));
    for (qsizetype i = 1; plain && i < key.size(); ++i)
        plain = !(key[i].isSpace() && (key[i - 1].isSpace() || key[i] != QLatin1Char(' ')));
    return plain ? key : key.simplified();
}

// Paper sizes by lower-case id. The common ones are known without the database, so that the
// user's own templates keep their paper when the database is not installed.
using TPapers = QHash<QString, TStockPaper>;

TPapers BuiltInPapers() {
    TPapers p;
    for (const TStockPaper& paper : CommonStockPapers())
        p.insert(Lower(paper.Id), paper);
    return p;
}

const QXmlStreamAttribute* Attribute(const QXmlStreamAttributes& A, QLatin1StringView Name) {
    // Length and first letter tell most names apart before the whole name is compared.
    for (const QXmlStreamAttribute& a : A) {
        const QStringView n = a.qualifiedName();
        if (n.size() == Name.size() && n.front() == QLatin1Char(Name.front()) && n == Name)
            return &a;
    }
    return nullptr;
}

QString Text(const QXmlStreamAttributes& A, QLatin1StringView Name) {
    const QXmlStreamAttribute* a = Attribute(A, Name);
    return a ? a->value().toString() : QString();
}

// Reads the elements of one Template into a product; the first fault found is kept with its line.
class TTemplateReader {
  public:
    TTemplateReader(QXmlStreamReader& X, const TPapers& Papers) : x_(X), papers_(Papers) {}

    // At the start of a Template element; reads to its end.
    void Read(TStockProduct& P) {
        p_ = &P;
        geometry_.reset();
        error_.clear();
        errorLine_ = 0;
        P.Line = int(x_.lineNumber());
        const QXmlStreamAttributes a = x_.attributes();
        P.Brand = Text(a, QLatin1StringView("brand")).trimmed();
        P.Part = Text(a, QLatin1StringView("part")).trimmed();
        P.Equiv = Text(a, QLatin1StringView("equiv")).trimmed();
        P.Description = Text(a, QLatin1StringView("description"));
        if (P.Description.isEmpty())
            P.Description = Text(a, QLatin1StringView("_description"));
        if (P.Brand.isEmpty() || P.Part.isEmpty())
            Fail(QStringLiteral("the template has no brand or no part"));
        ReadPaper(a);

        int depth = 1;
        bool inLabel = false;
        while (depth > 0 && !x_.atEnd()) {
            const auto token = x_.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (--depth == 1)
                    inLabel = false;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            ++depth;
            const QStringView name = x_.name();
            if (depth == 2 && name == QLatin1StringView("Meta")) {
                const QXmlStreamAttributes m = x_.attributes();
                if (const QXmlStreamAttribute* c = Attribute(m, QLatin1StringView("category")))
                    P.Categories << Intern(c->value());
                if (const QXmlStreamAttribute* pr = Attribute(m, QLatin1StringView("print")))
                    P.Mirrored = pr->value() == QLatin1StringView("mirrored");
            } else if (depth == 2 && name.startsWith(QLatin1StringView("Label-"))) {
                // One label a template; a second one (which the database never has) is not read.
                if (!geometry_) {
                    inLabel = true;
                    ReadLabel(name);
                }
            } else if (depth == 3 && inLabel) {
                if (name == QLatin1StringView("Layout"))
                    ReadLayout();
                else if (name.startsWith(QLatin1StringView("Markup-")))
                    ReadMarkup(name);
            }
        }
        // What is missing is told at the template's first line.
        if (geometry_) {
            if (geometry_->Layouts.empty())
                Fail(QStringLiteral("the label has no layout"), P.Line);
            P.Geometry = geometry_;
        } else if (P.Equiv.isEmpty()) {
            Fail(QStringLiteral("the template has no label element"), P.Line);
        }
    }

    const QString& Error() const { return error_; }
    int ErrorLine() const { return errorLine_; }

  private:
    // Line 0: the line the reader is at.
    void Fail(const QString& Reason, int Line = 0) {
        if (error_.isEmpty()) {
            error_ = Reason;
            errorLine_ = Line > 0 ? Line : int(x_.lineNumber());
        }
    }

    // A length attribute: Default when it is missing and not Required; sizes must be above 0.
    double Length(const QXmlStreamAttributes& A, QLatin1StringView Name, bool Required, double Default = 0,
                  bool Positive = false) {
        const QXmlStreamAttribute* a = Attribute(A, Name);
        if (!a) {
            if (Required)
                Fail(QStringLiteral("%1 has no %2").arg(x_.name().toString(), QString(Name)));
            return Default;
        }
        // An empty value of a length that may be left out is as good as left out (the database
        // has one such layout).
        if (!Required && a->value().trimmed().isEmpty())
            return Default;
        double v = 0;
        QString error;
        if (!ParseStockLength(a->value(), v, error)) {
            Fail(QStringLiteral("%1 of %2: %3").arg(QString(Name), x_.name().toString(), error));
            return Default;
        }
        if (std::abs(v) > kMaxStockLength) {
            Fail(QStringLiteral("%1=\"%2\" of %3 is larger than 2 m")
                     .arg(QString(Name), a->value().toString(), x_.name().toString()));
            return Default;
        }
        if (Positive && v <= 0) {
            Fail(QStringLiteral("%1=\"%2\" of %3 is not above 0")
                     .arg(QString(Name), a->value().toString(), x_.name().toString()));
            return Default;
        }
        return v;
    }

    void ReadPaper(const QXmlStreamAttributes& A) {
        const QString size = Text(A, QLatin1StringView("size")).trimmed();
        TStockPaper& paper = p_->Paper;
        if (size.isEmpty()) {
            // An equivalent takes the paper of the product it names.
            if (p_->Equiv.isEmpty())
                Fail(QStringLiteral("the template has no paper size"));
            return;
        }
        if (size.compare(QLatin1String("roll"), Qt::CaseInsensitive) == 0) {
            paper = {size, QString(), Length(A, QLatin1StringView("width"), true, 0, true), 0, true};
            if (Attribute(A, QLatin1StringView("height")))
                paper.Height = Length(A, QLatin1StringView("height"), true, 0, true);
            return;
        }
        if (size.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0) {
            paper = {size, QString(), Length(A, QLatin1StringView("width"), true, 0, true),
                     Length(A, QLatin1StringView("height"), true, 0, true), false};
            return;
        }
        // A file's sheets are mostly of one paper.
        if (lastPaper_ && size.compare(lastPaper_->Id, Qt::CaseInsensitive) == 0) {
            paper = *lastPaper_;
            return;
        }
        const auto it = papers_.constFind(Lower(size));
        if (it == papers_.constEnd()) {
            Fail(QStringLiteral("unknown paper size \"%1\"").arg(size));
            return;
        }
        lastPaper_ = &*it;
        paper = *it;
    }

    // The few category ids, each kept once and shared by the products naming it.
    QString Intern(QStringView Id) {
        for (const QString& known : categories_)
            if (known == Id)
                return known;
        categories_.push_back(Id.toString());
        return categories_.back();
    }

    void ReadLabel(QStringView Name) {
        auto g = std::make_shared<TStockGeometry>();
        const QXmlStreamAttributes a = x_.attributes();
        if (Name == QLatin1StringView("Label-rectangle")) {
            g->Shape = ssRectangle;
            g->Width = Length(a, QLatin1StringView("width"), true, 0, true);
            g->Height = Length(a, QLatin1StringView("height"), true, 0, true);
            g->Round = std::max(0.0, Length(a, QLatin1StringView("round"), false));
        } else if (Name == QLatin1StringView("Label-round")) {
            g->Shape = ssRound;
            g->Radius = Length(a, QLatin1StringView("radius"), true, 0, true);
            g->Width = g->Height = 2 * g->Radius;
        } else if (Name == QLatin1StringView("Label-ellipse")) {
            g->Shape = ssEllipse;
            g->Width = Length(a, QLatin1StringView("width"), true, 0, true);
            g->Height = Length(a, QLatin1StringView("height"), true, 0, true);
        } else if (Name == QLatin1StringView("Label-cd")) {
            g->Shape = ssDisc;
            g->Radius = Length(a, QLatin1StringView("radius"), true, 0, true);
            g->Hole = Length(a, QLatin1StringView("hole"), true, 0);
            // Width and height cut the disc (business-card discs); without them it is whole.
            g->Width = Length(a, QLatin1StringView("width"), false, 2 * g->Radius, true);
            g->Height = Length(a, QLatin1StringView("height"), false, 2 * g->Radius, true);
            if (g->Hole < 0 || (g->Radius > 0 && g->Hole >= g->Radius))
                Fail(QStringLiteral("the hole of Label-cd is not smaller than the disc"));
        } else {
            Fail(QStringLiteral("unknown label element %1").arg(Name.toString()));
        }
        geometry_ = std::move(g);
    }

    // nx and ny: decimal, 0x hexadecimal or 0 octal.
    std::int64_t Count(const QXmlStreamAttributes& A, QLatin1StringView Name) {
        const QXmlStreamAttribute* a = Attribute(A, Name);
        if (!a) {
            Fail(QStringLiteral("Layout has no %1").arg(QString(Name)));
            return 0;
        }
        const QStringView value = a->value().trimmed();
        char text[24];
        std::size_t n = 0;
        for (const QChar c : value) {
            if (n == sizeof text || c.unicode() > 127) {
                n = 0; // not a count: from_chars says so below
                break;
            }
            text[n++] = char(c.unicode());
        }
        const char* p = text;
        const char* end = text + n;
        int base = 10;
        if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
            base = 16;
            p += 2;
        } else if (end - p > 1 && p[0] == '0') {
            base = 8;
            ++p;
        }
        std::uint64_t v = 0;
        const auto r = std::from_chars(p, end, v, base);
        if (r.ec == std::errc::result_out_of_range || (r.ec == std::errc() && v > 1000000000))
            return 1000000000; // counted as too many below
        if (r.ec != std::errc() || r.ptr != end) {
            Fail(QStringLiteral("%1=\"%2\" of Layout is not a count")
                     .arg(QString(Name), a->value().toString()));
            return 0;
        }
        return std::int64_t(v);
    }

    void ReadLayout() {
        const QXmlStreamAttributes a = x_.attributes();
        const std::int64_t nx = Count(a, QLatin1StringView("nx"));
        const std::int64_t ny = Count(a, QLatin1StringView("ny"));
        TStockLayout l;
        l.X0 = Length(a, QLatin1StringView("x0"), false);
        l.Y0 = Length(a, QLatin1StringView("y0"), false);
        l.Dx = Length(a, QLatin1StringView("dx"), false);
        l.Dy = Length(a, QLatin1StringView("dy"), false);
        if (!error_.isEmpty())
            return;
        const std::int64_t n = nx * ny;
        if (n <= 0) {
            Fail(QStringLiteral("a layout of %1 × %2 has no positions").arg(nx).arg(ny));
            return;
        }
        if (n + geometry_->Count() > kMaxStockPositions) {
            Fail(QStringLiteral("%1 positions on one sheet; at most %2 are allowed")
                     .arg(n + geometry_->Count())
                     .arg(kMaxStockPositions));
            return;
        }
        l.Nx = int(nx);
        l.Ny = int(ny);
        geometry_->Layouts.push_back(l);
    }

    void ReadMarkup(QStringView Name) {
        const QXmlStreamAttributes a = x_.attributes();
        TStockMarkup m;
        if (Name == QLatin1StringView("Markup-margin")) {
            m.Kind = mkMargin;
            m.R = Length(a, QLatin1StringView("size"), true);
        } else if (Name == QLatin1StringView("Markup-line")) {
            m.Kind = mkLine;
            m.X = Length(a, QLatin1StringView("x1"), true);
            m.Y = Length(a, QLatin1StringView("y1"), true);
            m.W = Length(a, QLatin1StringView("x2"), true);
            m.H = Length(a, QLatin1StringView("y2"), true);
        } else if (Name == QLatin1StringView("Markup-circle")) {
            m.Kind = mkCircle;
            m.X = Length(a, QLatin1StringView("x0"), true);
            m.Y = Length(a, QLatin1StringView("y0"), true);
            m.R = Length(a, QLatin1StringView("radius"), true);
        } else if (Name == QLatin1StringView("Markup-rect") || Name == QLatin1StringView("Markup-ellipse")) {
            m.Kind = Name == QLatin1StringView("Markup-rect") ? mkRect : mkEllipse;
            m.X = Length(a, QLatin1StringView("x1"), true);
            m.Y = Length(a, QLatin1StringView("y1"), true);
            m.W = Length(a, QLatin1StringView("w"), true);
            m.H = Length(a, QLatin1StringView("h"), true);
            if (m.Kind == mkRect)
                m.R = Length(a, QLatin1StringView("r"), false);
        } else {
            return; // a guide of a later format: nothing to draw
        }
        geometry_->Markups.push_back(m);
    }

    QXmlStreamReader& x_;
    const TPapers& papers_;
    TStockProduct* p_ = nullptr;
    std::shared_ptr<TStockGeometry> geometry_;
    QString error_;
    int errorLine_ = 0;
    const TStockPaper* lastPaper_ = nullptr;
    std::vector<QString> categories_;
};

// Reads one XML file of the database's format: templates, appended to Products, or paper sizes,
// added to NewPapers (the lists of categories and vendors have nothing for us). A file that cannot
// be read adds nothing. Warnings name the file and the line; the keys of products left out go to
// Failed.
void ReadFile(const QString& Path, const TPapers& Papers, bool User, QStringList& Warnings,
              QSet<QString>& Failed, std::vector<TStockProduct>& Products, TPapers& NewPapers) {
    const std::size_t first = Products.size();
    TPapers papers;
    QFile f(Path);
    const auto warn = [&](int Line, const QString& What) {
        Warnings << QStringLiteral("%1:%2: %3").arg(Path).arg(Line).arg(What);
    };
    if (f.size() > kMaxFileBytes) {
        warn(0, QStringLiteral("file skipped: larger than 32 MB"));
        return;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        warn(0, QStringLiteral("file skipped: %1").arg(f.errorString()));
        return;
    }
    QXmlStreamReader x(&f);
    TTemplateReader reader(x, Papers);
    std::vector<QString> fileWarnings;
    int depth = 0;
    enum { rtUnknown, rtTemplates, rtPapers, rtOther } root = rtUnknown;
    while (!x.atEnd()) {
        const auto token = x.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QStringView name = x.name();
        if (depth == 1) {
            if (name == QLatin1StringView("Glabels-templates"))
                root = rtTemplates;
            else if (name == QLatin1StringView("Glabels-paper-sizes"))
                root = rtPapers;
            else if (name == QLatin1StringView("Glabels-categories") ||
                     name == QLatin1StringView("Glabels-vendors"))
                root = rtOther; // nothing for us
            else {
                warn(int(x.lineNumber()),
                     QStringLiteral("file skipped: not a template file (its root element is %1)")
                         .arg(name.toString()));
                return;
            }
            continue;
        }
        if (depth != 2)
            continue;
        if (root == rtTemplates && name == QLatin1StringView("Template")) {
            TStockProduct& p = Products.emplace_back();
            p.File = Path;
            p.User = User;
            reader.Read(p);
            --depth; // the reader consumed the end of the element
            if (!reader.Error().isEmpty()) {
                Failed.insert(KeyOf(p.Brand, p.Part));
                fileWarnings.push_back(QStringLiteral("%1:%2: %3: skipped: %4")
                                           .arg(Path)
                                           .arg(reader.ErrorLine())
                                           .arg(p.Key().trimmed(), reader.Error()));
                Products.pop_back();
            }
        } else if (root == rtPapers && name == QLatin1StringView("Paper-size")) {
            const QXmlStreamAttributes a = x.attributes();
            TStockPaper paper;
            paper.Id = Text(a, QLatin1StringView("id"));
            paper.Name = Text(a, QLatin1StringView("_name"));
            if (paper.Name.isEmpty())
                paper.Name = Text(a, QLatin1StringView("name"));
            QString e1, e2;
            const bool ok = ParseStockLength(Text(a, QLatin1StringView("width")), paper.Width, e1) &&
                            ParseStockLength(Text(a, QLatin1StringView("height")), paper.Height, e2);
            if (paper.Id.isEmpty() || !ok || paper.Width <= 0 || paper.Height <= 0 ||
                paper.Width > kMaxStockLength || paper.Height > kMaxStockLength)
                fileWarnings.push_back(QStringLiteral("%1:%2: paper size \"%3\" skipped: %4")
                                           .arg(Path)
                                           .arg(x.lineNumber())
                                           .arg(paper.Id, !e1.isEmpty() ? e1
                                                          : !e2.isEmpty()
                                                              ? e2
                                                              : QStringLiteral("no id or no size")));
            else
                papers.insert(Lower(paper.Id), paper);
        }
    }
    if (x.hasError() || root == rtUnknown) {
        warn(int(x.lineNumber()),
             x.hasError() ? QStringLiteral("file skipped: not well-formed XML: %1").arg(x.errorString())
                          : QStringLiteral("file skipped: no XML element"));
        Products.resize(first);
        return;
    }
    for (QString& w : fileWarnings)
        Warnings << std::move(w);
    NewPapers.insert(papers);
}

// What products sort by: brand, then part, letter case aside, with runs of digits by their value
// ("L7160" before "L7163", "5160" before "15160"). A run stands as its length, then its digits
// without leading zeros; lengths come before letters as digits do. Keys compare as plain strings,
// much faster than comparing the names digit by digit in the sort.
QString SortKey(const QString& Brand, const QString& Part) {
    QString key;
    key.reserve(Brand.size() + Part.size() + 8);
    const auto add = [&key](const QString& Name) {
        const char16_t* c = reinterpret_cast<const char16_t*>(Name.constData());
        const char16_t* const end = c + Name.size();
        const auto digit = [](char16_t C) { return C >= u'0' && C <= u'9'; };
        while (c < end) {
            if (!digit(*c)) {
                key.append(QChar(LowerChar(*c++)));
                continue;
            }
            while (c + 1 < end && *c == u'0' && digit(c[1]))
                ++c;
            const char16_t* run = c;
            while (c < end && digit(*c))
                ++c;
            key.append(QChar(char16_t(u'0' + std::min<qsizetype>(c - run, 9))));
            key.append(QStringView(run, c - run));
        }
    };
    add(Brand);
    key.append(QChar(u'\x01'));
    add(Part);
    return key;
}

QStringList XmlFiles(const QString& Folder) {
    if (Folder.isEmpty())
        return {};
    const QDir dir(Folder);
    // Sorted here: QDir's own sorting looks at every file's details first.
    QStringList names =
        dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    QStringList out;
    out.reserve(names.size());
    for (const QString& name : names)
        out << dir.filePath(name);
    return out;
}

} // namespace

// ------------------------------------------------------------------------------------------------

std::vector<TStockPaper> CommonStockPapers() {
    return {{QStringLiteral("A4"), QStringLiteral("A4"), 210, 297, false},
            {QStringLiteral("US-Letter"), QStringLiteral("US Letter"), 215.9, 279.4, false},
            {QStringLiteral("A5"), QStringLiteral("A5"), 148, 210, false},
            {QStringLiteral("A6"), QStringLiteral("A6"), 105, 148, false},
            {QStringLiteral("A3"), QStringLiteral("A3"), 297, 420, false},
            {QStringLiteral("US-Legal"), QStringLiteral("US Legal"), 215.9, 355.6, false},
            {QStringLiteral("US-Executive"), QStringLiteral("US Executive"), 184.15, 266.7, false}};
}

QString TStockCatalogue::DatabaseFolder() {
    return DatabaseOverride().isEmpty() ? QString::fromLatin1(kSystemFolder) : DatabaseOverride();
}

void TStockCatalogue::SetDatabaseFolder(const QString& Folder) {
    DatabaseOverride() = Folder;
}

QString TStockCatalogue::UserFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zarvello/templates");
}

TStockCatalogue::TSources TStockCatalogue::DefaultSources(const QString& OwnFolder) {
    return {{DatabaseFolder()}, UserFolder(), OwnFolder};
}

void TStockCatalogue::Load(const TSources& Sources) {
    sources_ = Sources;
    products_.clear();
    byKey_.clear();
    haystacks_.clear();
    warnings_.clear();
    databaseCount_ = 0;

    // Paper sizes first: templates of any file refer to them. The user's files
    // come first among the templates, so that theirs replace the database's.
    QStringList databaseFiles, userFiles;
    TPapers papers = BuiltInPapers();
    QSet<QString> failed;
    const auto scan = [&](const QString& Folder, QStringList& Templates) {
        for (const QString& file : XmlFiles(Folder)) {
            const QString base = QFileInfo(file).fileName();
            if (base == QLatin1String("paper-sizes.xml")) {
                std::vector<TStockProduct> none;
                ReadFile(file, papers, false, warnings_, failed, none, papers);
            } else if (base != QLatin1String("vendors.xml") && base != QLatin1String("categories.xml")) {
                Templates << file;
            }
        }
    };
    for (const QString& folder : Sources.DatabaseFolders)
        scan(folder, databaseFiles);
    scan(Sources.UserFolder, userFiles);

    std::vector<TStockProduct> read;
    read.reserve(2048);
    for (const QStringList* files : {&userFiles, &databaseFiles})
        for (const QString& file : *files) {
            TPapers none;
            ReadFile(file, papers, files == &userFiles, warnings_, failed, read, none);
        }

    // Brand and part name a product (letter case aside); a second one of the same name is left out.
    QHash<QString, int> index;
    index.reserve(qsizetype(read.size()));
    std::vector<bool> keep(read.size(), true);
    for (std::size_t i = 0; i < read.size(); ++i) {
        const QString key = KeyOf(read[i].Brand, read[i].Part);
        const auto it = index.constFind(key);
        if (it != index.constEnd()) {
            const TStockProduct& first = read[std::size_t(*it)];
            warnings_ << QStringLiteral("%1:%2: %3: skipped: the same brand and part as %4:%5")
                             .arg(read[i].File)
                             .arg(read[i].Line)
                             .arg(read[i].Key(), first.File)
                             .arg(first.Line);
            keep[i] = false;
            continue;
        }
        index.insert(key, int(i));
    }

    // Equivalents share the label, the paper and the words of the product they name.
    for (std::size_t i = 0; i < read.size(); ++i) {
        TStockProduct& p = read[i];
        if (!keep[i] || p.Geometry)
            continue;
        QStringList chain{p.Part};
        const TStockProduct* target = &p;
        QString error;
        while (!target->Geometry) {
            const QString next = target->Equiv;
            const auto it = index.constFind(KeyOf(p.Brand, next));
            if (it == index.constEnd()) {
                error = failed.contains(KeyOf(p.Brand, next))
                            ? QStringLiteral("equiv \"%1\" names a product that was left out").arg(next)
                            : QStringLiteral("equiv \"%1\" names no product of %2").arg(next, p.Brand);
                break;
            }
            if (chain.contains(next)) {
                error = QStringLiteral("equiv goes in a circle: %1 -> %2")
                            .arg(chain.join(QStringLiteral(" -> ")), next);
                break;
            }
            chain << next;
            target = &read[std::size_t(*it)];
        }
        if (!error.isEmpty()) {
            warnings_ << QStringLiteral("%1:%2: %3: skipped: %4").arg(p.File).arg(p.Line).arg(p.Key(), error);
            keep[i] = false;
            continue;
        }
        p.Geometry = target->Geometry;
        if (p.Paper.Id.isEmpty())
            p.Paper = target->Paper;
        if (p.Description.isEmpty())
            p.Description = target->Description;
        if (p.Categories.isEmpty())
            p.Categories = target->Categories;
    }

    // Our own bodies: listed by file name; each is read when it is chosen.
    if (!Sources.OwnFolder.isEmpty()) {
        const QDir dir(Sources.OwnFolder);
        for (const QString& name :
             dir.entryList({QStringLiteral("*.zvt")}, QDir::Files | QDir::Hidden | QDir::System,
                           QDir::Name | QDir::IgnoreCase)) {
            TStockProduct p;
            p.Own = true;
            p.Brand = QStringLiteral("Zarvello");
            p.Part = QFileInfo(name).completeBaseName();
            p.BodyFile = dir.filePath(name);
            p.File = p.BodyFile;
            p.Kind = skOther;
            products_.push_back(std::move(p));
        }
    }
    // The others by brand and part; sorting their places moves each product once only.
    std::vector<std::size_t> order;
    order.reserve(read.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        if (keep[i])
            order.push_back(i);
    {
        std::vector<std::pair<QString, std::size_t>> sorted;
        sorted.reserve(order.size());
        for (std::size_t i : order)
            sorted.emplace_back(SortKey(read[i].Brand, read[i].Part), i);
        std::sort(sorted.begin(), sorted.end(), [&read](const auto& A, const auto& B) {
            if (A.first != B.first)
                return A.first < B.first;
            // Names that differ in letter case only.
            const int brand = QString::compare(read[A.second].Brand, read[B.second].Brand);
            return brand != 0 ? brand < 0 : QString::compare(read[A.second].Part, read[B.second].Part) < 0;
        });
        for (std::size_t k = 0; k < sorted.size(); ++k)
            order[k] = sorted[k].second;
    }
    products_.reserve(products_.size() + order.size());
    for (std::size_t i : order) {
        TStockProduct& p = read[i];
        p.Kind = ClassifyStock(p);
        if (!p.User)
            ++databaseCount_;
        products_.push_back(std::move(p));
    }

    if (ExceptionLog::Installed())
        for (const QString& w : warnings_)
            ExceptionLog::Append(QStringLiteral("\r\n%1 Label stock: %2\r\n").arg(ExceptionLog::Stamp(), w));
}

int TStockCatalogue::Find(const QString& Key) const {
    // Made at the first asking: the designer finds products by their rows, not by their names.
    if (byKey_.isEmpty())
        for (std::size_t i = 0; i < products_.size(); ++i)
            byKey_.insert(KeyOf(products_[i].Brand, products_[i].Part), int(i));
    return byKey_.value(Lower(Key.simplified()), -1);
}

// Brand, part, description, kind, shape, categories and paper of every product in lower case, made
// at the first search with words: a dialog that is opened and closed again never needs them.
void TStockCatalogue::MakeHaystacks() const {
    haystacks_.reserve(products_.size());
    for (const TStockProduct& p : products_) {
        QString hay;
        hay.reserve(p.Brand.size() + p.Part.size() + p.Description.size() + 64);
        const auto add = [&hay](QStringView W) {
            AppendLower(hay, W);
            hay.append(QLatin1Char(' '));
        };
        add(p.Brand);
        add(p.Part);
        if (!p.Own) {
            add(p.Description);
            // A kind is found by its English name and by the one the user reads.
            add(QString::fromLatin1(KindSource(p.Kind)));
            add(KindName(p.Kind));
            add(ShapeName(p.Geometry->Shape));
            // The categories' ids, not their names: "CD/DVD or other media" would make every
            // diskette label a find for "cd".
            for (const QString& c : p.Categories)
                add(c);
            if (p.Paper.Roll) {
                add(u"roll");
                add(QCoreApplication::translate("Zarvello", "roll"));
            } else {
                add(p.Paper.Name);
            }
        }
        haystacks_.push_back(std::move(hay));
    }
}

std::vector<int> TStockCatalogue::Search(QStringView Words) const {
    QStringList words;
    for (const QStringView w : Words.split(u' ', Qt::SkipEmptyParts))
        words << w.toString().toLower();
    std::vector<int> out;
    out.reserve(products_.size());
    if (words.isEmpty()) {
        for (std::size_t i = 0; i < products_.size(); ++i)
            out.push_back(int(i));
        return out;
    }
    if (haystacks_.size() != products_.size())
        MakeHaystacks();
    for (std::size_t i = 0; i < products_.size(); ++i) {
        const QString& hay = haystacks_[i];
        if (std::all_of(words.cbegin(), words.cend(), [&](const QString& w) { return hay.contains(w); }))
            out.push_back(int(i));
    }
    return out;
}

std::unique_ptr<TMediaBody> TStockCatalogue::Body(int Index) const {
    const TStockProduct& p = At(Index);
    if (p.Own)
        return LoadBody(p.BodyFile);
    return MakeStockBody(p);
}

// ------------------------------------------------------------------------------------------------

namespace {

// What the folders hold: names, sizes and times of their files.
QString FolderStamp(const TStockCatalogue::TSources& S) {
    QString stamp;
    QStringList folders = S.DatabaseFolders;
    folders << S.UserFolder << S.OwnFolder;
    for (const QString& folder : folders) {
        stamp += folder + QLatin1Char('\n');
        if (folder.isEmpty())
            continue;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            stamp += QStringLiteral("%1 %2 %3\n")
                         .arg(f.fileName())
                         .arg(f.size())
                         .arg(f.lastModified().toMSecsSinceEpoch());
    }
    return stamp;
}

} // namespace

const TStockCatalogue& SharedStockCatalogue(const TStockCatalogue::TSources& Sources) {
    static TStockCatalogue catalogue;
    static QString stamp;
    static bool loaded = false;
    const QString now = FolderStamp(Sources);
    if (!loaded || now != stamp) {
        catalogue.Load(Sources);
        stamp = now;
        loaded = true;
    }
    return catalogue;
}
