#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/json.h"

namespace engine {

/// Reads a JSON text in one pass straight into records, for large texts read once (charts).
/// Every value passed over is checked, so a pass succeeds only on a JSON text; where the pass
/// cannot be sure (a root that is not an object, an integer beyond 64 bits, deep nesting) it
/// fails as well, and the caller reads the text with JsonDocument, which decides.
///
/// A pass first scans the text by hand, which serves plain texts (no escapes; records whose
/// kind is their first member); on anything else the scan gives up and the pass starts over
/// with simdjson's On Demand reader.
class JsonStream {
public:
    class Value;

    JsonStream();
    ~JsonStream();
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    /// Calls `member(key, value)` for each member of the root object in order, the key
    /// unescaped (a leading byte order mark is skipped); false when the pass fails. When the
    /// scan gives up, `restart()` is called and the members are given again from the first.
    template <class F, class R>
    bool ReadObject(std::string_view text, F&& member, R&& restart) {
        using Member = std::remove_reference_t<F>;
        using Restart = std::remove_reference_t<R>;
        return Run(
            text, [](void* f, std::string_view key, Value& value) { (*static_cast<Member*>(f))(key, value); },
            &member, [](void* r) { (*static_cast<Restart*>(r))(); }, &restart);
    }
    template <class F>
    bool ReadObject(std::string_view text, F&& member) {
        return ReadObject(text, std::forward<F>(member), [] {});
    }

    /// True when the last pass was read by the scan alone.
    bool Scanned() const { return scanned_; }

private:
    using MemberCall = void (*)(void* context, std::string_view key, Value& value);
    using RestartCall = void (*)(void* context);
    bool Run(std::string_view text, MemberCall call, void* context, RestartCall restart, void* again);
    // The hand scan: read, or given up on (a fault, or something it leaves to On Demand).
    static bool Scan(std::string_view text, MemberCall call, void* context);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool scanned_ = false;
};

/// A value met during a pass, valid only inside the call that gives it; what the call does not
/// read of it is checked when the call returns.
class JsonStream::Value {
public:
    /// As JsonValue::ReadFields: fills the record from an object's members.
    void ReadFields(const JsonRecordLayout& layout, void* record, bool absentAlreadyEmpty = false);

    /// The record ReadChosen fills: its layout (none to pass the value over), where it is, and
    /// whether its fields start as absent members leave them.
    struct Choice {
        const JsonRecordLayout* layout = nullptr;
        void* record = nullptr;
        bool absentAlreadyEmpty = false;
    };
    /// Reads a record whose class the integer member `kindKey` chooses (0 when there is none):
    /// `choose(kind)` gives the record, which is then filled as ReadFields fills it. In one pass
    /// over the members when the kind is the first of them and a number.
    template <class F>
    void ReadChosen(std::string_view kindKey, F&& choose) {
        ReadChosenBy(
            kindKey, [](void* f, std::int32_t kind) -> Choice { return (*static_cast<F*>(f))(kind); },
            &choose);
    }
    /// Calls `element(value)` for each element of an array; none for other values.
    template <class F>
    void Elements(F&& element) {
        ForEachElement([](void* f, Value& value) { (*static_cast<F*>(f))(value); }, &element);
    }

    struct State;
    struct Scanning;

private:
    friend class JsonStream;
    explicit Value(State& state) : state_(&state) {}
    explicit Value(Scanning& scanning) : scan_(&scanning) {}
    using ElementCall = void (*)(void* context, Value& value);
    void ForEachElement(ElementCall call, void* context);
    // The integer of member `key` by the reading rules (the first of equal keys), `fallback`
    // when there is none; the members can be read again afterwards.
    std::int32_t PeekInt(std::string_view key, std::int32_t fallback = 0);
    using ChooseCall = Choice (*)(void* context, std::int32_t kind);
    void ReadChosenBy(std::string_view kindKey, ChooseCall call, void* context);
    struct Chooser {
        std::string_view kindKey;
        ChooseCall call;
        void* context;
    };
    void Fill(Choice choice, const Chooser* chooser);
    // The same on the scan's side.
    void ScanFill(Choice choice, const Chooser* chooser);
    void ScanElements(ElementCall call, void* context);
    State* state_ = nullptr;
    Scanning* scan_ = nullptr;
};

}  // namespace engine
