// The open document: a project of items, each with labels, each with a body and versions.
#pragma once

#include "base/UnreadBytes.h"
#include "document/oMediaObject.h"
#include "merge/MergeRun.h"

#include <memory>
#include <vector>

class TMediaProject {
  public:
    int AddObject(std::unique_ptr<TMediaObject> Item);
    int ObjectCount() const { return int(Objects.size()); }
    TMediaObject* ObjectAt(int Index) const;
    // Clears the undo history first, then frees the item with everything it holds.
    void RemoveObject(TMediaObject* Item);

    std::vector<std::unique_ptr<TMediaObject>> Objects;
    QString FileName;
    QString Name;
    QString Description;
    QString Title;
    QString Subject;
    QString Author;
    QString Company;
    QString Category;
    QString Keywords;
    QString Comments;
    // The data file of a mail merge, or none.
    TMergeSource Merge;
    // The records the user unticked in the merge dialog, for this session's prints (not stored).
    QSet<qint64> MergeSkipped;
    // What the last load left out (not stored): damaged parts newer writers add.
    QStringList LoadNotes;
    TUnreadBytes Unread;
    // Whether the project has unsaved changes is kept by the undo history, whose clean point
    // follows what the file holds (TUndoMngr::IsClean).
};
