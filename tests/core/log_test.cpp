// The platform log's levels and captures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// Captures nest without hiding lines from each other. The inner one holds the two lines written
// during its lifetime, while the outer one holds all four, including those.
TEST(LogTest, EveryLiveCaptureSeesEachLineWithItsLevel) {
    Log::SetQuiet(true);
    LogCapture outer;
    Log::Info("one");
    {
        LogCapture inner;
        Log::Warning("two");
        Log::Error("two");
        EXPECT_EQ(inner.Entries().size(), 2u);
        EXPECT_EQ(inner.Count(LogLevel::Warning, "two"), 1);
        EXPECT_FALSE(inner.Contains(LogLevel::Info, "one"));
    }
    Log::Error("three");
    Log::SetQuiet(false);
    ASSERT_EQ(outer.Entries().size(), 4u);
    EXPECT_EQ(outer.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(outer.Entries()[0].message, "one");
    // The errors are "two" and "three"; the warning "two" has the same text but another level.
    EXPECT_EQ(outer.CountLevel(LogLevel::Error), 2);
    EXPECT_EQ(outer.Count(LogLevel::Error, "tw"), 0) << "messages compare whole";
}

// The string is built with an explicit length because a plain C string would end at the NUL. The
// pattern expects that byte written as a visible backslash and zero, with the rest of the line
// after it.
TEST(LogDeathTest, ALineKeepsWhatFollowsANul) {
    EXPECT_EXIT(
        {
            Log::Error(std::string("Chart \"a\0b\" is odd", 19));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "\\[error\\] Chart \"a\\\\0b\" is odd");
}

}  // namespace
