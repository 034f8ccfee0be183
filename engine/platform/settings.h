// The player's stored settings: a few named values (flags, counters, volumes, names) that outlive the
// program. They live in one JSON object, settings.json in the writable folder, read the first time a
// value is asked for and written back only by flush(), atomically, so a crash mid-write never costs
// the player what was saved before. A damaged file is set aside (never deleted) and the game starts
// from empty settings instead of failing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    static Settings& instance();

    // A missing key, or a value stored with another type, gives `def`. An int value is also read by
    // getFloat; a float value is never read by getInt.
    bool getBool(const std::string& key, bool def = false);
    int getInt(const std::string& key, int def = 0);
    float getFloat(const std::string& key, float def = 0.0f);
    std::string getString(const std::string& key, const std::string& def = std::string());

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // A value that is not finite is refused with a log line: the file could not hold it.
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool has(const std::string& key);
    void remove(const std::string& key);
    // The stored keys in file order (sorted).
    std::vector<std::string> keys();

    // Writes every value to the file (beside it first, then renamed over it). False when the write
    // failed; the values stay in memory either way.
    bool flush();
    // Forgets the values in memory; the next use reads the file again (for tests, and after the
    // writable folder changes).
    void reload();
    // The file the values are read from and written to.
    std::string filePath() const;

private:
    Settings();
    ~Settings();
    struct Store;
    void ensureLoaded();
    void load();
    void setAside(const std::string& path, const std::string& why);

    std::unique_ptr<Store> store_;
    bool loaded_ = false;
    // Set when a damaged file could not be moved aside: writing would destroy it.
    bool writeBlocked_ = false;
};

}  // namespace engine
