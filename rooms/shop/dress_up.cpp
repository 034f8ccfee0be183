#include "rooms/shop/dress_up.h"

#include <span>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/particle_system.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/place.h"

using namespace engine;

namespace {

constexpr int kCategories = DressUp::kCategories;
constexpr int kVariants = DressUp::kVariants;

// ---- the girl, in the order she is put together -------------------------------------------------

constexpr const char* kBackground = "dressup_view_bg.png";
struct Part {
    const char* picture;
    Vec2 at;
    int z;
};
constexpr Part kBackHair{"back_hairDR.png", {462, 352}, 0};
constexpr Part kGirl{"girlDR.png", {522, 279}, 0};
constexpr Part kEyeBlink{"eye_blinkDR.png", {541, 360}, 0};
constexpr Part kExpression{"normal_expressionDR.png", {552, 313}, 0};
constexpr Part kUpHand{"up_hand_on_dressDR.png", {553, 227}, 2};
constexpr const char* kHappyFace = "happy_expressionDR.png";
constexpr const char* kNormalFace = "normal_expressionDR.png";

// The worn pieces, added in this order: bracelet, dress, goggles, hairband, necklace, shoes.
struct Worn {
    int category;
    Part part;
};
constexpr Worn kWorn[kCategories] = {
    {3, {"bracelate_on_character_default.png", {510, 201}, 2}},
    {1, {"dress_on_character_default.png", {551, 178}, 0}},
    {5, {"gogals_on_character_default.png", {543, 381}, 0}},
    {4, {"hairband_on_character_default.png", {547, 455}, 0}},
    {2, {"necklace_on_character_default.png", {545, 260}, 0}},
    {6, {"shoes_on_character_default.png", {531, 64}, 0}},
};

// ---- the categories -----------------------------------------------------------------------------

constexpr const char* kButtonFormat = "DR_Change_Use_%d_1_.png";  // underscore and all
constexpr const char* kUseFormat = "DR_Change_Use_%d_%d.png";
constexpr const char* kThumbFormat = "DR_Change_Thumb_%d_%d.png";
constexpr const char* kFirstThumb = "DR_Change_Thumb_1_1.png";
constexpr int kButtonZ = 2;

// Button k's centre: where its panel flies from and its arrow bobs.
constexpr Vec2 kButtonAt[kCategories] = {{267, 388}, {746, 499}, {852, 505},
                                         {745, 422}, {851, 414}, {751, 322}};

// The three fan layouts and which category uses which.
constexpr Vec2 kLeftColumn[kVariants] = {{141, 653}, {141, 569}, {141, 485}, {141, 402},
                                         {141, 321}, {141, 239}, {141, 158}, {141, 79}};
constexpr Vec2 kRightArc[kVariants] = {{921, 618}, {955, 540}, {978, 462}, {981, 384},
                                       {984, 306}, {977, 227}, {966, 148}, {947, 67}};
constexpr Vec2 kTopRow[kVariants] = {{419, 625}, {493, 625}, {568, 625}, {644, 625},
                                     {720, 625}, {794, 625}, {868, 625}, {944, 625}};
constexpr const Vec2* kFanOf[kCategories] = {kLeftColumn, kRightArc, kRightArc, kTopRow, kRightArc, kTopRow};

// The burst at the worn piece after a choice, per category.
struct Burst {
    const char* plist;
    float scale;
};
constexpr Burst kBurst[kCategories] = {{"ZUF_LEVEL.plist", 0.6f},         {"Back_Level_Button.plist", 0.5f},
                                       {"Back_Level_Button.plist", 0.5f}, {"activitySelection.plist", 1.0f},
                                       {"activitySelection.plist", 1.0f}, {"FINAL_DONUT_MAIN.plist", 0.5f}};
constexpr float kBurstLength = 0.5f;
constexpr const char* kSparkle = "doneParticles.plist";
constexpr float kSparkleFlight = 0.4f;
constexpr int kParticleZ = 10;

// ---- sounds and timings -------------------------------------------------------------------------

constexpr const char* kChoiceSound = "tool_particle.mp3";
constexpr const char* kLaughs[4] = {"laugh6.mp3", "laughs-49.mp3", "laughs-08.mp3", "laughs-50.mp3"};
constexpr float kLaughAfter = 0.1f;
constexpr float kSmile = 1.0f;
constexpr float kBlinkPause = 1.0f;
constexpr float kBlink = 1.0f;
constexpr float kMoneyStoryAfter = 2.0f;
constexpr float kArrowDelay = 0.1f;
constexpr float kBusyOpen = 2.0f;
constexpr float kBusyChoose = 1.0f;

std::vector<Vec2> fans() {
    std::vector<Vec2> out;
    for (const Vec2* fan : kFanOf)
        out.insert(out.end(), fan, fan + kVariants);
    return out;
}
const std::vector<Vec2> kFans = fans();

}  // namespace

