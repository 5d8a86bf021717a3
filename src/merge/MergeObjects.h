// One label of a merge: a copy of a version's drawing objects in which every field takes its value
// from a record (plain text, rich text, text art, a picture's file name). Objects without fields
// are plain copies; the version itself is never changed.
#pragma once

#include "merge/MergeFields.h"

#include <memory>

class TDrawObject;
class TDrawObjects;

// Whether an object holds a merge field (in its text or its picture's file name).
bool ObjectHasFields(const TDrawObject& Object);
bool ObjectsHaveFields(const TDrawObjects& Objects);

// The merged copy, in the same object and drawing order, with the same layers shown. A picture
// whose file name changes is read from that file, relative to BaseFolder when not absolute; names
// the record lacks are added to Unknown.
std::unique_ptr<TDrawObjects> MergeObjects(const TDrawObjects& Source, const TMergeRecord& Record,
                                           const QString& BaseFolder = QString(),
                                           QSet<QString>* Unknown = nullptr);
