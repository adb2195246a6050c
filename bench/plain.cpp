// A plain solver of the parametrised piecewise laws, the yardstick the
// many-laws benchmark holds TOLVERI against. It shares no code with the
// program: the law, the equations, their centre and the observables are
// written here again, as an astronomer would write them for a study.
//
//     bench_plain LAWS.csv FROM TO MODELS OUT.csv [--part K/N]
//
// LAWS.csv has the header logp1,gamma1,gamma2,gamma3 and one law a row.
// Each law is solved at MODELS central rest-mass densities spread evenly in
// log10 from FROM to TO, both ends included, as a sweep spreads them; OUT.csv
// gets law (the row's number, from 1), model (from 0), density (g/cm^3), mass
// (solar masses), radius (km), lambda (the tidal deformability) and moment
// (g cm^2). With --part K/N only the laws whose number leaves K when divided
// by N (N for K = N) are solved, so that N processes share the list. It
// prints the CPU seconds of the whole run and the models per second.
//
// The law (Read, Lackey, Owen and Friedman 2009, PRD 79, 124032): the SLy
// crust fit of their Table II under a core of three adiabatic pieces
// dividing at 10^14.7 and 10^15 g/cm^3; P = K rho^Gamma on each piece and
// the energy density eps = (1 + a) rho c^2 + P / (Gamma - 1), a set so that
// eps is continuous in rho at every division. The published crust pressures
// meet only to the 1e-4 of their digits, so a piece holds from the pressure
// at its own lowest density up, and eps may step by that much there.
//
// The equations (Lindblom 1992, ApJ 398, 569), in the enthalpy
// h = integral dP / (eps + P), from its central value to 0 at the surface,
// with G = c = 1 (lengths in cm, eps and P in cm^-2):
//   dr/dh = -r (r - 2m) / (m + 4 pi r^3 P),   dm/dh = 4 pi r^2 eps dr/dh;
// the tidal y = r H'/H (Hinderer 2008, ApJ 677, 1216; Postnikov, Prakash
// and Lattimer 2010, PRD 82, 024016)
//   r dy/dr = -y^2 - y F - r^2 Q,  F = (1 + 4 pi r^2 (P - eps)) e^lambda,
//   r^2 Q = 4 pi r^2 e^lambda (5 eps + 9 P + (eps + P) deps/dP)
//           - 6 e^lambda - (r nu')^2,  r nu' = 2 (m + 4 pi r^3 P) / (r - 2m),
// with y falling by 4 pi r^3 (eps- - eps+) / (m + 4 pi r^3 P) where eps
// steps from eps- to eps+; and the frame dragging of slow rigid rotation
// (Hartle 1967, ApJ 150, 1005), (r^4 j wbar')' = -4 r^3 j' wbar with
// j = e^(-(nu + lambda)/2). Since dnu = -2 dh, j = e^h sqrt(1 - 2m/r) times
// a constant, which the linear equation leaves out; with u = r^4 j wbar',
//   dwbar/dr = u / (r^4 j),   du/dr = 16 pi r^4 (eps + P) e^h wbar / sqrt(1 - 2m/r).
// At the surface J = R^4 wbar'(R) / 6, Omega = wbar(R) + 2J/R^3, I = J/Omega.
//
// GSL's Dormand-Prince 8(7) (rk8pd) through gsl_odeiv2_driver_alloc_y_new,
// whose control keeps each component's error estimate below
// 1e-10 + 1e-10 |y_i|, stopping at each piece's boundary so that no step
// straddles one.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_odeiv2.h>
#include <quadmath.h>
#include <sys/resource.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Today's constants: CODATA 2018 G, the exact c, and the solar mass of
// the nominal GM = 1.3271244e26 cm^3 s^-2.
const double G = 6.67430e-8;
const double C = 2.99792458e10;
const double C2 = C * C;
const double MSUN = 1.3271244e26 / G;
const double PI = M_PI;

const double TOLERANCE = 1e-10;

// The integration starts this fraction of the central enthalpy below it,
// from Lindblom's series, whose first term left out is of its square: the
// results move by 1e-13 from a start at 1e-6, by 1e-10 from one at 1e-4.
const double CENTREDROP = 1e-5;

// The SLy crust fit: K for P/c^2 in g/cm^3, Gamma, and the density at which
// the next piece starts (the last meets the core).
struct CrustPiece {
    double k, gamma, upper;
};
const CrustPiece CRUST[] = {
    {6.80110e-9, 1.58425, 2.44034e7},
    {1.06186e-6, 1.28733, 3.78358e11},
    {5.32697e1, 0.62223, 2.62780e12},
    {3.99874e-8, 1.35692, 0.0},
};
const double LOGRHO1 = 14.7, LOGRHO2 = 15.0;

