// TUndoMngr: the one undo and redo history of the program. Changes are recorded as inverse
// commands in groups; one Undo reverses a whole group (a step) and one Redo re-applies it. Every
// step has a name for the Undo and Redo commands ("Move", "Fill Colour").
//
// The history is deep: it keeps up to Capacity steps (a setting), and forgets its oldest steps
// sooner when the commands it holds grow past a memory bound (pictures and long texts are large).
// Whole steps are forgotten, never a part of one.
//
// The history refers to drawing objects without owning them: whoever closes or deletes a design
// calls Clear first, so no command ever runs on an object that is gone. Saving keeps the history.
//
// The history also knows whether the project differs from its file. It keeps a clean point, the
// state it was in when the project was last saved or opened: undoing or redoing back to that state
// makes the project clean again. A change that records no undo step is reported with
// ChangedWithoutUndo; no undo can take it back, so the clean point is out of reach from then on
// until the next save. So is a clean point among the steps the history forgot.
//
// A step can be extended instead of adding a new one (Extend): a burst of typing or a key held down
// makes one step. A step is never extended past the clean point, so undoing still finds the state
// the file holds.
#pragma once

#include "undo/UndoStack.h"

#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <memory>

class TUndoMngr {
  public:
    static constexpr int DefaultCapacity = 200;
    static constexpr std::size_t DefaultMemoryLimit = std::size_t(64) << 20;

    explicit TUndoMngr(int Capacity = DefaultCapacity, std::size_t MemoryLimit = DefaultMemoryLimit);
    ~TUndoMngr();
    TUndoMngr(const TUndoMngr&) = delete;
    TUndoMngr& operator=(const TUndoMngr&) = delete;

    // Runs Cmd (which stays the caller's) and records its inverse in the open group. A command that
    // returns no inverse rolls the open group back; the result is then false.
    bool Execute(TUndoCmd& Cmd);
    // Records the inverse of a change the caller has already made.
    void Add(std::unique_ptr<TUndoCmd> Cmd);
    // Closes the open group as one step and reports Kinds, unless nothing was added since the last
    // close. Without a Name the step takes the name its first command gives. A step closed with a
    // MergeKey can later be extended by Extend with the same key.
    void CloseGroup(TUndoCmdKinds Kinds, const QString& Name = {}, const QString& MergeKey = {});
    // Reopens the newest step so that what follows joins it, when that step was closed with
    // MergeKey (not empty), no more than WithinMs milliseconds ago (any time for a negative value),
    // nothing was undone since, and the history does not stand at its clean point. The caller then
    // adds and closes as usual. False, and nothing reopened, otherwise.
    bool Extend(const QString& MergeKey, int WithinMs = -1);

    bool CanUndo() const { return UndoStack.Count() > 1; }
    bool CanRedo() const { return RedoStack.Count() > 1; }
    void Undo();
    void Redo();
    // The names of the steps Undo and Redo would take; empty when there is none or it has no name.
    QString UndoName() const;
    QString RedoName() const;
    // Closed steps that can be undone.
    int UndoSteps() const { return int(undoInfo_.size()); }
    // Forgets the whole history; reports nothing. A clean history stays clean; one with unsaved
    // changes can no longer be undone back to clean.
    void Clear();

    // How many steps are kept, and about how many bytes of commands; a lower limit forgets the
    // oldest steps at once. At least one step is always kept.
    void SetLimits(int Capacity, std::size_t MemoryLimit);
    int Capacity() const { return capacity_; }
    std::size_t MemoryLimit() const { return memoryLimit_; }
    // About how many bytes the steps on the undo side hold.
    std::size_t MemoryUsed() const { return bytes_; }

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

    TUndoStack UndoStack;
    TUndoStack RedoStack;

  private:
    static constexpr int NoClean = std::numeric_limits<int>::min();

    // What the history knows of a closed step besides its commands.
    struct TStepInfo {
        QString Name;
        QString MergeKey;
        qint64 Time = 0;
        std::size_t Bytes = 0;
    };

    void Push(std::unique_ptr<TUndoCmd> Cmd);
    void Rollback();
    void Changed(TUndoCmdKinds Kinds);
    // A new change discards the redo side; a clean point that lay there is gone with it.
    void NewChange();
    // The commands of the open group, as a closed step's information.
    TStepInfo OpenGroupInfo(const QString& Name) const;
    // Forgets the oldest steps while there are more than the limits allow.
    void Trim();

    int capacity_;
    std::size_t memoryLimit_;
    std::size_t bytes_ = 0;
    // One entry per closed step on each side, oldest first.
    std::deque<TStepInfo> undoInfo_;
    std::deque<TStepInfo> redoInfo_;
    // The step being extended: its information while it is open again.
    bool extending_ = false;
    TStepInfo extended_;

    // Closed steps applied since the last Clear (undo takes one off, redo puts one back), the same
    // count at the clean point, and the count of the oldest state still reachable.
    int applied_ = 0;
    int clean_ = 0;
    int base_ = 0;
};
