/*
 * Reads a JSON text with simdjson's On Demand reader when the hand scan has given up. Run hands
 * each root member to the caller as a Value over a State on its own stack, then calls Finish to
 * check whatever the caller left. On Demand moves forward over the text, so State's stage records
 * how far a value has been consumed, and PeekInt and Fill reset the object before reading it
 * again. One failed flag in Run is shared by reference with nested States, so a fault at any depth
 * ends the pass.
 */
#include "engine/json/json_stream.h"

#include <simdjson.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/json/json_numbers.h"
#include "engine/json/json_record_fill.h"
#include "engine/json/json_rules.h"

namespace engine {

namespace od = simdjson::ondemand;
using namespace json_numbers;

namespace {

constexpr int kMaxDepth = json_rules::kOnePassDepth;

// The key of a member, unescaped; false on a fault in its escapes.
bool KeyOf(od::field& field, std::string_view& key) {
    const char* raw = field.key().raw();
    const char* p = raw;
    for (; *p != '"'; ++p)
        if (*p == '\\') return field.unescaped_key().get(key) == simdjson::SUCCESS;
    key = std::string_view(raw, static_cast<std::size_t>(p - raw));
    return true;
}

// Declared ahead because Check and CheckMembers call each other.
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
    // Scalars count at their own depth too, so an object at kMaxDepth passes when empty but fails
    // once it has a member.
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
        // type() goes by the first character, so the token itself still has to be checked as a
        // number.
        case od::json_type::number: {
            Number number;
            return ReadNumber(value.raw_json_token(), number);
        }
        // Unescaping is what finds a bad escape; the text itself is dropped.
        case od::json_type::string: {
            std::string_view text;
            return value.get_string().get(text) == simdjson::SUCCESS;
        }
        case od::json_type::boolean: {
            bool flag;
            return value.get_bool().get(flag) == simdjson::SUCCESS;
        }
        case od::json_type::null: {
            // A value starting with n already has type null, so the answer must be true as well as
            // free of error.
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
        // A string in a Float field clears the field and the pass goes on, but a token that starts
        // as a number and is malformed fails the pass below.
        if (!StartsNumber(token)) {
            json_rules::Clear(kind, place);
            return Check(value, depth);
        }
        Number n;
        if (!ReadNumber(token, n)) return false;
        Store(kind, place, n);
        return true;
    }
    od::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return false;
    switch (kind) {
        // Both kinds have returned before the switch.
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
            // The view points into simdjson's storage, which the next pass reuses, so the field
            // gets its own copy.
            if (type != od::json_type::string) break;
            if (value.get_string().get(text) != simdjson::SUCCESS) return false;
            *static_cast<std::optional<std::string>*>(place) = std::string(text);
            return true;
        }
    }
    // Reached when the JSON type does not fit the field. type() consumes nothing, so Check can
    // still read the whole value.
    json_rules::Clear(kind, place);
    return Check(value, depth);
}

}  // namespace

// Kept between passes so the parser's memory and the buffer are reused. The buffer must stay
// unchanged while a document is being read, since keys and tokens point into it.
struct JsonStream::Impl {
    od::parser parser;
    std::vector<char> padded;  // the text plus simdjson's padding, reused between passes
};

// The reading position of one value. The stage goes from Untouched to Opened to Read; once Opened,
// reading continues through object and no longer through value.
struct JsonStream::Value::State {
    od::value value;
    od::object object;
    int depth = 0;
    bool& failed;
    enum class Stage { Untouched, Opened, Read } stage = Stage::Untouched;

    // The value as an object, opened once; false for any other value.
    bool Open() {
        // Lets ReadFields follow a PeekInt, which leaves the object open and rewound.
        if (stage == Stage::Opened) return true;
        if (stage == Stage::Read || failed) return false;
        od::json_type type;
        if (value.type().get(type) != simdjson::SUCCESS) {
            failed = true;
            return false;
        }
        // The stage stays Untouched, so Finish still checks a value that is not an object.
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
        // An object is still Opened here when the chooser gave no layout after a rewind; its
        // members are then checked from the first.
        if (stage == Stage::Opened && !CheckMembers(object, depth)) failed = true;
        stage = Stage::Read;
    }
};

// Walks the members up to the first one named key. Those passed on the way are not checked here;
// the rewind leaves that to Fill or Finish.
std::int32_t JsonStream::Value::PeekInt(std::string_view key, std::int32_t fallback) {
    State& s = *state_;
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
        // The first match ends the search even when it is no number: {"t":"x","t":3} gives the
        // fallback for t.
        break;
    }
    bool rewound;
    if (s.object.reset().get(rewound) != simdjson::SUCCESS) s.failed = true;
    return result;
}

// The constructor sets either state_ or scan_, and that pointer decides which reader fills the
// record.
void JsonStream::Value::ReadFields(const JsonRecordLayout& layout, void* record, bool absentAlreadyEmpty) {
    if (scan_)
        ScanFill({&layout, record, absentAlreadyEmpty}, nullptr);
    else
        Fill({&layout, record, absentAlreadyEmpty}, nullptr);
}

void JsonStream::Value::ReadChosenBy(std::string_view kindKey, ChooseCall call, void* context) {
    const Chooser chooser{kindKey, call, context};
    if (scan_) {
        ScanFill({}, &chooser);
        return;
    }
    if (state_->Open()) {
        Fill({}, &chooser);
        return;
    }
    // A value that is no object still gets a choice, with kind 0. ReadFields then finds nothing to
    // open and goes straight to ClearAbsent.
    const Choice choice = call(context, 0);
    if (choice.layout) ReadFields(*choice.layout, choice.record, choice.absentAlreadyEmpty);
}

