// A platform message box: a title and a message shown to the player over the game, closed by a touch
// anywhere. It never blocks: show() returns at once and the game loop goes on underneath. While a
// box is open the engine draws it on top of every frame (drawOverlay) and a touch listener asked
// before all others claims and swallows every touch, so nothing under the box reacts; the touch's
// end closes the front box. Several boxes queue and close one a touch.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Canvas;

class MessageBox {
public:
    struct Box {
        std::string message;
        std::string title;
        bool operator==(const Box&) const = default;
    };
    // Asked before every other touch listener.
    static constexpr int kTouchPriority = -100000;

    static void show(const std::string& message, const std::string& title);

    // Every box shown since the last clear(), open or closed, in order.
    static const std::vector<Box>& shown();
    // Forgets the record; open boxes stay open.
    static void clear();

    static bool isOpen();
    static size_t openCount();
    // The box on screen; null when none is open.
    static const Box* current();
    // Closes the box on screen, as a touch does.
    static void dismiss();

    // Draws the box on screen as a panel in the middle of the design frame; nothing when none is
    // open. Called by the engine after the scene is drawn.
    static void drawOverlay(Canvas& canvas);

    // Closes every box, removes the touch listener and forgets the record: a fresh state for the next
    // test or run.
    static void reset();

private:
    // Puts the touch listener back when the dispatcher lost it (the scene manager's reset clears
    // every listener).
    static void ensureListening();
};

}  // namespace engine
