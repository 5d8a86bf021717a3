/*
 * Draws the labels of a sheet and produces a print run's pages one at a time. PaintSheet and
 * TPagePainter::Paint hand each label to PaintLabel, which picks the drawing options from the
 * style, and add crop marks afterwards except in the preview. TSheetRun::Start resets the run,
 * sorts the positions into fixed labels and merge slots with Layout, and opens the data with
 * StartMerge. Each Next then calls MakeSheet, which reads merge labels until one belongs to the
 * next sheet and keeps that one in pending_. WriteRunPdf drives Start and Next into a PDF, while
 * FittedPlan and MergeSetup prepare a plan and a setup for a run.
 */
#include "printing/SheetRun.h"

#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "document/oMediaLabel.h"
#include "document/oMediaProject.h"
#include "document/oMediaVersion.h"
#include "merge/MergeObjects.h"
#include "objects/oDrawObject.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <exception>

// ---- Painting a sheet ------------------------------------------------------------------------------

namespace {
// A cross of two 20 mm lines through P with a tick at every millimetre, longer every fifth.
void DrawCross(gp::Graphics& G, QPointF P) {
    // All strokes go into one path, in millimetres, so the whole cross is a single 0.1 stroke.
    QPainterPath path;
    path.moveTo(P.x() - 10, P.y());
    path.lineTo(P.x() + 10, P.y());
    path.moveTo(P.x(), P.y() - 10);
    path.lineTo(P.x(), P.y() + 10);
    // Tick half-length t is 1 mm when i is a multiple of 5 (including -10 and -5) and 0.5 mm
    // otherwise, so i = 5 gives a 2 mm tick and i = 3 a 1 mm tick on each arm.
    for (int i = -10; i <= 10; ++i) {
        const double t = i % 5 == 0 ? 1.0 : 0.5;
        path.moveTo(P.x() + i, P.y() - t);
        path.lineTo(P.x() + i, P.y() + t);
        path.moveTo(P.x() - t, P.y() + i);
        path.lineTo(P.x() + t, P.y() + i);
    }
    G.DrawPath(gp::Pen(0xFF000000, 0.1f), path);
}

// True when the segment A-B touches the rectangle (its edges included).
bool Touches(QPointF A, QPointF B, const QRectF& R) {
    // Compares the segment's bounding box with the rectangle, which is exact here because every
    // crop mark is horizontal or vertical; the 1e-6 tolerance lets a mark ending exactly on a
    // neighbour's edge still count despite rounding.
    constexpr double e = 1e-6;
    return std::max(A.x(), B.x()) >= R.left() - e && std::min(A.x(), B.x()) <= R.right() + e &&
           std::max(A.y(), B.y()) >= R.top() - e && std::min(A.y(), B.y()) <= R.bottom() + e;
}

// Two short lines off each corner of each label's box, 1 mm away from it and 4 mm long, left out
// where they would fall on a label of the sheet (on neighbours that share an edge, say).
void DrawCropMarks(gp::Graphics& G, const TMediaBody& Body, const std::vector<QPointF>& Positions) {
    constexpr double kGap = 1, kLength = 4;
    std::vector<QRectF> boxes;
    for (const QPointF& p : Positions)
        boxes.emplace_back(p, QSizeF(Body.Width, Body.Height));
    QPainterPath path;
    // A mark starts kGap outside its own corner, so its own box never stops it, but a neighbour
    // sharing that edge does.
    auto mark = [&](QPointF A, QPointF B) {
        for (const QRectF& r : boxes)
            if (Touches(A, B, r))
                return;
        path.moveTo(A);
        path.lineTo(B);
    };
    for (const QRectF& r : boxes)
        for (const QPointF c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            // dx and dy point away from the box: for a top-left corner at (10, 10) the marks run
            // from (9, 10) to (5, 10) and from (10, 9) to (10, 5).
            const double dx = c.x() == r.left() ? -1 : 1, dy = c.y() == r.top() ? -1 : 1;
            mark(c + QPointF(dx * kGap, 0), c + QPointF(dx * (kGap + kLength), 0));
            mark(c + QPointF(0, dy * kGap), c + QPointF(0, dy * (kGap + kLength)));
        }
    G.DrawPath(gp::Pen(0xFF000000, 0.1f), path);
}

void PaintLabel(gp::Graphics& G, const TMediaBody& Body, const TMediaVersion* Version, QPointF At,
                TSheetStyle Style, TSheetMarks Marks, TFlatten Flatten, double Dpi,
                const std::shared_ptr<TFlatCache>& Cache) {
    TDrawOptions o;
    o.Cache = Cache;
    switch (Style) {
    case TSheetStyle::ssPreview:
        o.Face = TFaceStyle::fsBody;
        DrawPrintedVersion(G, Body, Version, At, o);
        break;
    case TSheetStyle::ssPrint:
        // Printing draws the outline face only when Marks.Outlines asks for it, and passes Flatten
        // with its resolution.
        o.Face = Marks.Outlines ? TFaceStyle::fsOutline : TFaceStyle::fsNone;
        o.GlyphText = true;
        o.Flatten = Flatten;
        o.FlattenDpi = Dpi;
        DrawPrintedVersion(G, Body, Version, At, o);
        break;
    case TSheetStyle::ssTestPage:
        // The test page passes no version and fixes the face to the outline, then puts the cross
        // on the label's corner At.
        DrawPrintedVersion(G, Body, nullptr, At, TFaceStyle::fsOutline);
        DrawCross(G, At);
        break;
    }
}
} // namespace

