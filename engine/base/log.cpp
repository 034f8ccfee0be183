#include "engine/base/log.h"

#include <cstdio>

#include "engine/base/format.h"

namespace engine {
namespace {

struct LogState {
    std::deque<LogLine> lines;
    Log::Sink sink;
    bool quiet = false;
    bool recording = true;
    LogPriority shownFrom = LogPriority::Debug;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* priorityName(LogPriority p) {
    switch (p) {
        case LogPriority::Debug:
            return "D";
        case LogPriority::Info:
            return "I";
        case LogPriority::Warn:
            return "W";
        case LogPriority::Error:
            return "E";
    }
    return "?";
}

}  // namespace

void Log::write(LogPriority priority, const std::string& tag, const std::string& text) {
    LogState& s = state();
    LogLine line{priority, tag, text};
    if (s.recording) {
        if (s.lines.size() >= Log::kMaxRecorded) s.lines.pop_front();
        s.lines.push_back(line);
    }
    if (s.sink) {
        s.sink(line);
    } else if (!s.quiet && priority >= s.shownFrom) {
        std::fprintf(stderr, "%s/%s: %s\n", priorityName(priority), tag.c_str(), text.c_str());
    }
}

const std::deque<LogLine>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    state().lines.clear();
}
void Log::setRecording(bool on) {
    state().recording = on;
    if (!on) state().lines.clear();
}
void Log::setSink(Sink sink) {
    state().sink = std::move(sink);
}
void Log::setQuiet(bool quiet) {
    state().quiet = quiet;
}
void Log::setShownFrom(LogPriority lowest) {
    state().shownFrom = lowest;
}

bool Log::has(const std::string& text, bool contains) {
    for (const auto& l : state().lines) {
        if (contains ? l.text.find(text) != std::string::npos : l.text == text) return true;
    }
    return false;
}

size_t Log::count(const std::string& text) {
    size_t n = 0;
    for (const auto& l : state().lines)
        n += l.text == text;
    return n;
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    Log::write(LogPriority::Info, "pimbrel", s);
}

void logTagged(LogPriority p, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    Log::write(p, tag, s);
}

}  // namespace engine
