#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/audio/clip_lengths.h"
#include "engine/audio/mixer_audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "tests/engine/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void frames(int n) {
    for (int i = 0; i < n; ++i)
        Director::instance().step(kFrame);
}

void put16(std::ostream& out, uint16_t v) {
    out.put(char(v & 0xff));
    out.put(char(v >> 8));
}
void put32(std::ostream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

// A mono 16-bit PCM WAV of a 440 Hz tone.
void writeWav(const std::string& path, double seconds, uint32_t rate = 22050) {
    uint32_t samples = uint32_t(std::lround(seconds * rate));
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        put16(out, uint16_t(int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    }
}

struct AudioFixture : ::testing::Test {
    RecordingAudio* rec = nullptr;
    std::vector<AudioEvent> observed;
    void SetUp() override {
        Director::instance().reset();
        Log::clear();
        Log::setQuiet(true);
        auto r = std::make_unique<RecordingAudio>();
        rec = r.get();
        setAudioBackend(std::move(r));
        audio().setObserver([this](const AudioEvent& e) { observed.push_back(e); });
        audio().setEffectsVolume(1);
        audio().setBackgroundMusicVolume(1);
    }
    void TearDown() override {
        audio().setObserver(nullptr);
        setAudioBackend(nullptr);
        Director::instance().reset();
        Log::setQuiet(false);
    }
};

}  // namespace

// ---- ids -----------------------------------------------------------------------------------

using AudioIds = AudioFixture;

TEST_F(AudioIds, NeverZeroAndNeverReusedAcrossStopsAndBackEnds) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 5; ++i) {
        unsigned id = audio().playEffect("tick.mp3");
        ids.push_back(id);
        audio().stopEffect(id);
    }
    ids.push_back(audio().playEffect("tick.mp3", true));
    audio().stopAllEffects();
    setAudioBackend(std::make_unique<RecordingAudio>());  // a new back end does not restart the count
    ids.push_back(audio().playEffect("tick.mp3"));
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], 0u);
        if (i) {
            EXPECT_GT(ids[i], ids[i - 1]);
        }
    }
}

TEST_F(AudioIds, StaleStopsNeverTouchALaterSound) {
    rec->setClipLength("short.mp3", 0.1);
    unsigned ended = audio().playEffect("short.mp3");
    unsigned stopped = audio().playEffect("long.mp3");
    audio().stopEffect(stopped);
    frames(7);
    ASSERT_EQ(rec->effectState(ended), EffectState::Stopped);
    unsigned later = audio().playEffect("long.mp3", true);
    struct Case {
        const char* what;
        unsigned id;
    };
    for (Case c : {Case{"ended", ended}, Case{"stopped twice", stopped}, Case{"zero", 0},
                   Case{"never handed out", later + 1000}}) {
        audio().stopEffect(c.id);
        audio().pauseEffect(c.id);
        audio().resumeEffect(c.id);
        EXPECT_EQ(rec->effectState(later), EffectState::Playing) << c.what;
    }
    EXPECT_EQ(rec->playingEffects(), std::vector<unsigned>{later});
}

// ---- pause and resume ----------------------------------------------------------------------

using AudioPause = AudioFixture;

TEST_F(AudioPause, ResumeAllResumesOnlyWhatPauseAllPaused) {
    unsigned alone = audio().playEffect("a.mp3", true);
    unsigned byAll = audio().playEffect("b.mp3", true);
    audio().pauseEffect(alone);
    audio().pauseAllEffects();
    EXPECT_EQ(rec->pausedEffects(), (std::vector<unsigned>{alone, byAll}));
    unsigned fresh = audio().playEffect("c.mp3", true);
    EXPECT_EQ(rec->effectState(fresh), EffectState::Playing);
    audio().resumeAllEffects();
    EXPECT_EQ(rec->effectState(alone), EffectState::Paused);
    EXPECT_EQ(rec->effectState(byAll), EffectState::Playing);
    EXPECT_EQ(rec->effectState(fresh), EffectState::Playing);
    // Paused alone while already paused by all: the next resume all leaves it paused too.
    audio().pauseAllEffects();
    audio().pauseEffect(byAll);
    audio().resumeAllEffects();
    EXPECT_EQ(rec->effectState(byAll), EffectState::Paused);
    EXPECT_EQ(rec->effectState(fresh), EffectState::Playing);
    audio().resumeEffect(alone);
    EXPECT_EQ(rec->effectState(alone), EffectState::Playing);
}

