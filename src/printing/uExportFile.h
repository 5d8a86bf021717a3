// File > Export's file dialog: a PNG picture, a PDF document or an SVG drawing of the active
// version. An extension of one of the three typed with the name decides the format; otherwise the
// file type chosen in the dialog does, and the name gets its extension.
#pragma once

#include <QString>

class QWidget;

// The file to export to, its extension that of the format to write; empty when cancelled.
QString ChooseExportFile(QWidget* Parent, const QString& Directory = {});
