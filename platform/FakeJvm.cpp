/*
 * Plays a Java virtual machine inside the process: native code calls the jni* methods, which
 * answer from C++ classes, objects and callbacks. Objects are shared pointers; native code holds
 * only handles, and m_slots maps each handle to its object, owner thread and native frame.
 * Breaches of JNI rules are recorded by misuse(), while Java-side errors become the thread's
 * pending exception. One non-recursive mutex guards the tables: methods ending in Locked and
 * helpers such as makeRef, freeSlot, state and misuse expect it held, while method callbacks run
 * without it and take it themselves.
 */
#include "platform/FakeJvm.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Trace.h"

namespace platform {

namespace {

// Key equality for the fake HashMap. Strings compare by text, so a value put under one "uid"
// string is found through another string object with the same text; other objects match only
// themselves. Values without an object count as null and match each other.
bool sameKey(const JavaValue& a, const JavaValue& b) {
    if (!a.object || !b.object) {
        return !a.object && !b.object;
    }
    if (a.object->kind == JavaObject::Kind::String && b.object->kind == JavaObject::Kind::String) {
        return a.object->text == b.object->text;
    }
    return a.object == b.object;
}

// Folds the small integer return types into the int flavour, so jniInvoke accepts the Int call for
// a method whose signature returns a byte, char or short.
char flavourOf(char returns) {
    switch (returns) {
        case 'B':
        case 'C':
        case 'S':
            return 'I';
        default:
            return returns;
    }
}

// Used only in the text of a misuse record, where the flavours not listed share the word "other".
const char* flavourName(char flavour) {
    switch (flavour) {
        case 'V':
            return "Void";
        case 'Z':
            return "Boolean";
        case 'I':
            return "Int";
        case 'L':
            return "Object";
        default:
            return "other";
    }
}

// Escapes a name by the JNI symbol rules. A slash becomes an underscore, so a real underscore has
// to become _1 to stay distinct: com/my_app/Main gives com_my_1app_Main.
std::string mangle(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '/') {
            out += '_';
        } else if (c == '_') {
            out += "_1";
        } else if (c == ';') {
            out += "_2";
        } else if (c == '[') {
            out += "_3";
        } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            // Four hex digits of the byte, so the dollar sign of an inner class, 0x24, becomes
            // _00024. The input is an unsigned char, so the text is always six characters and fits
            // the buffer with its terminator.
            std::snprintf(buf, sizeof buf, "_0%04x", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

// The built-in classes must exist before anything else is used; newStringLocked, for one, looks up
// java/lang/String with at(), which throws when the class is missing.
FakeJvm::FakeJvm() : m_vm(this) {
    defineBuiltins();
}

// Frees whatever native code left behind. Slots go first, because freeSlot lowers the count in the
// owner's thread entry. No lock is taken, so no other thread may still be using the object.
FakeJvm::~FakeJvm() {
    for (auto& entry : m_slots) {
        freeSlot(entry.first, entry.second);
    }
    m_slots.clear();
    for (auto& entry : m_threads) {
        delete entry.second.env;
    }
    for (auto& entry : m_utfChars) {
        delete[] entry.first;
    }
}

// ---- classes and objects -------------------------------------------------

JavaClass& FakeJvm::defineLocked(const std::string& path, const std::string& superPath,
                                 JavaObject::Kind kind) {
    // The first definition of a path decides: a later call gets the same class back, and its
    // superclass and kind are ignored.
    auto it = m_classes.find(path);
    if (it != m_classes.end()) {
        return *it->second;
    }
    JavaClass* super = nullptr;
    // An unknown superclass is created on the way, directly under java/lang/Object. Object itself
    // is defined with an empty superclass, which ends the recursion.
    if (!superPath.empty() && superPath != path) {
        super = &defineLocked(superPath, path == "java/lang/Object" ? "" : "java/lang/Object",
                              JavaObject::Kind::Plain);
    }
    // A plain class takes over the kind of its superclass, so a class defined under
    // java/util/HashMap makes map objects, and one under java/lang/Throwable makes throwables. A
    // kind given explicitly is kept.
    if (kind == JavaObject::Kind::Plain && super) {
        kind = super->instanceKind();
    }
    auto cls = std::make_unique<JavaClass>(path, super, kind);
    JavaClass& ref = *cls;
    // The map owns each class through a unique_ptr, so the address stays the same as the map grows
    // and the references and pointers handed out remain valid.
    m_classes.emplace(path, std::move(cls));
    return ref;
}

JavaClass& FakeJvm::defineClass(const std::string& path, const std::string& superPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return defineLocked(path, superPath, JavaObject::Kind::Plain);
}

JavaClass& FakeJvm::defineEnum(const std::string& path) {
    JavaClass* cls;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        cls = &defineLocked(path, "java/lang/Enum", JavaObject::Kind::Enum);
    }
    // Both callbacks run later, called from jniInvoke without the mutex. enumConstant takes the
    // lock itself, so this one must not; the next reads the object directly and therefore locks.
    cls->addStatic("getEnum", "(I)L" + path + ";", [this, path](JavaCall& call) {
        return JavaValue::ofObject(enumConstant(path, call.integer(0)));
    });
    cls->addMethod("val", "()I", [this](JavaCall& call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return JavaValue::ofInt(call.self ? call.self->enumValue : 0);
    });
    return *cls;
}

JavaClass* FakeJvm::findClass(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_classes.find(path);
    return it == m_classes.end() ? nullptr : it->second.get();
}

void FakeJvm::registerStatic(const std::string& path, const std::string& name, const std::string& signature,
                             JavaMethodFn fn) {
    // Creates the class when the path is new and otherwise adds to the existing one, so the order
    // of registrations does not matter.
    defineClass(path).addStatic(name, signature, std::move(fn));
}

JavaRef FakeJvm::newObject(const std::string& classPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    JavaClass& cls = defineLocked(classPath, "java/lang/Object", JavaObject::Kind::Plain);
    return std::make_shared<JavaObject>(&cls, cls.instanceKind());
}

JavaRef FakeJvm::newStringLocked(const std::string& text) {
    auto s = std::make_shared<JavaObject>(m_classes.at("java/lang/String").get(), JavaObject::Kind::String);
    s->text = text;
    return s;
}

JavaRef FakeJvm::newString(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return newStringLocked(text);
}

JavaRef FakeJvm::newList(const std::string& classPath, std::vector<JavaValue> elements) {
    JavaRef list = newObject(classPath);
    // Locked only now, because newObject has taken and released the same mutex. The kind is set to
    // List whatever the class says, so any class path can carry elements.
    std::lock_guard<std::mutex> lock(m_mutex);
    list->kind = JavaObject::Kind::List;
    list->elements = std::move(elements);
    return list;
}

JavaRef FakeJvm::enumConstant(const std::string& enumPath, int32_t value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // One object is kept per enum path and value, so asking twice for value 3 gives the same
    // object and comparison by identity works as for Java enums. Any number gets a constant on
    // first use; there is no list of permitted values.
    JavaRef& slot = m_enumConstants[enumPath][value];
    if (!slot) {
        JavaClass& cls = defineLocked(enumPath, "java/lang/Enum", JavaObject::Kind::Enum);
        slot = std::make_shared<JavaObject>(&cls, JavaObject::Kind::Enum);
        slot->enumValue = value;
    }
    return slot;
}

JavaRef FakeJvm::newThrowable(const std::string& classPath, const std::string& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unknown exception class is created under java/lang/RuntimeException; a known one keeps
    // its own superclass.
    JavaClass& cls = defineLocked(classPath, "java/lang/RuntimeException", JavaObject::Kind::Throwable);
    auto t = std::make_shared<JavaObject>(&cls, JavaObject::Kind::Throwable);
    t->text = message;
    return t;
}

JavaValue FakeJvm::getField(const JavaRef& object, const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!object) {
        return JavaValue::none();
    }
    auto it = object->fields.find(name);
    return it == object->fields.end() ? JavaValue::none() : it->second;
}

void FakeJvm::setField(const JavaRef& object, const std::string& name, JavaValue value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (object) {
        object->fields[name] = std::move(value);
    }
}

std::string FakeJvm::textOf(const JavaRef& object) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Null and objects that are not strings both give an empty text, so the message of a throwable
    // is not returned here.
    return object && object->kind == JavaObject::Kind::String ? object->text : std::string();
}