// One piece of a law, CGS: P = k rho^gamma from density lo up;
// eps = (1 + a) rho c^2 + P / (gamma - 1); h = ln w + hshift with
// w = (eps + P) / (rho c^2), from the enthalpy hlo up.
struct Piece {
    double lo, k, gamma;
    double a = 0.0, hshift = 0.0, hlo = 0.0;
    double ehshift = 1.0; // e^hshift
};

struct Law {
    std::vector<Piece> pieces;
};

// The specific enthalpy less 1, (eps + P)/(rho c^2) - 1, on piece q.
double enthalpyless1(const Piece &q, double rho)
{
    return q.a + q.gamma * q.k * std::pow(rho, q.gamma - 1.0) / ((q.gamma - 1.0) * C2);
}

double energydensity(const Piece &q, double rho, double p)
{
    return (1.0 + q.a) * rho * C2 + p / (q.gamma - 1.0);
}

// The law of logp1 and the core's indices; false where the core's first
// piece meets the crust's last outside that piece.
bool makelaw(double logp1, double g1, double g2, double g3, Law &law)
{
    std::vector<Piece> &v = law.pieces;
    v.clear();
    double lo = 0.0;
    for (const CrustPiece &q : CRUST) {
        v.push_back({lo, q.k * C2, q.gamma});
        lo = q.upper;
    }
    double rho1 = std::pow(10.0, LOGRHO1), rho2 = std::pow(10.0, LOGRHO2);
    double p1 = std::pow(10.0, logp1);
    double k1 = p1 / std::pow(rho1, g1);
    double k2 = p1 / std::pow(rho1, g2);
    double k3 = k2 * std::pow(rho2, g2 - g3);
    const Piece &top = v.back();
    double join = std::pow(top.k / k1, 1.0 / (g1 - top.gamma));
    if (!(join > top.lo && join < rho1))
        return false;
    v.push_back({join, k1, g1});
    v.push_back({rho1, k2, g2});
    v.push_back({rho2, k3, g3});
    // Read et al.'s a_i, eps continuous in rho; then h continuous in P.
    for (std::size_t i = 1; i < v.size(); ++i) {
        Piece &q = v[i];
        const Piece &b = v[i - 1];
        double pb = b.k * std::pow(q.lo, b.gamma);
        double eps = energydensity(b, q.lo, pb);
        q.a = eps / (q.lo * C2) - 1.0 - q.k * std::pow(q.lo, q.gamma - 1.0) / ((q.gamma - 1.0) * C2);
        double plo = q.k * std::pow(q.lo, q.gamma);
        double rhob = std::pow(plo / b.k, 1.0 / b.gamma); // the piece below at this pressure
        q.hlo = std::log1p(enthalpyless1(b, rhob)) + b.hshift;
        q.hshift = q.hlo - std::log1p(enthalpyless1(q, q.lo));
        q.ehshift = std::exp(q.hshift);
    }
    return true;
}

// The piece that holds at rest-mass density rho: the highest starting below it.
std::size_t pieceat(const Law &law, double rho)
{
    std::size_t i = law.pieces.size() - 1;
    while (i > 0 && rho <= law.pieces[i].lo)
        --i;
    return i;
}

// Matter at enthalpy h on piece q, in G = c = 1 units (cm^-2).
struct Matter {
    double eps, p, dedp; // energy density, pressure, deps/dP
    double eh;           // e^h
};

Matter matterat(const Piece &q, double h)
{
    double w1 = std::expm1(h - q.hshift);
    double t = w1 - q.a; // gamma k rho^(gamma-1) / ((gamma-1) c^2)
    double base = t * (q.gamma - 1.0) * C2 / (q.gamma * q.k);
    Matter out{0.0, 0.0, 0.0, q.ehshift * (1.0 + w1)};
    if (!(base > 0.0))
        return out; // the surface, or a rounding step beyond it
    double rho = std::pow(base, 1.0 / (q.gamma - 1.0));
    double p = rho * t * (q.gamma - 1.0) * C2 / q.gamma;
    double eps = energydensity(q, rho, p);
    out.eps = eps * G / (C2 * C2);
    out.p = p * G / (C2 * C2);
    out.dedp = (eps + p) / (q.gamma * p);
    return out;
}

enum { R, M, Y, W, U, DIM };

// The stretch being integrated: its piece.
struct Stretch {
    const Piece *piece;
};

