// The note controller on small charts, with probe hazards whose window is [Timestamp,
// Timestamp + Scale): classification, seeks, the order of ends and starts, revives, the end of the
// song, the survival time and the unload.
#include "game/run/note_controller_gameplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/tweens.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/services/analytics.h"
#include "engine/store/resource_store.h"
#include "game/run/pool_helper.h"
#include "game/tween/dot_helper.h"
#include "run_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace ZorvatGameplay;
using engine::GameObject;
using Events = EventSystemHelper;

// The probes are built by a template factory that has no access to the fixture, so they reach its
// log through this pointer. It is null outside a fixture's life, and then nothing is written.
std::vector<std::string>* journal = nullptr;

// A hazard whose window comes from its record and whose main sequence is one hold over it. It
// writes "on@T" / "off@T" as its object is switched (T its Timestamp) and the elapsed time of the
// first write after each start.
class ProbeNote : public NoteBaseGameplay {
public:
    float StartTimestamp() const override { return NoteData->Timestamp; }
    // Scale serves as the length of the window in seconds, so a length of zero or less gives a
    // window that closes no later than it opens.
    float NotExistTimestamp() const override { return NoteData->Timestamp + NoteData->Scale; }
    // Follows the order a hazard needs: base, stop the old sequence, build the new one, keep it,
    // and end switched off. The controller alone then decides when the object appears.
    void Prepare() override {
        NoteBaseGameplay::Prepare();
        ++prepares;
        Stop();
        MainTween = engine::Tweens::NewSequence();
        // The clamp is for the chart with a length of -1, as a tween cannot last a negative time.
        engine::Tween hold = TweenSystem::DOTHelper::AddTweener(std::max(0.0f, NoteData->Scale));
        // The callback holds a Ref instead of the bare pointer and checks it on use, because the
        // tween may still update when the hazard is gone.
        const engine::Ref<ProbeNote> self(this);
        hold.OnUpdate([self, hold] {
            ProbeNote* p = self.Get();
            // A negative value means nothing recorded yet, so only the first update after a start
            // is kept. That number shows how far into the hold the controller jumped.
            if (p && p->firstElapsed < 0) p->firstElapsed = hold.Elapsed();
        });
        MainTween.Append(hold);
        KeepMainTween();
        GetGameObject()->SetActive(false);
    }
    void OnEnable() override {
        firstElapsed = -1;
        Write("on");
    }
    void OnDisable() override { Write("off"); }

    int prepares = 0;
    float firstElapsed = -1;

private:
    void Write(const char* what) const {
        // An object can be switched before a record has been given to it, so NoteData is checked
        // before its timestamp is read.
        if (journal && NoteData) journal->push_back(std::string(what) + "@" + Format(NoteData->Timestamp));
    }
    static std::string Format(float t) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%g", t);
        return buffer;
    }
};

// Emits the first move from inside a frame, before the controller's update, as the avatar does.
class FirstMover : public engine::Behaviour {
public:
    bool moveNow = false;
    void Update() override {
        if (!moveNow) return;
        // Cleared before the event goes out, so one request gives exactly one move, even if a
        // listener sets the flag again.
        moveNow = false;
        Events::EmitEvent(Events::PlayerFirstMove);
    }
};

// One emitted event with its float arguments only. Other payload types are dropped, so indexes
// into numbers count floats and not payload positions.
struct Seen {
    std::string name;
    std::vector<float> numbers;
};
std::vector<Seen>* seenEvents = nullptr;

// The observer is installed as a plain function that can capture nothing, hence the global pointer
// to the fixture's list.
void Observe(std::string_view name, const EventPayload& payload) {
    if (!seenEvents) return;
    Seen seen{std::string(name), {}};
    for (std::size_t i = 0; i < payload.Count(); ++i)
        if (payload.Is<float>(i)) seen.numbers.push_back(payload.Get<float>(i));
    seenEvents->push_back(seen);
}

// Keeps the statistics events the game sends.
class RecordingAnalytics : public engine::AnalyticsService {
public:
    // The list is shared because Install() takes ownership of the service, while the test must
    // still read what was sent through it.
    explicit RecordingAnalytics(std::shared_ptr<std::vector<std::string>> sent) : sent_(std::move(sent)) {}
    void LogEvent(std::string_view name) override { sent_->emplace_back(name); }
    // The parameters are ignored. Both overloads record the name, so the test does not depend on
    // which one the game calls.
    void LogEvent(std::string_view name, std::span<const engine::AnalyticsParameter>) override {
        sent_->emplace_back(name);
    }

private:
    std::shared_ptr<std::vector<std::string>> sent_;
};

