// TDrawRichText: a formatted document in RTF on a label. The object does no layout of its own: the
// Quorbel view lays the text out for the object's width in device pixels at the current zoom and
// draws it, without font antialiasing, into a transparent bitmap of exactly the object's size,
// which then goes into the object's frame (so rotation turns the finished bitmap only).
//
// Every rich text carries a format as every object does, and files store it, but other writers of
// the format never draw it: their texts hold a solid black filling that nobody ever saw. So a box's
// filling, outline and shadow are drawn only once the user has given the box a format here
// (BoxFormat, stored after the record); until then the stored format is kept as it was and shows
// nothing.
#pragma once

#include "objects/oDrawObject.h"
#include "quorbel/QuorbelView.h"
#include "undo/UndoCmd.h"

#include <QByteArray>
#include <QPointF>
#include <QSize>

// Builds a view over the RTF bytes. Text the view refuses as damaged raises EReadError saying why
// ("rich text nested deeper than 512 groups"); the library refusing to create the view or to read
// the stream raises EOleSysError.
ComPtr<IQuorbelView> BuildTextView(const QByteArray& Rtf);
// The words for a failure of loading rich text that is the text's own fault; empty for others.
QString RichTextFault(HRESULT Code);

// The horizontal resolution of a memory context compatible with the screen: what the text is
// measured against before it is drawn at the target's pixel size.
inline constexpr int ScreenDpi = 96;

class TDrawRichText : public TDrawObject {
  public:
    explicit TDrawRichText(TDrawObjects* AOwner = nullptr);
    ~TDrawRichText() override;

    // Same text: nothing. Otherwise the old view is released, the text stored and a view built;
    // when that raises, the object keeps the new text without a view.
    void SetRtfText(const QByteArray& Rtf);

    void AssignObject(const TDrawObject& Source) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override;
    // The box (when it has a format of its own), then the text.
    void Draw(gp::Graphics& Graphics) const override;
    // The box's shadow, filling and outline, under the text; nothing while the box has no format of
    // its own.
    void DrawBox(gp::Graphics& Graphics) const;
    // Selected text is drawn once more, above the objects drawn after it, then framed.
    void DrawSelection(gp::Graphics& Graphics, bool Several) const override;
    void DragPoint1(float, float) override {}
    void DragPoint2(float, float) override {}
    void DragPoint3(float, float) override {}

    // The text laid out for a frame of Size device pixels: the frame's whole pixels and the content
    // the view measured in them. False when there is no view, or the frame is too small or larger
    // than any surface. Raises when the view fails.
    bool Measure(QPointF Size, QSize& Pixels, ContentArea& Area) const;
    // The bitmap Draw would put into the frame for a page → device mapping; a null image when there
    // is nothing to draw. Raises when the view fails.
    QImage RenderBitmap(const gp::Graphics& Graphics) const;

    QByteArray RtfText;
    ComPtr<IQuorbelView> TextView;
    // The user gave the box a filling, outline or shadow in this program: they are drawn.
    bool BoxFormat = false;
};

// New RTF for a rich-text object; undone by the same command with the text it replaced.
class TDrawRichTextCmd : public TUndoCmd {
  public:
    TDrawRichTextCmd(TDrawRichText* AObj, QByteArray ARtfText)
        : TUndoCmd(ckText), Obj(AObj), RtfText(std::move(ARtfText)) {}
    std::unique_ptr<TUndoCmd> Execute() override;

    TDrawRichText* Obj;
    QByteArray RtfText;
};
