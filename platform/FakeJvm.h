#pragma once
// The in-process fake Java world behind our JNI declarations. It plays what
// the phone's VM would: classes by path with static methods, constructors,
// instance methods and fields given as C++ callables; objects (strings, byte
// arrays, the collections java/util/Vector, ArrayList and HashMap, enum
// constants with getEnum/val); per-thread environments with exact local
// reference counts; global references; pending exceptions; and natives found
// by their JNI names (registered, or exported symbols of the process).
//
// Unknown classes, methods and fields look up as null with the matching error
// pending, so code that skips a call on a failed lookup can be tested for real.
// Things a real VM would punish (a stale or foreign-thread reference, a call
// with an exception pending, the wrong call flavour, more than the local
// reference capacity) are logged and counted as misuse instead of crashing.
//
// Thread-safe. Callables run without the world's lock held, so they may call
// back through JNI.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/JavaClass.h"
#include "platform/JavaObject.h"
#include "platform/Jni.h"

namespace platform {

class FakeJvm {
  public:
    // A real VM's local reference table holds this many per thread.
    static constexpr size_t kLocalRefCapacity = 512;

    FakeJvm();
    ~FakeJvm();
    FakeJvm(const FakeJvm&) = delete;
    FakeJvm& operator=(const FakeJvm&) = delete;

    jni::JavaVM* vm() { return &m_vm; }

    // Classes. Defining a class that exists returns it unchanged; a missing
    // super class is defined as a plain one.
    JavaClass& defineClass(const std::string& path, const std::string& superPath = "java/lang/Object");
    // An enum class: static getEnum(I) answers one constant per value, whose
    // val()I gives the value back.
    JavaClass& defineEnum(const std::string& path);
    JavaClass* findClass(const std::string& path) const;
    // Shorthand for defineClass(path).addStatic(...).
    void registerStatic(const std::string& path, const std::string& name, const std::string& signature,
                        JavaMethodFn fn);

    // Objects made by the Java side (fakes, tests).
    JavaRef newObject(const std::string& classPath);
    JavaRef newString(const std::string& text);
    JavaRef newList(const std::string& classPath, std::vector<JavaValue> elements);  // Vector or ArrayList
    JavaRef enumConstant(const std::string& enumPath, int32_t value);
    JavaRef newThrowable(const std::string& classPath, const std::string& message);
    // Reads under the world's lock (objects may be shared with other threads).
    JavaValue getField(const JavaRef& object, const std::string& name) const;
    void setField(const JavaRef& object, const std::string& name, JavaValue value);
    std::string textOf(const JavaRef& object) const;  // "" unless a string
    std::vector<JavaValue> elementsOf(const JavaRef& object) const;
    std::vector<std::pair<std::string, std::string>> entriesOf(const JavaRef& object) const;  // texts
    std::vector<uint8_t> bytesOf(const JavaRef& object) const;
    int32_t enumValueOf(const JavaRef& object) const;

    // Threads. Attach gives the calling thread its environment (once made, the
    // same one); detach frees the thread's remaining local references.
    jni::JNIEnv* attachCurrentThread();
    void detachCurrentThread();
    jni::JNIEnv* currentEnv() const;  // null when not attached

    // References held by the calling thread / another thread / globally.
    size_t localRefCount() const;
    size_t localRefCount(std::thread::id thread) const;
    size_t globalRefCount() const;
    // Texts handed out by GetStringUTFChars and not yet released.
    size_t outstandingUtfChars() const;
    // A local reference for the calling thread (the Java side passing an object).
    jni::jobject newLocalRef(const JavaRef& object);
    JavaRef resolve(jni::jobject ref) const;

    // Exceptions on the calling thread.
    void raise(const std::string& exceptionClass, const std::string& message);
    bool exceptionPending() const;
    // "class: message" of the pending exception, or "".
    std::string pendingException() const;
    void clearException();

    // Misuse a real VM would not forgive.
    size_t misuseCount() const;
    std::vector<std::string> misuses() const;
    size_t localRefOverflows() const;

    // Natives. A registered function wins; otherwise the process's exported
    // symbol of the JNI name is used. Null when neither exists.
    void registerNative(const std::string& classPath, const std::string& name, void* fn);
    void* findNative(const std::string& classPath, const std::string& name) const;
    // "Java_" + the mangled class path + "_" + the mangled method name.
    static std::string nativeSymbolName(const std::string& classPath, const std::string& name);

    // The Java side calling a native: references made on this thread while the
    // frame lives are freed when it ends, as a VM does when a native returns.
    class NativeFrame {
      public:
        explicit NativeFrame(FakeJvm& jvm);
        ~NativeFrame();
        NativeFrame(const NativeFrame&) = delete;
        NativeFrame& operator=(const NativeFrame&) = delete;

