#include "harness.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

std::string readfile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writefile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string Outcome::file(const std::string &name) const { return readfile(dir + "/" + name); }

bool Outcome::has(const std::string &name) const
{
    struct stat st;
    return stat((dir + "/" + name).c_str(), &st) == 0;
}

std::string freshdir()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolveri-test-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot make a temporary directory");
    return buf.data();
}

namespace {

Outcome run(const std::string &answers, const std::string &dir, const std::string &prefix,
            const std::string &exe, const std::string &args)
{
    Outcome r;
    r.dir = dir.empty() ? freshdir() : dir;
    std::string io = r.dir + "/.io";
    mkdir(io.c_str(), 0700);
    writefile(io + "/answers", answers);
    std::string cmd = "cd '" + r.dir + "' && " + prefix + " '" + exe + "' " + args +
                      " < .io/answers > .io/stdout 2> .io/stderr";
    int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = readfile(io + "/stdout");
    r.err = readfile(io + "/stderr");
    return r;
}

} // namespace

Outcome runtolveri(const std::string &answers, const std::string &dir, const std::string &exe,
                   const std::string &args)
{
    return run(answers, dir, "", exe, args);
}

Outcome runargs(const std::string &args, const std::string &dir, const std::string &prefix)
{
    return run("", dir, prefix, TOLVERI_EXE, args);
}

int count(const std::string &hay, const std::string &needle)
{
    int n = 0;
    for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1))
        ++n;
    return n;
}
