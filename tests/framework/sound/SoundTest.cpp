#include <gtest/gtest.h>

#include "data/profile/AccountData.h"
#include "data/profile/ProfileFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "framework/sound/AudioPlayManager.h"
#include "base/DelegateMgr.h"
#include "framework/flow/PoolMgr.h"
#include "framework/sound/SoundContent.h"
#include "framework/sound/SoundMgr.h"
#include "framework/sound/SoundPlay.h"

using engine::AudioSource;
using engine::GameObject;
using FrameWork::PoolMgr;

namespace {

// A profile world with the sound templates; sound and music on unless a case switches them off.
class SoundTest : public ProfileTest {
protected:
    SoundTest() {
        RegisterSoundContent(world);
        AccountData::SetSoundEnabled(true);
        AccountData::SetMusicEnabled(true);
    }

    static SoundPlay* Play(const char* name) { return SoundMgr::Instance()->PlaySoundEffect(name); }
    static size_t Idle() {
        auto* pool = PoolMgr::Instance()->GetGameObjectPool("SoundPrefab");
        return pool ? pool->queue.size() : 0;
    }
    static int Queued(SoundPlay* p) {
        auto* pool = PoolMgr::Instance()->GetGameObjectPool("SoundPrefab");
        int n = 0;
        if (pool)
            for (auto& r : pool->queue) n += r.get() == p->gameObject();
        return n;
    }
    double ClickLength() { return engine::Audio::Clips(world).Load("Sound/click")->length(); }
};

TEST_F(SoundTest, EffectsInOneFramePlayOnTheirOwnPlayersAndEachComesBackOnce) {
    const double len = ClickLength();
    SoundPlay* a = Play("click");
    SoundPlay* b = Play("click");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->mAudioPlayer->isPlaying());
    EXPECT_TRUE(b->mAudioPlayer->isPlaying());
    EXPECT_EQ(a->gameObject()->parent(), PoolMgr::Instance()->PoolGo());
    EXPECT_EQ(a->gameObject()->name(), "SoundPrefab");

    Seconds(len - 0.05);
    EXPECT_EQ(Idle(), 0u);
    EXPECT_TRUE(a->mAudioPlayer->isPlaying());
    Seconds(0.1);
    EXPECT_EQ(Queued(a), 1);
    EXPECT_EQ(Queued(b), 1);
    EXPECT_TRUE(a->haveFinish && b->haveFinish);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(a->mAudioPlayer->isPlaying());

    // A third effect reuses the older player and runs its whole length: nothing left over from the first
    // effect sends it back early.
    SoundPlay* c = Play("click");
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(Idle(), 1u);
    Seconds(len - 0.05);
    EXPECT_EQ(Queued(c), 0);
    EXPECT_TRUE(c->mAudioPlayer->isPlaying());
    Seconds(0.1);
    EXPECT_EQ(Queued(c), 1);
    EXPECT_EQ(Idle(), 2u);
    EXPECT_EQ(int(world.FindObjectsOfType<SoundPlay>(true).size()), 2);
}

TEST_F(SoundTest, StoppedEffectReturnsAtOnceAndItsTimerDoesNotCutTheNextOne) {
    const double len = ClickLength();
    SoundPlay* a = Play("click");
    Seconds(len / 2);
    a->Stop();
    EXPECT_EQ(Queued(a), 1);
    EXPECT_FALSE(a->mAudioPlayer->isPlaying());

    SoundPlay* again = Play("click");
    ASSERT_EQ(again, a);
    Seconds(len * 0.75);  // past where the stopped effect would have ended
    EXPECT_EQ(Queued(a), 0);
    EXPECT_TRUE(a->mAudioPlayer->isPlaying());
    Seconds(len * 0.3);
    EXPECT_EQ(Queued(a), 1);
}

TEST_F(SoundTest, NothingPlaysAndNoPlayerIsTakenWithoutSoundClipOrTemplate) {
    struct Case {
        const char* what;
        bool soundOn;
        const char* name;
        bool withTemplate;
    };
    for (Case c : {Case{"sound off", false, "click", true}, Case{"missing clip", true, "no_such_effect", true},
                   Case{"missing template", true, "click", false}}) {
        SCOPED_TRACE(c.what);
        engine::World w;  // a fresh world per case: the template is registered per world
        if (c.withTemplate) RegisterSoundContent(w);
        AccountData::SetSoundEnabled(c.soundOn);
        EXPECT_EQ(Play(c.name), nullptr);
        EXPECT_TRUE(w.FindObjectsOfType<SoundPlay>(true).empty());
        EXPECT_EQ(engine::Audio::Device(w).VoiceCount(), 0u);
    }
    // Sound switched back on: the next request plays.
    AccountData::SetSoundEnabled(true);
    SoundPlay* p = Play("click");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->mAudioPlayer->isPlaying());
}

TEST_F(SoundTest, ClearingThePoolsEndsEffectsStillPlaying) {
    SoundPlay* p = Play("click");
    engine::Ref<SoundPlay> ref(p);
    PoolMgr::Instance()->Clear();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine::Audio::Device(world).VoiceCount(), 0u);
    EXPECT_NE(Play("click"), nullptr);  // a fresh player and holder
}

// ---- background music

class MusicTest : public SoundTest {
protected:
    GameObject* PlaceMusic() {
        GameObject* g = engine::Instantiate(engine::LoadTemplate(kBgMusicPath));
        Frames(1);
        return g;
    }
    static AudioSource* Source() { return AudioPlayManager::GetBgMusicAudio(); }
    static std::string Track() {
        AudioSource* s = Source();
        return s && s->clip() ? s->clip()->name() : "-";
    }
    static void Switch(int index) { FrameWork::DelegateMgr::Instance()->switchBgMusic.Invoke(index); }
};

