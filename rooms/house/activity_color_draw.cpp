#include "rooms/house/activity_color_draw.h"

#include <algorithm>
#include <filesystem>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "services/game_state.h"
#include "services/sound_action.h"

using namespace engine;

namespace {

constexpr Vec2 kCentre{512, 384};
constexpr int kFrameWidth = 1024, kFrameHeight = 768;

// ---- the figure -------------------------------------------------------------------------------

constexpr const char* kBackground = "AR_Bg.png";
constexpr const char* kPopupPicture = "AR_Popup.png";
constexpr const char* kStickerPicture = "AR_White_Sticker.png";
constexpr Vec2 kStickerAt{532.73f, 385.14f};
constexpr const char* kStencilPicture = "AR_White_Color.png";
constexpr Vec2 kStencilAt{550, 361};
constexpr int kStencilZ = -1;
constexpr float kStencilThreshold = 0.2f;
constexpr const char* kSkinPicture = "AR_Skin_Color.png";
constexpr Vec2 kSkinAt{550.38f, 362.61f};
constexpr const char* kOutlinePicture = "AR_Black_Outline.png";
constexpr Vec2 kOutlineAt{551, 363};

// ---- the ball that rolls in ---------------------------------------------------------------------

constexpr const char* kBallPicture = "AR_Color_Ball.png";
constexpr Vec2 kBallFrom{275, 254};
constexpr Vec2 kBallTo{438, 254};
constexpr float kBallRoll = 4;
constexpr float kBallTurn = 360;
constexpr float kBallSoundDelay = 0.5f;
constexpr const char* kBallSound = "QY_Ball_Move_Sound.mp3";
constexpr float kBallSoundLength = 4;

// ---- the pencils --------------------------------------------------------------------------------

constexpr const char* kPencilFormat = "AR_Color_Pencil_%d.png";
constexpr float kPencilX = 107;
constexpr float kPencilY[Activity_Color_Draw::kPencils] = {610.3f,  542.72f, 479.23f, 409.6f,
                                                           342.02f, 273.41f, 206.85f, 146.43f};
constexpr Color3B kColours[Activity_Color_Draw::kPencils] = {
    {255, 239, 7}, {8, 159, 254}, {254, 39, 8}, {144, 6, 255},
    {253, 7, 166}, {254, 150, 7}, {18, 250, 7}, {5, 63, 255},
};
constexpr float kPencilOffX = -500;
constexpr float kPencilStagger = 0.2f;
constexpr float kPencilFlight = 0.3f;
constexpr float kPencilSoundLength = 0.26f;
constexpr float kPencilPulse = 1.05f;
constexpr float kLandPulseStep = 0.2f;
constexpr float kPickedPulseStep = 0.3f;

// ---- painting -----------------------------------------------------------------------------------

constexpr const char* kStampPicture = "A_dummy_dot.png";
constexpr BlendFunc kStampBlend{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
constexpr const char* kPaintSound = "AR_color_paint.mp3";
constexpr float kPaintGuard = 0.86f;

// ---- Done and the saved pictures ------------------------------------------------------------------

constexpr const char* kDonePicture = "Done_Btn.png";
constexpr Vec2 kDoneAt{827, 592};
constexpr int kDoneZ = 100;
constexpr float kDonePulse = 1.1f;
constexpr float kDonePulseTime = 0.5f;
constexpr const char* kMaskPicture = "AR_Black_Ref_Cut.png";
constexpr Vec2 kMaskAt{550, 363};
constexpr int kMaskedZ = -5;
constexpr BlendFunc kMaskBlend{BlendFactor::One, BlendFactor::Zero};
constexpr BlendFunc kCutBlend{BlendFactor::DstAlpha, BlendFactor::Zero};

}  // namespace

Activity_Color_Draw* Activity_Color_Draw::create() {
    return createAutoreleased<Activity_Color_Draw>();
}

Activity_Color_Draw::~Activity_Color_Draw() = default;

Vec2 Activity_Color_Draw::Pencil_Place(int k) {
    return {kPencilX, kPencilY[std::clamp(k, 1, kPencils) - 1]};
}

Color3B Activity_Color_Draw::Colour(int k) {
    return kColours[std::clamp(k, 1, kPencils) - 1];
}

bool Activity_Color_Draw::init() {
    if (!Layer::init()) return false;
    if (!Build_Services(Hand_Color_Draw, &coin_Color_Draw)) return false;

    Build_Background(kBackground);
    popup_ = Add_Full_Frame(kPopupPicture);
    sticker_ = Sprite::create(kStickerPicture);
    sticker_->setPosition(kStickerAt);
    addChild(sticker_, 0);
    // Below the background, so unseen; it is also the clipping node's stencil.
    stencil_ = Sprite::create(kStencilPicture);
    stencil_->setPosition(kStencilAt);
    addChild(stencil_, kStencilZ);

    clipper_ = ClippingNode::create(stencil_);
    clipper_->setAlphaThreshold(kStencilThreshold);
    clipper_->setPosition(0, 0);
    addChild(clipper_, 0);
    canvas_ = RenderTexture::create(kFrameWidth, kFrameHeight);
    if (!canvas_) return false;
    canvas_->setPosition(kCentre);
    clipper_->addChild(canvas_);
    // The paintable area starts white.
    canvas_->begin();
    canvas_->visitInto(stencil_);
    canvas_->end();

    skin_ = Sprite::create(kSkinPicture);
    skin_->setPosition(kSkinAt);
    addChild(skin_, 0);
    ball_ = Sprite::create(kBallPicture);
    ball_->setPosition(kBallFrom);
    addChild(ball_, 0);
    ball_->runAction(Sequence::create(Show::create(), Spawn::create(MoveTo::create(kBallRoll, kBallTo),
                                                                    RotateBy::create(kBallRoll, kBallTurn))));
    skin_->runAction(Sequence::create(DelayTime::create(kBallSoundDelay),
                                      SoundAction::create(kBallSound, kBallSoundLength)));

    outline_ = Sprite::create(kOutlinePicture);
    outline_->setPosition(kOutlineAt);
    addChild(outline_, 0);
    buildPencils();

    done_ = Sprite::create(kDonePicture);
    done_->setPosition(kDoneAt);
    done_->setOpacity(255);
    addChild(done_, kDoneZ);
    Finish_Setup();
    return true;
}

void Activity_Color_Draw::buildPencils() {
    for (int k = 1; k <= kPencils; ++k) {
        Vec2 place = Pencil_Place(k);
        Sprite* p = Sprite::create(format(kPencilFormat, k));
        p->setPosition(place + Vec2{kPencilOffX, 0});
        addChild(p, 0);
        p->runAction(Sequence::create(
            DelayTime::create(kPencilStagger * k),
            Spawn::create(MoveTo::create(kPencilFlight, place),
                          SoundAction::create(room::kEntrySound, kPencilSoundLength)),
            ScaleTo::create(kLandPulseStep, kPencilPulse), ScaleTo::create(kLandPulseStep, 1.0f)));
        pencils_[k] = p;
    }
}

// ---- touches ------------------------------------------------------------------------------------

void Activity_Color_Draw::Touch_Began(Touch*) {
    Vec2 p = touchPoint();
    for (int k = 1; k <= kPencils; ++k) {
        Sprite* pencil = pencils_[k];
        // One still flying in, or the one pulsing, cannot be picked.
        if (pencil->getBoundingBox().containsPoint(p) && pencil->getNumberOfRunningActions() == 0)
            Pick_Pencil(k);
    }
    if (done_->getBoundingBox().containsPoint(p) && done_->getNumberOfRunningActions() == 0 &&
        done_->getOpacity() == 255) {
        audio().playEffect(room::kTapSound);
        Click_Photo();
        done_->runAction(Sequence::create(ScaleTo::create(kDonePulseTime, kDonePulse),
                                          ScaleTo::create(kDonePulseTime, 1.0f),
                                          CallFunc::create([this] { change_scene(0); })));
    }
}

void Activity_Color_Draw::Pick_Pencil(int k) {
    audio().playEffect(room::kTapSound);
    // Only the pencil picked before stops pulsing: the others may still be flying in.
    if (selected_ >= 1) {
        pencils_[selected_]->stopAllActions();
        pencils_[selected_]->setScale(1);
    }
    selected_ = k;
    pencils_[k]->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kPickedPulseStep, kPencilPulse), ScaleTo::create(kPickedPulseStep, 1.0f))));
    painting_ = 1;
}

