// The game's entry points as the desktop shell calls them, playing the part of the platform's own
// start-up: the native init entry, then the delegate's launch call-back.
#include "app/game_entry.h"

#include "engine/platform/application.h"
#include "shell/app_delegate.h"

namespace app {

void launchGame() {
    pimbrel_native_init(nullptr);
    if (auto* delegate = engine::Application::instance()) {
        delegate->initContextAttributes();
        delegate->launch();
    }
}

}  // namespace app
