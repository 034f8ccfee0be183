// The pimbrel binary given absurd options and scripts: each run that cannot do what it was asked
// says why and exits with a non-zero status; absurd but meaningful waits run as asked, and their
// output reaches the reader line by line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("pimbrel-command-line-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string script(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    // Runs the binary with its own data folder; returns the exit status and fills `output` with what
    // it printed on both streams.
    int run(const std::string& args, std::string& output, const std::string& prefix = "") {
        std::string cmd = prefix + "'" + PIMBREL_BINARY + "' --data-dir '" + (dir_ / "data").string() + "' " +
                          args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        output.clear();
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            output.append(buf, n);
        int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path dir_;
};

}  // namespace

TEST_F(CommandLine, AbsurdRequestsAreRefusedWithAReason) {
    std::string shotScript =
        script("shot.txt", "wait 0.1\nshot " + (dir_ / "no/such/folder/x.png").string() + "\nwait 0.1\n");
    // A key released on the loading screen ends the game; the wait after it cannot run.
    std::string endedScript = script("ended.txt", "wait 0.1\nkey\nwait 1\nstate\n");
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--headless --shot-after nan x.png", 2, "--shot-after takes a number of seconds"},
        {"--headless --shot-after inf x.png", 2, "--shot-after takes a number of seconds"},
        {"--headless --shot-after 1e13 x.png", 2, "--shot-after takes a number of seconds"},
        {"--seed -5 --headless --shot-after 0 x.png", 2, "--seed takes a whole number"},
        {"--seed '' --headless --shot-after 0 x.png", 2, "--seed takes a whole number"},
        {"--seed 18446744073709551616 --headless --shot-after 0 x.png", 2, "--seed takes a whole number"},
        {"--seed ' 7' --headless --shot-after 0 x.png", 2, "--seed takes a whole number"},
        {"--size 4294967312x768 --headless --shot-after 0 x.png", 2, "--size takes WIDTHxHEIGHT"},
        {"--size 1024x768x2 --headless --shot-after 0 x.png", 2, "--size takes WIDTHxHEIGHT"},
        {"--assets /no/such/folder --headless --shot-after 0 x.png", 2,
         "--assets: no folder /no/such/folder"},
        {"--headless --script '" + dir_.string() + "'", 2, "cannot read script"},
        {"--headless --script '" + shotScript + "'", 1, "cannot write the picture"},
        {"--headless --script '" + endedScript + "'", 3, "the game ended before line 3"},
        {"--headless --script '" + script("far.txt", "tap 1e300 5\n") + "'", 2,
         "a point beyond 1000000 units"},
        {"--headless --script '" + script("finger.txt", "down 1e12 5 5\n") + "'", 2,
         "a finger id above 1000000"},
        {"--headless --script '" + script("long.txt", "wait 1e13\n") + "'", 2, "a time above 1e12 seconds"},
        {"--headless --script '" + script("many.txt", "frames 1e14\n") + "'", 2, "a frame count above 6e13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_EQ(run(c.args, out), c.status) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

TEST_F(CommandLine, MeaningfulOptionsAtTheirLimitsStillRun) {
    struct Case {
        std::string args;
    };
    std::string shot = (dir_ / "frame.png").string();
    const Case cases[] = {
        {"--seed 18446744073709551615 --headless --shot-after 0.1 '" + shot + "'"},
        {"--size 16x16 --headless --shot-after 0 '" + shot + "'"},
        {"--assets '" + dir_.string() + "' --headless --shot-after 0 '" + shot + "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove(shot);
        std::string out;
        EXPECT_EQ(run(c.args, out), 0) << out;
        EXPECT_TRUE(fs::exists(shot));
    }
}

TEST_F(CommandLine, AnEndlessWaitRunsAndWhatCameBeforeItIsPrintedAtOnce) {
    std::string path = script("endless.txt", "wait 0.5\nstate\nwait 1e9\n");
    std::string out;
    // Stopped after two seconds of real time: everything before the wait must already be out.
    int status = run("--headless --script '" + path + "'", out, "timeout -s KILL 2 ");
    EXPECT_EQ(status, 128 + SIGKILL) << "the wait of 1e9 s ended on its own";
    EXPECT_NE(out.find("scene: run"), std::string::npos) << out;
    EXPECT_NE(out.find("Total_Coin="), std::string::npos) << out;
}
