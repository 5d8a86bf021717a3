// File > Export's file dialog: a PNG picture, a PDF document or an SVG drawing of the active
// version. The file type chosen in the dialog decides the format, and the name gets its extension.
#pragma once

#include <QString>

class QWidget;

// The file to export to, its extension that of the chosen type; empty when cancelled.
QString ChooseExportFile(QWidget* Parent, const QString& Directory = {});
