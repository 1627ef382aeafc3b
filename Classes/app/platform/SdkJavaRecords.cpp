/*
 * Copies the fields of the SDK's Java result objects into plain C++ records through JNI. Each
 * public reader wraps its object in a FieldReader, stops early when there is no object, and then
 * fills the record one named field at a time. Lists go through FieldReader::vector, whose callback
 * wraps each element in a FieldReader of its own and appends one record. A lookup that fails
 * yields an empty value with its Java exception cleared, so one absent field does not stop the
 * fields after it. The readers keep no state between calls; the caller owns both the Java object
 * and the record.
 */
#include "SdkJavaRecords.h"

namespace sdkjava {

namespace {

constexpr const char* kString = "Ljava/lang/String;";
constexpr const char* kVector = "Ljava/util/Vector;";

// Reads fields of one object; the object's class reference lives with it.
class FieldReader {
  public:
    // GetObjectClass may not be given a null reference, so a null object leaves m_class null. ok()
    // then reports false and field() refuses every lookup, which makes each getter return its
    // empty value. The object itself is borrowed and is not released here.
    FieldReader(jni::JNIEnv* env, jni::jobject object)
        : m_env(env), m_object(object), m_class(object ? env->GetObjectClass(object) : nullptr) {}
    ~FieldReader() {
        if (m_class) {
            m_env->DeleteLocalRef(m_class);
        }
    }
    // A copy would hold the same class reference, and the second destructor would delete it again.
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    bool ok() const { return m_class != nullptr; }

    std::string str(const char* name) {
        jni::jfieldID f = field(name, kString);
        if (!f) {
            return std::string();
        }
        // The downcast holds because field() finds the field only when its declared type is
        // String.
        auto value = static_cast<jni::jstring>(m_env->GetObjectField(m_object, f));
        std::string out = text(m_env, value);
        if (value) {
            m_env->DeleteLocalRef(value);
        }
        return out;
    }
    int32_t i32(const char* name) {
        jni::jfieldID f = field(name, "I");
        return f ? m_env->GetIntField(m_object, f) : 0;
    }
    int64_t i64(const char* name) {
        jni::jfieldID f = field(name, "J");
        return f ? m_env->GetLongField(m_object, f) : 0;
    }
    bool boolean(const char* name) {
        jni::jfieldID f = field(name, "Z");
        return f ? m_env->GetBooleanField(m_object, f) != 0 : false;
    }
    float f32(const char* name) {
        jni::jfieldID f = field(name, "F");
        return f ? m_env->GetFloatField(m_object, f) : 0.0f;
    }
    double f64(const char* name) {
        jni::jfieldID f = field(name, "D");
        return f ? m_env->GetDoubleField(m_object, f) : 0.0;
    }
    // The val() of an enum field (0 for null).
    int32_t enumValue(const char* name, const char* enumClass) {
        // JNI writes an object type as L, the slashed class name and a semicolon, so "a/b/C"
        // becomes "La/b/C;". Callers therefore pass the name with slashes and without that
        // wrapping.
        const std::string signature = std::string("L") + enumClass + ";";
        jni::jfieldID f = field(name, signature.c_str());
        if (!f) {
            return 0;
        }
        jni::jobject value = m_env->GetObjectField(m_object, f);
        if (!value) {
            return 0;
        }
        int32_t out = 0;
        // val() is looked up on the value's own class at run time, so the enum's class name serves
        // only to find the field. A null field returned 0 above, which a caller cannot tell from a
        // constant whose val() is 0.
        jni::jclass cls = m_env->GetObjectClass(value);
        jni::jmethodID val = m_env->GetMethodID(cls, "val", "()I");
        if (val) {
            out = m_env->CallIntMethod(value, val);
        }
        // Covers both a missing val() and one that threw; left pending, the exception would spoil
        // the next field's lookup.
        clear();
        m_env->DeleteLocalRef(cls);
        m_env->DeleteLocalRef(value);
        return out;
    }
    // Calls each(env, element) for every element of a java/util/Vector field.
    template <class Each>
    void vector(const char* name, Each each) {
        jni::jfieldID f = field(name, kVector);
        if (!f) {
            return;
        }
        jni::jobject list = m_env->GetObjectField(m_object, f);
        if (!list) {
            return;
        }
        jni::jclass listClass = m_env->GetObjectClass(list);
        jni::jmethodID size = m_env->GetMethodID(listClass, "size", "()I");
        jni::jmethodID get = m_env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
        // The conditional applies to both ids together: if either method is missing the count is 0
        // and the loop never runs, so get is not called with a null id.
        const jni::jint count = size && get ? m_env->CallIntMethod(list, size) : 0;
        clear();
        for (jni::jint i = 0; i < count; ++i) {
            jni::jobject element = m_env->CallObjectMethod(list, get, i);
            // clear() stands first so that it runs for every element, null or not. A failed or
            // null element is skipped and the loop goes on, so the output can be shorter than the
            // list: with three elements and a null at index 1, the callback sees indices 0 and 2.
            if (clear() || !element) {
                if (element) {
                    m_env->DeleteLocalRef(element);
                }
                continue;
            }
            // The callback only borrows the element, since its reference is deleted on the next
            // line. It must copy out what it needs, as the record readers do.
            each(m_env, element);
            m_env->DeleteLocalRef(element);
        }
        m_env->DeleteLocalRef(listClass);
        m_env->DeleteLocalRef(list);
    }