std::vector<JavaValue> FakeJvm::elementsOf(const JavaRef& object) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return object ? object->elements : std::vector<JavaValue>();
}

std::vector<std::pair<std::string, std::string>> FakeJvm::entriesOf(const JavaRef& object) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::pair<std::string, std::string>> out;
    if (!object) {
        return out;
    }
    for (const auto& e : object->entries) {
        // Takes the text of whatever object is there, with no test of its kind. A null key or
        // value gives an empty string and cannot be told from a real empty one.
        out.emplace_back(e.first.object ? e.first.object->text : std::string(),
                         e.second.object ? e.second.object->text : std::string());
    }
    return out;
}

std::vector<uint8_t> FakeJvm::bytesOf(const JavaRef& object) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return object ? object->bytes : std::vector<uint8_t>();
}

int32_t FakeJvm::enumValueOf(const JavaRef& object) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return object ? object->enumValue : 0;
}

// ---- threads and references ----------------------------------------------

FakeJvm::ThreadState& FakeJvm::state() {
    // Creates an empty entry for a thread seen for the first time, without attaching it. This is
    // why currentEnv and jniGetEnv look at `attached` and not merely at whether an entry exists.
    return m_threads[std::this_thread::get_id()];
}

const FakeJvm::ThreadState* FakeJvm::findState(std::thread::id id) const {
    auto it = m_threads.find(id);
    return it == m_threads.end() ? nullptr : &it->second;
}

jni::JNIEnv* FakeJvm::attachCurrentThread() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ThreadState& ts = state();
    // A second attach returns the environment already made, so a pointer held by native code stays
    // valid until the thread detaches.
    if (!ts.env) {
        ts.env = new jni::JNIEnv(this);
    }
    ts.attached = true;
    return ts.env;
}

void FakeJvm::detachCurrentThread() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::thread::id self = std::this_thread::get_id();
    // The thread's local references are dropped while its entry still exists, since freeSlot
    // updates the count there. Global references made by the thread survive. The environment
    // pointer is dead afterwards, and a pending exception disappears with the entry.
    for (auto it = m_slots.begin(); it != m_slots.end();) {
        if (!it->second.global && it->second.owner == self) {
            freeSlot(it->first, it->second);
            it = m_slots.erase(it);
        } else {
            ++it;
        }
    }
    auto it = m_threads.find(self);
    if (it != m_threads.end()) {
        delete it->second.env;
        m_threads.erase(it);
    }
}

jni::JNIEnv* FakeJvm::currentEnv() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const ThreadState* ts = findState(std::this_thread::get_id());
    return ts && ts->attached ? ts->env : nullptr;
}

