#pragma once
// Reading the publisher SDK's Java result objects into their records, on the
// Java thread that holds them. Each object's class is taken from the object;
// fields are read by name and JNI type; a null string reads as ""; vectors are
// read through size()/get(I) in index order. Every local reference made while
// reading is deleted as soon as it has been read (inside element loops too),
// so a long list never fills the thread's local reference table.
#include "ObPlatformRecords.h"
#include "platform/Jni.h"

namespace sdkjava {

// The Java text of a string reference ("" for null); the reference stays.
std::string text(jni::JNIEnv* env, jni::jstring value);

void readLoginRet(jni::JNIEnv* env, jni::jobject object, loginRet_& out);
// The stored-record order of ObGetLoginRecord; tokens are appended.
void readLoginRecord(jni::JNIEnv* env, jni::jobject object, loginRet_& out);
void readWakeupRet(jni::JNIEnv* env, jni::jobject object, WakeupRet& out);
void readShareRet(jni::JNIEnv* env, jni::jobject object, ShareRet& out);
// Nearby players carry no lang, country or gpsCity.
void readRelationRet(jni::JNIEnv* env, jni::jobject object, RelationRet& out, bool nearby);
void readLocationRet(jni::JNIEnv* env, jni::jobject object, LocationRet& out);
void readNoticeInfo(jni::JNIEnv* env, jni::jobject object, NoticeInfo& out);

}  // namespace sdkjava
