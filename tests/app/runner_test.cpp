#include "app/headless_runner.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "game_fixture.h"

namespace {

std::string writeTemp(const std::string& name, const std::string& text) {
    auto dir = std::filesystem::temp_directory_path() / ("pimbrel-runner-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
}

// Every run of the game, in this process or as the binary, keeps its settings in a folder of its own.
class Runner : public ::testing::Test {
protected:
    app::Options headless(const std::string& script) {
        app::Options o;
        o.headless = true;
        o.script = script;
        o.dataDir = data.path.string();
        app::applyCommonOptions(o);
        return o;
    }
    struct Run {
        int status = -1;  // the exit status, -1 when the binary did not exit by itself
        std::string output;
    };
    // The binary with `args`, its data in `dir`; stdout and stderr together.
    static Run runBinary(const std::string& args, const game_test::TempDir& dir) {
        std::string cmd =
            std::string("'") + PIMBREL_BINARY + "' --data-dir '" + dir.path.string() + "' " + args + " 2>&1";
        Run r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p))
            r.output.append(buf, n);
        int raw = pclose(p);
        if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
        return r;
    }
    game_test::TempDir data;
};

}  // namespace

TEST(Script, ParsesEveryCommand) {
    std::vector<app::ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(
        app::parseScript("# comment\n\nwait 1.5\nframes 3\ntap 10 20 # trailing\n"
                         "down 1 5 5\nmove 1 6 6\nup 1 6 6\ndrag 0 0 100 100 0.5\n"
                         "key\nkey back\nshot out.png\ndump\nstate\n",
                         cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 12u);
    EXPECT_EQ(cmds[0].kind, app::ScriptCommand::Wait);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[6].numbers, (std::vector<double>{0, 0, 100, 100, 0.5}));
    EXPECT_EQ(cmds[8].text, "back");
    EXPECT_EQ(cmds[9].text, "out.png");
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* script;
        const char* prefix;
    };
    const Case cases[] = {
        {"wait 1\nfly 3 4\n", "2: unknown command"},   {"tap 10\n", "1: tap takes 2 numbers"},
        {"\n\ntap 10 abc\n", "3: not a number"},       {"frames 2.5\n", "1: expected a whole number"},
        {"wait -1\n", "1: a time cannot be negative"}, {"key left\n", "1: key takes nothing or 'back'"},
        {"shot\n", "1: shot takes one file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<app::ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(app::parseScript(c.script, cmds, error));
        EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << error;
    }
}

TEST(Script, ABadLineIsEchoedWithItsUnprintableBytesEscaped) {
    std::vector<app::ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(app::parseScript("tap 1 \x1b[2J\x1b]0;owned\x07 \xff\r\n", cmds, error));
    EXPECT_EQ(error, "1: tap takes 2 numbers: tap 1 \\x1b[2J\\x1b]0;owned\\x07 \\xff\\x0d");
}

