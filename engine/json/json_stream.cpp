#include "engine/json/json_stream.h"

#include <simdjson.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/json/json_rules.h"

namespace engine {

namespace od = simdjson::ondemand;

namespace {

// Deeper texts are left to the document reader, whose limit is the one that counts.
constexpr int kMaxDepth = 256;

// The key of a member, unescaped; false on a fault in its escapes.
bool KeyOf(od::field& field, std::string_view& key) {
    const char* raw = field.key().raw();
    const char* p = raw;
    for (; *p != '"'; ++p)
        if (*p == '\\') return field.unescaped_key().get(key) == simdjson::SUCCESS;
    key = std::string_view(raw, static_cast<std::size_t>(p - raw));
    return true;
}

// The numbers charts mostly hold, read quickly: an optional minus, at most fifteen digits with
// at most one point among them, no exponent, no leading zero before a digit, and only blanks up
// to the next token. The value is an integer or the digits divided by a power of ten, exact in a
// double, as the document reader rounds it.
struct ShortNumber {
    std::int64_t digits = 0;
    int fraction = -1;  // digits after the point; -1 for an integer
};

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool ReadShortNumber(std::string_view token, ShortNumber& out) {
    const char* p = token.data();
    const char* const end = p + token.size();
    const bool negative = p < end && *p == '-';
    p += negative;
    const char* const first = p;
    std::int64_t digits = 0;
    int count = 0, fraction = -1;
    for (; p < end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - '0';
        if (d < 10) {
            if (++count > 15) return false;
            digits = digits * 10 + d;
            if (fraction >= 0) ++fraction;
        } else if (*p == '.' && fraction < 0 && count > 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (count == 0 || fraction == 0 || (*first == '0' && count > 1 && first[1] != '.')) return false;
    if (negative && digits == 0) return false;  // minus zero is left to the general reading
    for (; p < end; ++p)
        if (!IsBlank(*p)) return false;
    out.digits = negative ? -digits : digits;
    out.fraction = fraction;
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
    if (n.fraction < 0) return static_cast<float>(static_cast<double>(n.digits));
    const double product = static_cast<double>(n.digits) * kInverses[n.fraction];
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
    std::int64_t whole = 0;
    std::uint64_t big = 0;
    double real = 0;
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

bool Check(od::value& value, int depth);

bool CheckMembers(od::object& object, int depth) {
    for (auto member : object) {
        if (member.error() != simdjson::SUCCESS) return false;
        od::field& field = member.value_unsafe();
        std::string_view key;
        if (!KeyOf(field, key) || !Check(field.value(), depth + 1)) return false;
    }
    return true;
}

// Reads through a value that no field takes, checking that it is JSON.
bool Check(od::value& value, int depth) {
    if (depth > kMaxDepth) return false;
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    switch (type) {
        case od::json_type::array: {
            od::array array;
            if (value.get_array().get(array) != simdjson::SUCCESS) return false;
            for (auto element : array) {
                if (element.error() != simdjson::SUCCESS) return false;
                od::value& item = element.value_unsafe();
                if (!Check(item, depth + 1)) return false;
            }
            return true;
        }
        case od::json_type::object: {
            od::object object;
            return value.get_object().get(object) == simdjson::SUCCESS && CheckMembers(object, depth);
        }
        case od::json_type::number: {
            Number number;
            return ReadNumber(value.raw_json_token(), number);
        }
        case od::json_type::string: {
            std::string_view text;
            return value.get_string().get(text) == simdjson::SUCCESS;
        }
        case od::json_type::boolean: {
            bool flag;
            return value.get_bool().get(flag) == simdjson::SUCCESS;
        }
        case od::json_type::null: {
            bool isNull = false;
            return value.is_null().get(isNull) == simdjson::SUCCESS && isNull;
        }
    }
    return false;
}

// Fills one field from its member's value by the reading rules: a value of another JSON type
// reads as absent. False on a fault in the text.
inline bool Take(JsonField::Kind kind, void* place, od::value& value, int depth) {
    if (kind == JsonField::Kind::Float || kind == JsonField::Kind::Int32) {
        // Left unread here, the value is passed over by the member loop.
        const std::string_view token = value.raw_json_token();
        if (!StartsNumber(token)) {
            json_rules::Clear(kind, place);
            return Check(value, depth);
        }
        Number n;
        if (!ReadNumber(token, n)) return false;
        if (kind == JsonField::Kind::Float) {
            *static_cast<float*>(place) = FloatOf(n);
        } else {
            const std::int32_t v = IntOf(n);
            std::memcpy(place, &v, sizeof(v));  // the field may be an enumeration
        }
        return true;
    }
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    switch (kind) {
        case JsonField::Kind::Float:
        case JsonField::Kind::Int32:
            break;
        case JsonField::Kind::Bool: {
            bool flag;
            if (type != od::json_type::boolean) break;
            if (value.get_bool().get(flag) != simdjson::SUCCESS) return false;
            *static_cast<bool*>(place) = flag;
            return true;
        }
        case JsonField::Kind::Text: {
            std::string_view text;
            if (type != od::json_type::string) break;
            if (value.get_string().get(text) != simdjson::SUCCESS) return false;
            *static_cast<std::optional<std::string>*>(place) = std::string(text);
            return true;
        }
    }
    json_rules::Clear(kind, place);
    return Check(value, depth);
}

}  // namespace

struct JsonStream::Impl {
    od::parser parser;
    std::vector<char> padded;  // the text plus simdjson's padding, reused between passes
};

struct JsonStream::Value::State {
    od::value value;
    od::object object;
    int depth = 0;
    bool& failed;
    enum class Stage { Untouched, Opened, Read } stage = Stage::Untouched;

    // The value as an object, opened once; false for any other value.
    bool Open() {
        if (stage == Stage::Opened) return true;
        if (stage == Stage::Read || failed) return false;
        od::json_type type;
        if (value.type().get(type) != simdjson::SUCCESS) {
            failed = true;
            return false;
        }
        if (type != od::json_type::object) return false;
        if (value.get_object().get(object) != simdjson::SUCCESS) {
            failed = true;
            return false;
        }
        stage = Stage::Opened;
        return true;
    }

    // Checks what the reader left of the value.
    void Finish() {
        if (failed) return;
        if (stage == Stage::Untouched && !Check(value, depth)) failed = true;
        if (stage == Stage::Opened && !CheckMembers(object, depth)) failed = true;
        stage = Stage::Read;
    }
};

std::int32_t JsonStream::Value::PeekInt(std::string_view key, std::int32_t fallback) {
    State& s = state_;
    if (!s.Open()) return fallback;
    std::int32_t result = fallback;
    for (auto member : s.object) {
        if (member.error() != simdjson::SUCCESS) {
            s.failed = true;
            return fallback;
        }
        od::field& field = member.value_unsafe();
        std::string_view name;
        if (!KeyOf(field, name)) {
            s.failed = true;
            return fallback;
        }
        if (name != key) continue;
        const std::string_view token = field.value().raw_json_token();
        Number number;
        if (StartsNumber(token)) {
            if (ReadNumber(token, number))
                result = IntOf(number);
            else
                s.failed = true;
        }
        break;
    }
    bool rewound;
    if (s.object.reset().get(rewound) != simdjson::SUCCESS) s.failed = true;
    return result;
}

void JsonStream::Value::ReadFields(const JsonRecordLayout& layout, void* record, bool absentAlreadyEmpty) {
    Fill({&layout, record, absentAlreadyEmpty}, nullptr);
}

struct JsonStream::Value::Chooser {
    std::string_view kindKey;
    ChooseCall call;
    void* context;
};

void JsonStream::Value::ReadChosenBy(std::string_view kindKey, ChooseCall call, void* context) {
    const Chooser chooser{kindKey, call, context};
    if (state_.Open()) {
        Fill({}, &chooser);
        return;
    }
    const Choice choice = call(context, 0);
    if (choice.layout) ReadFields(*choice.layout, choice.record, choice.absentAlreadyEmpty);
}

// Fills the chosen record, or with a chooser, the record it chooses by the first member (which
// then is the kind, a number); when the first member is another, the kind is looked for first.
void JsonStream::Value::Fill(Choice choice, const Chooser* chooser) {
    State& s = state_;
    const JsonRecordLayout::Slot* slots = nullptr;
    std::size_t count = 0;
    auto* base = static_cast<unsigned char*>(choice.record);
    auto choose = [&](const Choice& chosen) {
        choice = chosen;
        slots = choice.layout ? choice.layout->Slots().data() : nullptr;
        count = choice.layout ? std::min<std::size_t>(choice.layout->Slots().size(), 128) : 0;
        base = static_cast<unsigned char*>(choice.record);
    };
    choose(choice);
    std::uint64_t assigned[2] = {};  // one bit per field
    if (s.Open()) {
        // As the document reader: each member looks for its field from just after the last match.
        std::size_t cursor = 0;
        bool kindRead = chooser == nullptr, rewind = false;
        for (auto member : s.object) {
            if (member.error() != simdjson::SUCCESS) {
                s.failed = true;
                break;
            }
            od::field& field = member.value_unsafe();
            if (!kindRead) {
                kindRead = true;
                std::string_view key;
                if (!KeyOf(field, key)) {
                    s.failed = true;
                    break;
                }
                const std::string_view token = field.value().raw_json_token();
                Number number;
                if (key != chooser->kindKey || !StartsNumber(token)) {
                    rewind = true;
                    break;
                }
                if (!ReadNumber(token, number)) {
                    s.failed = true;
                    break;
                }
                const std::int32_t kind = IntOf(number);
                choose(chooser->call(chooser->context, kind));
                // The kind is a field of the record like any other.
                for (std::size_t i = 0; i < count; ++i) {
                    if (!slots[i].Matches(key)) continue;
                    void* place = base + slots[i].offset;
                    switch (slots[i].kind) {
                        case JsonField::Kind::Int32:
                            std::memcpy(place, &kind, sizeof(kind));
                            break;
                        case JsonField::Kind::Float:
                            *static_cast<float*>(place) = FloatOf(number);
                            break;
                        default:
                            json_rules::Clear(slots[i].kind, place);
                    }
                    assigned[i / 64] |= std::uint64_t{1} << (i % 64);
                    cursor = i + 1;
                    break;
                }
                continue;
            }
            if (!choice.layout) {
                std::string_view key;
                if (!KeyOf(field, key) || !Check(field.value(), s.depth + 1)) {
                    s.failed = true;
                    break;
                }
                continue;
            }
            const char* raw = field.key().raw();
            std::size_t found = count;
            for (std::size_t step = 0, i = cursor; step < count; ++step, ++i) {
                if (i == count) i = 0;
                if (slots[i].MatchesRaw(raw)) {
                    found = i;
                    break;
                }
            }
            if (found == count) {
                std::string_view key;
                if (!KeyOf(field, key)) {
                    s.failed = true;
                    break;
                }
                for (std::size_t i = 0; i < count; ++i)
                    if (slots[i].Matches(key)) {
                        found = i;
                        break;
                    }
            }
            const std::uint64_t bit = std::uint64_t{1} << (found % 64);
            const bool take = found < count && !(assigned[found / 64] & bit);
            if (!(take ? Take(slots[found].kind, base + slots[found].offset, field.value(), s.depth + 1)
                       : Check(field.value(), s.depth + 1))) {
                s.failed = true;
                break;
            }
            if (take) {
                assigned[found / 64] |= bit;
                cursor = found + 1;
            }
        }
        if (rewind && !s.failed) {
            bool rewound;
            if (s.object.reset().get(rewound) != simdjson::SUCCESS) {
                s.failed = true;
                return;
            }
            const Choice chosen = chooser->call(chooser->context, PeekInt(chooser->kindKey));
            if (chosen.layout) ReadFields(*chosen.layout, chosen.record, chosen.absentAlreadyEmpty);
            return;
        }
        s.stage = State::Stage::Read;
    }
    if (choice.absentAlreadyEmpty || !choice.layout) return;
    for (std::size_t i = 0; i < count; ++i)
        if (!(assigned[i / 64] & (std::uint64_t{1} << (i % 64))))
            json_rules::Clear(slots[i].kind, base + slots[i].offset);
}

void JsonStream::Value::ForEachElement(ElementCall call, void* context) {
    State& s = state_;
    if (s.failed || s.stage != State::Stage::Untouched) return;
    od::json_type type;
    if (s.value.type().get(type) != simdjson::SUCCESS) {
        s.failed = true;
        return;
    }
    if (type != od::json_type::array) return;
    od::array array;
    if (s.value.get_array().get(array) != simdjson::SUCCESS || s.depth + 1 > kMaxDepth) {
        s.failed = true;
        return;
    }
    s.stage = State::Stage::Read;
    for (auto element : array) {
        if (element.error() != simdjson::SUCCESS) {
            s.failed = true;
            return;
        }
        State item{.value = std::move(element).value_unsafe(), .depth = s.depth + 1, .failed = s.failed};
        Value v(item);
        call(context, v);
        item.Finish();
        if (s.failed) return;
    }
}

JsonStream::JsonStream() : impl_(std::make_unique<Impl>()) {}
JsonStream::~JsonStream() = default;

bool JsonStream::Run(std::string_view text, MemberCall call, void* context) {
    std::vector<char>& buffer = impl_->padded;
    text = json_rules::PadInto(buffer, text);
    od::document document;
    od::object root;
    if (impl_->parser.iterate(buffer.data(), text.size(), buffer.size()).get(document) != simdjson::SUCCESS)
        return false;
    od::json_type type;
    if (document.type().get(type) != simdjson::SUCCESS || type != od::json_type::object ||
        document.get_object().get(root) != simdjson::SUCCESS)
        return false;
    bool failed = false;
    for (auto member : root) {
        if (member.error() != simdjson::SUCCESS) return false;
        od::field& field = member.value_unsafe();
        std::string_view key;
        if (field.unescaped_key().get(key) != simdjson::SUCCESS) return false;
        Value::State state{.value = std::move(field.value()), .depth = 1, .failed = failed};
        Value value(state);
        call(context, key, value);
        state.Finish();
        if (failed) return false;
    }
    // Nothing may follow the root object.
    return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

}  // namespace engine
