#include "run/run.h"

void processlist() {}
