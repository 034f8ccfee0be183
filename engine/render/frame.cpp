#include "engine/render/frame.h"

#include <cairo.h>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/message_box.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"

namespace engine {

cairo_surface_t* drawFrame(cairo_surface_t* target) {
    Director& d = Director::instance();
    if (!target) {
        Size w = d.getWindowSize();
        target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                            std::max(1, static_cast<int>(std::lround(w.width))),
                                            std::max(1, static_cast<int>(std::lround(w.height))));
    }
    Canvas canvas(target, d.getDesignResolution());
    canvas.clear(0, 0, 0, 1);
    canvas.drawTree(d.getRunningScene());
    MessageBox::drawOverlay(canvas);
    return target;
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        logTagged(LogPriority::Error, "engine", "cannot save %s: %s", path.c_str(),
                  cairo_status_to_string(st));
        return false;
    }
    return true;
}

}  // namespace engine
