// The table of what each condition code is, walked through the program: the
// integrator starcal runs, the gravity of the converged solver, and the laws
// that take the set's Z and A or the D-quark mass alpha, in the historic
// equation of state and in the closed forms alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conditioncodes.h"
#include "converged/converged.h"
#include "eos/eos.h"
#include "laws/codes.h"
#include "modelsetup.h"
#include "run/run.h"
#include "state/modelset.h"
#include "structure/structure.h"

namespace {

// Every code, and numbers on either side of the range that are none.
std::vector<int> everycode()
{
    std::vector<int> out = {-1, codes::last + 1, 100};
    for (int code = codes::first; code <= codes::last; ++code)
        out.push_back(code);
    return out;
}

// The integrator starcal runs for a model of `code`, told by the header its
// profile opens with in the structure file: "newtonian", "genrel", or "none"
// when starcal says it ran none and none wrote a profile.
std::string integratorof(int code)
{
    InFreshDir here;
    freshset(1);
    novas = 0;
    looplim = 20;
    setmodel(0, code, 1e14, 0.0, 1);
    testing::internal::CaptureStdout();
    bool ran = starcal();
    structclose();
    testing::internal::GetCapturedStdout();
    std::string profile = here.file("rororiri.txt");
    std::string found;
    if (profile.find("Newtonian structure.") != std::string::npos)
        found += "newtonian";
    if (profile.find("General relativistic structure.") != std::string::npos)
        found += "genrel";
    return ran ? found : found + "none";
}

TEST(ConditionCodes, TheTableNamesTheIntegratorOfBothSolvers)
{
    for (int code : everycode()) {
        SCOPED_TRACE(code);
        const char *want = !codes::exists(code)       ? "none"
                           : codes::relativistic(code) ? "genrel"
                                                       : "newtonian";
        EXPECT_EQ(integratorof(code), want);

        laws::Condition model;
        model.code = code;
        model.density = 1e14;
        ConvergedResult r = solvecode(model, Solve{});
        EXPECT_EQ(r.relativistic, codes::relativistic(code));
        EXPECT_EQ(r.surface, codes::exists(code)) << (r.failure ? r.failure : "");
        EXPECT_EQ(r.failure != nullptr, !codes::exists(code));
    }
}

// The pressure of a code's law at one density, by the program's equation of
// state and by the closed form, for a white-dwarf set of chemistry Z, A and
// D-quark mass alpha.
struct Pressures {
    double historic;
    double closed;
};

Pressures pressuresof(int code, double ro, int z, double a, double quarkmass)
{
    freshset(1);
    novas = 0;
    setmodel(0, code, ro);
    dwarfz[0] = static_cast<std::int16_t>(z);
    dwarfa[0] = a;
    alpha = quarkmass;
    laws::Condition model;
    model.code = code;
    model.density = ro;
    model.z = z;
    model.a = a;
    model.alpha = quarkmass;
    return {eos(ro), laws::lawof(model).pressure(ro)};
}

TEST(ConditionCodes, TheScreenedLawsTakeZAndTheQuarkGasesAlpha)
{
    for (int code = codes::first; code <= codes::last; ++code)
        for (double ro : {1e5, 1e9, 1e13}) {
            SCOPED_TRACE(std::to_string(code) + " at " + std::to_string(ro));
            Pressures iron = pressuresof(code, ro, 26, 56.0, 0.3333);
            Pressures magnesium = pressuresof(code, ro, 12, 56.0, 0.3333);
            Pressures heavier = pressuresof(code, ro, 26, 56.0, 0.5);
            EXPECT_EQ(iron.historic != magnesium.historic, codes::screened(code));
            EXPECT_EQ(iron.closed != magnesium.closed, codes::screened(code));
            EXPECT_EQ(iron.historic != heavier.historic, codes::takesalpha(code));
            EXPECT_EQ(iron.closed != heavier.closed, codes::takesalpha(code));
        }
}

} // namespace
