// The handful of plain types the text services and their two host libraries pass around. A device
// context is a QPainter: its paint device's logical DPI is the context's resolution, and its render
// hints carry choices such as text antialiasing.
#pragma once

#include <cstdint>

class QPainter;

using HDC = QPainter*;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using UINT = std::uint32_t;
using COLORREF = std::uint32_t; // 0x00BBGGRR

struct SIZEL {
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
