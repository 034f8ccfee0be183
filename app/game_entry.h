#pragma once

namespace app {

// Starts the game: what the platform's launch call-back does.
void launchGame();

}  // namespace app
