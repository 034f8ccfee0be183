#include "engine/platform/java_bridge.h"

#include <cctype>
#include <climits>
#include <optional>

#include "engine/base/log.h"

namespace engine {
namespace {

// A parsed signature: one letter per argument and one for the result, as the signature spells them
// for primitives, 'T' for java.lang.String and 'L' for any other object or array.
struct Shape {
    std::string args;
    char returns = 'V';
};

// Reads one field type at `i`; false when malformed.
bool fieldType(const std::string& sig, size_t& i, char& kind) {
    if (i >= sig.size()) return false;
    size_t start = i;
    while (i < sig.size() && sig[i] == '[')
        ++i;
    if (i >= sig.size()) return false;
    char c = sig[i];
    bool array = i > start;
    if (c == 'L') {
        size_t end = sig.find(';', i);
        if (end == std::string::npos || end == i + 1) return false;
        bool isString = !array && sig.compare(i, end - i + 1, "Ljava/lang/String;") == 0;
        kind = isString ? 'T' : 'L';
        i = end + 1;
        return true;
    }
    if (std::string("ZBCSIJFD").find(c) == std::string::npos) return false;
    kind = array ? 'L' : c;
    ++i;
    return true;
}

std::optional<Shape> parseSignature(const std::string& sig) {
    if (sig.size() < 3 || sig[0] != '(') return std::nullopt;
    Shape shape;
    size_t i = 1;
    while (i < sig.size() && sig[i] != ')') {
        char k;
        if (!fieldType(sig, i, k)) return std::nullopt;
        shape.args += k;
    }
    if (i >= sig.size()) return std::nullopt;
    ++i;
    if (i < sig.size() && sig[i] == 'V' && i + 1 == sig.size()) {
        shape.returns = 'V';
        return shape;
    }
    if (!fieldType(sig, i, shape.returns) || i != sig.size()) return std::nullopt;
    return shape;
}

std::string joinArgs(const std::vector<int>& args) {
    std::string out;
    for (size_t k = 0; k < args.size(); ++k) {
        if (k) out += ' ';
        out += std::to_string(args[k]);
    }
    return out;
}

struct BridgeState {
    JavaEnv env;
    std::shared_ptr<JavaBackend> backend = std::make_shared<LoggingJavaBackend>();
    JavaBridge::Observer observer;
};

BridgeState& state() {
    static BridgeState s;
    return s;
}

// Digits with an optional sign from `i`, as an int; nullopt when there are none or they overflow.
std::optional<int> readNumber(const std::string& t, size_t& i) {
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
    long long v = 0;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
        v = v * 10 + (t[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

std::string JavaCall::describe() const {
    std::string out = method + " " + signature;
    if (!args.empty()) {
        out += ' ';
        out += joinArgs(args);
    }
    return out;
}

// ---- back ends ---------------------------------------------------------------------------------

JavaValue LoggingJavaBackend::call(const JavaCall& c) {
    logTagged(LogPriority::Debug, "java", "java: %s.%s %s (%s)", c.classPath.c_str(), c.method.c_str(),
              c.signature.c_str(), joinArgs(c.args).c_str());
    return {};
}

bool RecordingJavaBackend::hasStaticMethod(const std::string& classPath, const std::string& method,
                                           const std::string&) {
    return !missing_.count(classPath) && !missing_.count(method);
}

JavaValue RecordingJavaBackend::call(const JavaCall& c) {
    calls_.push_back(c);
    auto it = answers_.find(c.method);
    return it != answers_.end() ? it->second : JavaValue{};
}

std::vector<std::string> RecordingJavaBackend::methods() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        out.push_back(c.method);
    return out;
}

void RecordingJavaBackend::setMissing(const std::string& name, bool missing) {
    if (missing) {
        missing_.insert(name);
    } else {
        missing_.erase(name);
    }
}

// ---- the environment ---------------------------------------------------------------------------

JavaClass JavaEnv::newClassRef(const std::string& classPath) {
    JavaObject ref = ++nextRef_;
    live_[ref] = classPath;
    return ref;
}

JavaString JavaEnv::newStringRef(std::string text) {
    JavaObject ref = ++nextRef_;
    live_[ref] = std::move(text);
    return ref;
}

void JavaEnv::deleteLocalRef(JavaObject ref) {
    if (ref) live_.erase(ref);
}

void JavaEnv::reset() {
    methods_.clear();
    live_.clear();
}

// The method behind an id when the call's shape (`intArgs` ints, result `returns`) matches its
// signature; a mismatch is the caller's fault and is logged rather than guessed at.
const JavaEnv::Method* JavaEnv::method(JavaClass cls, JavaMethodId m, char returns, size_t intArgs) const {
    if (m == 0 || m > methods_.size() || !live_.count(cls)) {
        logTagged(LogPriority::Error, "java", "java: call through a stale class reference or method id");
        return nullptr;
    }
    const Method& found = methods_[m - 1];
    auto shape = parseSignature(found.signature);
    if (!shape || shape->returns != returns || shape->args != std::string(intArgs, 'I')) {
        logTagged(LogPriority::Error, "java",
                  "java: %s %s called with %zu int argument(s) for a '%c' result; not called",
                  found.name.c_str(), found.signature.c_str(), intArgs, returns);
        return nullptr;
    }
    return &found;
}

JavaValue JavaEnv::invoke(const Method& m, std::vector<int> args) {
    // Copied before anything runs: the observer or back end may look up methods and move the table.
    JavaCall call{m.classPath, m.name, m.signature, std::move(args)};
    BridgeState& s = state();
    if (s.observer) s.observer(call);
    // Held for the call, so a back end replaced from inside the observer or the call stays alive.
    std::shared_ptr<JavaBackend> backend = s.backend;
    return backend->call(call);
}

void JavaEnv::callStaticVoidMethod(JavaClass cls, JavaMethodId m) {
    if (const Method* f = method(cls, m, 'V', 0)) invoke(*f, {});
}

void JavaEnv::callStaticVoidMethod(JavaClass cls, JavaMethodId m, int a) {
    if (const Method* f = method(cls, m, 'V', 1)) invoke(*f, {a});
}

void JavaEnv::callStaticVoidMethod(JavaClass cls, JavaMethodId m, int a, int b, int c, int d) {
    if (const Method* f = method(cls, m, 'V', 4)) invoke(*f, {a, b, c, d});
}

bool JavaEnv::callStaticBooleanMethod(JavaClass cls, JavaMethodId m) {
    const Method* f = method(cls, m, 'Z', 0);
    return f ? invoke(*f, {}).z : false;
}

int JavaEnv::callStaticIntMethod(JavaClass cls, JavaMethodId m) {
    const Method* f = method(cls, m, 'I', 0);
    return f ? invoke(*f, {}).i : 0;
}

JavaString JavaEnv::callStaticStringMethod(JavaClass cls, JavaMethodId m) {
    const Method* f = method(cls, m, 'T', 0);
    return f ? newStringRef(invoke(*f, {}).s) : 0;
}

// ---- the bridge --------------------------------------------------------------------------------

bool JavaBridge::getStaticMethodInfo(JavaMethodInfo& info, const std::string& classPath,
                                     const std::string& method, const std::string& signature) {
    info = {};
    if (classPath.empty() || method.empty() || !parseSignature(signature)) {
        logTagged(LogPriority::Error, "java", "java: bad look-up %s.%s %s", classPath.c_str(), method.c_str(),
                  signature.c_str());
        return false;
    }
    BridgeState& s = state();
    if (!s.backend->hasStaticMethod(classPath, method, signature)) return false;
    JavaEnv& env = s.env;
    JavaMethodId id = 0;
    for (size_t k = 0; k < env.methods_.size() && !id; ++k) {
        const auto& m = env.methods_[k];
        if (m.classPath == classPath && m.name == method && m.signature == signature) id = k + 1;
    }
    if (!id) {
        env.methods_.push_back({classPath, method, signature});
        id = env.methods_.size();
    }
    info.env = &env;
    info.classID = env.newClassRef(classPath);
    info.methodID = id;
    return true;
}

std::string JavaBridge::javaStringToString(JavaString str) {
    auto& live = state().env.live_;
    auto it = live.find(str);
    return it != live.end() ? it->second : std::string();
}

JavaEnv& JavaBridge::env() {
    return state().env;
}

void JavaBridge::setBackend(std::shared_ptr<JavaBackend> backend) {
    state().backend = backend ? std::move(backend) : std::make_shared<LoggingJavaBackend>();
}

JavaBackend& JavaBridge::backend() {
    return *state().backend;
}

std::shared_ptr<RecordingJavaBackend> JavaBridge::installRecorder() {
    auto r = std::make_shared<RecordingJavaBackend>();
    setBackend(r);
    return r;
}

void JavaBridge::setObserver(Observer observer) {
    state().observer = std::move(observer);
}

void JavaBridge::reset() {
    BridgeState& s = state();
    s.backend = std::make_shared<LoggingJavaBackend>();
    s.observer = nullptr;
    s.env.reset();
}

// ---- reading answers ---------------------------------------------------------------------------

int wholeNumberOrZero(const std::string& text) {
    size_t i = 0;
    auto v = readNumber(text, i);
    return v && i == text.size() ? *v : 0;
}

int leadingNumberOrZero(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return readNumber(text, i).value_or(0);
}

}  // namespace engine