// Fills the chosen record, or with a chooser, the record it chooses by the first member (which
// then is the kind, a number); when the first member is another, the kind is looked for first.
void JsonStream::Value::Fill(Choice choice, const Chooser* chooser) {
    State& s = *state_;
    json_rules::RecordFill fill(choice.layout, choice.record, choice.absentAlreadyEmpty);
    if (s.Open()) {
        // Without a chooser the kind counts as read from the start. With one, only the first
        // member is tried: for kind key t, {"t":2,"x":1} is read in one pass, while {"x":1,"t":2}
        // rewinds.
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
                const Choice chosen = chooser->call(chooser->context, kind);
                fill.Choose(chosen.layout, chosen.record, chosen.absentAlreadyEmpty);
                // The kind is a field of the record like any other.
                fill.TakeKind(key, kind, number);
                continue;
            }
            // The chooser gave no layout, so the remaining members are only checked.
            if (!fill.HasLayout()) {
                std::string_view key;
                if (!KeyOf(field, key) || !Check(field.value(), s.depth + 1)) {
                    s.failed = true;
                    break;
                }
                continue;
            }
            const char* raw = field.key().raw();
            std::size_t found =
                fill.Find([raw](const JsonRecordLayout::Slot& slot) { return slot.MatchesRaw(raw); });
            if (found == fill.Size()) {
                std::string_view key;
                if (!KeyOf(field, key)) {
                    s.failed = true;
                    break;
                }
                found = fill.FindKey(key);
            }
            // When Open refuses the slot, the value is still checked, so a fault in it fails the
            // pass.
            const bool take = fill.Open(found);
            if (!(take ? Take(fill.KindOf(found), fill.Take(found), field.value(), s.depth + 1)
                       : Check(field.value(), s.depth + 1))) {
                s.failed = true;
                break;
            }
        }
        if (rewind && !s.failed) {
            bool rewound;
            if (s.object.reset().get(rewound) != simdjson::SUCCESS) {
                s.failed = true;
                return;
            }
            // The chooser has not been called yet on this path, so it runs at most once per value.
            // The stage is still Opened, which lets ReadFields walk the rewound object.
            const Choice chosen = chooser->call(chooser->context, PeekInt(chooser->kindKey));
            if (chosen.layout) ReadFields(*chosen.layout, chosen.record, chosen.absentAlreadyEmpty);
            return;
        }
        s.stage = State::Stage::Read;
    }
    // Runs for a value that is no object too, so its record is treated as if every member were
    // absent.
    fill.ClearAbsent();
}

void JsonStream::Value::ForEachElement(ElementCall call, void* context) {
    if (scan_) {
        ScanElements(call, context);
        return;
    }
    State& s = *state_;
    // An array can be walked once; a second call, or one after the value was read as an object,
    // does nothing.
    if (s.failed || s.stage != State::Stage::Untouched) return;
    od::json_type type;
    if (s.value.type().get(type) != simdjson::SUCCESS) {
        s.failed = true;
        return;
    }
    // Left Untouched for Finish to check.
    if (type != od::json_type::array) return;
    od::array array;
    // The elements' depth is tested before the loop, so even an empty array at kMaxDepth fails the
    // pass.
    if (s.value.get_array().get(array) != simdjson::SUCCESS || s.depth + 1 > kMaxDepth) {
        s.failed = true;
        return;
    }
    // From here each element is checked by its own Finish, and the array's Finish has nothing left
    // to do.
    s.stage = State::Stage::Read;
    for (auto element : array) {
        if (element.error() != simdjson::SUCCESS) {
            s.failed = true;
            return;
        }
        State item{.value = std::move(element).value_unsafe(), .depth = s.depth + 1, .failed = s.failed};
        Value v(item);
        call(context, v);
        // Must run before the loop moves on, while the element is still the current position.
        item.Finish();
        if (s.failed) return;
    }
}

JsonStream::JsonStream() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
JsonStream::~JsonStream() = default;

bool JsonStream::Run(std::string_view text, MemberCall call, void* context, RestartCall restart,
                     void* again) {
    scanned_ = Scan(text, call, context);
    if (scanned_) return true;
    // The scan may already have handed over members before giving up, so the caller must drop what
    // it gathered before they come again.
    restart(again);
    std::vector<char>& buffer = impl_->padded;
    // simdjson reads in blocks beyond the end of the text, so iterate gets the text's length and
    // the larger buffer size separately.
    text = json_rules::PadInto(buffer, text);
    od::document document;
    od::object root;
    if (impl_->parser.iterate(buffer.data(), text.size(), buffer.size()).get(document) != simdjson::SUCCESS)
        return false;
    od::json_type type;
    if (document.type().get(type) != simdjson::SUCCESS || type != od::json_type::object ||
        document.get_object().get(root) != simdjson::SUCCESS)
        return false;
    // Each State below refers to this flag, including those of nested elements.
    bool failed = false;
    for (auto member : root) {
        if (member.error() != simdjson::SUCCESS) return false;
        od::field& field = member.value_unsafe();
        std::string_view key;
        if (field.unescaped_key().get(key) != simdjson::SUCCESS) return false;
        // The root object is depth 0, so its members' values start at 1.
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
