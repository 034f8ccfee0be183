// How long sound files play, for the recording back end, which makes no sound but must still say
// when an effect has ended. A file that is present is decoded once to measure it; for a sound with
// no file, the game lists lengths in assets/sound-lengths.tsv (a header line, then name<TAB>seconds),
// which is also the length the build makes each of our sounds.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class ClipLengths {
public:
    // Reads a table; a bad line is logged with its number and skipped. A missing file is an empty
    // table.
    void load(const std::string& fullPath);
    void set(const std::string& name, double seconds) { table_[name] = seconds; }
    std::optional<double> find(const std::string& name) const;

private:
    std::unordered_map<std::string, double> table_;
};

// The length of an audio file in seconds, decoded with SDL2_mixer (through the "dummy" audio driver
// when no mixer is open). Nullopt when it could not be measured; `undecodable` is then set when
// the decoder ran and refused the file itself (not when no decoder could be opened).
std::optional<double> decodeClipSeconds(const std::string& fullPath, bool* undecodable = nullptr);

}  // namespace engine
