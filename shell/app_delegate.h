// The game's application delegate: the launch sequence that takes the game from a loaded library to
// its first scene, and the reaction to going to the background and coming back.
#pragma once

#include "engine/platform/application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    void initContextAttributes() override;
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
};

// The native init entry the platform calls once after loading the game: makes the delegate (a
// delegate already there is replaced).
void pimbrel_native_init(void* env);
// The delegate the native init entry made.
AppDelegate* appDelegate();
