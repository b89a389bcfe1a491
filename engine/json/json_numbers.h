#pragma once

// The numbers of a JSON text as both one-pass readers read them (engine/json only): to the
// values the document reader gives, without going through its parse.

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/json/json_rules.h"

namespace engine::json_numbers {

// The numbers charts mostly hold, read quickly: an optional minus, at most fifteen digits with
// at most one point among them, no exponent, no leading zero before a digit, and only blanks up
// to the next token. The value is an integer or the digits divided by a power of ten, exact in a
// double, as the document reader rounds it.
struct ShortNumber {
    std::int64_t digits = 0;
    int fraction = -1;  // digits after the point; -1 for an integer
};

inline bool IsBlank(char c) {
    constexpr std::uint64_t kBlanks = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\r');
    const auto b = static_cast<unsigned char>(c);
    return b <= ' ' && ((kBlanks >> b) & 1);
}

// The short number that starts at `p`; gives where it ends, or none when the number there is
// not short (or no number).
inline const char* ScanShortNumber(const char* p, const char* const end, ShortNumber& out) {
    const bool negative = p < end && *p == '-';
    p += negative;
    const char* const first = p;
    std::int64_t digits = 0;
    int count = 0, fraction = -1;
    for (; p < end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - '0';
        if (d < 10) {
            if (++count > 15) return nullptr;
            digits = digits * 10 + d;
            if (fraction >= 0) ++fraction;
        } else if (*p == '.' && fraction < 0 && count > 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (count == 0 || fraction == 0 || (*first == '0' && count > 1 && first[1] != '.')) return nullptr;
    if (negative && digits == 0) return nullptr;  // minus zero is left to the general reading
    out.digits = negative ? -digits : digits;
    out.fraction = fraction;
    return p;
}

inline bool ReadShortNumber(std::string_view token, ShortNumber& out) {
    const char* const end = token.data() + token.size();
    ShortNumber n;
    const char* p = ScanShortNumber(token.data(), end, n);
    if (!p) return false;
    for (; p < end; ++p)
        if (!IsBlank(*p)) return false;
    out = n;
    return true;
}

inline double ValueOf(const ShortNumber& n) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return n.fraction < 0 ? static_cast<double>(n.digits)
                          : static_cast<double>(n.digits) / kPowers[n.fraction];
}

// The float of ValueOf(n) without its division, which holds up a record's reading: the product
// by the nearest double to the inverse power is within three units of the last place of the
// quotient, so unless it lies that near a point halfway between two floats it rounds to the
// same float; near one, the quotient decides.
inline float FloatOf(const ShortNumber& n) {
    static constexpr double kInverses[] = {1e-0, 1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                           1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
    // An integer is its digits times 1, exactly (no branch: integers and fractions alternate).
    const double product = static_cast<double>(n.digits) * kInverses[n.fraction < 0 ? 0 : n.fraction];
    // A double's last 29 bits are those a float drops; halfway is the top one of them alone.
    constexpr std::uint64_t kDropped = (std::uint64_t{1} << 29) - 1, kHalfway = std::uint64_t{1} << 28;
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(product) & kDropped;
    if (dropped - (kHalfway - 8) <= 16) return static_cast<float>(ValueOf(n));
    return static_cast<float>(product);
}

// A JSON number as the document reader holds it: a short one, or an integer of 64 bits (signed,
// or unsigned above the signed range), or a double.
struct Number {
    enum class Type { Short, Signed, Unsigned, Double } type = Type::Short;
    ShortNumber brief;
    // Set with the type that reads them; left unset, as a record's thousands of numbers are
    // almost all short.
    std::int64_t whole;
    std::uint64_t big;
    double real;
};

// Reads the number that a value's token (the value and the blanks up to the next token) holds,
// by the JSON grammar, to the value the document reader gives. False for a token that is no
// number and for one the document reader refuses (beyond 64 bits or beyond a double); a number
// it reads but this cannot (one that underflows) is false as well and left to it.
inline bool ReadNumber(std::string_view token, Number& n) {
    if (ReadShortNumber(token, n.brief)) {
        n.type = Number::Type::Short;
        return true;
    }
    const char* const begin = token.data();
    const char* end = begin + token.size();
    while (end > begin && IsBlank(end[-1])) --end;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = begin;
    if (p < end && *p == '-') ++p;
    if (p == end || !digit(*p)) return false;
    if (*p++ != '0')
        while (p < end && digit(*p)) ++p;
    bool integer = true;
    if (p < end && *p == '.') {
        integer = false;
        if (++p == end || !digit(*p)) return false;
        while (p < end && digit(*p)) ++p;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        integer = false;
        if (++p < end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !digit(*p)) return false;
        while (p < end && digit(*p)) ++p;
    }
    if (p != end) return false;
    if (integer) {
        if (const auto r = std::from_chars(begin, end, n.whole); r.ec == std::errc() && r.ptr == end) {
            n.type = Number::Type::Signed;
            return true;
        }
        const auto r = std::from_chars(begin, end, n.big);
        n.type = Number::Type::Unsigned;
        return *begin != '-' && r.ec == std::errc() && r.ptr == end;
    }
    const auto r = std::from_chars(begin, end, n.real);
    n.type = Number::Type::Double;
    return r.ec == std::errc() && r.ptr == end;
}

inline std::int32_t IntOf(const Number& n) {
    switch (n.type) {
        case Number::Type::Short:
            return n.brief.fraction < 0 ? json_rules::IntFrom(n.brief.digits)
                                        : json_rules::IntFrom(ValueOf(n.brief));
        case Number::Type::Signed:
            return json_rules::IntFrom(n.whole);
        case Number::Type::Unsigned:
            return json_rules::IntFrom(n.big);
        case Number::Type::Double:
            break;
    }
    return json_rules::IntFrom(n.real);
}

inline float FloatOf(const Number& n) {
    switch (n.type) {
        case Number::Type::Short:
            return FloatOf(n.brief);
        case Number::Type::Signed:
            return json_rules::FloatFrom(static_cast<double>(n.whole));
        case Number::Type::Unsigned:
            return json_rules::FloatFrom(static_cast<double>(n.big));
        case Number::Type::Double:
            break;
    }
    return json_rules::FloatFrom(n.real);
}

// True when a value's token starts a number (or no JSON value at all).
inline bool StartsNumber(std::string_view token) {
    return !token.empty() && (token[0] == '-' || (token[0] >= '0' && token[0] <= '9'));
}

// Puts a number into a Float or an Int32 field by the reading rules.
inline void Store(JsonField::Kind kind, void* place, const Number& n) {
    if (kind == JsonField::Kind::Float) {
        *static_cast<float*>(place) = FloatOf(n);
    } else {
        const std::int32_t v = IntOf(n);
        std::memcpy(place, &v, sizeof(v));  // the field may be an enumeration
    }
}

}  // namespace engine::json_numbers
