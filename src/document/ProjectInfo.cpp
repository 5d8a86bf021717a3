/*
 * Turns a loaded project or a label body into text for inspection: a JSON tree that carries each
 * stored value, and a short indented summary with counts and sizes. The JSON walks project items,
 * their labels, each label's body and versions, and each version's drawing objects. Floating
 * values go through Single, so the JSON shows the short decimal a single holds. Subclasses are
 * told apart by dynamic_cast, so the first check that matches picks both the class name and the
 * extra values. The sheet plan, the merge data and the barcode settings give their own JSON, which
 * is parsed back and nested as objects; nothing here changes the project.
 */
#include "document/ProjectInfo.h"

#include "barcode/oDrawBarcode.h"
#include "document/ProjectFileObjects.h"
#include "document/oMediaProject.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"
#include "text/oDrawTextArt.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <cstdlib>

namespace {

// Singles are written with the fewest digits that read back as the same single, so 99.1 stays
// 99.1 instead of growing the digits of its double widening.
QJsonValue Single(float V) {
    // JSON has no number for infinity or NaN, so these go out as the text QString::number gives
    // them.
    if (!std::isfinite(V))
        return QJsonValue(QString::number(double(V)));
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float. For
    // example, 99.1f widens to 99.0999984741211 as a double but comes out as "99.1", and strtod
    // then yields the double 99.1.
    const auto r = std::to_chars(text, text + sizeof text, V);
    *r.ptr = 0;
    return QJsonValue(std::strtod(text, nullptr));
}

// Integers of every width go through qint64, the integer type QJsonValue takes.
QJsonValue Integer(std::int64_t V) {
    return QJsonValue(qint64(V));
}

// Takes doubles but rounds them to single first, so points print like the other singles.
QJsonObject PointJson(double X, double Y) {
    return {{"X", Single(float(X))}, {"Y", Single(float(Y))}};
}

QJsonObject SegmentJson(const TItemBody& S) {
    // Kind 1 is read as a TLine and kind 2 as a TArc; any other kind keeps only its number, under
    // the class name TItemBody.
    if (S.Kind == 1) {
        const auto& l = static_cast<const TLine&>(S);
        return {{"Class", "TLine"},
                {"X1", Single(l.X1)},
                {"Y1", Single(l.Y1)},
                {"X2", Single(l.X2)},
                {"Y2", Single(l.Y2)}};
    }
    if (S.Kind == 2) {
        const auto& a = static_cast<const TArc&>(S);
        return {{"Class", "TArc"},
                {"X", Single(a.X)},
                {"Y", Single(a.Y)},
                {"Width", Single(a.Width)},
                {"Height", Single(a.Height)},
                {"StartAngle", Single(a.StartAngle)},
                {"SweepAngle", Single(a.SweepAngle)}};
    }
    return {{"Class", "TItemBody"}, {"Kind", Integer(S.Kind)}};
}

// A missing or null picture reads as 0 by 0; only the pixel size goes into the JSON, never the
// pixels.
QJsonObject ImageSizeJson(const QImage* Image) {
    if (!Image || Image->isNull())
        return {{"Width", 0}, {"Height", 0}};
    return {{"Width", Image->width()}, {"Height", Image->height()}};
}

// The first check that matches wins, so an object whose class derives from one listed earlier gets
// that earlier name. An unlisted kind falls back to TDrawObject.
QString ClassName(const TDrawObject& O) {
    if (dynamic_cast<const TDrawRectangle*>(&O))
        return QStringLiteral("TDrawRectangle");
    if (dynamic_cast<const TDrawEllipse*>(&O))
        return QStringLiteral("TDrawEllipse");
    if (dynamic_cast<const TDrawLine*>(&O))
        return QStringLiteral("TDrawLine");
    if (dynamic_cast<const TDrawPoligon*>(&O))
        return QStringLiteral("TDrawPoligon");
    if (dynamic_cast<const TDrawImage*>(&O))
        return QStringLiteral("TDrawImage");
    if (dynamic_cast<const TDrawText*>(&O))
        return QStringLiteral("TDrawText");
    if (dynamic_cast<const TDrawRichText*>(&O))
        return QStringLiteral("TDrawRichText");
    if (dynamic_cast<const TDrawTextArt*>(&O))
        return QStringLiteral("TDrawTextArt");
    return QStringLiteral("TDrawObject");
}

// No bound gives JSON null. A circle bound keeps its middle point, and any other bound is written
// as TTextArtLineBound with no values.
QJsonValue BoundJson(const TTextArtCurve* Bound) {
    if (!Bound)
        return QJsonValue();
    if (const auto* arc = dynamic_cast<const TTextArtCircleBound*>(Bound))
        return QJsonObject{{"Class", "TTextArtCircleBound"},
                           {"Middle", PointJson(arc->Middle.X, arc->Middle.Y)}};
    return QJsonObject{{"Class", "TTextArtLineBound"}};
}

// The common values come first, then those of the first matching subclass: a rectangle's corners,
// a point object's points, a picture's file name and size (plus a barcode's settings), plain text,
// or rich text and text art shown as readable text.
QJsonObject DrawObjectJson(const TDrawObject& O) {
    // The values in the order the record stores them.
    QJsonObject j{{"Class", ClassName(O)},
                  {"Kind", Integer(O.Kind)},
                  {"X", Single(O.X)},
                  {"Y", Single(O.Y)},
                  {"Width", Single(O.Width)},
                  {"Height", Single(O.Height)},
                  {"Angle", Single(O.Angle)},
                  {"SkewX", Single(O.SkewX)},
                  {"SkewY", Single(O.SkewY)},
                  {"PenVisible", O.PenVisible},
                  {"PenStyle", Integer(O.PenStyle)},
                  {"PenWidth", Integer(O.PenWidth)},
                  {"PenColor", Integer(O.PenColor)},
                  {"PenAlpha", Integer(O.PenAlpha)},
                  {"FrontFilling", Integer(O.FrontFilling)},
                  {"FrontColor1", Integer(O.FrontColor1)},
                  {"FrontAlpha1", Integer(O.FrontAlpha1)},
                  {"FrontColor2", Integer(O.FrontColor2)},
                  {"FrontAlpha2", Integer(O.FrontAlpha2)},
                  {"FrontBlend", Integer(O.FrontBlend)},
                  {"FrontBlendAngle", Single(O.FrontBlendAngle)},
                  {"FrontHatch", Integer(O.FrontHatch)},
                  {"FrontTiling", Integer(O.FrontTiling)},
                  {"ShadowFilling", Integer(O.ShadowFilling)},
                  {"ShadowOfset", Single(O.ShadowOfset)},
                  {"ShadowAngle", Single(O.ShadowAngle)},
                  {"ShadowColor1", Integer(O.ShadowColor1)},
                  {"ShadowAlpha1", Integer(O.ShadowAlpha1)},
                  {"ShadowColor2", Integer(O.ShadowColor2)},
                  {"ShadowAlpha2", Integer(O.ShadowAlpha2)},
                  {"ShadowBlend", Integer(O.ShadowBlend)},
                  {"ShadowBlendAngle", Single(O.ShadowBlendAngle)},
                  {"ShadowHatch", Integer(O.ShadowHatch)},
                  {"ShadowTiling", Integer(O.ShadowTiling)},
                  {"Layer", Integer(O.Layer)},
                  {"Locked", O.Locked}};
    // Only an object in a group carries the value, as only its record stores it.
    if (O.Group != 0)
        j["Group"] = Integer(O.Group);
    if (const auto* r = dynamic_cast<const TDrawRectangle*>(&O)) {
        j["RoundCorners"] = r->RoundCorners;
        j["RadiusX"] = Single(r->RadiusX);
        j["RadiusY"] = Single(r->RadiusY);
    } else if (const auto* p = dynamic_cast<const TPointObject*>(&O)) {
        QJsonArray points;
        for (const QPointF& pt : p->Points)
            points.append(PointJson(pt.x(), pt.y()));
        j["Points"] = points;
    } else if (const auto* i = dynamic_cast<const TDrawImage*>(&O)) {
        j["FileName"] = i->FileName;
        j["Image"] = ImageSizeJson(i->Image.get());
        // A barcode is a picture to the file; its settings follow the record.
        if (const auto* b = dynamic_cast<const TDrawBarcode*>(i)) {
            // The settings' own JSON is parsed back so it nests as an object. KindName is the
            // registered kind's name, or the stored kind itself when FindBarcodeKind finds none.
            // Error appears only when the barcode has one.
            QJsonObject barcode = QJsonDocument::fromJson(b->Settings().ToJson()).object();
            const TBarcodeKind* kind = FindBarcodeKind(b->Settings().Kind);
            barcode["KindName"] = kind ? kind->Name : b->Settings().Kind;
            if (!b->Error().isEmpty())
                barcode["Error"] = b->Error();
            j["Barcode"] = barcode;
        }
    } else if (const auto* t = dynamic_cast<const TDrawText*>(&O)) {
        j["Text"] = t->Text;
    } else if (const auto* rt = dynamic_cast<const TDrawRichText*>(&O)) {
        // The stored RTF bytes are turned into text so the JSON keeps them as a readable string.
        j["RtfText"] = RtfAsText(rt->RtfText);
        // As the record stores it: only a box with a format of its own says so.
        if (rt->BoxFormat)
            j["BoxFormat"] = true;
    } else if (const auto* ta = dynamic_cast<const TDrawTextArt*>(&O)) {
        j["RtfText"] = RtfAsText(ta->RtfText);
        j["EffectKind"] = Integer(ta->EffectKind);
        QJsonArray corners;
        for (const TFloatPoint& c : ta->Corners)
            corners.append(PointJson(c.X, c.Y));
        j["Corners"] = corners;
        // Each bound is JSON null when the art has none.
        j["TopBound"] = BoundJson(ta->TopBound.get());
        j["BottomBound"] = BoundJson(ta->BottomBound.get());
    }
    return j;
}

QJsonObject VersionJson(const TMediaVersion& V) {
    QJsonObject j{{"Name", V.Name},
                  {"Description", V.Description},
                  {"Flag1", V.Flag1},
                  {"Flag2", V.Flag2},
                  {"BackgroundKind", Integer(V.BackgroundKind)},
                  {"BackgroundColor", Integer(V.BackgroundColor)},
                  {"BackgroundAlpha", Integer(V.BackgroundAlpha)},
                  {"BackgroundMode", Integer(V.BackgroundMode)}};
    // The picture size is written only for a picture background; any other kind leaves the key
    // out, even if a picture is kept.
    if (V.BackgroundKind == bkImage)
        j["BackgroundImage"] = ImageSizeJson(V.BackgroundImage.get());
    QJsonArray objects;
    // A version without an object list gets an empty array; otherwise objects follow DrawOrder.
    if (V.DrawObjects)
        for (const TDrawObject* o : V.DrawObjects->DrawOrder)
            objects.append(DrawObjectJson(*o));
    j["DrawObjects"] = objects;
    return j;
}

QJsonObject LabelJson(const TMediaLabel& L) {
    QJsonArray versions;
    for (const auto& v : L.Versions)
        versions.append(VersionJson(*v));
    QJsonObject j{{"Name", L.Name}, {"Description", L.Description}, {"Printable", L.Printable}};
    // A label without a body gets JSON null rather than a missing key.
    j["Body"] = L.Body ? QJsonValue(BodyJson(*L.Body)) : QJsonValue();
    j["Versions"] = versions;
    // The sheet plan as it is stored, by version index; only a label that has one.
    if (!L.Plan.Fronts.empty() || L.Plan.BackForAll || !L.Plan.Backs.empty())
        j["SheetPlan"] = QJsonDocument::fromJson(L.Plan.ToJson(L.VersionList())).object();
    return j;
}

// Six significant digits with trailing zeros dropped: 210.0 gives "210", and 99.1f gives "99.1".
QString Mm(float V) {
    return QString::number(double(V), 'g', 6);
}

QString BodyLine(const TMediaBody& B) {
    // The name and both sizes fill %1 to %3 in one arg call, so % markers inside the name are not
    // filled again. Each later int arg fills the lowest marker left, %4 to %6.
    QString line =
        QStringLiteral("\"%1\" %2 x %3 mm, %4 outline segments, %5 guide segments, %6 print origins")
            .arg(B.Name, Mm(B.Width), Mm(B.Height))
            .arg(B.ClipperCount())
            .arg(B.DrawCount())
            .arg(B.OriginCount());
    // The product appears only when it has a name.
    if (!B.ProductName.isEmpty())
        line += QStringLiteral(", product \"%1\"").arg(B.ProductName);
    // A roll shows only its width. Sheet paper shows only when both sizes are positive, with its
    // name and a space before the sizes when it has a name, as in "paper A4 210 x 297 mm".
    if (B.Roll)
        line += QStringLiteral(", on a roll %1 mm wide").arg(Mm(B.PaperWidth));
    else if (B.PaperWidth > 0 && B.PaperHeight > 0)
        line += QStringLiteral(", paper %1%2 x %3 mm")
                    .arg(B.PaperName.isEmpty() ? QString() : B.PaperName + QLatin1Char(' '), Mm(B.PaperWidth),
                         Mm(B.PaperHeight));
    return line;
}

} // namespace

