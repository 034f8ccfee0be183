// The sounds the build makes (scripts/make-sound from assets/sound/): each listed sound is there as
// a real MP3 of its listed length, the search path lets a real file win over it, broken files are
// one line of silence, and SDL2_mixer plays an effect, a voice and the music on the dummy driver.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/clip_lengths.h"
#include "engine/audio/mixer_audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "tests/engine/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kSourceAssets = PIMBREL_SOURCE_ASSETS;
const std::string kBuilt = PIMBREL_BUILT_SOUNDS;
constexpr const char* kMusic = "MM_Bg.mp3";

// name -> seconds, as assets/sound-lengths.tsv lists them.
std::vector<std::pair<std::string, double>> listedLengths() {
    std::ifstream in(kSourceAssets + "/sound-lengths.tsv");
    std::vector<std::pair<std::string, double>> out;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab != std::string::npos) out.emplace_back(line.substr(0, tab), std::stod(line.substr(tab + 1)));
    }
    return out;
}

std::string head(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), std::streamsize(n));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

// An MP3 starts with an ID3 tag or an MPEG audio frame's sync bits; SDL2_mixer would play a WAV
// named .mp3 too, so the name alone proves nothing.
bool looksLikeMp3(const std::string& path) {
    std::string h = head(path, 3);
    if (h.size() < 3) return false;
    if (h == "ID3") return true;
    return uint8_t(h[0]) == 0xff && (uint8_t(h[1]) & 0xe0) == 0xe0;
}

struct MadeSounds : ::testing::Test {
    TempDir tmp{"pimbrel-made-sounds"};
    void SetUp() override {
        Director::instance().reset();
        Log::clear();
        Log::setQuiet(true);
    }
    void TearDown() override {
        audio().setObserver(nullptr);
        setAudioBackend(nullptr);
        FileUtils::instance().resetSearchPaths();
        Director::instance().reset();
        Log::setQuiet(false);
        unsetenv("SDL_AUDIODRIVER");
    }
    // Installs the mixer back end on SDL's dummy driver; null, with the reason in noMixer, when it
    // does not open.
    MixerAudio* installMixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto m = MixerAudio::open(&noMixer);
        MixerAudio* mixer = m.get();
        if (m) setAudioBackend(std::move(m));
        return mixer;
    }
    std::string noMixer;
    // How many log lines name the sound.
    static size_t mentions(const std::string& name) {
        size_t n = 0;
        for (const auto& l : Log::lines())
            n += l.text.find(name) != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(MadeSounds, EveryListedSoundIsAnMp3OfItsListedLength) {
    auto listed = listedLengths();
    ASSERT_GT(listed.size(), 90u);
    for (const auto& [name, seconds] : listed) {
        SCOPED_TRACE(name);
        std::string path = kBuilt + "/" + name;
        ASSERT_TRUE(FileUtils::fileExists(path)) << "the build did not make it";
        EXPECT_TRUE(looksLikeMp3(path));
        // What the game times the sound by: the length SDL2_mixer decodes.
        auto decoded = decodeClipSeconds(path);
        ASSERT_TRUE(decoded);
        EXPECT_NEAR(*decoded, seconds, seconds * 0.05);
    }
    std::string music = kBuilt + "/" + kMusic;
    ASSERT_TRUE(FileUtils::fileExists(music));
    EXPECT_TRUE(looksLikeMp3(music));
    auto length = decodeClipSeconds(music);
    ASSERT_TRUE(length);
    EXPECT_GT(*length, 50);
    EXPECT_LT(*length, 70);
}

// Soft enough for a child's ears and one level across the set: nothing reaches full scale, and the
// loudest 50 ms of every effect and voice sit within a few dB of each other, the music below them.
TEST_F(MadeSounds, EveryMadeSoundSitsAtOneLevelWithoutClipping) {
    if (!installMixer()) GTEST_SKIP() << "the SDL dummy audio driver did not open: " << noMixer;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    auto names = listedLengths();
    names.emplace_back(kMusic, 0);
    for (const auto& [name, seconds] : names) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV((kBuilt + "/" + name).c_str());
        ASSERT_NE(chunk, nullptr);
        const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
        size_t frames = chunk->alen / (2 * channels);
        size_t window = size_t(rate) / 20;
        double peak = 0, energy = 0, loudest = 0;
        std::vector<double> frameEnergy(frames);
        for (size_t f = 0; f < frames; ++f) {
            double e = 0;
            for (int c = 0; c < channels; ++c) {
                double x = pcm[f * channels + c] / 32768.0;
                peak = std::max(peak, std::abs(x));
                e += x * x / channels;
            }
            frameEnergy[f] = e;
            energy += e;
            if (f >= window) energy -= frameEnergy[f - window];
            if (f + 1 >= window) loudest = std::max(loudest, energy / double(window));
        }
        if (frames < window) loudest = energy / double(std::max<size_t>(frames, 1));
        Mix_FreeChunk(chunk);
        double peakDb = 20 * std::log10(peak), loudDb = 10 * std::log10(loudest + 1e-12);
        EXPECT_LT(peakDb, -3) << "too close to clipping";
        if (name == kMusic) {
            EXPECT_NEAR(loudDb, -24, 2);
        } else {
            EXPECT_NEAR(loudDb, -18.5, 3);
        }
    }
}