void PaintSheet(gp::Graphics& Graphics, const TMediaBody* Body, const TMediaVersion* Version,
                const std::vector<QPointF>& Positions, TSheetStyle Style, TSheetMarks Marks, TFlatten Flatten,
                double Dpi) {
    if (!Body)
        return;
    // Every label of the sheet is the same design: its flattened parts are made once.
    const std::shared_ptr<TFlatCache> cache = NewFlatCache();
    // The cache is new for each call, so nothing flattened carries over to the next PaintSheet.
    for (const QPointF& p : Positions)
        PaintLabel(Graphics, *Body, Version, p, Style, Marks, Flatten, Dpi, cache);
    if (Marks.CropMarks && Style != TSheetStyle::ssPreview)
        DrawCropMarks(Graphics, *Body, Positions);
}

void TPagePainter::Paint(gp::Graphics& Graphics, const TMediaBody& Body, const TSheetPage& Page,
                         QPointF Offset) {
    std::vector<QPointF> at;
    for (const TPageLabel& l : Page.Labels) {
        // A label whose version is one of this page's merged designs gets no cache, since that
        // design exists only for this page.
        const bool merged = std::any_of(Page.Merged.begin(), Page.Merged.end(),
                                        [&l](const auto& M) { return M.get() == l.Version; });
        // A fixed design looks the same on every sheet: its flattened parts are made once a run.
        std::shared_ptr<TFlatCache> cache;
        if (!merged) {
            // Fixed designs share one cache per version pointer, made on first use and kept in
            // caches_ for the painter's lifetime.
            std::shared_ptr<TFlatCache>& c = caches_[l.Version];
            if (!c)
                c = NewFlatCache();
            cache = c;
        }
        at.push_back(l.Origin + Offset);
        PaintLabel(Graphics, Body, l.Version, at.back(), Style, Marks, Flatten, Dpi, cache);
    }
    if (Marks.CropMarks && Style != TSheetStyle::ssPreview)
        DrawCropMarks(Graphics, Body, at);
}

// ---- The run -------------------------------------------------------------------------------------

bool VersionHasFields(const TMediaVersion* Version) {
    // False for a null version or one without draw objects, before the objects are searched for
    // fields.
    return Version && Version->DrawObjects && ObjectsHaveFields(*Version->DrawObjects);
}

