// A label of an item: the body it is printed on and its versions (designs).
#pragma once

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
    // Clears the undo history (its commands may refer to the version's objects), then frees it.
    void RemoveVersion(TMediaVersion* Version);

    // Empty until a project is read or "New Label" copies a template into a new one.
    std::unique_ptr<TMediaBody> Body;
    std::vector<std::unique_ptr<TMediaVersion>> Versions;
    QString Name;
    QString Description;
    bool Printable = true;
};
