// TUndoMngr: the one undo and redo history of the program. Changes are recorded as inverse
// commands in groups; one Undo reverses a whole group and one Redo re-applies it. The undo side
// keeps at most 20 entries, group markers included.
//
// The history refers to drawing objects without owning them: whoever closes or deletes a design
// (or saves the project) calls Clear first, so no command ever runs on an object that is gone.
//
// The history also knows whether the project differs from its file. It keeps a clean point, the
// state it was in when the project was last saved or opened: undoing or redoing back to that state
// makes the project clean again. A change that records no undo step (a tree command, a key that
// moves objects) is reported with ChangedWithoutUndo; no undo can take it back, so the clean point
// is out of reach from then on until the next save.
#pragma once

#include "undo/UndoStack.h"

#include <functional>
#include <limits>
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
    // Forgets the whole history; reports nothing. A clean history stays clean; one with unsaved
    // changes can no longer be undone back to clean.
    void Clear();

    // The state now is what the project's file holds (after a save or an open).
    void SetClean();
    // No state of the history is what the file holds (a project new from a template).
    void ResetClean();
    // True when the history stands at its clean point with no group open.
    bool IsClean() const;
    // Reports a change of the project that records no undo step: the clean point is lost, and the
    // change is reported like a closed group.
    void ChangedWithoutUndo(TUndoCmdKinds Kinds);

    // Raised after a group is closed, after Undo, Redo and a rollback, and for a change without
    // undo, with the kinds involved.
    std::function<void(TUndoCmdKinds)> OnChange;

    TUndoStackLimited UndoStack{UndoCapacity};
    TUndoStack RedoStack;

  private:
    static constexpr int NoClean = std::numeric_limits<int>::min();

    void Rollback();
    void Changed(TUndoCmdKinds Kinds);
    // A new change discards the redo side; a clean point that lay there is gone with it.
    void NewChange();
    // After pushes onto the undo side: a step that lost its oldest command cannot be undone
    // completely, so a clean point below it is out of reach.
    void CheckDropped();

    // Closed groups applied since the last Clear (undo takes one off, redo puts one back), and the
    // same count at the clean point.
    int applied_ = 0;
    int clean_ = 0;
    int dropped_ = 0;
};