TEST_F(AudioPause, MusicPausesResumesAndStops) {
    audio().playBackgroundMusic("theme.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(rec->music().state, MusicState::Paused);
    audio().resumeBackgroundMusic();
    EXPECT_EQ(rec->music().state, MusicState::Playing);
    EXPECT_EQ(rec->music().file, "theme.mp3");
    EXPECT_TRUE(rec->music().loop);
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(rec->music().state, MusicState::Stopped);
}

// ---- time ----------------------------------------------------------------------------------

using AudioTime = AudioFixture;

TEST_F(AudioTime, ListedLengthEndsTheEffectOnItsFrameAndPausedTimeDoesNotCount) {
    rec->setClipLength("pop.mp3", 0.5);
    unsigned plain = audio().playEffect("pop.mp3");
    unsigned paused = audio().playEffect("pop.mp3");
    unsigned looping = audio().playEffect("pop.mp3", true);
    unsigned unlisted = audio().playEffect("unlisted.mp3");
    frames(10);
    audio().pauseEffect(paused);
    frames(19);
    EXPECT_EQ(rec->effectState(plain), EffectState::Playing);
    frames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(rec->effectState(plain), EffectState::Stopped);
    audio().resumeEffect(paused);
    frames(19);
    EXPECT_EQ(rec->effectState(paused), EffectState::Playing);
    // The game's own pause stops the clock too.
    Director::instance().pause();
    frames(100);
    Director::instance().resume();
    EXPECT_EQ(rec->effectState(paused), EffectState::Playing);
    frames(1);
    EXPECT_EQ(rec->effectState(paused), EffectState::Stopped);
    EXPECT_EQ(rec->effectState(looping), EffectState::Playing);
    EXPECT_EQ(rec->effectState(unlisted), EffectState::Playing);
}

TEST_F(AudioTime, LengthTableReadsNameTabSecondsAndSkipsBadLines) {
    TempDir tmp{"pimbrel-audio"};
    {
        std::ofstream out(tmp.file("sound-lengths.tsv"));
        out << "name\tseconds\nsound/pop.mp3\t0.25\nbroken "
               "line\nsound/hum.mp3\tlong\n\nsound/ding.mp3\t1\r\n";
    }
    ClipLengths table;
    table.load(tmp.file("sound-lengths.tsv"));
    EXPECT_EQ(table.find("sound/pop.mp3"), 0.25);
    EXPECT_EQ(table.find("sound/ding.mp3"), 1.0);
    EXPECT_EQ(table.find("sound/hum.mp3"), std::nullopt);
    EXPECT_EQ(table.find("name"), std::nullopt);
    EXPECT_TRUE(Log::has("sound-lengths.tsv:3:", true));
    EXPECT_TRUE(Log::has("sound-lengths.tsv:4:", true));
}

TEST_F(AudioTime, PresentFileIsTimedByItsDecodedLength) {
    TempDir tmp{"pimbrel-audio"};
    writeWav(tmp.file("blip.wav"), 0.1);
    rec->setClipLength(tmp.file("blip.wav"), 5);  // the file itself wins over the table
    unsigned id = audio().playEffect(tmp.file("blip.wav"));
    std::optional<double> length = rec->clipLength(tmp.file("blip.wav"), tmp.file("blip.wav"));
    ASSERT_TRUE(length) << "the dummy driver could not decode the clip";
    EXPECT_NEAR(*length, 0.1, 0.002);
    frames(5);
    EXPECT_EQ(rec->effectState(id), EffectState::Playing);
    frames(2);
    EXPECT_EQ(rec->effectState(id), EffectState::Stopped);
}

TEST_F(AudioTime, MeasuringAFileLeavesTheChoiceOfAudioDriverAlone) {
    TempDir tmp{"pimbrel-audio"};
    writeWav(tmp.file("blip.wav"), 0.1);
    const char* env = std::getenv("SDL_AUDIODRIVER");
    std::string before = env ? env : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_TRUE(decodeClipSeconds(tmp.file("blip.wav")));
    setenv("SDL_AUDIODRIVER", "dsp", 1);  // a later change must still be seen
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_STREQ(hint ? hint : "", "dsp");
    if (env) {
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

// ---- volumes, missing files, observer ------------------------------------------------------

using AudioCalls = AudioFixture;

TEST_F(AudioCalls, VolumesAreKeptAsGivenAndClampedWhenApplied) {
    audio().setEffectsVolume(1.3f);
    audio().setBackgroundMusicVolume(1.2f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.3f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.2f);
    EXPECT_FLOAT_EQ(rec->appliedEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(rec->appliedMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(rec->callsOf(AudioCall::EffectsVolume).back().volume, 1.3f);
    EXPECT_EQ(describe(observed.back()), "music: volume 1.2");
    // A new back end gets the volumes the game set.
    auto fresh = std::make_unique<RecordingAudio>();
    RecordingAudio* r = fresh.get();
    setAudioBackend(std::move(fresh));
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.3f);
    EXPECT_FLOAT_EQ(r->appliedEffectsVolume(), 1.0f);
}

TEST_F(AudioCalls, MissingOrUndecodableFilesLogOncePerNameAndStillGiveIds) {
    TempDir tmp{"pimbrel-audio"};
    {
        std::ofstream out(tmp.file("noise.wav"), std::ios::binary);
        out << "this is not a sound file at all";
    }
    std::string corrupt = tmp.file("noise.wav");
    audio().preloadEffect("missing-a.mp3");
    unsigned a1 = audio().playEffect("missing-a.mp3");
    unsigned a2 = audio().playEffect("missing-a.mp3");
    unsigned b = audio().playEffect("missing-b.mp3");
    audio().playBackgroundMusic("missing-a.mp3");
    unsigned c1 = audio().playEffect(corrupt);
    unsigned c2 = audio().playEffect(corrupt);
    for (unsigned id : {a1, a2, b, c1, c2})
        EXPECT_NE(id, 0u);
    auto mentions = [](const std::string& name) {
        size_t n = 0;
        for (const auto& l : Log::lines())
            n += l.text.find("\"" + name + "\"") != std::string::npos;
        return n;
    };
    EXPECT_EQ(mentions("missing-a.mp3"), 1u);
    EXPECT_EQ(mentions("missing-b.mp3"), 1u);
    EXPECT_EQ(mentions(corrupt), 1u);
    EXPECT_TRUE(Log::has("cannot be decoded", true));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());  // silence, but the game sees its track on
}

TEST_F(AudioCalls, ObserverSeesEveryCallAsTheRunnerPrintsIt) {
    Director::instance().step(0.5f);
    audio().playBackgroundMusic("theme.mp3", true);
    unsigned id = audio().playEffect("click.mp3");
    audio().playEffect("pan.mp3", false, 1.5f, -0.5f, 0.8f);
    audio().stopEffect(id);
    audio().pauseAllEffects();
    std::vector<std::string> lines;
    for (const auto& e : observed)
        lines.push_back(describe(e));
    lines.erase(lines.begin(), lines.begin() + 2);  // the fixture's two volume calls
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "music: play \"theme.mp3\" loop=1",
                         "sound: play \"click.mp3\" loop=0 id=" + std::to_string(id),
                         "sound: play \"pan.mp3\" loop=0 id=" + std::to_string(id + 1) +
                             " pitch=1.5 pan=-0.5 gain=0.8",
                         "sound: stop id=" + std::to_string(id),
                         "sound: pause all",
                     }));
    EXPECT_EQ(rec->calls().size(), observed.size());
    EXPECT_DOUBLE_EQ(rec->calls().back().time, 0.5);
}

