// What the converged solver integrates, declared once: a list of
// components, each a few numbers with their series about the centre,
// their equation, their jump at a joint of the law, the absolute part of
// their tolerance and what they give the star at its surface. The stepper
// (solve.cpp) integrates the components a pass asks for, in the order of
// the list, and knows none of them but the structure, from which every
// point of the star is built.
//
// A new observable is a file of its equations beside those of
// equations.h, with its functions declared there, and one row below.
#pragma once

#include <array>
#include <cstddef>

#include "converged/equations.h"

namespace converged {

// The stars that integrate a component.
enum class Gravity { both, tov, newtonian };

// The passes that integrate it: every one, those that ask for the
// observables (or a profile), those that try a frequency of the radial
// pulsation. A star's own numbers never depend on the others.
enum class Asked { always, observables, mode };
constexpr std::size_t askings = 3;

struct Component {
    std::size_t width; // the numbers it integrates
    Gravity gravity;   // under which gravity
    Asked asked;       // in which passes
    double absolute;   // weight of each number's absolute error beside the
                       // relative one: 1 for numbers of order 1 that may pass 0
    void (*centre)(const Start &, double v[]);                    // on the central sphere
    void (*rate)(const Here &, const double v[], double dvdt[]);  // d/dt, t = ln P
    void (*jump)(const Across &, double v[]);                     // across a joint; none if null
    void (*surface)(const End &, const double v[], ConvergedResult &out);
    void (*profile)(const double v[], ProfilePoint &q);           // none if null
};

// From the centre out, the order in which they are integrated and give
// the result: structure, baryon mass, nu, tidal y, frame dragging, the
// Newtonian moment of inertia, and the radial pulsation, which under TOV
// carries e^-(nu - nu_c) as its fifth number.
inline constexpr Component components[] = {
    // width, gravity, asked, absolute, centre, rate, jump, surface, profile
    {2, Gravity::both, Asked::always, 0.0, structurecentre, structurerate, nullptr,
     structuresurface, nullptr},
    {1, Gravity::tov, Asked::always, 0.0, baryoncentre, baryonrate, nullptr, baryonsurface,
     nullptr},
    {1, Gravity::both, Asked::observables, 1.0, potentialcentre, potentialrate, nullptr,
     potentialsurface, potentialprofile},
    {1, Gravity::both, Asked::observables, 1.0, tidalcentre, tidalrate, tidaljump, tidalsurface,
     nullptr},
    {2, Gravity::tov, Asked::observables, 0.0, draggingcentre, draggingrate, nullptr,
     draggingsurface, draggingprofile},
    {1, Gravity::newtonian, Asked::observables, 0.0, inertiacentre, inertiarate, nullptr,
     inertiasurface, nullptr},
    {5, Gravity::tov, Asked::mode, 1.0, radialcentre, radialrate, radialjump, radialsurface,
     radialprofile},
    {4, Gravity::newtonian, Asked::mode, 1.0, radialcentre, radialrate, radialjump, radialsurface,
     radialprofile},
};

constexpr std::size_t listed = sizeof components / sizeof components[0];

// Every star's structure comes first: the stepper builds each point from its
// radius and mass, the numbers 0 and 1 of every star's vector, and at the
// surface the others read the compactness it leaves in the result.
static_assert(components[0].rate == structurerate && components[0].width == 2 &&
                  components[0].gravity == Gravity::both && components[0].asked == Asked::always,
              "the structure is the first component of every star");
constexpr std::size_t radius = 0, mass = 1;

constexpr std::size_t numbers()
{
    std::size_t n = 0;
    for (const Component &c : components)
        n += c.width;
    return n;
}

// The numbers of a star, room for every component whichever it integrates.
using Vector = std::array<double, numbers()>;

constexpr bool integrated(const Component &c, bool relativistic, Asked asked)
{
    bool gravity = c.gravity == Gravity::both || (c.gravity == Gravity::tov) == relativistic;
    return gravity && (c.asked == Asked::always || c.asked == asked);
}

// The components one star integrates, in list order, each with the place of
// its first number in the star's vector.
struct Slot {
    const Component *component = nullptr;
    std::size_t at = 0;
};

struct Layout {
    std::array<Slot, listed> slots{};
    std::size_t count = 0;     // slots in use
    std::size_t dimension = 0; // numbers integrated

    const Slot *begin() const { return slots.data(); }
    const Slot *end() const { return slots.data() + count; }
};

constexpr Layout layout(bool relativistic, Asked asked)
{
    Layout l;
    for (const Component &c : components)
        if (integrated(c, relativistic, asked)) {
            l.slots[l.count] = {&c, l.dimension};
            ++l.count;
            l.dimension += c.width;
        }
    return l;
}

} // namespace converged
