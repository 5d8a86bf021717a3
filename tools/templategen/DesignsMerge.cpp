/*
 * Builds the starter project that prints one address label for each record of a comma-separated
 * list, and writes that list into the project's folder. AddressList sets the project's merge file
 * and separator, then nests an item, a label on the 63.5 × 38.1 mm stock and one version, drawing
 * a strip and three merge fields on it. WriteAddressList writes the sample rows under the same
 * DataName, and MergeDesigns pairs the two so the project and its data file are produced together.
 */
#include "Designs.h"

#include "Labels.h"
#include "Shapes.h"

#include "document/oMediaProject.h"
#include "text/oDrawRichText.h"

#include <QDir>
#include <QFile>

namespace {

// Used both as the project's merge file name and as the name WriteAddressList writes, which keeps
// the two in step.
const QString DataName = QStringLiteral("Address list.csv");

// Invented people at invented addresses: enough to fill most of a sheet and show the record bar.
const char* const SampleData = "Name,Street,City\r\n"
                               "Alma Berglund,14 Orchard Lane,Westbury WB3 2HQ\r\n"
                               "Tomas Reyes,7 Harbour View,Port Allen PA1 8XT\r\n"
                               "Ingrid Holm,221 Mill Road,Ashford AF9 4LD\r\n"
                               "Kofi Mensah,3 Quarry Close,Redhill RH7 1NP\r\n"
                               "Priya Natarajan,58 Elm Terrace,Kingsmead KM2 6RS\r\n"
                               "Lukas Brandt,9 Station Approach,Fernley FN4 3BW\r\n"
                               "Margaret O'Neill,12 Chapel Street,Dunmore DM5 7EJ\r\n"
                               "Yuki Tanaka,40 Riverside Walk,Eastleigh EL8 2GU\r\n"
                               "\"Carlos Díaz, Jr.\",6 Market Square,Holloway HW1 9QA\r\n"
                               "Fatima Haddad,77 Beacon Hill,Stoneham SN6 5KD\r\n"
                               "Oskar Lindqvist,2 Willow Court,Bramford BF3 4TZ\r\n"
                               "Grace Adeyemi,115 Linden Avenue,Northgate NG7 3PL\r\n";

std::unique_ptr<TMediaProject> AddressList() {
    auto p = NewProject(QStringLiteral("Address labels from a list"),
                        QStringLiteral("One address label for each line of a list"));
    // The sample list lies beside the project, so the project names it without a folder.
    p->Merge.FileName = DataName;
    // Must agree with SampleData, where the one name that contains a comma is wrapped in double
    // quotes.
    p->Merge.Options.Separator = QLatin1Char(',');

    auto item = std::make_unique<TMediaObject>();
    item->Name = QStringLiteral("Mail");
    // The unique_ptr is empty after the move, so the stored object is reached again through the
    // position AddObject returns; the label and version below follow the same pattern.
    TMediaObject& it = *p->ObjectAt(p->AddObject(std::move(item)));
    auto label = std::make_unique<TMediaLabel>();
    label->Name = QStringLiteral("Address");
    // MakeStock throws std::invalid_argument for a name it does not know, so this must match a
    // stock name exactly.
    label->Body = MakeStock(QStringLiteral("Address label 63.5 x 38.1 mm"));
    TMediaLabel& l = *it.LabelAt(it.AddLabel(std::move(label)));
    auto v = std::make_unique<TMediaVersion>();
    v->Name = QStringLiteral("Plain");
    v->DrawObjects = std::make_unique<TDrawObjects>();
    TMediaVersion& version = *l.VersionAt(l.AddVersion(std::move(v)));
    // A warm paper white over the whole face, so that the sheet reads as labels on screen too.
    version.BackgroundKind = bkColor;
    version.BackgroundColor = Rgb(255, 253, 248);
    version.BackgroundAlpha = 255;
    auto& L = *version.DrawObjects;
    // A strip 3 mm wide down the left edge, over the full 38.1 mm height of the stock label.
    Solid(AddRectangle(L, 0, 0, 3, 38.1f), Rgb(40, 90, 150));
    // The field names match the header row of SampleData, so renaming a column there means
    // renaming its field here.
    AddRichText(L, QRectF(8, 11, 53, 20),
                Rtf({{QStringLiteral("${Name}"), 24, true, false, Rgb(20, 30, 50)},
                     {QStringLiteral("${Street}"), 22, false, false, Rgb(40, 40, 40)},
                     {QStringLiteral("${City}"), 22, false, false, Rgb(40, 40, 40)}}));
    return p;
}

// Writes SampleData's bytes as they stand, replacing any earlier file; if the file cannot be
// opened, nothing is written and no error is reported.
void WriteAddressList(const QString& Folder) {
    QFile f(QDir(Folder).filePath(DataName));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(SampleData);
}

} // namespace

// The third member fills WriteBeside, which puts the list next to the generated project.
std::vector<TDesign> MergeDesigns() {
    return {{QStringLiteral("Types/Paper/Address list.zvp"), AddressList, WriteAddressList}};
}