// A low rate keeps the silent clip small: 60 seconds are 480000 samples, and the stop margin of
// 1000 samples is 0.125 seconds.
constexpr int kClipRate = 8000;

class NoteControllerTest : public zorvat::testing::RunTest {
protected:
    // With frames of 0.01 seconds, frame counts in the tests read as hundredths of a second. The
    // 60-second clip is the divisor in the expected progress values, such as 30.0f / 60.
    explicit NoteControllerTest(double frameTime = 0.01, double clipSeconds = 60) : RunTest(frameTime) {
        journal = &log;
        seenEvents = &events;
        Events::SetEmitObserver(&Observe);
        // Kinds 1 and 20 share a template but have separate pools. The table leaves out kind 9,
        // which the tests use as the record without a pool.
        assets.Write("Data/NoteIDTemplates.json", R"({"class": "NoteIDTemplates", "IDAndTemplates": [
            {"ID": 1, "Template": "Test/Probe"}, {"ID": 20, "Template": "Test/Probe"}]})");
        assets.Write("Data/GameplayColor.json", R"({"class": "GameplayColor", "SeasonColors": [
            {"SeasonID": 0, "ColorAttack": {"r": 1, "g": 0, "b": 0, "a": 1}}]})");
        // The empty write is there for the path it returns, and the real clip is then written to
        // that path.
        const std::string wav = assets.Write("Gameplay Data/Test.wav", "");
        clipSamples = static_cast<std::int64_t>(std::llround(clipSeconds * kClipRate));
        EXPECT_TRUE(engine::WriteWav(wav, 1, kClipRate,
                                     std::vector<float>(static_cast<std::size_t>(clipSamples), 0)));
        engine::ResourceStore::RegisterTemplate("Test/Probe", [] {
            GameObject* root = GameObject::CreateTemplate("Probe");
            root->AddComponent<ProbeNote>();
            return root;
        });
    }
    // The global hooks are cleared in the destructor body, before the members they point to are
    // destroyed and before the base tears down, so late switches or events cannot write into dead
    // vectors.
    ~NoteControllerTest() override {
        Events::SetEmitObserver(nullptr);
        journal = nullptr;
        seenEvents = nullptr;
    }

    // A run of the notes (JSON elements) under a camera, with the first mover before the controller;
    // `events` keeps what its creation emitted.
    NoteControllerGameplay* MakeRun(const std::string& notes) {
        song = std::make_shared<SongData>(R"({"Song Infos": {"SongClip": "Test", "Mode": 1}, "Notes": [)" +
                                          notes + "]}");
        // The song is set statically and has to be in place before the controller is created,
        // which looks for it then.
        NoteControllerGameplay::SetRunSong(song, SeasonID::Spring);
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetLocalPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>();
        // Created ahead of the controller so that its Update comes first in the frame, and the
        // controller sees the move within that same frame.
        mover = GameObject::Create("Mover")->AddComponent<FirstMover>();
        endPoint = GameObject::Create("End Point");
        endPoint->SetActive(false);
        GameObject* object = GameObject::Create("Note Controller");
        // Kept inactive while the components are added and the fields filled, because activation
        // runs the controller's creation, which needs the audio source and the end point.
        object->SetActive(false);
        audio = object->AddComponent<engine::AudioSource>();
        auto* controller = object->AddComponent<NoteControllerGameplay>();
        controller->AudioSource = audio;
        controller->EndPointGameplay = endPoint;
        // Cleared just before activation, so the list begins with what creation emits. The journal
        // is cleared after it instead, since switches during creation are of no interest to the
        // tests.
        events.clear();
        object->SetActive(true);  // creation
        log.clear();
        return controller;
    }

    static std::string Note(float timestamp, float length, int id = 1) {
        // std::to_string writes six decimals, which is enough for 1.003f to read back as the same
        // float. Probe() depends on this.
        return R"({"NoteID": )" + std::to_string(id) + R"(, "Timestamp": )" + std::to_string(timestamp) +
               R"(, "Scale": )" + std::to_string(length) + "}";
    }

    // Compares timestamps exactly and returns the first match, so of two records with the same
    // time only the earlier in the list can be found. The cast holds because both pools in the
    // fixture make ProbeNote objects.
    ProbeNote* Probe(NoteControllerGameplay* controller, float timestamp) const {
        for (const auto& ref : controller->GameplayNotes())
            if (ref && ref->NoteData->Timestamp == timestamp) return static_cast<ProbeNote*>(ref.Get());
        return nullptr;
    }

    // The event leaves the mover during the next frame, so a frame has to run. That frame starts
    // the song without advancing it: ten more frames bring it 0.1 seconds on.
    void FirstMove() {
        mover->moveNow = true;
        Frames(1);
    }
    // Runs frames until the song time reaches `t` (at most `limit` frames).
    void RunTo(float t, int limit = 100000) {
        // The limit ends the loop when the song is paused or has stopped and its position can no
        // longer reach t.
        for (int i = 0; i < limit && audio->Position() < t; ++i) Frames(1);
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const Seen& e : events) n += e.name == name;
        return n;
    }
    // The result points into events, so it is valid only until the next event is recorded or the
    // list is cleared.
    const Seen* Last(std::string_view name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    zorvat::testing::TempAssets assets;
    std::shared_ptr<SongData> song;
    std::int64_t clipSamples = 0;
    std::vector<std::string> log;
    std::vector<Seen> events;
    FirstMover* mover = nullptr;
    GameObject* endPoint = nullptr;
    engine::AudioSource* audio = nullptr;
};