Scene* DressUp::createScene() {
    return createRoomScene<DressUp>("DressUp");
}

DressUp* DressUp::create() {
    return createAutoreleased<DressUp>();
}

DressUp::~DressUp() = default;

bool DressUp::init() {
    if (!RoomScene::init()) return false;
    // The room never tells its instruction story: the story it opens is the money story.
    MoneyStoryVar = 1;
    if (!Build_Services({&Hand_Activity_Room2, &coin_Activity_Room2})) return false;
    runAction(Sequence::create(DelayTime::create(kMoneyStoryAfter), CallFunc::create([this] {
                                   is_purchse_screen_open = true;
                                   is_shoping_screen_open = true;
                                   coins()->Story_Call();
                                   Start_Payment_Wait();
                               })));

    Build_Backdrop(room::Layout{kBackground, kBackground});
    Add_Sprite(this, kBackHair.picture, kBackHair.at, kBackHair.z);
    Add_Sprite(this, kGirl.picture, kGirl.at, kGirl.z);
    eye_ = Add_Sprite(this, kEyeBlink.picture, kEyeBlink.at, kEyeBlink.z);
    eye_->setVisible(false);
    eye_->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(kBlinkPause), Blink::create(kBlink, 1))));
    expression_ = Add_Sprite(this, kExpression.picture, kExpression.at, kExpression.z);
    Add_Sprite(this, kUpHand.picture, kUpHand.at, kUpHand.z);
    for (const Worn& w : kWorn)
        worn_[w.category] = Add_Sprite(this, w.part.picture, w.part.at, w.part.z);

    for (int k = 1; k <= kCategories; ++k) {
        buttons_[k] = Sprite::create(format(kButtonFormat, k));
        buttons_[k]->setPosition(kButtonAt[k - 1]);
        addChild(buttons_[k], kButtonZ);
        buttons_[k]->setTag(room::kTagFree);
    }

    room::DecorTables tables{};
    tables.thumbFormat = kThumbFormat;
    tables.useFormat = kUseFormat;
    tables.firstThumb = kFirstThumb;
    tables.items = kCategories;
    tables.thumbs = kVariants;
    tables.places = kButtonAt;
    tables.fans = kFans;
    tables.arrows = kButtonAt;
    tables.arrowDelay = kArrowDelay;
    tables.busyOpen = kBusyOpen;
    tables.busyChoose = kBusyChoose;
    tables.praise = false;
    tables.completeWith = kNeeded;
    decor().Setup(this, tables, {worn_.begin() + 1, worn_.end()});
    decor().Set_Openers({buttons_.begin() + 1, buttons_.end()});
    decor().onChosen = [this](int k, int j) { Dressed(k, j); };

    Finish_Setup();
    Show_Change_Item_Hint();
    return true;
}

// ---- touches ----------------------------------------------------------------------------------

void DressUp::Touch_Began(Touch*) {
    // A button that opens its panel leaves the thumbs to find the busy timer running.
    decor().Item_Tap(touchPoint());
    decor().Thumb_Tap(touchPoint());
}

void DressUp::Dressed(int k, int j) {
    expression_->runAction(Sequence::create(
        CallFunc::create([this] { expression_->setTexture(kHappyFace); }), DelayTime::create(kSmile),
        CallFunc::create([this] { expression_->setTexture(kNormalFace); })));
    scheduleOnce(&DressUp::laugh, kLaughAfter);

    // A sparkle flies from the chosen thumb to the worn piece and goes once it has arrived.
    Sprite* piece = worn_[k];
    if (ParticleSystem* sparkle = ParticleSystem::create(kSparkle)) {
        sparkle->setDuration(-1);
        addChild(sparkle, kParticleZ);
        sparkle->setPosition(changeThumb(j)->getPosition());
        sparkle->runAction(Sequence::create(MoveTo::create(kSparkleFlight, piece->getPosition()),
                                            Hide::create(), RemoveSelf::create()));
    }
    // The category's burst ends by itself and goes once its last particle has.
    if (ParticleSystem* burst = ParticleSystem::create(kBurst[k - 1].plist)) {
        burst->setScale(kBurst[k - 1].scale);
        burst->setDuration(kBurstLength);
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, kParticleZ);
        burst->setPosition(piece->getPosition());
    }
    Play(kChoiceSound);
}

void DressUp::laugh(float) {
    const uint32_t r = static_cast<uint32_t>(Random::next());
    Play(kLaughs[r & 3]);
}

// ---- the payment wait -------------------------------------------------------------------------

void DressUp::Reveal_Wish_Item() {
    // Nothing to reveal: the buttons are armed again and point at what is still undone.
    Show_Change_Item_Hint();
}
