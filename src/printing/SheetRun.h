// The pages of a print: which design goes where on each side of each sheet. A run is one version at
// chosen places, a label's sheet plan (a version per position, with backs), or a mail merge that
// gives every label a record of the project's data file, sheet after sheet. Pages are made one at a
// time, so that a run of any length takes the memory of one sheet.
#pragma once

#include "document/SheetPlan.h"
#include "merge/MergeRun.h"
#include "printing/VersionRender.h"

#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TMediaBody;
class TMediaLabel;
class TMediaVersion;
class TMediaProject;

namespace gp {
class Graphics;
}

// The sheet a printer prints on, in millimetres, as it lies (landscape paper is wider than high).
struct TPaper {
    QSizeF Size;
    // The part the printer can print on, from the paper's corner: the paper less the margins the
    // printer reports for it. Print origins are measured from its corner.
    QRectF Printable;
};

enum class TSheetStyle { ssPreview, ssPrint, ssTestPage };

// What a sheet carries besides the designs.
struct TSheetMarks {
    bool Outlines = false;  // each label's outline ("Print outlines", for test sheets)
    bool CropMarks = false; // short lines off each label's corners, where no other label is
};

// One label at each of Positions (millimetres in the surface's world units), as the style says: the
// preview face, the printout, or the test page (the outlines and a millimetre cross at each
// position, no design). Flatten and Dpi as for TDrawOptions.
void PaintSheet(gp::Graphics& Graphics, const TMediaBody* Body, const TMediaVersion* Version,
                const std::vector<QPointF>& Positions, TSheetStyle Style, TSheetMarks Marks = {},
                TFlatten Flatten = TFlatten::flNone, double Dpi = 300);

// One label of a page.
struct TPageLabel {
    QPointF Origin; // its top-left corner, millimetres from the paper's corner
    const TMediaVersion* Version = nullptr;
    int Position = -1; // the sheet's print position (from 0), -1 for a place of its own
    qint64 Record = 0; // the merged record (from 1), 0 for none
};

// One side of one sheet.
struct TSheetPage {
    int Sheet = 0; // from 0
    bool Back = false;
    std::vector<TPageLabel> Labels;
    // The merged designs the labels show, kept as long as the page.
    std::vector<std::shared_ptr<const TMediaVersion>> Merged;
};

// Whether and how the backs are printed: not at all, by a duplex printer (each sheet's front, then
// its back), or by turning the stack (every front, then every back).
enum class TBackSides { bsNone, bsDuplex, bsTurnStack };

struct TSheetRunSetup {
    const TMediaBody* Body = nullptr;
    TPaper Paper;
    // Without a plan: Version at Places (millimetres from the printable corner). With a merge they
    // are the places records go to, from StartPosition on the first sheet.
    const TMediaVersion* Version = nullptr;
    std::vector<QPointF> Places;
    // The plan prints a version at each print position of the body (its origins); none: Version at
    // Places.
    const TSheetPlan* Plan = nullptr;
    TBackSides Backs = TBackSides::bsNone;
    // How the sheet turns for its back: the backs' places are mirrored to match.
    TDuplexFlip Flip = TDuplexFlip::dfLongEdge;
    // Sheets printed of a run without a merge.
    int Sheets = 1;
    // Only the backs, for the second job of a stack turned by hand.
    bool BacksOnly = false;

    // A merge: the records of DataFile fill the places of MergeVersion (without a plan: every place
    // of Places; with one: the positions the plan gives MergeVersion, the others staying as planned).
    bool Merge = false;
    QString DataFile;
    TCsvOptions Csv;
    TMergeChoice Choice;
    const TMediaVersion* MergeVersion = nullptr;
    QString BaseFolder; // where pictures named by a record are looked for
};

// Whether a version has merge fields (in any object), so that a merge run feeds it records.
bool VersionHasFields(const TMediaVersion* Version);

class TSheetRun {
  public:
    explicit TSheetRun(TSheetRunSetup Setup);
    ~TSheetRun();

    // False with Error set when the run cannot start (no body, a data file that cannot be read).
    bool Start();
    // The next page in print order: with duplex each sheet's front then its back, with the stack
    // turned every front first and then every back; none at the end (or on an error of the data).
    std::optional<TSheetPage> Next();
    QString Error() const { return error_; }
    // What the data and the fields warned about, once each.
    QStringList Warnings() const;
    // Labels placed on the fronts so far.
    qint64 LabelsDone() const { return labels_; }
    const TMediaBody* Body() const { return setup_.Body; }

  private:
    // The next sheet's front and back, each only when wanted; false at the end.
    bool MakeSheet(bool WantFront, bool WantBack, TSheetPage& Front, TSheetPage& Back);
    // The fixed labels of a sheet and the places a merge fills, in order.
    void Layout();
    bool StartMerge();
    std::shared_ptr<const TMediaVersion> Merged(const TMediaVersion& Source, const QStringList& Values);
    void AddBack(TSheetPage& Back, const TPageLabel& Front, const TMediaVersion* FrontSource,
                 const QStringList* Values);

    TSheetRunSetup setup_;
    QString error_;
    std::vector<TPageLabel> fixed_; // what every sheet shows
    std::vector<TPageLabel> slots_; // what a merge fills
    std::unique_ptr<TMergeLabels> merge_;
    std::optional<TMergeLabel> pending_;        // a label read ahead that starts the next sheet
    const TMediaVersion* lastSource_ = nullptr; // the design the last merged label was made of
    std::optional<TSheetPage> back_;            // the back that follows the front just given
    int sheet_ = 0;
    bool backsPass_ = false;
    qint64 labels_ = 0;
    QStringList columns_;
    QSet<QString> unknown_;
    QStringList mergeWarnings_;
};

// Draws a page: each label as the style says, the back's labels as they are (their places are
// already mirrored), everything moved by Offset. Caches keeps the flattened parts of fixed designs
// between pages.
class TPagePainter {
  public:
    TSheetStyle Style = TSheetStyle::ssPrint;
    TSheetMarks Marks;
    TFlatten Flatten = TFlatten::flNone;
    double Dpi = 300;
    void Paint(gp::Graphics& Graphics, const TMediaBody& Body, const TSheetPage& Page, QPointF Offset);

  private:
    std::map<const TMediaVersion*, std::shared_ptr<TFlatCache>> caches_;
};

// Every page of Run into a PDF of the page layout (its size and orientation, no margins). Offset
// and BackOffset move the fronts and the backs. Progress hears of each page (done pages, labels
// placed) and stops the run by returning false. An empty string, or why it failed; Cancelled is set
// when the user stopped it.
struct TRunPdfOptions {
    QPageLayout Page;
    QString Title;
    TPagePainter Painter;
    QPointF Offset, BackOffset;
    std::function<bool(int Pages, qint64 Labels)> Progress;
};
QString WriteRunPdf(const QString& File, TSheetRun& Run, TRunPdfOptions& Options, int* Pages = nullptr,
                    bool* Cancelled = nullptr);

// A label's plan as it prints on its body now: positions the body no longer has dropped, versions
// the label no longer has emptied. Note says what changed, empty when nothing did.
TSheetPlan FittedPlan(const TMediaLabel& Label, QString* Note = nullptr);

// The setup of a merge of Project's data into Version (of its label), the records as Choice says.
// The data file is found beside the project; Error is set (and false returned) when there is none.
bool MergeSetup(const TMediaProject& Project, const TMediaVersion& Version, TSheetRunSetup& Setup,
                QString* Error = nullptr);
