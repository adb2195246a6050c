#include <cstdlib>

#include "run/run.h"

void save() {}

void restore() { std::exit(0); }
