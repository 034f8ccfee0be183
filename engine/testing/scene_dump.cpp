#include "engine/testing/scene_dump.h"

#include "engine/base/format.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

void dumpNode(const Node* n, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += n->className();
    std::string pic = n->pictureName();
    if (!pic.empty()) out += " \"" + pic + "\"";
    out += format(" pos=(%g,%g) z=%d tag=%d opacity=%d visible=%d scale=(%g,%g) rot=%g\n", n->getPositionX(),
                  n->getPositionY(), n->getLocalZOrder(), n->getTag(), n->getOpacity(),
                  n->isVisible() ? 1 : 0, n->getScaleX(), n->getScaleY(), n->getRotation());
    if (!pic.empty() && TextureCache::instance().isBox(pic)) out.insert(out.size() - 1, " [box]");
    for (const Node* c : n->getChildren())
        dumpNode(c, depth + 1, out);
}

}  // namespace

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dumpNode(root, 0, out);
    return out;
}

}  // namespace engine