TEST_F(Runner, AShotNamedWithAnEscapeSequenceIsEchoedEscaped) {
    std::string shot = data.path.string() + "/\x1b[2J.png";
    app::Options o = headless(writeTemp("shot.txt", "shot " + shot + "\n"));
    std::ostringstream out;
    EXPECT_EQ(app::runHeadless(o, out), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_NE(out.str().find("shot: " + data.path.string() + "/\\x1b[2J.png"), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

TEST_F(Runner, PrintsEventsWithTheGameTime) {
    app::Options o = headless(writeTemp("events.txt", "wait 0.5\ndump\n"));
    std::ostringstream out;
    EXPECT_EQ(app::runHeadless(o, out), 0);
    std::string text = out.str();
    EXPECT_NE(text.find("[0.000] scene: run "), std::string::npos) << text;
    EXPECT_NE(text.find("pos=("), std::string::npos) << text;
}

TEST_F(Runner, TheBinaryStopsOnABadLineWithStatus2) {
    std::string script = writeTemp("bad.txt", "wait 0.1\ntap 1\n");
    Run r = runBinary("--headless --script '" + script + "'", data);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("bad.txt:2: tap takes 2 numbers"), std::string::npos) << r.output;
}

TEST_F(Runner, AScriptPlaysTheGameFromStartUpToTheLevelScreen) {
    app::Options o = headless(std::string(PIMBREL_TEST_DATA) + "/scripts/title_to_level_screen.txt");
    std::ostringstream out;
    EXPECT_EQ(app::runHeadless(o, out), 0);
    std::string text = out.str();
    for (const char* line : {"scene: run Loading_Screen", "bridge: bannerAdTop ()V", "log: Total_Coin=500",
                             "music: play \"MM_Bg.mp3\" loop=1", "bridge: ShowAlertAD ()V",
                             "scene: replace MainScene", "scene: replace level_screen"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_LT(text.find("scene: replace MainScene"), text.find("scene: replace level_screen"));
    EXPECT_NE(text.find("\nTotal_Coin=500\nLEVELNO=0\n"), std::string::npos) << text;
}

// The real binary, headless, plays the same script into level 1 twice, each run in a data folder
// of its own: the two outputs (events with their times, scene dumps, the game state) are the same
// line for line.
TEST_F(Runner, TheSameScriptTwiceGivesTheSameOutputLineForLine) {
    const std::string script = std::string(PIMBREL_TEST_DATA) + "/scripts/into_level_1.txt";
    game_test::TempDir secondData;
    auto run = [&](const game_test::TempDir& dir) {
        Run r = runBinary("--headless --script '" + script + "'", dir);
        EXPECT_EQ(r.status, 0) << r.output;
        std::vector<std::string> lines;
        std::istringstream in(r.output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    std::vector<std::string> first = run(data), second = run(secondData);
    auto has = [&](const std::string& what) {
        return std::any_of(first.begin(), first.end(),
                           [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    ASSERT_TRUE(has("scene: replace Kitchen_Cleaning")) << "the script no longer reaches level 1";
    ASSERT_TRUE(has("scene: push Kitchen_Fruit_Collect"));
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        ASSERT_EQ(first[i], second[i]) << "line " << i + 1;
    EXPECT_EQ(first.size(), second.size());
}

// --report-missing ends the run with every picture still drawn as a labelled box and every sound
// with no file; `dump` marks the boxes. A broken drawing given through --assets for the loading
// screen's background makes sure there is one.
TEST_F(Runner, TheMissingArtReportListsEveryBoxTheDumpMarks) {
    auto assets =
        std::filesystem::path(writeTemp("missing.txt", "wait 0.5\ndump\n")).parent_path() / "assets";
    std::filesystem::create_directories(assets / "art" / "broken");
    std::ofstream(assets / "art" / "broken" / "pictures.tsv")
        << "picture\tdrawing\tparameters\nLoding_Screen_Landscape_Bg.png\tbroken/bg\t\n";
    std::ofstream(assets / "art" / "broken" / "bg.svg") << "<svg";
    app::Options o = headless((assets.parent_path() / "missing.txt").string());
    o.assetsDir = assets.string();
    o.reportMissing = true;
    app::applyCommonOptions(o);
    std::ostringstream out;
    EXPECT_EQ(app::runHeadless(o, out), 0);
    std::string text = out.str();
    size_t report = text.find("missing pictures (drawn as boxes): ");
    ASSERT_NE(report, std::string::npos) << text;
    EXPECT_NE(text.find("missing sounds (no file): ", report), std::string::npos) << text;
    EXPECT_NE(text.find("\"Loding_Screen_Landscape_Bg.png\" pos=("), std::string::npos);
    // Each node the dump marks is in the report, and each reported name the dump shows is marked.
    std::istringstream lines(text.substr(0, report));
    std::string line;
    int marked = 0;
    while (std::getline(lines, line)) {
        size_t q = line.find(" \"");
        if (q == std::string::npos || line.find(" pos=(") == std::string::npos) continue;
        std::string name = line.substr(q + 2, line.find('"', q + 2) - q - 2);
        bool listed = text.find("\n  " + name + " x", report) != std::string::npos;
        bool isMarked = line.size() > 6 && line.compare(line.size() - 6, 6, " [box]") == 0;
        if (name.find(".png") != std::string::npos) {
            EXPECT_EQ(listed, isMarked) << line;
        }
        marked += isMarked;
    }
    EXPECT_GE(marked, 1);
    engine::FileUtils::instance().resetSearchPaths();
    engine::TextureCache::instance().reloadTable();
    engine::TextureCache::instance().removeAll();
    std::filesystem::remove_all(assets);
}
