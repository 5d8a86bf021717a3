// A project or a body as text: the tree in short, or every value of every record as JSON (what
// `zarvello-batch info` prints, and what tests compare a project by).
#pragma once

#include <QJsonObject>
#include <QString>

class TMediaProject;
class TMediaBody;

QJsonObject ProjectJson(const TMediaProject& Project);
QJsonObject BodyJson(const TMediaBody& Body);

// Indented lines, one per item, label and version (with counts and sizes).
QString ProjectSummary(const TMediaProject& Project);
QString BodySummary(const TMediaBody& Body);