TSheetRun::TSheetRun(TSheetRunSetup Setup) : setup_(std::move(Setup)) {}

TSheetRun::~TSheetRun() = default;

void TSheetRun::Layout() {
    fixed_.clear();
    slots_.clear();
    const TMediaBody& body = *setup_.Body;
    // Origins and places are measured from the printable corner; adding it gives millimetres from
    // the paper's corner.
    const QPointF corner = setup_.Paper.Printable.topLeft();
    if (setup_.Plan) {
        // Only positions that both the plan and the body have are used: 12 fronts on a body with
        // 10 origins give n = 10, and a negative origin count is taken as 0.
        const std::size_t n =
            std::min(setup_.Plan->Fronts.size(), std::size_t(std::max(0, body.OriginCount())));
        for (std::size_t i = 0; i < n; ++i) {
            const TMediaVersion* v = setup_.Plan->Fronts[i];
            if (!v)
                continue;
            const TPageLabel l{corner + QPointF(body.OriginAt(int(i)).X, body.OriginAt(int(i)).Y), v, int(i)};
            (setup_.Merge && v == setup_.MergeVersion ? slots_ : fixed_).push_back(l);
        }
        return;
    }
    for (const QPointF& p : setup_.Places) {
        // The print position the place is, for the backs; -1 for a place of its own.
        int position = -1;
        // The first origin exactly equal to the place gives its position; an unmatched place keeps
        // -1, which sorts it first in MakeSheet.
        for (int i = 0; i < body.OriginCount() && position < 0; ++i)
            if (QPointF(body.OriginAt(i).X, body.OriginAt(i).Y) == p)
                position = i;
        const TPageLabel l{corner + p, setup_.Version, position};
        (setup_.Merge ? slots_ : fixed_).push_back(l);
    }
}

bool TSheetRun::StartMerge() {
    // The message says whether the plan or the place list left no slot for the records.
    if (slots_.empty()) {
        error_ =
            setup_.Plan
                ? QCoreApplication::translate("Zarvello",
                                              "The sheet plan gives the merged version \"%1\" no position.")
                      .arg(setup_.MergeVersion ? setup_.MergeVersion->Name : QString())
                : QCoreApplication::translate("Zarvello", "There is no position to print the records on.");
        return false;
    }
    TMergeChoice choice = setup_.Choice;
    // MakeSheet later clamps each label's Position into this same slot count.
    choice.PositionsPerSheet = int(slots_.size());
    // A new TMergeLabels each call, so the backs pass of a turned stack reads the data again from
    // the start; pending_ is cleared with it.
    merge_ = std::make_unique<TMergeLabels>(setup_.DataFile, setup_.Csv, choice);
    if (!merge_->Start()) {
        error_ = merge_->Error();
        return false;
    }
    columns_ = merge_->Columns();
    pending_.reset();
    return true;
}

bool TSheetRun::Start() {
    // Everything a previous run left is reset, so a TSheetRun can be started again.
    error_.clear();
    sheet_ = 0;
    labels_ = 0;
    backsPass_ = false;
    back_.reset();
    unknown_.clear();
    if (!setup_.Body) {
        error_ = QCoreApplication::translate("Zarvello", "The label has no body to print on.");
        return false;
    }
    if (setup_.Merge && !setup_.MergeVersion)
        setup_.MergeVersion = setup_.Version;
    Layout();
    // A backs-only job of a turned stack starts straight in the backs pass, so Next makes no
    // fronts and LabelsDone stays 0.
    backsPass_ = setup_.BacksOnly && setup_.Backs == TBackSides::bsTurnStack;
    return !setup_.Merge || StartMerge();
}

