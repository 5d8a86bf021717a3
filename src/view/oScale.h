// The zoom of a label window and the conversions between design units (millimetres) and screen
// pixels. Screen arithmetic uses a fixed 15/4 pixels per unit at 100 %; the drawing surface uses
// the platform's millimetre, and each keeps its own value.
#pragma once

#include "base/Rounding.h"

class TScale {
  public:
    static constexpr int ZoomDenominator = 4;
    static constexpr int UnitNumerator = 15;
    static constexpr int UnitDenominator = 4;
    // The zoom table: 400 %, 200 %, 150 %, 100 %, 75 %, 50 %, and 25 % for the large sheets (a
    // cover insert or a whole page fits the screen).
    static constexpr int ZoomLevels[7] = {16, 8, 6, 4, 3, 2, 1};
    static constexpr int ZoomLevelCount = 7;

    TScale() { Recompute(); }

    void SetClientSize(int width, int height);
    void SetDesignSize(float width, float height);
    int Zoom() const { return zoom_; }
    void SetZoom(int numerator);
    // One step along the zoom table; a zoom outside the table stays as it is.
    void ZoomStep(bool zoomIn);

    float PixelsPerUnit() const;
    int ToUnits(int pixels) const;
    int MarginX() const;
    int MarginY() const;
    int MarginUnitsX() const;
    int MarginUnitsY() const;

    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    float DesignWidth() const { return designWidth_; }
    float DesignHeight() const { return designHeight_; }
    int WidthInPixels() const { return widthPx_; }
    int HeightInPixels() const { return heightPx_; }

  private:
    void Recompute();

    int clientWidth_ = 100;
    int clientHeight_ = 100;
    float designWidth_ = 100;
    float designHeight_ = 100;
    int widthPx_ = 0;
    int heightPx_ = 0;
    int zoom_ = 4;
};
