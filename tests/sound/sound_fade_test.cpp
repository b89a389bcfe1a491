// Fades as tweens: the float animation's forms and easing, a new fade replacing the running one,
// and no fade outliving its item's time in use.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/tween_engine.h"
#include "engine/core/object.h"
#include "game/sound/sound_tools.h"
#include "tests/sound/sound_fixture.h"

namespace {

using namespace SoundSystem;

// Checks fades on two levels: first SoundTools::Float alone, then the fades that SoundManager
// starts on playing items. Time moves only when Seconds() runs frames, so whatever is seen
// straight after a call happened inside that call. AliveTweens() counts the tweens still alive in
// the engine, which shows whether a fade was really ended or merely stopped being visible.
class SoundFadeTest : public zorvat::testing::SoundTest {
protected:
    static int AliveTweens() {
        const engine::TweenEngine* tweens = engine::TweenEngine::Current();
        // Without a tween engine there can be no tween, so the count is zero.
        return tweens ? tweens->AliveCount() : 0;
    }
};

TEST_F(SoundFadeTest, FloatBeginsAtOnceFollowsItsEaseAndEndsOnItsTarget) {
    int starts = 0, completes = 0;
    std::vector<float> values;
    // Runs from 2 to 6 over one second; the three callbacks are for the start, for each value and
    // for the end.
    SoundTools::Float(
        2.0f, 6.0f, 1.0f, [&] { ++starts; }, [&](float v) { values.push_back(v); }, [&] { ++completes; },
        engine::Ease::InQuad);
    EXPECT_EQ(starts, 1) << "the start comes within the call";
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 2.0f);
    Seconds(0.5);
    // In-quad squares the time: 0.5 * 0.5 = 0.25 of the way, so 2 + 4 * 0.25 = 3.
    EXPECT_NEAR(values.back(), 2.0f + 4.0f * 0.25f, 1e-3f) << "in-quad at half time";
    EXPECT_EQ(completes, 0);
    // This brings the time to 1.1 s, past the end, yet the last value must be the target and not
    // beyond it.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(values.back(), 6.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);

    // The short form runs 0..1, linear unless told; a fade of no length ends within the call.
    float last = -1;
    SoundTools::Float(
        0.4f, nullptr, [&](float v) { last = v; }, nullptr);
    Seconds(0.2);
    EXPECT_NEAR(last, 0.5f, 1e-3f);
    bool done = false;
    // Both callbacks run before the call returns, so neither can count on the returned tween being
    // stored yet.
    const engine::Tween instant = SoundTools::Float(
        0.0f, nullptr, [&](float v) { last = v; }, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_FALSE(instant.IsActive());
}

TEST_F(SoundFadeTest, PausingDuringAFadeInReplacesItWithTheFadeOut) {
    ConfigSound entry = Entry("Swell", Clip(4.0));
    entry.FadeIn = true;
    entry.FadeInTime = 1.0f;
    entry.FadeOut = true;
    entry.FadeOutTime = 0.5f;
    MakeManager({entry});
    SoundManager::Play("Swell");
    SoundItem* item = LastPlaying();
    Seconds(0.4);
    // The fade-in is linear: 0.4 s of its 1 s gives a volume of 0.4.
    EXPECT_NEAR(item->AudioSource->Volume(), 0.4f, 0.02f);
    SoundManager::Pause("Swell");
    // At 1.2 s a fade-in left running would have brought the volume up to 1, and the fade-out of
    // 0.5 s is over as well.
    Seconds(0.8);  // past the end the fade-in would have had
    EXPECT_FLOAT_EQ(item->AudioSource->Volume(), 0.0f);
    EXPECT_FALSE(item->IsPlaying());
    EXPECT_FALSE(item->OnFadeVolume);
    // A paused item keeps no timer for the end of its clip either.
    EXPECT_EQ(AliveTweens(), 0);
}

TEST_F(SoundFadeTest, AFadeDiesWhenItsItemLeavesUseMidFade) {
    enum class Fade { In, PauseOut };
    enum class Leave { Pool, Destroy };
    struct Case {
        const char* label;
        Fade fade;
        Leave leave;
    };
    for (const Case& c : {Case{"fade-in, back to the pool", Fade::In, Leave::Pool},
                          Case{"pause fade-out, back to the pool", Fade::PauseOut, Leave::Pool},
                          Case{"fade-in, destroyed", Fade::In, Leave::Destroy}}) {
        SCOPED_TRACE(c.label);
        ConfigSound entry = Entry("Long", Clip(5.0));
        // Only one of the two fades is switched on in each case, so the tween counted below is the
        // one the case is about.
        entry.FadeIn = c.fade == Fade::In;
        entry.FadeInTime = 1.0f;
        entry.FadeOut = c.fade == Fade::PauseOut;
        entry.FadeOutTime = 1.0f;
        MakeManager({entry});
        SoundManager::Play("Long");
        SoundItem* item = LastPlaying();
        if (c.fade == Fade::PauseOut) {
            // Lets the clip play a little before the pause starts the fade-out. The 0.3 s below
            // then end well inside the fade of one second.
            Seconds(0.1);
            SoundManager::Pause("Long");
        }
        Seconds(0.3);
        ASSERT_TRUE(item->OnFadeVolume);
        // The fade, and while the clip plays on, the timer of its end.
        ASSERT_EQ(AliveTweens(), c.fade == Fade::In ? 2 : 1);

        // Taken while the item is still in use, to watch the source after the item has left.
        engine::AudioSource* source = item->AudioSource.Get();
        // A value from the middle of the fade: had the fade gone on, the volume would have moved
        // away from it by the end.
        const float volume = source->Volume();
        if (c.leave == Leave::Pool) {
            // Raised by hand here, this event sends the item back to the pool while its clip is
            // far from over.
            SoundManager::CompleteSound.Invoke(item);
            ASSERT_FALSE(item->GetGameObject()->ActiveSelf());
        } else {
            engine::Destroy(item->GetGameObject());
        }
        Seconds(0.01);  // a destroy lands at the end of the frame
        EXPECT_EQ(AliveTweens(), 0) << "killed, not left to run out";
        Seconds(1.0);  // past the fade's end
        // Only a pooled item and its source still exist here. After a destroy both pointers are
        // dead and must not be read.
        if (c.leave == Leave::Pool) {
            EXPECT_FLOAT_EQ(source->Volume(), volume) << "nothing writes into the pooled source";
            EXPECT_FALSE(item->OnFadeVolume);
        }
        // The next case needs a manager of its own. The pointer is cleared so that TearDown is not
        // handed an object already destroyed.
        engine::DestroyImmediate(managerObject_);
        managerObject_ = nullptr;
    }
}

}  // namespace
