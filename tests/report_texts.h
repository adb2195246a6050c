// The texts of the summary report tolveri.txt and of its screen echo, for
// sets of models with condition code 18, which run no integrator: radius
// and mass 1, an equatorial radius of 0 and every other result 0.
#pragma once

#include <string>

namespace report {

// Builds the expected text of a summary report piece by piece, so that a test can compare a run's
// whole output with one string. A head, one block for each model and a trailer are joined in that
// order, once in the wording of the file and once in that of the screen. The two differ in line
// breaks, spacing and lines left out, so a file piece cannot stand in for a screen piece.
// Densities and rotations come in as text already formatted, and no function here computes or
// checks a value.
const std::string title = "\n\nPellinvastrum Limit Set Results\n\n";
// Fits the kindtitle argument of the two heads. It announces a key, which filehead puts straight
// after it and screenhead leaves out.
const std::string dwarftitle = "White Dwarf &/or Supernova Core Set Condition Code Key\n\n";
const std::string coretitle = "Supernova Cores, Z = 26\n\n";

// Ends at code 17: code 18, which the blocks below print, has no entry.
const std::string key = "0 = newtonian gravitation,      1 = general relativity\n"
                        "2 = newtonian, es-screened,     3 = gen rel, es-screened\n"
                        "4 = newton, w neutronization,   5 = gr, w neutronization\n"
                        "6 = newton, w screening and neutronization\n"
                        "7 = gr, w screening and neutronization\n"
                        "8 = gr, w purely neutrons\n"
                        "9 = Harrison-Wheeler, newtonian\n"
                        "10 = Harrison-Wheeler, gen. rel.\n"
                        "11 = Harrison-Wheeler, gen.rel., screening.\n"
                        "12 = Baym-Bethe EOS\n"
                        "13 = Bowers&Deeming non-rel. degen neutron gas\n"
                        "14 = Bowers&Deeming non-rel. degen n. gas w quark lim\n"
                        "15 = Neutron object as non-screened D-Quark gas\n"
                        "16 = Neutron object as U-quark-screened D-Quark gas\n"
                        "17 = Relativistic Neutron gas with Tolveri-like EOS\n";

// Ends in one newline and title starts with two, so two blank lines separate them on the screen.
const std::string opening = "NBACKUP TO DISK OF PRINCIPAL RESULTS: Opening tolveri.txt\n";

const std::string spherical = "Spherically symmetric grav field + centrifugal potential\n"
                              " approximation. Fast calculation. Good until appreciable\n"
                              " deviations from spherical symmetry occur.\n";

// Ends in a blank line, which spherical does not. screentrailer appends spherical unconditionally,
// so the trailer of a set run with Green's functions has to be put together by the caller.
const std::string green = "Green's functions used calculating gravitational field\n"
                          " + centrifugal potential. Good for appreciable deviation\n"
                          " from spherical symmetry. Time-consuming calculation.\n\n";

const std::string written = "THE SUMMARY RESULTS WERE WRITTEN INTO tolveri.txt.\n";
// A set resumed after its last model prints this without the line in written before it, hence two
// constants.
const std::string closing =
    "  File tolveri.txt was written to the current tolveri.exe directory.\n"
    "  All detailed center-to-surface stucture is written into rororiri.txt.\n";

// Printed, whatever the echo switch, for a rotating model whose equator
// lies inside its pole.
const std::string flyexception = " Fast Rotation Flyapart Exception.\n";

// The single newline at the end and the one that opens fileblock18 leave one blank line before the
// first model.
inline std::string filehead(const std::string &kindtitle, int setsize)
{
    return title + kindtitle + key + "Model      Number of Models = " + std::to_string(setsize) +
           "\n";
}

inline std::string screenhead(const std::string &kindtitle, int setsize)
{
    return opening + title + kindtitle + "Model      Number of Models = " +
           std::to_string(setsize) + "\n";
}

// The file block of rotating code-18 model k: density and rotation as
// printed, calstruc and Z.
inline std::string fileblock18(int k, const std::string &density, const std::string &revs,
                               const std::string &rads, int calstruc, int z = 26)
{
    // revs and rads must describe the same rotation, as nothing here converts one to the other:
    // 0.5 rev/s goes with 3.141590e+00 rad/s. The block ends in a blank line and the next one
    // opens with a newline, so two blank lines lie between models.
    return "\nmodel=" + std::to_string(k) + "      condition code = 18\n" +
           "step differential dr = 0.000000e+00 cm\n"
           " dr x steps[m] = 0.000000e+00 cm, 0.000000e+00 km\n"
           "central density = " + density + " gr/cm3, " +
           "Z[start] = " + std::to_string(z) + "," + "  A = 56.000000\n" +
           "rp =  1.000000e+00 solar radii" + "  =  6.959870e+05 km\n" +
           "Pressure not < epsilon on exit from integration.\n"
           "M [upper limit] = 1.000000e+00 solar masses  \n"
           "M [lower limit] = 0.000000e+00 solar masses\n"
           "structure file stored =  " + std::to_string(calstruc) + "\n" +
           "steps = 0  \n"
           "binding energy = 0.000000e+00 ergs\n"
           "internal thermal energy = 0.000000e+00 ergs\n"
           "moment of inertia [cgs] = 0.000000e+00 \n"
           "angular rev/sec = " + revs + " \n" +
           "ang.velocity = " + rads + "  rad/sec\n" +
           "polar R in km = 6.959870e+05\n"
           "equitorial R in km = 0.000000e+00  "
           "ellipticity e = 0.000000 \n"
           "flyapart = 0\n"
           "redshift = 0.000000e+00\n\n";
}

// The screen echo of the same block.
inline std::string screenblock18(int k, const std::string &density, const std::string &revs,
                                 const std::string &rads, int calstruc, int z = 26)
{
    // flyexception stands in mid-line because the equatorial radius 0 is less than the polar
    // radius; its own newline puts the ellipticity on a fresh line. Step width and the pressure
    // message appear only in the file.
    return "\nmodel=" + std::to_string(k) + "      condition code = 18\n" +
           "central density = " + density + " gr/cm3, " +
           "Z[start] = " + std::to_string(z) + "," + "  A = 56.000000\n" +
           "rp =  1.000000e+00 solar radii" + "  =  6.959870e+05 km\n" +
           "M[upper limit]= 1.000000e+00 M_sun, "
           "M[lower limit]= 0.000000e+00 M_sun.\n"
           "structure file stored =  " + std::to_string(calstruc) + "  " +
           "steps = 0  \n"
           "binding energy = 0.000000e+00 ergs\n"
           "internal thermal energy = 0.000000e+00 ergs\n"
           "moment of inertia [cgs] = 0.000000e+00 \n"
           "angular rev/sec = " + revs + "  " +
           "ang.velocity = " + rads + "  rad/sec\n" +
           "polar R in km = 6.959870e+05\n"
           "equitorial R in km = 0.000000e+00  " + flyexception +
           "ellipticity e = 0.000000 \n"
           "flyapart = 0 "
           "redshift = 0.000000e+00\n";
}

// The defaults are the settings a restart echoes for a set entered without its own. Rotation is
// fixed at 1, so this fits rotating sets only.
inline std::string filetrailer(int looplim = 2001, int divisor = 5, int quarks = 0)
{
    return "\nLooplim = " + std::to_string(looplim) + "\n" + "Step divisor = " +
           std::to_string(divisor) + ", rotate = 1\n" + "Quark EOS above 1.44 x 10**16 = " +
           std::to_string(quarks) + "\n";
}

// With rotation on and the spherical field.
inline std::string screentrailer(int looplim = 2001, int divisor = 5, int quarks = 0)
{
    // Unlike filetrailer it has no leading newline, so it follows the last screen block without a
    // gap.
    return "Looplim = " + std::to_string(looplim) + "\n" + "Step divisor = " +
           std::to_string(divisor) + ", rotate = 1\n" + "Quark EOS above 1.44 x 10**16 = " +
           std::to_string(quarks) + "\n" + spherical;
}

inline std::string inputhead(int setsize)
{
    return "\n\nINITIAL SETUP. " + std::to_string(setsize) + " models in the set.\n\n";
}

// Takes the condition code as an argument, so it serves models of other codes than 18 too.
inline std::string inputline(int k, const std::string &density, int code, int calstruc,
                             const std::string &revs, int z = 26)
{
    // Two literals meet after the code and give two spaces, as in "condition_code = 18  Z = 26".
    return "model " + std::to_string(k) + "   ro0 = " + density + ", " + "condition_code = " +
           std::to_string(code) + " " + " Z = " + std::to_string(z) + ", A = 56.000000 \n" +
           "    calstruc = " + std::to_string(calstruc) + ", " + "rev/sec = " + revs + "\n";
}

} // namespace report
