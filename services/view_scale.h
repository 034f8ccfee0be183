// The banner fit: squeezes a scene's layer once so the whole design frame shows below the top
// banner, and keeps the background music alive, checking every second. Every scene shown with the
// top banner calls viewScale on its own layer as the last step of its set-up.
#pragma once

namespace engine {
class Node;
}

void viewScale(engine::Node* node);

// One check of the banner fit: restarts the music when it has stopped and squeezes the node below
// the top banner once. Only viewScale calls it; it sits here rather than on the application
// delegate so that every layer above the services can use the fit.
void GetBannerHeight(engine::Node* node);
