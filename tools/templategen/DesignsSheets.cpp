/*
 * Builds a business-card project in which three people's cards share one label body and one back.
 * Each person becomes a version of the same label, drawn by PersonCard, and a further version
 * holds the dark back. The label's plan then gives every position of the stock sheet a front
 * version and one back for all of them, so a printed sheet mixes the three cards. The plan holds
 * pointers to versions, so all of them are added to the label before the plan is filled.
 */
#include "Designs.h"

#include "Labels.h"
#include "Shapes.h"

#include "document/oMediaProject.h"
#include "text/oDrawRichText.h"

namespace {

// One card's content; Accent colours the edge strip, the rule under the name and the role line.
struct TPerson {
    QString Name, Role, Phone, Mail;
    TColor Accent;
};

// A card of the team: the person's colour down the left edge, their name and how to reach them.
void PersonCard(TMediaVersion& V, const TPerson& P) {
    // An opaque off-white background over the whole card face.
    V.BackgroundKind = bkColor;
    V.BackgroundColor = Rgb(252, 251, 247);
    V.BackgroundAlpha = 255;
    auto& L = *V.DrawObjects;
    // A strip 6 mm wide over the full 55 mm height; the text frames start at x 11 and end at 81,
    // inside the 85 mm card.
    Solid(AddRectangle(L, 0, 0, 6, 55), P.Accent);
    Solid(AddRectangle(L, 12, 19, 40, 0.5f), P.Accent);
    AddRichText(L, QRectF(11, 8, 70, 10), Rtf({{P.Name, 28, true, false, Rgb(30, 35, 40)}}));
    AddRichText(L, QRectF(11, 21, 70, 6), Rtf({{P.Role, 17, false, true, P.Accent}}));
    AddRichText(L, QRectF(11, 36, 70, 6), Rtf({{P.Phone, 15, false, false, Rgb(70, 80, 85)}}));
    AddRichText(L, QRectF(11, 42.5f, 70, 6), Rtf({{P.Mail, 15, false, false, Rgb(70, 80, 85)}}));
    // A right-aligned wordmark in the top corner, ending at 52 + 30 = 82 mm.
    AddRichText(L, QRectF(52, 3, 30, 6),
                Rtf({{QStringLiteral("NORTHWIND"), 14, true, false, Rgb(150, 160, 165)}}, 'r'));
}

std::unique_ptr<TMediaProject> TeamCards() {
    auto p = NewProject(QStringLiteral("Team business cards"),
                        QStringLiteral("Three people's cards on one sheet, with a shared back"));
    auto item = std::make_unique<TMediaObject>();
    item->Name = QStringLiteral("Team");
    auto label = std::make_unique<TMediaLabel>();
    label->Name = QStringLiteral("Card");
    label->Body = MakeStock(QStringLiteral("Business card 85 x 55 mm"));
    const TPerson people[] = {
        {QStringLiteral("Alex Morgan"), QStringLiteral("Product Designer"), QStringLiteral("+1 555 0100"),
         QStringLiteral("alex@example.com"), Rgb(20, 120, 140)},
        {QStringLiteral("Sam Rivera"), QStringLiteral("Engineering Lead"), QStringLiteral("+1 555 0101"),
         QStringLiteral("sam@example.com"), Rgb(200, 90, 40)},
        {QStringLiteral("Jo Chen"), QStringLiteral("Customer Success"), QStringLiteral("+1 555 0102"),
         QStringLiteral("jo@example.com"), Rgb(90, 70, 160)},
    };
    std::vector<TMediaVersion*> cards;
    for (const TPerson& person : people) {
        auto v = std::make_unique<TMediaVersion>();
        v->Name = person.Name;
        v->DrawObjects = std::make_unique<TDrawObjects>();
        PersonCard(*v, person);
        // VersionAt gives back the stored version, since v is empty after the move; the plan later
        // refers to these pointers by index 0, 1 and 2.
        cards.push_back(label->VersionAt(label->AddVersion(std::move(v))));
    }
    auto back = std::make_unique<TMediaVersion>();
    back->Name = QStringLiteral("Back");
    back->DrawObjects = std::make_unique<TDrawObjects>();
    auto& B = *back->DrawObjects;
    // A blend over the whole 85 × 55 face at angle 90, from the lighter colour to the darker one.
    Linear(AddRectangle(B, 0, 0, 85, 55), Rgb(30, 40, 50), Rgb(12, 18, 24), 90);
    AddRichText(B, QRectF(5, 21, 75, 12),
                Rtf({{QStringLiteral("NORTHWIND"), 36, true, false, Rgb(255, 255, 255)}}, 'c'));
    AddRichText(B, QRectF(5, 33, 75, 7),
                Rtf({{QStringLiteral("northwind.example"), 16, false, false, Rgb(170, 190, 200)}}, 'c'));
    TMediaVersion* shared = label->VersionAt(label->AddVersion(std::move(back)));
    // Ten places: four of the first card, three of each other; one back behind them all.
    const int positions = label->Body ? label->Body->OriginCount() : 0;
    label->Plan.Fronts.assign(std::size_t(positions), nullptr);
    for (int i = 0; i < positions; ++i)
        label->Plan.Fronts[std::size_t(i)] = cards[i < 4 ? 0 : i < 7 ? 1 : 2];
    label->Plan.BackForAll = shared;
    // The label is moved into the item only after its plan is complete, since label is empty after
    // the move.
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    return p;
}

} // namespace

std::vector<TDesign> SheetDesigns() {
    return {{QStringLiteral("Types/Paper/Team cards.zvp"), TeamCards}};
}
