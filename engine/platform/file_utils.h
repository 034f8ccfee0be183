// Where files are: the asset search path (assets/ beside the binary or in the source tree, and a
// folder given by --assets, searched first, then our own particle effects and the sounds the build
// made) and the writable path for stored
// settings and saved pictures (--data-dir, else the user's data directory under pimbrel/).
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // A folder searched before the default ones.
    void addSearchPathFront(const std::string& dir);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void resetSearchPaths();

    // The full path of an asset name, or "" when no search path holds it. An absolute path is
    // returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    // True for an existing file, absolute or on the search path.
    bool isFileExist(const std::string& name) const;

    // Ends with '/'; created when first asked for.
    std::string getWritablePath();
    void setWritablePath(const std::string& dir);

    static std::string readFile(const std::string& fullPath, bool* ok = nullptr);
    // Writes beside the target and renames over it, so a crash never leaves half a file.
    static bool writeFileAtomically(const std::string& fullPath, const std::string& data);
    static bool fileExists(const std::string& fullPath);

private:
    FileUtils();
    std::vector<std::string> searchPaths_;
    std::vector<std::string> extra_;
    std::string writable_;
};

}  // namespace engine
