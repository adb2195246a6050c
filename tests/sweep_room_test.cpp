// The room of a frame, where the picture's labels and its legend go: a
// place is free when it lies within the frame, crosses no piece of a
// curve, covers no point and no label taken before it; a label may lie on
// a measurement's shaded box, the legend not.
#include <gtest/gtest.h>

#include <vector>

#include "sweep/room.h"

using sweep::Box;
using sweep::Room;

TEST(SweepRoom, APlaceIsFreeOfCurvesPointsAndLabels)
{
    // A frame of 200 by 100 points with the diagonal of a curve, a point
    // of 10 points at its centre of the upper right quarter and a label
    // along its top.
    Room room(200, 100);
    room.segment(0, 0, 1, 1);
    room.point(0.75, 0.75, 10);
    room.take({0.0, 0.9, 0.4, 1.0});
    room.shade({0.6, 0.1, 0.9, 0.3});
    const struct {
        Box box;
        bool free, freeofshades;
    } cases[] = {
        {{0.05, 0.5, 0.3, 0.6}, true, true},      // above the diagonal, clear of all
        {{0.4, 0.3, 0.6, 0.45}, false, false},    // across the diagonal
        {{0.72, 0.72, 0.78, 0.78}, false, false}, // on the point, off the curve
        {{0.8, 0.7, 0.9, 0.8}, false, false},     // on the point's 5 points either side
        {{0.85, 0.66, 0.95, 0.69}, true, true},   // just clear of it, below the diagonal
        {{0.3, 0.85, 0.5, 0.95}, false, false},   // on the label
        {{0.65, 0.15, 0.85, 0.25}, true, false},  // on the shaded box, below the diagonal
        {{0.9, 0.1, 1.05, 0.2}, false, false},    // past the frame's edge
        {{0.0, 0.0, 0.0, 0.0}, false, false},     // on the curve's end
    };
    for (const auto &c : cases) {
        EXPECT_EQ(room.free(c.box), c.free) << c.box.x0 << " " << c.box.y0;
        EXPECT_EQ(room.free(c.box, false), c.freeofshades) << c.box.x0 << " " << c.box.y0;
    }
}

// The first free of the places offered is taken, and then is no longer
// free; with none free nothing is taken.
TEST(SweepRoom, TheFirstFreePlaceIsTaken)
{
    Room room(100, 100);
    room.segment(0, 0.5, 1, 0.5);
    const std::vector<Box> places = {
        {0.1, 0.45, 0.3, 0.55}, // across the curve
        {0.1, 0.6, 0.3, 0.7},
        {0.4, 0.6, 0.6, 0.7},
    };
    EXPECT_EQ(room.place(places), 1u);
    EXPECT_EQ(room.place(places), 2u);
    EXPECT_EQ(room.place(places), places.size());
    EXPECT_FALSE(room.free({0.2, 0.65, 0.5, 0.68}));
    // A length in points as a share of the frame.
    EXPECT_DOUBLE_EQ(Room(200, 50).wide(20), 0.1);
    EXPECT_DOUBLE_EQ(Room(200, 50).high(20), 0.4);
}
