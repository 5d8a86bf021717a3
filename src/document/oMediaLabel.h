// A label of an item: the body it is printed on and its versions (designs).
#pragma once

#include "base/UnreadBytes.h"
#include "document/SheetPlan.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"

#include <memory>
#include <vector>

class TMediaLabel {
  public:
    TMediaLabel();
    ~TMediaLabel();
    TMediaLabel(const TMediaLabel&) = delete;
    TMediaLabel& operator=(const TMediaLabel&) = delete;

    // Appends, makes this the version's label and returns its index.
    int AddVersion(std::unique_ptr<TMediaVersion> Version);
    int VersionCount() const { return int(Versions.size()); }
    TMediaVersion* VersionAt(int Index) const;
    // Clears the undo history (its commands may refer to the version's objects), then frees it;
    // its positions in the sheet plan become empty.
    void RemoveVersion(TMediaVersion* Version);
    // The versions in their order, as the sheet plan is stored by.
    std::vector<TMediaVersion*> VersionList() const;

    // Empty until a project is read or "New Label" copies a template into a new one.
    std::unique_ptr<TMediaBody> Body;
    std::vector<std::unique_ptr<TMediaVersion>> Versions;
    QString Name;
    QString Description;
    bool Printable = true;
    // Which version prints at each position of the sheet, and the backs; empty when the label
    // prints one version at a time.
    TSheetPlan Plan;
    TUnreadBytes Unread;
};