size_t FakeJvm::localRefCount() const {
    return localRefCount(std::this_thread::get_id());
}

size_t FakeJvm::localRefCount(std::thread::id thread) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const ThreadState* ts = findState(thread);
    return ts ? ts->localRefs : 0;
}

size_t FakeJvm::globalRefCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_globalRefs;
}

size_t FakeJvm::outstandingUtfChars() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_utfChars.size();
}

// Gives out a new handle on every call, so two references to one object are different pointers, as
// in JNI. A null object gives a null handle and takes no slot.
jni::_jobject* FakeJvm::makeRef(const JavaRef& object, bool global) {
    if (!object) {
        return nullptr;
    }
    jni::_jobject* handle;
    HandleKind kind;
    // The handle is allocated as the type its kind calls for, and that choice is stored in the
    // slot. freeSlot must delete it as the same type, and the slot's copy stays right even if the
    // object's own kind changes later.
    switch (object->kind) {
        case JavaObject::Kind::Class:
            handle = new jni::_jclass;
            kind = HandleKind::Class;
            break;
        case JavaObject::Kind::String:
            handle = new jni::_jstring;
            kind = HandleKind::String;
            break;
        case JavaObject::Kind::ByteArray:
            handle = new jni::_jbyteArray;
            kind = HandleKind::ByteArray;
            break;
        case JavaObject::Kind::Throwable:
            handle = new jni::_jthrowable;
            kind = HandleKind::Throwable;
            break;
        default:
            handle = new jni::_jobject;
            kind = HandleKind::Object;
            break;
    }
    Slot slot;
    slot.object = object;
    slot.global = global;
    slot.owner = std::this_thread::get_id();
    slot.kind = kind;
    if (global) {
        ++m_globalRefs;
    } else {
        ThreadState& ts = state();
        // Ties the reference to the innermost open NativeFrame, whose destructor frees it. With
        // none open the frame is 0, and the reference lives until it is deleted, the thread
        // detaches or the VM is destroyed.
        slot.frame = ts.frames.empty() ? 0 : ts.frames.back();
        ++ts.localRefs;
        ts.peak = std::max(ts.peak, ts.localRefs);
        // Going over the capacity is recorded but the reference is still handed out, and each
        // further one made above the limit is recorded again.
        if (ts.localRefs > kLocalRefCapacity) {
            ++m_overflows;
            misuse("local reference table overflow (" + std::to_string(ts.localRefs) + " held)");
        }
    }
    m_slots.emplace(handle, std::move(slot));
    return handle;
}

// Deletes the handle and lowers the matching count, but leaves the map entry, which the caller has
// to erase or clear. The owner's thread entry may already be gone, hence the lookup.
void FakeJvm::freeSlot(jni::_jobject* handle, const Slot& slot) {
    if (slot.global) {
        --m_globalRefs;
    } else {
        auto it = m_threads.find(slot.owner);
        if (it != m_threads.end() && it->second.localRefs > 0) {
            --it->second.localRefs;
        }
    }
    switch (slot.kind) {
        case HandleKind::Class:
            delete static_cast<jni::_jclass*>(handle);
            break;
        case HandleKind::String:
            delete static_cast<jni::_jstring*>(handle);
            break;
        case HandleKind::ByteArray:
            delete static_cast<jni::_jbyteArray*>(handle);
            break;
        case HandleKind::Throwable:
            delete static_cast<jni::_jthrowable*>(handle);
            break;
        case HandleKind::Object:
            delete handle;
            break;
    }
}

jni::jobject FakeJvm::newLocalRef(const JavaRef& object) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return makeRef(object, false);
}

// The result is a shared pointer, so the object stays alive even when the handle is deleted
// afterwards.
JavaRef FakeJvm::resolve(jni::jobject ref) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return resolveLocked(ref, "resolve");
}

// A null handle gives null without a record, because only the caller knows whether null is
// allowed. A handle that is not in the table is recorded and treated as null.
JavaRef FakeJvm::resolveLocked(jni::jobject ref, const char* call) const {
    if (!ref) {
        return nullptr;
    }
    auto it = m_slots.find(ref);
    if (it == m_slots.end()) {
        misuse(std::string(call) + ": stale or unknown reference");
        return nullptr;
    }
    // Only recorded: the object is still returned, so the run goes on and later mistakes show up
    // as well.
    if (!it->second.global && it->second.owner != std::this_thread::get_id()) {
        misuse(std::string(call) + ": local reference used on another thread");
    }
    return it->second.object;
}

// Null counts as a mistake here, unlike in resolveLocked. A stale handle leaves two records, one
// from each method.
JavaClass* FakeJvm::classOfRef(jni::jobject ref, const char* call) const {
    JavaRef object = resolveLocked(ref, call);
    if (!object || object->kind != JavaObject::Kind::Class) {
        misuse(std::string(call) + ": not a class reference");
        return nullptr;
    }
    return object->classObjectOf;
}

// Needs the mutex held. It neither throws nor stops the call; the record stays in the list for
// misuseCount() and misuses().
void FakeJvm::misuse(const std::string& what) const {
    TRACE("fake jvm misuse: %s", what.c_str());
    m_misuses.push_back(what);
}

size_t FakeJvm::misuseCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_misuses.size();
}

std::vector<std::string> FakeJvm::misuses() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_misuses;
}

size_t FakeJvm::localRefOverflows() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_overflows;
}

// ---- exceptions ----------------------------------------------------------

