// --no-observables: the converged solver without the tidal and
// frame-dragging equations gives the same stars, its columns of k2, Lambda
// and the moment of inertia left empty in the CSV file and blank in the
// table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "csv.h"
#include "harness.h"

TEST(NoObservables, TheSameStarsWithoutTheirObservables)
{
    // A law of today, a relativistic code and a Newtonian one.
    for (const char *law : {"--eos sly --from 1e14 --to 2e15", "--code 10 --solver converged "
                            "--from 1e14 --to 2e15", "--code 2 --solver converged --from 1e6 --to 1e10"}) {
        std::string run = std::string("sweep ") + law + " --models 8 --csv c.csv";
        Outcome with = runargs(run), without = runargs(run + " --no-observables");
        ASSERT_EQ(with.status, 0) << with.err;
        ASSERT_EQ(without.status, 0) << without.err;
        std::string a = with.file("c.csv"), b = without.file("c.csv");
        EXPECT_EQ(a.substr(0, a.find('\n')), b.substr(0, b.find('\n'))) << law;
        auto full = readcsv(a), bare = readcsv(b);
        ASSERT_EQ(full.size(), bare.size());
        for (std::size_t k = 0; k < full.size(); ++k) {
            for (const char *gone : {"converged_k2", "converged_lambda", "converged_moment_g_cm2"}) {
                EXPECT_NE(full[k][gone], "") << law << " " << gone;
                EXPECT_EQ(bare[k][gone], "") << law << " " << gone;
            }
            // The structure is the same to the solver's tolerance: the steps
            // differ where the observables took part in choosing them.
            for (const char *kept : {"converged_mass_msun", "converged_radius_km"}) {
                double x = std::stod(full[k][kept]), y = std::stod(bare[k][kept]);
                EXPECT_LT(std::fabs(x - y), 1e-8 * std::fabs(x)) << law << " " << kept;
            }
        }
        // In the table the three cells, right under their titles, stand
        // blank.
        std::string head = without.out.substr(0, without.out.find('\n'));
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = without.out.find('\n', at)) != std::string::npos;
             at = end + 1)
            lines.push_back(without.out.substr(at, end - at));
        ASSERT_EQ(lines.size(), 2 + full.size());
        for (const char *title : {"k2 conv", "Lambda conv", "I conv"}) {
            std::size_t end = head.find(title);
            ASSERT_NE(end, std::string::npos) << title;
            end += std::string(title).size();
            for (std::size_t k = 2; k < lines.size(); ++k)
                EXPECT_EQ(lines[k].substr(end - 13, 13), std::string(13, ' ')) << lines[k];
        }
    }
}
