/*
 * Reads a record's fields back through the visitor into a map of numbers and tests them against
 * the limits in the header. CheckRecord makes three independent tests: the length of the
 * announcement, the ring's place along its turn, and the distance from the beat grid. Each adds at
 * most one finding, so one record can yield several. The JSON element is consulted only for the
 * off-beat mark.
 */
#include "tools/zorvat-tool/chart_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "game/charts/note_base_data.h"

namespace zorvat::tool {

namespace {

using ZorvatGameplay::NoteID;

// The numbers and flags a record holds, by chart key.
class NumberReader final : public ZorvatGameplay::NoteFieldVisitor {
public:
    using NoteFieldVisitor::Field;
    void Field(std::string_view key, float& v) override { values[std::string(key)] = v; }
    void Field(std::string_view key, std::int32_t& v) override {
        values[std::string(key)] = static_cast<float>(v);
    }
    // Kept as 1 or 0 so that flags and numbers share one map and a flag is tested with != 0.
    void Field(std::string_view key, bool& v) override { values[std::string(key)] = v ? 1.0f : 0.0f; }
    void Field(std::string_view, std::optional<std::string>&) override {}
    // A key the record class does not have reads as 0, so a misspelt key here gives a zero
    // duration and not an error.
    float operator[](const char* key) const {
        auto it = values.find(key);
        return it == values.end() ? 0.0f : it->second;
    }
    std::map<std::string, float, std::less<>> values;
};

struct Announcement {
    float seconds;
    const char* what;
};

// How long the player sees a record coming before it strikes; none for kinds that come in from
// the screen's edges or do no harm.
std::optional<Announcement> AnnouncementOf(NoteID kind, const NumberReader& r) {
    // The show time counts only when a show type is set. With ShowType 0, a ShowDuration of 1 and
    // an IdleDuration of 0.2, a shape gets 0.2 s and falls under the 0.25 s limit.
    const float show = r["ShowType"] != 0 ? r["ShowDuration"] : 0;
    switch (kind) {
        case NoteID::Circle:
        case NoteID::CircleBorder:
        case NoteID::Lazer:
        case NoteID::LineRounded:
        case NoteID::LineSquare:
        case NoteID::DoubleSquare:
        case NoteID::Explosion:
            return Announcement{r["WarningDuration"], "warning"};
        case NoteID::SquareFall:
            return Announcement{r["FallDuration"], "fall before the landing"};
        case NoteID::Arrow:
        case NoteID::Dot:
        case NoteID::Square:
        case NoteID::Squid:
        case NoteID::Triangle:
            return Announcement{show + r["IdleDuration"], "show before the move"};
        case NoteID::Image:
            if (r["Collider"] != 0) return Announcement{show, "show of a harmful picture"};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

void CheckRecord(const engine::JsonValue& element, std::size_t index, ZorvatGameplay::NoteBaseData& record,
                 float bpm, std::vector<ChartFinding>& out) {
    NumberReader numbers;
    record.VisitFields(numbers);
    // The common part of the findings below; each copies it and fills in only its reason.
    const ChartFinding at{index, record.ClassName(), record.Timestamp, {}};
    if (const auto a = AnnouncementOf(record.NoteID, numbers); a && a->seconds < kShortestWarning) {
        ChartFinding f = at;
        f.why = "its " + std::string(a->what) + " lasts " + Seconds(a->seconds) + " s, shorter than " +
                Seconds(kShortestWarning) + " s";
        out.push_back(f);
    }
    // The spinning ring is harmful as soon as it appears, and its holder turns about the screen's
    // centre, so the ring revolves about it: only the rim is no place to stand, all along the turn.
    if (record.NoteID == NoteID::CircleBullet) {
        const float x = numbers["PositionX"], y = numbers["PositionY"];
        // The ring's path is a circle about the origin, so its start is turned into a radius and
        // an angle.
        const float radius = std::hypot(x, y), opening = std::atan2(y, x);
        // Degrees turned, capped at one full circle since more would retrace the path. A speed of
        // 9 for 2 s gives 5 * 9 * 2 = 90.
        const float turn =
            std::min(std::fabs(5 * numbers["RotateSpeed"] * numbers["RotateDuration"]), 360.0f);
        const float clockwise = numbers["RotateSpeed"] >= 0 ? -1.0f : 1.0f;
        // Distance to the nearest edge of the play area, negative outside it. The point (0, 4)
        // gives min(8.8, 0.9) = 0.9.
        const auto depth = [](float px, float py) {
            return std::min(kPlayAreaHalfWidth - std::fabs(px), kPlayAreaHalfHeight - std::fabs(py));
        };
        float deepest = depth(x, y);
        const bool opensDeep = deepest > kRimReach;
        // Steps along the turn by whole degrees, keeping the deepest point. A ring opening at (0,
        // 4) passes at 0.9, but a clockwise quarter turn takes it to (4, 0), 4.8 from the edge and
        // past the 1.5 limit. A ring that opens too deep skips the walk, so its opening depth is
        // reported.
        for (float degrees = 1; !opensDeep && degrees <= turn; ++degrees) {
            const float a = opening + clockwise * degrees * std::numbers::pi_v<float> / 180;
            deepest = std::max(deepest, depth(radius * std::cos(a), radius * std::sin(a)));
        }
        if (deepest > kRimReach) {
            ChartFinding f = at;
            f.why = "its ring does harm from its first frame and " +
                    std::string(opensDeep ? "opens " : "passes, turning about the screen's centre, ") +
                    Seconds(deepest) + " units from the edge, where the player may stand (keep it within " +
                    Seconds(kRimReach) + " of the edge)";
            out.push_back(f);
        }
    }
    if (bpm > 0 && !element.GetBool(kOffBeatKey)) {
        const double beat = 60.0 / bpm;
        // Signed distance to the nearest beat, negative when early. At 120 BPM a beat is 0.5 s, so
        // a record at 1.03 s is 0.03 s late and exceeds the 0.02 s tolerance.
        const double off = record.Timestamp - std::round(record.Timestamp / beat) * beat;
        if (std::fabs(off) > kBeatTolerance) {
            ChartFinding f = at;
            f.why = "off the beat of " + Seconds(bpm) + " BPM by " + Seconds(off) + " s (mark it \"" +
                    kOffBeatKey + "\": true if that is meant)";
            out.push_back(f);
        }
    }
}

}  // namespace zorvat::tool
