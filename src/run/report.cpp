#include "run/run.h"

void file_list() {}
