#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/canvas.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/particle_texture.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

const std::string kData = std::string(PIMBREL_TEST_DATA) + "/particles/";

// ---- making an embedded picture the way the effect designer stores it: base64(gzip(png)) ------

std::string pngOf(cairo_surface_t* s) {
    std::string out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int n) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), n);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

std::string gzipOf(const std::string& in) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, in.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string base64Of(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        uint32_t v = uint8_t(in[i]) << 16 | uint8_t(in[i + 1]) << 8 | uint8_t(in[i + 2]);
        for (int k = 18; k >= 0; k -= 6)
            out += abc[(v >> k) & 63];
        if (out.size() % 77 == 76) out += '\n';  // the designer wraps lines; the reader must skip them
    }
    if (i + 1 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16;
        out += abc[v >> 18];
        out += abc[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16 | uint8_t(in[i + 1]) << 8;
        out += abc[v >> 18];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// An 8 x 4 opaque yellow picture.
std::string yellowPictureData() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string data = base64Of(gzipOf(pngOf(s)));
    cairo_surface_destroy(s);
    return data;
}

// A still effect: every particle born at the emitter with no speed, for checks of placement.
std::string stillEffect(const std::string& extraKeys, int maxParticles = 10, float life = 5) {
    return R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>emitterType</key><integer>0</integer>
        <key>duration</key><real>-1</real>
        <key>maxParticles</key><integer>)" +
           std::to_string(maxParticles) + "</integer><key>particleLifespan</key><real>" +
           std::to_string(life) +
           R"(</real>
        <key>startParticleSize</key><real>20</real>
        <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
        <key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
        <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
        <key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>)" +
           extraKeys + "</dict></plist>";
}

uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        ParticleSystem::clearCache();
        dir_ = std::filesystem::temp_directory_path() /
               ("pimbrel-particles-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        ParticleSystem::clearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Writes an effect file into the test's own folder and returns its full path.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    // A scene holding one layer, run and on screen.
    Layer* boot() {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        h_.boot(scene);
        return layer;
    }

    // The same with a node made before the scene (booting drains the autorelease pool).
    Layer* bootWith(Node* n) {
        RefPtr<Node> keep(n);
        Layer* layer = boot();
        layer->addChild(n);
        return layer;
    }

    test::Harness h_;  // resets the engine, the log and the random seed
    std::filesystem::path dir_;
};

}  // namespace

// ---- reading effect files -------------------------------------------------------------------

