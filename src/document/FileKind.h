// Telling a label body file from a project file before loading it.
#pragma once

#include <QString>

enum class TFileKind { fkProject, fkBody };

// What the file holds: a project when its root has "Project", a body when it has "Body" and no
// "Project". Raises the container's error for a file that is not a readable compound file, and
// the missing-element error of a project load for one that holds neither.
TFileKind ProbeFileKind(const QString& FileName);
