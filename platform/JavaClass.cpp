#include "platform/JavaClass.h"

#include <utility>

#include "platform/FakeJvm.h"

namespace platform {

std::string JavaCall::text(size_t index) const {
    if (index >= args.size() || !args[index].object) {
        return std::string();
    }
    const JavaObject& o = *args[index].object;
    return o.kind == JavaObject::Kind::String ? o.text : std::string();
}

bool JavaCall::isNull(size_t index) const {
    return index >= args.size() || args[index].isNull();
}

int32_t JavaCall::integer(size_t index) const {
    return index < args.size() ? static_cast<int32_t>(args[index].integer) : 0;
}

int64_t JavaCall::longValue(size_t index) const {
    return index < args.size() ? args[index].integer : 0;
}

bool JavaCall::boolean(size_t index) const {
    return index < args.size() && args[index].integer != 0;
}

double JavaCall::real(size_t index) const {
    return index < args.size() ? args[index].real : 0.0;
}

JavaRef JavaCall::object(size_t index) const {
    return index < args.size() ? args[index].object : nullptr;
}

void JavaCall::raise(const std::string& exceptionClass, const std::string& message) {
    raised = true;
    jvm.raise(exceptionClass, message);
}

JavaClass::JavaClass(std::string path, JavaClass* superclass, JavaObject::Kind instanceKind)
    : m_path(std::move(path)), m_super(superclass), m_instanceKind(instanceKind) {
    m_classObject = std::make_shared<JavaObject>(this, JavaObject::Kind::Class);
    m_classObject->classObjectOf = this;
}

bool JavaClass::isSubclassOf(const JavaClass* other) const {
    for (const JavaClass* c = this; c; c = c->m_super) {
        if (c == other) {
            return true;
        }
    }
    return false;
}

JavaClass& JavaClass::add(const std::string& name, const std::string& signature, bool isStatic,
                          JavaMethodFn fn) {
    auto& table = isStatic ? m_statics : m_methods;
    auto& slot = table[name + signature];
    if (!slot) {
        slot.reset(new jni::_jmethodID{this, name, signature, isStatic, nullptr});
    }
    slot->fn = std::move(fn);
    return *this;
}

JavaClass& JavaClass::addStatic(const std::string& name, const std::string& signature, JavaMethodFn fn) {
    return add(name, signature, true, std::move(fn));
}

JavaClass& JavaClass::addMethod(const std::string& name, const std::string& signature, JavaMethodFn fn) {
    return add(name, signature, false, std::move(fn));
}

JavaClass& JavaClass::addConstructor(const std::string& signature, JavaMethodFn fn) {
    return add("<init>", signature, false, std::move(fn));
}

JavaClass& JavaClass::addField(const std::string& name, const std::string& signature) {
    auto& slot = m_fields[name];
    if (!slot) {
        slot.reset(new jni::_jfieldID{this, name, signature});
    }
    slot->signature = signature;
    return *this;
}

jni::jmethodID JavaClass::findStatic(const std::string& name, const std::string& signature) const {
    auto it = m_statics.find(name + signature);
    return it == m_statics.end() ? nullptr : it->second.get();
}

jni::jmethodID JavaClass::findMethod(const std::string& name, const std::string& signature) const {
    const std::string key = name + signature;
    for (const JavaClass* c = this; c; c = c->m_super) {
        auto it = c->m_methods.find(key);
        if (it != c->m_methods.end()) {
            return it->second.get();
        }
        if (name == "<init>") {
            break;  // constructors are not inherited
        }
    }
    return nullptr;
}

jni::jfieldID JavaClass::findField(const std::string& name, const std::string& signature) const {
    for (const JavaClass* c = this; c; c = c->m_super) {
        auto it = c->m_fields.find(name);
        if (it != c->m_fields.end() && it->second->signature == signature) {
            return it->second.get();
        }
    }
    return nullptr;
}

std::vector<std::string> JavaClass::staticNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_statics) {
        names.push_back(entry.second->name + entry.second->signature);
    }
    return names;
}

namespace {
// Skips one field type starting at pos; false when malformed.
bool skipType(const std::string& s, size_t* pos) {
    while (*pos < s.size() && s[*pos] == '[') {
        ++*pos;
    }
    if (*pos >= s.size()) {
        return false;
    }
    const char c = s[*pos];
    if (c == 'L') {
        const size_t end = s.find(';', *pos);
        if (end == std::string::npos || end == *pos + 1) {
            return false;
        }
        *pos = end + 1;
        return true;
    }
    switch (c) {
        case 'Z':
        case 'B':
        case 'C':
        case 'S':
        case 'I':
        case 'J':
        case 'F':
        case 'D':
            ++*pos;
            return true;
        default:
            return false;
    }
}
}  // namespace

bool parseMethodSignature(const std::string& signature, std::vector<char>* params, char* returns) {
    params->clear();
    if (signature.empty() || signature[0] != '(') {
        return false;
    }
    size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        const size_t start = pos;
        if (!skipType(signature, &pos)) {
            return false;
        }
        const char c = signature[start];
        params->push_back(c == '[' ? 'L' : c);
    }
    if (pos >= signature.size()) {
        return false;
    }
    ++pos;  // ')'
    if (pos < signature.size() && signature[pos] == 'V' && pos + 1 == signature.size()) {
        *returns = 'V';
        return true;
    }
    const size_t start = pos;
    if (!skipType(signature, &pos) || pos != signature.size()) {
        return false;
    }
    *returns = signature[start] == '[' ? 'L' : signature[start];
    return true;
}

}  // namespace platform
