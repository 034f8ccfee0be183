// The activity room and its colouring at their busiest: the cotton rubbed over a stain, the dust
// particle and the bar running, with a move in every frame; and the colouring while a stroke is
// drawn across the figure, a dozen stamps into the paint canvas each frame, the ball still rolling
// and the picked pencil pulsing. The finger's moves are queued by a schedule on the scene, so each
// timed frame handles the move the frame before queued.
#include <functional>
#include <memory>

#include "bench/scenes/scene_bench.h"
#include "engine/core/director.h"
#include "rooms/house/activity_color_draw.h"
#include "rooms/house/activity_room_cleaning.h"
#include "services/game_state.h"

namespace {

using engine::test::Harness;

// Keeps finger 0 moving: frame f's move goes to where(f).
void keepMoving(engine::Node* on, std::function<engine::Vec2(int)> where) {
    auto frame = std::make_shared<int>(0);
    on->schedule(
        [where = std::move(where), frame](float) {
            engine::Director& d = engine::Director::instance();
            d.queueTouch(engine::TouchPhase::Moved, 0, d.designToView(where((*frame)++)));
        },
        "bench:finger");
}

bool cottonRubbing(scene_bench::Context& c) {
    LEVELNO = 5;
    c.h.boot(Activity_Room_Cleaning::createScene());
    auto* a = c.h.findByType<Activity_Room_Cleaning>();
    if (!a || !c.closeStory()) return false;
    a->Enter_Tool(2, 0);
    if (!c.waitFor([&] { return !a->isBusy() && a->thumb(2)->getNumberOfRunningActions() == 0; }, 3))
        return false;
    engine::Vec2 p = Harness::worldCentre(a->thumb(2)) + engine::Vec2{1, 1};
    c.h.down(0, p - engine::Vec2{1, 1});
    c.h.move(0, p);
    engine::Vec2 at = Harness::worldCentre(a->stain(4)) - (Harness::worldCentre(a->hitMarker()) - p);
    c.h.move(0, at);
    keepMoving(a, [at](int f) { return at + engine::Vec2{float(f % 2), 0}; });
    c.h.frames(1);
    return a->isHeld() && a->stain(4)->getOpacity() < 255;
}

const int kRoom = scene_bench::add({"activity room: cotton rubbing a stain", cottonRubbing});

bool strokeDrawn(scene_bench::Context& c) {
    LEVELNO = 5;
    c.h.boot(engine::Scene::createWithLayer<engine::Layer>());
    engine::Scene* s = Activity_Color_Draw::createScene();
    if (!s) return false;
    engine::Director::instance().pushScene(s);
    c.h.frames(1);
    auto* draw = c.h.findByType<Activity_Color_Draw>();
    if (!draw) return false;
    c.h.seconds(2.4);
    c.tapNode(draw->pencil(3));
    engine::Vec2 from = Harness::worldCentre(draw->stencil()) - engine::Vec2{90, 0};
    c.h.down(0, from);
    // Back and forth over the figure, 12 units a frame.
    keepMoving(draw, [from](int f) {
        int leg = f % 30;
        return from + engine::Vec2{float(leg < 15 ? leg : 30 - leg) * 12, float(f % 7) * 4};
    });
    c.h.frames(3);
    return draw->painting() && draw->stamps().size() >= 10;
}

const int kColouring = scene_bench::add({"colouring: a stroke drawn over the figure", strokeDrawn});

}  // namespace