int equations(double h, const double s[], double ds[], void *params)
{
    const Piece &q = *static_cast<Stretch *>(params)->piece;
    Matter x = matterat(q, h);
    double r = s[R], m = s[M], y = s[Y];
    double r2 = r * r, r3 = r2 * r, r4 = r2 * r2;
    double metric = 1.0 - 2.0 * m / r; // e^-lambda
    double source = m + 4.0 * PI * r3 * x.p;
    double drdh = -r * (r - 2.0 * m) / source;
    double rnu = 2.0 * source / (r - 2.0 * m);
    double f = (1.0 + 4.0 * PI * r2 * (x.p - x.eps)) / metric;
    double stiff = x.p > 0.0 ? (x.eps + x.p) * x.dedp : 0.0;
    double r2q = 4.0 * PI * r2 * (5.0 * x.eps + 9.0 * x.p + stiff) / metric - 6.0 / metric - rnu * rnu;
    double root = std::sqrt(metric);
    ds[R] = drdh;
    ds[M] = 4.0 * PI * r2 * x.eps * drdh;
    ds[Y] = -(y * y + y * f + r2q) / r * drdh;
    ds[W] = s[U] / (r4 * x.eh * root) * drdh;
    ds[U] = 16.0 * PI * r4 * (x.eps + x.p) * x.eh / root * s[W] * drdh;
    return GSL_SUCCESS;
}

// Lambda = (2/3) k2 / C^5 of Hinderer's closed form, in quadruple precision:
// its denominator cancels to order C^5, so in double a star of C = 1e-3
// would keep only four digits.
double deformability(double compactness, double yr)
{
    __float128 c = compactness, y = yr;
    __float128 w = (1 - 2 * c) * (1 - 2 * c);
    __float128 d = 2 * c * (6 - 3 * y + 3 * c * (5 * y - 8)) +
                   4 * c * c * c * (13 - 11 * y + c * (3 * y - 2) + 2 * c * c * (1 + y)) +
                   3 * w * (2 - y + 2 * c * (y - 1)) * log1pq(-2 * c);
    return static_cast<double>(16 * w * (2 + 2 * c * (y - 1) - y) / (15 * d));
}

struct Star {
    bool ok;
    double mass, radius, lambda, moment; // Msun, km, -, g cm^2
};

Star solve(const Law &law, double rhoc, gsl_odeiv2_driver *driver, Stretch &stretch)
{
    const std::vector<Piece> &v = law.pieces;
    std::size_t n = pieceat(law, rhoc);
    const Piece &qc = v[n];
    double pressure = qc.k * std::pow(rhoc, qc.gamma);
    double energy = energydensity(qc, rhoc, pressure);
    double hc = std::log1p(enthalpyless1(qc, rhoc)) + qc.hshift;
    double dedpc = (energy + pressure) / (qc.gamma * pressure);
    double ec = energy * G / (C2 * C2), pc = pressure * G / (C2 * C2);

    // Lindblom's series about the centre, x = hc - h:
    //   r = sqrt(3x / (2 pi (ec + 3pc))) (1 - (ec - 3pc - (3/5) deps/dh) x / (4 (ec + 3pc))),
    //   m = (4 pi / 3) ec r^3 (1 - (3/5) (deps/dh) x / ec),  deps/dh = (ec + pc) deps/dP;
    // y = 2 - (4 pi / 7)(ec/3 + 11 pc + (ec + pc) deps/dP) r^2,
    // wbar = 1 + (8 pi / 5)(ec + pc) r^2, u = (16 pi / 5)(ec + pc) e^hc r^5.
    double x = CENTREDROP * hc;
    double dedh = (ec + pc) * dedpc;
    double r = std::sqrt(3.0 * x / (2.0 * PI * (ec + 3.0 * pc))) *
               (1.0 - (ec - 3.0 * pc - 0.6 * dedh) * x / (4.0 * (ec + 3.0 * pc)));
    double s[DIM];
    s[R] = r;
    s[M] = 4.0 * PI / 3.0 * ec * r * r * r * (1.0 - 0.6 * dedh * x / ec);
    s[Y] = 2.0 - 4.0 * PI / 7.0 * (ec / 3.0 + 11.0 * pc + (ec + pc) * dedpc) * r * r;
    s[W] = 1.0 + 8.0 * PI / 5.0 * (ec + pc) * r * r;
    s[U] = 16.0 * PI / 5.0 * (ec + pc) * std::exp(hc) * std::pow(r, 5.0);

    double h = hc - x;
    while (n > 0 && v[n].hlo >= h)
        --n;
    gsl_odeiv2_driver_reset_hstart(driver, -x);
    for (;; --n) {
        stretch.piece = &v[n];
        double end = n > 0 ? v[n].hlo : 0.0;
        if (gsl_odeiv2_driver_apply(driver, &h, end, s) != GSL_SUCCESS)
            return {false, 0, 0, 0, 0};
        if (n == 0)
            break;
        // Across the boundary: the energy density of either side at its pressure.
        Matter denser = matterat(v[n], end), lighter = matterat(v[n - 1], end);
        double r3 = s[R] * s[R] * s[R];
        s[Y] -= 4.0 * PI * r3 * (denser.eps - lighter.eps) / (s[M] + 4.0 * PI * r3 * denser.p);
        gsl_odeiv2_driver_reset(driver);
    }

    double radius = s[R], mass = s[M];
    double metric = 1.0 - 2.0 * mass / radius;
    double momentum = s[U] / (6.0 * std::sqrt(metric)); // j(R) = sqrt(1 - 2M/R) here
    double omega = s[W] + 2.0 * momentum / (radius * radius * radius);
    return {true, mass * C2 / G / MSUN, radius / 1e5, deformability(mass / radius, s[Y]),
            momentum / omega * C2 / G};
}

