/*
 * Pops, clears and trims a command stack in which null entries mark group borders; trimming the
 * oldest group always leaves a marker at the bottom.
 */
#include "undo/UndoStack.h"

std::unique_ptr<TUndoCmd> TUndoStack::Pop() {
    if (items_.empty())
        return nullptr;
    std::unique_ptr<TUndoCmd> top = std::move(items_.back());
    items_.pop_back();
    return top;
}

void TUndoStack::Clear() {
    for (auto& cmd : items_)
        cmd.reset();
    items_.clear();
}

void TUndoStack::DropBottomGroup() {
    if (items_.empty())
        return;
    items_.pop_front();
    while (!items_.empty() && items_.front())
        items_.pop_front();
    if (items_.empty())
        items_.push_back(nullptr);
}
