#include "undo/UndoStack.h"

void TUndoStack::Push(std::unique_ptr<TUndoCmd> Cmd) {
    items_.push_back(std::move(Cmd));
}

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

void TUndoStackLimited::Push(std::unique_ptr<TUndoCmd> Cmd) {
    if (Capacity > 0 && Count() >= Capacity) {
        if (items_.front())
            ++dropped_;
        items_.pop_front();
    }
    TUndoStack::Push(std::move(Cmd));
}
