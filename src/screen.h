// The long fixed texts of the dialogue (legends, menus, star tables) are
// kept as arrays of lines in the order they appear on the screen; this
// prints one.
#pragma once

#include <cstddef>
#include <cstdio>

template <std::size_t n>
inline void showlines(const char *const (&lines)[n])
{
    for (const char *line : lines)
        std::fputs(line, stdout);
}
