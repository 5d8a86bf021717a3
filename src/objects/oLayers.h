// TLayers and TLayer: the two layers of an object list. Only Visible is acted on (objects of a
// hidden layer are not painted); Option2 and Option3 are flags the layers palette shows and toggles
// for the user, and nothing else reads them. Layers are not stored with a project.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TLayers;

// One layer: whether its objects are painted, and two flags kept for the layers palette.
class TLayer {
  public:
    explicit TLayer(TLayers* AOwner) : Owner(AOwner) {}

    TLayers* Owner;
    bool Visible = true;
    bool Option2 = true;
    bool Option3 = true;
};

// The layers of one object list: always two to begin with, and the one marked current.
class TLayers {
  public:
    static constexpr int DefaultCount = 2;

    TLayers();
    TLayers(const TLayers&) = delete;
    TLayers& operator=(const TLayers&) = delete;

    int Count() const { return int(Items.size()); }
    // The layer with that index, or none when there is no such layer.
    TLayer* Layer(int Index) const;
    // Objects whose layer number names no layer (possible in a damaged project) are drawn as if on a
    // visible layer, so that nothing silently disappears.
    bool IsVisible(int Index) const;

    std::vector<std::unique_ptr<TLayer>> Items;
    std::int32_t Current = 0;
};