        jni::JNIEnv* env() const { return m_env; }
        jni::jobject arg(const JavaRef& object) { return m_jvm.newLocalRef(object); }
        jni::jstring string(const std::string& text);
        jni::jstring nullString() { return nullptr; }
        jni::jclass classRef(const std::string& path);

      private:
        FakeJvm& m_jvm;
        jni::JNIEnv* m_env;
        uint64_t m_frame;
        size_t m_baseline;
        size_t m_savedPeak;
    };
    // The most local references any native frame held beyond its arguments'
    // baseline (what a long result list would push against the capacity).
    size_t maxNativeFrameLocalRefs() const;

  private:
    friend class jni::JNIEnv;
    friend class jni::JavaVM;

    enum class HandleKind { Object, Class, String, ByteArray, Throwable };
    struct Slot {
        JavaRef object;
        bool global = false;
        std::thread::id owner;
        uint64_t frame = 0;
        HandleKind kind = HandleKind::Object;
    };
    struct ThreadState {
        jni::JNIEnv* env = nullptr;  // owned
        bool attached = false;
        size_t localRefs = 0;
        size_t peak = 0;
        std::vector<uint64_t> frames;
        JavaRef pending;
    };

    // All below expect m_mutex held.
    ThreadState& state();
    const ThreadState* findState(std::thread::id id) const;
    jni::_jobject* makeRef(const JavaRef& object, bool global);
    JavaRef resolveLocked(jni::jobject ref, const char* call) const;
    JavaClass* classOfRef(jni::jobject ref, const char* call) const;
    void misuse(const std::string& what) const;
    void raiseLocked(const std::string& exceptionClass, const std::string& message);
    JavaClass& defineLocked(const std::string& path, const std::string& superPath, JavaObject::Kind kind);
    JavaRef newStringLocked(const std::string& text);
    void checkNoPending(const char* call);
    void freeSlot(jni::_jobject* handle, const Slot& slot);
    // Argument i of a call, of this signature letter, from the va_list form
    // or the array form (an object resolved).
    JavaValue argumentLocked(char type, size_t i, va_list* vargs, const jni::jvalue* aargs, const char* call);

    // JNI entry points used by jni::JNIEnv (take the lock themselves).
    jni::jclass jniFindClass(const char* path);
    jni::jclass jniGetObjectClass(jni::jobject object);
    jni::jmethodID jniGetMethod(jni::jclass cls, const char* name, const char* signature, bool isStatic);
    jni::jfieldID jniGetField(jni::jclass cls, const char* name, const char* signature);
    // Decodes the arguments by the method's signature and runs it.
    JavaValue jniInvoke(jni::JNIEnv* env, jni::jobject target, jni::jmethodID method, char flavour,
                        bool isStatic, va_list* vargs, const jni::jvalue* aargs);
    jni::jobject jniNewObject(jni::JNIEnv* env, jni::jclass cls, jni::jmethodID ctor, va_list* vargs,
                              const jni::jvalue* aargs);
    JavaValue jniGetFieldValue(jni::jobject object, jni::jfieldID field, char kind);
    jni::jobject jniLocalResult(const JavaValue& value);
    jni::jstring jniNewString(const char* text);
    jni::jsize jniStringLength(jni::jstring text);
    const char* jniStringChars(jni::jstring text);
    void jniReleaseChars(jni::jstring text, const char* chars);
    jni::jbyteArray jniNewByteArray(jni::jsize length);
    jni::jsize jniArrayLength(jni::jarray array);
    void jniByteRegion(jni::jbyteArray array, jni::jsize start, jni::jsize length, jni::jbyte* bytes,
                       bool write);
    void jniDeleteRef(jni::jobject ref, bool global);
    jni::jobject jniNewRef(jni::jobject ref, bool global);
    jni::jthrowable jniExceptionOccurred();
    void jniThrowNew(jni::jclass cls, const char* message);
    jni::jint jniRegisterNatives(jni::jclass cls, const jni::NativeMethod* methods, jni::jint count);
    jni::jint jniGetEnv(void** env);
    void defineBuiltins();

    jni::JavaVM m_vm;
    mutable std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<JavaClass>> m_classes;
    std::map<std::string, std::map<int32_t, JavaRef>> m_enumConstants;
    std::unordered_map<jni::_jobject*, Slot> m_slots;
    std::unordered_map<std::thread::id, ThreadState> m_threads;
    std::map<std::string, void*> m_natives;  // class path + "." + name
    std::unordered_map<const char*, size_t> m_utfChars;
    uint64_t m_nextFrame = 1;
    size_t m_globalRefs = 0;
    size_t m_maxFramePeak = 0;
    size_t m_overflows = 0;
    mutable std::vector<std::string> m_misuses;
};

}  // namespace platform
