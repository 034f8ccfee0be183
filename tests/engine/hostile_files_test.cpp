// Broken and hostile files in the asset folder: effects that ask for the impossible, pictures and
// embedded data that inflate to gigabytes, skeletons nested past any stack, atlases that scale to
// nothing, and nodes thrown a billion units away. Each one logs, falls back, and leaves every other
// node on screen.
#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/frame.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/particle_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/skeleton_node.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"
#include "render_test_support.h"
#include "tests/engine/temp_dir.h"

using namespace engine;

namespace {

const std::string kData = std::string(PIMBREL_TEST_DATA) + "/hostile/";

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ParticleSystem::clearCache();
        TextureCache::instance().removeAll();
        Log::setQuiet(true);
    }
    void TearDown() override {
        ParticleSystem::clearCache();
        TextureCache::instance().removeAll();
    }

    // A running scene with one layer; `witness`, a solid red square at (500, 380), is added after
    // everything a test puts on the layer, so it is drawn last.
    Layer* boot() {
        Scene* scene = Scene::create();
        layer_ = Layer::create();
        scene->addChild(layer_);
        h_.boot(scene);
        Log::clear();
        return layer_;
    }
    void addWitness() {
        witness_ = Sprite::createWithTexture(render_test::solidTexture(20, 20, 0xFFFF0000).get());
        witness_->setPosition(510, 390);
        layer_->addChild(witness_, 100);
    }
    // The frame's pixel under the witness, and whether the surface is still usable.
    uint32_t witnessPixel(cairo_surface_t*& frame) {
        frame = drawFrame(frame);
        EXPECT_EQ(cairo_surface_status(frame), CAIRO_STATUS_SUCCESS);
        cairo_surface_flush(frame);
        int stride = cairo_image_surface_get_stride(frame);
        int h = cairo_image_surface_get_height(frame);
        int x = 510 * cairo_image_surface_get_width(frame) / 1024, y = h - 1 - 390 * h / 768;
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(frame) + y * stride)[x];
    }
    // Runs `times` x `every` frames, drawing one after each `every`: each must show the witness.
    // The last frame drawn stays in `frame`.
    void witnessStaysFor(int times, int every, cairo_surface_t*& frame) {
        for (int i = 1; i <= times; ++i) {
            h_.frames(every);
            ASSERT_EQ(witnessPixel(frame), 0xFFFF0000u) << "after " << i * every << " frames";
        }
    }
    size_t linesHolding(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : Log::lines())
            n += l.text.find(text) != std::string::npos;
        return n;
    }

    test::Harness h_;
    Layer* layer_ = nullptr;
    Sprite* witness_ = nullptr;
};

}  // namespace

TEST_F(HostileFiles, AnEffectAskingForTooMuchIsClampedWithOneLine) {
    Layer* layer = boot();
    ParticleSystem* ps = ParticleSystem::create(kData + "huge_counts.plist");
    ParticleSystem::create(kData + "huge_counts.plist");  // read once: no second line
    ASSERT_NE(ps, nullptr);
    EXPECT_LE(ps->getTotalParticles(), 5000);
    EXPECT_GT(ps->getTotalParticles(), 0);
    EXPECT_EQ(linesHolding("clamped maxParticles 2e+09 to 5000"), 1u);
    EXPECT_EQ(linesHolding("huge_counts.plist"), 1u);
    layer->addChild(ps);
    addWitness();
    h_.frames(120);
    EXPECT_LE(ps->getParticleCount(), 5000u);
    cairo_surface_t* frame = nullptr;
    EXPECT_EQ(witnessPixel(frame), 0xFFFF0000u);
    cairo_surface_destroy(frame);
}

