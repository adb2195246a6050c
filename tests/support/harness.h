// Running the built tolveri with an answer file on stdin in a fresh
// temporary directory, and reading back what it wrote.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct Outcome {
    std::string dir;  // working directory of the run
    std::string out;  // everything written to stdout
    std::string err;  // everything written to stderr
    int status = -1;  // exit status
    std::string file(const std::string &name) const; // a file the run left behind
    bool has(const std::string &name) const;
};

// The last line of the main menu and the two line ends after its answer:
// every road of the program starts after it.
const std::string mainmenutail =
    "      4 for a DUDI VAROZU of an Eddington Standard Model Star: \n\n";

// The files a model set writes.
const char *const resultfiles[] = {"tolveri.txt", "restart.txt", "rororiri.txt"};

// A new empty directory under the system's temporary directory.
std::string freshdir();

// A fresh directory holding one file, `name`, with `text`: the answers of a
// shell command, or a restart file to resume.
std::string dirwith(const std::string &name, const std::string &text);

// Starts the program at `exe` in `dir` with `answers` on stdin (kept in
// dir/.io/answers), the command-line words `args` (split at blanks), stdout
// and stderr on the descriptors `out` and `err`, and PATH set to `path` when
// that is not empty; returns its process id. Every run of the tests goes
// through here.
pid_t launch(const std::string &dir, const std::string &answers, int out, int err,
             const std::string &exe = TOLVERI_EXE, const std::string &args = "",
             const std::string &path = "");

// Runs tolveri with `answers` on stdin to its end; in `dir` when given, else
// in a fresh one; the program at `exe` when given, else the built tolveri;
// with the command-line words `args`.
Outcome runtolveri(const std::string &answers, const std::string &dir = "",
                   const std::string &exe = TOLVERI_EXE, const std::string &args = "");

// Runs the built `tolveri ARGS` with nothing on stdin, as runtolveri does,
// with PATH set to `path` when that is not empty.
Outcome runargs(const std::string &args, const std::string &dir = "", const std::string &path = "");

std::string readfile(const std::string &path);
void writefile(const std::string &path, const std::string &text);
bool exists(const std::string &path);

// The lines of `text`, each without its line end.
std::vector<std::string> linesof(const std::string &text);

// The text of `lines`, each with a line end.
std::string textof(const std::vector<std::string> &lines);

// Number of times `needle` occurs in `hay`.
int count(const std::string &hay, const std::string &needle);

bool startswith(const std::string &s, const std::string &prefix);
bool endswith(const std::string &s, const std::string &tail);