TEST_F(NoteControllerTest, CreationTakesOneHazardPerRecordWithAPoolAndHoldsTheSongAtZero) {
    engine::LogCapture capture;
    // Four records, the second of kind 9. Leaving it out must not shift the others, which keep the
    // order 2, 12, 20.
    NoteControllerGameplay* c =
        MakeRun(Note(2, 1) + "," + Note(9, 1, 9) + "," + Note(12, 1, 20) + "," + Note(20, 1, 20));
    ASSERT_EQ(c->GameplayNotes().size(), 3u) << "the Lazer record has no pool and is left out";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "No pool for Lazer."));
    std::vector<float> order;
    for (const auto& ref : c->GameplayNotes()) {
        order.push_back(ref->NoteData->Timestamp);
        EXPECT_FALSE(ref->GetGameObject()->ActiveSelf());
        EXPECT_EQ(ref->NoteState, NoteState::None);
        EXPECT_EQ(ref->GetTransform()->Parent(), c->GetTransform());
    }
    EXPECT_EQ(order, (std::vector<float>{2, 12, 20}));
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_EQ(audio->Clip(), song->SongClip());

    // Before the first move nothing plays, whatever the screens ask.
    Events::EmitEvent(Events::ContinueGameplay);
    // Three seconds of frames, longer than the 2 seconds before the first hazard would open, so a
    // song running by mistake would show.
    Frames(300);
    EXPECT_FLOAT_EQ(c->SongTime(), 0);
    EXPECT_EQ(Probe(c, 2)->NoteState, NoteState::None);
    EXPECT_TRUE(log.empty());
}

TEST_F(NoteControllerTest, CheckpointsAreAnnouncedAtCreationInChartOrder) {
    // The later checkpoint comes first in the chart, so 0.5 before 0.25 proves chart order and not
    // order in time.
    MakeRun(Note(2, 1) + "," + Note(30, 5, 20) + "," + Note(15, 5, 20));
    ASSERT_EQ(Count("SetSaveIconUI"), 2);
    EXPECT_EQ(events[0].numbers, (std::vector<float>{30.0f / 60}));
    EXPECT_EQ(events[1].numbers, (std::vector<float>{15.0f / 60}));
}

TEST_F(NoteControllerTest, AHazardSoughtIntoItsWindowStartsInStepAndEndsExactlyAtItsClose) {
    NoteControllerGameplay* c = MakeRun(Note(2, 3));
    // The window is [2, 5). Starting at 3.2 puts the song 3.2 - 2 = 1.2 seconds inside it, and the
    // animation must be at that same point.
    c->StartAt(3.2f);
    FirstMove();
    ProbeNote* p = Probe(c, 2);
    EXPECT_EQ(p->NoteState, NoteState::Rhythm);
    EXPECT_NEAR(p->firstElapsed, 1.2f, 1e-5f) << "sought to the time since its window opened";
    EXPECT_TRUE(p->MainTween.IsPlaying());
    RunTo(4.99f);
    EXPECT_EQ(p->NoteState, NoteState::Rhythm);
    RunTo(5.0f);
    // Asserted first, because the checks that follow speak about the instant of closing: a frame
    // at exactly 5.0 must already find the hazard ended, as the end is not part of the window.
    ASSERT_FLOAT_EQ(c->SongTime(), 5.0f);
    EXPECT_EQ(p->NoteState, NoteState::NotExist);
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(p->MainTween.IsActive()) << "stopped";
    EXPECT_EQ(log, (std::vector<std::string>{"on@2", "off@2"}));
}

