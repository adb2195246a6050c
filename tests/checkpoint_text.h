// The restart file as text, one value a line, for the tests that write one
// themselves or read one back: a header of 13 values and 100 model records
// of 20 values, laid out as the restart file is. A file the program writes
// goes on with its exact block after them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "state/crc32.h"

namespace checkpoint {

// Lines of the header, from 0.
enum Header {
    looplim, novas, znuc, model, setsize, rotate, greens, quarks, divisor, deltar,
    openflag, video, model0, headerlines
};

// Fields of a model record, from 0.
enum Field {
    density, rotation, condition, calstruc, dwarfz, dwarfa, massratio, massinner,
    radiusratio, majorratio, steps, binding, thermal, moment, redshift, ct, lumin, teff, tc,
    flyapart, fieldlines
};

constexpr int slots = 100;
constexpr int values = headerlines + slots * fieldlines;

inline int at(int k, Field f) { return headerlines + k * fieldlines + f; }

inline bool isinteger(int line)
{
    static const bool header[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
    static const bool field[] = {0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return line < headerlines ? header[line] : field[(line - headerlines) % fieldlines];
}

// A set of `size` models saved at the end of entry at the default settings
// of a neutron set, every slot at its reset values.
inline std::vector<std::string> fresh(int size)
{
    std::vector<std::string> v = {"2001", "1", "26", "0", std::to_string(size), "1", "0", "0",
                                  "5", "0.000000e+00", "0", "1", "1"};
    for (int k = 0; k < slots; ++k)
        for (int f = 0; f < fieldlines; ++f) {
            if (f == dwarfz)
                v.push_back("26");
            else if (f == dwarfa)
                v.push_back("5.600000e+01");
            else
                v.push_back(isinteger(at(k, Field(f))) ? "0" : "0.000000e+00");
        }
    return v;
}

// The part of a restart file that its other readers know: the 2013 lines
// before the exact block.
inline std::vector<std::string> known(const std::string &text)
{
    std::vector<std::string> v = linesof(text);
    if (v.size() > std::size_t(values))
        v.resize(values);
    return v;
}

// Line of the exact block, which follows the 2013 lines and its marker line,
// that holds the full value of `line`, a double of the 2013.
inline int exactof(int line)
{
    int doubles = 0;
    for (int l = 0; l < line; ++l)
        doubles += !isinteger(l);
    return values + 1 + doubles;
}

// Line of the exact block that holds the D-quark mass of slot k: the masses
// of the 100 slots follow the doubles of the 2013.
inline int exactalpha(int k) { return exactof(values) + k; }

// `lines` of a file with the exact block, its last line replaced by the
// check value a run would have written over the lines before it.
inline std::string resealed(std::vector<std::string> lines)
{
    lines.pop_back();
    std::string t = textof(lines);
    char check[32];
    std::snprintf(check, sizeof check, "CRC-32 %08x\n", static_cast<unsigned>(crc32(t)));
    return t + check;
}

// Whether `text` ends in the exact block's check line and that line holds
// the CRC-32 of every byte before it.
inline bool checked(const std::string &text)
{
    std::size_t last = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    if (last == std::string::npos || text.back() != '\n')
        return false;
    char line[32];
    std::snprintf(line, sizeof line, "CRC-32 %08x\n",
                  static_cast<unsigned>(crc32(text.substr(0, last + 1))));
    return text.substr(last + 1) == line;
}

} // namespace checkpoint
