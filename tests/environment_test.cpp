// Every test program runs without a display or a sound card and with a preference folder of
// its own, whatever the machine's environment says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "<unset>";
}

// One suite name per program: CTest names the cases of every program in one list.
TEST(ZORVAT_TEST_SUITE, EveryVariableReachesTheProgram) {
    EXPECT_EQ(Variable("SDL_VIDEODRIVER"), "dummy");
    EXPECT_EQ(Variable("SDL_AUDIODRIVER"), "dummy");
    EXPECT_TRUE(Variable("ZORVAT_PREFS_DIR").ends_with("/prefs-" ZORVAT_TEST_AREA))
        << Variable("ZORVAT_PREFS_DIR");
}

}  // namespace
