// A label's sheet plan: which version prints at each print position of the body's sheet (or none,
// for a position already used), and which version prints on the back of each front. The plan
// refers to versions of its label; a version that goes leaves its positions empty, and a renamed
// one is still the same version. Stored with the label by the version's index.
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class TMediaVersion;

// How the sheet turns for its second side: around its long edge (a book) or its short one (a pad).
enum class TDuplexFlip { dfLongEdge, dfShortEdge };

class TSheetPlan {
  public:
    // One entry per print position, in the body's order: the version printed there, or none.
    std::vector<TMediaVersion*> Fronts;
    // The back of each front version; BackForAll, when set, backs every front that has none here.
    std::map<const TMediaVersion*, TMediaVersion*> Backs;
    TMediaVersion* BackForAll = nullptr;

    // Presets: one version everywhere; the versions in turn; each version Times times in order (the
    // rest empty); and one version from position After + 1 on (positions 1 … After already used).
    static TSheetPlan Same(TMediaVersion* Version, int Positions);
    static TSheetPlan InTurn(const std::vector<TMediaVersion*>& Versions, int Positions);
    static TSheetPlan EachTimes(const std::vector<TMediaVersion*>& Versions, int Times, int Positions);
    static TSheetPlan After(TMediaVersion* Version, int After, int Positions);

    bool Empty() const;
    // How many positions print each version.
    std::map<const TMediaVersion*, int> Counts() const;
    // The back printed behind Front, or none.
    TMediaVersion* BackOf(const TMediaVersion* Front) const;
    bool HasBacks() const;
    // The version is gone: its positions become empty and it backs nothing.
    void Forget(const TMediaVersion* Version);
    // The body now has Positions print positions: positions beyond them are dropped, new ones are
    // empty. Returns how many were dropped.
    int Fit(int Positions);

    // For the project file: version indexes of the label's versions, -1 for none.
    QByteArray ToJson(const std::vector<TMediaVersion*>& Versions) const;
    // None, with Error set, for bytes that are no plan. Indexes outside Versions become empty
    // positions and are counted in Dropped.
    static std::optional<TSheetPlan> FromJson(const QByteArray& Json,
                                              const std::vector<TMediaVersion*>& Versions,
                                              QString* Error = nullptr, int* Dropped = nullptr);
};

// Where the back of a label goes on the second side of the sheet: the label at Origin (its
// top-left corner, millimetres from the paper's top-left corner) of size Label on paper of size
// Paper, after the sheet turns around the given edge.
QPointF BackOrigin(QPointF Origin, QSizeF Label, QSizeF Paper, TDuplexFlip Flip);
