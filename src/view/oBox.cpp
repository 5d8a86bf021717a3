/*
 * Pushes the label's pixel size from the scale into the scroll area as its ranges. It also
 * converts the scroll area's position and client size back into design-unit windows for the
 * rulers. An exception from the scroll area leaves the range as it stood, or the window with
 * whatever fields were already set.
 */
#include "view/oBox.h"

#include "view/oScale.h"

#include <algorithm>
#include <exception>

void TBox::UpdateHorzRange() {
    try {
        const int w = scale_.WidthInPixels();
        // The step is a hundredth of the range: 375 pixels give range 376 and step 3.
        box_.SetHorzRange(w + 1, w / 100);
    } catch (const std::exception&) {
        // The ruler paints from whatever the box has; a refused range is not worth an error.
    }
}

void TBox::UpdateVertRange() {
    try {
        const int h = scale_.HeightInPixels();
        box_.SetVertRange(h, h / 100);
    } catch (const std::exception&) {
    }
}

TVisibleWindow TBox::HorzWindow() {
    TVisibleWindow w;
    try {
        // Half the spare client width, in units, clamped at 0: a client of 500 with a label of 375
        // pixels leaves ToUnits(62).
        w.Margin = std::max(0, scale_.ToUnits((box_.ClientWidth() - scale_.WidthInPixels()) / 2));
        const int pos = box_.HorzPosition();
        w.Start = scale_.ToUnits(pos);
        w.Extent = scale_.ToUnits(std::min(box_.HorzRange() - pos, box_.ClientWidth()));
    } catch (const std::exception&) {
    }
    return w;
}

TVisibleWindow TBox::VertWindow() {
    TVisibleWindow w;
    try {
        w.Margin = std::max(0, scale_.ToUnits((box_.ClientHeight() - scale_.HeightInPixels()) / 2));
        const int pos = box_.VertPosition();
        w.Start = scale_.ToUnits(pos);
        w.Extent = scale_.ToUnits(std::min(box_.VertRange() - pos, box_.Height()));
    } catch (const std::exception&) {
    }
    return w;
}
