#include <cstdint>
#include <cstdio>

#include "constants.h"
#include "eos/eos.h"
#include "print/print.h"
#include "state/modelset.h"
#include "structure/integrator.h"
#include "structure/structure.h"

namespace {

// At or below this density, g/cm^3, the equatorial step is no longer
// recomputed.
constexpr double epsilonro = 0.001;

} // namespace

void newtonian()
{
    alpha = alphax[m];
    double p = eos(density[m]); // the central pressure
    double ro0 = density[m];
    double ro = ro0;
    ro00 = ro0;
    double anuc = dwarfa[m];
    tc[m] = tcbound(anuc, ro0);
    double omega = rotation[m];

    deltar = set_deltar(ro);
    double rn = deltar;
    double dr = deltar;
    double dre = dr;
    double rne = -1.0; // the equatorial radius is set on the first rotating shell

    double dvol = fourpi3 * (rn * rn * rn);
    double dvol_1 = dvol;
    double mr = dvol * ro0;
    double thermal = thermen(ro, p) * dvol;
    double binding = 0.6 * g * (mr * mr) / rn;
    double momenti = 0.4 * mr * (rn * rn);

    if (calstruc[m] == 1) {
        structopen();
        newtonianheader(ro0, omega);
    }

    double mr_in = 0;
    std::int16_t jm = 0;
    std::int16_t pflag = 0;

    while (p > epsilon && jm < looplim) {
        double gravity = g * mr / (rn * rn); // at the polar radius
        double delp = gravity * ro * dr;

        if (rotate == 1) {
            double scale = gravity - (omega * omega) * rn;
            if (scale <= 0) {
                // The centrifugal acceleration at the pole has reached gravity.
                flyapart[m] = 1;
                delp = 0;
                p = 0;
            }
            if (scale > 0 && ro > epsilonro)
                dre = delp / (scale * ro);
            if (rne < 0) {
                rne = dre;
                dvol = fourpi3 * rn * (rne * rne);
                dvol_1 = dvol;
                mr = dvol * ro0;
            }
        }

        if (trace == 1) {
            print::printf("model%d of %d loop%d, ro0 = %e gr/cm**3\n", m, j, jm, ro0);
            print::printf("density = %e, p = %e, dp = %e\n", ro, p, delp);
        }

        // The surface step and shell advance as in genrel: each integrator
        // keeps its shell loop whole, in the order of its own method.
        p = p - delp;
        if (p > epsilon) {
            ro = inveos(p);
        } else {
            ro = 0;
            p = 0;
            pflag = 1;
        }

        double rn_1 = rn;
        double rne_1 = rne;
        rn = rn + dr;
        rne = rne + dre;

        // A spheroidal shell with rotations on, else a spherical one.
        if (rotate == 1) {
            double outer = rne_1 + dre;
            dvol = fourpi3 * (outer * outer) * (rn_1 + dr) -
                   fourpi3 * (rne_1 * rne_1) * rn_1;
        } else {
            dvol = fourpi * (rn_1 * rn_1) * dr;
        }
        double delm = dvol * ro;
        thermal = thermal + thermen(ro, p) * dvol;
        double inner = rotate == 1 ? (rn_1 + rne_1) / 2 : rn_1;
        binding = binding + g * mr * delm / inner;
        double arm = rotate == 1 ? (rn + rne) / 2 : rn_1 + dr / 2;
        momenti = momenti + 0.6666666666666666 * delm * (arm * arm);
        mr = mr + delm;
        mr_in = mr_in + dvol_1 * ro;

        if (trace == 1) {
            print::printf("mr[upper bound] = %e solar masses\n", mr / msolar);
            print::printf("mr[lower bound] = %e solar masses\n", mr_in / msolar);
            if (rotate == 1) {
                print::printf("major axis r = %e cm, rotation axis = %e cm\n", rne, rn);
                print::printf("moment_of_inertia[r] = %e\n", momenti);
                print::printf("thermal_energy[r] = %e ergs\n", thermal);
            } else {
                print::printf("r = %e km\n", rn / cmperkm);
                print::printf("thermal energy[r] = %e ergs\n", thermal);
            }
            print::printf("binding energy[r] = %e ergs\n\n", binding);
        }

        dvol_1 = dvol;
        jm = jm + 1;

        if (calstruc[m] == 1)
            newtonianline(ro, rn / rsolar, mr / msolar, p);
    }

    std::printf("\nPrepare summary calculations.\n");
    // Without a rotating shell the star is the central sphere, whose
    // equatorial radius is its polar one.
    double major = (rotate == 1 && jm > 0) ? rne : rn;
    storemodel(dr, rn, major, mr, mr_in, binding, thermal, momenti, jm, pflag);
    if (m == j - 1)
        structclose();
}
