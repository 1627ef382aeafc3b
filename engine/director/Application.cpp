/*
 * Holds the process's application pointer and handles each creation of the GL surface.
 * `nativeInit` asks the director whether a GL view exists: if so, it reloads GL resources and
 * returns without touching the application; if not, it sets the frame size, then makes and runs
 * the application.
 */
#include "engine/director/Application.h"

#include "engine/core/EngineLog.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/render/ShaderCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace {
Application* g_application = nullptr;
unsigned g_contextReloads = 0;
}  // namespace

Application* Application::getInstance() {
    return g_application;
}

Application::Application() {
    if (g_application == nullptr) {
        g_application = this;
    }
}

Application::~Application() {
    // An application that was not the registered one must not clear the pointer to the one that
    // is.
    if (g_application == this) {
        g_application = nullptr;
    }
}

int Application::run() {
    return applicationDidFinishLaunching() ? 0 : 1;
}

unsigned Application::getContextReloadCount() {
    return g_contextReloads;
}

void Application::nativeInit(int width, int height, const std::function<Application*()>& makeApplication,
                             const std::function<void()>& afterReload) {
    Director* director = Director::getInstance();
    if (director->hasOpenGLView()) {
        // The GL context was lost and made again while the process lived.
        // Primitive drawing and the GL state cache hold nothing here; shaders
        // and textures are made again from their sources.
        ++g_contextReloads;
        ShaderCache::getInstance()->reloadDefaultShaders();
        // Without a texture cache there is nothing to reload, so none is created for it.
        if (TextureCache* cache = TextureCache::getInstanceIfExists()) {
            cache->reloadAllTextures();
        }
        if (afterReload) {
            afterReload();
        }
        // Posted after the reloads, so observers find shaders and textures already remade. The
        // null object means that observers limited to a sender are not called.
        NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
        director->setGLDefaultValues();
        return;
    }
    if (width <= 0 || height <= 0) {
        EngineLog::log("native init with a surface of %d x %d ignored", width, height);
        return;
    }
    director->getOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // Calling an empty `std::function` would throw, so a missing factory is treated like one that
    // returns null.
    Application* application = makeApplication ? makeApplication() : nullptr;
    if (application == nullptr) {
        EngineLog::log("native init: no application to run");
        return;
    }
    application->run();
}

}  // namespace engine
