#pragma once
// A class of the fake Java world: its path ("java/util/Vector"), its super
// class, and the members a test or a fake gives it: static and instance
// methods as C++ callables keyed by name and JNI signature, constructors and
// declared fields. Instance methods and fields are found up the class chain.
// Define members before other threads use the class.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/JavaObject.h"
#include "platform/Jni.h"

namespace platform {

class FakeJvm;

// What a Java method receives: the decoded arguments (strings as objects
// whose text is readable), the object for instance methods, and a way to
// throw.
struct JavaCall {
    FakeJvm& jvm;
    jni::JNIEnv* env;
    const std::string& className;
    const std::string& method;
    const std::string& signature;
    JavaRef self;
    std::vector<JavaValue> args;
    bool raised = false;

    size_t count() const { return args.size(); }
    // A string argument's text; "" for null or a non-string.
    std::string text(size_t index) const;
    bool isNull(size_t index) const;
    int32_t integer(size_t index) const;
    int64_t longValue(size_t index) const;
    bool boolean(size_t index) const;
    double real(size_t index) const;
    JavaRef object(size_t index) const;
    // The method throws: the exception is pending on the calling thread when
    // the call returns, and the call's result reads as zero or null.
    void raise(const std::string& exceptionClass, const std::string& message);
};

using JavaMethodFn = std::function<JavaValue(JavaCall&)>;

}  // namespace platform

namespace jni {
struct _jmethodID {
    platform::JavaClass* owner;
    std::string name;
    std::string signature;
    bool isStatic;
    platform::JavaMethodFn fn;
};

struct _jfieldID {
    platform::JavaClass* owner;
    std::string name;
    std::string signature;
};
}  // namespace jni

namespace platform {

class JavaClass {
  public:
    JavaClass(std::string path, JavaClass* superclass, JavaObject::Kind instanceKind);
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;

    const std::string& path() const { return m_path; }
    JavaClass* superclass() const { return m_super; }
    // What NewObject makes for this class (a collection for Vector and the like).
    JavaObject::Kind instanceKind() const { return m_instanceKind; }
    bool isSubclassOf(const JavaClass* other) const;

    // Adding a member that exists replaces its callable.
    JavaClass& addStatic(const std::string& name, const std::string& signature, JavaMethodFn fn);
    JavaClass& addMethod(const std::string& name, const std::string& signature, JavaMethodFn fn);
    // "<init>" with the signature; the callable (optional) sets the new object up.
    JavaClass& addConstructor(const std::string& signature, JavaMethodFn fn = nullptr);
    JavaClass& addField(const std::string& name, const std::string& signature);

    jni::jmethodID findStatic(const std::string& name, const std::string& signature) const;
    jni::jmethodID findMethod(const std::string& name, const std::string& signature) const;
    jni::jfieldID findField(const std::string& name, const std::string& signature) const;
    std::vector<std::string> staticNames() const;

    // The object a jclass reference points at.
    const JavaRef& classObject() const { return m_classObject; }

  private:
    JavaClass& add(const std::string& name, const std::string& signature, bool isStatic, JavaMethodFn fn);

    std::string m_path;
    JavaClass* m_super;
    JavaObject::Kind m_instanceKind;
    JavaRef m_classObject;
    std::map<std::string, std::unique_ptr<jni::_jmethodID>> m_statics;  // name + signature
    std::map<std::string, std::unique_ptr<jni::_jmethodID>> m_methods;
    std::map<std::string, std::unique_ptr<jni::_jfieldID>> m_fields;
};

// Splits "(ILjava/lang/String;[B)V" into one letter per parameter ('L' for
// every reference, arrays included) and the return letter. False when the
// text is not a method signature.
bool parseMethodSignature(const std::string& signature, std::vector<char>* params, char* returns);

}  // namespace platform
