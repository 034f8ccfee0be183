#include "services/brimolette.h"

#include <cmath>
#include <string>

#include "engine/core/director.h"
#include "engine/platform/java_bridge.h"

namespace {

using engine::JavaBridge;
using engine::JavaMethodInfo;

// One void call: look the method up, call it, and let go of the class reference. A missing class or
// method does nothing.
template <class... Ints>
void callVoid(const char* method, const char* signature, Ints... args) {
    JavaMethodInfo info;
    if (!JavaBridge::getStaticMethodInfo(info, Brimolette::kClassPath, method, signature)) return;
    info.env->callStaticVoidMethod(info.classID, info.methodID, args...);
    info.env->deleteLocalRef(info.classID);
}

// One query call for a string answer; "" when the method is missing.
std::string callString(const char* method) {
    JavaMethodInfo info;
    if (!JavaBridge::getStaticMethodInfo(info, Brimolette::kClassPath, method, "()Ljava/lang/String;"))
        return {};
    engine::JavaString s = info.env->callStaticStringMethod(info.classID, info.methodID);
    std::string text = JavaBridge::javaStringToString(s);
    if (s) info.env->deleteLocalRef(s);
    info.env->deleteLocalRef(info.classID);
    return text;
}

int truncated(float v) {
    return std::isfinite(v) ? static_cast<int>(v) : 0;
}

}  // namespace

void Brimolette::ShowAlertAD() {
    callVoid("ShowAlertAD", "()V");
}
void Brimolette::showMoreApps() {
    callVoid("moreApps", "()V");
}
void Brimolette::showInterstitialAds() {
    callVoid("interstitialAd", "()V");
}
void Brimolette::showBannerAdsTop() {
    callVoid("bannerAdTop", "()V");
}
void Brimolette::showBannerAdsBottom() {
    callVoid("bannerAdBottom", "()V");
}
void Brimolette::hideBannerAds() {
    callVoid("hideBanner", "()V");
}
void Brimolette::showRectangleBanner(rectangleBannerPostion position) {
    callVoid("showRectangleBanner", "(I)V", static_cast<int>(position));
}
void Brimolette::hideRectangleBanner() {
    callVoid("rectangleBannerHide", "()V");
}
void Brimolette::ShowIconAD() {
    callVoid("IconAdShow", "()V");
}

// The icon advertisement is placed by a rectangle in screen coordinates. The desktop has no web
// view to measure, so the rectangle is the given one, converted from design units to window pixels.
void Brimolette::showIconAd(float x, float y, float width, float height) {
    const engine::Director& d = engine::Director::instance();
    float sx = d.getWindowSize().width / d.getDesignResolution().width;
    float sy = d.getWindowSize().height / d.getDesignResolution().height;
    callVoid("showIconAd", "(IIII)V", truncated(x * sx), truncated(y * sy), truncated(width * sx),
             truncated(height * sy));
}
void Brimolette::hideIconAd() {
    callVoid("showIconAd", "(IIII)V", 0, 0, 0, 0);
}

int Brimolette::getBannerHeight() {
    return engine::leadingNumberOrZero(callString("bannerHeight"));
}
bool Brimolette::isAlertADLoaded() {
    return callString("isAlertLoaded") == "YES";
}
bool Brimolette::isIconADLoaded() {
    return callString("isIconLoaded") == "YES";
}
