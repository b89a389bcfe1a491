#include "engine/json/json.h"

#include <simdjson.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace engine {

namespace dom = simdjson::dom;

// The public types keep simdjson's small handles (a document pointer and a tape index) in place,
// so that the game never sees simdjson's headers.
struct JsonAccess {
    template <class H>
    static void Store(unsigned char (&storage)[16], const H& handle) {
        static_assert(sizeof(H) <= sizeof(storage) && std::is_trivially_copyable_v<H>);
        std::memcpy(storage, &handle, sizeof(H));
    }
    template <class H>
    static H Load(const unsigned char (&storage)[16]) {
        std::array<unsigned char, sizeof(H)> bytes;
        std::memcpy(bytes.data(), storage, sizeof(H));
        return std::bit_cast<H>(bytes);
    }
    static JsonValue Make(const dom::element& e) {
        JsonValue v;
        Store(v.storage_, e);
        v.present_ = true;
        return v;
    }
    static dom::element Element(const JsonValue& v) { return Load<dom::element>(v.storage_); }
    static JsonValue::ElementIterator MakeElements(const dom::array::iterator& it) {
        JsonValue::ElementIterator out;
        Store(out.storage_, it);
        return out;
    }
    static JsonValue::MemberIterator MakeMembers(const dom::object::iterator& it) {
        JsonValue::MemberIterator out;
        Store(out.storage_, it);
        return out;
    }
    static dom::array::iterator Elements(const JsonValue::ElementIterator& it) {
        return Load<dom::array::iterator>(it.storage_);
    }
    static dom::object::iterator Members(const JsonValue::MemberIterator& it) {
        return Load<dom::object::iterator>(it.storage_);
    }
};

JsonType JsonValue::Type() const {
    if (!present_) return JsonType::None;
    switch (JsonAccess::Element(*this).type()) {
        case dom::element_type::ARRAY:
            return JsonType::Array;
        case dom::element_type::OBJECT:
            return JsonType::Object;
        case dom::element_type::INT64:
        case dom::element_type::UINT64:
        case dom::element_type::DOUBLE:
            return JsonType::Number;
        case dom::element_type::STRING:
            return JsonType::String;
        case dom::element_type::BOOL:
            return JsonType::Bool;
        case dom::element_type::NULL_VALUE:
            return JsonType::Null;
    }
    return JsonType::None;
}

bool JsonValue::IsInteger() const {
    if (!present_) return false;
    auto t = JsonAccess::Element(*this).type();
    return t == dom::element_type::INT64 || t == dom::element_type::UINT64;
}

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!present_) return {};
    dom::object object;
    if (JsonAccess::Element(*this).get_object().get(object) != simdjson::SUCCESS) return {};
    dom::element found;
    if (object.at_key(key).get(found) != simdjson::SUCCESS) return {};
    return JsonAccess::Make(found);
}

std::optional<double> JsonValue::AsNumber() const {
    if (!present_) return std::nullopt;
    dom::element e = JsonAccess::Element(*this);
    switch (e.type()) {
        case dom::element_type::INT64:
            return static_cast<double>(int64_t(e));
        case dom::element_type::UINT64:
            return static_cast<double>(uint64_t(e));
        case dom::element_type::DOUBLE:
            return double(e);
        default:
            return std::nullopt;
    }
}

std::optional<bool> JsonValue::AsBool() const {
    if (!present_) return std::nullopt;
    bool b;
    if (JsonAccess::Element(*this).get_bool().get(b) != simdjson::SUCCESS) return std::nullopt;
    return b;
}

std::optional<std::string_view> JsonValue::AsString() const {
    if (!present_) return std::nullopt;
    std::string_view s;
    if (JsonAccess::Element(*this).get_string().get(s) != simdjson::SUCCESS) return std::nullopt;
    return s;
}

std::int32_t JsonValue::GetInt(std::string_view key, std::int32_t fallback) const {
    JsonValue node = (*this)[key];
    if (!node.present_) return fallback;
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    dom::element e = JsonAccess::Element(node);
    switch (e.type()) {
        case dom::element_type::INT64: {
            auto v = int64_t(e);
            return v < lo ? lo : v > hi ? hi : static_cast<std::int32_t>(v);
        }
        case dom::element_type::UINT64: {
            auto v = uint64_t(e);
            return v > static_cast<std::uint64_t>(hi) ? hi : static_cast<std::int32_t>(v);
        }
        case dom::element_type::DOUBLE: {
            double v = std::trunc(double(e));
            // Out-of-range conversions are undefined, so clamp first.
            if (v <= static_cast<double>(lo)) return lo;
            if (v >= static_cast<double>(hi)) return hi;
            return static_cast<std::int32_t>(v);
        }
        default:
            return fallback;
    }
}

