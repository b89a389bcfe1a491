// Every record class reads exactly its keys, in field order, with the right JSON types.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/json/json.h"
#include "game/charts/note_effect_data.h"
#include "game/charts/note_id_templates.h"
#include "game/charts/note_shape_data.h"

namespace {

using namespace ZorvatGameplay;

// Checks the record classes against a hand-written table of the keys they read. Kinds() lists
// every kind with its id, class name and typed keys, put together from shared key groups. For each
// row the main test builds a JSON object with Sample(), lets the factory make the record, fills it
// with CopyFromJSON and reads it back through a Recorder. The names, their order and the typed
// values must then match the table. Further tests cover absent keys, ids without a record,
// constructor defaults and a few edge cases.
enum class K { F, I, B, S, E };  // float, integer, flag, text, enumeration
using Keys = std::vector<std::pair<std::string, K>>;

// Takes the left list by value, so the shared constants stay as they are and sums can be chained.
// The right keys go after the left ones, which matters because the tests compare the order.
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These fifteen keys open every kind's list, at indexes 0 to 14, so a kind's own keys start at
// index 15. Sample() derives values from the index: Timestamp at 1 gets 1.25 and Rotation at 14
// gets 14.25.
const Keys kCommon = {{"NoteID", K::E},
                      {"Timestamp", K::F},
                      {"RandomPosition", K::B},
                      {"PositionX", K::F},
                      {"AnchorLeftRight", K::E},
                      {"PositionY", K::F},
                      {"AnchorTopBottom", K::E},
                      {"RandomScale", K::B},
                      {"RandomScaleFrom", K::F},
                      {"RandomScaleTo", K::F},
                      {"Scale", K::F},
                      {"RandomRotation", K::B},
                      {"RandomRotationFrom", K::F},
                      {"RandomRotationTo", K::F},
                      {"Rotation", K::F}};
const Keys kShow = {{"ShowType", K::E},  {"ShowDuration", K::F}, {"ShowRandom", K::B},
                    {"ShowEase", K::E},  {"ShowScale", K::F},    {"ShowSide", K::E},
                    {"ShowMoveX", K::F}, {"ShowMoveY", K::F},    {"ShowFade", K::F}};
const Keys kIdle = {{"IdleDuration", K::F}};
const Keys kSpin = {{"MoveRotate", K::B}, {"RotateSpeed", K::F}};
const Keys kMove = {{"MoveDuration", K::F},
                    {"MoveSpeed", K::F},
                    {"MoveType", K::E},
                    {"Amplitude", K::F},
                    {"Frequency", K::F}};
// Stands where the other shown-and-hidden shapes have their idle and move keys, so an image has
// LifeDuration but neither IdleDuration nor MoveDuration.
const Keys kPicture = {{"ImagePath", K::S}, {"OverTrap", K::B}, {"Collider", K::B}, {"LifeDuration", K::F}};
const Keys kHide = {{"HideType", K::E},  {"HideDuration", K::F}, {"HideRandom", K::B},
                    {"HideEase", K::E},  {"HideScale", K::F},    {"HideSide", K::E},
                    {"HideMoveX", K::F}, {"HideMoveY", K::F},    {"HideFade", K::F}};
const Keys kTrainHead = {{"CountBack", K::I}, {"CountFront", K::I}, {"Space", K::F}, {"Fade", K::B}};
// The same keys as kMove with MoveDelay in front. It is kept apart from kTrainHead because the
// square and triangle lines read the kSpin keys between the two.
const Keys kTrainTail = {{"MoveDelay", K::F}, {"MoveDuration", K::F}, {"MoveSpeed", K::F},
                         {"MoveType", K::E},  {"Amplitude", K::F},    {"Frequency", K::F}};
// Shared by kinds 3 and 24, whose rows therefore differ only in id and class name.
const Keys kCircle = {{"WarningDuration", K::F},
                      {"ShowDuration", K::F},
                      {"LifeDuration", K::F},
                      {"ScaleUpInLife", K::B},
                      {"HideDuration", K::F}};

struct KindCase {
    // Used twice: cast to NoteID to ask the factory for a record, and written into the JSON as the
    // value of "NoteID".
    int id;
    const char* className;
    // In the order in which VisitFields must report the fields; moving an entry makes the order
    // check fail.
    Keys keys;
};

// Built on the first call, which comes from a test body, so the key groups above are already
// initialised. The ids run from 1 to 24 without a gap, and the factory test relies on 0 and 25
// lying just outside.
const std::vector<KindCase>& Kinds() {
    // The order of similar keys differs between classes: NoteExplosionData has MoveType before
    // MoveSpeed, while kMove has them the other way round. Such a row spells out its keys and
    // cannot borrow the group.
    static const std::vector<KindCase> kinds = {
        {1, "NoteArrowData", kCommon + kShow + kIdle + kMove + kHide},
        {2, "NoteArrowLineData", kCommon + kTrainHead + kTrainTail},
        {3, "NoteCircleData", kCommon + kCircle},
        {4, "NoteDotData", kCommon + kShow + kIdle + kMove + kHide},
        {5, "NoteDotLineData", kCommon + kTrainHead + kTrainTail},
        {6, "NoteDoubleSquareData",
         kCommon + Keys{{"Reverse", K::B},
                        {"ShowFromSide", K::B},
                        {"RandomSide", K::B},
                        {"Side", K::E},
                        {"WarningDuration", K::F},
                        {"LifeCenterDuration", K::F},
                        {"LifeBorderDuration", K::F}}},
        {7, "NoteExplosionData",
         kCommon + Keys{{"ShowFromSide", K::B},
                        {"RandomSide", K::B},
                        {"Side", K::E},
                        {"WarningDuration", K::F},
                        {"ShowDuration", K::F},
                        {"BulletCount", K::I},
                        {"MoveDuration", K::F},
                        {"MoveType", K::E},
                        {"MoveSpeed", K::F},
                        {"Amplitude", K::F},
                        {"Frequency", K::F}}},
        {8, "NoteImageData", kCommon + kShow + kPicture + kHide},
        {9, "NoteLazerData",
         kCommon + Keys{{"SizeLazer", K::F},
                        {"WarningDuration", K::F},
                        {"ShowDuration", K::F},
                        {"LifeDuration", K::F},
                        {"HideDuration", K::F}}},
        {10, "NoteLineRoundedData",
         kCommon + Keys{{"WarningDuration", K::F},
                        {"ShowDuration", K::F},
                        {"LifeDuration", K::F},
                        {"HideDuration", K::F},
                        {"HeightScale", K::F}}},
        {11, "NoteLineSquareData",
         kCommon + Keys{{"Direction", K::E},
                        {"ScaleType", K::E},
                        {"WarningDuration", K::F},
                        {"ShowDuration", K::F},
                        {"LifeDuration", K::F},
                        {"HideDuration", K::F}}},
        {12, "NoteRainSquareData",
         kCommon + Keys{{"Side", K::E},
                        {"BulletCount", K::I},
                        {"RandomBulletSpeed", K::B},
                        {"BulletSpeedFrom", K::F},
                        {"BulletSpeedTo", K::F},
                        {"BulletSpeed", K::F},
                        {"RandomBulletLifeTime", K::B},
                        {"BulletLifeTimeFrom", K::F},
                        {"BulletLifeTimeTo", K::F},
                        {"BulletLifeTime", K::F}}},
        {13, "NoteSquareFallData", kCommon + Keys{{"FallDuration", K::F}, {"LifeEffect", K::F}}},
        {14, "NoteSquareData", kCommon + kShow + kIdle + kSpin + kMove + kHide},
        {15, "NoteSquareLineData", kCommon + kTrainHead + kSpin + kTrainTail},
        {16, "NoteTriangleData", kCommon + kShow + kIdle + kSpin + kMove + kHide},
        {17, "NoteTriangleLineData", kCommon + kTrainHead + kSpin + kTrainTail},
        {18, "NoteWaveLineData", kCommon + Keys{{"LifeDuration", K::F}, {"HeightScreen", K::F}}},
        {19, "NoteCircleBulletData",
         kCommon + Keys{{"BulletCount", K::I},
                        {"BulletSpace", K::F},
                        {"RotateDuration", K::F},
                        {"RotateSpeed", K::F},
                        {"RotateWhenMove", K::B},
                        {"DelayMove", K::F},
                        {"MoveDuration", K::F},
                        {"MoveSpeed", K::F},
                        {"MoveType", K::E},
                        {"Amplitude", K::F},
                        {"Frequency", K::F}}},
        {20, "NoteSaveData", kCommon},
        {21, "NoteShakeScreenData", kCommon + Keys{{"ShakeTime", K::F}}},
        {22, "NoteVibrateData", kCommon + Keys{{"VibrateTime", K::F}}},
        {23, "NoteSquidData", kCommon + kShow + kIdle + kSpin + kMove + kHide},
        {24, "NoteCircleBorderData", kCommon + kCircle},
    };
    return kinds;
}

using Value = std::variant<float, std::int32_t, bool, std::optional<std::string>>;

// Writes down every visited field in order, typed as the record holds it.
class Recorder : public NoteFieldVisitor {
public:
    using NoteFieldVisitor::Field;
    void Field(std::string_view key, float& v) override { fields.emplace_back(std::string(key), v); }
    // Enumerations are expected here too: Value has no alternative for them, and Sample() gives
    // their expected value as a plain integer.
    void Field(std::string_view key, std::int32_t& v) override { fields.emplace_back(std::string(key), v); }
    void Field(std::string_view key, bool& v) override { fields.emplace_back(std::string(key), v); }
    // Keeps the optional itself, so a text that was never set stays distinct from an empty one.
    void Field(std::string_view key, std::optional<std::string>& v) override {
        fields.emplace_back(std::string(key), v);
    }
    // A list and not a map, because the order of the visits is part of what is checked.
    std::vector<std::pair<std::string, Value>> fields;
};

// A distinct value for the i-th key of a kind, as JSON and as the record should hold it.
std::pair<std::string, Value> Sample(K kind, int i, int id, const std::string& key) {
    switch (kind) {
        case K::F:
            // A quarter has an exact binary form, so the values can be compared with plain
            // equality. The fraction also shows up a field that was read as a whole number: index
            // 10 must give 10.25, not 10.
            return {std::to_string(i) + ".25", static_cast<float>(i) + 0.25f};
        case K::I:
            // The offset keeps the number away from 0, which an unread field would hold. CountBack
            // at index 15 becomes 18.
            return {std::to_string(i + 3), i + 3};
        case K::E:
            // NoteID has to carry the kind's own id. Other enumerations get 1 to 4 by index, so
            // they are never 0 but may repeat: index 4 gives 1, index 6 gives 3 and index 15 gives
            // 4.
            return key == "NoteID" ? std::pair<std::string, Value>{std::to_string(id), id}
                                   : std::pair<std::string, Value>{std::to_string(i % 4 + 1), i % 4 + 1};
        case K::B:
            // Always true, because false is also what an absent key gives and would prove nothing.
            return {"true", true};
        case K::S:
            // The quotes belong to the JSON text only; the record must hold the text without them.
            // ImagePath at index 24 becomes "text 24".
            return {"\"text " + std::to_string(i) + "\"",
                    std::optional<std::string>("text " + std::to_string(i))};
    }
    // Not reached for the five enumerators, which all return above; it gives the function a value
    // on every path.
    return {};
}

// Every key that any class reads, so that each element also carries keys foreign to its class.
std::vector<std::string> AllKeys() {
    // A key shared by several kinds is added once, at its first appearance. NoteID is in all 24
    // lists but comes out a single time, so the JSON built from this list does not repeat it.
    std::vector<std::string> all;
    for (const KindCase& k : Kinds())
        for (const auto& [key, type] : k.keys)
            if (std::find(all.begin(), all.end(), key) == all.end()) all.push_back(key);
    return all;
}

TEST(RecordKeys, EachKindReadsItsKeysInFieldOrder) {
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.className);
        // Keyed by name for two uses: finding the value to compare, and telling which keys of the
        // other classes still have to be added.
        std::map<std::string, Value> expected;
        std::string json = "{";
        for (std::size_t i = 0; i < kind.keys.size(); ++i) {
            auto [text, value] =
                Sample(kind.keys[i].second, static_cast<int>(i), kind.id, kind.keys[i].first);
            json += "\"" + kind.keys[i].first + "\": " + text + ", ";
            expected[kind.keys[i].first] = value;
        }
        // The keys of every other class ride along; a class must leave them alone.
        for (const std::string& key : AllKeys())
            if (!expected.count(key)) json += "\"" + key + "\": 777, ";
        // Both loops end their entries with a comma, so this last one without a comma is what
        // keeps the object valid. It also adds a key that no class knows.
        json += "\"Unknown\": 1}";

