#include "lawtables.h"

#include <cmath>
#include <cstdio>

#include "harness.h"

std::vector<Sample> samples(const laws::Law &law, double from, double to, int perdecade)
{
    std::vector<Sample> out;
    double decades = std::log10(to / from);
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

std::string tablefile(const std::string &name, const std::string &head, const std::vector<Sample> &rows,
                      const std::function<std::string(const Sample &)> &row)
{
    std::string text = "# made by the test\n" + head + "\n";
    for (const Sample &s : rows)
        text += row(s);
    return dirwith(name, text) + "/" + name;
}
