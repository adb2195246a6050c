// Calling the run-control operations in the test process itself, on a
// model set the test sets up.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "inprocess.h"
#include "run/modelset.h"
#include "run/run.h"

// A reset rotating neutron set of `count` models at the settings a new run
// leaves, as the report sees it after the last model.
inline void freshset(int count)
{
    setdef();
    novas = 1;
    rotate = 1;
    greens = 0;
    quarks = 0;
    looplim = 2001;
    step_size = 5;
    m = 0;
    j = count;
    jsave = count;
    model0 = 1;
    video = 1;
}
