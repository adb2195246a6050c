/*
 * Runs a program as a child process in a working directory and gathers what it printed and how it
 * ended. runtolveri and runargs both go through run, which opens the capture files under .io, has
 * launch fork and exec the child, waits for it, and reads the files back after that. The
 * directories freshdir makes are kept in one list and removed when the process that owns the list
 * ends. Small helpers on files and text stand around this.
 */
#include "harness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

std::string readfile(const std::string &path)
{
    // A file that cannot be opened reads as an empty string, just as an empty file does; exists
    // tells the two apart.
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

bool exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string Outcome::file(const std::string &name) const { return readfile(dir + "/" + name); }

bool Outcome::has(const std::string &name) const { return exists(dir + "/" + name); }

namespace {

// The directories this test process made, removed when it ends. A child it
// forks that ends through exit() leaves them to the parent.
struct Made {
    pid_t owner = getpid();
    std::vector<std::string> dirs;
    ~Made()
    {
        if (getpid() != owner)
            return;
        for (const std::string &dir : dirs) {
            std::error_code ignored;
            // A test may have taken rights away from its directory, which would stop the removal,
            // so the owner's are added back first. Errors go into a code because an exception
            // leaving a destructor would end the process.
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(dir, ignored);
        }
    }
};

Made &made()
{
    static Made m;
    return m;
}

} // namespace

std::string freshdir()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolveri-test-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so it needs a writable buffer with its own
    // null end.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot make a temporary directory");
    made().dirs.push_back(buf.data());
    return buf.data();
}

std::string dirwith(const std::string &name, const std::string &text)
{
    std::string dir = freshdir();
    writefile(dir + "/" + name, text);
    return dir;
}

pid_t launch(const std::string &dir, const std::string &answers, int out, int err,
             const std::string &exe, const std::string &args, const std::string &path)
{
    std::string io = dir + "/.io";
    mkdir(io.c_str(), 0700);
    writefile(io + "/answers", answers);
    std::vector<std::string> words{exe};
    std::istringstream split(args);
    for (std::string word; split >> word;)
        words.push_back(word);
    // The pointers reach into the strings of words, so they are taken after its last push_back,
    // which could move the strings.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // Opened before chdir, since a relative dir would no longer lead to the file after it.
        int in = open((io + "/answers").c_str(), O_RDONLY);
        if (in < 0 || chdir(dir.c_str()) != 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (!path.empty())
            setenv("PATH", path.c_str(), 1);
        // execv returns only on failure; _exit then ends the child without running the exit
        // handlers and static destructors it copied from the parent.
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

namespace {

Outcome run(const std::string &answers, const std::string &dir, const std::string &exe,
            const std::string &args, const std::string &path)
{
    Outcome r;
    r.dir = dir.empty() ? freshdir() : dir;
    std::string io = r.dir + "/.io";
    mkdir(io.c_str(), 0700);
    int out = open((io + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open((io + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = launch(r.dir, answers, out, err, exe, args, path);
    close(out);
    close(err);
    // A child ended by a signal gives -1, as does a failed fork; a child that could not start the
    // program gives 127.
    int rc = 0;
    if (pid > 0 && waitpid(pid, &rc, 0) == pid)
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = readfile(io + "/stdout");
    r.err = readfile(io + "/stderr");
    return r;
}

} // namespace

Outcome runtolveri(const std::string &answers, const std::string &dir, const std::string &exe,
                   const std::string &args)
{
    return run(answers, dir, exe, args, "");
}

Outcome runargs(const std::string &args, const std::string &dir, const std::string &path)
{
    return run("", dir, TOLVERI_EXE, args, path);
}

std::vector<std::string> linesof(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

std::string textof(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines)
        text += l + "\n";
    return text;
}

int count(const std::string &hay, const std::string &needle)
{
    int n = 0;
    // The search moves on by one character, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1))
        ++n;
    return n;
}

bool startswith(const std::string &s, const std::string &prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool endswith(const std::string &s, const std::string &tail)
{
    // The sizes are compared first because the subtraction would wrap around for a tail longer
    // than s.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
