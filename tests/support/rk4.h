// One step of the classical fourth-order Runge-Kutta method, for the
// tests' own integrations apart from the solvers they check.
#pragma once

// From `v` at `x` to `next` at x + h; `rates(x, v, d)` writes dv/dx into d.
template <int N, class Rates>
void rk4step(const Rates &rates, double x, double h, const double (&v)[N], double (&next)[N])
{
    double k[4][N], s[N];
    rates(x, v, k[0]);
    for (int i = 0; i < N; ++i) s[i] = v[i] + 0.5 * h * k[0][i];
    rates(x + 0.5 * h, s, k[1]);
    for (int i = 0; i < N; ++i) s[i] = v[i] + 0.5 * h * k[1][i];
    rates(x + 0.5 * h, s, k[2]);
    for (int i = 0; i < N; ++i) s[i] = v[i] + h * k[2][i];
    rates(x + h, s, k[3]);
    for (int i = 0; i < N; ++i)
        next[i] = v[i] + h / 6.0 * (k[0][i] + 2.0 * k[1][i] + 2.0 * k[2][i] + k[3][i]);
}
