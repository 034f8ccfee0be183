// The application delegate the platform talks to: the game derives from it and the platform side
// (the desktop main here) calls its launch, background and foreground call-backs.
#pragma once

namespace engine {

// The drawing surface the game asks for before its view is made.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The delegate alive at the moment, or null.
    static Application* instance();

    // Hands the attributes to the view before it is created.
    virtual void initContextAttributes() {}
    // Builds the first scene; false means the game could not start.
    virtual bool launch() = 0;
    virtual void enterBackground() {}
    virtual void enterForeground() {}

    static void setContextAttributes(const ContextAttributes& a);
    static const ContextAttributes& contextAttributes();
};

}  // namespace engine
