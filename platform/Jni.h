#pragma once
// Our own minimal declarations of the Java bridge: the value and reference
// types and only the environment and VM calls this client makes (class, method
// and field lookup; static and instance calls returning void, boolean, int or
// an object; strings and byte arrays; local and global references; pending
// exceptions; native registration). There is no JDK here: every call is
// served by the in-process fake Java world (platform::FakeJvm), which also
// counts misuse a real VM would punish (stale references, calls with an
// exception pending, the wrong call flavour for a signature).
#include <cstdarg>
#include <cstdint>

namespace platform {
class FakeJvm;
}

namespace jni {

using jint = int32_t;
using jlong = int64_t;
using jbyte = int8_t;
using jboolean = uint8_t;
using jchar = uint16_t;
using jshort = int16_t;
using jfloat = float;
using jdouble = double;
using jsize = jint;

constexpr jboolean JNI_FALSE = 0;
constexpr jboolean JNI_TRUE = 1;

constexpr jint JNI_OK = 0;
constexpr jint JNI_ERR = -1;
constexpr jint JNI_EDETACHED = -2;
constexpr jint JNI_EVERSION = -3;

constexpr jint JNI_VERSION_1_4 = 0x00010004;  // 65540, what the load hook answers
constexpr jint JNI_VERSION_1_6 = 0x00010006;

// Reference types. They carry no data: a reference is a handle the fake world
// resolves, so a deleted or made-up one is caught instead of read.
class _jobject {};
class _jclass : public _jobject {};
class _jthrowable : public _jobject {};
class _jstring : public _jobject {};
class _jarray : public _jobject {};
class _jbyteArray : public _jarray {};

using jobject = _jobject*;
using jclass = _jclass*;
using jthrowable = _jthrowable*;
using jstring = _jstring*;
using jarray = _jarray*;
using jbyteArray = _jbyteArray*;

// Defined by the fake world.
struct _jmethodID;
struct _jfieldID;
using jmethodID = _jmethodID*;
using jfieldID = _jfieldID*;

union jvalue {
    jboolean z;
    jbyte b;
    jchar c;
    jshort s;
    jint i;
    jlong j;
    jfloat f;
    jdouble d;
    jobject l;
};

// One entry of RegisterNatives.
struct NativeMethod {
    const char* name;
    const char* signature;
    void* fnPtr;
};

class JavaVM;

// The per-thread environment. Obtain it from JavaVM::AttachCurrentThread or
// GetEnv; never share one between threads.
class JNIEnv {
  public:
    jint GetVersion();
    jint GetJavaVM(JavaVM** vm);

    // Lookups answer null (and leave a NoClassDefFoundError, NoSuchMethodError
    // or NoSuchFieldError pending) when the class or member does not exist.
    jclass FindClass(const char* path);
    jclass GetObjectClass(jobject object);
    jmethodID GetMethodID(jclass cls, const char* name, const char* signature);
    jmethodID GetStaticMethodID(jclass cls, const char* name, const char* signature);
    jfieldID GetFieldID(jclass cls, const char* name, const char* signature);

    jobject NewObject(jclass cls, jmethodID constructor, ...);
    jobject NewObjectV(jclass cls, jmethodID constructor, va_list args);
    jobject NewObjectA(jclass cls, jmethodID constructor, const jvalue* args);

    void CallStaticVoidMethod(jclass cls, jmethodID method, ...);
    void CallStaticVoidMethodV(jclass cls, jmethodID method, va_list args);
    void CallStaticVoidMethodA(jclass cls, jmethodID method, const jvalue* args);
    jboolean CallStaticBooleanMethod(jclass cls, jmethodID method, ...);
    jboolean CallStaticBooleanMethodA(jclass cls, jmethodID method, const jvalue* args);
    jint CallStaticIntMethod(jclass cls, jmethodID method, ...);
    jint CallStaticIntMethodA(jclass cls, jmethodID method, const jvalue* args);
    jobject CallStaticObjectMethod(jclass cls, jmethodID method, ...);
    jobject CallStaticObjectMethodA(jclass cls, jmethodID method, const jvalue* args);

    void CallVoidMethod(jobject object, jmethodID method, ...);
    void CallVoidMethodA(jobject object, jmethodID method, const jvalue* args);
    jboolean CallBooleanMethod(jobject object, jmethodID method, ...);
    jboolean CallBooleanMethodA(jobject object, jmethodID method, const jvalue* args);
    jint CallIntMethod(jobject object, jmethodID method, ...);
    jint CallIntMethodA(jobject object, jmethodID method, const jvalue* args);
    jobject CallObjectMethod(jobject object, jmethodID method, ...);
    jobject CallObjectMethodA(jobject object, jmethodID method, const jvalue* args);

    jobject GetObjectField(jobject object, jfieldID field);
    jboolean GetBooleanField(jobject object, jfieldID field);
    jint GetIntField(jobject object, jfieldID field);
    jlong GetLongField(jobject object, jfieldID field);
    jfloat GetFloatField(jobject object, jfieldID field);
    jdouble GetDoubleField(jobject object, jfieldID field);

    // Texts are UTF-8. NewStringUTF(null) answers null.
    jstring NewStringUTF(const char* text);
    jsize GetStringUTFLength(jstring text);
    // A copy that must be handed back with ReleaseStringUTFChars.
    const char* GetStringUTFChars(jstring text, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring text, const char* chars);

    jbyteArray NewByteArray(jsize length);
    jsize GetArrayLength(jarray array);
    void SetByteArrayRegion(jbyteArray array, jsize start, jsize length, const jbyte* bytes);
    void GetByteArrayRegion(jbyteArray array, jsize start, jsize length, jbyte* bytes);

    void DeleteLocalRef(jobject object);
    jobject NewGlobalRef(jobject object);
    void DeleteGlobalRef(jobject object);
    jobject NewLocalRef(jobject object);

    jboolean ExceptionCheck();
    // A new local reference to the pending exception, or null.
    jthrowable ExceptionOccurred();
    void ExceptionClear();
    // Logs the pending exception and clears it.
    void ExceptionDescribe();
    jint ThrowNew(jclass cls, const char* message);

    jint RegisterNatives(jclass cls, const NativeMethod* methods, jint count);

  private:
    friend class platform::FakeJvm;
    explicit JNIEnv(platform::FakeJvm* jvm) : m_jvm(jvm) {}
    JNIEnv(const JNIEnv&) = delete;
    JNIEnv& operator=(const JNIEnv&) = delete;

    platform::FakeJvm* m_jvm;
};

class JavaVM {
  public:
    // Attaching an attached thread gives its environment again.
    jint AttachCurrentThread(JNIEnv** env, void* args);
    jint DetachCurrentThread();
    // JNI_EDETACHED (and *env null) when the calling thread is not attached.
    jint GetEnv(void** env, jint version);

  private:
    friend class platform::FakeJvm;
    explicit JavaVM(platform::FakeJvm* jvm) : m_jvm(jvm) {}
    JavaVM(const JavaVM&) = delete;
    JavaVM& operator=(const JavaVM&) = delete;

    platform::FakeJvm* m_jvm;
};

}  // namespace jni
