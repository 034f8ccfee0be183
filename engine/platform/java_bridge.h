// The bridge to the Java side of the platform, shaped like the Java native interface the game's
// advertising calls are written against: look up a static method by class path, method name and
// signature, call it through the environment in the method info with the arguments the signature
// names, turn a returned Java string into a native one, and delete the local class reference.
//
// No Java runs on the desktop. Calls go to a back end: the default one logs each call in one line and
// answers neutral values (false, 0, ""); tests install a RecordingJavaBackend that keeps the calls in
// order and answers what it is told. Whatever comes back is untrusted input (see wholeNumberOrZero).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Local references (a class, a returned string) and method ids, as the native interface hands them
// out; 0 is null.
using JavaObject = unsigned;
using JavaClass = JavaObject;
using JavaString = JavaObject;
using JavaMethodId = unsigned;

// A value coming back from Java; the field read is the one the signature's return type names.
struct JavaValue {
    bool z = false;
    int i = 0;
    std::string s;

    static JavaValue ofBool(bool v) { return {v, 0, {}}; }
    static JavaValue ofInt(int v) { return {false, v, {}}; }
    static JavaValue ofString(std::string v) { return {false, 0, std::move(v)}; }
};

// One call as it crossed the bridge.
struct JavaCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<int> args;

    // "METHOD SIGNATURE ARGS": "showRectangleBanner (I)V 4", "bannerAdTop ()V".
    std::string describe() const;
    bool operator==(const JavaCall&) const = default;
};

// What answers the calls: the desktop's logger, a test's recorder, or on a device the real runtime.
class JavaBackend {
public:
    virtual ~JavaBackend() = default;
    // Whether the class holds a static method of that name and signature.
    virtual bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) = 0;
    virtual JavaValue call(const JavaCall& call) = 0;
};

// The desktop's back end: every method exists, each call is one log line, answers are neutral.
class LoggingJavaBackend : public JavaBackend {
public:
    bool hasStaticMethod(const std::string&, const std::string&, const std::string&) override { return true; }
    JavaValue call(const JavaCall& call) override;
};

// The tests' back end: keeps every call in order and answers per method name ("bannerHeight" ->
// "96"); a method or class path marked missing makes the look-up fail, as on a build without the
// advertising service.
class RecordingJavaBackend : public JavaBackend {
public:
    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override;
    JavaValue call(const JavaCall& call) override;

    const std::vector<JavaCall>& calls() const { return calls_; }
    // The method names called, in order.
    std::vector<std::string> methods() const;
    void clear() { calls_.clear(); }

    void setAnswer(const std::string& method, JavaValue value) { answers_[method] = std::move(value); }
    void setAnswer(const std::string& method, const std::string& text) {
        setAnswer(method, JavaValue::ofString(text));
    }
    void setAnswer(const std::string& method, const char* text) {
        setAnswer(method, JavaValue::ofString(text));
    }
    // `name` is a method name or a class path.
    void setMissing(const std::string& name, bool missing = true);

private:
    std::vector<JavaCall> calls_;
    std::map<std::string, JavaValue> answers_;
    std::set<std::string> missing_;
};

// The per-thread environment the calls go through. Checks each call against the method's signature
// (a call with the wrong arguments is logged and not made) and counts the live local references so
// a forgotten delete shows up.
class JavaEnv {
public:
    void callStaticVoidMethod(JavaClass cls, JavaMethodId m);
    void callStaticVoidMethod(JavaClass cls, JavaMethodId m, int a);
    void callStaticVoidMethod(JavaClass cls, JavaMethodId m, int a, int b, int c, int d);
    bool callStaticBooleanMethod(JavaClass cls, JavaMethodId m);
    int callStaticIntMethod(JavaClass cls, JavaMethodId m);
    // A new local reference to the returned string (0 for a failed call); delete it when done.
    JavaString callStaticStringMethod(JavaClass cls, JavaMethodId m);
    void deleteLocalRef(JavaObject ref);

    // Local references handed out and not deleted yet.
    size_t liveLocalRefs() const { return live_.size(); }

private:
    friend class JavaBridge;
    struct Method {
        std::string classPath, name, signature;
    };
    JavaClass newClassRef(const std::string& classPath);
    JavaString newStringRef(std::string text);
    const Method* method(JavaClass cls, JavaMethodId m, char returns, size_t intArgs) const;
    JavaValue invoke(const Method& m, std::vector<int> args);
    void reset();

    std::vector<Method> methods_;             // a method id is its index + 1, stable like the real ones
    std::map<JavaObject, std::string> live_;  // a class's path or a string's text
    JavaObject nextRef_ = 0;
};

// A static method found by getStaticMethodInfo: the environment to call it through, the local class
// reference (delete it after the call) and the method id.
struct JavaMethodInfo {
    JavaEnv* env = nullptr;
    JavaClass classID = 0;
    JavaMethodId methodID = 0;
};

class JavaBridge {
public:
    // Finds the static method; false (and `info` left empty) when the class or method is missing or
    // the signature is malformed.
    static bool getStaticMethodInfo(JavaMethodInfo& info, const std::string& classPath,
                                    const std::string& method, const std::string& signature);
    // The text of a returned string; "" for a null or deleted reference.
    static std::string javaStringToString(JavaString s);
    static JavaEnv& env();

    // Null restores the logging back end. The bridge keeps a share of it.
    static void setBackend(std::shared_ptr<JavaBackend> backend);
    static JavaBackend& backend();
    // Installs a fresh recording back end and returns it (for tests).
    static std::shared_ptr<RecordingJavaBackend> installRecorder();
    // Called for every call made, before the back end answers (the headless runner prints them).
    using Observer = std::function<void(const JavaCall&)>;
    static void setObserver(Observer observer);
    // Restores the logging back end, drops the observer, forgets methods and references.
    static void reset();
};

// A whole decimal number, optionally signed, that fits an int, and nothing else; 0 otherwise ("",
// "abc", "12x", " 12", too large).
int wholeNumberOrZero(const std::string& text);
// A number read from the start of the text the way stream extraction reads one: leading white space
// skipped, an optional sign and digits, stopping at the first other character ("  50px" -> 50); 0
// when the text does not start with a number or the number does not fit an int.
int leadingNumberOrZero(const std::string& text);

}  // namespace engine
