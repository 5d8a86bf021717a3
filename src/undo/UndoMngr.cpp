#include "undo/UndoMngr.h"

TUndoMngr::TUndoMngr() {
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
    if (clean_ > applied_)
        clean_ = NoClean;
}

void TUndoMngr::CheckDropped() {
    if (UndoStack.DroppedCommands() == dropped_)
        return;
    dropped_ = UndoStack.DroppedCommands();
    // The lowest step left on the stack lost a command. Counting the closed steps above it finds
    // its number; every state before it is out of reach.
    int closed = 0;
    bool inRun = false;
    for (int i = 0; i < UndoStack.Count(); ++i) {
        if (UndoStack.At(i))
            inRun = true;
        else if (inRun) {
            ++closed;
            inRun = false;
        }
    }
    const int lowest = applied_ - closed + 1;
    if (clean_ != NoClean && clean_ < lowest)
        clean_ = NoClean;
}

bool TUndoMngr::Execute(TUndoCmd& Cmd) {
    std::unique_ptr<TUndoCmd> inverse = Cmd.Execute();
    if (!inverse) {
        Rollback();
        return false;
    }
    UndoStack.Push(std::move(inverse));
    NewChange();
    CheckDropped();
    return true;
}

void TUndoMngr::Add(std::unique_ptr<TUndoCmd> Cmd) {
    if (!Cmd)
        return; // an empty entry would read as a group marker
    UndoStack.Push(std::move(Cmd));
    NewChange();
    CheckDropped();
}

void TUndoMngr::CloseGroup(TUndoCmdKinds Kinds) {
    if (UndoStack.Empty() || UndoStack.TopIsMarker())
        return;
    UndoStack.PushMarker();
    ++applied_;
    CheckDropped();
    Changed(Kinds);
}

void TUndoMngr::Undo() {
    if (UndoStack.Count() < 2)
        return;
    // A command on top means the newest group is still open; it is undone as it stands.
    if (UndoStack.TopIsMarker()) {
        UndoStack.Pop();
        --applied_;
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
    Changed(kinds);
}

void TUndoMngr::Redo() {
    if (RedoStack.Empty())
        return;
    if (UndoStack.Empty() || !UndoStack.TopIsMarker())
        UndoStack.PushMarker();
    TUndoCmdKinds kinds;
    while (!RedoStack.Empty() && !RedoStack.TopIsMarker()) {
        std::unique_ptr<TUndoCmd> cmd = RedoStack.Pop();
        kinds.Include(cmd->Kind);
        std::unique_ptr<TUndoCmd> inverse = cmd->Execute();
        if (!inverse) {
            Rollback();
            return;
        }
        UndoStack.Push(std::move(inverse));
    }
    RedoStack.Pop();
    UndoStack.PushMarker();
    ++applied_;
    CheckDropped();
    Changed(kinds);
}

void TUndoMngr::Rollback() {
    TUndoCmdKinds kinds;
    while (!UndoStack.Empty() && !UndoStack.TopIsMarker()) {
        std::unique_ptr<TUndoCmd> cmd = UndoStack.Pop();
        kinds.Include(cmd->Kind);
        cmd->Execute(); // the inverse of a rollback step is not kept
    }
    Changed(kinds);
}

void TUndoMngr::Clear() {
    const bool clean = IsClean();
    UndoStack.Clear();
    RedoStack.Clear();
    UndoStack.PushMarker();
    applied_ = 0;
    clean_ = clean ? 0 : NoClean;
}

void TUndoMngr::SetClean() {
    clean_ = applied_;
}

void TUndoMngr::ResetClean() {
    clean_ = NoClean;
}

bool TUndoMngr::IsClean() const {
    const bool open = !UndoStack.Empty() && !UndoStack.TopIsMarker();
    return !open && clean_ == applied_;
}

void TUndoMngr::ChangedWithoutUndo(TUndoCmdKinds Kinds) {
    ResetClean();
    Changed(Kinds);
}
