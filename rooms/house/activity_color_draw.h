// The colouring: the scene the activity room pushes when its poster is tapped. The child picks one
// of eight pencils and paints a figure; every stroke is stamped into a paint canvas that shows only
// inside the figure's white area. Done saves three pictures in the writable folder (the whole
// scene, the figure cut out of it, and that cut drawn once more, which the room's poster shows) and
// pops back to the room a second later.
#pragma once

#include <array>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/sub_scene.h"

class Activity_Color_Draw : public room::SubScene {
public:
    static constexpr int kPencils = 8;
    // The pictures Done saves in the writable folder; the room's poster reads the third.
    static constexpr const char* kSnapshotFile = "Sorvel1.png";
    static constexpr const char* kCutFile = "Sorvel2.png";
    static constexpr const char* kSavedPoster = "Sorvel3.png";

    static engine::Scene* createScene() { return Wrap<Activity_Color_Draw>("Activity_Color_Draw"); }
    static Activity_Color_Draw* create();
    ~Activity_Color_Draw() override;
    bool init() override;

    // Saves the three pictures (only a complete set stays; a failed save is logged once).
    void Click_Photo();
    // A new sprite of `picture` cut to the shape of `mask`; also saves the second and third pictures.
    engine::Sprite* maskedSpriteWithSprite(engine::Sprite* picture, engine::Sprite* mask, float dx, float dy);
    // Removes the saved pictures (after a failed save, so that no mixed set stays).
    static void Forget_Saved_Pictures();
    // Whether this visit's colouring saved all three pictures: only then may the poster read
    // "Sorvel3.png". A picture left from an earlier visit that could not be removed does not count.
    static bool Saved_This_Visit() { return savedThisVisit_; }
    // The room's poster was tapped: nothing of this visit is saved yet.
    static void Start_Visit() { savedThisVisit_ = false; }

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* pencil(int k) const { return k >= 1 && k <= kPencils ? pencils_[k] : nullptr; }
    static engine::Vec2 Pencil_Place(int k);
    static engine::Color3B Colour(int k);
    engine::Sprite* popupFrame() const { return popup_; }
    engine::Sprite* stencil() const { return stencil_; }
    engine::Sprite* outline() const { return outline_; }
    engine::Sprite* skin() const { return skin_; }
    engine::Sprite* ball() const { return ball_; }
    engine::Sprite* doneButton() const { return done_; }
    engine::ClippingNode* clipper() const { return clipper_; }
    engine::RenderTexture* canvas() const { return canvas_; }
    engine::Sprite* maskedSprite() const { return masked_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& stamps() const { return stamps_; }
    int selectedColour() const { return selected_; }
    bool painting() const { return painting_ != 0; }

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Free_Moved(engine::Touch* touch) override;
    void Free_Ended(engine::Touch* touch) override;

private:
    void buildPencils();
    void Pick_Pencil(int k);
    void Stroke(engine::Vec2 end, engine::Vec2 start);
    // Saves one picture; a failure marks the set as failed.
    void Save(engine::RenderTexture* rt, const char* name);

    engine::Sprite* popup_ = nullptr;
    engine::Sprite* sticker_ = nullptr;
    engine::Sprite* stencil_ = nullptr;
    engine::Sprite* ball_ = nullptr;
    engine::Sprite* skin_ = nullptr;
    engine::Sprite* outline_ = nullptr;
    engine::Sprite* done_ = nullptr;
    std::array<engine::Sprite*, kPencils + 1> pencils_{};  // [0] unused
    engine::ClippingNode* clipper_ = nullptr;
    engine::RenderTexture* canvas_ = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> stamps_;  // the last move's stamps
    // Made by Done.
    engine::RefPtr<engine::RenderTexture> snapshot_;
    engine::RefPtr<engine::Sprite> snapshotSprite_;
    engine::RefPtr<engine::Sprite> mask_;
    engine::RefPtr<engine::RenderTexture> cut_;
    engine::RefPtr<engine::RenderTexture> cutAgain_;
    engine::Sprite* masked_ = nullptr;
    engine::Sprite* maskedAgain_ = nullptr;
    int selected_ = 0;
    int painting_ = 0;  // set by the first pencil and never cleared
    unsigned paintId_ = 0;
    bool saveFailed_ = false;
    static inline bool savedThisVisit_ = false;
};