int usage(const char *why)
{
    std::fprintf(stderr, "bench_plain: %s\nusage: bench_plain LAWS.csv FROM TO MODELS OUT.csv [--part K/N]\n",
                 why);
    return 2;
}

struct Row {
    double logp1, g1, g2, g3;
};

// The laws of a CSV file with the header logp1,gamma1,gamma2,gamma3.
bool readlaws(const char *file, std::vector<Row> &rows)
{
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || line != "logp1,gamma1,gamma2,gamma3") {
        std::fprintf(stderr, "bench_plain: %s: expected the header logp1,gamma1,gamma2,gamma3\n", file);
        return false;
    }
    for (int n = 2; std::getline(in, line); ++n) {
        Row r;
        char tail;
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf%c", &r.logp1, &r.g1, &r.g2, &r.g3, &tail) != 4) {
            std::fprintf(stderr, "bench_plain: %s:%d: expected four numbers\n", file, n);
            return false;
        }
        rows.push_back(r);
    }
    return true;
}

void append(std::string &out, double v)
{
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    out.append(text, end);
}

double cpuseconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + 1e-6 * (u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6 && argc != 8)
        return usage("expected five arguments and perhaps --part K/N");
    double from = std::atof(argv[2]), to = std::atof(argv[3]);
    int models = std::atoi(argv[4]);
    if (!(from > 0.0) || !(to > from) || models < 2)
        return usage("expected 0 < FROM < TO and at least 2 MODELS");
    int part = 1, parts = 1;
    if (argc == 8 && (std::strcmp(argv[6], "--part") != 0 ||
                      std::sscanf(argv[7], "%d/%d", &part, &parts) != 2 || parts < 1 || part < 1 ||
                      part > parts))
        return usage("--part takes K/N, 1 <= K <= N");
    std::vector<Row> rows;
    if (!readlaws(argv[1], rows))
        return 2;

    gsl_set_error_handler_off();
    Stretch stretch{nullptr};
    gsl_odeiv2_system system = {equations, nullptr, DIM, &stretch};
    gsl_odeiv2_driver *driver =
        gsl_odeiv2_driver_alloc_y_new(&system, gsl_odeiv2_step_rk8pd, -1e-6, TOLERANCE, TOLERANCE);

    double lo = std::log10(from), hi = std::log10(to);
    std::string out = "law,model,density,mass,radius,lambda,moment\n";
    long solved = 0, refused = 0, failed = 0;
    Law law;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<int>(i % parts) != part - 1)
            continue;
        const Row &w = rows[i];
        if (!makelaw(w.logp1, w.g1, w.g2, w.g3, law)) {
            std::fprintf(stderr, "bench_plain: law %zu: the core meets the crust outside its last piece\n",
                         i + 1);
            ++refused;
            continue;
        }
        for (int k = 0; k < models; ++k) {
            double rho = k == 0 ? from : k == models - 1 ? to : std::pow(10.0, lo + (hi - lo) * k / (models - 1));
            Star star = solve(law, rho, driver, stretch);
            ++solved;
            out += std::to_string(i + 1) + "," + std::to_string(k) + ",";
            append(out, rho);
            if (!star.ok) {
                out += ",,,,\n";
                ++failed;
                continue;
            }
            for (double v : {star.mass, star.radius, star.lambda, star.moment}) {
                out += ',';
                append(out, v);
            }
            out += '\n';
        }
    }
    gsl_odeiv2_driver_free(driver);

    std::FILE *f = std::fopen(argv[5], "w");
    if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "bench_plain: cannot write %s\n", argv[5]);
        return 1;
    }
    double cpu = cpuseconds();
    std::printf("%ld models of %ld laws, %.3f s CPU, %.0f models/s", solved,
                solved / models, cpu, solved / cpu);
    if (refused > 0 || failed > 0)
        std::printf(" (%ld laws refused, %ld models failed)", refused, failed);
    std::printf("\n");
    return failed > 0 ? 1 : 0;
}
