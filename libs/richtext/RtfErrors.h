// The failures of loading rich text that are the text's own fault, as the text services return
// them. They are interface-specific codes (FACILITY_ITF), so a caller can tell the person whose
// text it is what is wrong with it instead of only that something failed.
#pragma once

#include "com/Com.h"

constexpr HRESULT RTF_E_NOTRTF = MakeHResult(0x80040201u);   // starts like RTF but is none
constexpr HRESULT RTF_E_TOODEEP = MakeHResult(0x80040202u);  // groups nested deeper than kRtfMaxGroupDepth
constexpr HRESULT RTF_E_TOOLARGE = MakeHResult(0x80040203u); // longer than kTextServicesMaxStream bytes
