// The small pictures of the wizard's trees and the dialogs, drawn rather than shipped as files.
#pragma once

#include <QIcon>
#include <QPixmap>

// The template tree: 0 the root, 1 a folder, 2 a template file.
QIcon TemplateIcon(int Index);
// The project tree of the wizard: 0 project, 1 item, 2 label, 4 version (3 is not used).
QIcon ProjectIcon(int Index);
// A disc with its label, Side pixels square: the wizard's empty preview and the project dialog.
QPixmap DiscPicture(int Side);