void FakeJvm::raiseLocked(const std::string& exceptionClass, const std::string& message) {
    JavaClass& cls = defineLocked(exceptionClass, "java/lang/RuntimeException", JavaObject::Kind::Throwable);
    auto t = std::make_shared<JavaObject>(&cls, JavaObject::Kind::Throwable);
    t->text = message;
    // Replaces an exception that is already pending on this thread.
    state().pending = std::move(t);
}

void FakeJvm::raise(const std::string& exceptionClass, const std::string& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    raiseLocked(exceptionClass, message);
}

// Takes the mutex, so code that already holds it must look at state().pending instead.
bool FakeJvm::exceptionPending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const ThreadState* ts = findState(std::this_thread::get_id());
    return ts && ts->pending;
}

std::string FakeJvm::pendingException() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const ThreadState* ts = findState(std::this_thread::get_id());
    if (!ts || !ts->pending) {
        return std::string();
    }
    // The class path keeps its slashes, as in "java/lang/NullPointerException: getName".
    return ts->pending->javaClass->path() + ": " + ts->pending->text;
}

void FakeJvm::clearException() {
    std::lock_guard<std::mutex> lock(m_mutex);
    state().pending.reset();
}

// Records the mistake and lets the call go on. Cleanup calls such as jniDeleteRef, jniReleaseChars
// and jniExceptionOccurred do not use this check, since JNI permits them while an exception is
// pending.
void FakeJvm::checkNoPending(const char* call) {
    if (state().pending) {
        misuse(std::string(call) + " called with an exception pending");
    }
}

// ---- natives ---------------------------------------------------------------

std::string FakeJvm::nativeSymbolName(const std::string& classPath, const std::string& name) {
    // The short JNI form, without a signature: class com/app/Main and method onInit give
    // Java_com_app_Main_onInit.
    return "Java_" + mangle(classPath) + "_" + mangle(name);
}

void FakeJvm::registerNative(const std::string& classPath, const std::string& name, void* fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The signature is not part of the key, so overloads share one entry and the latest
    // registration wins. jniRegisterNatives writes the same keys.
    m_natives[classPath + "." + name] = fn;
}

void* FakeJvm::findNative(const std::string& classPath, const std::string& name) const {
    {
        // Registered functions win over exported ones. The lock ends with this block, and dlsym
        // then searches the whole process for the mangled name; the result is null when neither
        // has it.
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_natives.find(classPath + "." + name);
        if (it != m_natives.end()) {
            return it->second;
        }
    }
    return dlsym(RTLD_DEFAULT, nativeSymbolName(classPath, name).c_str());
}

// Stands for one call from Java into native code: references made while it is open are freed when
// it closes. The thread is attached in the initializer list because attachCurrentThread takes the
// mutex itself.
FakeJvm::NativeFrame::NativeFrame(FakeJvm& jvm) : m_jvm(jvm), m_env(jvm.attachCurrentThread()) {
    std::lock_guard<std::mutex> lock(jvm.m_mutex);
    ThreadState& ts = jvm.state();
    m_frame = jvm.m_nextFrame++;
    ts.frames.push_back(m_frame);
    m_baseline = ts.localRefs;
    // The peak restarts from the current count so that this frame's own use can be measured; the
    // enclosing frame's value is kept for the destructor.
    m_savedPeak = ts.peak;
    ts.peak = ts.localRefs;
}

FakeJvm::NativeFrame::~NativeFrame() {
    std::lock_guard<std::mutex> lock(m_jvm.m_mutex);
    ThreadState& ts = m_jvm.state();
    // What the frame held at most beyond what was there at its start: a baseline of 3 and a peak
    // of 10 give 7. The min keeps the unsigned subtraction from wrapping when the thread's entry
    // was renewed meanwhile and its peak is below the baseline.
    m_jvm.m_maxFramePeak = std::max(m_jvm.m_maxFramePeak, ts.peak - std::min(ts.peak, m_baseline));
    const std::thread::id self = std::this_thread::get_id();
    for (auto it = m_jvm.m_slots.begin(); it != m_jvm.m_slots.end();) {
        // Only this frame's local references go; those of outer frames and the global ones stay.
        // Nested frames must close in reverse order, because the last number on the stack is
        // removed below.
        if (!it->second.global && it->second.owner == self && it->second.frame == m_frame) {
            m_jvm.freeSlot(it->first, it->second);
            it = m_jvm.m_slots.erase(it);
        } else {
            ++it;
        }
    }
    if (!ts.frames.empty()) {
        ts.frames.pop_back();
    }
    // The enclosing frame held its references while this one ran, so its peak has to include the
    // higher of the two.
    ts.peak = std::max(m_savedPeak, ts.peak);
    // No Java caller exists to receive the exception, so it is recorded and dropped; otherwise the
    // next JNI call on this thread would be blamed for it.
    if (ts.pending) {
        m_jvm.misuse("native returned with an exception pending: " + ts.pending->javaClass->path());
        ts.pending.reset();
    }
}

jni::jstring FakeJvm::NativeFrame::string(const std::string& text) {
    // Both calls lock the mutex in turn, so it must not be held here. The cast is valid because
    // makeRef allocates a _jstring for a string object.
    return static_cast<jni::jstring>(m_jvm.newLocalRef(m_jvm.newString(text)));
}

jni::jclass FakeJvm::NativeFrame::classRef(const std::string& path) {
    // Defines the class when it is missing, whereas jniFindClass raises an error for an unknown
    // path.
    JavaClass& cls = m_jvm.defineClass(path);
    return static_cast<jni::jclass>(m_jvm.newLocalRef(cls.classObject()));
}

