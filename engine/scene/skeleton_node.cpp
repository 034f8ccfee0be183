#include "engine/scene/skeleton_node.h"

#include <cairo.h>

#include <cmath>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/canvas.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

cairo_matrix_t toCairo(const Affine& t) {
    return {t.a, t.b, t.c, t.d, t.tx, t.ty};
}

// A cairo context refuses a singular matrix for good, so collapsed parts are skipped.
bool drawable(const Affine& t) {
    return drawableTransform(t);
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The picture name to ask the texture cache for: the page name on the asset path, else the file
// beside the atlas.
std::string pagePicture(const std::string& page, const std::string& atlasPath) {
    if (FileUtils::instance().isFileExist(page)) return page;
    std::string beside = directoryOf(atlasPath) + page;
    if (!atlasPath.empty() && FileUtils::fileExists(beside)) return beside;
    return page;
}

}  // namespace

SkeletonNode::SkeletonNode() = default;
SkeletonNode::~SkeletonNode() = default;

SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile,
                                   float skeletonScale) {
    SkeletonNode* n = createAutoreleased<SkeletonNode>();
    if (n) n->load(jsonFile, atlasFile, skeletonScale);
    return n;
}

void SkeletonNode::load(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    jsonFile_ = jsonFile;
    skeletonScale_ = scale;
    FileUtils& files = FileUtils::instance();
    std::vector<std::string> problems;

    std::string jsonPath = files.fullPathForFilename(jsonFile);
    bool ok = false;
    std::string text = jsonPath.empty() ? std::string() : FileUtils::readFile(jsonPath, &ok);
    std::string error;
    if (jsonPath.empty())
        problems.push_back(jsonFile + " not found");
    else if (!ok)
        problems.push_back(jsonFile + " unreadable");
    else if (!(data_ = SkeletonData::fromJson(text, scale, &error)))
        problems.push_back(jsonFile + ": " + error);

    if (data_) {
        std::string atlasPath = files.fullPathForFilename(atlasFile);
        std::string atlasText = atlasPath.empty() ? std::string() : FileUtils::readFile(atlasPath, &ok);
        if (atlasPath.empty())
            problems.push_back(atlasFile + " not found");
        else if (!ok)
            problems.push_back(atlasFile + " unreadable");
        else if (!(atlas_ = SkeletonAtlas::parse(atlasText, &error)))
            problems.push_back(atlasFile + ": " + error);

        if (atlas_) {
            for (auto& page : atlas_->pages) {
                if (!FileUtils::staysInAssetFolders(page.picture)) {
                    problems.push_back("page " + page.picture +
                                       " is outside the asset folders; drawing boxes");
                    pages_.emplace_back();
                    continue;
                }
                pages_.emplace_back(TextureCache::instance().get(pagePicture(page.picture, atlasPath)));
                // A scaled export's page is drawn stretched to the size the atlas gives; a size
                // nowhere near the picture's own (next to nothing on one axis) is not a scale.
                const Texture* t = pages_.back().get();
                if (!t || t->isPlaceholder() || page.width <= 0 || page.height <= 0) continue;
                Size own = t->getContentSize();
                constexpr float kMostPageScale = 64;
                float sx = page.width / own.width, sy = page.height / own.height;
                if (std::max(sx, 1 / sx) <= kMostPageScale && std::max(sy, 1 / sy) <= kMostPageScale)
                    continue;
                problems.push_back(
                    format("page %s is %gx%g in the atlas but %gx%g as a picture; drawn at "
                           "the picture's size",
                           page.picture.c_str(), page.width, page.height, own.width, own.height));
                page.width = page.height = 0;
            }
            int unmatched = 0;
            for (const auto& [key, attachment] : data_->skin) {
                const SkeletonAtlasRegion* r = atlas_->findRegion(attachment.region);
                if (r)
                    regions_[&attachment] = r;
                else
                    ++unmatched;
            }
            if (unmatched)
                problems.push_back(std::to_string(unmatched) + " attachments have no atlas region");
        }
        if (data_->skippedAttachments)
            problems.push_back(std::to_string(data_->skippedAttachments) + " non-region attachments skipped");

        pose_ = std::make_unique<SkeletonPose>(*data_);
        Rect box = pose_->bounds();
        if (box.size.width > 0 && box.size.height > 0) {
            setContentSize(box.size);
            setAnchorPoint({-box.minX() / box.size.width, -box.minY() / box.size.height});
            origin_ = {-box.minX(), -box.minY()};
        }
    }
    tracks_ = SkeletonTracks(data_.get());
    tracks_.setCompleteListener([this](int track, const std::string& name) {
        if (onComplete_) onComplete_(track, name);
    });

    if (!problems.empty()) {
        std::string line = "skeleton " + jsonFile + ": ";
        for (size_t i = 0; i < problems.size(); ++i)
            line += (i ? "; " : "") + problems[i];
        line += data_ ? (atlas_ ? "" : "; drawing boxes") : "; drawing a placeholder figure";
        Log::write(LogPriority::Warn, "engine", line);
    }
}

