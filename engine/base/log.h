// The engine's log: a line has a priority, a tag and a text. Every line goes to standard error (or
// to the sink the runner installs) and, unless the program turns the record off, is also kept, so
// tests can read what was said: the latest kMaxRecorded lines, older ones dropped, so a long play
// does not grow with its log.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Debug, Info, Warn, Error };

struct LogLine {
    LogPriority priority;
    std::string tag;
    std::string text;
};

class Log {
public:
    static void write(LogPriority priority, const std::string& tag, const std::string& text);
    // The lines written since the last clear, at most the latest kMaxRecorded.
    static const std::deque<LogLine>& lines();
    static void clear();
    static constexpr size_t kMaxRecorded = 20000;
    // Whether lines are kept at all (on by default; the game turns it off, as nothing reads them
    // there). Turning it off drops what was kept.
    static void setRecording(bool on);
    // True when some recorded line's text equals or (with contains) holds `text`.
    static bool has(const std::string& text, bool contains = false);
    static size_t count(const std::string& text);
    // Where lines go besides the record; null restores standard error. The runner prints them.
    using Sink = std::function<void(const LogLine&)>;
    static void setSink(Sink sink);
    // Silences standard error (tests still record); the sink, when set, is always called.
    static void setQuiet(bool quiet);
    // Standard error shows only lines of this priority and above (everything by default; the
    // window shows warnings and errors unless asked for more). The record and the sink get all.
    static void setShownFrom(LogPriority lowest);
};

// printf-style shorthands; the tag of the game's own lines is "pimbrel".
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logTagged(LogPriority p, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

}  // namespace engine
