#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/compile.h>
#include <fmt/format.h>

#include "conditioncodes.h"
#include "print/print.h"
#include "run/entryrules.h"
#include "run/run.h"
#include "state/answers.h"
#include "state/crc32.h"
#include "state/ending.h"
#include "state/files.h"
#include "state/modelset.h"
#include "structure/structure.h"

namespace {

const char *const restartname = "restart.txt";

// After the 2013 lines that other readers of the file know, which stop at
// the 2013th, this line opens the block that makes a restart exact.
const std::string markerhead = "TOLVERI EXACT STATE";
const std::string marker = markerhead + ": the doubles above in full, alphax, drx and pflagx "
                                        "of every slot, and a CRC-32 of all lines before the last";

// The last line of the block for `before`, every byte of the file before
// it: its CRC-32.
std::string checkline(const std::string &before)
{
    char line[32];
    std::snprintf(line, sizeof line, "CRC-32 %08x\n", static_cast<unsigned>(crc32(before)));
    return line;
}

// One value of the restart file: an integer or a double of the run state.
struct Slot {
    std::int16_t *integer;
    double *real;
};

constexpr Slot asint(std::int16_t *v) { return {v, nullptr}; }
constexpr Slot asdouble(double *v) { return {nullptr, v}; }

Slot ofslot(Slot field, int k)
{
    return {field.integer ? field.integer + k : nullptr, field.real ? field.real + k : nullptr};
}

// The header, in file order. The set size is written from jsave, the copy
// of j that holds the whole set while a checkpoint is written.
const Slot header[] = {
    asint(&looplim), asint(&novas), asint(&znuc), asint(&m), asint(&jsave),
    asint(&rotate), asint(&greens), asint(&quarks), asint(&step_size), asdouble(&deltar),
    asint(&openflag), asint(&video), asint(&model0),
};

// The record of a model slot, in file order, given by the arrays' first entries.
const Slot record[] = {
    asdouble(density), asdouble(rotation), asint(condition), asint(calstruc),
    asint(dwarfz), asdouble(dwarfa), asdouble(massratio), asdouble(massinner),
    asdouble(radiusratio), asdouble(majorratio), asint(steps), asdouble(binding_energy),
    asdouble(thermal_energy), asdouble(moment), asdouble(redshift), asdouble(ct),
    asdouble(lumin), asdouble(teff), asdouble(tc), asint(flyapart),
};

// What the 2013 lines leave out and a resumed set needs: the D-quark mass,
// step width and surface flag of every slot, each array for all 100 slots.
const Slot leftout[] = {asdouble(alphax), asdouble(drx), asint(pflagx)};

constexpr int headervalues = sizeof header / sizeof header[0];
constexpr int recordvalues = sizeof record / sizeof record[0];
constexpr int filevalues = headervalues + modelslots * recordvalues;

// Where value n (from 0) of the file lives: writer and reader walk the same
// layout, so they agree value for value.
Slot slot(int n)
{
    if (n < headervalues)
        return header[n];
    return ofslot(record[(n - headervalues) % recordvalues], (n - headervalues) / recordvalues);
}

// A value of the exact block, with the line of the 2013 that it repeats
// in full (-1 for the values the 2013 lines leave out).
struct Exact {
    Slot value;
    int line;
};

// The exact block in file order: every double of the 2013 lines, then the
// values they leave out.
const std::vector<Exact> &exacts()
{
    static const std::vector<Exact> all = [] {
        std::vector<Exact> v;
        for (int n = 0; n < filevalues; ++n)
            if (slot(n).real)
                v.push_back({slot(n), n});
        for (Slot array : leftout)
            for (int k = 0; k < modelslots; ++k)
                v.push_back({ofslot(array, k), -1});
        return v;
    }();
    return all;
}

// Lines of the whole file: the 2013, the marker, the block, the check value.
int checklines() { return filevalues + 1 + static_cast<int>(exacts().size()) + 1; }

// No line of a checkpoint, as written or with blanks typed around its
// value, comes near this length; a larger file is none.
constexpr std::size_t longestline = 64;

// "%e" for the readers of the 2013 lines.
std::string lineof(Slot s)
{
    char text[64];
    if (s.integer)
        print::snprintf(text, sizeof text, "%d", *s.integer);
    else
        print::snprintf(text, sizeof text, "%e", *s.real);
    return text;
}

// Appends the shortest decimal that reads back to the value, and a line end.
void appendexact(fmt::memory_buffer &text, Slot s)
{
    if (s.integer)
        fmt::format_to(std::back_inserter(text), FMT_COMPILE("{}\n"), *s.integer);
    else
        fmt::format_to(std::back_inserter(text), FMT_COMPILE("{}\n"), *s.real);
}

std::string checkpointtext()
{
    fmt::memory_buffer text;
    for (int n = 0; n < filevalues; ++n) {
        std::string line = lineof(slot(n));
        text.append(line.data(), line.data() + line.size());
        text.push_back('\n');
    }
    text.append(marker.data(), marker.data() + marker.size());
    text.push_back('\n');
    for (const Exact &x : exacts())
        appendexact(text, x.value);
    std::string whole = fmt::to_string(text);
    return whole + checkline(whole);
}

// Ends a restore that cannot use the file, before anything of it is shown.
[[noreturn]] __attribute__((format(printf, 1, 2))) void refuse(const char *why, ...)
{
    std::fprintf(stderr, "tolveri: cannot restart from %s: ", restartname);
    va_list values;
    va_start(values, why);
    std::vfprintf(stderr, why, values);
    va_end(values);
    std::fprintf(stderr, "\n");
    std::exit(1);
}

// A line of the file and the offset of its first byte.
struct Line {
    std::string text;
    std::size_t start;
};

std::vector<Line> linesof(const std::string &text)
{
    std::vector<Line> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back({text.substr(at, end - at), at});
        at = end + 1;
    }
    return lines;
}

