/*
 * Puts a bar-type ProgressTimer inside a frame sprite, so moving the frame carries the bar along.
 */
#include "rooms/common/progress_bar.h"

using namespace engine;

namespace room {

ProgressBar Make_Progress_Bar(Node* parent, const char* back, const char* picture, Vec2 frameAt, int frameZ,
                              const BarFill& fill) {
    ProgressBar b;
    b.frame = Sprite::create(back);
    b.frame->setPosition(frameAt);
    parent->addChild(b.frame, frameZ);
    b.bar = ProgressTimer::create(Sprite::create(picture));
    b.bar->setType(ProgressTimer::Type::Bar);
    // Only the height follows the percentage; the width stays full. With midpoint (0.5, 0), 25 %
    // shows the bottom quarter.
    b.bar->setBarChangeRate({0, 1});
    b.bar->setMidpoint(fill.midpoint);
    if (fill.anchor) b.bar->setAnchorPoint(*fill.anchor);
    Size s = b.frame->getContentSize();
    b.bar->setPosition(fill.at.value_or(Vec2{s.width / 2, s.height / 2}));
    b.bar->setPercentage(fill.percent);
    b.frame->addChild(b.bar, fill.z);
    return b;
}

}  // namespace room
