/*
 * Builds the default number of layers, each holding a pointer back to this list, and answers
 * lookups by index, treating an unknown index as visible.
 */
#include "objects/oLayers.h"

TLayers::TLayers() {
    for (int i = 0; i < DefaultCount; ++i)
        Items.push_back(std::make_unique<TLayer>(this));
}

TLayer* TLayers::Layer(int Index) const {
    return Index >= 0 && Index < Count() ? Items[std::size_t(Index)].get() : nullptr;
}

bool TLayers::IsVisible(int Index) const {
    const TLayer* layer = Layer(Index);
    return !layer || layer->Visible;
}
