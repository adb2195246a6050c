#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "print/print.h"
#include "run/files.h"
#include "run/modelset.h"
#include "run/run.h"
#include "structure/structure.h"

namespace {

const char *const restartname = "restart.txt";

// One value of the restart file: an integer or a double of the run state.
struct Slot {
    std::int16_t *integer;
    double *real;
};

constexpr Slot asint(std::int16_t *v) { return {v, nullptr}; }
constexpr Slot asdouble(double *v) { return {nullptr, v}; }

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

constexpr int headervalues = sizeof header / sizeof header[0];
constexpr int recordvalues = sizeof record / sizeof record[0];
constexpr int filevalues = headervalues + modelslots * recordvalues;

// Where value n (from 0) of the file lives: writer and reader walk the same
// layout, so they agree value for value.
Slot slot(int n)
{
    if (n < headervalues)
        return header[n];
    int k = (n - headervalues) / recordvalues;
    Slot field = record[(n - headervalues) % recordvalues];
    return {field.integer ? field.integer + k : nullptr, field.real ? field.real + k : nullptr};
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

// The whole file, or an end of the program with one message.
std::string readwhole()
{
    std::FILE *f = openfile(restartname, "r");
    if (!f)
        std::exit(1);
    std::string text;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, got);
    if (std::ferror(f)) {
        readfailed(restartname);
        std::exit(1);
    }
    std::fclose(f);
    return text;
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

// Value n of the file from its line `text`, checked against its type: an
// integer must fit 16 bits; a double may be any number "%e" writes,
// nan and inf included.
double parse(int n, const std::string &text)
{
    std::string word = trimmed(text);
    const char *start = word.c_str();
    char *end = nullptr;
    errno = 0;
    // The whole word must be the number, so a stray byte anywhere refuses it.
    if (slot(n).integer) {
        long v = std::strtol(start, &end, 10);
        if (word.empty() || end != start + word.size() || errno == ERANGE || v < INT16_MIN ||
            v > INT16_MAX)
            refuse("line %d is not an integer of 16 bits: \"%.40s\"", n + 1, start);
        return static_cast<double>(v);
    }
    double v = std::strtod(start, &end);
    if (word.empty() || end != start + word.size())
        refuse("line %d is not a number: \"%.40s\"", n + 1, start);
    return v;
}

// Every value of the file, each checked against its type.
std::vector<double> readvalues()
{
    std::string text = readwhole();
    std::vector<double> values;
    std::size_t at = 0;
    while (static_cast<int>(values.size()) < filevalues) {
        if (at >= text.size())
            refuse("it holds %d of the %d values of a checkpoint", static_cast<int>(values.size()),
                   filevalues);
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        values.push_back(parse(static_cast<int>(values.size()), text.substr(at, end - at)));
        at = end + 1;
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

} // namespace

void save()
{
    std::printf("BUILDING RESTART SAVE FILE at model %d of %d.\n", m, jsave);
    std::printf("DO NOT INTERRUPT UNTIL RESTART FILE CONSTRUCTED.\n");
    std::FILE *f = openwhole(restartname);
    if (f)
        for (int n = 0; n < filevalues; ++n) {
            Slot s = slot(n);
            if (s.integer)
                print::fprintf(f, "%d\n", *s.integer);
            else
                print::fprintf(f, "%e\n", *s.real);
        }
    closewhole(f, restartname);
    std::printf("RESTART FILE CONSTRUCTED for model %d of %d.\n", m, j);
}

void restore()
{
    // Nothing of the file is shown or used before all of it has been read
    // and checked: a file that is no checkpoint changes nothing.
    std::vector<double> values = readvalues();
    setdef();
    for (int n = 0; n < filevalues; ++n) {
        Slot s = slot(n);
        if (s.integer)
            *s.integer = static_cast<std::int16_t>(values[n]);
        else
            *s.real = values[n];
    }
    if (jsave < 0 || jsave > modelslots)
        refuse("set size %d is outside 0..%d", jsave, modelslots);
    if (m < 0 || m > jsave)
        refuse("model index %d is outside 0..%d", m, jsave);
    if (step_size < 1)
        refuse("step divisor %d is below 1", step_size);
    j = jsave;
    echo();
    std::printf("MACHINE STATE RESTORED.  RESTARTING:\n\n");
    structresume();
    // A file saved after a model names that finished model; one saved at
    // the end of entry names the first model to run.
    if (model0 == 0)
        ++m;
    processlist();
    file_list();
    std::printf("Series End.  ");
    std::printf("PROGRAM WAS RESTARTED.   EXIT.\n");
    std::exit(0);
}
