#include "engine/platform/settings.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/json_depth.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

const char* kFileName = "settings.json";
// The game stores a handful of short values; a file far larger than that was not written by it, and
// reading it would make every save slow.
constexpr uintmax_t kMaxFileBytes = 1 << 20;

// What a value of the file may be; anything else (null, arrays, objects) means the file was not
// written by us.
bool storable(const nlohmann::json& v) {
    return v.is_boolean() || v.is_number() || v.is_string();
}

bool pathTaken(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

struct Settings::Store {
    nlohmann::json values = nlohmann::json::object();
};

Settings& Settings::instance() {
    static Settings s;
    return s;
}

Settings::Settings() : store_(std::make_unique<Store>()) {}
Settings::~Settings() = default;

std::string Settings::filePath() const {
    return FileUtils::instance().getWritablePath() + kFileName;
}

void Settings::ensureLoaded() {
    if (!loaded_) load();
}

void Settings::reload() {
    loaded_ = false;
    writeBlocked_ = false;
    store_->values = nlohmann::json::object();
}

void Settings::load() {
    loaded_ = true;
    writeBlocked_ = false;
    store_->values = nlohmann::json::object();
    std::string path = filePath();
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (!fs::exists(status)) return;  // first run: nothing stored yet
    if (!fs::is_regular_file(status)) {
        setAside(path, "is not a file");
        return;
    }
    uintmax_t bytes = fs::file_size(path, ec);
    if (!ec && bytes > kMaxFileBytes) {
        setAside(path, "is larger than 1 MiB");
        return;
    }
    bool ok = false;
    std::string text = FileUtils::readFile(path, &ok);
    if (!ok) {
        setAside(path, "cannot be read");
        return;
    }
    // The game's own file is one flat object.
    if (jsonDepth(text, 8) > 8) {
        setAside(path, "is nested deeper than 8 levels");
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        setAside(path, "is not JSON");
        return;
    }
    if (!parsed.is_object()) {
        setAside(path, "is not a JSON object");
        return;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!storable(it.value())) {
            setAside(path, "holds a value of a wrong type (key \"" + it.key() + "\")");
            return;
        }
    }
    // The parser stops at a NUL: what follows is not ours, but the values before it are.
    size_t nul = text.find('\0');
    if (nul != std::string::npos)
        logTagged(LogPriority::Warn, "engine",
                  "settings: %s holds %zu bytes after its JSON (from a NUL at byte %zu); they are ignored "
                  "and go at the next save",
                  path.c_str(), text.size() - nul, nul);
    store_->values = std::move(parsed);
}

// Moves the damaged file to the first free name of settings.json.corrupt, .corrupt.1, .corrupt.2, ...
// so that no earlier copy is overwritten, and says so in one line.
void Settings::setAside(const std::string& path, const std::string& why) {
    std::string aside = path + ".corrupt";
    for (int n = 1; pathTaken(aside); ++n)
        aside = path + ".corrupt." + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (!ec) {
        logTagged(LogPriority::Error, "engine",
                  "settings: %s %s; moved aside to %s, starting with empty settings", path.c_str(),
                  why.c_str(), aside.c_str());
        return;
    }
    std::error_code copyEc;
    fs::copy(path, aside, fs::copy_options::recursive, copyEc);
    if (!copyEc) {
        logTagged(LogPriority::Error, "engine",
                  "settings: %s %s; copied aside to %s, starting with empty settings", path.c_str(),
                  why.c_str(), aside.c_str());
        return;
    }
    writeBlocked_ = true;
    logTagged(LogPriority::Error, "engine",
              "settings: %s %s and cannot be moved aside (%s); using empty settings that will not be saved",
              path.c_str(), why.c_str(), ec.message().c_str());
}

bool Settings::getBool(const std::string& key, bool def) {
    ensureLoaded();
    auto it = store_->values.find(key);
    return it != store_->values.end() && it->is_boolean() ? it->get<bool>() : def;
}

int Settings::getInt(const std::string& key, int def) {
    ensureLoaded();
    auto it = store_->values.find(key);
    if (it == store_->values.end() || !it->is_number_integer()) return def;
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : def;
    }
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(v);
}

float Settings::getFloat(const std::string& key, float def) {
    ensureLoaded();
    auto it = store_->values.find(key);
    if (it == store_->values.end() || !it->is_number()) return def;
    double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return def;
    return static_cast<float>(v);
}

std::string Settings::getString(const std::string& key, const std::string& def) {
    ensureLoaded();
    auto it = store_->values.find(key);
    return it != store_->values.end() && it->is_string() ? it->get<std::string>() : def;
}

void Settings::setBool(const std::string& key, bool value) {
    ensureLoaded();
    store_->values[key] = value;
}

void Settings::setInt(const std::string& key, int value) {
    ensureLoaded();
    store_->values[key] = value;
}

void Settings::setFloat(const std::string& key, float value) {
    ensureLoaded();
    if (!std::isfinite(value)) {
        logTagged(LogPriority::Warn, "engine", "settings: %s is not a finite number; not stored",
                  key.c_str());
        return;
    }
    store_->values[key] = static_cast<double>(value);
}

void Settings::setString(const std::string& key, const std::string& value) {
    ensureLoaded();
    store_->values[key] = value;
}

bool Settings::has(const std::string& key) {
    ensureLoaded();
    return store_->values.contains(key);
}

void Settings::remove(const std::string& key) {
    ensureLoaded();
    store_->values.erase(key);
}

std::vector<std::string> Settings::keys() {
    ensureLoaded();
    std::vector<std::string> out;
    for (auto it = store_->values.begin(); it != store_->values.end(); ++it)
        out.push_back(it.key());
    return out;
}

bool Settings::flush() {
    ensureLoaded();
    std::string path = filePath();
    if (writeBlocked_) {
        logTagged(LogPriority::Error, "engine", "settings: not written, %s could not be moved aside",
                  path.c_str());
        return false;
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than failing.
    std::string text = store_->values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!FileUtils::writeFileAtomically(path, text)) {
        logTagged(LogPriority::Error, "engine", "settings: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