void Activity_Color_Draw::Free_Moved(Touch* touch) {
    if (painting_ != 1) return;
    Stroke(convertToNodeSpace(touch->getLocation()), convertToNodeSpace(touch->getPreviousLocation()));
}

void Activity_Color_Draw::Stroke(Vec2 end, Vec2 start) {
    canvas_->begin();
    float d = end.distance(start);
    if (d > 1) {
        stamps_.clear();
        int n = static_cast<int>(d);
        for (int i = 0; i < n; ++i) {
            Sprite* s = Sprite::create(kStampPicture);
            s->setScale(1.0f);
            s->setBlendFunc(kStampBlend);
            stamps_.emplace_back(s);
        }
        for (int i = 0; i < n; ++i) {
            Sprite* s = stamps_[i].get();
            s->setPosition(end + (start - end) * (static_cast<float>(i) / d));
            s->setColor(Colour(selected_));
            canvas_->visitInto(s);
        }
    }
    if (outline_->getBoundingBox().containsPoint(touchPoint()) && popup_->getNumberOfRunningActions() == 0) {
        paintId_ = audio().playEffect(kPaintSound);
        popup_->runAction(DelayTime::create(kPaintGuard));
    }
    canvas_->end();
}

void Activity_Color_Draw::Free_Ended(Touch*) {
    // The painting flag stays: later moves paint on with the selected colour.
    audio().stopEffect(paintId_);
    popup_->stopAllActions();
}

