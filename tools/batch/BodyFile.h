// Label body files for the tools: writing them, and telling a body file from a project file.
#pragma once

#include <QString>

class TMediaBody;

// Writes Body as a label body file (root element "Body"), replacing FileName only once the whole
// file is written. The records are the project writer's own: the body is stored through a
// project in a scratch folder and its "Body" element copied over unchanged.
void WriteBodyFile(const TMediaBody& Body, const QString& FileName);

enum class TFileKind { fkProject, fkBody };

// What the file holds: a project when its root has "Project", a body when it has "Body" and no
// "Project". Raises the container's error for a file that is not a readable compound file, and
// the missing-element error of a project load for one that holds neither.
TFileKind ProbeFileKind(const QString& FileName);
