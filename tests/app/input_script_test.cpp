// The scripted-input reader: the commands it takes, and a clear line number for what it refuses.
#include "app/input_script.h"

#include "engine/input/input_system.h"

#include <gtest/gtest.h>

namespace {

using zorvat::ParseInputScript;
using zorvat::ScriptVerb;

// Gives ParseInputScript short texts and checks either the commands it returns or the message it
// leaves in `error`. The result tests false when a line is refused, so each test that reads
// commands asserts it first. The second argument is only a label that opens the message, as in
// "in.txt:2:"; the scripts here are string literals. Commands come back ordered by frame, each
// with its verb and the operands that verb takes.
TEST(InputScript, ReadsEveryCommandInFrameOrderAndSkipsComments) {
    std::string error;
    const auto script = ParseInputScript(
        "# warm up\n"
        "30 dash\n"
        "  10 move 1 0   # right\n"
        "\n"
        "10 move -0.5 0.25\n"
        "40 pause\r\n"
        "100 continue\n"
        "200 move 0 0\n"
        "300 quit",
        "run.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    // Nine lines give seven commands: the comment line and the empty one add none.
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].frame, 10);
    EXPECT_EQ(c[0].verb, ScriptVerb::Move);
    EXPECT_EQ(c[0].x, 1);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].x, -0.5f);  // same frame: file order
    EXPECT_EQ(c[1].y, 0.25f);
    EXPECT_EQ(c[2].verb, ScriptVerb::Dash);
    // This line ends in a carriage return and a newline, and the verb is still recognised.
    EXPECT_EQ(c[3].verb, ScriptVerb::Pause);
    EXPECT_EQ(c[4].verb, ScriptVerb::Continue);
    EXPECT_EQ(c[6].verb, ScriptVerb::Quit);
    EXPECT_EQ(c[6].frame, 300);
}

TEST(InputScript, ABadLineIsNamedByItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Frames start at 1, and a number too large to hold is refused like a missing one. "nan" needs
    // its own care in a reader, since it compares neither below -1 nor above 1. Fingers are whole
    // numbers, so 1.5 fails as 0 and 10 do.
    for (const Case& k : {
             Case{"1 move 1 0\n2 jump", "in.txt:2: unknown command \"jump\""},
             Case{"x dash", "in.txt:1: a line starts with its frame"},
             Case{"0 dash", "in.txt:1: a line starts with its frame"},
             Case{"-5 dash", "in.txt:1: a line starts with its frame"},
             Case{"\n\n7", "in.txt:3: a command follows the frame"},
             Case{"3 move 1", "in.txt:1: move needs X and Y"},
             Case{"3 move 1 0 0", "in.txt:1: move needs X and Y"},
             Case{"3 move 2 0", "in.txt:1: move needs X and Y, each from -1 to 1"},
             Case{"3 move nan 0", "in.txt:1: move needs X and Y"},
             Case{"3 move 0.5x 0", "in.txt:1: move needs X and Y"},
             Case{"3 dash now", "in.txt:1: dash takes nothing after it"},
             Case{"99999999999999999999 quit", "in.txt:1: a line starts with its frame"},
             Case{"3 touch 1 100", "in.txt:1: touch needs a finger from 1 to 9 and X and Y"},
             Case{"3 touch 0 100 100", "in.txt:1: touch needs a finger from 1 to 9"},
             Case{"3 drag 1.5 100 100", "in.txt:1: drag needs a finger from 1 to 9"},
             Case{"3 drag 2 100 inf", "in.txt:1: drag needs a finger from 1 to 9 and X and Y"},
             Case{"3 lift 10", "in.txt:1: lift needs a finger from 1 to 9"},
             Case{"3 lift", "in.txt:1: lift needs a finger from 1 to 9"},
             Case{"3 key", "in.txt:1: key needs a key"},
             Case{"3 key Return", "in.txt:1: key needs a key"},
             Case{"3 key Enter Enter", "in.txt:1: key needs a key"},
         }) {
        SCOPED_TRACE(k.text);
        std::string error;
        EXPECT_FALSE(ParseInputScript(k.text, "in.txt", error));
        // rfind from position 0 can match only at the start, so each expected text is a prefix: it
        // may leave out the end of the message but must have the label and line number right.
        EXPECT_EQ(error.rfind(k.error, 0), 0u) << error;
    }
}

TEST(InputScript, FingersTouchDragAndLiftByNumber) {
    std::string error;
    const auto script =
        ParseInputScript("5 touch 2 300 400.5\n6 drag 2 -20 1200\n9 lift 2\n", "f.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].verb, ScriptVerb::Touch);
    EXPECT_EQ(c[0].finger, 2);
    // Touch positions are not held to the -1 to 1 range of move: 300 and 400.5 are kept as
    // written.
    EXPECT_EQ(c[0].x, 300);
    EXPECT_EQ(c[0].y, 400.5f);
    EXPECT_EQ(c[1].verb, ScriptVerb::Drag);
    EXPECT_EQ(c[1].x, -20);  // off the screen, as a finger sliding past the edge reports
    EXPECT_EQ(c[2].verb, ScriptVerb::Lift);
    EXPECT_EQ(c[2].finger, 2);
}

TEST(InputScript, KeysByTheirNames) {
    std::string error;
    const auto script = ParseInputScript("4 key Down\n5 key Enter\n6 key Escape\n", "k.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].verb, ScriptVerb::Key);
    EXPECT_EQ(c[0].key, static_cast<int>(engine::Key::Down));
    // The script's name for this key is Enter; "Return", the enumerator's name, is among the
    // refused lines above.
    EXPECT_EQ(c[1].key, static_cast<int>(engine::Key::Return));
    EXPECT_EQ(c[2].key, static_cast<int>(engine::Key::Escape));
}

TEST(InputScript, AnEmptyScriptHasNoCommands) {
    std::string error;
    const auto script = ParseInputScript("# nothing\n\n   \n", "empty", error);
    // A script with nothing to do is a success with an empty list, distinct from the false result
    // of a refused line.
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->commands.empty());
}

}  // namespace
