// Where the pressure the program computes can lie: for the laws that rest
// on the bisection roots, a closed form of the same law (the library's cbrt
// and asinh) and a proven bound on how far the computed pressure strays from
// it. The inverse search decides its far passes by it without evaluating
// the law.
#pragma once

// An interval that holds the computed pressure, dyn/cm^2.
struct PressureRange {
    double lo;
    double hi;
};

// The current model's part of the bound, formed once per inverse search.
struct BoundModel {
    bool usable = false;    // false where no bound is proven for the code
    double screening = 0.0; // screeningfactor() as the law forms it
    // The laws that are one degenerate gas, factor (k f2(root * per)),
    // rising with the density but for the noise of the roots; `screened`
    // when the electrostatic correction is added.
    bool gas = false;
    bool screened = false;
    double k = 0.0;
    double per = 0.0;
    double factor = 1.0;
};

BoundModel boundmodel();

// Densities in [0, lower] whose computed pressure is certainly below
// `below`, and densities in [upper, top] whose computed pressure is
// certainly above `above`; lower 0 and upper infinite where none is proven.
struct Settled {
    double lower;
    double upper;
};

// For a wanted pressure pr, from the closed form of a law that is one
// degenerate gas (screened or not) inverted near pr.
Settled settled(const BoundModel &model, double pr, double below, double above, double top);

// False where no bound is proven at this density; otherwise `range` holds
// eos(ro) as the program computes it.
bool pressurerange(const BoundModel &model, double ro, PressureRange &range);
