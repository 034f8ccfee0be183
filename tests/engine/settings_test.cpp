#include "engine/platform/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points the writable folder at a fresh temporary one, so each case starts from no settings file.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = FileUtils::instance().getWritablePath();
        dir_ = fs::temp_directory_path() / ("pimbrel-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        FileUtils::instance().setWritablePath(dir_.string());
        Settings::instance().reload();
        Log::clear();
        Log::setQuiet(true);
    }
    void TearDown() override {
        FileUtils::instance().setWritablePath(previous_);
        Settings::instance().reload();
        fs::remove_all(dir_);
    }
    std::string file() const { return (dir_ / "settings.json").string(); }
    void writeRaw(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(FileUtils::writeFileAtomically((dir_ / name).string(), bytes));
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    size_t errorLines() const {
        size_t n = 0;
        for (const auto& l : Log::lines())
            n += l.priority == LogPriority::Error;
        return n;
    }

    std::string previous_;
    fs::path dir_;
};

}  // namespace

TEST_F(SettingsTest, AllFourTypesSurviveFlushAndReload) {
    Settings& s = Settings::instance();
    s.setBool("isFirst", false);
    s.setInt("TotalGameCoin", 1250);
    s.setInt("debt", -7);
    s.setFloat("musicVolume", 0.1f);
    s.setString("name", "Zo\xC3\xAB \"the\" cleaner");
    s.setString("empty", "");
    ASSERT_TRUE(s.flush());

    s.reload();
    EXPECT_FALSE(s.getBool("isFirst", true));
    EXPECT_EQ(s.getInt("TotalGameCoin"), 1250);
    EXPECT_EQ(s.getInt("debt"), -7);
    EXPECT_EQ(s.getFloat("musicVolume"), 0.1f);  // exact: a float survives the text form
    EXPECT_EQ(s.getString("name"), "Zo\xC3\xAB \"the\" cleaner");
    EXPECT_EQ(s.getString("empty", "x"), "");
    EXPECT_EQ(s.keys(),
              (std::vector<std::string>{"TotalGameCoin", "debt", "empty", "isFirst", "musicVolume", "name"}));

    auto onDisk = nlohmann::json::parse(FileUtils::readFile(file()));
    EXPECT_EQ(onDisk["TotalGameCoin"], 1250);
    EXPECT_EQ(onDisk["isFirst"], false);
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(SettingsTest, FileIsReadLazilyAndReloadFollowsTheWritableFolder) {
    // Written before the first use: the first get reads it.
    writeRaw("settings.json", R"({"TotalGameCoin": 40, "isFirst": true})");
    EXPECT_EQ(Settings::instance().getInt("TotalGameCoin"), 40);
    // Without a reload a change on disk is not seen; the values in memory win.
    writeRaw("settings.json", R"({"TotalGameCoin": 99})");
    EXPECT_EQ(Settings::instance().getInt("TotalGameCoin"), 40);

    fs::path other = dir_ / "other";
    fs::create_directories(other);
    FileUtils::instance().setWritablePath(other.string());
    Settings::instance().reload();
    EXPECT_EQ(Settings::instance().getInt("TotalGameCoin", -1), -1);  // no file there: empty settings
    EXPECT_TRUE(Settings::instance().keys().empty());
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(SettingsTest, MissingKeysAndWrongTypesGiveTheDefault) {
    writeRaw(
        "settings.json",
        R"({"flag": true, "count": 3, "ratio": 2.5, "text": "7", "huge": 99999999999, "negHuge": -99999999999,
                 "big": 1e300})");
    Settings& s = Settings::instance();
    struct Case {
        const char* key;
        bool b;
        int i;
        float f;
        const char* str;
    };
    // Default answers are true / -1 / -1.5 / "def"; a value is read only by its own getter (and an int
    // by getFloat too).
    const Case cases[] = {
        {"absent", true, -1, -1.5f, "def"},
        {"flag", true, -1, -1.5f, "def"},
        {"count", true, 3, 3.0f, "def"},
        {"ratio", true, -1, 2.5f, "def"},
        {"text", true, -1, -1.5f, "7"},
        {"huge", true, -1, 99999999999.0f, "def"},
        {"negHuge", true, -1, -99999999999.0f, "def"},
        {"big", true, -1, -1.5f, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.getBool(c.key, true), c.b);
        EXPECT_EQ(s.getInt(c.key, -1), c.i);
        EXPECT_EQ(s.getFloat(c.key, -1.5f), c.f);
        EXPECT_EQ(s.getString(c.key, "def"), c.str);
    }
    EXPECT_FALSE(s.getBool("flag2"));
    EXPECT_TRUE(s.getBool("flag", false));
}

TEST_F(SettingsTest, FlushReplacesTheFileAndLeavesNoTemporary) {
    writeRaw("settings.json", R"({"TotalGameCoin": 5})");
    struct stat before {};
    ASSERT_EQ(::stat(file().c_str(), &before), 0);

    Settings::instance().setInt("TotalGameCoin", 6);
    ASSERT_TRUE(Settings::instance().flush());

    struct stat after {};
    ASSERT_EQ(::stat(file().c_str(), &after), 0);
    // A new file renamed over the old one, not the old one rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(listing(), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(nlohmann::json::parse(FileUtils::readFile(file()))["TotalGameCoin"], 6);
}

TEST_F(SettingsTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    Settings& s = Settings::instance();
    s.setFloat("vol", 0.5f);
    s.setFloat("vol", std::numeric_limits<float>::infinity());
    s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(Log::has("settings: vol is not a finite number; not stored"));
    ASSERT_TRUE(s.flush());
    s.reload();
    EXPECT_EQ(s.getFloat("vol"), 0.5f);
    EXPECT_FALSE(s.has("nan"));
    EXPECT_EQ(errorLines(), 0u);
}

// A settings file of the game's one key followed by `keys` more it never wrote.
std::string manyKeys(int keys) {
    std::string text = "{\"TotalGameCoin\": 12";
    for (int i = 0; i < keys; ++i)
        text += ", \"unknown" + std::to_string(i) + "\": " + std::to_string(i);
    return text + "}";
}

TEST_F(SettingsTest, DamagedFileIsSetAsideAndReplacedByEmptySettings) {
    const std::string bad[] = {
        manyKeys(60000),                                      // over 1 MiB: every save would crawl
        std::string(100000, '[') + std::string(100000, ']'),  // nested past any stack
        "",                                                   // empty
        "not json at all",                                    // not JSON
        "{\"TotalGameCoin\": 12",                             // cut short
        "[1, 2, 3]",                                          // not an object
        "42",                                                 // not an object
        "null",                                               // not an object
        "{\"TotalGameCoin\": [12]}",                          // a value of a wrong type
        "{\"isFirst\": null}",                                // a value of a wrong type
        "{\"a\": {\"b\": 1}}",                                // a value of a wrong type
        std::string("\x89PNG\r\n\x1a\n\xff\xfe\x00", 11),     // binary junk
    };
    for (const std::string& contents : bad) {
        SCOPED_TRACE(testing::PrintToString(contents));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeRaw("settings.json", contents);
        Settings& s = Settings::instance();
        s.reload();
        Log::clear();

        EXPECT_EQ(s.getInt("TotalGameCoin", 3), 3);
        EXPECT_TRUE(s.keys().empty());
        ASSERT_EQ(errorLines(), 1u);
        EXPECT_NE(Log::lines()[0].text.find(file()), std::string::npos);
        EXPECT_NE(Log::lines()[0].text.find("moved aside to " + file() + ".corrupt"), std::string::npos);
        // The player's bytes are kept, untouched, beside the new file.
        EXPECT_EQ(FileUtils::readFile(file() + ".corrupt"), contents);
        EXPECT_FALSE(fs::exists(file()));

        s.setInt("TotalGameCoin", 8);
        ASSERT_TRUE(s.flush());
        s.reload();
        EXPECT_EQ(s.getInt("TotalGameCoin"), 8);
        EXPECT_EQ(errorLines(), 1u);  // the fresh file reads cleanly
        EXPECT_EQ(listing(), (std::vector<std::string>{"settings.json", "settings.json.corrupt"}));
    }
}

TEST_F(SettingsTest, EarlierSetAsideCopiesAreNeverOverwritten) {
    writeRaw("settings.json.corrupt", "first");
    writeRaw("settings.json.corrupt.1", "second");
    writeRaw("settings.json", "third");
    EXPECT_FALSE(Settings::instance().getBool("isFirst"));
    EXPECT_EQ(FileUtils::readFile(file() + ".corrupt"), "first");
    EXPECT_EQ(FileUtils::readFile(file() + ".corrupt.1"), "second");
    EXPECT_EQ(FileUtils::readFile(file() + ".corrupt.2"), "third");
    EXPECT_TRUE(Log::has("moved aside to " + file() + ".corrupt.2", true));
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsSetAside) {
    fs::create_directories(dir_ / "settings.json" / "inner");
    EXPECT_EQ(Settings::instance().getInt("TotalGameCoin", 1), 1);
    EXPECT_TRUE(fs::is_directory(file() + ".corrupt"));
    Settings::instance().setBool("isFirst", true);
    ASSERT_TRUE(Settings::instance().flush());
    EXPECT_TRUE(fs::is_regular_file(file()));
}

// Two copies of the game on one data folder, each saving its balance many times: whoever reads the
// file in between always finds a whole one, and nothing is ever set aside.
TEST_F(SettingsTest, TwoProcessesSavingAtOnceNeverLeaveAHalfWrittenFile) {
    auto save = [](int who) {
        Settings& s = Settings::instance();
        for (int i = 0; i < 300; ++i) {
            s.setInt("TotalGameCoin", who * 1000 + i);
            s.setString("padding", std::string(4000 + 37 * (i % 50), char('a' + who)));
            if (!s.flush()) return false;
        }
        return true;
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(save(2) ? 0 : 1);
    bool ok = save(1);
    int whole = 0;
    for (int i = 0; i < 200; ++i) {
        Settings::instance().reload();
        int coins = Settings::instance().getInt("TotalGameCoin", -1);
        EXPECT_GE(coins, 1000) << "read " << i;
        whole += coins >= 1000;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(whole, 200);
    EXPECT_EQ(errorLines(), 0u);
    EXPECT_EQ(listing(), (std::vector<std::string>{"settings.json"}));
}

TEST_F(SettingsTest, GarbageAfterANulIsLoggedOnceAndTheValuesKept) {
    writeRaw("settings.json", std::string("{\"TotalGameCoin\": 7}\0\x01garbage{[", 31));
    EXPECT_EQ(Settings::instance().getInt("TotalGameCoin", -1), 7);
    EXPECT_EQ(Settings::instance().getInt("TotalGameCoin", -1), 7);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find("11 bytes after its JSON"), std::string::npos)
        << Log::lines()[0].text;
    EXPECT_EQ(listing(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsTest, AWriteKilledHalfWayLeavesATemporaryTheNextStartRemoves) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file-size limit stops the write half-way with a signal, as a kill would.
        rlimit core{0, 0}, size{4096, 4096};
        ::setrlimit(RLIMIT_CORE, &core);
        ::setrlimit(RLIMIT_FSIZE, &size);
        FileUtils::writeFileAtomically((dir_ / "settings.json").string(), std::string(100000, 'x'));
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(listing().size(), 1u);
    EXPECT_NE(listing()[0], "settings.json");
    EXPECT_EQ(FileUtils::removeStaleTemporaries(dir_.string()), 1);
    EXPECT_TRUE(listing().empty());
}

TEST_F(SettingsTest, StartUpRemovesOnlyTheTemporariesNoLiveWriteOwns) {
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), live = std::to_string(::getppid());
    struct Case {
        std::string name;
        int hoursOld;
        bool stays;
    };
    const Case cases[] = {
        {"settings.json.tmp" + dead + ".a1B2c3", 0, false},  // its writer was killed
        {"Sorvel3.png.tmp" + dead + ".Zz9yX8", 0, false},
        {"settings.json.tmp" + live + ".a1B2c3", 0, true},   // another copy is writing it now
        {"settings.json.tmp" + live + ".q1w2e3", 2, false},  // untouched for hours: the pid is reused
        {"settings.json.Ab12Cd", 2, false},                  // an earlier build's, long abandoned
        {"settings.json.Ab12Ce", 0, true},                   // an earlier build's, perhaps being written
        {"settings.json", 2, true},
        {"settings.json.corrupt", 2, true},
        {"settings.json.corrupt.1", 2, true},
        {"Sorvel3.png", 2, true},
        {"Sorvel3.png.Ab12Cd", 2, true},  // not a name any of our writes gives
    };
    for (const Case& c : cases) {
        writeRaw(c.name, "x");
        fs::last_write_time(dir_ / c.name, fs::file_time_type::clock::now() - std::chrono::hours(c.hoursOld));
    }
    Log::clear();
    EXPECT_EQ(FileUtils::removeStaleTemporaries(dir_.string()), 4);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir_ / c.name), c.stays) << c.name;
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find("removed 4 stale temporary files"), std::string::npos);
}
