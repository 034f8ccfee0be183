/*
 * Builds the scene in which a cake base is decorated: three category buttons each open a fan of
 * five thumbs, and the chosen thumb sets the look of that category's layer. init() hands the
 * layers, buttons and tables to the shared decor stage, which reports back through callbacks. That
 * stage also receives the background as its busy timer, so an action running there means the scene
 * is busy. When all categories have been changed, a cheer, a burst and the next button follow, and
 * tapping that button pops the scene.
 */
#include "rooms/kitchen/cake_decoration.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "rooms/kitchen/cake_making.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/sound_action.h"

using namespace engine;
using room::kEntrySound;
using room::kParked;

namespace {

// ---- pictures -------------------------------------------------------------------------------
constexpr const char* kBackground = "KV_FV_Bg.png";
constexpr const char* kOven = "KV_CM_oven.png";
constexpr const char* kDoor = "KV_CM_oven_door_Close.png";
constexpr const char* kSwitch = "KV_CM_oven_off_btn.png";
constexpr const char* kCakeBase = "KV_Cake_Base.png";
constexpr const char* kUseFormat = "CV_Change_Use_%d_%d.png";      // category, variant
constexpr const char* kThumbFormat = "CV_Change_Thumb_%d_%d.png";  // category, variant
constexpr const char* kFirstThumb = "CV_Change_Thumb_1_1.png";
constexpr const char* kFirstButton = "CV_Change_Use_1_1.png";

// ---- sounds ---------------------------------------------------------------------------------
constexpr const char* kCheerSound = "cheer.mp3";
constexpr float kCheerLength = 3.35f;

// ---- layout ---------------------------------------------------------------------------------
constexpr Vec2 kOvenAt{252.55f, 513.02f};
constexpr Vec2 kDoorAt{260, 183};
constexpr Vec2 kSwitchAt{428, 215};
constexpr int kOvenPartZ = 2;
constexpr Vec2 kPlatePoint{609.49f, 156.67f};
constexpr int kButtonZ = 2;
constexpr int kThumbZ = 110;

// Cake layers, in the cake base's coordinates (index = category).
constexpr Vec2 kLayerAt[Kitchen_Cake_Decoration::kCategories + 1] = {
    {}, {159.1f, 101.98f}, {158.34f, 131.68f}, {160.64f, 144.99f}};
// Category buttons: their homes and pictures; they slide in from this far left.
constexpr Vec2 kButtonHome[Kitchen_Cake_Decoration::kCategories + 1] = {
    {}, {145, 388}, {145, 263}, {145, 138}};
// Slot 0 is filler that keeps the index equal to the category; the loops start at 1 and never read
// it. The third button shows variant 4, not variant 1.
constexpr const char* kButtonPicture[Kitchen_Cake_Decoration::kCategories + 1] = {
    "", "CV_Change_Thumb_1_1.png", "CV_Change_Thumb_2_1.png", "CV_Change_Thumb_3_4.png"};
constexpr float kButtonOffX = -500;
// Where thumb j of category c lands, category after category.
constexpr Vec2 kFan[Kitchen_Cake_Decoration::kCategories * Kitchen_Cake_Decoration::kVariants] = {
    {362.31f, 154.62f}, {485.13f, 67.58f},  {604.11f, 45.06f},  {723.09f, 67.58f},  {845.91f, 156.67f},
    {431.4f, 436.22f},  {335.45f, 359.42f}, {296.3f, 251.9f},   {336.22f, 140.29f}, {431.4f, 62.46f},
    {343.89f, 355.33f}, {465.18f, 375.81f}, {584.16f, 386.05f}, {704.67f, 377.86f}, {825.96f, 356.35f},
};

constexpr Vec2 kBigBurstAt{512, 384};

// ---- timings --------------------------------------------------------------------------------
constexpr float kButtonStagger = 0.3f;
constexpr float kButtonSlide = 0.3f;
constexpr float kOpenBusy = 1.5f;
constexpr float kChooseBusy = 0.5f;
constexpr float kParticleDelay = 0.5f;
// Equal to kBigBurstDelay, so the cheer and the burst start together.
constexpr float kCheerDelay = 1;
constexpr float kBigBurstDelay = 1;

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

Scene* Kitchen_Cake_Decoration::createScene() {
    auto* layer = createAutoreleased<Kitchen_Cake_Decoration>();
    if (!layer) {
        log("Kitchen_Cake_Decoration: the decoration could not be made");
        return nullptr;
    }
    Scene* scene = Scene::create();
    // If no scene could be made, null is returned and the layer is left to the autorelease pool.
    if (scene) scene->addChild(layer);
    return scene;
}

Kitchen_Cake_Decoration::~Kitchen_Cake_Decoration() = default;

bool Kitchen_Cake_Decoration::init() {
    if (!RoomScene::init()) return false;

    // Comes first, so a failure ends init() before the backdrop or any sprite has been built.
    if (!Build_Services({&Hand_Kitchen_Cake_Decoration, &Coin_Kitchen_Cake_Decoration})) return false;

    // The skeleton's hidden busy copy stays idle: here the visible background is the busy timer.
    Build_Backdrop(room::Layout{kBackground, kBackground});

    oven_ = Sprite::create(kOven);
    oven_->setPosition(kOvenAt);
    addChild(oven_, 0);
    Sprite* door = Sprite::create(kDoor);
    door->setPosition(kDoorAt);
    // The door and the switch are children of the oven: their places are in its coordinates, and
    // they move with it.
    oven_->addChild(door, kOvenPartZ);
    Sprite* sw = Sprite::create(kSwitch);
    sw->setPosition(kSwitchAt);
    oven_->addChild(sw, kOvenPartZ);

    base_ = Sprite::create(kCakeBase);
    base_->setPosition(kPlatePoint);
    addChild(base_, 0);
    // The layers share one default order, so the order of adding decides which lies on top:
    // category 3 goes over 2, and 2 over 1. They start hidden, which leaves the base bare.
    for (int c = 1; c <= kCategories; ++c) {
        Sprite* layer = Sprite::create(format(kUseFormat, c, 1));
        layer->setPosition(kLayerAt[c]);
        layer->setVisible(false);
        base_->addChild(layer);
        layers_[c] = layer;
    }

    room::DecorTables tables{};
    tables.thumbFormat = kThumbFormat;
    tables.useFormat = kUseFormat;
    tables.firstThumb = kFirstThumb;
    tables.items = kCategories;
    tables.thumbs = kVariants;
    tables.places = std::span(kButtonHome).subspan(1);  // the panels fly out of the buttons' homes
    tables.fans = kFan;
    tables.busyOpen = kOpenBusy;
    tables.busyChoose = kChooseBusy;
    tables.praise = false;
    // Needs the backdrop and the filled layers_ from above. The range skips the empty slot 0, so
    // the stage's first item is category 1, in line with the subspan used for the places.
    decor().Setup(this, tables, {layers_.begin() + 1, layers_.end()}, background(), kThumbZ);
    decor().Keep_Panel_Out();
    for (int j = 1; j <= kCategories; ++j) {
        Sprite* b = Sprite::create(kFirstButton);
        Vec2 home = kButtonHome[j];
        b->setPosition(home.x + kButtonOffX, home.y);
        addChild(b, kButtonZ);
        // Button j waits 0.3 * j seconds and slides for 0.3, so the third lands after 1.2 seconds.
        // Spawn starts the sound together with the slide rather than after it.
        b->runAction(Sequence::create(DelayTime::create(kButtonStagger * j),
                                      Spawn::create(MoveTo::create(kButtonSlide, home), CallFunc::create([] {
                                                        audio().playEffect(kEntrySound);
                                                    }))));
        buttons_[j] = b;
    }
    for (int c = 1; c <= kCategories; ++c)
        buttons_[c]->setTexture(kButtonPicture[c]);
    decor().Set_Openers({buttons_.begin() + 1, buttons_.end()});
    decor().onOpened = [this](int c) { Jelly_Wobble(buttons_[c]); };
    decor().onChosen = [this](int, int) {
        Jelly_Wobble(base_);
        hand()->Particle(base_->getPosition(), kParticleDelay, false);
    };
    decor().onAllChanged = [this] { Enter_Kitchen_Next_Btn(0); };

    next_ = Kitchen_Cake_Making::Build_Next_Button(this);

    Finish_Setup();
    return true;
}

// ---- touches ----------------------------------------------------------------------------------

bool Kitchen_Cake_Decoration::backgroundBusy() const {
    // Counts every action on the background, so an animation added there for looks would also make
    // the scene busy.
    return background()->getNumberOfRunningActions() > 0;
}

// Nothing here stops after a hit: all three handlers are offered the same point, in this order.
void Kitchen_Cake_Decoration::Touch_Began(Touch*) {
    Vec2 p = touchPoint();
    // A choice starts the background's delay, so the same touch cannot also open a category.
    decor().Thumb_Tap(p);
    decor().Item_Tap(p);
    Next_Tap(p);
}

void Kitchen_Cake_Decoration::Enter_Kitchen_Next_Btn(float delay) {
    // The oven merely carries the delayed sound. On the background, the same action would make
    // backgroundBusy() true while it ran.
    oven_->runAction(
        Sequence::create(DelayTime::create(kCheerDelay), SoundAction::create(kCheerSound, kCheerLength)));
    hand()->Particle(kBigBurstAt, kBigBurstDelay, true);
    Kitchen_Cake_Making::Raise_Next_Button(next_, delay);
}

void Kitchen_Cake_Decoration::Next_Tap(Vec2 p) {
    // Popping returns to the scene underneath, so this one has to be pushed on top of it, not put
    // in its place.
    Kitchen_Cake_Making::Tap_Next_Button(next_, p, [] { Director::instance().popScene(); });
}
