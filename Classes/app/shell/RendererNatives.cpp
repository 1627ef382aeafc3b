// The natives of the engine's Java renderer "zov/engine/Renderer", exported
// under their JNI names. The renderer calls them on its GL thread, which is
// the engine's main thread: the surface's creation, the keys, the touches
// and the activity's lifecycle reach the engine and the game's application
// from here.
#include "AppDelegate.h"
#include "MovraThirdPlatform.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/Jni.h"

#define ZOV_JNI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The phone's key codes.
constexpr jni::jint kKeyBack = 4;
constexpr jni::jint kKeyMenu = 82;

engine::Application* application() {
    return engine::Application::getInstance();
}

}  // namespace

// Each time the GL surface is made: the first time the application is made
// and launched; after a lost context the engine reloads what GL held and the
// game goes back to its login screen (unless already on it or the start-up).
ZOV_JNI_EXPORT void Java_zov_engine_Renderer_nativeInit(jni::JNIEnv* /*env*/, jni::jclass /*cls*/,
                                                        jni::jint width, jni::jint height) {
    engine::Application::nativeInit(
        width, height, [] { return app::makeApplication(); }, [] { MovraThirdPlatform::exitToLoginLayer(); });
}

// True when a keypad delegate took the key; the activity handles the others.
ZOV_JNI_EXPORT jni::jboolean Java_zov_engine_Renderer_nativeKeyDown(jni::JNIEnv* /*env*/, jni::jclass /*cls*/,
                                                                    jni::jint key) {
    engine::KeypadDispatcher* keys = engine::Director::getInstance()->getKeypadDispatcher();
    bool handled = false;
    if (key == kKeyBack) {
        handled = keys->dispatchKeypadMSG(engine::KeypadDispatcher::BACK_CLICKED);
    } else if (key == kKeyMenu) {
        handled = keys->dispatchKeypadMSG(engine::KeypadDispatcher::MENU_CLICKED);
    }
    return handled ? jni::JNI_TRUE : jni::JNI_FALSE;
}

ZOV_JNI_EXPORT void Java_zov_engine_Renderer_nativeTouchesBegin(jni::JNIEnv* /*env*/, jni::jclass /*cls*/,
                                                                jni::jint id, jni::jfloat x, jni::jfloat y) {
    engine::TouchDispatcher::getInstance()->handleTouchBegan(id, x, y);
}

ZOV_JNI_EXPORT void Java_zov_engine_Renderer_nativeTouchesEnd(jni::JNIEnv* /*env*/, jni::jclass /*cls*/,
                                                              jni::jint id, jni::jfloat x, jni::jfloat y) {
    engine::TouchDispatcher::getInstance()->handleTouchEnded(id, x, y);
}

ZOV_JNI_EXPORT void Java_zov_engine_Renderer_nativeOnPause(jni::JNIEnv* /*env*/, jni::jclass /*cls*/) {
    if (engine::Application* app = application()) {
        app->applicationDidEnterBackground();
    }
}

ZOV_JNI_EXPORT void Java_zov_engine_Renderer_nativeOnResume(jni::JNIEnv* /*env*/, jni::jclass /*cls*/) {
    if (engine::Application* app = application()) {
        app->applicationWillEnterForeground();
    }
}

// The window losing the focus (a call, the notification shade) and getting
// it back.
ZOV_JNI_EXPORT void Java_zov_engine_Renderer_nativeOnWindowFocusChanged(jni::JNIEnv* /*env*/,
                                                                        jni::jclass /*cls*/,
                                                                        jni::jboolean hasFocus) {
    if (engine::Application* app = application()) {
        if (hasFocus != jni::JNI_FALSE) {
            app->applicationDidBecomeActive();
        } else {
            app->applicationWillResignActive();
        }
    }
}

ZOV_JNI_EXPORT void Java_zov_engine_Renderer_nativeOnLowMemory(jni::JNIEnv* /*env*/, jni::jclass /*cls*/) {
    if (engine::Application* app = application()) {
        app->applicationDidReceiveMemoryWarning();
    }
}

// The activity ends: the teardown runs and the application goes with it.
ZOV_JNI_EXPORT void Java_zov_engine_Renderer_nativeOnDestroy(jni::JNIEnv* /*env*/, jni::jclass /*cls*/) {
    if (engine::Application* app = application()) {
        app->applicationWillTerminate();
        delete app;
    }
}
