// A folder of its own under the system's temp folder, removed with the fixture.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

struct TempDir {
    std::filesystem::path dir;
    explicit TempDir(const std::string& label)
        : dir(std::filesystem::temp_directory_path() / (label + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (dir / name).string(); }
};
