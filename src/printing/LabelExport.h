// Rendering and exporting to files: a version (or a blank body) to PNG, PDF or SVG, and every
// printable version of a project to a PDF, one page each. The batch tool and File > Export of the
// designer both draw through here.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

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

// Writes the label to OutFile in the format its extension names: .png at Dpi; .pdf and .svg as
// vectors (shapes as paths, rich text as glyphs, which PDF keeps as selectable text, pictures at
// their own pixels). What Qt's PDF writer cannot draw (gradients with partial alpha) goes into a
// PDF as pictures at Dpi.
void RenderLabel(const TMediaBody& Body, const TMediaVersion* Version, const QString& OutFile, double Dpi);

// The name a file of the kind Suffix ("png", "pdf" or "svg") is written to: FileName when it already
// ends in .Suffix, FileName with another of the three exchanged for it, otherwise FileName with
// .Suffix added. The kind the user chose decides, whatever was typed.
QString WithExportSuffix(const QString& FileName, const QString& Suffix);

// The paper of --paper: "A4", "Letter" or "WxHmm" (e.g. "100x150mm").
QSizeF PaperSize(const QString& Text);

// One page per version of every printable label, the label at its body's first print origin.
// Progress receives (done, total, path) after each page. Returns the page count.
int ExportProject(const TMediaProject& Project, const QString& OutFile, QSizeF PaperMm,
                  const std::function<void(int, int, const QString&)>& Progress);

// One page of PaperMm with the label at each of Positions (from the paper's corner), drawn as
// ExportProject draws its pages.
void ExportSheet(const TMediaBody& Body, const TMediaVersion* Version, const std::vector<QPointF>& Positions,
                 const QString& OutFile, QSizeF PaperMm);
