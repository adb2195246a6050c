// Running the built tolveri with an answer file on stdin in a fresh
// temporary directory, and reading back what it wrote.
#pragma once

#include <string>

struct Outcome {
    std::string dir;  // working directory of the run
    std::string out;  // everything written to stdout
    std::string err;  // everything written to stderr
    int status = -1;  // exit status
    std::string file(const std::string &name) const; // a file the run left behind
    bool has(const std::string &name) const;
};

// A new empty directory under the system's temporary directory.
std::string freshdir();

// Runs tolveri with `answers` on stdin; in `dir` when given, else in a fresh
// one; the program at `exe` when given, else the built tolveri; with the
// command-line words `args`.
Outcome runtolveri(const std::string &answers, const std::string &dir = "",
                   const std::string &exe = TOLVERI_EXE, const std::string &args = "");

// Runs the built `tolveri ARGS` (the words as the shell splits them) with
// nothing on stdin, as runtolveri does; `prefix` is shell text put before
// the command (e.g. "PATH=/nowhere" or "mkdir out &&").
Outcome runargs(const std::string &args, const std::string &dir = "", const std::string &prefix = "");

std::string readfile(const std::string &path);
void writefile(const std::string &path, const std::string &text);

// Number of times `needle` occurs in `hay`.
int count(const std::string &hay, const std::string &needle);
