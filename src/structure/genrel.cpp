#include <cmath>
#include <cstdint>
#include <cstdio>

#include "constants.h"
#include "eos/eos.h"
#include "print/print.h"
#include "state/modelset.h"
#include "structure/integrator.h"
#include "structure/structure.h"

namespace {

// Rotational factor sqrt(1 - v^2/c^2) for the rotation speed omega x expecr;
// 0 once that speed has reached c.
double rotationfactor(double omega, double expecr)
{
    double v = omega * expecr;
    double vfac = 1 - (v * v) / (c * c);
    if (vfac < 0)
        return 0;
    return std::sqrt(vfac);
}

// The shell volumes and the pressure drop are divided by the metric and
// rotational factors; at 0 the model cannot go on.
void relativisticlimit(std::int16_t jm)
{
    std::printf("\nRelativistic limit reached: model %d ends at loop %d.\n", m, jm);
}

} // namespace

void genrel()
{
    double omega = rotation[m];
    double ro0 = density[m];
    double ro = ro0;
    double anuc = dwarfa[m];
    tc[m] = tcbound(anuc, ro0);

    deltar = set_deltar(ro);
    double rn = deltar;
    double dr = deltar;
    double rne = deltar;
    double dre = deltar;
    double expecr = twooverpi * (rn + rne) / 2;

    double p = eos(density[m]); // the central pressure

    double dvol = fourpi3 * rn * (rne * rne);
    double dvol_1 = dvol;
    double thermal = thermen(ro, p) * dvol;
    double mr = dvol * ro;
    double mr_in = 0;
    double mtot = mr + thermal / (c * c);

    if (calstruc[m] == 1) {
        structopen();
        genrelheader(ro0);
    }

    double vfac = rotationfactor(omega, expecr);
    double binding = 0.6 * g * (mtot * mtot) / rn;
    double momenti = 0.4 * mtot * rn * rne;

    std::int16_t jm = 0;
    std::int16_t pflag = 0;
    std::int16_t startflag = 1; // the first rotating shell forms the central spheroid

    while (p > epsilon && jm < looplim) {
        double mx = thermal / (c * c);
        double relfac = 1 - (2 * g / (c * c)) * (mr + mx) / ((rn + rne) / 2);
        relfac = relfac < 0 ? 0 : std::sqrt(relfac);
        if (relfac == 0 || vfac == 0) {
            relativisticlimit(jm);
            break;
        }

        dvol = fourpi * rn * rne * ((dr + dre) / 2) / (relfac * vfac);
        double energy = thermen(ro, p); // of the shell's inner edge, for both uses
        thermal = thermal + energy * dvol;
        mtot = mr + thermal / (c * c);
        double rotot = ro + energy / (c * c);
        // Gravity at the polar radius, carrying the density rotot.
        double gravity = g * mtot * rotot / ((rn * rn) * relfac * vfac);
        double delp = gravity * dr;

        if (rotate == 1) {
            double scale = gravity - (omega * omega) * rn;
            if (scale <= 0) {
                // The centrifugal term at the pole has reached gravity.
                flyapart[m] = 1;
                delp = 0;
                p = 0;
                ro = 0;
            }
            if (scale > 0 && ro > 0)
                dre = delp / scale;
            if (startflag == 1) {
                rne = dre;
                dvol = fourpi3 * rn * (rne * rne) / (relfac * vfac);
                dvol_1 = dvol;
                mr = dvol * ro;
                mtot = mr + thermal / (c * c);
                startflag = 0;
            }
        }

        // The surface step and shell advance as in newtonian: each integrator
        // keeps its shell loop whole, in the order of its own method.
        p = p - delp;
        if (p > epsilon) {
            ro = inveos(p);
        } else {
            ro = 0;
            p = 0;
            pflag = 1;
        }

        double rn0 = rn;
        double rne0 = rne;
        rn = rn + dr;
        rne = rne + dre;
        double rv = ((rn0 + dr / 2) + (rne0 + dre / 2)) / 2;
        expecr = twooverpi * rv;
        vfac = rotationfactor(omega, expecr);
        if (rotate == 1 && vfac == 0) {
            relativisticlimit(jm);
            pflag = 0;
            break;
        }

        // A spheroidal shell with rotations on, else a spherical one.
        if (rotate == 1) {
            double outer = rne0 + dre;
            dvol = fourpi3 * ((outer * outer) * (rn0 + dr) - (rne0 * rne0) * rn0) /
                   (relfac * vfac);
        } else {
            dvol = fourpi * (rn0 * rn0) * dr / relfac;
        }
        double delm = dvol * ro;
        mr = mr + delm;
        mr_in = mr_in + dvol_1 * ro;
        binding = binding + g * mtot * delm / rv;
        double arm = rotate == 1 ? rv : rn0;
        momenti = momenti + 0.6666666666666666 * delm * (arm * arm);

        if (trace == 1) {
            print::printf("\nmodel[%d] of %d loop[%d], ro[0] = %e\n", m, j, jm, ro0);
            print::printf("g[0,0] =  %e\n", relfac * relfac);
            print::printf("mr = %e gr,   mr = %e solar masses\n", mr, mr / msolar);
            print::printf("mr[lower bound]  = %e solar masses\n", mr_in / msolar);
            print::printf("dvol = %e, m[r]+[thermal/c*c] = %e\n", dvol, mtot);
            print::printf("rotot = %e, rp = %e km\n", rotot, rn0 / cmperkm);
            print::printf("p = %e, dp = %e\n", p, delp);
            print::printf("polar axis = %e km  ", rn / cmperkm);
            print::printf(" equitorial axis r = %e km\n", rne / cmperkm);
            print::printf("moment_of_inertia[r] = %e\n", momenti);
            print::printf("thermal_energy[r] = %e ergs\n", thermal);
            print::printf("binding_energy[r] = %e ergs\n\n", binding);
        }

        if (calstruc[m] == 1)
            genrelline(ro, rn0 / rsolar, mtot / msolar, p, relfac);

        dvol_1 = dvol;
        jm = jm + 1;
    }

    std::printf("\nPrepare summary calculations.\n");
    mtot = mr + thermal / (c * c);
    double mtot_in = mr_in + thermal / (c * c);
    storemodel(dr, rn, rne, mtot, mtot_in, binding, thermal, momenti, jm, pflag);
    std::printf("End prepare summary calculations.\n");
    if (m == j - 1)
        structclose();
}