size_t FakeJvm::maxNativeFrameLocalRefs() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_maxFramePeak;
}

// ---- JNI entry points --------------------------------------------------------

jni::jclass FakeJvm::jniFindClass(const char* path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    checkNoPending("FindClass");
    // A null path is treated like an unknown class, so it too ends in a pending
    // NoClassDefFoundError and a null result.
    auto it = path ? m_classes.find(path) : m_classes.end();
    if (it == m_classes.end()) {
        raiseLocked("java/lang/NoClassDefFoundError", path ? path : "(null)");
        return nullptr;
    }
    return static_cast<jni::jclass>(makeRef(it->second->classObject(), false));
}

jni::jclass FakeJvm::jniGetObjectClass(jni::jobject object) {
    std::lock_guard<std::mutex> lock(m_mutex);
    checkNoPending("GetObjectClass");
    JavaRef o = resolveLocked(object, "GetObjectClass");
    if (!o) {
        misuse("GetObjectClass of null");
        return nullptr;
    }
    return static_cast<jni::jclass>(makeRef(o->javaClass->classObject(), false));
}

jni::jmethodID FakeJvm::jniGetMethod(jni::jclass cls, const char* name, const char* signature,
                                     bool isStatic) {
    std::lock_guard<std::mutex> lock(m_mutex);
    checkNoPending(isStatic ? "GetStaticMethodID" : "GetMethodID");
    JavaClass* c = classOfRef(cls, isStatic ? "GetStaticMethodID" : "GetMethodID");
    if (!c || !name || !signature) {
        return nullptr;
    }
    // A miss leaves NoSuchMethodError pending as well as returning null. Native code that ignores
    // the null is then reported by checkNoPending at its next checked call.
    jni::jmethodID m = isStatic ? c->findStatic(name, signature) : c->findMethod(name, signature);
    if (!m) {
        raiseLocked("java/lang/NoSuchMethodError", c->path() + "." + name + signature);
    }
    return m;
}

jni::jfieldID FakeJvm::jniGetField(jni::jclass cls, const char* name, const char* signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    checkNoPending("GetFieldID");
    JavaClass* c = classOfRef(cls, "GetFieldID");
    if (!c || !name || !signature) {
        return nullptr;
    }
    jni::jfieldID f = c->findField(name, signature);
    // Works like the method lookup: the pending error and the null result come together.
    if (!f) {
        raiseLocked("java/lang/NoSuchFieldError", c->path() + "." + name + " " + signature);
    }
    return f;
}

// Reads one argument either from the variadic list or from the jvalue array. The list is passed by
// pointer so that each read moves the caller's position; arguments must therefore be taken in
// signature order, each exactly once.
JavaValue FakeJvm::argumentLocked(char p, size_t i, va_list* vargs, const jni::jvalue* aargs,
                                  const char* call) {
    JavaValue v;
    switch (p) {
        case 'Z':
            // In a variadic call a jboolean arrives widened to int, and only its low byte carries
            // the value.
            v = JavaValue::ofBool(vargs ? (va_arg(*vargs, int) & 0xff) != 0 : aargs[i].z != 0);
            break;
        case 'B':
        case 'C':
        case 'S':
        case 'I':
            // The small types also arrive as int in a variadic call, while in the array each has
            // its own union member. The declared letter is put back below, so the callback can see
            // which type the signature named.
            v = JavaValue::ofInt(vargs      ? va_arg(*vargs, int)
                                 : p == 'I' ? aargs[i].i
                                 : p == 'B' ? aargs[i].b
                                 : p == 'C' ? aargs[i].c
                                            : aargs[i].s);
            v.type = p;
            break;
        case 'J':
            v = JavaValue::ofLong(vargs ? va_arg(*vargs, jni::jlong) : aargs[i].j);
            break;
        case 'F':
            // C++ passes a float as a double in a variadic call, so reading it as float would be
            // undefined.
            v = JavaValue::ofFloat(vargs ? static_cast<float>(va_arg(*vargs, double)) : aargs[i].f);
            break;
        case 'D':
            v = JavaValue::ofDouble(vargs ? va_arg(*vargs, double) : aargs[i].d);
            break;
        default:
            // The handle becomes a shared reference, so the callback does not depend on the handle
            // staying alive. A stale handle is recorded and arrives as null.
            v = JavaValue::ofObject(resolveLocked(vargs ? va_arg(*vargs, jni::jobject) : aargs[i].l, call));
            break;
    }
    return v;
}

