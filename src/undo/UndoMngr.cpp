/*
 * The undo history: each applied change leaves its inverse on UndoStack, and an empty entry (a
 * marker) closes the commands above the previous marker into one step whose name, size, merge key
 * and time are kept in undoInfo_. Undo pops a step, executes each inverse and pushes what those
 * return as one redo group; Redo does the same the other way. applied_ counts closed steps, base_
 * counts steps trimmed from the bottom, and clean_ holds the applied_ value of the saved state.
 * Extend reopens the newest step so later commands join it, and Absorb lets an older command stand
 * for newer ones.
 */
#include "undo/UndoMngr.h"

#include <QDateTime>

#include <algorithm>

TUndoMngr::TUndoMngr(int Capacity, std::size_t MemoryLimit)
    : capacity_(std::max(1, Capacity)), memoryLimit_(MemoryLimit) {
    // The bottom marker means every open group sits on a marker, so the loops that stop at a
    // marker never run off the stack.
    UndoStack.PushMarker();
}

TUndoMngr::~TUndoMngr() {
    UndoStack.Clear();
    RedoStack.Clear();
}

void TUndoMngr::Changed(TUndoCmdKinds Kinds) {
    if (OnChange)
        OnChange(Kinds);
}

void TUndoMngr::NewChange() {
    RedoStack.Clear();
    redoInfo_.clear();
    // A clean point among the redo steps just dropped can no longer be reached: saved at 3, undone
    // to 1, then a new change gives clean_ 3 > applied_ 1, so it is dropped.
    if (clean_ > applied_)
        clean_ = NoClean;
}

void TUndoMngr::Push(std::unique_ptr<TUndoCmd> Cmd) {
    if (extending_) {
        // An older command of the step may already take the object back to where the step began.
        for (int i = UndoStack.Count() - 1; i >= 0 && UndoStack.At(i); --i)
            if (UndoStack.At(i)->Absorb(*Cmd))
                return;
    }
    UndoStack.Push(std::move(Cmd));
}

bool TUndoMngr::Execute(TUndoCmd& Cmd) {
    std::unique_ptr<TUndoCmd> inverse = Cmd.Execute();
    if (!inverse) {
        // Rollback takes back the whole open group, including commands pushed before this one, and
        // nothing is recorded.
        Rollback();
        return false;
    }
    Push(std::move(inverse));
    NewChange();
    return true;
}

void TUndoMngr::Add(std::unique_ptr<TUndoCmd> Cmd) {
    if (!Cmd)
        return; // an empty entry would read as a group marker
    Push(std::move(Cmd));
    NewChange();
}

TUndoMngr::TStepInfo TUndoMngr::OpenGroupInfo(const QString& Name) const {
    TStepInfo info;
    info.Name = Name;
    QString first;
    for (int i = UndoStack.Count() - 1; i >= 0 && UndoStack.At(i); --i) {
        const TUndoCmd* c = UndoStack.At(i);
        info.Bytes += c->Bytes();
        const QString n = c->StepName();
        if (!n.isEmpty())
            first = n; // the oldest command that names the change wins
    }
    if (info.Name.isEmpty())
        info.Name = first;
    return info;
}

void TUndoMngr::CloseGroup(TUndoCmdKinds Kinds, const QString& Name, const QString& MergeKey) {
    // Nothing since the last marker, so no empty step is recorded.
    if (UndoStack.Empty() || UndoStack.TopIsMarker())
        return;
    // After Extend, a close without a name keeps the reopened step's name.
    TStepInfo info = OpenGroupInfo(Name.isEmpty() && extending_ ? extended_.Name : Name);
    info.MergeKey = MergeKey;
    info.Time = QDateTime::currentMSecsSinceEpoch();
    extending_ = false;
    UndoStack.PushMarker();
    bytes_ += info.Bytes;
    undoInfo_.push_back(std::move(info));
    ++applied_;
    Trim();
    Changed(Kinds);
}

bool TUndoMngr::Extend(const QString& MergeKey, int WithinMs) {
    // Reopening the saved step would change it while applied_ returns to clean_ on closing, so it
    // would still read as clean.
    if (MergeKey.isEmpty() || extending_ || undoInfo_.empty() || !RedoStack.Empty() ||
        !UndoStack.TopIsMarker() || clean_ == applied_)
        return false;
    const TStepInfo& last = undoInfo_.back();
    if (last.MergeKey != MergeKey)
        return false;
    // A negative WithinMs means no time limit; with 500, a step closed 800 ms ago is not reopened.
    if (WithinMs >= 0 && QDateTime::currentMSecsSinceEpoch() - last.Time > WithinMs)
        return false;
    UndoStack.Pop();
    extended_ = last;
    bytes_ -= last.Bytes;
    undoInfo_.pop_back();
    --applied_;
    extending_ = true;
    return true;
}

