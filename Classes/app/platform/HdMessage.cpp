#include "HdMessage.h"

#include <vector>

#include "ObPlatform.h"

namespace {

// One setter call: a text or an int.
struct Setter {
    const char* name;
    const std::string* text;
    int32_t number;
};

Setter text(const char* name, const std::string& value) {
    return Setter{name, &value, 0};
}

Setter number(const char* name, int32_t value) {
    return Setter{name, nullptr, value};
}

jni::jobject build(const char* classPath, const std::vector<Setter>& setters) {
    jni::JNIEnv* env = ObPlatform::GetInstance()->attachEnv();
    if (!env) {
        return nullptr;
    }
    jni::jclass cls = env->FindClass(classPath);
    if (!cls) {
        env->ExceptionClear();
        return nullptr;
    }
    jni::jmethodID ctor = env->GetMethodID(cls, "<init>", "()V");
    jni::jobject object = ctor ? env->NewObject(cls, ctor) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    for (size_t i = 0; object && i < setters.size(); ++i) {
        const Setter& s = setters[i];
        jni::jmethodID method = env->GetMethodID(cls, s.name, s.text ? "(Ljava/lang/String;)V" : "(I)V");
        if (!method) {
            env->ExceptionClear();
            continue;
        }
        if (s.text) {
            jni::jstring value = env->NewStringUTF(s.text->c_str());
            env->CallVoidMethod(object, method, value);
            env->DeleteLocalRef(value);
        } else {
            env->CallVoidMethod(object, method, static_cast<jni::jint>(s.number));
        }
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        }
    }
    env->DeleteLocalRef(cls);
    return object;
}

}  // namespace

jni::jobject ButtonApp::getJavaObject() {
    return build("com/velmora/trel/halvex/BtnApp",
                 {text("setmName", name), text("setmMessageExt", messageExt)});
}

jni::jobject ButtonWebview::getJavaObject() {
    return build("com/velmora/trel/halvex/BtnWeb", {text("setmName", name), text("setmUrl", url)});
}

jni::jobject ButtonRankView::getJavaObject() {
    return build("com/velmora/trel/halvex/BtnRank",
                 {text("setmName", name), text("setmTitle", title),
                  text("setmRankViewButtonName", rankViewButtonName), text("setmMessageExt", messageExt)});
}

jni::jobject TypeInfoText::getJavaObject() {
    return build("com/velmora/trel/halvex/MsgText", {});
}

jni::jobject TypeInfoLink::getJavaObject() {
    return build("com/velmora/trel/halvex/MsgLink", {text("setmIconUrl", first), text("setmUrl", url)});
}

jni::jobject TypeInfoImage::getJavaObject() {
    return build("com/velmora/trel/halvex/MsgImage",
                 {text("setmPicUrl", first), number("setmHeight", height), number("setmWidth", width)});
}

jni::jobject TypeInfoVideo::getJavaObject() {
    return build("com/velmora/trel/halvex/MsgVideo",
                 {text("setmPicUrl", first), text("setmMediaUrl", mediaUrl), number("setmHeight", height),
                  number("setmWidth", width)});
}
