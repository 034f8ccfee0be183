// The engine's log: a line has a priority, a tag and a text. Every line goes to standard error (or
// to the sink the runner installs) and is also recorded, so tests can read what was said.
#pragma once

#include <functional>
#include <string>
#include <vector>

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
    // Every line written since the last clear.
    static const std::vector<LogLine>& lines();
    static void clear();
    // True when some recorded line's text equals or (with contains) holds `text`.
    static bool has(const std::string& text, bool contains = false);
    static size_t count(const std::string& text);
    // Where lines go besides the record; null restores standard error. The runner prints them.
    using Sink = std::function<void(const LogLine&)>;
    static void setSink(Sink sink);
    // Silences standard error (tests still record); the sink, when set, is always called.
    static void setQuiet(bool quiet);
};

// printf-style shorthands; the tag of the game's own lines is "pimbrel".
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logTagged(LogPriority p, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

}  // namespace engine
