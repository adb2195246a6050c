// Puts the reference kernels in the place of the fast ones, for the build
// of tolveri whose whole runs the fast build must reproduce byte for byte.
#include "eos/eos.h"
#include "literal.h"

double nthroot(double xx, std::int16_t nn)
{
    return literal::nthroot(xx, nn);
}

double cuberoot(double v)
{
    return literal::cuberoot(v);
}

double seventhroot(double v)
{
    return literal::seventhroot(v);
}

double invsinh(double q)
{
    return literal::invsinh(q);
}

double inveos(double pr)
{
    return literal::inveos(pr);
}
