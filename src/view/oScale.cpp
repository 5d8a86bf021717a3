/*
 * Holds the zoom numerator, the label size in millimetres and the client size in pixels. Whenever
 * the size or zoom changes, it recomputes the label's pixel size. The other methods convert
 * between the two systems from these fields.
 */
#include "view/oScale.h"

void TScale::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

void TScale::SetDesignSize(float width, float height) {
    designWidth_ = width;
    designHeight_ = height;
    Recompute();
}

// No check against the zoom table: any numerator is kept, and ZoomStep then leaves it as it is.
void TScale::SetZoom(int numerator) {
    zoom_ = numerator;
    Recompute();
}

void TScale::ZoomStep(bool zoomIn) {
    for (int i = 0; i < ZoomLevelCount; ++i) {
        if (ZoomLevels[i] != zoom_)
            continue;
        // The table runs from the largest zoom down, so zooming in moves to the lower index; at
        // either end nothing changes.
        if (zoomIn && i > 0)
            SetZoom(ZoomLevels[i - 1]);
        else if (!zoomIn && i < ZoomLevelCount - 1)
            SetZoom(ZoomLevels[i + 1]);
        return;
    }
}

float TScale::PixelsPerUnit() const {
    // zoom/4 × 15/4 gives 3.75 pixels per millimetre at zoom 4 and 15 at zoom 16.
    return static_cast<float>(zoom_) / ZoomDenominator * UnitNumerator / UnitDenominator;
}

int TScale::ToUnits(int pixels) const {
    // A zero zoom gives 0 instead of dividing by zero.
    if (zoom_ == 0)
        return 0;
    return RoundEven(double(pixels) * ZoomDenominator / zoom_ * UnitDenominator / UnitNumerator);
}

int TScale::MarginX() const {
    return widthPx_ < clientWidth_ ? (clientWidth_ - widthPx_) / 2 : 0;
}

int TScale::MarginY() const {
    return heightPx_ < clientHeight_ ? (clientHeight_ - heightPx_) / 2 : 0;
}

int TScale::MarginUnitsX() const {
    const int a = ToUnits(clientWidth_);
    // The client's width in units is compared with the unrounded design width; the integer
    // division then halves the spare units, dropping an odd one.
    return a > designWidth_ ? (a - RoundEven(designWidth_)) / 2 : 0;
}

int TScale::MarginUnitsY() const {
    const int a = ToUnits(clientHeight_);
    return a > designHeight_ ? (a - RoundEven(designHeight_)) / 2 : 0;
}

void TScale::Recompute() {
    // 100 mm at zoom 4 gives 4 × 100 / 4 × 15 / 4 = 375 pixels; the client size plays no part, so
    // SetClientSize does not recompute.
    widthPx_ = RoundEven(double(zoom_) * designWidth_ / ZoomDenominator * UnitNumerator / UnitDenominator);
    heightPx_ = RoundEven(double(zoom_) * designHeight_ / ZoomDenominator * UnitNumerator / UnitDenominator);
}
