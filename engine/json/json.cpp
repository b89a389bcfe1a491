/*
 * Wraps simdjson's DOM so that callers see only small value handles. Parsing copies the text into
 * a padded buffer and builds the tree inside the document's own parser; the root handle points
 * into that parser, and lookups and iteration hand out further handles into it. They therefore
 * hold only until the next parse or the end of the document, while text taken as std::string is a
 * copy. Reads of an absent value or of the wrong type give an absent value, none, a default or the
 * caller's fallback instead of an error. Whole records are filled by one routine that walks an
 * object's members once and matches them to a field table.
 */
#include "engine/json/json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/json/json_rules.h"

namespace engine {

namespace dom = simdjson::dom;
using namespace json_rules;

// The public types keep simdjson's small handles (a document pointer and a tape index) in place,
// so that the game never sees simdjson's headers.
struct JsonAccess {
    // A handle that outgrows the 16 bytes, or stops being trivially copyable, fails to compile
    // here rather than corrupting its neighbours. Bytes beyond sizeof(H) are left as they were.
    template <class H>
    static void Store(unsigned char (&storage)[16], const H& handle) {
        static_assert(sizeof(H) <= sizeof(storage) && std::is_trivially_copyable_v<H>);
        std::memcpy(storage, &handle, sizeof(H));
    }
    template <class H>
    static H Load(const unsigned char (&storage)[16]) {
        // Going through a byte array gives an H without default-constructing one and without
        // treating the storage as an H in place.
        std::array<unsigned char, sizeof(H)> bytes;
        std::memcpy(bytes.data(), storage, sizeof(H));
        return std::bit_cast<H>(bytes);
    }
    // Setting present_ is what tells a real value from a default-constructed JsonValue; the
    // readers test it before they use the handle.
    static JsonValue Make(const dom::element& e) {
        JsonValue v;
        Store(v.storage_, e);
        v.present_ = true;
        return v;
    }
    // The result means something only when present_ is true. Both ReadFields load it first, but
    // pass nullptr on for an absent value.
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

// None means there is no value at all, while Null is a JSON null that stands in the text.
// simdjson's three number types become one.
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

// Goes by how the number was written, not by its value: 3 is an integer, 3.0 and 3e0 are not.
// UINT64 covers positives too large for int64, such as 9223372036854775808.
bool JsonValue::IsInteger() const {
    if (!present_) return false;
    auto t = JsonAccess::Element(*this).type();
    return t == dom::element_type::INT64 || t == dom::element_type::UINT64;
}

// A missing key and a value that is not an object both give an absent value, so lookups can be
// chained: v["a"]["b"] needs no check in between. The search is linear and the first of duplicate
// keys wins, as in ReadMembers.
JsonValue JsonValue::operator[](std::string_view key) const {
    if (!present_) return {};
    dom::object object;
    if (JsonAccess::Element(*this).get_object().get(object) != simdjson::SUCCESS) return {};
    dom::element found;
    if (object.at_key(key).get(found) != simdjson::SUCCESS) return {};
    return JsonAccess::Make(found);
}

// The switch picks the cast that fits the stored type, since simdjson's casts throw on any other.
// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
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

// The view points into the parser's memory and dies with the next Parse; use ToString for text
// that must last longer.
std::optional<std::string_view> JsonValue::AsString() const {
    if (!present_) return std::nullopt;
    std::string_view s;
    if (JsonAccess::Element(*this).get_string().get(s) != simdjson::SUCCESS) return std::nullopt;
    return s;
}

// The fallback covers a missing key as well as a member that is not a number, JSON null included.
std::int32_t JsonValue::GetInt(std::string_view key, std::int32_t fallback) const {
    return (*this)[key].ToInt(fallback);
}

float JsonValue::GetFloat(std::string_view key, float fallback) const {
    return (*this)[key].ToFloat(fallback);
}

bool JsonValue::GetBool(std::string_view key, bool fallback) const {
    return (*this)[key].ToBool(fallback);
}

// None for a missing key or a non-string; an empty string in the text is still a value.
std::optional<std::string> JsonValue::GetString(std::string_view key) const {
    return (*this)[key].ToString();
}

std::optional<std::string> JsonValue::ToString() const {
    std::optional<std::string_view> s = AsString();
    if (!s) return std::nullopt;
    return std::string(*s);
}

namespace {

// Keys are short; comparing them in place beats a call to memcmp for each.
inline bool SameKey(std::string_view a, std::string_view b) {
    // Equal lengths are established first, which keeps both pointers in range in the loops below.
    std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    // Eight bytes at a time, then the rest singly: an 11-byte key takes one word comparison and up
    // to three byte comparisons. The memcpy calls allow for keys that are not aligned.
    for (; n >= 8; n -= 8, p += 8, q += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, q, 8);
        if (x != y) return false;
    }
    for (; n > 0; --n)
        if (*p++ != *q++) return false;
    return true;
}

// The reading rules on a member's value, with simdjson's inline accessors.
std::int32_t IntOf(const dom::element& e) {
    // Each case has already proved the type, so value_unsafe may skip the error check. A
    // non-number gives 0 here; ToInt tests for that beforehand to return its fallback instead.
    switch (e.type()) {
        case dom::element_type::INT64:
            return IntFrom(e.get_int64().value_unsafe());
        case dom::element_type::UINT64:
            return IntFrom(e.get_uint64().value_unsafe());
        case dom::element_type::DOUBLE:
            return IntFrom(e.get_double().value_unsafe());
        default:
            return 0;
    }
}

float FloatOf(const dom::element& e) {
    switch (e.type()) {
        case dom::element_type::INT64:
            return FloatFrom(static_cast<double>(e.get_int64().value_unsafe()));
        case dom::element_type::UINT64:
            return FloatFrom(static_cast<double>(e.get_uint64().value_unsafe()));
        case dom::element_type::DOUBLE:
            return FloatFrom(e.get_double().value_unsafe());
        default:
            return 0;
    }
}

inline void Assign(JsonField::Kind kind, void* value, const dom::element* e) {
    // No member for this field: it is emptied according to its kind. A member of the wrong type
    // also overwrites the field, with 0, false or none, and never keeps the old value.
    if (!e) {
        Clear(kind, value);
        return;
    }
    // `value` must point to the type that `kind` names, as the casts below take it on trust.
    switch (kind) {
        case JsonField::Kind::Float:
            *static_cast<float*>(value) = FloatOf(*e);
            break;
        case JsonField::Kind::Int32: {
            const std::int32_t v = IntOf(*e);
            std::memcpy(value, &v, sizeof(v));  // the field may be an enumeration
            break;
        }
        case JsonField::Kind::Bool:
            *static_cast<bool*>(value) = e->type() == dom::element_type::BOOL && e->get_bool().value_unsafe();
            break;
        case JsonField::Kind::Text: {
            auto& text = *static_cast<std::optional<std::string>*>(value);
            if (e->type() == dom::element_type::STRING) {
                text = std::string(e->get_string().value_unsafe());
            } else {
                text.reset();
            }
            break;
        }
    }
}

// Fills each of `count` fields from the member with its key, in one pass over the members of
// `node`; `matches(i, key)` says whether field i has that key, `place(i)` is where it lives.
// Fields without a member get 0, false or none unless `fillAbsent` is false.
template <class Kinds, class Matches, class Place>
void ReadMembers(const dom::element* node, std::size_t count, Kinds kind, Matches matches, Place place,
                 bool fillAbsent) {
    // Upper limit on the fields of one record; those from index 128 on are neither filled nor
    // cleared.
    constexpr std::size_t kMaxFields = 128;
    // Field 70, for example, is bit 6 of word 1.
    std::uint64_t assigned[kMaxFields / 64] = {};  // one bit per field
    count = std::min(count, kMaxFields);
    dom::object object;
    if (node && node->get_object().get(object) == simdjson::SUCCESS) {
        // Each member looks for its field from just after the previous match: records list
        // their keys in field order, so that is usually the next one.
        std::size_t cursor = 0;
        for (dom::key_value_pair member : object) {
            std::size_t i = cursor;
            // Searches in a circle, trying each field at most once. With fields a, b, c and
            // members a, c, b: a matches at 0, c is found at 2 after one miss, then the cursor is
            // 3, wraps to 0 and finds b at 1. A member without a field costs `count` comparisons
            // and leaves the cursor alone.
            for (std::size_t step = 0; step < count; ++step, ++i) {
                if (i == count) i = 0;
                if (!matches(i, member.key)) continue;
                const std::uint64_t bit = std::uint64_t{1} << (i % 64);
                // The first of duplicate members wins; later ones only move the cursor.
                if (!(assigned[i / 64] & bit)) {
                    Assign(kind(i), place(i), &member.value);
                    assigned[i / 64] |= bit;
                }
                cursor = i + 1;
                break;
            }
        }
    }
    // When `node` is null or not an object no bit is set, so the pass below empties all the
    // fields.
    if (!fillAbsent) return;
    for (std::size_t i = 0; i < count; ++i)
        if (!(assigned[i / 64] & (std::uint64_t{1} << (i % 64)))) Assign(kind(i), place(i), nullptr);
}

}  // namespace

// The is_number test is what separates "not a number", which gives the fallback, from a genuine 0.
std::int32_t JsonValue::ToInt(std::int32_t fallback) const {
    if (!present_) return fallback;
    dom::element e = JsonAccess::Element(*this);
    return e.is_number() ? IntOf(e) : fallback;
}

float JsonValue::ToFloat(float fallback) const {
    if (!present_) return fallback;
    dom::element e = JsonAccess::Element(*this);
    return e.is_number() ? FloatOf(e) : fallback;
}

// Overwrites the listed fields whatever the value holds: from an absent value or a non-object they
// come out as 0, false or none.
void JsonValue::ReadFields(std::span<const JsonField> fields) const {
    const dom::element e = JsonAccess::Element(*this);
    ReadMembers(
        present_ ? &e : nullptr, fields.size(), [&](std::size_t i) { return fields[i].kind; },
        [&](std::size_t i, std::string_view key) { return SameKey(fields[i].key, key); },
        [&](std::size_t i) { return fields[i].value; }, true);
}

// Prepares a key for comparison by whole words. Changes slots_ and replaces followers_, so the
// layout must be complete before other threads read it.
void JsonRecordLayout::Add(std::string_view key, JsonField::Kind kind, std::uint32_t offset) {
    Slot slot{std::string(key), 0, 0, ~std::uint64_t{0}, offset, kind};
    // A plain key can stand between quotes in JSON text byte for byte, with no escapes.
    slot.plain = std::all_of(key.begin(), key.end(),
                             [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    // The first and last eight bytes may overlap: for a 10-byte key they are bytes 0-7 and 2-9,
    // which together cover it. Up to 16 bytes nothing is left out; longer keys have a middle that
    // these two words do not hold.
    if (key.size() >= 8) {
        slot.head = Slot::Load8(key.data());
        slot.tail = Slot::Load8(key.data() + key.size() - 8);
    } else {
        // A short key fills only the front of the word, and the mask marks those bytes: for "hp"
        // the first two bytes in memory are 0xff and the other six 0. Writing both bytewise makes
        // this independent of byte order.
        std::memcpy(&slot.head, key.data(), key.size());
        std::memset(&slot.headMask, 0, sizeof(slot.headMask));
        std::memset(&slot.headMask, 0xff, key.size());
    }
    slots_.push_back(std::move(slot));
    // Sized one larger than the slot count and zeroed; each Add throws away what the previous
    // array held.
    followers_ = std::make_unique<std::atomic<std::uint8_t>[]>(slots_.size() + 1);
}

// `record` must be a constructed object of the type whose offsets the layout holds, since text
// fields are assigned to, not created. Pass absentAlreadyEmpty only for a record whose fields are
// still empty: clearing is then skipped, and old values would survive where a member is missing.
void JsonValue::ReadFields(const JsonRecordLayout& layout, void* record, bool absentAlreadyEmpty) const {
    const dom::element e = JsonAccess::Element(*this);
    const auto& slots = layout.Slots();
    auto* base = static_cast<unsigned char*>(record);
    ReadMembers(
        present_ ? &e : nullptr, slots.size(), [&](std::size_t i) { return slots[i].kind; },
        [&](std::size_t i, std::string_view key) { return slots[i].Matches(key); },
        [&](std::size_t i) { return base + slots[i].offset; }, !absentAlreadyEmpty);
}

// Counts direct children only: [[1,2],3] has size 2, and an object counts its key-value pairs.
// Scalars and absent values give 0. simdjson caps the count at 0xFFFFFF.
std::size_t JsonValue::Size() const {
    if (!present_) return 0;
    dom::element e = JsonAccess::Element(*this);
    dom::array array;
    if (e.get_array().get(array) == simdjson::SUCCESS) return array.size();
    dom::object object;
    if (e.get_object().get(object) == simdjson::SUCCESS) return object.size();
    return 0;
}

// An absent value or a non-array gives a default range, so callers need not check the type first.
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

// Written anew from the parsed tree without whitespace, so it need not equal the source text. An
// absent value and a JSON null both read "null".
std::string JsonValue::ToJSON() const {
    if (!present_) return "null";
    return simdjson::minify(JsonAccess::Element(*this));
}

JsonValue JsonValue::ElementIterator::operator*() const {
    return JsonAccess::Make(*JsonAccess::Elements(*this));
}

// The storage is plain bytes, so the simdjson iterator is taken out, stepped and put back. A step
// passes over a whole nested array or object.
JsonValue::ElementIterator& JsonValue::ElementIterator::operator++() {
    auto it = JsonAccess::Elements(*this);
    ++it;
    JsonAccess::Store(storage_, it);
    return *this;
}

// Compares all 16 bytes, which hold the document pointer and tape position; iterators over
// different documents therefore differ.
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

// The parser owns the tree and strings that `root` and the JsonValues handed out point into, so it
// must outlive them.
struct JsonDocument::Impl {
    dom::parser parser;
    dom::element root;
    std::vector<char> padded;  // the text plus simdjson's padding, reused between parses
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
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

// Values from an earlier parse become invalid here, even if this one fails.
bool JsonDocument::Parse(std::string_view text) {
    // Cleared before anything else so that Root gives an absent value after a failure.
    parsed_ = false;
    error_.clear();
    const std::string_view original = text;
    std::vector<char>& buffer = impl_->padded;
    text = PadInto(buffer, text);
    // The `false` tells simdjson not to make its own padded copy; it reads past the end of the
    // text, so the buffer must come from PadInto.
    simdjson::error_code code = impl_->parser.parse(buffer.data(), text.size(), false).get(impl_->root);
    if (code == simdjson::SUCCESS) {
        parsed_ = true;
        return true;
    }
    // simdjson's error code carries no position, so the caller's text is scanned a second time, on
    // failure only. If that scan finds nothing the message starts with "unknown position".
    std::optional<std::size_t> at = FindJsonSyntaxError(original);
    error_ =
        (at ? Where(original, *at) : std::string("unknown position")) + ": " + simdjson::error_message(code);
    return false;
}

// Absent before the first parse and after a failed one, which lets callers read on and get their
// fallbacks.
JsonValue JsonDocument::Root() const {
    return parsed_ ? JsonAccess::Make(impl_->root) : JsonValue{};
}

}  // namespace engine
