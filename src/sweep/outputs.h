// The files a sweep writes: their names, the checks made before any model
// runs, and the lock each one is held under while the sweep writes it.
#pragma once

#include <string>
#include <vector>

#include "sweep/options.h"

namespace sweep {

// One of the sweep's files, written whole (state/files.h), of one text or
// of several one after the other; false after a message on stderr.
bool writewhole(const std::string &path, const std::string &text);
bool writewhole(const std::string &path, const std::vector<const std::string *> &texts);

// The names beside an output: the picture's data and script, and the
// partial file of the rows computed so far (beside the CSV file, else
// beside the picture; empty for a sweep with neither).
std::string picturedata(const std::string &picture);
std::string picturescript(const std::string &picture);
std::string partialname(const Options &o);

// A value as a message quotes it: its first 60 characters.
std::string shortened(const std::string &value);

// Whether every output can be written as named: a usage error naming the
// option, or empty.
std::string checkoutputs(const Options &o);

// Takes the lock of every output and of the profile directory
// (state/lock.h), waiting for another run that holds one when o.wait asks
// so, and removes what sweeps killed while writing them left behind: their
// temporaries. False after a line on stderr.
bool lockoutputs(const Options &o);

} // namespace sweep