TEST_F(MusicTest, StartsOnTheLobbyTrackAndSwitchesOnTheHub) {
    GameObject* music = PlaceMusic();
    ASSERT_NE(Source(), nullptr);
    EXPECT_EQ(AudioPlayManager::GetAudioPlayManagerInstance(), music->GetComponent<AudioPlayManager>());
    EXPECT_EQ(Track(), "Music/lobby");
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_TRUE(Source()->loop());
    EXPECT_FLOAT_EQ(Source()->volume(), 1);

    Frames(30);
    Switch(0);  // the track taken to be playing: not restarted
    EXPECT_EQ(Track(), "Music/lobby");
    EXPECT_GT(Source()->time(), 0.4f);

    Switch(1);
    EXPECT_EQ(Track(), "Music/match");
    EXPECT_FLOAT_EQ(Source()->time(), 0);
    Frames(30);
    Switch(1);  // asking again does not start it a second time
    EXPECT_GT(Source()->time(), 0.4f);

    for (int bad : {3, -1}) {
        Switch(bad);
        EXPECT_EQ(Track(), "Music/match");
        EXPECT_EQ(music->GetComponent<AudioPlayManager>()->curAudioIndex, 1);
    }

    Switch(2);
    EXPECT_EQ(Track(), "Music/final");
    Frames(30);
    Switch(0);
    EXPECT_EQ(Track(), "Music/lobby");
    EXPECT_FLOAT_EQ(Source()->time(), 0);
    EXPECT_TRUE(Source()->isPlaying());
    // Without a sound output every track plays by its header's length; none had its samples read.
    for (const auto& clip : music->GetComponent<AudioPlayManager>()->allAudioClipBg) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 5.0) << clip->name();
        EXPECT_FALSE(clip->IsDecoded()) << clip->name();
    }
}

TEST_F(MusicTest, PlacedAsTheLoginStepDoesItKeepsPlayingAcrossSceneChanges) {
    world.scenes().Register("A", [](engine::World&) { GameObject::Create("A"); });
    world.scenes().Register("B", [](engine::World&) { GameObject::Create("B"); });
    world.scenes().LoadNow("A");
    // Hidden and shown again before its first frame, as the login step does with its music controller.
    GameObject* music = engine::Instantiate(engine::LoadTemplate(kBgMusicPath));
    music->SetActive(false);
    music->SetActive(true);
    Frames(1);
    EXPECT_EQ(FrameWork::DelegateMgr::Instance()->switchBgMusic.Count(), 1);
    EXPECT_EQ(Track(), "Music/lobby");
    engine::Ref<GameObject> ref(music);
    world.scenes().LoadScene("B");
    Frames(2);
    ASSERT_EQ(world.scenes().activeSceneName(), "B");
    ASSERT_TRUE(ref);
    EXPECT_TRUE(Source()->isPlaying());
    Switch(1);
    EXPECT_EQ(Track(), "Music/match");
}

TEST_F(MusicTest, SwitchedOffMusicRunsSilentlyAndIsHeardWhenSwitchedOn) {
    AccountData::SetMusicEnabled(false);
    PlaceMusic();
    EXPECT_FLOAT_EQ(Source()->volume(), 0);
    EXPECT_TRUE(Source()->isPlaying());
    Switch(1);
    Switch(2);
    EXPECT_EQ(Track(), "Music/final");
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_FLOAT_EQ(Source()->volume(), 0);

    AccountData::SetMusicEnabled(true);  // the settings toggle
    Frames(1);
    EXPECT_FLOAT_EQ(Source()->volume(), 1);
    EXPECT_EQ(Track(), "Music/final");
}

TEST_F(MusicTest, StoredSwitchHoldsAfterARestartAndEachProfileLoad) {
    AccountData::GetAccountData();
    PlaceMusic();
    EXPECT_FLOAT_EQ(Source()->volume(), 1);
    AccountData::SetMusicEnabled(false);
    engine::Object::Destroy(AudioPlayManager::GetAudioPlayManagerInstance()->gameObject());
    Frames(1);
    ASSERT_EQ(Source(), nullptr);

    // The next run: a fresh profile read from the same store, and the music object placed again.
    Restart();
    AccountData::GetAccountData();
    ASSERT_FALSE(AccountData::enableMusic);
    GameObject* music = engine::Instantiate(engine::LoadTemplate(kBgMusicPath));
    // Silent from the moment it starts playing, before its first frame.
    auto* own = music->FindChild(AudioPlayManager::kSourceChild)->GetComponent<AudioSource>();
    EXPECT_TRUE(own->isPlaying());
    EXPECT_FLOAT_EQ(own->volume(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Source()->volume(), 0);
    AccountData::GetAccountData();
    Frames(5);
    EXPECT_FLOAT_EQ(Source()->volume(), 0);

    // A load that finds the switch on (stored by another run) lets the music be heard, and off again.
    engine::PlayerPrefs::SetInt("enableMusic", 1);
    AccountData::GetAccountData();
    Frames(1);
    EXPECT_FLOAT_EQ(Source()->volume(), 1);
    engine::PlayerPrefs::SetInt("enableMusic", 0);
    AccountData::GetAccountData();
    Frames(1);
    EXPECT_FLOAT_EQ(Source()->volume(), 0);
}

}  // namespace