TEST_F(Particles, ReadsGravityModeFile) {
    ParticleSystem* ps = ParticleSystem::create(kData + "gravity.plist");
    ASSERT_NE(ps, nullptr);
    const ParticleConfig& c = ps->config();
    EXPECT_EQ(ps->getEmitterMode(), EmitterMode::Gravity);
    EXPECT_LT(ps->getDuration(), 0);
    EXPECT_EQ(ps->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(ps->getLife(), 2);
    EXPECT_FLOAT_EQ(c.lifeVar, 0.25f);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 25);  // 50 particles over a 2 s life
    EXPECT_FLOAT_EQ(ps->getAngle(), 90);
    EXPECT_FLOAT_EQ(c.angleVar, 20);
    EXPECT_FLOAT_EQ(ps->getSpeed(), 100);
    EXPECT_EQ(ps->getGravity(), Vec2(5, -50));
    EXPECT_FLOAT_EQ(c.radialAccelVar, 1);
    EXPECT_FLOAT_EQ(c.tangentialAccel, -4);
    EXPECT_EQ(ps->getStartColor(), (Color4F{1, 0.5f, 0.25f, 1}));
    EXPECT_FLOAT_EQ(c.startColorVar.g, 0.1f);
    EXPECT_EQ(ps->getEndColor(), (Color4F{0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(ps->getStartSize(), 24);
    EXPECT_FLOAT_EQ(ps->getEndSize(), -1);
    EXPECT_FLOAT_EQ(c.endSpin, 190);
    EXPECT_EQ(ps->getPosVar(), Vec2(7, 3));
    // The designer's emitter position is where the node stands until the game moves it.
    EXPECT_EQ(ps->getSourcePosition(), Vec2(160, 240));
    EXPECT_EQ(ps->getPosition(), Vec2(160, 240));
    EXPECT_EQ(ps->getPositionType(), ParticlePositionType::Grouped);
    EXPECT_EQ(ps->getBlendFunc(), (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::One}));
    EXPECT_TRUE(ps->isActive());
    // The named picture is missing: soft dots, said once.
    EXPECT_EQ(ps->getTexture(), softDotTexture());
    EXPECT_EQ(Log::count("particles: " + kData +
                         "gravity.plist names the picture no_such_spark.png, which is "
                         "missing; drawing soft dots"),
              1u);
}

TEST_F(Particles, ReadsRadiusModeFileAndTurnsParticlesInward) {
    ParticleSystem* ps = ParticleSystem::create(kData + "radius.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getEmitterMode(), EmitterMode::Radius);
    EXPECT_FLOAT_EQ(ps->getDuration(), 0.5f);
    EXPECT_EQ(ps->getTotalParticles(), 20);  // written as a <string>
    EXPECT_FLOAT_EQ(ps->getStartRadius(), 120);
    EXPECT_FLOAT_EQ(ps->getEndRadius(), 10);
    EXPECT_FLOAT_EQ(ps->getRotatePerSecond(), 90);
    EXPECT_EQ(ps->getBlendFunc(), BlendFunc::alphaPremultiplied());
    EXPECT_EQ(ps->getPositionType(), ParticlePositionType::Free);  // the default without the key

    // A 1 s life from radius 120 to 10 at 90 degrees a second, 20 births a second: after 30 updates
    // the oldest particle (born on the third) has lived 28 of them.
    ps->setPosition(0, 0);
    bootWith(ps);
    h_.frames(29);  // 30 updates with the boot frame
    std::vector<Vec2> at = ps->particlePositions();
    ASSERT_GE(at.size(), 8u);
    float nearest = 1e9f;
    for (Vec2 p : at)
        nearest = std::min(nearest, p.length());
    EXPECT_NEAR(nearest, 120 - 110 * 28 / 60.f, 2.5);
}

TEST_F(Particles, BlendNumbersMapToFactors) {
    struct Case {
        int gl;
        BlendFactor factor;
    } cases[] = {{0, BlendFactor::Zero},         {1, BlendFactor::One},
                 {0x300, BlendFactor::SrcColor}, {0x301, BlendFactor::OneMinusSrcColor},
                 {0x302, BlendFactor::SrcAlpha}, {0x303, BlendFactor::OneMinusSrcAlpha},
                 {0x304, BlendFactor::DstAlpha}, {0x305, BlendFactor::OneMinusDstAlpha},
                 {0x306, BlendFactor::DstColor}, {0x307, BlendFactor::OneMinusDstColor},
                 {12345, BlendFactor::One}};
    for (const Case& c : cases)
        EXPECT_EQ(blendFactorFromGL(c.gl, BlendFactor::One), c.factor) << c.gl;
}

TEST_F(Particles, EmbeddedPictureIsDecoded) {
    std::string path = write("embedded.plist", stillEffect("<key>textureImageData</key><string>" +
                                                           yellowPictureData() + "</string>"));
    ParticleSystem* ps = ParticleSystem::create(path);
    ASSERT_NE(ps, nullptr);
    Texture* t = ps->getTexture();
    ASSERT_NE(t, softDotTexture());
    EXPECT_EQ(t->getContentSize(), Size(8, 4));
    EXPECT_EQ(pixelAt(t->surface(), 3, 2), 0xFFFFFF00u);
    EXPECT_TRUE(Log::lines().empty());
    // The same file again is read once and shares its picture.
    EXPECT_EQ(ParticleSystem::create(path)->getTexture(), t);
}

TEST_F(Particles, BadEmbeddedPictureFallsBackToDotsWithOneLine) {
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"not base64", "@@@@"},
        {"not gzip", base64Of("this is no compressed data")},
        {"not a png", base64Of(gzipOf("this is no picture"))},
    };
    for (const Case& c : cases) {
        Log::clear();
        std::string path = write(std::string(c.what) + ".plist",
                                 stillEffect("<key>textureImageData</key><string>" + c.data + "</string>"));
        ParticleSystem::create(path);
        ParticleSystem* ps = ParticleSystem::create(path);
        EXPECT_EQ(ps->getTexture(), softDotTexture()) << c.what;
        EXPECT_EQ(Log::lines().size(), 1u) << c.what;
    }
}

TEST_F(Particles, MissingOrBrokenFileGivesDefaultBurstAndOneLine) {
    for (std::string name : {std::string("no_such_effect.plist"), kData + "broken.plist"}) {
        Log::clear();
        Layer* layer = boot();
        ParticleSystem* ps = ParticleSystem::create(name);
        ParticleSystem* again = ParticleSystem::create(name);
        ASSERT_NE(ps, nullptr);
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(Log::lines().size(), 1u) << name;
        EXPECT_NE(Log::lines()[0].text.find(name), std::string::npos);
        EXPECT_NE(Log::lines()[0].text.find("default burst"), std::string::npos);

        // A short finite burst of a few dozen particles that then dies away.
        layer->addChild(ps);
        size_t most = 0;
        for (int i = 0; i < 120; ++i) {
            h_.frames(1);
            most = std::max(most, ps->getParticleCount());
        }
        EXPECT_GE(most, 20u) << name;
        EXPECT_LE(most, 60u) << name;
        EXPECT_FALSE(ps->isActive());
        EXPECT_EQ(ps->getParticleCount(), 0u);
        EXPECT_EQ(ps->getParent(), layer);  // not removed unless asked
    }
}

// ---- emission over time ---------------------------------------------------------------------

TEST_F(Particles, EmissionFollowsRateUpToTheCap) {
    // 60 particles living 2 s: 30 a second, and the cap is reached as the first ones die.
    ParticleSystem* ps = ParticleSystem::create(write("rate.plist", stillEffect("", 60, 2)));
    ASSERT_FLOAT_EQ(ps->getEmissionRate(), 30);
    bootWith(ps);
    struct Case {
        int updates;
        size_t expected;
        double tolerance;  // at the cap, a birth waits for the next frame after a death
    } cases[] = {{30, 15, 1}, {60, 30, 1}, {90, 45, 1}, {180, 60, 3}, {300, 60, 3}};
    int done = 0;
    for (const Case& c : cases) {
        h_.frames(c.updates - done);
        done = c.updates;
        EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), static_cast<double>(c.expected), c.tolerance)
            << c.updates << " updates";
    }
    // Stopped: no more births; the living ones finish their 2 s.
    ps->stopSystem();
    h_.frames(60);
    EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 30, 1.5);
    h_.frames(61);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // Reset starts again from nothing.
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    h_.frames(60);
    EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 30, 1.0);
    ps->setTotalParticles(10);
    EXPECT_EQ(ps->getParticleCount(), 10u);
}