// The music loops with no seam: its last sample runs into its first with no jump (a click), and the
// beat goes on across the join, the last eighth note as loud as the first within a few dB.
TEST_F(MadeSounds, TheMusicLoopsWithNoSeam) {
    if (!installMixer()) GTEST_SKIP() << "the SDL dummy audio driver did not open: " << noMixer;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    Mix_Chunk* chunk = Mix_LoadWAV((kBuilt + "/" + kMusic).c_str());
    ASSERT_NE(chunk, nullptr);
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    size_t frames = chunk->alen / (2 * channels);
    auto sample = [&](size_t f) { return pcm[f * channels] / 32768.0; };
    auto rmsDb = [&](size_t from, size_t n) {
        double e = 0;
        for (size_t f = from; f < from + n; ++f)
            e += sample(f) * sample(f);
        return 10 * std::log10(e / double(n) + 1e-12);
    };
    EXPECT_LT(std::abs(sample(frames - 1) - sample(0)), 0.01);
    size_t eighth = size_t(rate * 60.0 / 96 / 2);
    double last = rmsDb(frames - eighth, eighth), first = rmsDb(0, eighth);
    EXPECT_GT(last, -40);
    EXPECT_GT(first, -40);
    EXPECT_NEAR(last, first, 6);
    Mix_FreeChunk(chunk);
}

TEST_F(MadeSounds, ARealFileInAssetsOrTheAssetsOptionWinsOverTheMadeOne) {
    FileUtils& files = FileUtils::instance();
    files.resetSearchPaths();
    EXPECT_EQ(files.fullPathForFilename("tapbutton.mp3"), kBuilt + "/tapbutton.mp3");
    // The made sounds come after the source assets, so a file dropped there is found first.
    const auto& paths = files.searchPaths();
    auto at = [&paths](const std::string& dir) {
        return std::find(paths.begin(), paths.end(), dir + "/") - paths.begin();
    };
    ASSERT_LT(at(kBuilt), std::ptrdiff_t(paths.size()));
    EXPECT_LT(at(kSourceAssets), at(kBuilt));
    {
        std::ofstream out(tmp.file("tapbutton.mp3"));
        out << "dropped in";
    }
    files.addSearchPathFront(tmp.dir.string());
    EXPECT_EQ(files.fullPathForFilename("tapbutton.mp3"), tmp.file("tapbutton.mp3"));
    EXPECT_EQ(files.fullPathForFilename("amazing.mp3"), kBuilt + "/amazing.mp3");
}

