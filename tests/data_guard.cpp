// No test may touch the player's own data folder. Before any test runs, this points the folder the
// game falls back to (XDG_DATA_HOME, which the binaries the tests start inherit) at a throw-away
// folder of this process; after each test it looks there, and a test that left a file behind fails
// the run by name. A test that starts the game gives it a data folder of its own instead.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path fallbackFolder() {
    static const fs::path dir =
        fs::temp_directory_path() / ("pimbrel-player-data-" + std::to_string(::getpid()));
    return dir;
}

// The files under the fallback folder, relative to it.
std::vector<std::string> filesLeft() {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(fallbackFolder(), ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (!it->is_directory(ec)) out.push_back(fs::relative(it->path(), fallbackFolder(), ec).string());
    return out;
}

std::vector<std::string>& offenders() {
    static std::vector<std::string> names;
    return names;
}

class DataGuard : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::vector<std::string> files = filesLeft();
        if (files.empty()) return;
        std::string name = std::string(test.test_suite_name()) + "." + test.name() + " wrote";
        for (const auto& f : files)
            name += " " + f;
        offenders().push_back(name);
        std::error_code ec;
        fs::remove_all(fallbackFolder(), ec);
    }
};

class DataGuardCheck : public ::testing::Environment {
    void TearDown() override {
        for (const auto& o : offenders())
            ADD_FAILURE() << o << " into the player's data folder; give the game a data folder of its own";
        std::error_code ec;
        fs::remove_all(fallbackFolder(), ec);
    }
};

const bool kInstalled = [] {
    ::setenv("XDG_DATA_HOME", fallbackFolder().c_str(), 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DataGuard);
    ::testing::AddGlobalTestEnvironment(new DataGuardCheck);
    return true;
}();

}  // namespace
