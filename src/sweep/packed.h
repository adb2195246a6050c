// What travels between the sweep's processes as bytes: written in one, in
// a worker or a rank, read in another in the order written. A row goes as
// its bytes, but for the converged solver's reason for a model without
// surface, a text of the program that lies at another address in a
// process not forked from this one: it goes as its text.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sweep/maxima.h"
#include "sweep/row.h"
#include "sweep/rowfields.h"

namespace sweep {

class Packed {
public:
    template <class T> void put(const T &x)
    {
        static_assert(std::is_trivially_copyable<T>::value, "sent as its bytes");
        bytes_.append(reinterpret_cast<const char *>(&x), sizeof x);
    }
    void put(const std::string &s)
    {
        put(static_cast<std::uint64_t>(s.size()));
        bytes_ += s;
    }
    template <class T> void put(const std::vector<T> &v)
    {
        put(static_cast<std::uint64_t>(v.size()));
        for (const T &x : v)
            put(x);
    }
    void put(const Row &r)
    {
        put<Row>(r);
        reason(r);
    }
    void put(const Maximum &m)
    {
        put<Maximum>(m);
        reason(m.best);
    }
    void put(const Maxima &m)
    {
        put(m.found);
        put(m.heaviest);
        put(m.end);
        put(m.all);
    }
    const std::string &bytes() const { return bytes_; }

private:
    void reason(const Row &r)
    {
        put(r.converged.failure != nullptr);
        put(std::string(r.converged.failure ? r.converged.failure : ""));
    }
    std::string bytes_;
};

class Unpacked {
public:
    explicit Unpacked(std::string_view bytes) : bytes_(bytes) {}
    template <class T> void get(T &x)
    {
        std::memcpy(&x, bytes_.data() + at_, sizeof x);
        at_ += sizeof x;
    }
    void get(std::string &s)
    {
        std::uint64_t n;
        get(n);
        s.assign(bytes_.substr(at_, n));
        at_ += n;
    }
    template <class T> void get(std::vector<T> &v)
    {
        std::uint64_t n;
        get(n);
        v.resize(n);
        for (T &x : v)
            get(x);
    }
    void get(Row &r)
    {
        get<Row>(r);
        reason(r);
    }
    void get(Maximum &m)
    {
        get<Maximum>(m);
        reason(m.best);
    }
    void get(Maxima &m)
    {
        get(m.found);
        get(m.heaviest);
        get(m.end);
        get(m.all);
    }

private:
    void reason(Row &r)
    {
        bool given;
        std::string text;
        get(given);
        get(text);
        r.converged.failure = given ? failuretext(text) : nullptr;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace sweep