        engine::JsonDocument doc;
        ASSERT_TRUE(doc.Parse(json)) << doc.Error();
        std::unique_ptr<NoteBaseData> record = NoteIDTemplates::CreateNoteData(static_cast<NoteID>(kind.id));
        // Fatal, as the record is dereferenced from here on.
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->ClassName(), kind.className);
        record->CopyFromJSON(doc.Root());

        Recorder recorder;
        record->VisitFields(recorder);
        std::vector<std::string> order;
        for (const auto& [key, value] : recorder.fields) order.push_back(key);
        std::vector<std::string> expectedOrder;
        for (const auto& [key, type] : kind.keys) expectedOrder.push_back(key);
        // Comparing whole lists catches a missing, an added and a swapped field alike.
        EXPECT_EQ(order, expectedOrder);
        for (const auto& [key, value] : recorder.fields) {
            // Variants are equal only if they hold the same type and the same value, so a count
            // stored as a float would fail even with the right number. The lookup inserts an entry
            // for an unknown key, but the order check above has already failed by then.
            EXPECT_EQ(value, expected[key]) << key;
        }
    }
}

TEST(RecordKeys, EveryKindStartsEmptyAndAbsentKeysGiveDefaults) {
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.className);
        engine::JsonDocument doc;
        ASSERT_TRUE(doc.Parse("{\"NoteID\": " + std::to_string(kind.id) + "}"));
        std::unique_ptr<NoteBaseData> record = NoteIDTemplates::CreateNoteData(static_cast<NoteID>(kind.id));
        record->CopyFromJSON(doc.Root());
        Recorder recorder;
        record->VisitFields(recorder);
        for (const auto& [key, value] : recorder.fields) {
            if (key == "NoteID") {
                // The one key present in the text, and so the one field that may differ from its
                // default.
                EXPECT_EQ(value, Value(kind.id));
                continue;
            }
            // Compares with the empty value of whichever type the field has: 0.0f, 0, false, or no
            // text at all. An empty text would not pass for an absent one.
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    EXPECT_EQ(v, T{}) << key;
                },
                value);
        }
    }
}