  private:
    // A field the SDK lacks reads as empty rather than leaving an error pending.
    jni::jfieldID field(const char* name, const char* signature) {
        if (!m_class) {
            return nullptr;
        }
        // GetFieldID matches name and type exactly and raises NoSuchFieldError otherwise. A field
        // declared long but asked for as "I" is thus not found and reads as 0.
        jni::jfieldID f = m_env->GetFieldID(m_class, name, signature);
        if (!f) {
            clear();
        }
        return f;
    }
    bool clear() {
        if (m_env->ExceptionCheck()) {
            m_env->ExceptionClear();
            return true;
        }
        return false;
    }

    jni::JNIEnv* m_env;
    jni::jobject m_object;
    jni::jclass m_class;
};

// Uses the caller's open reader, so the tokens come from the same login object. Each element's
// reader ends with the callback and releases its class reference before vector() drops the
// element.
void readTokens(FieldReader& r, loginRet_& out) {
    r.vector("token", [&out](jni::JNIEnv* env, jni::jobject element) {
        FieldReader t(env, element);
        TokenRet token;
        token.type = t.i32("type");
        token.value = t.str("value");
        token.expiration = t.i64("expiration");
        out.token.push_back(std::move(token));
    });
}

void readPerson(jni::JNIEnv* env, jni::jobject element, bool nearby, PersonInfo& p) {
    FieldReader r(env, element);
    p.nickName = r.str("nickName");
    p.openId = r.str("openId");
    p.gender = r.str("gender");
    p.pictureSmall = r.str("pictureSmall");
    p.pictureMiddle = r.str("pictureMiddle");
    p.pictureLarge = r.str("pictureLarge");
    p.province = r.str("province");
    p.city = r.str("city");
    // A nearby entry returns here, so lang, country and gpsCity keep whatever the caller's
    // PersonInfo held; readRelationRet passes a freshly made one.
    if (nearby) {
        p.distance = r.f32("distance");
        p.isFriend = r.boolean("isFriend");
        return;
    }
    p.isFriend = r.boolean("isFriend");
    p.distance = r.f32("distance");
    p.lang = r.str("lang");
    p.country = r.str("country");
    p.gpsCity = r.str("gpsCity");
}

}  // namespace

std::string text(jni::JNIEnv* env, jni::jstring value) {
    if (!env || !value) {
        return std::string();
    }
    const char* chars = env->GetStringUTFChars(value, nullptr);
    if (!chars) {
        return std::string();
    }
    // The characters arrive in modified UTF-8, which encodes U+0000 as two non-zero bytes. The
    // first zero byte is therefore the real end, and the copy takes the whole text. It must be
    // made before the release below, which ends the life of chars.
    std::string out(chars);
    env->ReleaseStringUTFChars(value, chars);
    return out;
}

void readLoginRet(jni::JNIEnv* env, jni::jobject object, loginRet_& out) {
    FieldReader r(env, object);
    // With a null object, out is left as it was rather than reset, so a caller who needs to notice
    // must pass a record with known contents.
    if (!r.ok()) {
        return;
    }
    out.flag = r.i32("flag");
    out.desc = r.str("desc");
    out.platform = r.i32("platform");
    out.open_id = r.str("open_id");
    readTokens(r, out);
    out.user_id = r.str("user_id");
    out.pf = r.str("pf");
    out.pf_key = r.str("pf_key");
}

// Fills the same members as readLoginRet from the same field names; only the order differs, with
// pf and pf_key read first.
void readLoginRecord(jni::JNIEnv* env, jni::jobject object, loginRet_& out) {
    FieldReader r(env, object);
    if (!r.ok()) {
        return;
    }
    out.pf = r.str("pf");
    out.pf_key = r.str("pf_key");
    out.flag = r.i32("flag");
    out.desc = r.str("desc");
    out.platform = r.i32("platform");
    out.open_id = r.str("open_id");
    readTokens(r, out);
    out.user_id = r.str("user_id");
}

void readWakeupRet(jni::JNIEnv* env, jni::jobject object, WakeupRet& out) {
    FieldReader r(env, object);
    if (!r.ok()) {
        return;
    }
    out.flag = r.i32("flag");
    out.platform = r.i32("platform");
    out.open_id = r.str("open_id");
    out.media_tag_name = r.str("media_tag_name");
    out.desc = r.str("desc");
    out.lang = r.str("lang");
    out.country = r.str("country");
    out.messageExt = r.str("messageExt");
    // Pairs are appended in list order and equal keys are all kept, since nothing here merges
    // them.
    r.vector("extInfo", [&out](jni::JNIEnv* e, jni::jobject element) {
        FieldReader kv(e, element);
        KVPair pair;
        pair.key = kv.str("key");
        pair.value = kv.str("value");
        out.extInfo.push_back(std::move(pair));
    });
}

void readShareRet(jni::JNIEnv* env, jni::jobject object, ShareRet& out) {
    FieldReader r(env, object);
    if (!r.ok()) {
        return;
    }
    out.platform = r.i32("platform");
    out.flag = r.i32("flag");
    out.desc = r.str("desc");
    out.extInfo = r.str("extInfo");
}

// The nearby flag applies to the whole list: the callback captures it and hands it to readPerson
// for each entry.
void readRelationRet(jni::JNIEnv* env, jni::jobject object, RelationRet& out, bool nearby) {
    FieldReader r(env, object);
    if (!r.ok()) {
        return;
    }
    out.flag = r.i32("flag");
    out.desc = r.str("desc");
    r.vector("persons", [&out, nearby](jni::JNIEnv* e, jni::jobject element) {
        PersonInfo person;
        readPerson(e, element, nearby, person);
        out.persons.push_back(std::move(person));
    });
}

void readLocationRet(jni::JNIEnv* env, jni::jobject object, LocationRet& out) {
    FieldReader r(env, object);
    if (!r.ok()) {
        return;
    }
    out.flag = r.i32("flag");
    out.desc = r.str("desc");
    out.longitude = r.f64("longitude");
    out.latitude = r.f64("latitude");
}

void readNoticeInfo(jni::JNIEnv* env, jni::jobject object, NoticeInfo& out) {
    FieldReader r(env, object);
    if (!r.ok()) {
        return;
    }
    out.mNoticeId = r.str("mNoticeId");
    out.mOpenId = r.str("mOpenId");
    out.mNoticeUrl = r.str("mNoticeUrl");
    // The enum is stored as its val() number; the class name must match the field's declared type
    // or the result is 0.
    out.mNoticeType = r.enumValue("mNoticeType", "com/velmora/trel/notice/eMSG_NOTICETYPE");
    out.mNoticeScene = r.str("mNoticeScene");
    out.mNoticeStartTime = r.str("mNoticeStartTime");
    out.mNoticeEndTime = r.str("mNoticeEndTime");
    out.mNoticeContentType = r.enumValue("mNoticeContentType", "com/velmora/trel/notice/eMSG_CONTENTTYPE");
    out.mNoticeContentWebUrl = r.str("mNoticeContentWebUrl");
    r.vector("mNoticePics", [&out](jni::JNIEnv* e, jni::jobject element) {
        FieldReader p(e, element);
        PicInfo pic;
        pic.mScreenDir = p.enumValue("mScreenDir", "com/velmora/trel/notice/eTrel_SCREENDIR");
        pic.mPicUrl = p.str("mPicUrl");
        pic.mPicHash = p.str("mPicHash");
        out.mNoticePics.push_back(std::move(pic));
    });
    out.mNoticeTitle = r.str("mNoticeTitle");
    out.mNoticeContent = r.str("mNoticeContent");
}

}  // namespace sdkjava
