// The hand scan of a one-pass read. It reads what charts hold (plain strings, numbers, literals,
// flat records) and checks every value it passes over; on a fault, and on what it leaves to
// On Demand (an escape, a record that is no object or whose kind is not its first member,
// nesting beyond the one-pass depth), it gives up and the pass starts over.
#include <simdjson.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "engine/json/json_numbers.h"
#include "engine/json/json_record_fill.h"
#include "engine/json/json_rules.h"
#include "engine/json/json_stream.h"

namespace engine {

using namespace json_numbers;

static_assert(std::endian::native == std::endian::little, "the string scan reads eight bytes at once");

// Where the scan is; once it gives up, every step fails.
struct JsonStream::Value::Scanning {
    const char* p;
    const char* end;
    int depth;
    bool& gaveUp;
    bool read = false;  // the value has been read through

    bool GiveUp() {
        gaveUp = true;
        return false;
    }
    void SkipBlanks() {
        while (p < end && static_cast<unsigned char>(*p) <= ' ' && IsBlank(*p)) ++p;
    }
    // Past the next byte when it is `c`.
    bool Eat(char c) {
        if (p == end || *p != c) return false;
        ++p;
        return true;
    }
    bool At(char c) const { return p < end && *p == c; }
};

namespace {

using Scanning = JsonStream::Value::Scanning;

constexpr int kMaxDepth = json_rules::kOnePassDepth;
constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;

// The high bit of each of the eight bytes that ends a plain run of a string: a quote, a
// backslash, a control byte or one beyond ASCII. Exact up to the first such byte, which is the
// one that counts.
inline std::uint64_t Stops(std::uint64_t v) {
    const std::uint64_t quote = v ^ (kOnes * '"'), backslash = v ^ (kOnes * '\\');
    return ((quote - kOnes) | (backslash - kOnes) | (v - kOnes * 0x20) | v) & kHighs;
}

inline std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline bool Plain(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b < 0x80 && b != '"' && b != '\\';
}

inline const char* NextStop(const char* p, const char* end) {
    for (; end - p >= 8; p += 8)
        if (const std::uint64_t stops = Stops(Load8(p))) return p + std::countr_zero(stops) / 8;
    while (p < end && Plain(*p)) ++p;
    return p;
}

// A string at its opening quote, holding no escape; `text` is what it holds.
bool ScanString(Scanning& s, std::string_view& text) {
    const char* const start = ++s.p;
    bool beyondAscii = false;
    for (;;) {
        s.p = NextStop(s.p, s.end);
        if (s.p == s.end) return s.GiveUp();
        const auto b = static_cast<unsigned char>(*s.p);
        if (b == '"') break;
        if (b < 0x80) return s.GiveUp();  // an escape or a control byte
        beyondAscii = true;
        ++s.p;
    }
    text = std::string_view(start, static_cast<std::size_t>(s.p - start));
    ++s.p;
    return !beyondAscii || simdjson::validate_utf8(text.data(), text.size()) || s.GiveUp();
}

bool ScanWord(Scanning& s, std::string_view word) {
    if (static_cast<std::size_t>(s.end - s.p) < word.size() ||
        std::memcmp(s.p, word.data(), word.size()) != 0)
        return s.GiveUp();
    s.p += word.size();
    return true;
}

inline bool StartsNumber(const Scanning& s) {
    return s.p < s.end && (*s.p == '-' || (*s.p >= '0' && *s.p <= '9'));
}

// True for the bytes a JSON number is written with.
inline bool NumberByte(char c) {
    static constexpr auto kNumberBytes = [] {
        std::array<bool, 256> bytes{};
        for (const char b : std::string_view("0123456789.-+eE")) bytes[static_cast<unsigned char>(b)] = true;
        return bytes;
    }();
    return kNumberBytes[static_cast<unsigned char>(c)];
}

// How many digits the eight bytes of v start with (the first byte first).
[[gnu::always_inline]] inline int LeadingDigits(std::uint64_t v) {
    constexpr std::uint64_t kNibbles = 0xF0F0F0F0F0F0F0F0, kThrees = 0x3030303030303030;
    // A byte is a digit when its high nibble is 3, and still is once 6 is added to it; a
    // carry out of a byte beyond 0xF9 only reaches bytes past the first that is no digit.
    const std::uint64_t other =
        ((v & kNibbles) ^ kThrees) | (((v + 0x0606060606060606) & kNibbles) ^ kThrees);
    const std::uint64_t nonzero = (((other & ~kHighs) + ~kHighs) | other) & kHighs;
    return nonzero ? std::countr_zero(nonzero) / 8 : 8;
}

// The value of the first `n` (1 to 8) bytes of v, all digits, the first the most significant.
[[gnu::always_inline]] inline std::int64_t DigitsValue(std::uint64_t v, int n) {
    // The bytes after them (and their borrows) go out at the top; zeros come in as leading digits.
    v = (v - 0x3030303030303030) << (8 * (8 - n));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
        32;
    return static_cast<std::int64_t>(v);
}

// A short number as ScanShortNumber reads it, eight digits at a time; false when it is no such
// number (or near the text's end), for the byte-wise reading to decide.
[[gnu::always_inline]] inline bool ScanShortQuickly(Scanning& s, ShortNumber& out) {
    static constexpr std::int64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    const char* p = s.p;
    if (s.end - p < 20) return false;
    const bool negative = *p == '-';
    p += negative;
    const std::uint64_t head = Load8(p);
    const int whole = LeadingDigits(head);
    if (whole == 0 || whole == 8 || (*p == '0' && whole > 1)) return false;
    std::int64_t digits = DigitsValue(head, whole);
    p += whole;
    int fraction = -1;
    if (*p == '.') {
        const std::uint64_t tail = Load8(p + 1);
        fraction = LeadingDigits(tail);
        if (fraction == 0 || fraction == 8 || whole + fraction > 15) return false;
        digits = digits * kPowers[fraction] + DigitsValue(tail, fraction);
        p += 1 + fraction;
    }
    if (NumberByte(*p) || (negative && digits == 0)) return false;
    out.digits = negative ? -digits : digits;
    out.fraction = fraction;
    s.p = p;
    return true;
}

// The numbers the quick readings leave: byte by byte, then by the JSON grammar.
bool ScanOtherNumber(Scanning& s, Number& n) {
    if (const char* after = ScanShortNumber(s.p, s.end, n.brief);
        after && (after == s.end || !NumberByte(*after))) {
        n.type = Number::Type::Short;
        s.p = after;
        return true;
    }
    const char* const start = s.p;
    while (s.p < s.end && NumberByte(*s.p)) ++s.p;
    return ReadNumber(std::string_view(start, static_cast<std::size_t>(s.p - start)), n) || s.GiveUp();
}

[[gnu::always_inline]] inline bool ScanNumber(Scanning& s, Number& n) {
    // Most numbers of a chart are a single digit, and many one digit after the point.
    if (s.end - s.p >= 4) {
        const unsigned digit = static_cast<unsigned char>(s.p[0]) - '0';
        if (digit < 10 && !NumberByte(s.p[1])) {
            n.type = Number::Type::Short;
            n.brief = {digit, -1};
            ++s.p;
            return true;
        }
        const unsigned tenth = static_cast<unsigned char>(s.p[2]) - '0';
        if (digit < 10 && s.p[1] == '.' && tenth < 10 && !NumberByte(s.p[3])) {
            n.type = Number::Type::Short;
            n.brief = {digit * 10 + tenth, 1};
            s.p += 3;
            return true;
        }
    }
    if (ScanShortQuickly(s, n.brief)) {
        n.type = Number::Type::Short;
        return true;
    }
    return ScanOtherNumber(s, n);
}

// The field of a record's member whose key, at its opening quote, is one of the fields' plain
// keys, matched against the text from the field after the last match on (Size() for none):
// for a chart's records, this finds the key before the text is looked at byte by byte.
std::size_t ScanKnownKey(Scanning& s, const json_rules::RecordFill& fill, std::string_view& key) {
    const char* const raw = s.p + 1;
    const auto left = static_cast<std::size_t>(s.end - raw);
    auto matches = [&](const JsonRecordLayout::Slot& slot) {
        return slot.plain && slot.key.size() + 8 <= left && slot.MatchesRaw(raw);
    };
    std::size_t i = fill.Expected();
    if (i == fill.Size() || !matches(fill.SlotAt(i))) i = fill.Find(matches);
    if (i == fill.Size()) return i;
    key = fill.SlotAt(i).key;
    s.p = raw + key.size() + 1;
    return i;
}

// An object at its opening brace; `member(key)` reads each member's value. `quickKey(key)`
// may read a key before the plain scan does.
template <class F, class Q>
bool ScanMembers(Scanning& s, F&& member, Q&& quickKey) {
    ++s.p;
    s.SkipBlanks();
    if (s.Eat('}')) return true;
    for (;;) {
        std::string_view key;
        if (!s.At('"')) return s.GiveUp();
        if (!quickKey(key) && !ScanString(s, key)) return false;
        if (!s.Eat(':')) {
            s.SkipBlanks();
            if (!s.Eat(':')) return s.GiveUp();
        }
        s.SkipBlanks();
        if (!member(key)) return false;
        if (!s.Eat(',')) {
            s.SkipBlanks();
            if (!s.Eat(',')) return s.Eat('}') || s.GiveUp();
        }
        s.SkipBlanks();
    }
}
template <class F>
bool ScanMembers(Scanning& s, F&& member) {
    return ScanMembers(s, std::forward<F>(member), [](std::string_view&) { return false; });
}

// An array at its opening bracket; `element()` reads each element.
template <class F>
bool ScanItems(Scanning& s, F&& element) {
    ++s.p;
    s.SkipBlanks();
    if (s.Eat(']')) return true;
    for (;;) {
        if (!element()) return false;
        s.SkipBlanks();
        if (s.Eat(',')) {
            s.SkipBlanks();
            continue;
        }
        return s.Eat(']') || s.GiveUp();
    }
}

// Passes over a value that no field takes, checking that it is JSON.
bool SkipValue(Scanning& s, int depth) {
    if (depth > kMaxDepth || s.p == s.end) return s.GiveUp();
    switch (*s.p) {
        case '"': {
            std::string_view text;
            return ScanString(s, text);
        }
        case 't':
            return ScanWord(s, "true");
        case 'f':
            return ScanWord(s, "false");
        case 'n':
            return ScanWord(s, "null");
        case '{':
            return ScanMembers(s, [&](std::string_view) { return SkipValue(s, depth + 1); });
        case '[':
            return ScanItems(s, [&] { return SkipValue(s, depth + 1); });
        default: {
            Number n;
            return ScanNumber(s, n);
        }
    }
}

// Fills one field from its member's value by the reading rules: a value of another JSON type
// reads as absent.
bool Take(JsonField::Kind kind, void* place, Scanning& s, int depth) {
    switch (kind) {
        case JsonField::Kind::Float:
        case JsonField::Kind::Int32: {
            if (!StartsNumber(s)) break;
            // A single digit, the commonest number of a chart, goes straight into its field.
            if (const unsigned digit = static_cast<unsigned char>(*s.p) - '0';
                digit < 10 && s.end - s.p >= 2 && !NumberByte(s.p[1])) {
                if (kind == JsonField::Kind::Float) {
                    *static_cast<float*>(place) = static_cast<float>(digit);
                } else {
                    const auto v = static_cast<std::int32_t>(digit);
                    std::memcpy(place, &v, sizeof(v));
                }
                ++s.p;
                return true;
            }
            Number n;
            if (!ScanNumber(s, n)) return false;
            Store(kind, place, n);
            return true;
        }
        case JsonField::Kind::Bool:
            if (s.At('t') || s.At('f')) {
                const bool flag = *s.p == 't';
                *static_cast<bool*>(place) = flag;
                return ScanWord(s, flag ? "true" : "false");
            }
            break;
        case JsonField::Kind::Text:
            if (s.At('"')) {
                std::string_view text;
                if (!ScanString(s, text)) return false;
                *static_cast<std::optional<std::string>*>(place) = std::string(text);
                return true;
            }
            break;
    }
    json_rules::Clear(kind, place);
    return SkipValue(s, depth);
}

}  // namespace

void JsonStream::Value::ScanFill(Choice choice, const Chooser* chooser) {
    Scanning& s = *scan_;
    if (s.gaveUp) return;
    const bool object = !s.read && s.At('{');
    if (chooser && !object) {
        s.GiveUp();
        return;
    }
    json_rules::RecordFill fill(choice.layout, choice.record, choice.absentAlreadyEmpty);
    if (object) {
        s.read = true;
        bool kindRead = chooser == nullptr;
        const int depth = s.depth + 1;
        std::size_t expected = 0;  // the field ScanKnownKey found for the member's key
        ScanMembers(
            s,
            [&](std::string_view key) {
                if (!kindRead) {
                    kindRead = true;
                    if (key != chooser->kindKey || !StartsNumber(s)) return s.GiveUp();
                    Number number;
                    if (!ScanNumber(s, number)) return false;
                    const std::int32_t kind = IntOf(number);
                    const Choice chosen = chooser->call(chooser->context, kind);
                    fill.Choose(chosen.layout, chosen.record, chosen.absentAlreadyEmpty);
                    fill.TakeKind(key, kind, number);
                    return true;
                }
                if (!fill.HasLayout()) return SkipValue(s, depth);
                const std::size_t found = expected < fill.Size() ? expected : fill.FindKey(key);
                return fill.Open(found) ? Take(fill.KindOf(found), fill.Take(found), s, depth)
                                        : SkipValue(s, depth);
            },
            [&](std::string_view& key) {
                expected = kindRead ? ScanKnownKey(s, fill, key) : fill.Size();
                return expected < fill.Size();
            });
        if (!kindRead) s.GiveUp();  // a record without members
        if (s.gaveUp) return;
    }
    fill.ClearAbsent();
}

void JsonStream::Value::ScanElements(ElementCall call, void* context) {
    Scanning& s = *scan_;
    if (s.gaveUp || s.read || !s.At('[')) return;
    if (s.depth + 1 > kMaxDepth) {
        s.GiveUp();
        return;
    }
    s.read = true;
    ScanItems(s, [&] {
        Scanning item{.p = s.p, .end = s.end, .depth = s.depth + 1, .gaveUp = s.gaveUp};
        Value value(item);
        call(context, value);
        if (!item.gaveUp && !item.read) SkipValue(item, item.depth);
        s.p = item.p;
        return !s.gaveUp;
    });
}

bool JsonStream::Scan(std::string_view text, MemberCall call, void* context) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    bool gaveUp = false;
    Value::Scanning s{.p = text.data(), .end = text.data() + text.size(), .depth = 0, .gaveUp = gaveUp};
    s.SkipBlanks();
    if (!s.At('{')) return false;
    const bool read = ScanMembers(s, [&](std::string_view key) {
        Value::Scanning member{.p = s.p, .end = s.end, .depth = 1, .gaveUp = gaveUp};
        Value value(member);
        call(context, key, value);
        if (!gaveUp && !member.read) SkipValue(member, member.depth);
        s.p = member.p;
        return !gaveUp;
    });
    s.SkipBlanks();
    return read && !gaveUp && s.p == s.end;
}

}  // namespace engine
