// Every input that once broke a parser, kept in tests/data/fuzz/<target>/ and replayed through the
// fuzzers' own entry points: each must now pass without a crash (the sanitizer run checks the
// rest), and the hostile fixtures of tests/data/hostile/ go through the same doors.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "engine/testing/harness.h"
#include "fuzz/targets.h"

namespace fs = std::filesystem;

namespace {

using Entry = void (*)(const uint8_t*, size_t);

const std::map<std::string, Entry>& entries() {
    static const std::map<std::string, Entry> table = {
        {"particle_plist", fuzz::particlePlist},
        {"skeleton", fuzz::skeleton},
        {"settings", fuzz::settings},
        {"script", fuzz::script},
    };
    return table;
}

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

void replay(Entry entry, const fs::path& file) {
    bool ok = false;
    std::string bytes = engine::FileUtils::readFile(file.string(), &ok);
    ASSERT_TRUE(ok) << file;
    entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

class FuzzRegressions : public ::testing::Test {
protected:
    void TearDown() override {
        engine::FileUtils::instance().setWritablePath(previous_);
        engine::Settings::instance().reload();
    }
    engine::test::Harness h_;
    std::string previous_ = engine::FileUtils::instance().getWritablePath();
};

}  // namespace

TEST_F(FuzzRegressions, EveryKeptInputPassesItsParser) {
    const fs::path root = fs::path(PIMBREL_TEST_DATA) / "fuzz";
    size_t replayed = 0;
    for (const auto& [name, entry] : entries()) {
        for (const fs::path& f : filesIn(root / name)) {
            SCOPED_TRACE(f.string());
            replay(entry, f);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u) << "no kept inputs under " << root;
}

TEST_F(FuzzRegressions, TheHostileFixturesPassTheSameEntryPoints) {
    const fs::path hostile = fs::path(PIMBREL_TEST_DATA) / "hostile";
    struct Case {
        const char* file;
        Entry entry;
    };
    for (const Case& c :
         {Case{"huge_counts.plist", fuzz::particlePlist}, Case{"far_particles.plist", fuzz::particlePlist},
          Case{"inflate_bomb.plist", fuzz::particlePlist}, Case{"deep.json", fuzz::skeleton}}) {
        SCOPED_TRACE(c.file);
        replay(c.entry, hostile / c.file);
    }
}
