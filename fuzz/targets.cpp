#include "fuzz/targets.h"

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/script.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "engine/render/canvas.h"
#include "engine/scene/particle_config.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/skeleton_atlas.h"
#include "engine/scene/skeleton_data.h"
#include "engine/scene/skeleton_node.h"

namespace fuzz {
namespace {

std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::string writeScratch(const std::string& name, const std::string& bytes) {
    std::string path = scratchFolder() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// Draws a node onto a small canvas, the way a frame would.
void draw(engine::Node* node) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 48);
    {
        engine::Canvas canvas(s, engine::Size(1024, 768));
        canvas.drawTree(node);
    }
    cairo_surface_destroy(s);
}

void quietLog() {
    engine::Log::setQuiet(true);
    engine::Log::clear();
}

// What a frame's end does: the objects made during the input are let go.
void endOfFrame() {
    engine::AutoreleasePool::instance().drain();
}

}  // namespace

const std::string& scratchFolder() {
    static const std::string folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("pimbrel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir.string() + "/";
    }();
    return folder;
}

void particlePlist(const uint8_t* data, size_t size) {
    quietLog();
    engine::ParticleSystem::clearCache();
    std::string path = writeScratch("effect.plist", text(data, size));
    engine::ParticleSystem* ps = engine::ParticleSystem::create(path);
    ps->retain();
    ps->setPosition(512, 384);
    for (int i = 0; i < 5; ++i)
        ps->update(0.25f);
    draw(ps);
    ps->release();
    endOfFrame();
}

void skeleton(const uint8_t* data, size_t size) {
    quietLog();
    std::string all = text(data, size);
    size_t cut = all.find('\0');
    std::string json = all.substr(0, cut);
    std::string atlas = cut == std::string::npos ? std::string() : all.substr(cut + 1);
    std::string error;
    engine::SkeletonData::fromJson(json, 1, &error);
    engine::SkeletonAtlas::parse(atlas, &error);
    engine::SkeletonNode* n =
        engine::SkeletonNode::create(writeScratch("figure.json", json), writeScratch("figure.atlas", atlas));
    n->retain();
    n->setPosition(512, 100);
    if (const engine::SkeletonData* d = n->getData()) {
        for (const auto& a : d->animations) {
            n->setAnimation(0, a.name, true);
            n->update(0.3f);
            draw(n);
        }
    }
    draw(n);
    n->release();
    endOfFrame();
}

void settings(const uint8_t* data, size_t size) {
    quietLog();
    engine::FileUtils::instance().setWritablePath(scratchFolder() + "data");
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(scratchFolder() + "data", ec))
        std::filesystem::remove_all(e.path(), ec);
    writeScratch("data/settings.json", text(data, size));
    engine::Settings& s = engine::Settings::instance();
    s.reload();
    int coins = s.getInt("TotalGameCoin", 500);
    s.getFloat("musicVolume", 0.2f);
    s.getString("ResolutionSize", "");
    s.getBool("isFirst", true);
    s.setInt("TotalGameCoin", coins + 1);
    s.flush();
    s.reload();
    s.keys();
}

void script(const uint8_t* data, size_t size) {
    std::vector<app::ScriptCommand> commands;
    std::string error;
    app::parseScript(text(data, size), commands, error);
}

}  // namespace fuzz
