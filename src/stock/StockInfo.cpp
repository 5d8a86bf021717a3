/*
 * Renders catalogue products as JSON and as one line of text, and carries out the `stock` commands
 * of zarvello-batch. RunStockCommand first checks every argument without touching the catalogue,
 * then loads a fresh catalogue from the default sources and prints its warnings to Err, and only
 * then lists, shows or writes a body. StockProductJson and StockProductLine both take a loaded
 * catalogue and an index into it. Products of our own are read from their body files. The others
 * are drawn from their geometry through MakeStockBody.
 */
#include "stock/StockInfo.h"

#include "base/Exceptions.h"
#include "document/ProjectFile.h"
#include "document/oMediaBody.h"
#include "stock/StockCatalogue.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

const char* const kStockUsage =
    "  stock list [--search WORDS] [--json]\n"
    "                                the label products of the catalogue (our own stock, the\n"
    "                                user's templates and the label-template database), or\n"
    "                                those whose names and kinds hold every one of WORDS\n"
    "  stock show \"BRAND PART\" [--json]\n"
    "                                one product: size, shape, paper, count and print origins\n"
    "  stock body \"BRAND PART\" -o FILE.zvt\n"
    "                                writes the product's label body as a label body file\n";

namespace {

// Millimetres to a hundredth, as the catalogue's units convert to no rounder numbers.
double Round2(double V) {
    // Example: 12.3456 becomes 1234.56, which rounds to 1235 and gives 12.35.
    return std::round(V * 100) / 100;
}

QJsonObject PaperJson(const QString& Id, const QString& Name, double W, double H, bool Roll) {
    return {{"Id", Id}, {"Name", Name}, {"Width", Round2(W)}, {"Height", Round2(H)}, {"Roll", Roll}};
}

QJsonArray OriginsJson(const TMediaBody& B) {
    QJsonArray out;
    for (const TOrigin& o : B.Origins)
        out.append(QJsonObject{{"X", Round2(o.X)}, {"Y", Round2(o.Y)}});
    return out;
}

class EStockArguments : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace

// Products of our own and database products fill different fields. Ours get the sizes and paper of
// their body file. If that file throws a TException, the object is returned with just the identity
// fields, File and Error, so callers test for "Error" before reading any sizes.
QJsonObject StockProductJson(const TStockCatalogue& C, int Index, bool WithOrigins) {
    const TStockProduct& p = C.At(Index);
    QJsonObject j{{"Key", p.Key()},   {"Brand", p.Brand}, {"Part", p.Part},
                  {"Name", p.Name()}, {"Own", p.Own},     {"User", p.User}};
    if (p.Own) {
        j["File"] = p.BodyFile;
        j["Kind"] = QStringLiteral("Zarvello stock");
        std::unique_ptr<TMediaBody> body;
        try {
            body = C.Body(Index);
        } catch (const TException& e) {
            j["Error"] = e.Message();
            return j;
        }
        j["Width"] = Round2(body->Width);
        j["Height"] = Round2(body->Height);
        j["Count"] = body->OriginCount();
        j["Paper"] = PaperJson(QString(), body->PaperName, body->PaperWidth, body->PaperHeight, body->Roll);
        if (WithOrigins)
            j["Origins"] = OriginsJson(*body);
        return j;
    }
    // Only products not of our own reach this point, and this relies on them having a Geometry.
    const TStockGeometry& g = *p.Geometry;
    j["Description"] = p.Description;
    j["File"] = p.File;
    j["Line"] = p.Line;
    j["Kind"] = QString::fromLatin1(KindSource(p.Kind));
    j["Categories"] = QJsonArray::fromStringList(p.Categories);
    if (!p.Equiv.isEmpty())
        j["Equiv"] = p.Equiv;
    j["Shape"] = ShapeName(g.Shape);
    j["Width"] = Round2(g.Width);
    j["Height"] = Round2(g.Height);
    // Each shape gets only the fields that describe it: Round for rectangles, Radius for round and
    // disc labels, Hole for discs alone.
    if (g.Shape == ssRectangle)
        j["Round"] = Round2(g.Round);
    if (g.Shape == ssRound || g.Shape == ssDisc)
        j["Radius"] = Round2(g.Radius);
    if (g.Shape == ssDisc)
        j["Hole"] = Round2(g.Hole);
    j["Count"] = g.Count();
    j["Paper"] = PaperJson(p.Paper.Id, p.Paper.Name, p.Paper.Width, p.Paper.Height, p.Paper.Roll);
    if (p.Mirrored)
        j["Mirrored"] = true;
    // Database products have no stored origins, so a body is built from the geometry to get them
    // in sheet order.
    if (WithOrigins)
        j["Origins"] = OriginsJson(*MakeStockBody(p));
    return j;
}

// The same text as SheetText. For our own products it is preceded by "our own stock", or by the
// reader's message when the file cannot be read, so a damaged file still yields a line instead of
// throwing.
QString StockProductLine(const TStockCatalogue& C, int Index) {
    const TStockProduct& p = C.At(Index);
    if (p.Own) {
        try {
            const auto body = C.Body(Index);
            return QStringLiteral("%1: our own stock, %2").arg(p.Name(), SheetText(*body));
        } catch (const TException& e) {
            return QStringLiteral("%1: our own stock, cannot be read: %2").arg(p.Name(), e.Message());
        }
    }
    return QStringLiteral("%1: %2, %3")
        .arg(p.Name(), ShapeName(p.Geometry->Shape), SheetText(*MakeStockBody(p)));
}

int RunStockCommand(const QStringList& Args, const QString& OwnFolder, const TPrintText& Out,
                    const TPrintText& Err) {
    QString command, key, out, search;
    bool json = false, hasSearch = false;
    try {
        QStringList positional;
        // Options may come before or after the command and the product. Any argument that is not
        // an option is taken as positional, in order.
        for (qsizetype i = 0; i < Args.size(); ++i) {
            const QString& a = Args[i];
            // Takes the argument after an option and advances i past it, so the value is never
            // read again as an option or a positional. It throws when the option is the last
            // argument.
            const auto value = [&] {
                if (i + 1 >= Args.size())
                    throw EStockArguments(QStringLiteral("%1 needs a value").arg(a).toStdString());
                return Args[++i];
            };
            // A lone "-" does not count as an option, because of the size check below, and is kept
            // as a positional.
            if (a == QLatin1String("--json"))
                json = true;
            else if (a == QLatin1String("--search")) {
                search = value();
                hasSearch = true;
            } else if (a == QLatin1String("-o") || a == QLatin1String("--output"))
                out = value();
            else if (a.startsWith(QLatin1Char('-')) && a.size() > 1)
                throw EStockArguments(QStringLiteral("unknown option %1").arg(a).toStdString());
            else
                positional << a;
        }
        if (positional.isEmpty())
            throw EStockArguments("stock needs list, show or body");
        command = positional.takeFirst();
        if (command == QLatin1String("list")) {
            if (!positional.isEmpty())
                throw EStockArguments("stock list takes no product; use --search WORDS");
        } else if (command == QLatin1String("show") || command == QLatin1String("body")) {
            if (positional.size() != 1)
                throw EStockArguments(
                    QStringLiteral("stock %1 takes one product, \"BRAND PART\"").arg(command).toStdString());
            key = positional.first();
        } else {
            throw EStockArguments(QStringLiteral("unknown stock command \"%1\"").arg(command).toStdString());
        }
        // These checks run after the whole command line is read, so an option is rejected for the
        // command it does not belong to, whatever order it came in.
        if (hasSearch && command != QLatin1String("list"))
            throw EStockArguments("--search belongs to stock list");
        if (json && command == QLatin1String("body"))
            throw EStockArguments("--json belongs to stock list and stock show");
        if (command == QLatin1String("body") && out.isEmpty())
            throw EStockArguments("stock body needs -o FILE.zvt");
        if (command != QLatin1String("body") && !out.isEmpty())
            throw EStockArguments("stock list and stock show write to standard output and take no -o");
    } catch (const EStockArguments& e) {
        // Every argument error exits with 1, before any folder is read.
        Err(QStringLiteral("zarvello-batch: %1\nTry zarvello-batch --help.\n")
                .arg(QString::fromUtf8(e.what())));
        return 1;
    }

    TStockCatalogue catalogue;
    // A fresh catalogue is loaded for every run. Its warnings go to Err before any output, so
    // standard output holds only the listing or the JSON.
    catalogue.Load(TStockCatalogue::DefaultSources(OwnFolder));
    for (const QString& w : catalogue.Warnings())
        Err(QStringLiteral("zarvello-batch: warning: %1\n").arg(w));

    if (command == QLatin1String("list")) {
        // An empty search string gives every product, in catalogue order.
        const std::vector<int> found = catalogue.Search(search);
        if (json) {
            QJsonArray products;
            for (int i : found)
                products.append(StockProductJson(catalogue, i, false));
            const QJsonObject root{{"Products", products},
                                   {"Warnings", QJsonArray::fromStringList(catalogue.Warnings())}};
            Out(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
        } else {
            QString text;
            for (int i : found)
                text += StockProductLine(catalogue, i) + QLatin1Char('\n');
            Out(text);
        }
        return 0;
    }

    const int index = catalogue.Find(key);
    if (index < 0) {
        Err(QStringLiteral("zarvello-batch: no label product \"%1\" in the catalogue; "
                           "zarvello-batch stock list --search WORDS finds it\n")
                .arg(key));
        return 1;
    }
    if (command == QLatin1String("show")) {
        const QJsonObject j = StockProductJson(catalogue, index, true);
        // An own body file that cannot be read exits with 2, as body does below. The file name
        // comes from the partial JSON.
        if (j.contains(QLatin1String("Error"))) {
            Err(QStringLiteral("zarvello-batch: %1: %2\n").arg(j["File"].toString(), j["Error"].toString()));
            return 2;
        }
        if (json) {
            Out(QString::fromUtf8(QJsonDocument(j).toJson(QJsonDocument::Indented)));
            return 0;
        }
        QString text = StockProductLine(catalogue, index) + QLatin1Char('\n');
        // The origins are the values already rounded to hundredths for the JSON. They are numbered
        // from 1.
        const QJsonArray origins = j["Origins"].toArray();
        text += QStringLiteral("Print origins (mm from the paper's top-left corner):\n");
        for (qsizetype i = 0; i < origins.size(); ++i)
            text += QStringLiteral("  %1: %2, %3\n")
                        .arg(i + 1)
                        .arg(origins[i].toObject()["X"].toDouble())
                        .arg(origins[i].toObject()["Y"].toDouble());
        Out(text);
        return 0;
    }

    // body
    std::unique_ptr<TMediaBody> body;
    try {
        body = catalogue.Body(index);
    } catch (const TException& e) {
        // Exit code 2 is for our own file that cannot be read. Code 3 below is for an output file
        // that cannot be written, which is told apart so the caller knows which file failed.
        Err(QStringLiteral("zarvello-batch: %1: %2\n").arg(catalogue.At(index).BodyFile, e.Message()));
        return 2;
    }
    try {
        SaveBody(*body, out);
    } catch (const TException& e) {
        Err(QStringLiteral("zarvello-batch: %1: %2\n").arg(out, e.Message()));
        return 3;
    }
    return 0;
}
