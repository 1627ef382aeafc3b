/*
 * Keeps one process-wide VM pointer and gets a per-thread environment from it on demand. A static
 * method lookup goes through that environment, so setJavaVM must have run first; it hands back a
 * class reference that the caller drops with release() on the same thread. The string helpers work
 * on an environment the caller already has.
 */
#include "platform/JniSupport.h"

#include <atomic>

#include "Trace.h"

namespace platform {

namespace {
std::atomic<jni::JavaVM*> g_vm{nullptr};
}

void JniStaticMethod::release() {
    // The handles are nulled afterwards, so a second release, or one after a failed lookup,
    // deletes nothing.
    if (env && classID) {
        env->DeleteLocalRef(classID);
    }
    classID = nullptr;
    methodID = nullptr;
}

void JniSupport::setJavaVM(jni::JavaVM* vm) {
    g_vm.store(vm);
}

jni::JavaVM* JniSupport::getJavaVM() {
    return g_vm.load();
}

jni::JNIEnv* JniSupport::getEnv() {
    jni::JavaVM* vm = g_vm.load();
    if (!vm) {
        TRACE("JniSupport: no Java VM");
        return nullptr;
    }
    void* env = nullptr;
    if (vm->GetEnv(&env, jni::JNI_VERSION_1_4) == jni::JNI_OK) {
        return static_cast<jni::JNIEnv*>(env);
    }
    // GetEnv fails on a thread the VM does not know yet; once attached here, the thread's later
    // calls return above.
    jni::JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(&attached, nullptr) != jni::JNI_OK) {
        TRACE("JniSupport: cannot attach the thread");
        return nullptr;
    }
    return attached;
}

bool JniSupport::getStaticMethodInfo(JniStaticMethod& info, const char* classPath, const char* methodName,
                                     const char* signature) {
    // Overwrites without releasing, so release an earlier result before reusing info.
    info = JniStaticMethod();
    jni::JNIEnv* env = getEnv();
    if (!env) {
        return false;
    }
    jni::jclass cls = env->FindClass(classPath);
    if (!cls) {
        TRACE("JniSupport: class %s not found", classPath);
        // FindClass leaves a Java exception pending when it fails, which would upset the caller's
        // next JNI calls.
        clearPendingException(env);
        return false;
    }
    jni::jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        TRACE("JniSupport: static method %s%s not found in %s", methodName, signature, classPath);
        clearPendingException(env);
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

std::string JniSupport::jstringToString(jni::JNIEnv* env, jni::jstring text) {
    if (!env || !text) {
        return std::string();
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        return std::string();
    }
    // Copied first, as chars is invalid once released.
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

jni::jstring JniSupport::newString(jni::JNIEnv* env, const std::string& text) {
    return env ? env->NewStringUTF(text.c_str()) : nullptr;
}

bool JniSupport::clearPendingException(jni::JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionDescribe();  // logs and clears
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    return true;
}

}  // namespace platform