// ---- the saved pictures ---------------------------------------------------------------------------

void Activity_Color_Draw::Forget_Saved_Pictures() {
    std::string dir = FileUtils::instance().getWritablePath();
    for (const char* name : {kSnapshotFile, kCutFile, kSavedPoster}) {
        std::error_code ec;
        std::filesystem::remove(dir + name, ec);
    }
}

void Activity_Color_Draw::Save(RenderTexture* rt, const char* name) {
    if (!rt || !rt->saveToFile(name)) saveFailed_ = true;
}

void Activity_Color_Draw::Click_Photo() {
    // Textures still in use stay valid; the next load of a file reads it afresh.
    TextureCache::instance().removeAll();
    // A picture of an earlier colouring must not stand in for one that fails now. Each save
    // replaces its file whole, so nothing is removed first: another copy of the game reading
    // the folder finds the earlier picture or the new one.
    savedThisVisit_ = false;
    saveFailed_ = false;

    snapshot_ = RenderTexture::create(kFrameWidth, kFrameHeight);
    if (!snapshot_.get()) {
        log("colouring: the pictures could not be saved; the poster keeps its own");
        return;
    }
    snapshot_->setPosition(kCentre);
    snapshot_->begin();
    snapshot_->visitInto(this);
    snapshot_->end();
    Save(snapshot_.get(), kSnapshotFile);

    mask_ = Sprite::create(kMaskPicture);
    mask_->setPosition(kMaskAt);
    snapshotSprite_ = Sprite::createWithTexture(snapshot_->getTexture());
    snapshotSprite_->setPosition(kCentre);
    snapshotSprite_->setFlippedY(true);
    masked_ = maskedSpriteWithSprite(snapshotSprite_.get(), mask_.get(), 0, 0);
    if (masked_) {
        masked_->setPosition(kCentre);
        addChild(masked_, kMaskedZ);
    }
    if (saveFailed_) {
        log("colouring: the pictures could not be saved; the poster keeps its own");
        Forget_Saved_Pictures();
        return;
    }
    savedThisVisit_ = true;
}

Sprite* Activity_Color_Draw::maskedSpriteWithSprite(Sprite* picture, Sprite* mask, float dx, float dy) {
    Vec2 picAt = picture->getPosition();
    Vec2 maskAt = mask->getPosition();
    Size ps = picture->getContentSize();
    Size ms = mask->getContentSize();
    picture->setPosition(ps.width / 2 - maskAt.x + ms.width / 2 - dx,
                         ps.height / 2 - maskAt.y + ms.height / 2 + dy);
    mask->setPosition(ms.width / 2, ms.height / 2);

    int w = static_cast<int>(ms.width), h = static_cast<int>(ms.height);
    cut_ = RenderTexture::create(w, h);
    if (!cut_.get()) {
        saveFailed_ = true;
        picture->setPosition(picAt);
        mask->setPosition(maskAt);
        return nullptr;
    }
    mask->setBlendFunc(kMaskBlend);
    mask->setAliased(true);
    picture->setBlendFunc(kCutBlend);
    // The picture's colour times the mask's alpha, with the mask's alpha.
    cut_->begin();
    cut_->visitInto(mask);
    cut_->visitInto(picture);
    cut_->end();

    Sprite* result = Sprite::createWithTexture(cut_->getTexture());
    result->setFlippedY(true);
    picture->setPosition(picAt);
    mask->setPosition(maskAt);
    result->setPosition(maskAt);
    Save(cut_.get(), kCutFile);

    // Drawn once more through a sprite of its own, shown only while it is drawn.
    maskedAgain_ = Sprite::createWithTexture(cut_->getTexture());
    maskedAgain_->setPosition(ms.width / 2, ms.height / 2);
    maskedAgain_->setFlippedY(true);
    addChild(maskedAgain_);
    maskedAgain_->setVisible(false);
    cutAgain_ = RenderTexture::create(w, h);
    if (!cutAgain_.get()) {
        saveFailed_ = true;
        return result;
    }
    cutAgain_->setPosition(maskedAgain_->getPosition());
    cutAgain_->begin();
    maskedAgain_->setVisible(true);
    cutAgain_->visitInto(maskedAgain_);
    maskedAgain_->setVisible(false);
    cutAgain_->end();
    Save(cutAgain_.get(), kSavedPoster);
    return result;
}
