#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

// Between a temporary's target name and its pid.
constexpr const char* kTemporaryMark = ".tmp";

bool mkstempSuffix(const std::string& s) {
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(c) != 0; });
}

enum class TemporaryOwner { None, LiveProcess, DeadProcess, Unknown };

// Whether `name` is one of our temporaries ("<target>.tmp<pid>.XXXXXX", or an earlier build's
// "settings.json.XXXXXX") and whether the process that wrote it is still alive.
TemporaryOwner temporaryOwner(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || !mkstempSuffix(name.substr(dot + 1))) return TemporaryOwner::None;
    std::string stem = name.substr(0, dot);
    if (stem == "settings.json") return TemporaryOwner::Unknown;
    size_t mark = stem.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return TemporaryOwner::None;
    std::string digits = stem.substr(mark + std::strlen(kTemporaryMark));
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(c) != 0; }))
        return TemporaryOwner::None;
    pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid <= 0) return TemporaryOwner::None;
    // EPERM: a process of another user holds that pid, alive.
    return ::kill(pid, 0) == 0 || errno == EPERM ? TemporaryOwner::LiveProcess : TemporaryOwner::DeadProcess;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

FileUtils::FileUtils() {
    resetSearchPaths();
}

void FileUtils::resetSearchPaths() {
    searchPaths_.clear();
    for (const auto& e : extra_)
        searchPaths_.push_back(e);
    std::string exe = executableDir();
    if (!exe.empty()) {
        searchPaths_.push_back(withSlash(exe) + "assets/");
    }
#ifdef PIMBREL_SOURCE_ASSETS
    searchPaths_.push_back(withSlash(PIMBREL_SOURCE_ASSETS));
    // Our own particle effects, after assets/ so a real effect file dropped there wins.
    searchPaths_.push_back(withSlash(PIMBREL_SOURCE_ASSETS) + "particles/");
#endif
#ifdef PIMBREL_BUILT_SOUNDS
    // The sounds the build makes come last, so a real file of the same name wins.
    searchPaths_.push_back(withSlash(PIMBREL_BUILT_SOUNDS));
#endif
}

void FileUtils::addSearchPathFront(const std::string& dir) {
    extra_.insert(extra_.begin(), withSlash(dir));
    resetSearchPaths();
}

bool FileUtils::fileExists(const std::string& fullPath) {
    std::error_code ec;
    return !fullPath.empty() && fs::is_regular_file(fullPath, ec);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return fileExists(name) ? name : std::string();
    for (const auto& dir : searchPaths_) {
        std::string p = dir + name;
        if (fileExists(p)) return p;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::staysInAssetFolders(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

void FileUtils::setWritablePath(const std::string& dir) {
    // Held whole: a folder named from the working directory must not be looked for among the
    // pictures' folders when a file saved there is loaded back.
    std::error_code ec;
    std::filesystem::path whole = dir.empty() ? std::filesystem::path() : std::filesystem::absolute(dir, ec);
    writable_ = withSlash(ec || whole.empty() ? dir : whole.string());
}

std::string FileUtils::getWritablePath() {
    if (writable_.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg) {
            writable_ = withSlash(xdg) + "pimbrel/";
        } else if (home && *home) {
            writable_ = withSlash(home) + ".local/share/pimbrel/";
        } else {
            writable_ = withSlash(fs::temp_directory_path().string()) + "pimbrel/";
        }
    }
    std::error_code ec;
    fs::create_directories(writable_, ec);
    if (ec)
        logTagged(LogPriority::Error, "engine", "cannot create %s: %s", writable_.c_str(),
                  ec.message().c_str());
    return writable_;
}

std::string FileUtils::readFile(const std::string& fullPath, bool* ok) {
    // A folder opens as a stream on some systems and reads as nothing: only files are read.
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(fullPath, ec)) in.open(fullPath, std::ios::binary);
    if (!in.is_open()) {
        if (ok) *ok = false;
        return {};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (ok) *ok = !in.bad();
    return ss.str();
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& data,
                                    std::string* error) {
    // A temporary file of this write's own in the same folder, on disk before it takes the name: a
    // second copy of the game writing at the same time, or a crash, never leaves a half-written file
    // under the real name.
    std::string tmp = fullPath + kTemporaryMark + std::to_string(::getpid()) + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    const char* p = data.data();
    size_t left = data.size();
    bool ok = true;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok && failure == 0) failure = errno;
    std::error_code ec;
    if (ok) fs::rename(tmp, fullPath, ec);
    if (!ok || ec) {
        if (error) *error = ec ? ec.message() : std::strerror(failure);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

int FileUtils::removeStaleTemporaries(const std::string& folder) {
    using Clock = fs::file_time_type::clock;
    // A write takes milliseconds; a temporary untouched this long is being written by no one.
    constexpr auto kAbandoned = std::chrono::hours(1);
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code statEc;
        if (!entry.is_regular_file(statEc)) continue;
        std::string name = entry.path().filename().string();
        TemporaryOwner owner = temporaryOwner(name);
        if (owner == TemporaryOwner::None) continue;
        bool abandoned = false;
        auto written = fs::last_write_time(entry.path(), statEc);
        if (!statEc) abandoned = Clock::now() - written > kAbandoned;
        if (!abandoned && owner != TemporaryOwner::DeadProcess) continue;
        if (fs::remove(entry.path(), statEc)) ++removed;
    }
    if (removed > 0)
        logTagged(LogPriority::Info, "engine", "removed %d stale temporary file%s from %s", removed,
                  removed == 1 ? "" : "s", folder.c_str());
    return removed;
}

}  // namespace engine
