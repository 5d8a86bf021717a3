// An item of a project (the user interface calls it an object): a group of labels.
#pragma once

#include "base/UnreadBytes.h"
#include "document/oMediaLabel.h"

#include <memory>
#include <vector>

class TMediaObject {
  public:
    int AddLabel(std::unique_ptr<TMediaLabel> Label);
    int LabelCount() const { return int(Labels.size()); }
    TMediaLabel* LabelAt(int Index) const;
    // Clears the undo history first, then frees the label with its body and versions.
    void RemoveLabel(TMediaLabel* Label);

    std::vector<std::unique_ptr<TMediaLabel>> Labels;
    QString Name;
    QString Description;
    TUnreadBytes Unread;
};
