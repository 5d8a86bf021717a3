/*
 * Builds the per-record copy of a drawing. Each object is copied, and objects whose text, rich
 * text, barcode data or picture file name shows a '$' have the record merged in. Rich text with
 * fields is built directly from merged RTF instead of being cloned; every other kind is cloned and
 * then changed by MergeInto. Once all copies exist, the drawing order is rebuilt through a map
 * from each source object to its copy, and layer visibility is copied by index.
 */
#include "merge/MergeObjects.h"

#include "barcode/oDrawBarcode.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawObject.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"
#include "text/oDrawTextArt.h"

#include <QDir>
#include <QFileInfo>

#include <unordered_map>

namespace {

// Rich text keeps "${" as it is; a field is there when the text shows one.
bool RtfHasFields(const QByteArray& Rtf) {
    // A '$' anywhere in the bytes counts, even outside the visible text, so this may say yes for
    // text without fields; MergeRtf then decides from the visible text.
    return Rtf.contains('$');
}

// Dispatches on the object's kind; only the first cast that matches applies.
void MergeInto(TDrawObject& Copy, const TMergeRecord& Record, const QString& BaseFolder,
               QSet<QString>* Unknown) {
    if (auto* text = dynamic_cast<TDrawText*>(&Copy)) {
        text->Text = MergeText(text->Text, Record, Unknown);
    } else if (auto* rich = dynamic_cast<TDrawRichText*>(&Copy)) {
        QByteArray merged;
        // The merged bytes are set only when they differ from the current ones. A failed parse
        // leaves the copy as it was.
        if (RtfHasFields(rich->RtfText) && MergeRtf(rich->RtfText, Record, merged, Unknown) &&
            merged != rich->RtfText)
            rich->SetRtfText(merged);
    } else if (auto* art = dynamic_cast<TDrawTextArt*>(&Copy)) {
        QByteArray merged;
        if (RtfHasFields(art->RtfText) && MergeRtf(art->RtfText, Record, merged, Unknown) &&
            merged != art->RtfText)
            art->SetRtfText(merged);
    } else if (auto* code = dynamic_cast<TDrawBarcode*>(&Copy)) {
        // A barcode takes the record into its data and encodes it afresh.
        TBarcodeSettings settings = code->Settings();
        const QString data = MergeText(settings.Data, Record, Unknown);
        // SetSettings runs only on a change, so a barcode whose data merges to the same text is
        // not encoded again.
        if (data != settings.Data) {
            settings.Data = data;
            code->SetSettings(settings);
        }
    } else if (auto* picture = dynamic_cast<TDrawImage*>(&Copy)) {
        if (!HasMergeFields(picture->FileName))
            return;
        const QString name = MergeText(picture->FileName, Record, Unknown);
        // An unchanged name keeps the picture already loaded.
        if (name == picture->FileName)
            return;
        // The file is read from the name resolved against BaseFolder, while FileName keeps the
        // merged name as written. For example, "photos/${Id}.png" with Id 7 and BaseFolder "/data"
        // reads "/data/photos/7.png" and stores "photos/7.png".
        const QString path =
            QFileInfo(name).isAbsolute() || BaseFolder.isEmpty() ? name : QDir(BaseFolder).filePath(name);
        picture->LoadFromFile(path);
        picture->FileName = name;
    }
}

// A rich text with fields is copied without its text and given the merged text at once: a copy of
// the text with the fields would be laid out only to be thrown away.
std::unique_ptr<TDrawObject> MergedRichText(const TDrawRichText& Source, const TMergeRecord& Record,
                                            QSet<QString>* Unknown) {
    auto copy = std::make_unique<TDrawRichText>();
    // AssignObject copies what every drawing object has, and BoxFormat is copied on its own. If
    // the RTF cannot be parsed, the source RTF is used as it is.
    copy->TDrawObject::AssignObject(Source);
    copy->BoxFormat = Source.BoxFormat;
    QByteArray merged;
    copy->SetRtfText(MergeRtf(Source.RtfText, Record, merged, Unknown) ? merged : Source.RtfText);
    return copy;
}

} // namespace

bool ObjectHasFields(const TDrawObject& Object) {
    if (const auto* text = dynamic_cast<const TDrawText*>(&Object))
        return HasMergeFields(text->Text);
    if (const auto* rich = dynamic_cast<const TDrawRichText*>(&Object))
        return RtfHasFields(rich->RtfText);
    if (const auto* art = dynamic_cast<const TDrawTextArt*>(&Object))
        return RtfHasFields(art->RtfText);
    if (const auto* code = dynamic_cast<const TDrawBarcode*>(&Object))
        return HasMergeFields(code->Settings().Data);
    if (const auto* picture = dynamic_cast<const TDrawImage*>(&Object))
        return HasMergeFields(picture->FileName);
    return false;
}

bool ObjectsHaveFields(const TDrawObjects& Objects) {
    for (const auto& o : Objects.Objects)
        if (ObjectHasFields(*o))
            return true;
    return false;
}

std::unique_ptr<TDrawObjects> MergeObjects(const TDrawObjects& Source, const TMergeRecord& Record,
                                           const QString& BaseFolder, QSet<QString>* Unknown) {
    auto out = std::make_unique<TDrawObjects>();
    // Maps each source object to its copy, so that DrawOrder, which holds pointers, can point at
    // the copies.
    std::unordered_map<const TDrawObject*, TDrawObject*> copies;
    for (const auto& o : Source.Objects) {
        const bool fields = ObjectHasFields(*o);
        const auto* rich = fields ? dynamic_cast<const TDrawRichText*>(o.get()) : nullptr;
        std::unique_ptr<TDrawObject> copy = rich ? MergedRichText(*rich, Record, Unknown) : o->Clone();
        // Copies start at osNone, so the source's state does not carry over.
        copy->State = osNone;
        if (fields && !rich)
            MergeInto(*copy, Record, BaseFolder, Unknown);
        copies[o.get()] = copy.get();
        out->Add(std::move(copy));
    }
    // Only indices present in both orders are set. copies.at throws if the source order holds an
    // object that is not in Source.Objects.
    for (std::size_t i = 0; i < Source.DrawOrder.size() && i < out->DrawOrder.size(); ++i)
        out->DrawOrder[i] = copies.at(Source.DrawOrder[i]);
    // Layers are matched by index, and only Visible is copied.
    for (int i = 0; i < Source.Layers.Count() && i < out->Layers.Count(); ++i)
        out->Layers.Layer(i)->Visible = Source.Layers.Layer(i)->Visible;
    return out;
}
