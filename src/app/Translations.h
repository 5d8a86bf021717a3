// The program's texts in the user's language.
#pragma once

#include <QString>

class QCoreApplication;

// Installs the translations for Language ("ru"; empty for the system's language) from Folder (the
// program's built-in ":/translations", or a folder of .qm files), with Qt's own texts (the standard
// buttons) from Qt's translations. English needs none. Returns whether ours were found.
bool InstallTranslations(QCoreApplication& App, const QString& Language,
                         const QString& Folder = QStringLiteral(":/translations"));
