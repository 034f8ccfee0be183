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

}  // namespace room_test