// ---- the SDL2_mixer back end ---------------------------------------------------------------

struct AudioMixer : AudioFixture {
    TempDir tmp{"pimbrel-audio"};
    MixerAudio* mixer = nullptr;
    void SetUp() override {
        AudioFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto m = MixerAudio::open(&error);
        if (!m) GTEST_SKIP() << "the SDL dummy audio driver did not open: " << error;
        mixer = m.get();
        setAudioBackend(std::move(m));
        writeWav(tmp.file("blip.wav"), 0.05);
    }
    // Waits in real time, at most two seconds, for the effect to end.
    bool waitUntilEnded(unsigned id) {
        for (int i = 0; i < 200 && mixer->effectActive(id); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !mixer->effectActive(id);
    }
};

TEST_F(AudioMixer, PlaysAClipAndReportsItFinishedAndAStaleIdNeverStopsTheChannelsNextSound) {
    unsigned first = audio().playEffect(tmp.file("blip.wav"));
    EXPECT_TRUE(mixer->effectActive(first));
    int channel = mixer->channelOf(first);
    EXPECT_GE(channel, 0);
    ASSERT_TRUE(waitUntilEnded(first)) << "the clip never finished";

    unsigned second = audio().playEffect(tmp.file("blip.wav"), true);
    EXPECT_NE(second, first);
    EXPECT_EQ(mixer->channelOf(second), channel);  // the channel is reused, the id is not
    audio().stopEffect(first);
    audio().pauseEffect(first);
    audio().stopEffect(0);
    EXPECT_TRUE(mixer->effectActive(second));
    audio().stopEffect(second);
    EXPECT_FALSE(mixer->effectActive(second));
    EXPECT_FALSE(Log::has("cannot be decoded", true));
    EXPECT_FALSE(Log::has("MP3 cannot be decoded", true)) << "Debian's SDL2_mixer decodes MP3";
}

// Effects are kept decoded for the whole game: one too large for that plays as silence, with one line.
TEST_F(AudioMixer, AnEffectTooLargeToKeepDecodedPlaysAsSilenceWithOneLine) {
    // Four minutes at 8 kHz mono: under 4 MB, but over 40 MB at the mixer's 44.1 kHz stereo.
    writeWav(tmp.file("long.wav"), 240, 8000);
    // 600 MB of samples, mostly a hole in the file system, all of them in the header's count.
    const std::string huge = tmp.file("huge.wav");
    writeWav(huge, 0.01);
    std::filesystem::resize_file(huge, 600u << 20);
    {
        std::fstream f(huge, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4);
        put32(f, (600u << 20) - 8);
        f.seekp(40);
        put32(f, (600u << 20) - 44);
    }
    const struct {
        const char* file;
        const char* says;
    } cases[] = {{"long.wav", "decodes to 40 MiB, beyond the 32 MiB of an effect"},
                 {"huge.wav", "is 600 MiB, beyond the 16 MiB of an effect"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Log::clear();
        audio().preloadEffect(tmp.file(c.file));
        unsigned id = audio().playEffect(tmp.file(c.file));
        EXPECT_EQ(mixer->channelOf(id), -1);
        EXPECT_FALSE(mixer->effectActive(id));
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_NE(Log::lines()[0].text.find(c.says), std::string::npos) << Log::lines()[0].text;
    }
}

TEST_F(AudioMixer, PoolGrowsWhenEveryChannelIsBusyAndPausesFollowTheirOwner) {
    int start = mixer->channelCount();
    std::vector<unsigned> ids;
    for (int i = 0; i < start + 3; ++i)
        ids.push_back(audio().playEffect(tmp.file("blip.wav"), true));
    EXPECT_GE(mixer->channelCount(), start + 3);
    std::set<int> channels;
    for (unsigned id : ids) {
        EXPECT_TRUE(mixer->effectActive(id));
        channels.insert(mixer->channelOf(id));
    }
    EXPECT_EQ(channels.size(), ids.size());
    audio().pauseEffect(ids[0]);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    EXPECT_EQ(Mix_Paused(mixer->channelOf(ids[0])), 1);
    EXPECT_EQ(Mix_Paused(mixer->channelOf(ids[1])), 0);
    audio().stopAllEffects();
    for (unsigned id : ids)
        EXPECT_FALSE(mixer->effectActive(id));
}

TEST_F(AudioMixer, MusicPlaysThroughTheMusicStream) {
    audio().playBackgroundMusic(tmp.file("blip.wav"), false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    for (int i = 0; i < 200 && audio().isBackgroundMusicPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "a track played once never ended";
    audio().playBackgroundMusic(tmp.file("blip.wav"), true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioMixer, InstallFallsBackToSilenceWithoutADevice) {
    setAudioBackend(nullptr);  // closes the mixer the fixture opened
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::clear();
    EXPECT_FALSE(installMixerAudio());
    EXPECT_NE(recordingAudio(), nullptr);
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_TRUE(Log::has("no audio device", true));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(installMixerAudio());
    EXPECT_EQ(recordingAudio(), nullptr);
    mixer = nullptr;
}