// ---- tracks ------------------------------------------------------------------------------------

void SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (!tracks_.set(track, name, loop)) {
        logTagged(LogPriority::Warn, "engine", "skeleton %s: no track %d", jsonFile_.c_str(), track);
        return;
    }
    if (data_ && !data_->findAnimation(name))
        logTagged(LogPriority::Warn, "engine", "skeleton %s: no animation %s", jsonFile_.c_str(),
                  name.c_str());
    poseDirty_ = true;
}

void SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!tracks_.add(track, name, loop, delay)) {
        logTagged(LogPriority::Warn, "engine", "skeleton %s: no track %d", jsonFile_.c_str(), track);
        return;
    }
    if (data_ && !data_->findAnimation(name))
        logTagged(LogPriority::Warn, "engine", "skeleton %s: no animation %s", jsonFile_.c_str(),
                  name.c_str());
    poseDirty_ = true;
}

void SkeletonNode::clearTrack(int track) {
    tracks_.clear(track);
    poseDirty_ = true;
}

void SkeletonNode::clearTracks() {
    tracks_.clearAll();
    poseDirty_ = true;
}

std::string SkeletonNode::getCurrentAnimationName(int track) const {
    const SkeletonTrackEntry* e = tracks_.current(track);
    return e ? e->name : std::string();
}

bool SkeletonNode::isComplete(int track) const {
    const SkeletonTrackEntry* e = tracks_.current(track);
    return !e || e->isComplete();
}

void SkeletonNode::setCompleteListener(CompleteListener listener) {
    onComplete_ = std::move(listener);
}

bool SkeletonNode::hasAnimation(const std::string& name) const {
    return data_ && data_->findAnimation(name) != nullptr;
}

std::vector<std::string> SkeletonNode::getAnimationNames() const {
    std::vector<std::string> names;
    if (data_)
        for (const auto& a : data_->animations)
            names.push_back(a.name);
    return names;
}

float SkeletonNode::getAnimationDuration(const std::string& name) const {
    const SkeletonAnimation* a = data_ ? data_->findAnimation(name) : nullptr;
    return a ? a->duration : 1.f;
}

// ---- pose --------------------------------------------------------------------------------------

void SkeletonNode::refreshPose() const {
    if (!pose_ || !poseDirty_) return;
    pose_->setToSetupPose();
    for (size_t i = 0; i < tracks_.trackCount(); ++i) {
        const SkeletonTrackEntry* e = tracks_.current(static_cast<int>(i));
        if (e && e->animation && e->time >= 0) pose_->apply(*e->animation, e->animationTime());
    }
    pose_->updateWorldTransforms();
    poseDirty_ = false;
}

Affine SkeletonNode::getBoneWorldTransform(const std::string& bone) const {
    int i = data_ ? data_->findBone(bone) : -1;
    if (i < 0) return Affine::identity();
    refreshPose();
    return pose_->bones()[i].world;
}

Vec2 SkeletonNode::getBonePosition(const std::string& bone) const {
    Affine t = getBoneWorldTransform(bone);
    return {t.tx, t.ty};
}

float SkeletonNode::getBoneRotation(const std::string& bone) const {
    Affine t = getBoneWorldTransform(bone);
    return std::atan2(t.b, t.a) * 180.f / 3.14159265358979323846f;
}

// ---- life and time -----------------------------------------------------------------------------

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void SkeletonNode::update(float dt) {
    tracks_.update(dt * timeScale_);
    poseDirty_ = true;
}

// ---- drawing -----------------------------------------------------------------------------------

