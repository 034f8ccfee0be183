#include "engine/platform/java_bridge.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

using namespace engine;

namespace {

const char* kAds = "com/brimolette/sdk/BrimoletteQuentrix";

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::reset();
        Log::clear();
        Log::setQuiet(true);
    }
    void TearDown() override { JavaBridge::reset(); }
};

// The two shapes the game's advertising calls take.
void callVoid(const char* method, const char* sig, std::vector<int> args = {}) {
    JavaMethodInfo t;
    if (!JavaBridge::getStaticMethodInfo(t, kAds, method, sig)) return;
    if (args.empty()) t.env->callStaticVoidMethod(t.classID, t.methodID);
    if (args.size() == 1) t.env->callStaticVoidMethod(t.classID, t.methodID, args[0]);
    if (args.size() == 4)
        t.env->callStaticVoidMethod(t.classID, t.methodID, args[0], args[1], args[2], args[3]);
    t.env->deleteLocalRef(t.classID);
}

std::string callString(const char* method) {
    JavaMethodInfo t;
    if (!JavaBridge::getStaticMethodInfo(t, kAds, method, "()Ljava/lang/String;")) return "<missing>";
    JavaString s = t.env->callStaticStringMethod(t.classID, t.methodID);
    std::string text = JavaBridge::javaStringToString(s);
    t.env->deleteLocalRef(s);
    t.env->deleteLocalRef(t.classID);
    return text;
}

}  // namespace

TEST_F(JavaBridgeTest, CallsAreRecordedInOrderWithSignaturesAndArguments) {
    auto rec = JavaBridge::installRecorder();
    rec->setAnswer("bannerHeight", "96");
    rec->setAnswer("isReady", JavaValue::ofBool(true));
    rec->setAnswer("count", JavaValue::ofInt(-3));
    std::vector<std::string> observed;
    JavaBridge::setObserver([&](const JavaCall& c) { observed.push_back(c.describe()); });

    callVoid("hideBanner", "()V");
    callVoid("showRectangleBanner", "(I)V", {4});
    callVoid("showIconAd", "(IIII)V", {10, -20, 300, 40});
    EXPECT_EQ(callString("bannerHeight"), "96");
    EXPECT_EQ(callString("isAlertLoaded"), "");  // no answer given: neutral
    JavaMethodInfo t;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(t, kAds, "isReady", "()Z"));
    EXPECT_TRUE(t.env->callStaticBooleanMethod(t.classID, t.methodID));
    t.env->deleteLocalRef(t.classID);
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(t, kAds, "count", "()I"));
    EXPECT_EQ(t.env->callStaticIntMethod(t.classID, t.methodID), -3);
    t.env->deleteLocalRef(t.classID);

    const std::vector<JavaCall> expected = {
        {kAds, "hideBanner", "()V", {}},
        {kAds, "showRectangleBanner", "(I)V", {4}},
        {kAds, "showIconAd", "(IIII)V", {10, -20, 300, 40}},
        {kAds, "bannerHeight", "()Ljava/lang/String;", {}},
        {kAds, "isAlertLoaded", "()Ljava/lang/String;", {}},
        {kAds, "isReady", "()Z", {}},
        {kAds, "count", "()I", {}},
    };
    EXPECT_EQ(rec->calls(), expected);
    EXPECT_EQ(observed, (std::vector<std::string>{
                            "hideBanner ()V", "showRectangleBanner (I)V 4",
                            "showIconAd (IIII)V 10 -20 300 40", "bannerHeight ()Ljava/lang/String;",
                            "isAlertLoaded ()Ljava/lang/String;", "isReady ()Z", "count ()I"}));
    // Every class and string reference handed out was given back.
    EXPECT_EQ(JavaBridge::env().liveLocalRefs(), 0u);
}

TEST_F(JavaBridgeTest, MissingClassOrMethodFailsTheLookUpAndCallsNothing) {
    auto rec = JavaBridge::installRecorder();
    rec->setMissing("bannerAdTop");
    JavaMethodInfo t;
    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(t, kAds, "bannerAdTop", "()V"));
    EXPECT_EQ(t.env, nullptr);
    rec->setMissing(kAds);
    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(t, kAds, "moreApps", "()V"));
    EXPECT_TRUE(JavaBridge::getStaticMethodInfo(t, "other/Class", "moreApps", "()V"));
    t.env->deleteLocalRef(t.classID);
    EXPECT_TRUE(rec->calls().empty());
    EXPECT_EQ(JavaBridge::env().liveLocalRefs(), 0u);
}

TEST_F(JavaBridgeTest, DesktopBackEndLogsEachCallAndAnswersNeutrally) {
    callVoid("showRectangleBanner", "(I)V", {4});
    EXPECT_EQ(callString("bannerHeight"), "");
    JavaMethodInfo t;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(t, kAds, "isReady", "()Z"));
    EXPECT_FALSE(t.env->callStaticBooleanMethod(t.classID, t.methodID));
    t.env->deleteLocalRef(t.classID);

    ASSERT_EQ(Log::lines().size(), 3u);
    EXPECT_EQ(Log::lines()[0].text, std::string("java: ") + kAds + ".showRectangleBanner (I)V (4)");
    EXPECT_EQ(Log::lines()[1].text, std::string("java: ") + kAds + ".bannerHeight ()Ljava/lang/String; ()");
}

TEST_F(JavaBridgeTest, CallsThatDoNotMatchTheSignatureAreRefused) {
    auto rec = JavaBridge::installRecorder();
    JavaMethodInfo t;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(t, kAds, "showRectangleBanner", "(I)V"));
    t.env->callStaticVoidMethod(t.classID, t.methodID);  // the int is missing
    EXPECT_EQ(t.env->callStaticStringMethod(t.classID, t.methodID), 0u);
    t.env->deleteLocalRef(t.classID);
    t.env->callStaticVoidMethod(t.classID, t.methodID, 4);  // the class reference is gone
    EXPECT_TRUE(rec->calls().empty());
    EXPECT_EQ(Log::lines().size(), 3u);

    for (const char* sig : {"", "()", "(I", "I)V", "(Q)V", "(L;)V", "()VV", "(Ljava/lang/String)V"}) {
        SCOPED_TRACE(sig);
        EXPECT_FALSE(JavaBridge::getStaticMethodInfo(t, kAds, "m", sig));
    }
    EXPECT_TRUE(JavaBridge::getStaticMethodInfo(t, kAds, "m", "([ILjava/lang/String;F)[Ljava/lang/String;"));
    t.env->deleteLocalRef(t.classID);
}

TEST(JavaAnswers, WholeNumbersOnly) {
    struct Case {
        const char* text;
        int whole;    // wholeNumberOrZero
        int leading;  // leadingNumberOrZero
    };
    const Case cases[] = {
        {"96", 96, 96},
        {"0", 0, 0},
        {"-12", -12, -12},
        {"+7", 7, 7},
        {"", 0, 0},
        {"abc", 0, 0},
        {"12x", 0, 12},
        {"  50", 0, 50},
        {"50 ", 0, 50},
        {"5 0", 0, 5},
        {"-", 0, 0},
        {"x12", 0, 0},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"2147483648", 0, 0},
        {"99999999999999999999999", 0, 0},
        {"1.5", 0, 1},
        {"0x10", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wholeNumberOrZero(c.text), c.whole);
        EXPECT_EQ(leadingNumberOrZero(c.text), c.leading);
    }
}