// The line with its surrounding blanks removed.
std::string trimmed(const std::string &line)
{
    const char *blanks = " \t\r";
    std::size_t first = line.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// A word that is a plain decimal number, wholly, within the range of
// doubles: no hexadecimal, no infinity or nan, nothing that overflows.
bool plaindecimal(const std::string &word, double &v)
{
    Decimal number;
    for (char ch : word)
        if (!number.take(ch))
            return false;
    v = number.nearest();
    return number.complete() && std::isfinite(v);
}

// The words printf writes for the doubles that are no numbers, which a run
// fed extreme answers can hold (a rotation typed as 1e400 is infinite).
// Taken only from a file whose check value vouches that a run wrote it.
bool nonfinite(const std::string &word, double &v)
{
    bool negative = word[0] == '-';
    std::string bare = word.substr(negative ? 1 : 0);
    if (bare != "inf" && bare != "nan")
        return false;
    v = std::copysign(bare == "inf" ? HUGE_VAL : NAN, negative ? -1.0 : 1.0);
    return true;
}

// The value of line `n` (from 0) of type `s`: an integer of 16 bits, or a
// double.
double parse(Slot s, int n, const std::string &text, bool vouched)
{
    std::string word = trimmed(text);
    if (word.empty())
        refuse("line %d is empty", n + 1);
    if (s.integer) {
        const char *start = word.c_str();
        char *end = nullptr;
        errno = 0;
        long v = std::strtol(start, &end, 10);
        if (end != start + word.size() || errno == ERANGE || v < INT16_MIN || v > INT16_MAX)
            refuse("line %d is not an integer of 16 bits: \"%.40s\"", n + 1, start);
        return static_cast<double>(v);
    }
    double v = 0;
    if (!plaindecimal(word, v) && !(vouched && nonfinite(word, v)))
        refuse("line %d is not a decimal number within the range of doubles: \"%.40s\"", n + 1,
               word.c_str());
    return v;
}

// A file with the exact block must be as a run wrote it, to the last byte.
void checkblock(const std::string &text, const std::vector<Line> &lines)
{
    int last = checklines() - 1;
    if (static_cast<int>(lines.size()) < checklines())
        refuse("its exact block ends after %d of its %d lines",
               static_cast<int>(lines.size()) - filevalues - 1, last - filevalues);
    if (static_cast<int>(lines.size()) > checklines())
        refuse("line %d follows the check value, which ends a checkpoint", checklines() + 1);
    if (lines[last].text + "\n" != checkline(text.substr(0, lines[last].start)))
        refuse("the file was changed after it was written (its check value does not match); "
               "deleting its lines from \"%s\" on resumes it as it stands, to the seven "
               "digits of its first %d lines",
               markerhead.c_str(), filevalues);
}

// Every value of the file, each checked against its type: the 2013 values,
// then those of the exact block when the file has one.
std::vector<double> readvalues()
{
    std::string text;
    std::string why = readbounded(restartname, checklines() * longestline, text);
    if (!why.empty())
        refuse("%s", why.c_str());
    std::vector<Line> lines = linesof(text);
    int block = static_cast<int>(std::find_if(lines.begin(), lines.end(),
                                              [](const Line &l) { return l.text == marker; }) -
                                 lines.begin());
    bool exact = block < static_cast<int>(lines.size());
    if (block < filevalues)
        refuse("it holds %d of the %d values of a checkpoint", block, filevalues);
    if (!exact && static_cast<int>(lines.size()) > filevalues)
        refuse("line %d follows the %d values of a checkpoint and is none of its lines: "
               "\"%.40s\"",
               filevalues + 1, filevalues, lines[filevalues].text.c_str());
    if (block > filevalues)
        refuse("it holds %d values before its exact block, not %d", block, filevalues);
    if (exact)
        checkblock(text, lines);

    std::vector<double> values;
    for (int n = 0; n < filevalues; ++n)
        values.push_back(parse(slot(n), n, lines[n].text, exact));
    if (exact)
        for (const Exact &x : exacts()) {
            int n = static_cast<int>(values.size()) + 1;
            double v = parse(x.value, n, lines[n].text, true);
            // The 2013 lines are what other readers see: the exact value
            // must be the one they show.
            char seven[64];
            std::snprintf(seven, sizeof seven, "%e", v);
            if (x.line >= 0 && trimmed(lines[x.line].text) != seven)
                refuse("line %d shows %.40s, but its exact value on line %d is %.40s",
                       x.line + 1, lines[x.line].text.c_str(), n + 1, lines[n].text.c_str());
            values.push_back(v);
        }
    return values;
}

void echo()
{
    std::printf("RESTORING MACHINE STATE FROM FILE RESTART.TXT...\n");
    std::printf("looplim = %d\n", looplim);
    std::printf("novas = %d\n", novas);
    std::printf("znuc = %d\n", znuc);
    std::printf("model number = %d\n", m);
    std::printf("total models = %d\n", j);
    std::printf("rotate = %d, grns = %d, quarks = %d\n", rotate, greens, quarks);
    std::printf("step_size = %d\n", step_size);
    std::printf("deltar = %e \n", deltar);
    std::printf("model0 = %d\n", model0);
    std::printf("openflag = %d, video = %d\n", openflag, video);
    // Four entries, whatever the size of the set.
    std::printf("densities = ");
    for (int k = 0; k < 4; ++k)
        std::printf("%e,  ", density[k]);
    std::printf("...\n");
    std::printf("rotation = ");
    for (int k = 0; k < 4; ++k)
        std::printf("%e, ", rotation[k]);
    std::printf("...\n");
}

// The values of the models in the set, each held to the rule entry takes
// it by: a value entry never takes comes from no run.
void checkentries(bool exact)
{
    auto check = [](int k, const char *what, double v, const char *why) {
        if (why)
            refuse("model %d: %s %s %s", k, what, fmt::format("{}", v).c_str(), why);
    };
    for (int k = 0; k < jsave; ++k) {
        // Seven digits round a density typed just below 1.1e20 up to
        // 1.100000e+20: without the exact block that line stands for it.
        double ro = !exact && density[k] == 1.1e20 ? std::nextafter(1.1e20, 0.0) : density[k];
        check(k, "central density", density[k], densityfault(ro));
        check(k, "rotation", rotation[k], rotationfault(rotation[k]));
        check(k, "Z", dwarfz[k], positivefault(dwarfz[k]));
        check(k, "A", dwarfa[k], positivefault(dwarfa[k]));
        if (codes::takesalpha(condition[k]))
            check(k, "alpha", alphax[k], positivefault(alphax[k]));
    }
}

void store(Slot s, double v)
{
    if (s.integer)
        *s.integer = static_cast<std::int16_t>(v);
    else
        *s.real = v;
}

} // namespace

