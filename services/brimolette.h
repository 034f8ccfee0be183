// The game's advertising calls. Each one calls a static method of the Java advertising service
// through the engine's Java bridge; nothing waits for an advertisement, and only the banner height
// is ever read back (and never trusted).
#pragma once

class Brimolette {
public:
    // Where the rectangle banner goes; the game uses only 4.
    enum rectangleBannerPostion { kRectanglePosition4 = 4 };

    static void ShowAlertAD();
    static void showMoreApps();
    static void showInterstitialAds();
    static void showBannerAdsTop();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    static void showRectangleBanner(rectangleBannerPostion position);
    static void hideRectangleBanner();
    static void ShowIconAD();
    static void showIconAd(float x, float y, float width, float height);
    static void hideIconAd();
    // The top banner's height in device pixels, 0 when unknown.
    static int getBannerHeight();
    static bool isAlertADLoaded();
    static bool isIconADLoaded();

    static constexpr const char* kClassPath = "com/brimolette/sdk/BrimoletteQuentrix";
};
