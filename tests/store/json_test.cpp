// The JSON layer: lookups, the shared reading rules, and where a broken text breaks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/json/json.h"

namespace {

using engine::JsonDocument;
using engine::JsonType;

// One object holds a value of every JSON type, so each getter can be tried on types it does not
// accept.
TEST(Json, ReadingRulesConvertNumbersAndTreatWrongTypesAsAbsent) {
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"i": 7, "f": 2.75, "neg": -2.75, "big": 1e12, "small": -1e12, "huge": 1e300,
        "u": 18446744073709551615, "t": true, "s": "text", "n": null, "a": [1], "o": {"i": 1},
        "Key": 1, "key ": 2, "k\u0065y": 3})"));
    engine::JsonValue r = doc.Root();
    struct IntCase {
        const char* key;
        std::int32_t expected;
    };
    // Fractions are cut towards zero, so -2.75 gives -2 and not -3. Numbers out of range stop at
    // the nearest limit: 1e12 gives 2147483647, and 18446744073709551615 gives the same instead of
    // wrapping to -1. Values that are not numbers, true included, give the fallback 0.
    for (IntCase c : {IntCase{"i", 7},
                      {"f", 2},
                      {"neg", -2},
                      {"big", std::numeric_limits<std::int32_t>::max()},
                      {"small", std::numeric_limits<std::int32_t>::min()},
                      {"u", std::numeric_limits<std::int32_t>::max()},
                      {"t", 0},
                      {"s", 0},
                      {"n", 0},
                      {"a", 0},
                      {"o", 0},
                      {"missing", 0},
                      {"key", 3}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(r.GetInt(c.key), c.expected);
    }
    // A value of the wrong type is treated like a missing key, so the caller's fallback is
    // returned.
    EXPECT_EQ(r.GetInt("s", 5), 5);
    EXPECT_FLOAT_EQ(r.GetFloat("i"), 7.0f);
    EXPECT_FLOAT_EQ(r.GetFloat("f"), 2.75f);
    // Unlike GetInt, GetFloat does not stop at the largest value: 1e300 is beyond the range of
    // float and becomes infinity.
    EXPECT_TRUE(std::isinf(r.GetFloat("huge")));
    EXPECT_EQ(r.GetFloat("t"), 0.0f);
    EXPECT_EQ(r.GetFloat("s"), 0.0f);
    EXPECT_TRUE(r.GetBool("t"));
    EXPECT_FALSE(r.GetBool("i")) << "a number is not a flag";
    EXPECT_EQ(r.GetString("s"), "text");
    EXPECT_EQ(r.GetString("i"), std::nullopt);
    EXPECT_EQ(r.GetString("n"), std::nullopt);
    EXPECT_EQ(r.GetInt("Key"), 1);
    EXPECT_EQ(r.GetInt("key "), 2) << "keys match exactly, blanks included";
    EXPECT_EQ(r["o"].GetInt("i"), 1);
    // Looking up a missing key gives a value of type None that can itself be indexed, so a chain
    // of lookups needs no check at each step.
    EXPECT_EQ(r["missing"]["deeper"].Type(), JsonType::None);
    EXPECT_EQ(r["a"].Type(), JsonType::Array);
}

// A lookup stops at the first "a" and gives 1, while Members still shows both entries in the order
// of the text.
TEST(Json, FirstOfEqualKeysWinsAndIterationKeepsOrder) {
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"a": 1, "b": [10, "x", 30], "a": 2})"));
    EXPECT_EQ(doc.Root().GetInt("a"), 1);
    std::vector<std::string> keys;
    for (auto m : doc.Root().Members()) keys.emplace_back(m.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "a"}));
    std::vector<std::string> elements;
    for (auto e : doc.Root()["b"].Elements()) elements.push_back(e.ToJSON());
    EXPECT_EQ(elements, (std::vector<std::string>{"10", "\"x\"", "30"}));
    EXPECT_EQ(doc.Root()["b"].Size(), 3u);
    int count = 0;
    // The added 1 makes even an element of size 0 count, so a total of 0 proves that the loop body
    // never ran.
    for (auto e : doc.Root()["a"].Elements()) count += static_cast<int>(e.Size()) + 1;
    EXPECT_EQ(count, 0) << "a number has no elements";
}

TEST(Json, BrokenTextsSayWhereTheyBreak) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Columns count from 1. In the first text the second line starts with a blank, which puts the
    // closing brace at column 7. "[1, 2" has five characters, so its missing end is reported at
    // column 6. In 01 the zero is already a whole number, so the 1 after it is the error, while a
    // misspelt word is reported at its first letter.
    for (Case c : {Case{"{\"a\": 1,\n \"b\": }", "line 2, column 7"},
                   {"[1, 2", "line 1, column 6"},
                   {"", "line 1, column 1"},
                   {"{\"a\": 01}", "line 1, column 8"},
                   {"[1] x", "line 1, column 5"},
                   {"[\"\xC3\x28\"]", "line 1, column 3"},
                   {"[tru]", "line 1, column 2"}}) {
        SCOPED_TRACE(c.text);
        JsonDocument doc;
        EXPECT_FALSE(doc.Parse(c.text));
        EXPECT_EQ(doc.Root().Type(), JsonType::None);
        // rfind with position 0 only matches at the start, so the message has to begin with the
        // place.
        EXPECT_EQ(doc.Error().rfind(c.where, 0), 0u) << doc.Error();
    }
    JsonDocument doc;
    EXPECT_FALSE(doc.Parse("[1,"));
    EXPECT_TRUE(doc.Parse("[1]")) << "a document is reusable after a failure";
    EXPECT_TRUE(doc.Error().empty());
}

// The brackets are balanced, so only the nesting depth can be at fault: 2000 levels exceed the
// default limit but pass when 4000 are allowed.
TEST(Json, SyntaxScannerAgreesOnDepth) {
    std::string deep(2000, '[');
    deep += std::string(2000, ']');
    EXPECT_TRUE(engine::FindJsonSyntaxError(deep).has_value());
    EXPECT_FALSE(engine::FindJsonSyntaxError(deep, 4000).has_value());
    EXPECT_FALSE(
        engine::FindJsonSyntaxError(R"({"a": [1, -0.5e+3, "\u00e9\n", true, null, {}]})").has_value());
}

}  // namespace
