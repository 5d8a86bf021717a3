// Some filters have hand-written AVX2 loops beside their portable ones, picked at run time when
// the processor has AVX2. Both give the same pixels; turning the AVX2 loops off lets a test
// compare the two on one machine.
#pragma once

namespace effects_detail {

void SetAvx2LoopsEnabled(bool enabled); // on by default
bool Avx2LoopsEnabled();                // false also when the processor lacks AVX2

} // namespace effects_detail
