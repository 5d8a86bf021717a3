// What `info` prints: the project tree in short, or every value of every record as JSON.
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
