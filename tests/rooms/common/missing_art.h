// What a playthrough met with no drawing: the picture names made as labelled boxes since a mark.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/texture_cache.h"

namespace room_test {

class BoxWatch {
public:
    BoxWatch() : before_(engine::TextureCache::instance().boxesMade()) {}
    // Every name made as a box since the watch began.
    std::set<std::string> made() const {
        std::set<std::string> out;
        for (const auto& [name, count] : engine::TextureCache::instance().boxesMade()) {
            auto it = before_.find(name);
            if (it == before_.end() || it->second < count) out.insert(name);
        }
        return out;
    }

private:
    std::map<std::string, int> before_;
};

// The names among `boxed` that are not the bedroom's pictures the laundry borrows, which are drawn
// with the bedroom and left out until they land. (The shared screens' pictures are drawn.)
inline std::set<std::string> unsharedBoxes(const std::set<std::string>& boxed) {
    static const std::set<std::string> shared = {"BCA_bg.png", "BCA_brush_use_remove_dirt.png",
                                                 "BCA_dust_bin_back.png", "BCA_dust_bin_front.png"};
    std::set<std::string> out;
    for (const std::string& name : boxed)
        if (!shared.count(name)) out.insert(name);
    return out;
}

}  // namespace room_test
