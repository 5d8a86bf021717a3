// TUndoStack: a last-in-first-out stack of commands in which an empty entry marks the border
// between two groups.
#pragma once

#include "undo/UndoCmd.h"

#include <deque>
#include <memory>

// Commands and group markers, newest on top; owns the commands.
class TUndoStack {
  public:
    TUndoStack() = default;
    TUndoStack(const TUndoStack&) = delete;
    TUndoStack& operator=(const TUndoStack&) = delete;

    // Pushes a command, or a group marker when Cmd is empty.
    void Push(std::unique_ptr<TUndoCmd> Cmd) { items_.push_back(std::move(Cmd)); }
    void PushMarker() { Push(nullptr); }
    // Removes and returns the top entry (empty for a marker or an empty stack).
    std::unique_ptr<TUndoCmd> Pop();
    // The top entry, none for a marker or an empty stack.
    TUndoCmd* Peek() const { return items_.empty() ? nullptr : items_.back().get(); }
    bool TopIsMarker() const { return !items_.empty() && !items_.back(); }
    int Count() const { return int(items_.size()); }
    bool Empty() const { return items_.empty(); }
    // Entry i from the bottom (none for a marker).
    TUndoCmd* At(int Index) const { return items_[std::size_t(Index)].get(); }
    // Frees every command, bottom to top, and empties the stack.
    void Clear();
    // Forgets the oldest group: the marker at the bottom and the commands above it, up to the
    // marker that closes the group, which becomes the new bottom.
    void DropBottomGroup();

  private:
    std::deque<std::unique_ptr<TUndoCmd>> items_;
};
