#pragma once
// The engine's JNI support: keeps the Java VM the load hook hands over, gives
// each thread its environment (attaching it on first use; an attached thread
// stays attached) and looks up static methods by class path, name and
// signature. A failed lookup answers false, leaves no reference and no pending
// exception behind, so the caller simply skips the call.
//
// Typical use:
//     JniStaticMethod m;
//     if (JniSupport::getStaticMethodInfo(m, "a/b/C", "name", "(Ljava/lang/String;)V")) {
//         jni::jstring s = m.env->NewStringUTF(text);
//         m.env->CallStaticVoidMethod(m.classID, m.methodID, s);
//         m.env->DeleteLocalRef(s);
//         m.release();
//     }
#include <string>

#include "platform/Jni.h"

namespace platform {

struct JniStaticMethod {
    jni::JNIEnv* env = nullptr;
    jni::jclass classID = nullptr;  // a local reference, freed by release()
    jni::jmethodID methodID = nullptr;

    void release();
};

class JniSupport {
  public:
    // Thread-safe; null clears it.
    static void setJavaVM(jni::JavaVM* vm);
    static jni::JavaVM* getJavaVM();

    // The calling thread's environment, attaching it when needed; null
    // without a VM.
    static jni::JNIEnv* getEnv();

    static bool getStaticMethodInfo(JniStaticMethod& info, const char* classPath, const char* methodName,
                                    const char* signature);

    // The text of a Java string ("" for null); its characters are released.
    static std::string jstringToString(jni::JNIEnv* env, jni::jstring text);
    // A Java string from UTF-8 (never null for a non-null env).
    static jni::jstring newString(jni::JNIEnv* env, const std::string& text);

    // True when an exception was pending; it is logged and cleared.
    static bool clearPendingException(jni::JNIEnv* env);
};

}  // namespace platform