void save()
{
    std::printf("BUILDING RESTART SAVE FILE at model %d of %d.\n", m, jsave);
    std::printf("DO NOT INTERRUPT UNTIL RESTART FILE CONSTRUCTED.\n");
    structflush();
    std::FILE *f = openwhole(restartname);
    if (f)
        std::fputs(checkpointtext().c_str(), f);
    if (closewhole(f, restartname))
        entrysaved();
    std::printf("RESTART FILE CONSTRUCTED for model %d of %d.\n", m, j);
}

void restore()
{
    // Nothing of the file is shown or used before all of it has been read
    // and checked: a file that is no checkpoint changes nothing.
    std::vector<double> values = readvalues();
    setdef();
    for (int n = 0; n < filevalues; ++n)
        store(slot(n), values[n]);
    // The exact block, when there is one, overwrites the doubles of the
    // lines with their full values.
    for (std::size_t i = filevalues; i < values.size(); ++i)
        store(exacts()[i - filevalues].value, values[i]);
    if (jsave < 0 || jsave > modelslots)
        refuse("set size %d is outside 0..%d", jsave, modelslots);
    if (m < 0 || m > jsave)
        refuse("model index %d is outside 0..%d", m, jsave);
    if (const char *why = divisorfault(step_size))
        refuse("step divisor %d %s", step_size, why);
    checkentries(values.size() > static_cast<std::size_t>(filevalues));
    j = jsave;
    echo();
    std::printf("MACHINE STATE RESTORED.  RESTARTING:\n\n");
    // A file saved after a model names that finished model; one saved at
    // the end of entry names the first model to run.
    if (model0 == 0)
        ++m;
    structresume(m);
    processlist();
    file_list();
    std::printf("Series End.  ");
    std::printf("PROGRAM WAS RESTARTED.   EXIT.\n");
    std::exit(endstatus());
}