// Checks the call and collects its arguments under the lock, then runs the callback without it. A
// wrong environment, flavour or static/instance kind is recorded and the call continues; a null
// method, an unreadable signature, a target that is no class or a null object ends it.
JavaValue FakeJvm::jniInvoke(jni::JNIEnv* env, jni::jobject target, jni::jmethodID method, char flavour,
                             bool isStatic, va_list* vargs, const jni::jvalue* aargs) {
    JavaRef self;
    std::vector<JavaValue> args;
    const char* call = isStatic ? "CallStaticMethod" : "CallMethod";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        checkNoPending(call);
        if (state().env != env) {
            misuse(std::string(call) + ": environment of another thread");
        }
        if (!method) {
            misuse(std::string(call) + " with a null method");
            return JavaValue::none();
        }
        std::vector<char> params;
        char returns = 'V';
        if (!parseMethodSignature(method->signature, &params, &returns)) {
            misuse("bad signature " + method->signature);
            return JavaValue::none();
        }
        if (method->isStatic != isStatic) {
            misuse(std::string(call) + " on " + (method->isStatic ? "a static" : "an instance") + " method " +
                   method->name);
        }
        if (flavourOf(returns) != flavour) {
            misuse(std::string(call) + ": Call" + flavourName(flavour) + "Method used for " + method->name +
                   method->signature);
        }
        if (isStatic) {
            if (!classOfRef(target, call)) {
                return JavaValue::none();
            }
        } else {
            self = resolveLocked(target, call);
            if (!self) {
                // A call on null becomes a pending Java exception, as it would in a real VM.
                raiseLocked("java/lang/NullPointerException", method->name);
                return JavaValue::none();
            }
        }
        // A variadic list carries no types, so the signature alone decides how much is read: for
        // (IJ)V, first an int and then a 64-bit value.
        for (size_t i = 0; i < params.size(); ++i) {
            args.push_back(argumentLocked(params[i], i, vargs, aargs, call));
        }
    }
    // A method may exist without a callback; calling it passes the checks above and then does
    // nothing.
    if (!method->fn) {
        return JavaValue::none();
    }
    JavaCall javaCall{*this,          env, method->owner->path(), method->name, method->signature, self,
                      std::move(args)};
    JavaValue result = method->fn(javaCall);
    // Once an exception is pending the result is dropped, whether the callback set `raised` or the
    // exception came from a call nested in it. exceptionPending locks the mutex, which is free at
    // this point.
    if (javaCall.raised || exceptionPending()) {
        return JavaValue::none();
    }
    return result;
}

jni::jobject FakeJvm::jniNewObject(jni::JNIEnv* env, jni::jclass cls, jni::jmethodID ctor, va_list* vargs,
                                   const jni::jvalue* aargs) {
    JavaRef object;
    {
        // A unique_lock, because the mutex has to be released around jniInvoke, which takes it
        // again.
        std::unique_lock<std::mutex> lock(m_mutex);
        checkNoPending("NewObject");
        JavaClass* c = classOfRef(cls, "NewObject");
        if (!c) {
            return nullptr;
        }
        // The constructor must belong to this very class; one from a superclass is refused.
        if (!ctor || ctor->name != "<init>" || ctor->owner != c) {
            misuse("NewObject without a constructor of " + c->path());
            return nullptr;
        }
        object = std::make_shared<JavaObject>(c, c->instanceKind());
        // The constructor runs as an instance method on the new object.
        jni::_jobject* self = makeRef(object, false);
        lock.unlock();
        jniInvoke(env, self, ctor, 'V', false, vargs, aargs);
        lock.lock();
        // Looked up again because the table may have changed while the mutex was free. Dropping
        // this temporary handle means that a successful call leaves one new local reference, the
        // one returned.
        auto it = m_slots.find(self);
        if (it != m_slots.end()) {
            freeSlot(it->first, it->second);
            m_slots.erase(it);
        }
        // When the constructor raised, no reference is returned, and the object dies unless the
        // constructor stored it somewhere.
        if (state().pending) {
            return nullptr;
        }
        return makeRef(object, false);
    }
}

JavaValue FakeJvm::jniGetFieldValue(jni::jobject object, jni::jfieldID field, char kind) {
    std::lock_guard<std::mutex> lock(m_mutex);
    checkNoPending("GetField");
    JavaRef o = resolveLocked(object, "GetField");
    if (!field) {
        misuse("GetField with a null field");
        return JavaValue::none();
    }
    if (!o) {
        raiseLocked("java/lang/NullPointerException", field->name);
        return JavaValue::none();
    }
    const char declared = field->signature.empty() ? '?' : field->signature[0];
    // Arrays are read through the object getter, so a field of type [B is expected to be asked for
    // with 'L'.
    const char asked = declared == '[' ? 'L' : declared;
    if (asked != kind) {
        misuse("Get" + std::string(1, kind) + "Field on " + field->name + " of type " + field->signature);
    }
    // Recorded only; the value is still looked up by name in the object at hand.
    if (!o->javaClass->isSubclassOf(field->owner)) {
        misuse("field " + field->name + " read from an object of " + o->javaClass->path());
    }
    auto it = o->fields.find(field->name);
    // A declared field that was never set is no error: an object field reads as null, the others
    // as an empty value.
    if (it == o->fields.end()) {
        return kind == 'L' ? JavaValue::null() : JavaValue::none();
    }
    return it->second;
}

// Turns an object result into a local reference owned by the calling thread, which counts against
// that thread's capacity. A value without an object gives a null handle.
jni::jobject FakeJvm::jniLocalResult(const JavaValue& value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return makeRef(value.object, false);
}

jni::jstring FakeJvm::jniNewString(const char* text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    checkNoPending("NewStringUTF");
    if (!text) {
        return nullptr;
    }
    return static_cast<jni::jstring>(makeRef(newStringLocked(text), false));
}

jni::jsize FakeJvm::jniStringLength(jni::jstring text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    JavaRef s = resolveLocked(text, "GetStringUTFLength");
    if (!s || s->kind != JavaObject::Kind::String) {
        misuse("GetStringUTFLength of a non-string");
        return 0;
    }
    // The length in bytes without the terminator, which differs from the number of characters for
    // text outside ASCII.
    return static_cast<jni::jsize>(s->text.size());
}

