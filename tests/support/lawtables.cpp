/*
 * Samples laws and a closed-form polytrope, and turns such samples into the text of tables, which
 * tablefile puts in a fresh directory. transitiontable writes its numbers through exact, so
 * reading them back gives the same doubles.
 */
#include "lawtables.h"

#include <cmath>
#include <cstdio>

#include "harness.h"

std::vector<Sample> samples(const laws::Law &law, double from, double to, int perdecade)
{
    std::vector<Sample> out;
    double decades = std::log10(to / from);
    // Rounding keeps an error in log10 from losing the last row: 1e8 to 1e10 at 50 a decade gives
    // n = 100 and 101 samples.
    int n = static_cast<int>(std::lround(decades * perdecade));
    for (int k = 0; k <= n; ++k) {
        double rho = from * std::pow(10.0, decades * k / n);
        double p = law.pressure(rho);
        laws::State s = law.at(p, laws::Side::lighter);
        out.push_back({s.density, s.energy, p});
    }
    return out;
}

std::vector<laws::Joint> transitions(const laws::Law &law)
{
    std::vector<laws::Joint> out;
    for (const laws::Joint &j : laws::jointsof(law))
        if (j.denser != j.lighter)
            out.push_back(j);
    return out;
}

std::string exact(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

Sample polytrope100(double rho)
{
    const double light2 = 2.99792458e10 * 2.99792458e10;
    const double gravity = 6.67430e-8, gmsun = 1.3271244e26;
    // c^6 / (G (GM)^2) is the unit of density, about 6.18e17 g/cm^3. At a thousandth of it P/c^2
    // is 100 * 1e-6 = 1e-4 units, a tenth of rho.
    double unit = light2 * light2 * light2 / (gravity * gmsun * gmsun);
    double p = 100.0 * (rho / unit) * (rho / unit) * unit * light2;
    return {rho, rho + p / light2, p};
}

std::string transitiontable(double a, double b, double eb, const std::function<Sample(double)> &denser)
{
    std::string text = "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n";
    auto row = [&text](const Sample &s) { text += exact(s.rho) + " " + exact(s.e) + " " + exact(s.p) + "\n"; };
    // k = 400 is 1e8 g/cm^3; the strict bound leaves a to its own row after the loop.
    for (int k = 400; std::pow(10.0, k / 50.0) < a; ++k)
        row(polytrope100(std::pow(10.0, k / 50.0)));
    Sample lighter = polytrope100(a);
    row(lighter);
    // Taking the pressure from the row before makes the two agree to the last digit, so only the
    // densities jump.
    row({b, eb, lighter.p});
    for (int k = 1; k <= 40; ++k)
        row(denser(b * std::pow(10.0, k / 50.0)));
    return text;
}

std::string tablefile(const std::string &name, const std::string &head, const std::vector<Sample> &rows,
                      const std::function<std::string(const Sample &)> &row)
{
    std::string text = "# made by the test\n" + head + "\n";
    for (const Sample &s : rows)
        text += row(s);
    return dirwith(name, text) + "/" + name;
}
