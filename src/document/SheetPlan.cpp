/*
 * Builds, edits and stores sheet plans. Presets fill Fronts with version pointers for a clamped
 * count of positions. Edits keep Fronts, Backs and BackForAll in step when a version goes or the
 * position count changes. ToJson and FromJson turn the pointers into indexes into the label's
 * version list and back, so both need the same list in the same order. BackOrigin stands apart: it
 * mirrors a label's place for the back of a turned sheet.
 */
#include "document/SheetPlan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The most positions a plan keeps: more than any sheet has, few enough that a damaged file cannot
// make a huge one.
constexpr int MaxPositions = 10'000;

// Negative counts become 0 and large ones 10,000: Same(v, -3) gives no positions, and Same(v,
// 20000) gives ten thousand.
int Clamp(int Positions) {
    return std::clamp(Positions, 0, MaxPositions);
}

} // namespace

TSheetPlan TSheetPlan::Same(TMediaVersion* Version, int Positions) {
    TSheetPlan p;
    p.Fronts.assign(std::size_t(Clamp(Positions)), Version);
    return p;
}

// Versions repeat in order: A, B, C over 7 positions give A B C A B C A. No versions leave every
// position empty.
TSheetPlan TSheetPlan::InTurn(const std::vector<TMediaVersion*>& Versions, int Positions) {
    TSheetPlan p;
    p.Fronts.assign(std::size_t(Clamp(Positions)), nullptr);
    if (!Versions.empty())
        for (std::size_t i = 0; i < p.Fronts.size(); ++i)
            p.Fronts[i] = Versions[i % Versions.size()];
    return p;
}

// Each version fills Times positions before the next one, until the positions run out. A and B,
// twice each over 5 positions, give A A B B and one empty; a Times of 0 or less leaves all
// positions empty.
TSheetPlan TSheetPlan::EachTimes(const std::vector<TMediaVersion*>& Versions, int Times, int Positions) {
    TSheetPlan p;
    p.Fronts.assign(std::size_t(Clamp(Positions)), nullptr);
    std::size_t at = 0;
    for (TMediaVersion* v : Versions)
        for (int t = 0; t < Times && at < p.Fronts.size(); ++t)
            p.Fronts[at++] = v;
    return p;
}

// After 3 over 10 positions leaves positions 1 to 3 empty and prints Version on 4 to 10; an After
// of 0 or less clears none.
TSheetPlan TSheetPlan::After(TMediaVersion* Version, int After, int Positions) {
    TSheetPlan p = Same(Version, Positions);
    for (std::size_t i = 0; i < p.Fronts.size() && int(i) < After; ++i)
        p.Fronts[i] = nullptr;
    return p;
}

// Only Fronts counts: a plan with no positions, or with backs but no front, is empty.
bool TSheetPlan::Empty() const {
    return std::all_of(Fronts.begin(), Fronts.end(), [](const TMediaVersion* v) { return !v; });
}

// Empty positions are not counted, and a version placed nowhere has no entry.
std::map<const TMediaVersion*, int> TSheetPlan::Counts() const {
    std::map<const TMediaVersion*, int> out;
    for (const TMediaVersion* v : Fronts)
        if (v)
            ++out[v];
    return out;
}

// An empty front has no back even when BackForAll is set. A Backs entry holding none, as Forget
// leaves, falls through to BackForAll just like a missing entry.
TMediaVersion* TSheetPlan::BackOf(const TMediaVersion* Front) const {
    if (!Front)
        return nullptr;
    const auto it = Backs.find(Front);
    if (it != Backs.end() && it->second)
        return it->second;
    return BackForAll;
}

// Asks BackOf for each placed front, so a Backs entry for a version on no position adds no back.
bool TSheetPlan::HasBacks() const {
    return std::any_of(Fronts.begin(), Fronts.end(),
                       [this](const TMediaVersion* v) { return BackOf(v) != nullptr; });
}

// The version's own Backs entry goes. Entries it backed keep their key with none as the value, so
// BackOf sends those fronts to BackForAll.
void TSheetPlan::Forget(const TMediaVersion* Version) {
    for (TMediaVersion*& v : Fronts)
        if (v == Version)
            v = nullptr;
    Backs.erase(Version);
    for (auto& [front, back] : Backs)
        if (back == Version)
            back = nullptr;
    if (BackForAll == Version)
        BackForAll = nullptr;
}