std::shared_ptr<const TMediaVersion> TSheetRun::Merged(const TMediaVersion& Source,
                                                       const QStringList& Values) {
    auto v = std::make_shared<TMediaVersion>();
    v->Name = Source.Name;
    v->Label = Source.Label;
    v->AssignBackground(Source);
    if (Source.DrawObjects)
        v->DrawObjects =
            MergeObjects(*Source.DrawObjects, TMergeRecord(columns_, Values), setup_.BaseFolder, &unknown_);
    return v;
}

void TSheetRun::AddBack(TSheetPage& Back, const TPageLabel& Front, const TMediaVersion* FrontSource,
                        const QStringList* Values) {
    // Backs come only from a plan; without one, or when it gives the front's source no back,
    // nothing is added.
    if (!setup_.Plan)
        return;
    const TMediaVersion* back = setup_.Plan->BackOf(FrontSource);
    if (!back)
        return;
    const TMediaBody& body = *setup_.Body;
    TPageLabel l = Front;
    // The back's origin is the front's mirrored across the paper from the label size, paper size
    // and the way the sheet turns.
    l.Origin = BackOrigin(Front.Origin, QSizeF(body.Width, body.Height), setup_.Paper.Size, setup_.Flip);
    l.Version = back;
    // A back with fields of its own takes the same record as its front.
    if (Values && VersionHasFields(back)) {
        Back.Merged.push_back(Merged(*back, *Values));
        l.Version = Back.Merged.back().get();
    }
    Back.Labels.push_back(l);
}

bool TSheetRun::MakeSheet(bool WantFront, bool WantBack, TSheetPage& Front, TSheetPage& Back) {
    Front = {};
    Back = {};
    Front.Sheet = Back.Sheet = sheet_;
    Back.Back = true;
    if (!setup_.Merge) {
        // Without a merge the run ends after Sheets sheets, at least one: Sheets = 3 gives sheets
        // 0, 1 and 2 then false, and Sheets = 0 still prints one.
        if (sheet_ >= std::max(1, setup_.Sheets))
            return false;
    } else {
        // The labels of this sheet: up to the first that the run places on the next one.
        bool any = false;
        for (;;) {
            std::optional<TMergeLabel> label = pending_ ? std::move(pending_) : merge_->Next();
            pending_.reset();
            if (!label)
                break;
            // The first label is always taken; a later one whose Sheet differs from this page's
            // number waits in pending_ for the next call, so labels on sheets 0, 0, 1 give two
            // here.
            if (any && label->Sheet != Front.Sheet) {
                pending_ = std::move(label);
                break;
            }
            if (!any) {
                // The run's sheets are counted from its first, whatever position it starts at.
                any = true;
            }
            const TPageLabel& slot =
                slots_[std::size_t(std::clamp(label->Position, 0, int(slots_.size()) - 1))];
            TPageLabel l = slot;
            l.Record = label->Record;
            if (WantFront) {
                // Copies of a record that follow one another share its merged design.
                const bool same = !Front.Labels.empty() && Front.Labels.back().Record == l.Record &&
                                  !Front.Merged.empty() &&
                                  Front.Merged.back()->Label == slot.Version->Label &&
                                  lastSource_ == slot.Version;
                if (!same)
                    Front.Merged.push_back(Merged(*slot.Version, label->Values));
                lastSource_ = slot.Version;
                l.Version = Front.Merged.back().get();
                Front.Labels.push_back(l);
            }
            // The back is looked up by the slot's source version, not the merged copy, since the
            // plan names source versions.
            if (WantBack)
                AddBack(Back, l, slot.Version, &label->Values);
            // Labels are counted only outside the backs pass, so a turned stack does not count
            // them twice.
            if (!backsPass_)
                ++labels_;
        }
        // An error of the data ends the run and drops the labels read for this sheet.
        if (!merge_->Error().isEmpty()) {
            error_ = merge_->Error();
            return false;
        }
        // When the data runs out the run ends here, so no sheet of fixed labels alone follows the
        // records.
        if (!any)
            return false;
    }
    for (const TPageLabel& l : fixed_) {
        if (WantFront)
            Front.Labels.push_back(l);
        if (WantBack)
            AddBack(Back, l, l.Version, nullptr);
    }
    // In a merge only records are counted; fixed labels count only in a run without one.
    if (!setup_.Merge && !backsPass_)
        labels_ += qint64(fixed_.size());
    // Fixed labels first would change nothing on paper; the order of the sheet's positions reads
    // better in the preview and in the tests.
    auto byPosition = [](const TPageLabel& A, const TPageLabel& B) { return A.Position < B.Position; };
    // Stable sorts put labels in position order, places of their own (-1) first, equals keeping
    // their order.
    std::stable_sort(Front.Labels.begin(), Front.Labels.end(), byPosition);
    std::stable_sort(Back.Labels.begin(), Back.Labels.end(), byPosition);
    ++sheet_;
    return true;
}

