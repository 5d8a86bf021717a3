// TUndoMngr: the one undo and redo history of the program. Changes are recorded as inverse
// commands in groups; one Undo reverses a whole group and one Redo re-applies it. The undo side
// keeps at most 20 entries, group markers included.
//
// The history refers to drawing objects without owning them: whoever closes or deletes a design
// (or saves the project) calls Clear first, so no command ever runs on an object that is gone.
#pragma once

#include "undo/UndoStack.h"

#include <functional>
#include <memory>

class TUndoMngr {
  public:
    static constexpr int UndoCapacity = 20;

    TUndoMngr();
    ~TUndoMngr();
    TUndoMngr(const TUndoMngr&) = delete;
    TUndoMngr& operator=(const TUndoMngr&) = delete;

    // Runs Cmd (which stays the caller's) and records its inverse in the open group. A command that
    // returns no inverse rolls the open group back; the result is then false.
    bool Execute(TUndoCmd& Cmd);
    // Records the inverse of a change the caller has already made.
    void Add(std::unique_ptr<TUndoCmd> Cmd);
    // Closes the open group and reports Kinds, unless nothing was added since the last close.
    void CloseGroup(TUndoCmdKinds Kinds);
    bool CanUndo() const { return UndoStack.Count() > 1; }
    bool CanRedo() const { return RedoStack.Count() > 1; }
    void Undo();
    void Redo();
    // Forgets the whole history; reports nothing.
    void Clear();

    // Raised after a group is closed, after Undo, Redo and a rollback, with the kinds involved.
    std::function<void(TUndoCmdKinds)> OnChange;

    TUndoStackLimited UndoStack{UndoCapacity};
    TUndoStack RedoStack;

  private:
    void Rollback();
    void Changed(TUndoCmdKinds Kinds);
};
