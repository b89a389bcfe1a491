#include "engine/json/json_stream.h"

#include <simdjson.h>

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/json/json_rules.h"

namespace engine {

namespace od = simdjson::ondemand;

namespace {

// Deeper texts are left to the document reader, whose limit is the one that counts.
constexpr int kMaxDepth = 256;

// The key of a member when it has escapes; empty when it has none (and false on a fault).
bool EscapedKey(od::field& field, bool& escaped, std::string_view& key) {
    const char* raw = field.key().raw();
    escaped = false;
    for (const char* p = raw; *p != '"'; ++p)
        if (*p == '\\') {
            escaped = true;
            return field.unescaped_key().get(key) == simdjson::SUCCESS;
        }
    return true;
}

bool Check(od::value& value, int depth);

bool CheckMembers(od::object& object, int depth) {
    for (auto member : object) {
        if (member.error() != simdjson::SUCCESS) return false;
        od::field& field = member.value_unsafe();
        bool escaped;
        std::string_view key;
        if (!EscapedKey(field, escaped, key) || !Check(field.value(), depth + 1)) return false;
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
            od::number number;
            return value.get_number().get(number) == simdjson::SUCCESS;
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

[[gnu::always_inline]] inline bool NumberOf(od::value& value, od::number& number) {
    return value.get_number().get(number) == simdjson::SUCCESS;
}

inline std::int32_t IntOf(od::number& n) {
    switch (n.get_number_type()) {
        case od::number_type::signed_integer:
            return json_rules::IntFrom(n.get_int64());
        case od::number_type::unsigned_integer:
            return json_rules::IntFrom(n.get_uint64());
        case od::number_type::floating_point_number:
            break;
    }
    return json_rules::IntFrom(n.get_double());
}

inline float FloatOf(od::number& n) {
    switch (n.get_number_type()) {
        case od::number_type::signed_integer:
            return json_rules::FloatFrom(static_cast<double>(n.get_int64()));
        case od::number_type::unsigned_integer:
            return json_rules::FloatFrom(static_cast<double>(n.get_uint64()));
        case od::number_type::floating_point_number:
            break;
    }
    return json_rules::FloatFrom(n.get_double());
}

// The numbers charts mostly hold, read without the general number parser: an optional minus,
// at most fifteen digits with at most one point among them, no exponent, no leading zero before
// a digit, and only blanks up to the next token. The value is the one the general parser gives
// (an integer, or the digits divided by a power of ten, exact in a double). False for anything
// else, which the general parser reads and checks.
struct ShortNumber {
    std::int64_t digits = 0;
    int fraction = -1;  // digits after the point; -1 for an integer
};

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
            digits = digits * 10 + d;
            ++count;
            if (fraction >= 0) ++fraction;
        } else if (*p == '.' && fraction < 0 && count > 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (count == 0 || count > 15 || fraction == 0 || (*first == '0' && count > 1 && first[1] != '.'))
        return false;
    if (negative && digits == 0) return false;  // minus zero is the general parser's to read
    for (; p < end; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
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

// Fills one field from its member's value by the reading rules: a value of another JSON type
// reads as absent. False on a fault in the text.
inline bool Take(JsonField::Kind kind, void* place, od::value& value, int depth) {
    if (kind == JsonField::Kind::Float || kind == JsonField::Kind::Int32) {
        // Left unread here, the value is passed over by the member loop.
        ShortNumber n;
        if (ReadShortNumber(value.raw_json_token(), n)) {
            if (kind == JsonField::Kind::Float) {
                *static_cast<float*>(place) = FloatOf(n);
            } else {
                const std::int32_t v =
                    n.fraction < 0 ? json_rules::IntFrom(n.digits) : json_rules::IntFrom(ValueOf(n));
                std::memcpy(place, &v, sizeof(v));  // the field may be an enumeration
            }
            return true;
        }
    }
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    switch (kind) {
        case JsonField::Kind::Float: {
            od::number number;
            if (type != od::json_type::number) break;
            if (!NumberOf(value, number)) return false;
            *static_cast<float*>(place) = FloatOf(number);
            return true;
        }
        case JsonField::Kind::Int32: {
            od::number number;
            if (type != od::json_type::number) break;
            if (!NumberOf(value, number)) return false;
            const std::int32_t v = IntOf(number);
            std::memcpy(place, &v, sizeof(v));  // the field may be an enumeration
            return true;
        }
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
        bool escaped;
        std::string_view unescaped;
        if (!EscapedKey(field, escaped, unescaped)) {
            s.failed = true;
            return fallback;
        }
        const bool same = escaped ? unescaped == key : field.key().unsafe_is_equal(key);
        if (!same) continue;
        od::json_type type;
        od::number number;
        if (field.value().type().get(type) == simdjson::SUCCESS && type == od::json_type::number &&
            NumberOf(field.value(), number))
            result = IntOf(number);
        break;
    }
    bool rewound;
    if (s.object.reset().get(rewound) != simdjson::SUCCESS) s.failed = true;
    return result;
}

void JsonStream::Value::ReadFields(const JsonRecordLayout& layout, void* record, bool absentAlreadyEmpty) {
    State& s = state_;
    const auto& slots = layout.Slots();
    const std::size_t count = std::min<std::size_t>(slots.size(), 128);
    std::uint64_t assigned[2] = {};  // one bit per field
    auto* base = static_cast<unsigned char*>(record);
    if (s.Open()) {
        // As the document reader: each member looks for its field from just after the last match.
        std::size_t cursor = 0;
        for (auto member : s.object) {
            if (member.error() != simdjson::SUCCESS) {
                s.failed = true;
                break;
            }
            od::field& field = member.value_unsafe();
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
                bool escaped;
                std::string_view key;
                if (!EscapedKey(field, escaped, key)) {
                    s.failed = true;
                    break;
                }
                for (std::size_t i = 0; escaped && i < count; ++i)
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
        s.stage = State::Stage::Read;
    }
    if (absentAlreadyEmpty) return;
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
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<char>& buffer = impl_->padded;
    buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
    if (!text.empty()) std::memcpy(buffer.data(), text.data(), text.size());
    std::memset(buffer.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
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
