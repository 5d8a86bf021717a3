// Rendering and exporting to files: a version (or a blank body) to PNG, PDF or SVG, and every
// printable version of a project to a PDF, one page each. The batch tool and File > Export of the
// designer both draw through here.
#pragma once

#include <QSizeF>
#include <QString>
#include <functional>
#include <stdexcept>

class TMediaProject;
class TMediaBody;
class TMediaVersion;

// A request that cannot be carried out as asked (bad path, unknown format, unknown paper): the
// batch tool reports it as a usage error.
class EExportRequest : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The output could not be written.
class EExportOutput : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TVersionChoice {
    const TMediaBody* Body = nullptr;
    const TMediaVersion* Version = nullptr;
    QString Path; // "item/label/version" by indices
};

// The version that Path names ("item/label/version"; each part a name or an index, a name
// winning over an index); an empty Path gives the version a freshly opened project shows first:
// version 0 of the first label that has versions. Raises EExportRequest when nothing matches.
TVersionChoice FindVersion(const TMediaProject& Project, const QString& Path);

// Writes the label to OutFile in the format its extension names (.png at Dpi, .pdf, .svg).
void RenderLabel(const TMediaBody& Body, const TMediaVersion* Version, const QString& OutFile, double Dpi);

// The paper of --paper: "A4", "Letter" or "WxHmm" (e.g. "100x150mm").
QSizeF PaperSize(const QString& Text);

// One page per version of every printable label, the label at its body's first print origin.
// Progress receives (done, total, path) after each page. Returns the page count.
int ExportProject(const TMediaProject& Project, const QString& OutFile, QSizeF PaperMm,
                  const std::function<void(int, int, const QString&)>& Progress);