void TUndoMngr::Undo() {
    // Only the bottom marker is left, so there is nothing to undo.
    if (UndoStack.Count() < 2)
        return;
    TStepInfo info;
    // A command on top means the newest group is still open; it is undone as it stands.
    if (UndoStack.TopIsMarker()) {
        UndoStack.Pop();
        --applied_;
        if (!undoInfo_.empty()) {
            info = undoInfo_.back();
            undoInfo_.pop_back();
            bytes_ -= info.Bytes;
        }
    } else {
        info = OpenGroupInfo(extending_ ? extended_.Name : QString());
        extending_ = false;
    }
    RedoStack.PushMarker();
    TUndoCmdKinds kinds;
    while (!UndoStack.Empty() && !UndoStack.TopIsMarker()) {
        std::unique_ptr<TUndoCmd> cmd = UndoStack.Pop();
        kinds.Include(cmd->Kind);
        // An empty inverse would read as a group marker on the redo side.
        if (std::unique_ptr<TUndoCmd> inverse = cmd->Execute())
            RedoStack.Push(std::move(inverse));
    }
    // A redone step carries no merge key, so Extend cannot reopen it.
    info.MergeKey.clear();
    redoInfo_.push_back(std::move(info));
    Changed(kinds);
}

void TUndoMngr::Redo() {
    if (RedoStack.Empty())
        return;
    // The redone inverses start their own group above a marker.
    if (UndoStack.Empty() || !UndoStack.TopIsMarker())
        UndoStack.PushMarker();
    TUndoCmdKinds kinds;
    while (!RedoStack.Empty() && !RedoStack.TopIsMarker()) {
        std::unique_ptr<TUndoCmd> cmd = RedoStack.Pop();
        kinds.Include(cmd->Kind);
        std::unique_ptr<TUndoCmd> inverse = cmd->Execute();
        if (!inverse) {
            // Executes the inverses this Redo has already pushed.
            Rollback();
            return;
        }
        UndoStack.Push(std::move(inverse));
    }
    // Drops the marker that Undo pushed to open this redo group.
    RedoStack.Pop();
    TStepInfo info;
    if (!redoInfo_.empty()) {
        info = redoInfo_.back();
        redoInfo_.pop_back();
    }
    // The redone commands are the new inverses; their size is counted afresh.
    info.Bytes = OpenGroupInfo(info.Name).Bytes;
    // With Time 0, a timed Extend finds the step too old.
    info.Time = 0;
    UndoStack.PushMarker();
    bytes_ += info.Bytes;
    undoInfo_.push_back(std::move(info));
    ++applied_;
    Trim();
    Changed(kinds);
}

QString TUndoMngr::UndoName() const {
    if (!CanUndo())
        return {};
    if (!UndoStack.TopIsMarker())
        return OpenGroupInfo(extending_ ? extended_.Name : QString()).Name;
    return undoInfo_.empty() ? QString() : undoInfo_.back().Name;
}

QString TUndoMngr::RedoName() const {
    return CanRedo() && !redoInfo_.empty() ? redoInfo_.back().Name : QString();
}

void TUndoMngr::Rollback() {
    extending_ = false;
    TUndoCmdKinds kinds;
    while (!UndoStack.Empty() && !UndoStack.TopIsMarker()) {
        std::unique_ptr<TUndoCmd> cmd = UndoStack.Pop();
        kinds.Include(cmd->Kind);
        cmd->Execute(); // the inverse of a rollback step is not kept
    }
    Changed(kinds);
}

void TUndoMngr::Trim() {
    // The count bound always holds; the memory bound never drops the last step. With capacity 2
    // and three steps, the oldest goes and base_ becomes 1.
    while (undoInfo_.size() > std::size_t(capacity_) || (bytes_ > memoryLimit_ && undoInfo_.size() > 1)) {
        bytes_ -= undoInfo_.front().Bytes;
        undoInfo_.pop_front();
        UndoStack.DropBottomGroup();
        // The stored clean_ and applied_ values count from the first step ever kept, so base_
        // marks how many of those steps are gone.
        ++base_;
    }
    // A clean point among the forgotten steps can no longer be reached.
    if (clean_ != NoClean && clean_ < base_)
        clean_ = NoClean;
}

void TUndoMngr::SetLimits(int Capacity, std::size_t MemoryLimit) {
    capacity_ = std::max(1, Capacity);
    memoryLimit_ = MemoryLimit;
    Trim();
}

void TUndoMngr::Clear() {
    const bool clean = IsClean();
    UndoStack.Clear();
    RedoStack.Clear();
    undoInfo_.clear();
    redoInfo_.clear();
    UndoStack.PushMarker();
    extending_ = false;
    bytes_ = 0;
    applied_ = 0;
    base_ = 0;
    // A clean history survives as clean at step 0.
    clean_ = clean ? 0 : NoClean;
}

void TUndoMngr::SetClean() {
    clean_ = applied_;
}

void TUndoMngr::ResetClean() {
    clean_ = NoClean;
}

bool TUndoMngr::IsClean() const {
    // Commands not yet closed into a step mean the object has changed even when the counts match.
    const bool open = !UndoStack.Empty() && !UndoStack.TopIsMarker();
    return !open && clean_ == applied_;
}

void TUndoMngr::ChangedWithoutUndo(TUndoCmdKinds Kinds) {
    // A change with no undo step means the saved state can no longer be reached.
    ResetClean();
    Changed(Kinds);
}
