// The editing controller of a label window, in three layers: TDiagramBasic knows the drawing area
// and the scale, TDiagramControl turns mouse gestures into changes of the version's object list and
// records them for undo, TDiagramDraw paints the gesture feedback and the grid.
//
// Every point handed in is in label millimetres; the window converts mouse positions with its scale
// before calling.
#pragma once

#include <cstdint>

class TScale;

// What the controller needs of the window's drawing area, so that it runs with or without a widget.
class IDrawingArea {
  public:
    virtual ~IDrawingArea() = default;
    // Schedules a repaint.
    virtual void Invalidate() = 0;
    // Repaints at once.
    virtual void Repaint() { Invalidate(); }
};

// The gesture state of a label window.
enum TDragState : std::uint8_t {
    dsIdle = 0,
    dsArmed = 1,
    dsCreating = 2,
    dsCreated = 3,
    dsMoving = 4,
    dsRubberBand = 5,
    dsHandleDrag = 6,
    dsScaleCursor = 7,
    dsAngleCursor = 8,
    // The selection is being turned by a corner in the angle state.
    dsRotating = 9,
    // A guideline is being dragged (out of a ruler, or along the label).
    dsGuideDrag = 10
};

// The current tool, held by the main window.
enum TEditTool : std::uint8_t {
    etText = 1,
    etTextArt = 2,
    etRectangle = 3,
    etEllipse = 4,
    etLine = 5,
    etSegment = 6,
    etImage = 7,
    etSelect = 8,
    etBarcode = 9,
    etZoomIn = 10,
    etZoomOut = 11,
    etScroll = 12
};

// Indices into the application's cursor table; 0 is the platform's arrow.
enum TCursorIndex : int {
    crDefaultArrow = 0,
    crText = 6,
    crRectangle = 7,
    crEllipse = 8,
    crLine = 9,
    crSegment = 10,
    crImage = 11,
    crZoomUp = 12,
    crZoomDown = 13,
    crMoveUp = 14,
    crMoveDown = 15,
    crOLE = 16,
    crBarCode = 17,
    crArrow4L = 18,
    crArrow4S = 19,
    crArrow2V = 20,
    crArrow2H = 21,
    crScale = 22,
    crSelect = 23,
    crScale1 = 24,
    crScale2 = 25,
    crAngle1 = 26,
    crAngle2 = 27
};

// The resource names of cursors 6 to 27, in order.
const char* CursorName(int Index);

// Shift state bits as the window passes them.
inline constexpr int ssShift = 1;
inline constexpr int ssCtrl = 4;

class TDiagramBasic {
  public:
    TDiagramBasic(IDrawingArea* AArea, TScale& AScale) : Area(AArea), Scale(AScale) {}

    IDrawingArea* Area;
    TScale& Scale;

  protected:
    void Invalidate() const {
        if (Area)
            Area->Invalidate();
    }
    void Repaint() const {
        if (Area)
            Area->Repaint();
    }
};