// Segments and origins keep their stored order; Extra and the colours go out as plain integers.
QJsonObject BodyJson(const TMediaBody& B) {
    QJsonArray clippers, draws, origins;
    for (const auto& s : B.Clippers)
        clippers.append(SegmentJson(*s));
    for (const auto& s : B.Draws)
        draws.append(SegmentJson(*s));
    for (const TOrigin& o : B.Origins)
        origins.append(PointJson(o.X, o.Y));
    return {{"Name", B.Name},
            {"Width", Single(B.Width)},
            {"Height", Single(B.Height)},
            {"OutlineColor", Integer(B.OutlineColor)},
            {"FillColor", Integer(B.FillColor)},
            {"Extra", Integer(B.Extra)},
            {"Origins", origins},
            {"Clippers", clippers},
            {"Draws", draws},
            {"Product", B.ProductName},
            {"PaperName", B.PaperName},
            {"PaperWidth", Single(B.PaperWidth)},
            {"PaperHeight", Single(B.PaperHeight)},
            {"Roll", B.Roll}};
}

// Items nest their labels, and labels nest bodies and versions, so the JSON follows the project
// tree down to each drawing object.
QJsonObject ProjectJson(const TMediaProject& P) {
    QJsonArray items;
    for (const auto& item : P.Objects) {
        QJsonArray labels;
        for (const auto& l : item->Labels)
            labels.append(LabelJson(*l));
        items.append(
            QJsonObject{{"Name", item->Name}, {"Description", item->Description}, {"Labels", labels}});
    }
    QJsonObject j{{"Name", P.Name},         {"Description", P.Description}, {"Title", P.Title},
                  {"Subject", P.Subject},   {"Author", P.Author},           {"Company", P.Company},
                  {"Category", P.Category}, {"Keywords", P.Keywords},       {"Comments", P.Comments},
                  {"Objects", items}};
    // The merge data as it is stored; only a project that has it.
    if (!P.Merge.Empty())
        j["Merge"] = QJsonDocument::fromJson(P.Merge.ToJson()).object();
    return j;
}