TEST(RecordKeys, FactoryMakesNoRecordOutsideTheKinds) {
    // 0 and 25 are the neighbours of the valid range 1 to 24. The rest check that negative and far
    // larger numbers give a null pointer as well, which callers have to expect.
    for (int id : {0, 25, -1, 1000, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(NoteIDTemplates::CreateNoteData(static_cast<NoteID>(id)), nullptr) << id;
    }
}

TEST(RecordKeys, CheckpointAndShakeConstructorsAreOverwrittenByTheChart) {
    NoteSaveData save(2.5f);
    EXPECT_EQ(save.NoteID, NoteID::Save);
    EXPECT_EQ(save.Timestamp, 2.5f);
    // The constructor turns these three flags on, while a chart without the keys turns them off,
    // as the end of this test shows for two of them.
    EXPECT_TRUE(save.RandomPosition && save.RandomRotation && save.RandomScale);
    NoteShakeScreenData shake(1.0f);
    EXPECT_EQ(shake.NoteID, NoteID::ShakeScreen);
    EXPECT_FLOAT_EQ(shake.ShakeTime, 0.1f);
    EXPECT_TRUE(shake.RandomPosition && shake.RandomRotation && shake.RandomScale);

    auto fromFactory = NoteIDTemplates::CreateNoteData(NoteID::ShakeScreen);
    EXPECT_EQ(fromFactory->Timestamp, 0.0f);
    EXPECT_TRUE(fromFactory->RandomPosition) << "the factory uses the constructor";

    engine::JsonDocument doc;
    // Leaves out RandomPosition, RandomRotation and ShakeTime on purpose. CopyFromJSON has to
    // write defaults for absent keys; if it skipped them, the constructor's true, true and 0.1
    // would survive.
    ASSERT_TRUE(doc.Parse(R"({"NoteID": 21, "Timestamp": 4, "RandomScale": true})"));
    fromFactory->CopyFromJSON(doc.Root());
    // The cast is valid because the factory was asked for NoteID::ShakeScreen.
    auto& read = static_cast<NoteShakeScreenData&>(*fromFactory);
    EXPECT_FALSE(read.RandomPosition);
    EXPECT_FALSE(read.RandomRotation);
    EXPECT_TRUE(read.RandomScale);
    EXPECT_EQ(read.ShakeTime, 0.0f) << "an absent ShakeTime reads as 0, not as the constructor's 0.1";
}

TEST(RecordKeys, ShapeEdgeCases) {
    engine::JsonDocument doc;
    // IdleDuration and MoveDuration are not keys of an image. They are given values other than
    // LifeDuration's 2, so reading the wrong key would show. HideEase is absent and must read as
    // Unset.
    ASSERT_TRUE(
        doc.Parse(R"({"NoteID": 8, "Timestamp": 3, "LifeDuration": 2, "IdleDuration": 5, "MoveDuration": 6,
                              "ShowType": 1, "ShowEase": 27, "ImagePath": "Pictures/Moon", "OverTrap": 1})"));
    auto record = NoteIDTemplates::CreateNoteData(NoteID::Image);
    record->CopyFromJSON(doc.Root());
    auto& image = static_cast<NoteImageData&>(*record);
    EXPECT_EQ(image.LifeDuration, 2.0f);
    EXPECT_EQ(image.ShowType, AnimationType::Scale);
    EXPECT_EQ(image.ShowEase, EasingCurve::OutBack);
    EXPECT_EQ(image.HideEase, EasingCurve::Unset);
    EXPECT_EQ(image.ImagePath, "Pictures/Moon");
    EXPECT_FALSE(image.OverTrap) << "1 is a number, not a flag";
}

}  // namespace
