// Keeps the scroll ranges of a label window's scroll area in step with its scale, and tells the
// rulers which stretch of the label is in view.
#pragma once

class TScale;

// What TBox needs of a scroll area; the label window adapts its QScrollArea, tests use a plain one.
class IScrollBox {
  public:
    virtual ~IScrollBox() = default;
    // May throw when the platform refuses a range; TBox swallows that.
    virtual void SetHorzRange(int range, int increment) = 0;
    virtual void SetVertRange(int range, int increment) = 0;
    virtual int HorzRange() const = 0;
    virtual int VertRange() const = 0;
    virtual int HorzPosition() const = 0;
    virtual int VertPosition() const = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // The height including the frame.
    virtual int Height() const = 0;
};

// Margin, first visible unit and number of visible units along one axis, in design units. Origin,
// when the window knows it, is the ruler pixel (before the corner offset) where unit 0 lies: the
// ticks then sit exactly over the label as drawn, to the pixel, not over the whole-unit margin.
struct TVisibleWindow {
    int Margin = 0;
    int Start = 0;
    int Extent = 0;
    bool HasOrigin = false;
    double Origin = 0;
    friend bool operator==(const TVisibleWindow&, const TVisibleWindow&) = default;
};

class TBox {
  public:
    TBox(IScrollBox& box, const TScale& scale) : box_(box), scale_(scale) {}

    void UpdateHorzRange();
    void UpdateVertRange();
    TVisibleWindow HorzWindow();
    TVisibleWindow VertWindow();

  private:
    IScrollBox& box_;
    const TScale& scale_;
};

// A scroll area that only remembers what it is told.
class TScrollBoxState : public IScrollBox {
  public:
    int HRange = 0, HIncrement = 0, HPosition = 0;
    int VRange = 0, VIncrement = 0, VPosition = 0;
    int Width = 100, HeightValue = 100, FrameHeight = 4;

    void SetHorzRange(int range, int increment) override {
        HRange = range;
        HIncrement = increment;
    }
    void SetVertRange(int range, int increment) override {
        VRange = range;
        VIncrement = increment;
    }
    int HorzRange() const override { return HRange; }
    int VertRange() const override { return VRange; }
    int HorzPosition() const override { return HPosition; }
    int VertPosition() const override { return VPosition; }
    int ClientWidth() const override { return Width; }
    int ClientHeight() const override { return HeightValue; }
    int Height() const override { return HeightValue + FrameHeight; }
};
