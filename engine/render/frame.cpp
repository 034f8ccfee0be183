#include "engine/render/frame.h"

#include <cairo.h>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/message_box.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

cairo_surface_t* newFrameSurface() {
    Size w = Director::instance().getWindowSize();
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                      std::max(1, static_cast<int>(std::lround(w.width))),
                                      std::max(1, static_cast<int>(std::lround(w.height))));
}

void drawOnto(cairo_surface_t* target) {
    Director& d = Director::instance();
    Canvas canvas(target, d.getDesignResolution());
    // Black where nothing is drawn; most scenes cover it at once with their background.
    canvas.clearUnlessCovered(0, 0, 0, 1);
    canvas.drawTree(d.getRunningScene());
    MessageBox::drawOverlay(canvas);
}

// A surface in an error state stays in it: every later frame would be lost. Such a surface is
// replaced by a new one.
cairo_surface_t* replaceIfBroken(cairo_surface_t* target) {
    cairo_status_t st = cairo_surface_status(target);
    if (st == CAIRO_STATUS_SUCCESS) return target;
    logTagged(LogPriority::Error, "engine", "the frame's surface broke (%s); drawing on a new one",
              cairo_status_to_string(st));
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_surface_destroy(target);
    if (w > 0 && h > 0) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    return newFrameSurface();
}

}  // namespace

cairo_surface_t* drawFrame(cairo_surface_t* target) {
    target = target ? replaceIfBroken(target) : newFrameSurface();
    drawOnto(target);
    if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
        target = replaceIfBroken(target);
        drawOnto(target);
    }
    return target;
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    // Encoded whole in memory, then written as the settings are: a reader (another copy of the game
    // on the same folder) never finds half a picture, nor a kill mid-write a half-written one.
    std::string png;
    cairo_status_t st = cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    std::string why;
    if (st != CAIRO_STATUS_SUCCESS) {
        why = cairo_status_to_string(st);
    } else if (!FileUtils::writeFileAtomically(path, png, &why)) {
        st = CAIRO_STATUS_WRITE_ERROR;
    }
    if (st != CAIRO_STATUS_SUCCESS) {
        logTagged(LogPriority::Error, "engine", "cannot save %s: %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