void SkeletonNode::draw(Canvas& canvas, const Affine& toCanvas) {
    cairo_t* cr = canvas.context();
    float opacity = getOpacity() / 255.f;
    Affine skeletonToCanvas = toCanvas * Affine::translation(origin_.x, origin_.y);
    if (!data_) {
        drawPlaceholderFigure(canvas, skeletonToCanvas);
        return;
    }
    refreshPose();
    const auto& shown = pose_->attachments();
    for (size_t i = 0; i < shown.size(); ++i) {
        const SkeletonRegionAttachment* a = shown[i];
        if (!a || a->width <= 0 || a->height <= 0) continue;
        float alpha = opacity * data_->slots[i].color.a;
        if (alpha <= 0) continue;
        // The attachment's quad: centred, width x height, y up.
        Affine quad = skeletonToCanvas * pose_->attachmentTransform(static_cast<int>(i));
        auto found = regions_.find(a);
        const SkeletonAtlasRegion* r = found == regions_.end() ? nullptr : found->second;
        Texture* page = r ? pages_[r->page].get() : nullptr;
        cairo_save(cr);
        if (!r || !page || page->isPlaceholder() || !page->surface() || r->origWidth <= 0 ||
            r->origHeight <= 0) {
            // No picture for it: a soft box in a colour of the slot's own, so the figure still shows.
            if (drawable(quad)) {
                cairo_matrix_t m = toCairo(quad);
                cairo_set_matrix(cr, &m);
                cairo_rectangle(cr, -a->width / 2, -a->height / 2, a->width, a->height);
                float hue = static_cast<float>((i * 67) % 360) / 360.f;
                cairo_set_source_rgba(cr, 0.6 + 0.3 * std::sin(hue * 6.283f),
                                      0.6 + 0.3 * std::sin(hue * 6.283f + 2.1f),
                                      0.6 + 0.3 * std::sin(hue * 6.283f + 4.2f), 0.8 * alpha);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            continue;
        }
        // quad -> the untrimmed picture (y up, lower-left origin) -> the packed picture upright
        // (y down) -> the page (pixels, y down), turned back when the packer rotated it.
        Affine toOrig = Affine::translation(-a->width / 2, -a->height / 2) *
                        Affine::scaling(a->width / r->origWidth, a->height / r->origHeight);
        Affine packed{1, 0, 0, -1, r->offsetX, r->offsetY + r->height};
        Affine fromPage =
            r->rotated ? Affine{0, 1, -1, 0, r->width + r->y, -r->x} : Affine::translation(-r->x, -r->y);
        Affine pageToCanvas = quad * toOrig * packed * fromPage;
        if (drawable(pageToCanvas)) {
            cairo_matrix_t m = toCairo(pageToCanvas);
            cairo_set_matrix(cr, &m);
            float w = r->rotated ? r->height : r->width, h = r->rotated ? r->width : r->height;
            // A page picture of another size than the atlas says (a scaled export) is stretched.
            const SkeletonAtlasPage& info = atlas_->pages[r->page];
            Size tex = page->getContentSize();
            float sx = 1, sy = 1;
            if (info.width > 0 && info.height > 0 && tex.width > 0 && tex.height > 0) {
                sx = info.width / tex.width;
                sy = info.height / tex.height;
                // A page size of next to nothing would scale the picture away, and the canvas with it.
                if (!drawable(pageToCanvas * Affine::scaling(sx, sy))) {
                    cairo_restore(cr);
                    continue;
                }
            }
            // A turned attachment samples its own region cut out of the page rather than a clipped
            // page: a turned clip is composited row by row, the dearest part of a skeleton's frame.
            // The region then fades out across its edge texels, as a turned sprite does, so only
            // while a texel spans at most two pixels; an enlarged one keeps the clip.
            Affine texels = pageToCanvas * Affine::scaling(sx, sy);
            constexpr float kMostPixelsPerTexel = 2;
            bool fine = std::hypot(texels.a, texels.b) <= kMostPixelsPerTexel &&
                        std::hypot(texels.c, texels.d) <= kMostPixelsPerTexel;
            cairo_surface_t* region = nullptr;
            if ((pageToCanvas.b != 0 || pageToCanvas.c != 0) && fine) {
                region =
                    cairo_surface_create_for_rectangle(page->surface(), r->x / sx, r->y / sy, w / sx, h / sy);
                cairo_translate(cr, r->x, r->y);
            } else {
                cairo_rectangle(cr, r->x, r->y, w, h);
                cairo_clip(cr);
            }
            cairo_scale(cr, sx, sy);
            cairo_set_source_surface(cr, region ? region : page->surface(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     info.nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
            cairo_paint_with_alpha(cr, alpha);
            if (region) cairo_surface_destroy(region);
        }
        cairo_restore(cr);
    }
}

void SkeletonNode::drawPlaceholderFigure(Canvas& canvas, const Affine& skeletonToCanvas) const {
    if (!drawable(skeletonToCanvas)) return;
    cairo_t* cr = canvas.context();
    double a = getOpacity() / 255.0;
    cairo_save(cr);
    cairo_matrix_t m = toCairo(skeletonToCanvas * Affine::scaling(skeletonScale_, skeletonScale_));
    cairo_set_matrix(cr, &m);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Dress: a trapezoid from the shoulders to the knees.
    cairo_set_source_rgba(cr, 0.85, 0.55, 0.7, a);
    cairo_move_to(cr, 215, -300);
    cairo_line_to(cr, 345, -300);
    cairo_line_to(cr, 420, -720);
    cairo_line_to(cr, 140, -720);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Legs and arms.
    cairo_set_source_rgba(cr, 0.55, 0.45, 0.45, a);
    cairo_move_to(cr, 240, -700);
    cairo_line_to(cr, 230, -950);
    cairo_move_to(cr, 320, -700);
    cairo_line_to(cr, 330, -950);
    cairo_move_to(cr, 210, -320);
    cairo_line_to(cr, 130, -560);
    cairo_move_to(cr, 350, -320);
    cairo_line_to(cr, 430, -560);
    cairo_stroke(cr);
    // Head.
    cairo_set_source_rgba(cr, 0.95, 0.85, 0.75, a);
    cairo_arc(cr, 280, -180, 110, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.45, 0.3, 0.25, a);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace engine
