// The log's record: bounded to its latest lines, off where nothing reads it; and what standard
// error shows.
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Log;
using engine::LogPriority;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setQuiet(true);
    }
    void TearDown() override {
        Log::setSink(nullptr);
        Log::setRecording(true);
        Log::setShownFrom(LogPriority::Debug);
        Log::setQuiet(true);
        Log::clear();
    }
};

// A long play writes far more lines than any test reads; only the latest are kept.
TEST_F(LogTest, TheRecordKeepsOnlyTheLatestLines) {
    const size_t extra = 5;
    for (size_t i = 0; i < Log::kMaxRecorded + extra; ++i)
        engine::log("line %zu", i);
    ASSERT_EQ(Log::lines().size(), Log::kMaxRecorded);
    EXPECT_EQ(Log::lines().front().text, "line " + std::to_string(extra));
    EXPECT_EQ(Log::lines().back().text, "line " + std::to_string(Log::kMaxRecorded + extra - 1));
    EXPECT_FALSE(Log::has("line 0"));
    EXPECT_EQ(Log::count("line 5"), 1u);
}

// With the record off nothing is kept, and the sink still hears every line.
TEST_F(LogTest, WithTheRecordOffTheSinkStillHearsEveryLine) {
    engine::log("kept before");
    std::vector<std::string> heard;
    Log::setSink([&](const engine::LogLine& l) { heard.push_back(l.text); });
    Log::setRecording(false);
    EXPECT_TRUE(Log::lines().empty());
    for (int i = 0; i < 3; ++i)
        engine::log("unkept %d", i);
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"unkept 0", "unkept 1", "unkept 2"}));
    Log::setRecording(true);
    engine::log("kept after");
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].text, "kept after");
}

// The window's terminal shows warnings and errors only; every line is still recorded.
TEST_F(LogTest, StandardErrorShowsOnlyWhatIsAskedFor) {
    Log::setQuiet(false);
    const struct {
        LogPriority from;
        const char* shown;
    } cases[] = {
        {LogPriority::Debug, "D/t: a\nI/t: b\nW/t: c\nE/t: d\n"},
        {LogPriority::Warn, "W/t: c\nE/t: d\n"},
    };
    for (const auto& c : cases) {
        Log::clear();
        Log::setShownFrom(c.from);
        ::testing::internal::CaptureStderr();
        engine::logTagged(LogPriority::Debug, "t", "a");
        engine::logTagged(LogPriority::Info, "t", "b");
        engine::logTagged(LogPriority::Warn, "t", "c");
        engine::logTagged(LogPriority::Error, "t", "d");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown);
        EXPECT_EQ(Log::lines().size(), 4u);
    }
}

}  // namespace