std::optional<TSheetPage> TSheetRun::Next() {
    if (!error_.isEmpty())
        return std::nullopt;
    if (back_) {
        std::optional<TSheetPage> b = std::move(back_);
        back_.reset();
        return b;
    }
    const bool backs = setup_.Backs != TBackSides::bsNone && setup_.Plan && setup_.Plan->HasBacks();
    TSheetPage front, back;
    if (!backsPass_) {
        const bool duplex = backs && setup_.Backs == TBackSides::bsDuplex;
        // In duplex the back is made with its front and held in back_ for the next call.
        if (MakeSheet(true, duplex, front, back)) {
            if (duplex)
                back_ = std::move(back);
            return front;
        }
        // Past the last front the run ends unless backs follow by turning the stack.
        if (!error_.isEmpty() || !backs || setup_.Backs != TBackSides::bsTurnStack)
            return std::nullopt;
        // Every front is out: the same sheets again for their backs.
        backsPass_ = true;
        // The backs pass starts again from sheet 0, and a merge is reopened so the records are
        // read again from the start.
        sheet_ = 0;
        if (setup_.Merge && !StartMerge())
            return std::nullopt;
    }
    if (MakeSheet(false, true, front, back))
        return back;
    return std::nullopt;
}

QStringList TSheetRun::Warnings() const {
    QStringList out = merge_ ? merge_->Warnings() : QStringList();
    if (!unknown_.isEmpty()) {
        QStringList names(unknown_.begin(), unknown_.end());
        // Names are sorted and written as fields: unknown b and a read "${a}, ${b}".
        names.sort();
        for (QString& n : names)
            n = QStringLiteral("${%1}").arg(n);
        out << QCoreApplication::translate("Zarvello",
                                           "The data has no column for %1; those fields were left empty.")
                   .arg(names.join(QStringLiteral(", ")));
    }
    return out;
}

// ---- Writing a run ---------------------------------------------------------------------------------

QString WriteRunPdf(const QString& File, TSheetRun& Run, TRunPdfOptions& Options, int* Pages,
                    bool* Cancelled) {
    // Out parameters are cleared first so every early return leaves 0 pages and not cancelled.
    if (Pages)
        *Pages = 0;
    if (Cancelled)
        *Cancelled = false;
    {
        // The writer only says that it did not start; the file says why.
        QFile probe(File);
        if (!probe.open(QIODevice::WriteOnly))
            return QCoreApplication::translate("Zarvello", "Cannot write %1: %2")
                .arg(File, probe.errorString());
    }
    if (!Run.Start())
        return Run.Error();
    QPdfWriter writer(File);
    SetUpPaperPdf(writer, Options.Title, Options.Page);
    gp::Graphics g(&writer);
    if (!g.Painter().isActive())
        return QCoreApplication::translate("Zarvello", "Cannot write %1.").arg(File);
    SetUpPrintGraphics(g);
    int pages = 0;
    try {
        while (std::optional<TSheetPage> page = Run.Next()) {
            if (pages > 0)
                writer.newPage();
            Options.Painter.Paint(g, *Run.Body(), *page, page->Back ? Options.BackOffset : Options.Offset);
            ++pages;
            // The callback hears of each page after it is drawn; false ends the painter, deletes
            // the partial file and marks the run cancelled.
            if (Options.Progress && !Options.Progress(pages, Run.LabelsDone())) {
                g.Painter().end();
                QFile::remove(File);
                if (Cancelled)
                    *Cancelled = true;
                return QCoreApplication::translate("Zarvello", "Cancelled.");
            }
        }
    } catch (const std::exception& e) {
        g.Painter().end();
        return QCoreApplication::translate("Zarvello", "The page could not be drawn: %1")
            .arg(QString::fromUtf8(e.what()));
    }
    if (Pages)
        *Pages = pages;
    // Next ends on a data error without saying so, so the run's error is checked after the loop.
    if (!Run.Error().isEmpty()) {
        g.Painter().end();
        return Run.Error();
    }
    if (pages == 0) {
        g.Painter().end();
        return QCoreApplication::translate("Zarvello", "Nothing to print: the choice holds no label.");
    }
    if (!g.Painter().end())
        return QCoreApplication::translate("Zarvello", "Cannot write %1.").arg(File);
    return {};
}

