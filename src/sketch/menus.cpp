#include "sketch/sketch.h"

void listmainseq() {}

void polytrope() {}
