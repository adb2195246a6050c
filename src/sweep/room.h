// The free room of a panel's frame: what is drawn in it (curves, points,
// measurements, labels, the legend) as obstacles, and the first of some
// candidate places for a label or the legend that lies on none of them.
#pragma once

#include <cstddef>
#include <vector>

namespace sweep {

// A rectangle in fractions of the frame, from its lower left corner.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool overlaps(const Box &b) const;
    bool inside() const; // within the frame
};

class Room {
public:
    // The frame's size in points.
    Room(double width, double height);

    // A length in points as a fraction of the frame's width or height.
    double wide(double points) const { return points / width_; }
    double high(double points) const { return points / height_; }

    // A piece of a curve, a point of `size` points across, a box: what a
    // label must not lie on; and a shaded area (a measurement's box), which
    // a label may lie on and the legend not.
    void segment(double x0, double y0, double x1, double y1);
    void point(double x, double y, double size);
    void take(const Box &b);
    void shade(const Box &b);

    // Whether `b` lies within the frame on nothing taken, nor (`shaded`
    // false) on a shaded area.
    bool free(const Box &b, bool shaded = true) const;

    // The index of the first of `candidates` that is free, which is taken;
    // candidates.size() when none is.
    std::size_t place(const std::vector<Box> &candidates, bool shaded = true);

private:
    struct Segment {
        double x0, y0, x1, y1;
    };
    double width_, height_;
    std::vector<Segment> segments_;
    std::vector<Box> boxes_, shades_;
};

} // namespace sweep
