#include "engine/platform/application.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
ContextAttributes g_attributes;
}  // namespace

Application::Application() {
    g_instance = this;
}

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::instance() {
    return g_instance;
}

void Application::setContextAttributes(const ContextAttributes& a) {
    g_attributes = a;
}
const ContextAttributes& Application::contextAttributes() {
    return g_attributes;
}

}  // namespace engine
