// The Dravelin draw host: keeps an RTF text, measures it at one device unit per HIMETRIC unit and
// draws it into a caller's rectangle. Nothing in the program loads it; it is created only through
// CreateDravelinHost.
#pragma once

#include "com/Com.h"
#include "richtext/TxTypes.h"

// The library exports this one function; everything else in it is hidden.
#define ZV_DRAVELIN_API __attribute__((visibility("default")))

constexpr GUID IID_IDravelinHost{
    0x65DF774B, 0xF64E, 0x4365, {0xB3, 0xD7, 0x68, 0xDA, 0x67, 0x55, 0x43, 0xD8}};

class IDravelinHost : public IUnknown {
  public:
    // Height of the text laid out for a width (HIMETRIC, with 10000 as the height limit).
    virtual HRESULT GetNaturalHeight(LONG width, LONG* height) = 0;
    // Width of the text laid out for a height (HIMETRIC, with 10000 as the layout width).
    virtual HRESULT GetNaturalWidth(LONG height, LONG* width) = 0;
    // A copy of the RTF text last set, as set, zero-terminated in memory from malloc: the caller
    // frees it with free(), so clients need not share our C++ library.
    virtual HRESULT GetRtfString(char16_t** text) = 0;
    // Keeps a copy of text and loads it (converted to the ANSI code page) as the content.
    virtual HRESULT SetRtfString(const char16_t* text) = 0;
    // Loads RTF from a stream through the document object.
    virtual HRESULT LoadRtfStream(IStream* stream) = 0;
    // Draws the text into rect of dc.
    virtual HRESULT Draw(HDC dc, const RECT* rect) = 0;

  protected:
    ~IDravelinHost() = default;
};

extern "C" ZV_DRAVELIN_API HRESULT CreateDravelinHost(IDravelinHost** host);
