#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "print/print.h"
#include "state/files.h"
#include "state/modelset.h"
#include "state/tally.h"
#include "structure/integrator.h"
#include "structure/structure.h"

namespace {

const char *const structname = "rororiri.txt";

// The first model whose block a resumed set writes anew: the file is cut
// before its block when it is next opened. -1 when nothing is to be cut.
int cutfrom = -1;

// Whether `line` starts with `head`.
bool begins(const char *line, const char *head)
{
    return std::strncmp(line, head, std::strlen(head)) == 0;
}

// The model number of a block header's line that carries it: the third
// line of a Newtonian header, the second of a relativistic one; -1 when
// the line is not it, whole.
int headernumber(const char *line, bool newtonian)
{
    int number = -1, code = 0, end = 0;
    int read = newtonian
                   ? std::sscanf(line, "Stellar Model Number = %d%n", &number, &end)
                   : std::sscanf(line, "Cond.code = %d  List element = %d%n", &code, &number, &end);
    return read == (newtonian ? 1 : 2) && line[end] == '\n' && line[end + 1] == '\0' ? number : -1;
}

// The length of the file's text up to the end of its last block of a
// model before `first`, read from the blocks' own headers. A block is its
// header (its model number, a blank line, the column names and a blank
// line end it) and the whole lines that follow it up to a blank line; what
// the integrators write after it begins with the blank lines of the next
// header, or those of the close. Reading stops at the first header of a
// model from `first` on, at a header cut short, and at a line without its
// line end: all of that belongs to the models the resumed set integrates
// again.
long keptlength(std::FILE *f, int first)
{
    long kept = 0, at = 0;
    char *line = nullptr;
    std::size_t size = 0;
    ssize_t length;
    bool inblock = false;
    // The line of a header being read (1 its first, 0 outside a header),
    // and the kind of the header: its number line is the third of a
    // Newtonian one and the second of a relativistic one.
    int headerline = 0;
    int numberline = 0;
    while ((length = getline(&line, &size, f)) > 0) {
        at += length;
        if (line[length - 1] != '\n')
            break;
        bool blank = length == 1;
        if (headerline > 0) {
            ++headerline;
            if (headerline == numberline) {
                int number = headernumber(line, numberline == 3);
                if (number < 0 || number >= first)
                    break;
            } else if (headerline > numberline) {
                // A blank line, the column names and a blank line end the header.
                bool columns = headerline == numberline + 2;
                if (blank == columns)
                    break;
                if (headerline == numberline + 3) {
                    kept = at;
                    inblock = true;
                    headerline = 0;
                }
            }
        } else if (begins(line, "Newtonian structure.") ||
                   begins(line, "General relativistic structure.")) {
            headerline = 1;
            numberline = line[0] == 'N' ? 3 : 2;
            inblock = false;
        } else if (blank) {
            inblock = false;
        } else if (inblock) {
            kept = at;
        }
    }
    std::free(line);
    return kept;
}

// Cuts the just opened fp2, written to at its end, back to its blocks of
// the models before cutfrom. Only a regular file is read and cut.
void cutresumed()
{
    int fd = open(structname, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat read, written;
    if (fd < 0)
        return;
    if (fstat(fd, &read) != 0 || fstat(fileno(fp2), &written) != 0 || !S_ISREG(read.st_mode) ||
        read.st_dev != written.st_dev || read.st_ino != written.st_ino) {
        close(fd);
        return;
    }
    std::FILE *f = fdopen(fd, "r");
    if (!f) {
        close(fd);
        return;
    }
    long kept = keptlength(f, cutfrom);
    std::fclose(f);
    if (kept < read.st_size && ftruncate(fileno(fp2), kept) != 0)
        writefailed(structname);
}

} // namespace

void structopen()
{
    if (openflag == 1)
        return;
    // A resumed set adds its profiles after those of the interrupted run,
    // even when the file could not be reopened at the restart itself.
    fp2 = resumed == 1 ? openappend(structname) : openfresh(structname);
    // A file that would not open leaves openflag at 0, so the next model
    // that asks for a profile tries again.
    if (!fp2)
        return;
    openflag = 1;
    if (cutfrom >= 0)
        cutresumed();
    cutfrom = -1;
}

void structresume(std::int16_t first)
{
    resumed = 1;
    // The restart file's flag says whether the interrupted set had opened
    // the file by its checkpoint: when it had not, no block of the file is
    // one of the set's models. A set whose last model had finished had
    // closed the file too, and runs nothing again.
    cutfrom = first >= j ? -1 : (openflag == 1 ? first : 0);
    // Whatever the restart file said, the flag tells whether the file is open.
    openflag = fp2 ? 1 : 0;
    structopen();
}

void structflush()
{
    if (fp2)
        std::fflush(fp2);
}

void structclose()
{
    if (!fp2)
        return;
    std::fprintf(fp2, "\n\n");
    closestream(fp2, structname);
    fp2 = nullptr;
    std::printf("\nClose RORORIRI.TXT\n");
}

void newtonianheader(double ro0, double omega)
{
    if (!fp2)
        return;
    std::fprintf(fp2, "\n\nNewtonian structure.  Central density = %e\n", ro0);
    std::fprintf(fp2, "Cond.code = %d  ", condition[m]);
    std::fprintf(fp2, "Omega = %e rad/sec, rotate =%d\n", omega, rotate);
    std::fprintf(fp2, "Stellar Model Number = %d\n\n", m);
    std::fprintf(fp2, "density      radius/Rsolar     mass/Msolar  ");
    std::fprintf(fp2, "pressure \n\n");
}

void newtonianline(double ro, double radius, double mass, double p)
{
    if (!fp2)
        return;
    print::fprintf(fp2, " %e   %e    %e    %e\n", ro, radius, mass, p);
}

void genrelheader(double ro0)
{
    if (!fp2)
        return;
    std::fprintf(fp2, "\n\nGeneral relativistic structure.  ");
    if (condition[m] == 8)
        std::fprintf(fp2, "Neutron star. ");
    std::fprintf(fp2, "Central density = %e  \n", ro0);
    std::fprintf(fp2, "Cond.code = %d  ", condition[m]);
    std::fprintf(fp2, "List element = %d\n\n", m);
    std::fprintf(fp2, " Density, R/Rsolar, M/Msolar, pressure, sqrt[g00]\n\n");
}

void genrelline(double ro, double radius, double mass, double p, double relfac)
{
    if (!fp2)
        return;
    print::fprintf(fp2, "%e  %e  %e  %e", ro, radius, mass, p);
    print::fprintf(fp2, "  %e\n", relfac);
}