TEST_F(NoteControllerTest, AWindowBetweenTwoFramesIsNeverShownAndAnEmptyOneNeverStarts) {
    // With frames every 0.01 seconds, the window from 1.003 to 1.007 falls between 1.00 and 1.01.
    // The second closes as it opens and the third closes at 2, before its own start.
    NoteControllerGameplay* c = MakeRun(Note(1.003f, 0.004f) + "," + Note(2, 0) + "," + Note(3, -1));
    FirstMove();
    RunTo(4);
    // Although none was shown, each must still be marked as over once the song has passed it, and
    // not be left waiting at None.
    for (float t : {1.003f, 2.0f, 3.0f}) EXPECT_EQ(Probe(c, t)->NoteState, NoteState::NotExist) << t;
    EXPECT_TRUE(log.empty());
}

TEST_F(NoteControllerTest, InOneFrameEveryEndRunsBeforeEveryStart) {
    // B comes first in the chart, yet A's end runs first.
    NoteControllerGameplay* c = MakeRun(Note(2, 1) + "," + Note(1, 1));
    FirstMove();
    RunTo(2);
    ASSERT_FLOAT_EQ(c->SongTime(), 2);
    // At 2 seconds the window [1, 2) closes and [2, 3) opens in one frame. Handling each hazard in
    // turn by list order would give "on@2" before "off@1".
    EXPECT_EQ(log, (std::vector<std::string>{"on@1", "off@1", "on@2"}));
}

TEST_F(NoteControllerTest, PauseAndResumeDriveTheSongAndTheHazardsInTheirWindows) {
    NoteControllerGameplay* c = MakeRun(Note(0.5f, 5) + "," + Note(20, 1));
    FirstMove();
    RunTo(1);
    ProbeNote* open = Probe(c, 0.5f);
    Events::EmitEvent(Events::PauseGameplay);
    EXPECT_FALSE(open->MainTween.IsPlaying());
    const float paused = c->SongTime();
    // Half a second of frames during the pause, in which the song must not move at all.
    Frames(50);
    EXPECT_FLOAT_EQ(c->SongTime(), paused);
    Events::EmitEvent(Events::ContinueGameplay);
    EXPECT_TRUE(open->MainTween.IsPlaying());
    Frames(10);
    EXPECT_GT(c->SongTime(), paused);
    EXPECT_FALSE(Probe(c, 20)->MainTween.IsPlaying()) << "a hazard outside its window stays paused";
}

