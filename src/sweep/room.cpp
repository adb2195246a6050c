/*
 * Tests candidate boxes against the obstacles gathered so far, in fractions of the frame. Curve
 * pieces, solid boxes and shaded areas go into three lists that only grow, and a box that is
 * placed joins the solid ones, so later calls keep off it. Obstacles must therefore be added
 * before the placing they should influence.
 */
#include "sweep/room.h"

#include <algorithm>
#include <cmath>

namespace sweep {

namespace {

// Whether the segment from (x0, y0) to (x1, y1) passes through `b`: the
// part of its parameter range in each slab of the box, as Liang and Barsky
// clip a line.
bool crosses(double x0, double y0, double x1, double y1, const Box &b)
{
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - b.x0, b.x1 - x0, y0 - b.y0, b.y1 - y0};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this side, the segment has no crossing to divide for: it lies outside for
        // its whole length or this side sets no limit.
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        double t = q[k] / p[k];
        // Negative p enters the slab, positive p leaves it: from x 0 to 1 across a box from 0.4 to
        // 0.6, t0 becomes 0.4 and t1 0.6.
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

// Strict comparisons let boxes share an edge, whereas a segment that only touches a box counts as
// crossing it.
bool Box::overlaps(const Box &b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }

bool Box::inside() const { return x0 >= 0 && y0 >= 0 && x1 <= 1 && y1 <= 1; }

Room::Room(double width, double height) : width_(width), height_(height) {}

void Room::segment(double x0, double y0, double x1, double y1)
{
    // A piece far outside the frame cannot meet a label inside it.
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
        return;
    if (std::max(x0, x1) < 0 || std::min(x0, x1) > 1 || std::max(y0, y1) < 0 ||
        std::min(y0, y1) > 1)
        return;
    segments_.push_back({x0, y0, x1, y1});
}

void Room::point(double x, double y, double size)
{
    // The margin of 0.1 keeps points centred just outside, whose boxes may still reach into the
    // frame.
    if (!(std::isfinite(x) && std::isfinite(y)) || x < -0.1 || x > 1.1 || y < -0.1 || y > 1.1)
        return;
    double w = wide(size / 2), h = high(size / 2);
    boxes_.push_back({x - w, y - h, x + w, y + h});
}

void Room::take(const Box &b) { boxes_.push_back(b); }

void Room::shade(const Box &b) { shades_.push_back(b); }

bool Room::free(const Box &b, bool shaded) const
{
    if (!b.inside())
        return false;
    for (const Box &o : shades_)
        if (!shaded && b.overlaps(o))
            return false;
    for (const Segment &s : segments_)
        if (crosses(s.x0, s.y0, s.x1, s.y1, b))
            return false;
    for (const Box &o : boxes_)
        if (b.overlaps(o))
            return false;
    return true;
}

std::size_t Room::place(const std::vector<Box> &candidates, bool shaded)
{
    for (std::size_t k = 0; k < candidates.size(); ++k)
        if (free(candidates[k], shaded)) {
            take(candidates[k]);
            return k;
        }
    return candidates.size();
}

} // namespace sweep
