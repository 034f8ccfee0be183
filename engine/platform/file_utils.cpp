#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& data) {
    // A temporary file of this write's own in the same folder, on disk before it takes the name: a
    // second copy of the game writing at the same time, or a crash, never leaves a half-written file
    // under the real name.
    std::string tmp = fullPath + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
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
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, fullPath, ec);
    if (!ok || ec) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