// A sound file dropped in that is no sound: one log line, silence, and the game goes on (the effect
// still ends after its listed length, since nothing else can time it).
TEST_F(MadeSounds, ABrokenSoundFileIsOneLineOfSilenceOnEitherBackEnd) {
    std::string real = head(kBuilt + "/tapbutton.mp3", 1 << 20);
    ASSERT_GT(real.size(), 400u);
    struct Fixture {
        const char* name;
        std::string bytes;
    };
    const Fixture fixtures[] = {
        {"tapbutton.mp3", ""},
        {"drop.mp3", "this is not a sound file at all"},
        {"bulb.mp3", "ID3\x04" + std::string(200, '\xff')},
        {"jump_once.mp3", std::string(2000, '\0')},
        {"lampOn.mp3", real.substr(0, 100)},
    };
    for (const auto& f : fixtures) {
        std::ofstream out(tmp.file(f.name), std::ios::binary);
        out << f.bytes;
    }
    FileUtils::instance().addSearchPathFront(tmp.dir.string());
    for (bool mixer : {false, true}) {
        SCOPED_TRACE(mixer ? "mixer" : "recording");
        Log::clear();
        if (mixer) {
            if (!installMixer()) GTEST_SKIP() << "the SDL dummy audio driver did not open: " << noMixer;
            Log::clear();
        } else {
            setAudioBackend(nullptr);
        }
        for (const auto& f : fixtures) {
            SCOPED_TRACE(f.name);
            EXPECT_NE(audio().playEffect(f.name), 0u);
            EXPECT_NE(audio().playEffect(f.name), 0u);
            EXPECT_EQ(mentions(std::string("\"") + f.name + "\""), 1u);
        }
        audio().playBackgroundMusic("drop.mp3");
        EXPECT_TRUE(audio().isBackgroundMusicPlaying());
        EXPECT_EQ(mentions("\"drop.mp3\""), 1u);
        audio().stopBackgroundMusic();
        if (!mixer) {
            RecordingAudio* rec = recordingAudio();
            ASSERT_NE(rec, nullptr);
            unsigned id = audio().playEffect("tapbutton.mp3");
            for (int i = 0; i < 12; ++i)  // 0.2 s listed
                Director::instance().step(1.0f / 60);
            EXPECT_EQ(rec->effectState(id), EffectState::Stopped);
        }
    }
}

// A sound file far larger than any sound of the game (a real MP3's start, then a quarter of a
// gigabyte of nothing, kept sparse on disk): it is played or refused with at most one line on either
// back end, and the game goes on.
TEST_F(MadeSounds, AnOversizedSoundFileIsAtMostOneLineAndTheGameGoesOn) {
    std::string real = head(kBuilt + "/" + kMusic, 8192);
    ASSERT_EQ(real.size(), 8192u);
    {
        std::ofstream out(tmp.file("washing-machine-3.mp3"), std::ios::binary);
        out << real;
    }
    fs::resize_file(tmp.file("washing-machine-3.mp3"), 256u << 20);
    FileUtils::instance().addSearchPathFront(tmp.dir.string());
    for (bool mixer : {false, true}) {
        SCOPED_TRACE(mixer ? "mixer" : "recording");
        if (mixer) {
            if (!installMixer()) GTEST_SKIP() << "the SDL dummy audio driver did not open: " << noMixer;
        } else {
            setAudioBackend(nullptr);
        }
        Log::clear();
        EXPECT_NE(audio().playEffect("washing-machine-3.mp3"), 0u);
        audio().playBackgroundMusic("washing-machine-3.mp3");
        EXPECT_TRUE(audio().isBackgroundMusicPlaying());
        EXPECT_LE(mentions("washing-machine-3.mp3"), 1u);
        unsigned after = audio().playEffect("tapbutton.mp3");
        EXPECT_NE(after, 0u);
        EXPECT_TRUE(audio().backend().effectActive(after));
        audio().stopAllEffects();
        audio().stopBackgroundMusic();
    }
}

// The window's back end plays what the build made: an effect, a voice and the music, each decoded
// (no log line) and sounding on the dummy driver.
TEST_F(MadeSounds, TheMixerPlaysAMadeEffectAVoiceAndTheMusic) {
    MixerAudio* mixer = installMixer();
    if (!mixer) GTEST_SKIP() << "the SDL dummy audio driver did not open: " << noMixer;
    Log::clear();
    unsigned effect = audio().playEffect("tapbutton.mp3");
    unsigned voice = audio().playEffect("instruction_sound_1.mp3");
    audio().playBackgroundMusic(kMusic, true);
    EXPECT_GE(mixer->channelOf(effect), 0);
    EXPECT_GE(mixer->channelOf(voice), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
    // The 0.2 s tap ends on its own while the 5.5 s voice and the music play on.
    for (int i = 0; i < 300 && mixer->effectActive(effect); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer->effectActive(effect));
    EXPECT_TRUE(mixer->effectActive(voice));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}
