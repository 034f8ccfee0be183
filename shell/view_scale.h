// The banner fit: squeezes a scene's layer once so the whole design frame shows below the top
// banner, and keeps the background music alive, checking every second.
#pragma once

namespace engine {
class Node;
}

void viewScale(engine::Node* node);