TEST_F(Particles, SameSeedSameParticles) {
    auto run = [this] {
        Random::seed(7);
        Director::instance().reset();
        ParticleSystem* ps = ParticleSystem::create(kData + "gravity.plist");
        bootWith(ps);
        h_.frames(40);
        return ps->particlePositions();
    };
    std::vector<Vec2> a = run(), b = run();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(Particles, FiniteSystemWithAutoRemoveLeavesItsParent) {
    Layer* layer = boot();
    ParticleSystem* ps = ParticleSystem::create(kData + "radius.plist");  // 0.5 s of emission, 1 s lives
    ps->setAutoRemoveOnFinish(true);
    RefPtr<ParticleSystem> held(ps);
    layer->addChild(ps);
    h_.frames(84);  // 1.4 s: the last particle, born near 0.5 s, still lives
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), layer);
    h_.frames(12);  // 1.6 s
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(Particles, PositionTypeDecidesWhatLivingParticlesFollow) {
    struct Case {
        ParticlePositionType type;
        Vec2 afterEmitterMoves;  // a particle's world offset after the emitter moved by (100, 0)
        Vec2 afterParentMoves;   // ... and then its parent by (0, 50)
    } cases[] = {
        {ParticlePositionType::Free, {0, 0}, {0, 0}},
        {ParticlePositionType::Relative, {0, 0}, {0, 50}},
        {ParticlePositionType::Grouped, {100, 0}, {100, 50}},
    };
    std::string path = write("still.plist", stillEffect("", 60, 5));
    for (const Case& c : cases) {
        Layer* layer = boot();
        Node* holder = Node::create();
        holder->setPosition(200, 100);
        layer->addChild(holder);
        ParticleSystem* ps = ParticleSystem::create(path);
        ps->setPositionType(c.type);
        ps->setPosition(30, 40);
        holder->addChild(ps);
        h_.frames(20);
        ps->stopSystem();
        auto worldOf = [ps] {
            std::vector<Vec2> out;
            for (Vec2 p : ps->particlePositions())
                out.push_back(ps->convertToWorldSpace(p));
            return out;
        };
        std::vector<Vec2> before = worldOf();
        ASSERT_FALSE(before.empty());
        for (Vec2 p : before)
            EXPECT_EQ(p, Vec2(230, 140));

        ps->setPosition(130, 40);
        h_.frames(1);
        for (Vec2 p : worldOf()) {
            EXPECT_NEAR(p.x - 230, c.afterEmitterMoves.x, 1e-3) << static_cast<int>(c.type);
            EXPECT_NEAR(p.y - 140, c.afterEmitterMoves.y, 1e-3) << static_cast<int>(c.type);
        }
        holder->setPosition(200, 150);
        h_.frames(1);
        for (Vec2 p : worldOf()) {
            EXPECT_NEAR(p.x - 230, c.afterParentMoves.x, 1e-3) << static_cast<int>(c.type);
            EXPECT_NEAR(p.y - 140, c.afterParentMoves.y, 1e-3) << static_cast<int>(c.type);
        }
    }
}