const char* FakeJvm::jniStringChars(jni::jstring text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    checkNoPending("GetStringUTFChars");
    JavaRef s = resolveLocked(text, "GetStringUTFChars");
    if (!s || s->kind != JavaObject::Kind::String) {
        misuse("GetStringUTFChars of null or a non-string");
        return nullptr;
    }
    // The caller gets its own terminated copy and must give it back through jniReleaseChars. The
    // table entry lets the release recognise the pointer and outstandingUtfChars count what is
    // still held.
    char* copy = new char[s->text.size() + 1];
    std::memcpy(copy, s->text.c_str(), s->text.size() + 1);
    m_utfChars.emplace(copy, 1);
    return copy;
}

void FakeJvm::jniReleaseChars(jni::jstring, const char* chars) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_utfChars.find(chars);
    // A pointer released twice or never handed out is not in the table, so it is recorded and not
    // deleted. The string passed along is not looked at.
    if (it == m_utfChars.end()) {
        misuse("ReleaseStringUTFChars of chars not handed out");
        return;
    }
    delete[] it->first;
    m_utfChars.erase(it);
}

jni::jbyteArray FakeJvm::jniNewByteArray(jni::jsize length) {
    std::lock_guard<std::mutex> lock(m_mutex);
    checkNoPending("NewByteArray");
    if (length < 0) {
        misuse("NewByteArray with a negative length");
        return nullptr;
    }
    // The array class is defined on first use, with its kind given explicitly because its
    // superclass is plain.
    JavaClass& cls = defineLocked("[B", "java/lang/Object", JavaObject::Kind::ByteArray);
    auto array = std::make_shared<JavaObject>(&cls, JavaObject::Kind::ByteArray);
    array->bytes.assign(static_cast<size_t>(length), 0);
    return static_cast<jni::jbyteArray>(makeRef(array, false));
}

jni::jsize FakeJvm::jniArrayLength(jni::jarray array) {
    std::lock_guard<std::mutex> lock(m_mutex);
    JavaRef a = resolveLocked(array, "GetArrayLength");
    if (!a || a->kind != JavaObject::Kind::ByteArray) {
        misuse("GetArrayLength of a non-array");
        return 0;
    }
    return static_cast<jni::jsize>(a->bytes.size());
}

void FakeJvm::jniByteRegion(jni::jbyteArray array, jni::jsize start, jni::jsize length, jni::jbyte* bytes,
                            bool write) {
    std::lock_guard<std::mutex> lock(m_mutex);
    checkNoPending(write ? "SetByteArrayRegion" : "GetByteArrayRegion");
    JavaRef a = resolveLocked(array, "ByteArrayRegion");
    if (!a || a->kind != JavaObject::Kind::ByteArray) {
        misuse("ByteArrayRegion of a non-array");
        return;
    }
    // The signs are tested first, so the casts cannot turn a negative number into a huge one. On
    // an array of 8 bytes, start 6 and length 4 reach 10 and raise the exception with nothing
    // copied; start 8 with length 0 is allowed.
    if (start < 0 || length < 0 ||
        static_cast<size_t>(start) + static_cast<size_t>(length) > a->bytes.size()) {
        raiseLocked("java/lang/ArrayIndexOutOfBoundsException", "region outside the array");
        return;
    }
    // memcpy must not be given a null pointer even for zero bytes, and an empty array or the
    // caller's buffer may be one.
    if (length == 0) {
        return;
    }
    if (write) {
        std::memcpy(a->bytes.data() + start, bytes, static_cast<size_t>(length));
    } else {
        std::memcpy(bytes, a->bytes.data() + start, static_cast<size_t>(length));
    }
}

void FakeJvm::jniDeleteRef(jni::jobject ref, bool global) {
    if (!ref) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // A deleted handle leaves the table, so deleting it again ends up here as a record and not as
    // a double free.
    auto it = m_slots.find(ref);
    if (it == m_slots.end()) {
        misuse(std::string(global ? "DeleteGlobalRef" : "DeleteLocalRef") +
               " of a stale or unknown reference");
        return;
    }
    // A reference deleted through the wrong call stays in place, as does another thread's local
    // one below, so the counts keep matching the table.
    if (it->second.global != global) {
        misuse(global ? "DeleteGlobalRef of a local reference" : "DeleteLocalRef of a global reference");
        return;
    }
    if (!global && it->second.owner != std::this_thread::get_id()) {
        misuse("DeleteLocalRef of another thread's reference");
        return;
    }
    freeSlot(it->first, it->second);
    m_slots.erase(it);
}

jni::jobject FakeJvm::jniNewRef(jni::jobject ref, bool global) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A global reference made from a local one keeps the object usable after the native frame
    // closes and on other threads. A null handle gives null.
    JavaRef o = resolveLocked(ref, global ? "NewGlobalRef" : "NewLocalRef");
    return makeRef(o, global);
}

jni::jthrowable FakeJvm::jniExceptionOccurred() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The exception stays pending; the caller gets a new local reference to it, or null when there
    // is none, and has to clear it separately.
    JavaRef pending = state().pending;
    return static_cast<jni::jthrowable>(makeRef(pending, false));
}

void FakeJvm::jniThrowNew(jni::jclass cls, const char* message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    JavaClass* c = classOfRef(cls, "ThrowNew");
    // With an invalid class reference something is still raised, as a RuntimeException, and a null
    // message becomes an empty one.
    raiseLocked(c ? c->path() : "java/lang/RuntimeException", message ? message : "");
}

jni::jint FakeJvm::jniRegisterNatives(jni::jclass cls, const jni::NativeMethod* methods, jni::jint count) {
    std::lock_guard<std::mutex> lock(m_mutex);
    JavaClass* c = classOfRef(cls, "RegisterNatives");
    // A count of 0 is valid and registers nothing, even with a null table.
    if (!c || count < 0 || (count > 0 && !methods)) {
        return jni::JNI_ERR;
    }
    for (jni::jint i = 0; i < count; ++i) {
        m_natives[c->path() + "." + methods[i].name] = methods[i].fnPtr;
    }
    return jni::JNI_OK;
}

