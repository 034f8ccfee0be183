#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "services/coin_panel.h"
#include "services/story_view.h"
#include "shell/app_delegate.h"
#include "shell/exit_popup.h"
#include "shell_fixture.h"

using engine::Director;
using engine::Settings;

using Startup = ShellTest;

TEST_F(Startup, LaunchSequenceOnEmptyAndOnPrefilledSettings) {
    struct Case {
        const char* what;
        bool prefill;
    };
    for (const Case& c : {Case{"empty settings", false}, Case{"an earlier run's balance", true}}) {
        SCOPED_TRACE(c.what);
        resetGameState();
        Director::instance().reset();
        engine::setAudioBackend(nullptr);
        engine::Log::clear();
        bridge->clear();
        if (c.prefill) {
            Settings::instance().setInt("TotalGameCoin", 120);
            Settings::instance().setBool("isFirst", false);
            Settings::instance().flush();
        }
        Settings::instance().reload();
        Director::instance().setWindowSize({2048, 1536});

        app::launchGame();
        EXPECT_EQ(ResolutionSize, (engine::Size{2048, 1536}));
        EXPECT_EQ(Device_Resosultion_Height, 1536);
        EXPECT_EQ(Director::instance().getDesignResolution(), (engine::Size{1024, 768}));
        EXPECT_EQ(Director::instance().getViewName(), "Pimbrel");
        EXPECT_EQ(Total_Coin, 500);
        Settings::instance().reload();  // what reached the file
        EXPECT_EQ(Settings::instance().getInt("TotalGameCoin", -1), 500);
        EXPECT_TRUE(Settings::instance().getBool("isFirst", false));
        EXPECT_EQ(sound().music().file, "MM_Bg.mp3");
        EXPECT_TRUE(sound().music().loop);
        EXPECT_FLOAT_EQ(engine::audio().getBackgroundMusicVolume(), 0.2f);
        EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), 1.3f);
        // The two lines in order, then the first scene and the banner.
        const auto& lines = engine::Log::lines();
        auto at = [&](const std::string& text) {
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i].text == text) return static_cast<int>(i);
            return -1;
        };
        EXPECT_GE(at("Total_Coin=500"), 0);
        EXPECT_GT(at("Open a1"), at("Total_Coin=500"));
        h.frames(1);
        EXPECT_EQ(runningClass(), "Loading_Screen");
        EXPECT_EQ(adCalls(), (std::vector<std::string>{"bannerAdTop"}));
    }
}

TEST_F(Startup, LaunchRemovesTheTemporaryOfAKilledWriteNotOneBeingWritten) {
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string killed = "settings.json.tmp" + std::to_string(gone) + ".a1B2c3";
    const std::string writing = "settings.json.tmp" + std::to_string(::getppid()) + ".a1B2c3";
    for (const std::string& name : {killed, writing})
        std::ofstream(dir.path / name) << "{";
    app::launchGame();
    EXPECT_FALSE(std::filesystem::exists(dir.path / killed));
    EXPECT_TRUE(std::filesystem::exists(dir.path / writing));
}

TEST_F(Startup, BackgroundStopsTheAnimationAndForegroundGoesOnWhereItWas) {
    app::launchGame();
    h.frames(30);
    double t = Director::instance().getTime();
    appDelegate()->enterBackground();
    h.frames(30);
    EXPECT_EQ(Director::instance().getTime(), t);
    appDelegate()->enterForeground();
    h.frames(1);
    EXPECT_EQ(runningClass(), "Loading_Screen");
    EXPECT_GT(Director::instance().getTime(), t);
}

// The services below the shell open the exit pop-up, the loader and the payment screen only through
// what start-up hands them.
TEST_F(Startup, LaunchHandsTheServicesTheScenesTheyOpen) {
    coin_panal::setLinks({});
    story_view::registerDetour(story_view::Purchase_Detour::Money_Give, nullptr);
    app::launchGame();
    EXPECT_NE(story_view::Detour_Scene_Maker(story_view::Purchase_Detour::Money_Give), nullptr);
    // The panel's Level button finds its pop-up and Next its loader.
    engine::Scene* room = engine::Scene::create();
    coin_panal* panel = coin_panal::create();
    room->addChild(panel, 200);
    Director::instance().replaceScene(room);
    h.frames(1);
    tapNode(panel->levelButton());
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_NE(h.findByType<Exit_PopUp_Ad_View>(), nullptr);
}