TSheetPlan FittedPlan(const TMediaLabel& Label, QString* Note) {
    TSheetPlan plan = Label.Plan;
    QStringList notes;
    const std::vector<TMediaVersion*> versions = Label.VersionList();
    // A null version counts as known, so empty positions stay empty instead of counting as
    // missing.
    auto known = [&versions](const TMediaVersion* V) {
        return !V || std::find(versions.begin(), versions.end(), V) != versions.end();
    };
    int missing = 0;
    for (TMediaVersion*& v : plan.Fronts)
        if (!known(v)) {
            v = nullptr;
            ++missing;
        }
    for (auto it = plan.Backs.begin(); it != plan.Backs.end();)
        it = known(it->first) && known(it->second) ? std::next(it) : plan.Backs.erase(it);
    if (!known(plan.BackForAll))
        plan.BackForAll = nullptr;
    if (missing > 0)
        notes << QCoreApplication::translate(
                     "Zarvello",
                     "%1 of the plan's positions named versions that are gone; they print nothing.")
                     .arg(missing);
    const int positions = Label.Body ? Label.Body->OriginCount() : 0;
    const std::size_t had = plan.Fronts.size();
    // Fit trims the plan to the body's positions (0 without a body) and reports how many it
    // dropped; had is taken before it.
    const int dropped = plan.Fit(positions);
    // Without drops, a plan shorter than the stock is noted only when it had fronts: 8 fronts on
    // 10 positions give the note, 0 fronts do not.
    if (dropped > 0)
        notes << QCoreApplication::translate(
                     "Zarvello",
                     "The plan named %1 positions beyond the %2 of this stock; they were left out.")
                     .arg(dropped)
                     .arg(positions);
    else if (had > 0 && had < std::size_t(positions))
        notes << QCoreApplication::translate(
            "Zarvello", "The stock has more positions than the plan; the new ones print nothing.");
    if (Note)
        *Note = notes.join(QLatin1Char(' '));
    return plan;
}

bool MergeSetup(const TMediaProject& Project, const TMediaVersion& Version, TSheetRunSetup& Setup,
                QString* Error) {
    if (Project.Merge.Empty()) {
        if (Error)
            *Error = QCoreApplication::translate("Zarvello", "The project has no data file to merge.");
        return false;
    }
    Setup.Merge = true;
    // The data file is resolved against the project's file name; an unsaved project also gets no
    // base folder for pictures.
    Setup.DataFile = Project.Merge.Path(Project.FileName);
    Setup.Csv = Project.Merge.Options;
    Setup.MergeVersion = &Version;
    Setup.Choice.Skipped = Project.MergeSkipped;
    Setup.BaseFolder = Project.FileName.isEmpty() ? QString() : QFileInfo(Project.FileName).absolutePath();
    return true;
}