float JsonValue::GetFloat(std::string_view key, float fallback) const {
    std::optional<double> v = (*this)[key].AsNumber();
    if (!v) return fallback;
    constexpr double kMax = std::numeric_limits<float>::max();
    if (*v > kMax) return std::numeric_limits<float>::infinity();
    if (*v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(*v);
}

bool JsonValue::GetBool(std::string_view key, bool fallback) const {
    return (*this)[key].AsBool().value_or(fallback);
}

std::optional<std::string> JsonValue::GetString(std::string_view key) const {
    std::optional<std::string_view> s = (*this)[key].AsString();
    if (!s) return std::nullopt;
    return std::string(*s);
}

std::size_t JsonValue::Size() const {
    if (!present_) return 0;
    dom::element e = JsonAccess::Element(*this);
    dom::array array;
    if (e.get_array().get(array) == simdjson::SUCCESS) return array.size();
    dom::object object;
    if (e.get_object().get(object) == simdjson::SUCCESS) return object.size();
    return 0;
}

JsonValue::ElementRange JsonValue::Elements() const {
    dom::array array;
    if (!present_ || JsonAccess::Element(*this).get_array().get(array) != simdjson::SUCCESS) return {};
    return {JsonAccess::MakeElements(array.begin()), JsonAccess::MakeElements(array.end())};
}

JsonValue::MemberRange JsonValue::Members() const {
    dom::object object;
    if (!present_ || JsonAccess::Element(*this).get_object().get(object) != simdjson::SUCCESS) return {};
    return {JsonAccess::MakeMembers(object.begin()), JsonAccess::MakeMembers(object.end())};
}

std::string JsonValue::ToJSON() const {
    if (!present_) return "null";
    return simdjson::minify(JsonAccess::Element(*this));
}

JsonValue JsonValue::ElementIterator::operator*() const {
    return JsonAccess::Make(*JsonAccess::Elements(*this));
}

JsonValue::ElementIterator& JsonValue::ElementIterator::operator++() {
    auto it = JsonAccess::Elements(*this);
    ++it;
    JsonAccess::Store(storage_, it);
    return *this;
}

bool JsonValue::ElementIterator::operator==(const ElementIterator& other) const {
    return std::memcmp(storage_, other.storage_, sizeof(storage_)) == 0;
}

JsonMember JsonValue::MemberIterator::operator*() const {
    auto it = JsonAccess::Members(*this);
    return {it.key(), JsonAccess::Make(it.value())};
}

JsonValue::MemberIterator& JsonValue::MemberIterator::operator++() {
    auto it = JsonAccess::Members(*this);
    ++it;
    JsonAccess::Store(storage_, it);
    return *this;
}

bool JsonValue::MemberIterator::operator==(const MemberIterator& other) const {
    return std::memcmp(storage_, other.storage_, sizeof(storage_)) == 0;
}

struct JsonDocument::Impl {
    dom::parser parser;
    dom::element root;
    std::vector<char> padded;  // the text plus simdjson's padding, reused between parses
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;

namespace {
// "line L, column C" (both from 1) of a byte offset.
std::string Where(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

bool JsonDocument::Parse(std::string_view text) {
    parsed_ = false;
    error_.clear();
    std::vector<char>& buffer = impl_->padded;
    buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
    if (!text.empty()) std::memcpy(buffer.data(), text.data(), text.size());
    std::memset(buffer.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    simdjson::error_code code = impl_->parser.parse(buffer.data(), text.size(), false).get(impl_->root);
    if (code == simdjson::SUCCESS) {
        parsed_ = true;
        return true;
    }
    std::optional<std::size_t> at = FindJsonSyntaxError(text);
    error_ = (at ? Where(text, *at) : std::string("unknown position")) + ": " + simdjson::error_message(code);
    return false;
}

JsonValue JsonDocument::Root() const {
    return parsed_ ? JsonAccess::Make(impl_->root) : JsonValue{};
}

}  // namespace engine