// Items, labels and versions are walked by index through the count and at accessors. Each version
// line repeats the full item/label/version path, such as Version 0/1/2, so a line can be placed
// without its headers.
QString ProjectSummary(const TMediaProject& P) {
    QString out = QStringLiteral("Project \"%1\": %2 items\n").arg(P.Name).arg(P.ObjectCount());
    for (int i = 0; i < P.ObjectCount(); ++i) {
        const TMediaObject* item = P.ObjectAt(i);
        out += QStringLiteral("  Item %1 \"%2\": %3 labels\n").arg(i).arg(item->Name).arg(item->LabelCount());
        for (int l = 0; l < item->LabelCount(); ++l) {
            const TMediaLabel* label = item->LabelAt(l);
            // The name and the not-printable note fill %2 and %3 in one call, so a name with %
            // markers stays as it is; a printable label adds nothing.
            out += QStringLiteral("    Label %1 \"%2\"%3: %4 versions\n")
                       .arg(l)
                       .arg(label->Name, label->Printable ? QString() : QStringLiteral(" (not printable)"))
                       .arg(label->VersionCount());
            out += QStringLiteral("      Body %1\n")
                       .arg(label->Body ? BodyLine(*label->Body) : QStringLiteral("none"));
            for (int v = 0; v < label->VersionCount(); ++v) {
                const TMediaVersion* version = label->VersionAt(v);
                // A version without an object list counts 0 objects. The background shows as
                // colour for bkColor, picture for bkImage and none for any other kind.
                out += QStringLiteral("      Version %1/%2/%3 \"%4\": %5 objects, background %6\n")
                           .arg(i)
                           .arg(l)
                           .arg(v)
                           .arg(version->Name)
                           .arg(version->DrawObjects ? version->DrawObjects->Count() : 0)
                           .arg(version->BackgroundKind == bkColor   ? QStringLiteral("colour")
                                : version->BackgroundKind == bkImage ? QStringLiteral("picture")
                                                                     : QStringLiteral("none"));
            }
        }
    }
    return out;
}

// One line, the same one ProjectSummary gives a label's body.
QString BodySummary(const TMediaBody& B) {
    return QStringLiteral("Label body %1\n").arg(BodyLine(B));
}
