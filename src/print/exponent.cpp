#include "print/exponent.h"

#include <cstdint>
#include <cstring>

namespace print {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// Powers of ten 10^s = p 2^b with the significand p in [2^127, 2^128),
// for s from -smin to smax; p is cut, not rounded, at every step from 10^0,
// so it lies below the true one by less than 335 units of 2^-127 of itself.
constexpr int smin = 335;
constexpr int smax = 335;

struct Power {
    u128 p;
    int b;
};

struct Powers {
    Power at[smin + smax + 1];
    Powers()
    {
        Power one{static_cast<u128>(1) << 127, -127};
        at[smin] = one;
        Power up = one;
        for (int s = 1; s <= smax; ++s) {
            // up * 10, a number of up to 132 bits, cut back to 128.
            u128 lo = static_cast<u128>(static_cast<u64>(up.p)) * 10;
            u128 top = static_cast<u128>(static_cast<u64>(up.p >> 64)) * 10 + (lo >> 64);
            int n = 0;
            while ((top >> (64 + n)) != 0)
                ++n;
            up.p = (top << (64 - n)) | (static_cast<u64>(lo) >> n);
            up.b += n;
            at[smin + s] = up;
        }
        Power down = one;
        for (int s = 1; s <= smin; ++s) {
            u128 q = down.p / 10;
            u128 r = down.p % 10;
            int n = 0;
            while (((q << n) >> 127) == 0)
                ++n;
            down.p = (q << n) | ((r << n) / 10);
            down.b -= n;
            at[smin - s] = down;
        }
    }
};

const Powers &powers()
{
    static const Powers table;
    return table;
}

// x 10^s of the positive finite x as an integer part and the top 64 bits of
// the fraction; false where the integer part would not fit its 64 bits.
bool scaled(u64 m, int q, int s, u64 &whole, u64 &fraction)
{
    const Power &t = powers().at[smin + s];
    // m 2^q with m normalised to [2^63, 2^64) times p 2^b: a product of 192
    // bits, p2 p1 p0, at the binary exponent q + b.
    u128 low = static_cast<u128>(m) * static_cast<u64>(t.p);
    u128 high = static_cast<u128>(m) * static_cast<u64>(t.p >> 64);
    u128 mid = high + (low >> 64);
    u64 p2 = static_cast<u64>(mid >> 64);
    u64 p1 = static_cast<u64>(mid);
    int k = -(q + t.b); // the product over 2^k is x 10^s
    if (k <= 128 || k >= 192)
        return false;
    int a = k - 128; // bits of p2 below the point
    whole = p2 >> a;
    fraction = (p2 << (64 - a)) | (p1 >> a);
    return true;
}

// The last `count` decimal digits of v, two at a time.
char *digits(char *at, u64 v, int count)
{
    static const char pairs[] = "00010203040506070809101112131415161718192021222324"
                                "25262728293031323334353637383940414243444546474849"
                                "50515253545556575859606162636465666768697071727374"
                                "75767778798081828384858687888990919293949596979899";
    int i = count;
    for (; i >= 2; i -= 2) {
        std::memcpy(at + i - 2, pairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (i == 1)
        at[0] = static_cast<char>('0' + v % 10);
    return at + count;
}

} // namespace

bool exponentform(fmt::detail::buffer<char> &out, double x)
{
    u64 bits;
    std::memcpy(&bits, &x, sizeof bits);
    bool negative = (bits >> 63) != 0;
    int field = static_cast<int>((bits >> 52) & 0x7ff);
    u64 m = bits & ((static_cast<u64>(1) << 52) - 1);
    if (field == 0x7ff)
        return false;
    // At most "-d.dddddde-ddd", written straight into the buffer.
    std::size_t start = out.size();
    out.try_reserve(start + 16);
    if (out.capacity() < start + 16)
        return false;
    char *text = out.data() + start;
    char *at = text;
    if (negative)
        *at++ = '-';
    if (field == 0 && m == 0) {
        std::memcpy(at, "0.000000e+00", 12);
        out.try_resize(start + static_cast<std::size_t>(at + 12 - text));
        return true;
    }
    int q = field == 0 ? -1074 : field - 1075;
    if (field != 0)
        m |= static_cast<u64>(1) << 52;
    // Normalised to 64 bits: x = m 2^q with m in [2^63, 2^64).
    int shift = __builtin_clzll(m);
    m <<= shift;
    q -= shift;
    // x lies in [2^(q+63), 2^(q+64)), so its decimal exponent is that of
    // 2^(q+63) or one more: floor(log10 2 (q + 63)) by an integer product.
    int e = ((q + 63) * 78913) >> 18;
    u64 whole = 0;
    u64 fraction = 0;
    if (!scaled(m, q, 6 - e, whole, fraction))
        return false;
    if (whole >= 10000000) {
        ++e;
        if (!scaled(m, q, 6 - e, whole, fraction))
            return false;
    }
    // The product lies below x 10^s by less than 2^-94, and the fraction's
    // cut bits by less than 2^-64: within two units of the half, the
    // rounding is not settled here.
    const u64 half = static_cast<u64>(1) << 63;
    if (fraction == half || fraction == half - 1)
        return false;
    if (fraction > half)
        ++whole;
    if (whole == 10000000) {
        whole = 1000000;
        ++e;
    }
    *at = static_cast<char>('0' + whole / 1000000);
    at[1] = '.';
    at = digits(at + 2, whole % 1000000, 6);
    *at++ = 'e';
    *at++ = e < 0 ? '-' : '+';
    int magnitude = e < 0 ? -e : e;
    at = digits(at, static_cast<u64>(magnitude), magnitude >= 100 ? 3 : 2);
    out.try_resize(start + static_cast<std::size_t>(at - text));
    return true;
}

} // namespace print
