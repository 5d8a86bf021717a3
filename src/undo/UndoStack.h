// TUndoStack: a last-in-first-out stack of commands in which an empty entry marks the border
// between two groups. TUndoStackLimited drops its oldest entry to make room once full; markers
// count towards the capacity.
#pragma once

#include "undo/UndoCmd.h"

#include <deque>
#include <memory>

// Commands and group markers, newest on top; owns the commands.
class TUndoStack {
  public:
    TUndoStack() = default;
    virtual ~TUndoStack() = default;
    TUndoStack(const TUndoStack&) = delete;
    TUndoStack& operator=(const TUndoStack&) = delete;

    // Pushes a command, or a group marker when Cmd is empty.
    virtual void Push(std::unique_ptr<TUndoCmd> Cmd);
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

  protected:
    std::deque<std::unique_ptr<TUndoCmd>> items_;
};

// A stack that forgets its oldest entry when a push would exceed Capacity.
class TUndoStackLimited : public TUndoStack {
  public:
    explicit TUndoStackLimited(int ACapacity) : Capacity(ACapacity) {}
    void Push(std::unique_ptr<TUndoCmd> Cmd) override;
    // How many commands (not markers) were forgotten so far: a step that lost one can no longer be
    // undone completely.
    int DroppedCommands() const { return dropped_; }

    const int Capacity;

  private:
    int dropped_ = 0;
};
