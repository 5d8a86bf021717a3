// The Quorbel view: lays out an RTF document and draws it onto a device context at any zoom.
// The program creates views only through CreateQuorbelView and talks to them only through
// IQuorbelView.
#pragma once

#include "com/Com.h"
#include "richtext/TxTypes.h"

// The library exports this one function; everything else in it is hidden.
#define ZV_QUORBEL_API __attribute__((visibility("default")))

// Size of laid-out text: in device pixels of the context it was measured for, and in HIMETRIC
// (0.01 mm) at zoom 1.
struct ContentArea {
    SIZEL ContentSize;
    SIZEL ContentExtent;
};
static_assert(sizeof(ContentArea) == 16);

constexpr GUID IID_IQuorbelView{0xCF5DC486, 0xCF0B, 0x4551, {0xAD, 0x3A, 0x2F, 0xC2, 0x1E, 0xF6, 0x5E, 0x45}};

class IQuorbelView : public IUnknown {
  public:
    // Replaces the content with the RTF read (completely, during the call) from stream.
    virtual HRESULT LoadStream(IStream* stream) = 0;
    // Measures the text for a width at a zoom. The width is in pixels of dc when inPixels is set,
    // else in HIMETRIC. With natural set the area takes the text's own width, else the width asked.
    virtual HRESULT ViewArea(HDC dc, LONG width, BOOL inPixels, BOOL natural, double zoom,
                             ContentArea* area) = 0;
    // Measures with one unit of dc per HIMETRIC unit; width is in dc's units.
    virtual HRESULT ViewArea(HDC dc, LONG width, BOOL natural, ContentArea* area) = 0;
    // Draws the text measured into area with its top left corner at (x, y).
    virtual HRESULT Draw(HDC dc, LONG x, LONG y, const ContentArea* area) = 0;

  protected:
    ~IQuorbelView() = default;
};

extern "C" ZV_QUORBEL_API HRESULT CreateQuorbelView(IQuorbelView** view);
