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

bool TUndoMngr::Execute(TUndoCmd& Cmd) {
    std::unique_ptr<TUndoCmd> inverse = Cmd.Execute();
    if (!inverse) {
        Rollback();
        return false;
    }
    UndoStack.Push(std::move(inverse));
    RedoStack.Clear();
    return true;
}

void TUndoMngr::Add(std::unique_ptr<TUndoCmd> Cmd) {
    if (!Cmd)
        return; // an empty entry would read as a group marker
    UndoStack.Push(std::move(Cmd));
    RedoStack.Clear();
}

void TUndoMngr::CloseGroup(TUndoCmdKinds Kinds) {
    if (UndoStack.Empty() || UndoStack.TopIsMarker())
        return;
    UndoStack.PushMarker();
    Changed(Kinds);
}

void TUndoMngr::Undo() {
    if (UndoStack.Count() < 2)
        return;
    // A command on top means the newest group is still open; it is undone as it stands.
    if (UndoStack.TopIsMarker())
        UndoStack.Pop();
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
    UndoStack.Clear();
    RedoStack.Clear();
    UndoStack.PushMarker();
}