// Each value within its bounds, but together 5000 particles of 2048 units living a minute: the
// effect as a whole is bounded, count times each particle's area.
TEST_F(HostileFiles, AnEffectCostingManyFramesIsCutToAFewWithOneLine) {
    Layer* layer = boot();
    ParticleSystem* ps = ParticleSystem::create(kData + "costly_effect.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTotalParticles(), 3);  // 16 frames of 1024 x 768 over 2048 squared
    EXPECT_EQ(linesHolding("clamped maxParticles 5000 to 3"), 1u);
    EXPECT_EQ(Log::lines().size(), 1u);
    ps->setPosition(512, 384);
    layer->addChild(ps);
    h_.frames(60 * 70);
    EXPECT_LE(ps->getParticleCount(), 3u);
}

TEST_F(HostileFiles, ParticlesThrownFarAwayNeitherBreakTheFrameNorHideOthers) {
    Layer* layer = boot();
    ParticleSystem* ps = ParticleSystem::create(kData + "far_particles.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(linesHolding("clamped"), 1u);
    ps->setPosition(512, 384);
    layer->addChild(ps);
    // The same made in code, where no file's bounds apply: the drawing must still hold.
    ParticleConfig far = defaultParticleBurst();
    far.duration = -1;
    far.speed = 1e14f;
    ParticleSystem* unbounded = ParticleSystem::createWithConfig(far);
    unbounded->setPosition(512, 384);
    layer->addChild(unbounded);
    addWitness();
    cairo_surface_t* frame = nullptr;
    witnessStaysFor(6, 20, frame);
    cairo_surface_destroy(frame);
}

TEST_F(HostileFiles, AnEmbeddedPictureThatInflatesWithoutEndIsRefused) {
    std::string out;
    ParticleSystem* ps = ParticleSystem::create(kData + "inflate_bomb.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTexture(), softDotTexture());
    EXPECT_EQ(linesHolding("32 MiB"), 1u);
}

TEST_F(HostileFiles, APictureClaimingGigabytesIsAPlaceholder) {
    FileUtils::instance().addSearchPathFront(kData);
    Log::clear();
    Texture* t = TextureCache::instance().get("bomb_picture.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(linesHolding("a picture of 100000x100000, beyond 8192x8192"), 1u);
}

// A damaged picture says what is wrong with it, not the decoder's "out of memory".
TEST_F(HostileFiles, ADamagedPictureSaysWhatIsWrongWithIt) {
    // A whole picture whose image data does not compress to nothing, split into its chunks.
    cairo_surface_t* noise = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(noise));
    for (int i = 0; i < 32 * 32; ++i)
        px[i] = 0xFF000000u | (uint32_t(i) * 2654435761u >> 8);
    cairo_surface_mark_dirty(noise);
    std::string png;
    cairo_surface_write_to_png_stream(
        noise,
        [](void* to, const unsigned char* data, unsigned int n) {
            static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(data), n);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(noise);
    auto word = [](const std::string& b, size_t at) {
        return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
               uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
    };
    std::vector<std::pair<std::string, std::string>> chunks;  // type, data
    for (size_t at = 8; at < png.size();) {
        uint32_t n = word(png, at);
        chunks.emplace_back(png.substr(at + 4, 4), png.substr(at + 8, n));
        at += 12 + n;
    }
    auto chunk = [](const std::string& type, const std::string& data) {
        std::string c(4, '\0');
        for (int k = 0; k < 4; ++k)
            c[k] = char(data.size() >> (24 - 8 * k));
        c += type + data;
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.data() + 4), uInt(c.size() - 4));
        for (int k = 0; k < 4; ++k)
            c += char(crc >> (24 - 8 * k));
        return c;
    };
    // The file again, each chunk as `edit` gives it (several, or none).
    auto rebuilt = [&](const std::function<std::string(const std::string&, const std::string&)>& edit) {
        std::string out = png.substr(0, 8);
        for (const auto& [type, data] : chunks)
            out += edit(type, data);
        return out;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    std::string badCrc = png;
    badCrc[png.find("IDAT") + 20] ^= 0x5A;
    const Case cases[] = {
        {"a byte changed in the image data", badCrc, "a bad CRC in chunk IDAT"},
        {"the image data cut short", rebuilt([&](const std::string& t, const std::string& d) {
             return chunk(t, t == "IDAT" ? d.substr(0, d.size() / 3) : d);
         }),
         "short image data (IDAT)"},
        {"two headers", rebuilt([&](const std::string& t, const std::string& d) {
             return t == "IHDR" ? chunk(t, d) + chunk(t, d) : chunk(t, d);
         }),
         "two IHDR headers"},
        {"the file cut off", png.substr(0, png.size() / 2), "runs past the end of the file"},
    };
    ASSERT_EQ(chunks.front().first, "IHDR");
    std::string error;
    cairo_surface_t* whole = decodePng(png, &error);
    ASSERT_NE(whole, nullptr);
    cairo_surface_destroy(whole);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_EQ(decodePng(c.bytes, &error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(HostileFiles, AStandInTableAskingForHugePicturesIsCappedWithOneLine) {
    const TempDir tmp("pimbrel-stand-ins");
    const std::filesystem::path& dir = tmp.dir;
    ASSERT_TRUE(FileUtils::writeFileAtomically((dir / "placeholders.tsv").string(),
                                               "name\twidth\theight\n"
                                               "huge.png\t8192\t8192\n"
                                               "endless.png\t1e30\t30000\n"
                                               "wide.png\t30000\t10\n"
                                               "frame.png\t1024\t768\n"));
    FileUtils::instance().addSearchPathFront(dir.string());
    TextureCache::instance().reloadTable();
    Log::clear();
    const struct {
        const char* name;
        Size size;
    } cases[] = {{"huge.png", {2048, 2048}},
                 {"endless.png", {2048, 2048}},
                 {"wide.png", {2048, 10}},
                 {"frame.png", {1024, 768}}};
    for (const auto& c : cases) {
        Texture* t = TextureCache::instance().get(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getContentSize(), c.size) << c.name;
    }
    EXPECT_EQ(linesHolding("placeholders.tsv: 3 sizes beyond 2048x2048"), 1u);
    EXPECT_EQ(Log::lines().size(), 1u);
    TextureCache::instance().removeAll();
    std::filesystem::remove(dir / "placeholders.tsv");
    TextureCache::instance().reloadTable();
}

TEST_F(HostileFiles, ASkeletonNestedTooDeepShowsThePlaceholderFigure) {
    Layer* layer = boot();
    SkeletonNode* n = SkeletonNode::create(kData + "deep.json", kData + "tiny_page.atlas");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getData(), nullptr);
    EXPECT_EQ(linesHolding("nested deeper than 64 levels"), 1u);
    n->setPosition(300, 200);
    layer->addChild(n);
    addWitness();
    cairo_surface_t* frame = nullptr;
    EXPECT_EQ(witnessPixel(frame), 0xFFFF0000u);
    cairo_surface_destroy(frame);
}

TEST_F(HostileFiles, AnAtlasPageOfNoSizeOrEndlessSizeSkipsOnlyTheFigure) {
    for (const char* atlas : {"tiny_page.atlas", "huge_page.atlas"}) {
        SCOPED_TRACE(atlas);
        Layer* layer = boot();
        SkeletonNode* n = SkeletonNode::create(kData + "quad.json", kData + atlas);
        ASSERT_NE(n, nullptr);
        n->setAnimation(0, "show_trimmed", true);
        n->setPosition(500, 380);
        n->setScale(4);
        layer->addChild(n);
        addWitness();
        EXPECT_EQ(linesHolding("skeleton atlas:"), 1u);  // the region index of 1e40
        cairo_surface_t* frame = nullptr;
        h_.frames(2);
        EXPECT_EQ(witnessPixel(frame), 0xFFFF0000u);
        cairo_surface_destroy(frame);
    }
}

// The game's own girl with her atlas rewritten: a page size that is no scale of the picture (next
// to nothing on one axis, so the determinant alone looks fair) or a turned region of negative size.
// Each is one line; every frame stays whole and the whole figure is drawn, the broken region as a box.
TEST_F(HostileFiles, TheGirlWithABrokenAtlasKeepsEveryFrameWholeAndHerWholeFigure) {
    bool read = false;
    std::string atlas = FileUtils::readFile(FileUtils::instance().fullPathForFilename("girl.atlas"), &read);
    ASSERT_TRUE(read);
    struct Case {
        const char* from;
        const char* to;
        const char* line;  // what the one line about it says; null for the girl as she is
    };
    const Case cases[] = {
        {"size: 256,256", "size: 256,256", nullptr},
        {"size: 256,256", "size: 0.0000001, 1e38", "drawn at the picture's size"},
        {"size: 256,256", "size: 1.024e-7, 99840", "drawn at the picture's size"},
        {"size: 256,256", "size: 99840, 1.024e-7", "drawn at the picture's size"},
        {"  size: 24, 92", "  size: -24, 92", "region arm has a negative size"},
    };
    int whole = 0;  // the pixels the girl as she is covers
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string hostile = atlas;
        ASSERT_NE(hostile.find(c.from), std::string::npos);
        hostile.replace(hostile.find(c.from), std::strlen(c.from), c.to);
        const TempDir tmp("pimbrel-girl");
        ASSERT_TRUE(FileUtils::writeFileAtomically(tmp.file("girl.atlas"), hostile));
        Layer* layer = boot();
        SkeletonNode* girl = SkeletonNode::create("girl.json", tmp.file("girl.atlas"), 1);
        ASSERT_NE(girl, nullptr);
        ASSERT_NE(girl->getData(), nullptr);
        if (c.line) {
            EXPECT_EQ(linesHolding(c.line), 1u);
        }
        girl->setAnimation(0, "normal_animation", true);
        girl->setTimeScale(0.4f);
        girl->setScale(0.5f);
        girl->setPosition(500, 300);
        layer->addChild(girl);
        addWitness();
        cairo_surface_t* frame = nullptr;
        witnessStaysFor(83, 1, frame);
        if (HasFatalFailure()) {
            cairo_surface_destroy(frame);
            return;
        }
        EXPECT_EQ(linesHolding("the frame's surface broke"), 0u);
        int covered = 0;
        const auto* pixels = cairo_image_surface_get_data(frame);
        for (int y = 0; y < cairo_image_surface_get_height(frame); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(frame); ++x)
                covered += reinterpret_cast<const uint32_t*>(
                               pixels + y * cairo_image_surface_get_stride(frame))[x] != 0xFF000000u;
        cairo_surface_destroy(frame);
        if (!c.line) whole = covered;
        EXPECT_GT(covered, whole * 9 / 10);
    }
}

// An atlas page or an effect's picture is read only from the asset folders (the search path and the
// folder of the file naming it): a name reaching anywhere else is refused with one line, unread.
TEST_F(HostileFiles, PicturesNamedOutsideTheAssetFoldersAreNeverRead) {
    namespace fs = std::filesystem;
    const TempDir tmp("pimbrel-outside");
    const fs::path& dir = tmp.dir;
    fs::create_directories(dir / "effects");
    // A real picture just outside the folder of the files that name it.
    fs::copy_file(kData + "quad.png", dir / "quad.png");
    const std::string atlas = FileUtils::readFile(kData + "../skeleton/quad.atlas");
    const std::string effect = FileUtils::readFile(kData + "../particles/gravity.plist");
    ASSERT_EQ(atlas.rfind("quad.png\n", 0), 0u);
    ASSERT_NE(effect.find("no_such_spark.png"), std::string::npos);
    for (const std::string name :
         {"/etc/passwd", "/proc/self/environ", "../../../../../../../../etc/passwd", "../quad.png"}) {
        SCOPED_TRACE(name);
        std::string page = atlas;
        page.replace(0, std::strlen("quad.png"), name);
        ASSERT_TRUE(FileUtils::writeFileAtomically((dir / "effects" / "figure.atlas").string(), page));
        std::string picture = effect;
        picture.replace(picture.find("no_such_spark.png"), std::strlen("no_such_spark.png"), name);
        ASSERT_TRUE(FileUtils::writeFileAtomically((dir / "effects" / "effect.plist").string(), picture));
        ParticleSystem::clearCache();
        TextureCache::instance().removeAll();
        Log::clear();

        SkeletonNode* n =
            SkeletonNode::create(kData + "quad.json", (dir / "effects" / "figure.atlas").string());
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->hasAtlas());
        ParticleSystem* ps = ParticleSystem::create((dir / "effects" / "effect.plist").string());
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(ps->getTexture(), softDotTexture());
        EXPECT_EQ(linesHolding("outside the asset folders"), 2u);  // one for each file
        EXPECT_EQ(linesHolding("cannot read picture"), 0u);
        EXPECT_EQ(Log::lines().size(), 2u);
    }
}

TEST_F(HostileFiles, ANodeABillionUnitsAwayIsSkippedAndTheRestDrawn) {
    Layer* layer = boot();
    for (float far : {1e9f, -1e9f, 3e38f}) {
        Sprite* s = Sprite::createWithTexture(render_test::solidTexture(8, 8, 0xFF00FF00).get());
        s->setPosition(far, far);
        layer->addChild(s);
    }
    Sprite* tiny = Sprite::createWithTexture(render_test::solidTexture(8, 8, 0xFF00FF00).get());
    tiny->setScale(1e-30f);
    layer->addChild(tiny);
    addWitness();
    cairo_surface_t* frame = nullptr;
    EXPECT_EQ(witnessPixel(frame), 0xFFFF0000u);
    EXPECT_EQ(witnessPixel(frame), 0xFFFF0000u);  // the kept surface draws the next frame too
    cairo_surface_destroy(frame);
}

TEST_F(HostileFiles, ABrokenFrameSurfaceIsReplacedWithOneLine) {
    boot();
    addWitness();
    cairo_surface_t* broken = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1);
    ASSERT_NE(cairo_surface_status(broken), CAIRO_STATUS_SUCCESS);
    cairo_surface_t* frame = broken;
    EXPECT_EQ(witnessPixel(frame), 0xFFFF0000u);
    EXPECT_NE(frame, broken);
    EXPECT_EQ(linesHolding("the frame's surface broke"), 1u);
    cairo_surface_destroy(frame);
}