// A checkpoint at 30 s, death at 45 s: the song is at exactly 30 s and paused after the rewind;
// hazards that opened by 30 s or close by 33 s are gone; the rest are prepared again. (A window of
// 32 to 34 s closes after 33 s and stays, by the drop rule.)
TEST_F(NoteControllerTest, AFreeReviveRewindsToTheCheckpointAndDropsTheCrowdingHazards) {
    // The windows cover each side of the rule for a rewind to 30: 29 to 31 and 30 to 40 have
    // opened by then, 31 to 33 and 32 to 33 close by 33, and 32 to 34, 32 to 36 and 50 to 52 are
    // left.
    NoteControllerGameplay* c =
        MakeRun(Note(29, 2) + "," + Note(30, 10) + "," + Note(31, 2) + "," + Note(32, 1) + "," + Note(32, 2) +
                "," + Note(32, 4) + "," + Note(50, 2));
    c->StartAt(28);
    FirstMove();
    RunTo(30.5f);
    // Stands in for reaching the checkpoint, and carries no hazard because the chart has none of
    // that kind.
    Events::EmitEvent(Events::SetSaveTime, {30.0f});
    RunTo(45);
    ProbeNote* kept = Probe(c, 50);
    Events::EmitEvent(Events::PlayerCanRevive);
    // One frame lets the rewind begin before the events are cleared, so the names compared later
    // are those of the revive alone.
    Frames(1);
    events.clear();
    const float rewinding = c->SongTime();
    Frames(10);
    EXPECT_LT(c->SongTime(), rewinding) << "the music is heard stepping back";
    // Together with the 11 frames before, this is 3.11 seconds: after the end of the rewind but
    // short of the further 0.25-second wait.
    Frames(300);  // the 3-second rewind
    EXPECT_FLOAT_EQ(c->SongTime(), 30);
    EXPECT_FALSE(audio->IsPlaying());
    std::vector<float> left;
    for (const auto& ref : c->GameplayNotes()) left.push_back(ref->NoteData->Timestamp);
    EXPECT_EQ(left, (std::vector<float>{32, 32, 50}));
    // Both records start at 32, so they are told apart by list index and closing time, which
    // Probe() cannot do.
    EXPECT_EQ(c->GameplayNotes()[0]->NotExistTimestamp(), 34) << "32 to 33 s is gone, 32 to 34 s stays";
    EXPECT_EQ(c->GameplayNotes()[1]->NotExistTimestamp(), 36);
    EXPECT_EQ(Count("PlayerRevive"), 0) << "not before the 0.25-second wait";
    const int preparesBefore = kept->prepares;
    // Now 3.41 seconds in, past the 3.25 at which the revive completes. The preparation must
    // happen once, in this step and not earlier.
    Frames(30);
    EXPECT_EQ(kept->prepares, preparesBefore + 1);
    EXPECT_EQ(kept->NoteState, NoteState::None);
    std::vector<std::string> names;
    for (const Seen& e : events) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"PlayerRevive", "CountReviveCheck", "OnTimeAudioChange"}));
    ASSERT_NE(Last("OnTimeAudioChange"), nullptr);
    EXPECT_FLOAT_EQ(Last("OnTimeAudioChange")->numbers[0], 30.0f / 60);

    // The music waits for the next move, then plays from the checkpoint.
    Frames(100);
    EXPECT_FLOAT_EQ(c->SongTime(), 30);
    FirstMove();
    Frames(10);
    EXPECT_NEAR(c->SongTime(), 30.1f, 1e-4f);
}

TEST_F(NoteControllerTest, AReviveBeforeAnyCheckpointGoesBackToZeroAndTheAdvertReviveSaysSo) {
    NoteControllerGameplay* c = MakeRun(Note(5, 1) + "," + Note(8, 1));
    FirstMove();
    RunTo(6);
    Events::EmitEvent(Events::PauseGameplay);  // the revive offer pauses the run
    Events::EmitEvent(Events::SuccessReviveADS);
    // 3.4 seconds, enough for both the 3-second rewind and the wait that follows it.
    Frames(340);
    EXPECT_FLOAT_EQ(c->SongTime(), 0);
    EXPECT_EQ(Count("PlayerReviveADS"), 1);
    EXPECT_EQ(Count("PlayerRevive"), 0);
    EXPECT_EQ(Count("CountReviveCheck"), 1);
    // Measured from 0, the drop rule takes windows that close by 3 seconds, and these close at 6
    // and 9.
    ASSERT_EQ(c->GameplayNotes().size(), 2u) << "nothing opened at or before 0 s";
}

TEST_F(NoteControllerTest, TheSongStopsAThousandSamplesBeforeItsEndAndTheEndPointFollows) {
    NoteControllerGameplay* c = MakeRun(Note(1, 1));
    c->StartAt(58);
    FirstMove();
    // The stop lies at 479000 / 8000 = 59.875 seconds, between two frames. The song is run to the
    // frame before it, and the next frame must set it back to that exact sample instead of leaving
    // it at 59.88.
    RunTo(59.87f, 300);
    Frames(1);
    EXPECT_EQ(audio->PositionSamples(), clipSamples - 1000);
    EXPECT_FALSE(audio->IsPlaying());
    events.clear();
    // The end point appears about 1.5 seconds after the stop: 148 frames are just too few and 4
    // more are enough.
    Frames(148);
    EXPECT_EQ(Count("OnTimeAudioChange"), 0);
    EXPECT_FALSE(endPoint->ActiveSelf());
    Frames(4);
    EXPECT_TRUE(endPoint->ActiveSelf());
    EXPECT_EQ(audio->PositionSamples(), clipSamples - 1000);
}

// At 5 frames a second a frame is 1600 clip samples: with a clip 1300 samples past a frame, no
// frame falls within its last 1000 samples and the clip runs out between two frames.
class SlowFrames : public NoteControllerTest {
protected:
    // The clip has 81300 samples and its margin begins at 80300. Frame 50 is at 80000, still
    // before the margin, and the next would be at 81600, past the end, so a check of the position
    // alone would miss it.
    SlowFrames() : NoteControllerTest(0.2, 10 + 1300.0 / kClipRate) {}
};

