#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Kind of a JSON node; None is the answer for a node that is not there.
enum class JsonType { None, Null, Bool, Number, String, Array, Object };

struct JsonMember;

/// Where ReadFields puts the member of one key.
struct JsonField {
    enum class Kind : std::uint8_t { Float, Int32, Bool, Text };
    std::string_view key;
    Kind kind;
    /// float*, std::int32_t* (or any 32-bit enumeration), bool* or std::optional<std::string>*.
    void* value;
};

/// The fields of one record class, each `offset` bytes from a record's address, with their keys
/// prepared for matching: made once per class, it serves ReadFields for every record of it.
class JsonRecordLayout {
public:
    /// `key` holds neither a quote nor a backslash.
    void Add(std::string_view key, JsonField::Kind kind, std::uint32_t offset);
    std::size_t Size() const { return slots_.size(); }

    struct Slot {
        std::string key;
        std::uint64_t head, tail;  // the key's first and last eight bytes; a shorter key fills head
        std::uint64_t headMask;    // the bytes of head that belong to the key
        std::uint32_t offset;
        JsonField::Kind kind;
        bool plain = false;  // printable ASCII only: text that holds the key raw is a JSON string
        /// True when an unescaped member key is this key.
        bool Matches(std::string_view member) const {
            const std::size_t n = key.size();
            if (member.size() != n) return false;
            const char* p = member.data();
            if (n < 8) {
                for (std::size_t i = 0; i < n; ++i)
                    if (key[i] != p[i]) return false;
                return true;
            }
            return Load8(p) == head && Rest(p);
        }
        /// True when the JSON string whose text starts at `raw` (in a text padded past its end)
        /// is this key written without escapes.
        bool MatchesRaw(const char* raw) const {
            return (Load8(raw) & headMask) == head && raw[key.size()] == '"' &&
                   (key.size() <= 8 || Rest(raw));
        }
        static std::uint64_t Load8(const char* p) {
            std::uint64_t v;
            std::memcpy(&v, p, sizeof(v));
            return v;
        }

    private:
        // Past the first eight bytes: the last eight cover keys of up to sixteen; longer ones
        // compare the middle.
        bool Rest(const char* p) const {
            const std::size_t n = key.size();
            return Load8(p + n - 8) == tail && (n <= 16 || std::memcmp(p + 8, key.data() + 8, n - 16) == 0);
        }
    };
    const std::vector<Slot>& Slots() const { return slots_; }

    /// A guess for the one-pass readers: the field whose member followed field `i`'s in the
    /// last record read (`i` = Size() for the first member); Size() when none is known. It only
    /// says which key to try first, never what matches.
    std::size_t Follower(std::size_t i) const {
        const std::size_t next = followers_[i].load(std::memory_order_relaxed);
        return next == 0 ? slots_.size() : next - 1;
    }
    void SetFollower(std::size_t i, std::size_t next) const {
        const auto stored = static_cast<std::uint8_t>(next + 1);
        if (followers_[i].load(std::memory_order_relaxed) != stored)
            followers_[i].store(stored, std::memory_order_relaxed);
    }

private:
    std::vector<Slot> slots_;
    // One per field and one for the start, each the follower plus one (0 for none); shared by
    // the threads that read records, hence atomic.
    mutable std::unique_ptr<std::atomic<std::uint8_t>[]> followers_ =
        std::make_unique<std::atomic<std::uint8_t>[]>(1);
};

/// A read-only view of one node of a parsed JSON document; valid while its document lives and
/// is not parsed again. Lookups on a missing node give a missing node, never an error.
class JsonValue {
public:
    JsonValue() = default;

    JsonType Type() const;
    /// True when the node exists.
    explicit operator bool() const { return present_; }
    bool IsInteger() const;

    /// Member `key` of an object, matched byte for byte (the first of equal keys); none for any
    /// other node or a missing key.
    JsonValue operator[](std::string_view key) const;

    std::optional<double> AsNumber() const;
    std::optional<bool> AsBool() const;
    /// The unescaped text of a string node.
    std::optional<std::string_view> AsString() const;

    /// Reading rules shared by charts and data assets: a missing key or a node of another JSON
    /// type gives the fallback; a fractional number read as an integer is truncated toward zero
    /// and clamped to the 32-bit range; an integer read as a float is converted.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::optional<std::string> GetString(std::string_view key) const;
    /// The same rules applied to this node itself.
    std::int32_t ToInt(std::int32_t fallback = 0) const;
    float ToFloat(float fallback = 0) const;
    bool ToBool(bool fallback = false) const { return AsBool().value_or(fallback); }
    std::optional<std::string> ToString() const;

    /// Fills every field from the member with its key, by the reading rules, in one pass over
    /// the members; the first of equal keys wins, and a field without a member (or a node that
    /// is not an object) takes 0, false or none.
    void ReadFields(std::span<const JsonField> fields) const;
    /// The same for the fields of the record at `record`. With `absentAlreadyEmpty` the fields
    /// without a member are left alone: for a new record that already holds 0, false or none.
    void ReadFields(const JsonRecordLayout& layout, void* record, bool absentAlreadyEmpty = false) const;

    /// Number of elements of an array or members of an object; 0 for other nodes.
    std::size_t Size() const;

    class ElementIterator;
    class MemberIterator;
    struct ElementRange;
    struct MemberRange;
    /// The elements of an array in order; empty for other nodes.
    ElementRange Elements() const;
    /// The members of an object in order; empty for other nodes.
    MemberRange Members() const;

    /// The node written back as compact JSON.
    std::string ToJSON() const;

private:
    friend struct JsonAccess;
    alignas(8) unsigned char storage_[16]{};
    bool present_ = false;
};

/// One member of an object: its unescaped key and its value.
struct JsonMember {
    std::string_view key;
    JsonValue value;
};

class JsonValue::ElementIterator {
public:
    JsonValue operator*() const;
    ElementIterator& operator++();
    bool operator==(const ElementIterator& other) const;

private:
    friend struct JsonAccess;
    alignas(8) unsigned char storage_[16]{};
};

class JsonValue::MemberIterator {
public:
    JsonMember operator*() const;
    MemberIterator& operator++();
    bool operator==(const MemberIterator& other) const;

private:
    friend struct JsonAccess;
    alignas(8) unsigned char storage_[16]{};
};

struct JsonValue::ElementRange {
    ElementIterator first, last;
    ElementIterator begin() const { return first; }
    ElementIterator end() const { return last; }
};

struct JsonValue::MemberRange {
    MemberIterator first, last;
    MemberIterator begin() const { return first; }
    MemberIterator end() const { return last; }
};

/// A parsed JSON text; reusable, so that parsing many texts keeps its buffers.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    /// Parses `text` (a leading UTF-8 byte order mark is skipped); on failure Root() is none and
    /// Error() says what failed and where.
    bool Parse(std::string_view text);
    JsonValue Root() const;
    /// Empty after a successful parse.
    const std::string& Error() const { return error_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    bool parsed_ = false;
};

/// Byte offset of the first place where `text` stops being valid JSON, or none when it is valid
/// (nesting deeper than `maxDepth` counts as invalid).
std::optional<std::size_t> FindJsonSyntaxError(std::string_view text, std::size_t maxDepth = 1024);

}  // namespace engine