// Clamps like the presets; growing pads with empty positions and returns 0. Only filled positions
// that are cut off count: A, none, B, C, none fitted to 3 drops C and the empty one, and returns
// 1.
int TSheetPlan::Fit(int Positions) {
    const std::size_t n = std::size_t(Clamp(Positions));
    int dropped = 0;
    for (std::size_t i = n; i < Fronts.size(); ++i)
        dropped += Fronts[i] != nullptr;
    Fronts.resize(n, nullptr);
    return dropped;
}

// A version not in Versions is written as -1, like none. A back pair where either side is not
// found is left out rather than stored with -1.
QByteArray TSheetPlan::ToJson(const std::vector<TMediaVersion*>& Versions) const {
    auto index = [&Versions](const TMediaVersion* v) -> int {
        const auto it = std::find(Versions.begin(), Versions.end(), v);
        return v && it != Versions.end() ? int(it - Versions.begin()) : -1;
    };
    QJsonArray fronts;
    for (const TMediaVersion* v : Fronts)
        fronts.append(index(v));
    QJsonArray backs;
    for (const auto& [front, back] : Backs)
        if (index(front) >= 0 && index(back) >= 0)
            backs.append(QJsonArray{index(front), index(back)});
    QJsonObject o;
    o[QStringLiteral("fronts")] = fronts;
    o[QStringLiteral("backs")] = backs;
    o[QStringLiteral("backForAll")] = index(BackForAll);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Fails only when the bytes don't parse to an object with a fronts array; a missing backs or
// backForAll reads as none.
std::optional<TSheetPlan> TSheetPlan::FromJson(const QByteArray& Json,
                                               const std::vector<TMediaVersion*>& Versions, QString* Error,
                                               int* Dropped) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(Json, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject() ||
        !doc.object().value(QStringLiteral("fronts")).isArray()) {
        if (Error)
            *Error = QStringLiteral("the sheet plan is not readable");
        return std::nullopt;
    }
    int dropped = 0;
    // A value that is no integer reads as -1 and gives none without being counted; only indexes
    // past the list count as dropped.
    auto version = [&](const QJsonValue& v) -> TMediaVersion* {
        const int i = v.toInt(-1);
        if (i < 0)
            return nullptr;
        if (i >= int(Versions.size())) {
            ++dropped;
            return nullptr;
        }
        return Versions[std::size_t(i)];
    };
    const QJsonObject o = doc.object();
    TSheetPlan p;
    const QJsonArray fronts = o.value(QStringLiteral("fronts")).toArray();
    // Fronts past the 10,000th are ignored and not counted as dropped.
    for (qsizetype i = 0; i < fronts.size() && i < MaxPositions; ++i)
        p.Fronts.push_back(version(fronts[i]));
    // Pairs that are not two entries long, or that have none on either side, are skipped; a later
    // pair for the same front replaces the earlier one.
    for (const QJsonValue& pair : o.value(QStringLiteral("backs")).toArray()) {
        const QJsonArray a = pair.toArray();
        TMediaVersion* front = a.size() == 2 ? version(a[0]) : nullptr;
        TMediaVersion* back = a.size() == 2 ? version(a[1]) : nullptr;
        if (front && back)
            p.Backs[front] = back;
    }
    p.BackForAll = version(o.value(QStringLiteral("backForAll")));
    // Dropped is set only when the plan is read.
    if (Dropped)
        *Dropped = dropped;
    return p;
}

// On portrait 210 x 297 paper with dfLongEdge, a label 50 mm wide at x 10 goes to x 210 - 10 - 50
// = 150. With dfShortEdge, a label 30 mm tall at y 20 goes to y 297 - 20 - 30 = 247. Square paper
// counts as portrait.
QPointF BackOrigin(QPointF Origin, QSizeF Label, QSizeF Paper, TDuplexFlip Flip) {
    // The long edge of a portrait sheet runs down its side: turning around it mirrors left and
    // right. Turning around the other edge mirrors top and bottom.
    const bool portrait = Paper.width() <= Paper.height();
    const bool mirrorX = (Flip == TDuplexFlip::dfLongEdge) == portrait;
    if (mirrorX)
        return {Paper.width() - Origin.x() - Label.width(), Origin.y()};
    return {Origin.x(), Paper.height() - Origin.y() - Label.height()};
}
