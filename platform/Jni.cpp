// The JNI calls forward to the fake Java world that owns the environment.
#include "platform/Jni.h"

#include <string>

#include "Trace.h"
#include "platform/FakeJvm.h"

namespace jni {

namespace {
template <typename T>
T asInt(const platform::JavaValue& v) {
    return static_cast<T>(v.integer);
}
}  // namespace

jint JNIEnv::GetVersion() {
    return JNI_VERSION_1_6;
}

jint JNIEnv::GetJavaVM(JavaVM** vm) {
    *vm = m_jvm->vm();
    return JNI_OK;
}

jclass JNIEnv::FindClass(const char* path) {
    return m_jvm->jniFindClass(path);
}

jclass JNIEnv::GetObjectClass(jobject object) {
    return m_jvm->jniGetObjectClass(object);
}

jmethodID JNIEnv::GetMethodID(jclass cls, const char* name, const char* signature) {
    return m_jvm->jniGetMethod(cls, name, signature, false);
}

jmethodID JNIEnv::GetStaticMethodID(jclass cls, const char* name, const char* signature) {
    return m_jvm->jniGetMethod(cls, name, signature, true);
}

jfieldID JNIEnv::GetFieldID(jclass cls, const char* name, const char* signature) {
    return m_jvm->jniGetField(cls, name, signature);
}

jobject JNIEnv::NewObject(jclass cls, jmethodID constructor, ...) {
    va_list args;
    va_start(args, constructor);
    jobject result = m_jvm->jniNewObject(this, cls, constructor, &args, nullptr);
    va_end(args);
    return result;
}

jobject JNIEnv::NewObjectV(jclass cls, jmethodID constructor, va_list args) {
    va_list copy;
    va_copy(copy, args);
    jobject result = m_jvm->jniNewObject(this, cls, constructor, &copy, nullptr);
    va_end(copy);
    return result;
}

jobject JNIEnv::NewObjectA(jclass cls, jmethodID constructor, const jvalue* args) {
    return m_jvm->jniNewObject(this, cls, constructor, nullptr, args);
}

// Each variadic call decodes its arguments by the method's signature.
#define ZOV_JNI_VARIADIC(target, flavour, isStatic)                                                         \
    va_list args;                                                                                           \
    va_start(args, method);                                                                                 \
    platform::JavaValue result = m_jvm->jniInvoke(this, target, method, flavour, isStatic, &args, nullptr); \
    va_end(args)

void JNIEnv::CallStaticVoidMethod(jclass cls, jmethodID method, ...) {
    ZOV_JNI_VARIADIC(cls, 'V', true);
    (void)result;
}

void JNIEnv::CallStaticVoidMethodV(jclass cls, jmethodID method, va_list args) {
    va_list copy;
    va_copy(copy, args);
    m_jvm->jniInvoke(this, cls, method, 'V', true, &copy, nullptr);
    va_end(copy);
}

void JNIEnv::CallStaticVoidMethodA(jclass cls, jmethodID method, const jvalue* args) {
    m_jvm->jniInvoke(this, cls, method, 'V', true, nullptr, args);
}

jboolean JNIEnv::CallStaticBooleanMethod(jclass cls, jmethodID method, ...) {
    ZOV_JNI_VARIADIC(cls, 'Z', true);
    return result.integer != 0 ? JNI_TRUE : JNI_FALSE;
}

jboolean JNIEnv::CallStaticBooleanMethodA(jclass cls, jmethodID method, const jvalue* args) {
    return m_jvm->jniInvoke(this, cls, method, 'Z', true, nullptr, args).integer != 0 ? JNI_TRUE : JNI_FALSE;
}

jint JNIEnv::CallStaticIntMethod(jclass cls, jmethodID method, ...) {
    ZOV_JNI_VARIADIC(cls, 'I', true);
    return asInt<jint>(result);
}

jint JNIEnv::CallStaticIntMethodA(jclass cls, jmethodID method, const jvalue* args) {
    return asInt<jint>(m_jvm->jniInvoke(this, cls, method, 'I', true, nullptr, args));
}

jobject JNIEnv::CallStaticObjectMethod(jclass cls, jmethodID method, ...) {
    ZOV_JNI_VARIADIC(cls, 'L', true);
    return m_jvm->jniLocalResult(result);
}

jobject JNIEnv::CallStaticObjectMethodA(jclass cls, jmethodID method, const jvalue* args) {
    return m_jvm->jniLocalResult(m_jvm->jniInvoke(this, cls, method, 'L', true, nullptr, args));
}

void JNIEnv::CallVoidMethod(jobject object, jmethodID method, ...) {
    ZOV_JNI_VARIADIC(object, 'V', false);
    (void)result;
}

void JNIEnv::CallVoidMethodA(jobject object, jmethodID method, const jvalue* args) {
    m_jvm->jniInvoke(this, object, method, 'V', false, nullptr, args);
}

jboolean JNIEnv::CallBooleanMethod(jobject object, jmethodID method, ...) {
    ZOV_JNI_VARIADIC(object, 'Z', false);
    return result.integer != 0 ? JNI_TRUE : JNI_FALSE;
}

jboolean JNIEnv::CallBooleanMethodA(jobject object, jmethodID method, const jvalue* args) {
    return m_jvm->jniInvoke(this, object, method, 'Z', false, nullptr, args).integer != 0 ? JNI_TRUE
                                                                                          : JNI_FALSE;
}

jint JNIEnv::CallIntMethod(jobject object, jmethodID method, ...) {
    ZOV_JNI_VARIADIC(object, 'I', false);
    return asInt<jint>(result);
}

jint JNIEnv::CallIntMethodA(jobject object, jmethodID method, const jvalue* args) {
    return asInt<jint>(m_jvm->jniInvoke(this, object, method, 'I', false, nullptr, args));
}

jobject JNIEnv::CallObjectMethod(jobject object, jmethodID method, ...) {
    ZOV_JNI_VARIADIC(object, 'L', false);
    return m_jvm->jniLocalResult(result);
}

jobject JNIEnv::CallObjectMethodA(jobject object, jmethodID method, const jvalue* args) {
    return m_jvm->jniLocalResult(m_jvm->jniInvoke(this, object, method, 'L', false, nullptr, args));
}

#undef ZOV_JNI_VARIADIC

jobject JNIEnv::GetObjectField(jobject object, jfieldID field) {
    return m_jvm->jniLocalResult(m_jvm->jniGetFieldValue(object, field, 'L'));
}

jboolean JNIEnv::GetBooleanField(jobject object, jfieldID field) {
    return m_jvm->jniGetFieldValue(object, field, 'Z').integer != 0 ? JNI_TRUE : JNI_FALSE;
}

jint JNIEnv::GetIntField(jobject object, jfieldID field) {
    return asInt<jint>(m_jvm->jniGetFieldValue(object, field, 'I'));
}

jlong JNIEnv::GetLongField(jobject object, jfieldID field) {
    return m_jvm->jniGetFieldValue(object, field, 'J').integer;
}

jfloat JNIEnv::GetFloatField(jobject object, jfieldID field) {
    return static_cast<jfloat>(m_jvm->jniGetFieldValue(object, field, 'F').real);
}

jdouble JNIEnv::GetDoubleField(jobject object, jfieldID field) {
    return m_jvm->jniGetFieldValue(object, field, 'D').real;
}

jstring JNIEnv::NewStringUTF(const char* text) {
    return m_jvm->jniNewString(text);
}

jsize JNIEnv::GetStringUTFLength(jstring text) {
    return m_jvm->jniStringLength(text);
}

const char* JNIEnv::GetStringUTFChars(jstring text, jboolean* isCopy) {
    if (isCopy) {
        *isCopy = JNI_TRUE;
    }
    return m_jvm->jniStringChars(text);
}

void JNIEnv::ReleaseStringUTFChars(jstring text, const char* chars) {
    m_jvm->jniReleaseChars(text, chars);
}

jbyteArray JNIEnv::NewByteArray(jsize length) {
    return m_jvm->jniNewByteArray(length);
}

jsize JNIEnv::GetArrayLength(jarray array) {
    return m_jvm->jniArrayLength(array);
}

void JNIEnv::SetByteArrayRegion(jbyteArray array, jsize start, jsize length, const jbyte* bytes) {
    m_jvm->jniByteRegion(array, start, length, const_cast<jbyte*>(bytes), true);
}

void JNIEnv::GetByteArrayRegion(jbyteArray array, jsize start, jsize length, jbyte* bytes) {
    m_jvm->jniByteRegion(array, start, length, bytes, false);
}

void JNIEnv::DeleteLocalRef(jobject object) {
    m_jvm->jniDeleteRef(object, false);
}

jobject JNIEnv::NewGlobalRef(jobject object) {
    return m_jvm->jniNewRef(object, true);
}

void JNIEnv::DeleteGlobalRef(jobject object) {
    m_jvm->jniDeleteRef(object, true);
}

jobject JNIEnv::NewLocalRef(jobject object) {
    return m_jvm->jniNewRef(object, false);
}

jboolean JNIEnv::ExceptionCheck() {
    return m_jvm->exceptionPending() ? JNI_TRUE : JNI_FALSE;
}

jthrowable JNIEnv::ExceptionOccurred() {
    return m_jvm->jniExceptionOccurred();
}

void JNIEnv::ExceptionClear() {
    m_jvm->clearException();
}

void JNIEnv::ExceptionDescribe() {
    const std::string pending = m_jvm->pendingException();
    if (!pending.empty()) {
        TRACE("Java exception: %s", pending.c_str());
    }
    m_jvm->clearException();
}

jint JNIEnv::ThrowNew(jclass cls, const char* message) {
    m_jvm->jniThrowNew(cls, message);
    return JNI_OK;
}

jint JNIEnv::RegisterNatives(jclass cls, const NativeMethod* methods, jint count) {
    return m_jvm->jniRegisterNatives(cls, methods, count);
}

jint JavaVM::AttachCurrentThread(JNIEnv** env, void*) {
    *env = m_jvm->attachCurrentThread();
    return JNI_OK;
}

jint JavaVM::DetachCurrentThread() {
    m_jvm->detachCurrentThread();
    return JNI_OK;
}

jint JavaVM::GetEnv(void** env, jint version) {
    if (version > JNI_VERSION_1_6) {
        *env = nullptr;
        return JNI_EVERSION;
    }
    return m_jvm->jniGetEnv(env);
}

}  // namespace jni
