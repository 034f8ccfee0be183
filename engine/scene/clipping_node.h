// A node whose children show only where its stencil is drawn: the stencil node is drawn in the
// clipping node's own space into an alpha-only surface, each pixel passes when its alpha is above
// the threshold (alpha in 0..1; a threshold of 1 or more, the default, lets every pixel the stencil
// covers at all pass, alpha > 0), and the passing pixels (or, inverted, the others) become the clip
// of the children. Children are drawn straight onto the target under that clip, so their blend
// functions act on what is below the clipping node, as with a hardware stencil. The stencil itself
// is not shown by the clipping node (it may be shown elsewhere in the scene). Works the same on
// screen and inside a render texture; nested clipping nodes intersect.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float t) { threshold_ = t; }
    float getAlphaThreshold() const { return threshold_; }
    // Inverted: children show only where the stencil does not pass.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Canvas& canvas, const Affine& parentToCanvas) override;
    // A stencil that is in no tree of its own lives with the clipping node (its actions run).
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    // Whether a stencil alpha byte (0..255) passes `threshold`, before inversion.
    static bool passes(uint8_t alpha, float threshold);

private:
    bool ownsStencilLife() const { return stencil_ && stencil_->getParent() == nullptr; }
    RefPtr<Node> stencil_;
    float threshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