TEST_F(SlowFrames, TheEndOfTheSongIsFoundWhenNoFrameFallsWithinItsMargin) {
    MakeRun(Note(1, 1));
    FirstMove();
    Frames(60);
    EXPECT_FALSE(audio->IsPlaying());
    // The source is put back to the margin even though the clip had already run out, so the end
    // looks the same at any frame rate.
    EXPECT_EQ(audio->PositionSamples(), clipSamples - 1000);
    Frames(10);
    EXPECT_TRUE(endPoint->ActiveSelf());
}

TEST_F(NoteControllerTest, TheEndOfTheRunReportsTheSurvivalTimeAndSendsTheStatisticsEvent) {
    auto sent = std::make_shared<std::vector<std::string>>();
    engine::AnalyticsService::Install(std::make_unique<RecordingAnalytics>(sent));
    NoteControllerGameplay* c = MakeRun(Note(5, 20));
    FirstMove();
    RunTo(12.5f);
    Events::EmitEvent(Events::TimeSurvivorCheckUI);
    ASSERT_NE(Last("TimeSurvivorCheck"), nullptr);
    // Both this time and the later 13.5 are exact halves. They round to 12 and 14, whereas
    // rounding halves up would give 13 for the first.
    EXPECT_EQ(Last("TimeSurvivorCheck")->numbers[0], 12) << "12.5 s survived, a half to the even neighbour";
    EXPECT_TRUE(sent->empty()) << "the offer's decline sends no statistics event";
    RunTo(13.5f);
    Events::EmitEvent(Events::PlayerEndGame);
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(Probe(c, 5)->MainTween.IsPlaying());
    const Seen* report = Last("TimeSurvivorCheck");
    ASSERT_NE(report, nullptr);
    // The report holds the rounded seconds and then the share of the 60-second clip, which is
    // taken from the unrounded 13.5.
    ASSERT_EQ(report->numbers.size(), 2u);
    EXPECT_EQ(report->numbers[0], 14);
    EXPECT_NEAR(report->numbers[1], 13.5f / 60, 1e-6f);
    EXPECT_EQ(*sent, (std::vector<std::string>{"Play_lose_Test_14"}));
    // The service is global, so the recorder is removed before the next test can send through it.
    engine::AnalyticsService::Install(nullptr);
}

TEST_F(NoteControllerTest, AReachedCheckpointLeavesTheListAndUnloadReturnsEveryHazardOnce) {
    NoteControllerGameplay* c = MakeRun(Note(1, 1) + "," + Note(2, 5, 20) + "," + Note(4, 1));
    FirstMove();
    RunTo(2.5f);
    NoteBaseGameplay* checkpoint = Probe(c, 2);
    // The checkpoint is already back in its pool when the event is sent. The controller must drop
    // it from its list, or the unload would return it a second time, which the pool reports as an
    // error.
    PoolHelper::Release(NoteID::Save, checkpoint);  // as the checker does
    Events::EmitEvent(Events::SetSaveTime, {2.0f, checkpoint});
    ASSERT_EQ(c->GameplayNotes().size(), 2u);
    Events::EmitEvent(Events::StartUnloadGameplay);
    // Equal totals and idle counts mean that each hazard made was returned, and none of them
    // twice.
    for (auto [id, made] : {std::pair{NoteID::Arrow, 2}, std::pair{NoteID::Save, 1}}) {
        const PoolHelper::Pool* pool = PoolHelper::Instance()->PoolOf(id);
        EXPECT_EQ(pool->CountAll(), made);
        EXPECT_EQ(pool->CountInactive(), made);
    }
    for (const auto& ref : c->GameplayNotes())
        EXPECT_EQ(ref->GetTransform()->Parent(), PoolHelper::Instance()->GetTransform());
}

}  // namespace

namespace {

TEST_F(NoteControllerTest, ASongIdThatNamesNoSongEndsTheGameWithAnError) {
    engine::LogCapture capture;
    NoteControllerGameplay::SetRunSong(std::string("Nope"));
    GameObject* object = GameObject::Create("Note Controller");
    // The object is active, so adding the component runs its creation at once and the failed
    // lookup happens here, with no audio source or end point set.
    object->AddComponent<NoteControllerGameplay>();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No song with the id \"Nope\" in the catalogue."));
    EXPECT_TRUE(NoteControllerGameplay::SongMissing());
    // Here engine is the fixture's member. In front of a double colon, as in the first line of the
    // test, the same name still means the namespace.
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
