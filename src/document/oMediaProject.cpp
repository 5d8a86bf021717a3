/*
 * Adds, looks up and removes the owned lists of the project tree: a project's items, an item's
 * labels and a label's versions. Two helpers do the work. At gives a bounds-checked lookup that
 * returns nullptr when the index is out of range. RemoveFrom clears the undo history only when the
 * pointer is actually in the list, and always before erasing it.
 */
#include "document/oMediaProject.h"

#include "base/Services.h"
#include "objects/oDrawObject.h"
#include "undo/UndoMngr.h"

#include <algorithm>

namespace {

// Commands in the history refer to drawing objects without owning them; before anything that owns
// drawing objects is freed, the history goes.
void ClearHistory() {
    if (TUndoMngr* undo = Services().UndoMngr)
        undo->Clear();
}

template <class T> T* At(const std::vector<std::unique_ptr<T>>& List, int Index) {
    return Index >= 0 && Index < int(List.size()) ? List[std::size_t(Index)].get() : nullptr;
}

template <class T> void RemoveFrom(std::vector<std::unique_ptr<T>>& List, T* Item) {
    const auto it = std::find_if(List.begin(), List.end(), [Item](const auto& p) { return p.get() == Item; });
    // A pointer not in the list changes nothing, and the history is kept.
    if (it == List.end())
        return;
    ClearHistory();
    List.erase(it);
}

} // namespace

TMediaLabel::TMediaLabel() = default;
TMediaLabel::~TMediaLabel() = default;

int TMediaLabel::AddVersion(std::unique_ptr<TMediaVersion> Version) {
    // The back-pointer is set before the move, which leaves Version empty.
    Version->Label = this;
    Versions.push_back(std::move(Version));
    return VersionCount() - 1;
}

TMediaVersion* TMediaLabel::VersionAt(int Index) const {
    return At(Versions, Index);
}

void TMediaLabel::RemoveVersion(TMediaVersion* Version) {
    // The plan forgets the version before it is freed, so it holds no pointer to freed memory.
    Plan.Forget(Version);
    RemoveFrom(Versions, Version);
}

std::vector<TMediaVersion*> TMediaLabel::VersionList() const {
    std::vector<TMediaVersion*> out;
    for (const auto& v : Versions)
        out.push_back(v.get());
    return out;
}

int TMediaObject::AddLabel(std::unique_ptr<TMediaLabel> Label) {
    Labels.push_back(std::move(Label));
    return LabelCount() - 1;
}

TMediaLabel* TMediaObject::LabelAt(int Index) const {
    return At(Labels, Index);
}

void TMediaObject::RemoveLabel(TMediaLabel* Label) {
    RemoveFrom(Labels, Label);
}

int TMediaProject::AddObject(std::unique_ptr<TMediaObject> Item) {
    Objects.push_back(std::move(Item));
    return ObjectCount() - 1;
}

TMediaObject* TMediaProject::ObjectAt(int Index) const {
    return At(Objects, Index);
}

void TMediaProject::RemoveObject(TMediaObject* Item) {
    RemoveFrom(Objects, Item);
}
