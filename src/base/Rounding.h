// Rounding shared by the geometry and the screen arithmetic.
#pragma once

// Nearest integer, halves to even; clamped to the int range, NaN gives 0.
int RoundEven(double Value);