// ---- time: only the scene on top and the running game move particles --------------------------

TEST_F(Particles, FrozenUnderAPushedSceneAndWhilePaused) {
    ParticleSystem* ps = ParticleSystem::create(kData + "gravity.plist");
    bootWith(ps);
    h_.frames(20);
    size_t count = ps->getParticleCount();
    std::vector<Vec2> where = ps->particlePositions();
    ASSERT_GT(count, 0u);

    Director::instance().pushScene(Scene::create());
    h_.frames(60);
    EXPECT_EQ(ps->getParticleCount(), count);
    EXPECT_EQ(ps->particlePositions(), where);

    Director::instance().popScene();
    h_.frames(10);
    EXPECT_GT(ps->getParticleCount(), count);

    count = ps->getParticleCount();
    where = ps->particlePositions();
    Director::instance().pause();
    h_.frames(30);
    EXPECT_EQ(ps->getParticleCount(), count);
    EXPECT_EQ(ps->particlePositions(), where);
    Director::instance().resume();
    h_.frames(1);
    EXPECT_NE(ps->particlePositions(), where);
}

// ---- drawing --------------------------------------------------------------------------------

TEST_F(Particles, DrawsTintedPictureAndAddsWhenAdditive) {
    struct Case {
        const char* what;
        std::string picture;  // embedded data, or "" for the soft dot
        Color4F colour;
        int blendDst;  // GL number
        uint32_t background;
        uint32_t centre;  // expected pixel at the particle's centre (premultiplied ARGB)
        int tolerance;    // the soft dot is a little below full strength even at its centre
    } cases[] = {
        {"white dot tinted red, over", "", {1, 0, 0, 1}, 0x303, 0xFF000000u, 0xFFFF0000u, 20},
        {"yellow picture tinted red to magenta, over",
         yellowPictureData(),
         {1, 0, 1, 1},
         0x303,
         0xFF000000u,
         0xFFFF0000u,
         2},
        {"white dot in blue, added to green", "", {0, 0, 1, 1}, 1, 0xFF00FF00u, 0xFF00FFFFu, 20},
        {"half transparent red over black",
         yellowPictureData(),
         {1, 0.5f, 1, 0.5f},
         0x303,
         0xFF000000u,
         0xFF804400u,
         6},
    };
    for (const Case& c : cases) {
        std::string keys =
            "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key>"
            "<integer>" +
            std::to_string(c.blendDst) + "</integer>";
        if (!c.picture.empty()) keys += "<key>textureImageData</key><string>" + c.picture + "</string>";
        std::string path = write(std::string(c.what) + ".plist", stillEffect(keys, 60, 5));
        Layer* layer = boot();
        ParticleSystem* ps = ParticleSystem::create(path);
        ps->setStartColor(c.colour);
        ps->setEndColor(c.colour);
        ps->setPosition(32, 32);
        ps->setTotalParticles(1);  // one particle: overlapping ones would add up their alpha
        layer->addChild(ps);
        h_.frames(10);
        ASSERT_EQ(ps->getParticleCount(), 1u);

        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        {
            Canvas canvas(s, Size(64, 64));
            cairo_set_source_rgba(canvas.context(), ((c.background >> 16) & 255) / 255.0,
                                  ((c.background >> 8) & 255) / 255.0, (c.background & 255) / 255.0, 1);
            cairo_paint(canvas.context());
            canvas.drawTree(h_.scene());
        }
        uint32_t got = pixelAt(s, 32, 32);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 255), static_cast<int>((c.centre >> shift) & 255),
                        c.tolerance)
                << c.what << std::hex << " got 0x" << got;
        EXPECT_EQ(pixelAt(s, 2, 2), c.background) << c.what;  // far from the 20-unit particle
        cairo_surface_destroy(s);
    }
}

TEST_F(Particles, TwoHundredSmallParticlesDrawQuickly) {
    ParticleConfig c = defaultParticleBurst();
    c.duration = -1;
    c.maxParticles = 200;
    c.life = 2;
    c.lifeVar = 0;
    c.startSize = 12;
    c.endSize = 6;
    Layer* layer = boot();
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    ps->setPosition(512, 384);
    layer->addChild(ps);
    h_.frames(130);
    ASSERT_GE(ps->getParticleCount(), 190u);

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    double best = 1e9;
    {
        Canvas canvas(s, Size(1024, 768));
        for (int i = 0; i < 10; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            canvas.drawTree(h_.scene());
            cairo_surface_flush(s);
            best = std::min(
                best,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    cairo_surface_destroy(s);
    RecordProperty("best_draw_ms", std::to_string(best));
    // Well under a millisecond in a release build; sanitizers and debug builds get room.
    EXPECT_LT(best, 5.0);
}