jni::jint FakeJvm::jniGetEnv(void** env) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const ThreadState* ts = findState(std::this_thread::get_id());
    // Uses findState, so asking does not create a thread entry. JNI_EDETACHED tells the caller to
    // attach the thread first.
    if (!ts || !ts->attached) {
        *env = nullptr;
        return jni::JNI_EDETACHED;
    }
    *env = ts->env;
    return jni::JNI_OK;
}

// ---- the classes every VM has ----------------------------------------------

void FakeJvm::defineBuiltins() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Superclasses come before their subclasses. A class named first as a missing superclass would
    // be created as a plain child of Object, and since the first definition stays, it could not
    // become a throwable afterwards.
    defineLocked("java/lang/Object", "", JavaObject::Kind::Plain).addConstructor("()V");
    defineLocked("java/lang/String", "java/lang/Object", JavaObject::Kind::String);
    defineLocked("java/lang/Class", "java/lang/Object", JavaObject::Kind::Plain);
    defineLocked("java/lang/Enum", "java/lang/Object", JavaObject::Kind::Enum);
    defineLocked("java/lang/Throwable", "java/lang/Object", JavaObject::Kind::Throwable)
        .addMethod("getMessage", "()Ljava/lang/String;", [this](JavaCall& call) {
            std::lock_guard<std::mutex> lock(m_mutex);
            return JavaValue::ofObject(newStringLocked(call.self->text));
        });
    defineLocked("java/lang/Exception", "java/lang/Throwable", JavaObject::Kind::Throwable);
    defineLocked("java/lang/Error", "java/lang/Throwable", JavaObject::Kind::Throwable);
    defineLocked("java/lang/RuntimeException", "java/lang/Exception", JavaObject::Kind::Throwable);
    // These are defined ahead of use so that they sit under Error; raiseLocked would otherwise
    // create them under RuntimeException.
    for (const char* error :
         {"java/lang/NoClassDefFoundError", "java/lang/NoSuchMethodError", "java/lang/NoSuchFieldError"}) {
        defineLocked(error, "java/lang/Error", JavaObject::Kind::Throwable);
    }
    for (const char* exception :
         {"java/lang/NullPointerException", "java/lang/ArrayIndexOutOfBoundsException"}) {
        defineLocked(exception, "java/lang/RuntimeException", JavaObject::Kind::Throwable);
    }

    for (const char* listPath : {"java/util/Vector", "java/util/ArrayList"}) {
        defineLocked(listPath, "java/lang/Object", JavaObject::Kind::List)
            .addConstructor("()V")
            .addMethod("size", "()I",
                       [this](JavaCall& call) {
                           // The lock held by defineBuiltins is long gone when a callback runs,
                           // and jniInvoke calls it without the mutex, so each one locks for
                           // itself.
                           std::lock_guard<std::mutex> lock(m_mutex);
                           return JavaValue::ofInt(static_cast<int32_t>(call.self->elements.size()));
                       })
            .addMethod("get", "(I)Ljava/lang/Object;",
                       [this](JavaCall& call) {
                           std::lock_guard<std::mutex> lock(m_mutex);
                           const int32_t index = call.integer(0);
                           // With two elements, indexes 0 and 1 are valid and 2 raises.
                           // raiseLocked is needed because this callback holds the mutex; raise()
                           // would lock it a second time.
                           if (index < 0 || static_cast<size_t>(index) >= call.self->elements.size()) {
                               call.raised = true;
                               raiseLocked("java/lang/ArrayIndexOutOfBoundsException", std::to_string(index));
                               return JavaValue::null();
                           }
                           return call.self->elements[static_cast<size_t>(index)];
                       })
            .addMethod("add", "(Ljava/lang/Object;)Z", [this](JavaCall& call) {
                std::lock_guard<std::mutex> lock(m_mutex);
                call.self->elements.push_back(call.args[0]);
                return JavaValue::ofBool(true);
            });
    }

    defineLocked("java/util/HashMap", "java/lang/Object", JavaObject::Kind::Map)
        .addConstructor("()V")
        .addMethod("size", "()I",
                   [this](JavaCall& call) {
                       std::lock_guard<std::mutex> lock(m_mutex);
                       return JavaValue::ofInt(static_cast<int32_t>(call.self->entries.size()));
                   })
        .addMethod("put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
                   [this](JavaCall& call) {
                       std::lock_guard<std::mutex> lock(m_mutex);
                       // The map is a list of pairs searched from the front, so entriesOf returns
                       // them in the order of their first put. Putting "a" twice replaces the
                       // value in place, returns the old one and leaves the size at 1.
                       for (auto& entry : call.self->entries) {
                           if (sameKey(entry.first, call.args[0])) {
                               JavaValue old = entry.second;
                               entry.second = call.args[1];
                               return old;
                           }
                       }
                       call.self->entries.emplace_back(call.args[0], call.args[1]);
                       return JavaValue::null();
                   })
        .addMethod("get", "(Ljava/lang/Object;)Ljava/lang/Object;", [this](JavaCall& call) {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& entry : call.self->entries) {
                if (sameKey(entry.first, call.args[0])) {
                    return entry.second;
                }
            }
            // A missing key and a key stored with null look the same to the caller, as in Java.
            return JavaValue::null();
        });
}

}  // namespace platform
