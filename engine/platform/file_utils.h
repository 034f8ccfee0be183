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
    // Whether a name that an asset file gives for another (an atlas page, an effect's picture) stays
    // inside the asset folders: relative, with no ".." part. An absolute path or one climbing out
    // (/proc/self/environ, ../../etc/passwd) is never read.
    static bool staysInAssetFolders(const std::string& name);

    // Ends with '/'; created when first asked for.
    std::string getWritablePath();
    void setWritablePath(const std::string& dir);

    static std::string readFile(const std::string& fullPath, bool* ok = nullptr);
    // Writes beside the target and renames over it, so a crash never leaves half a file and a
    // reader only ever finds a whole one. The temporary is named after the target and this process
    // ("settings.json.tmp<pid>.XXXXXX"). On failure, the reason in `error`.
    static bool writeFileAtomically(const std::string& fullPath, const std::string& data,
                                    std::string* error = nullptr);
    // Removes the temporaries a killed write left in `folder`: those of a process that is no longer
    // alive, and any not written for an hour (its pid since reused, or an earlier build's
    // "settings.json.XXXXXX"). Another live copy's write in progress is never touched. One line
    // when something was removed; the number removed.
    static int removeStaleTemporaries(const std::string& folder);
    static bool fileExists(const std::string& fullPath);

private:
    FileUtils();
    std::vector<std::string> searchPaths_;
    std::vector<std::string> extra_;
    std::string writable_;
};

}  // namespace engine
