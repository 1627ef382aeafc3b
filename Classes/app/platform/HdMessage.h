#pragma once
// The body and the button of a game-center message to a Halvex friend
// (ObPlatform::ObSendMessageToPonduGameCenter). Each builds the SDK's matching
// Java object: the class's no-argument constructor, then its setters in a
// fixed order, texts as new Java strings (an empty text as "", never null).
// getJavaObject answers a new local reference the caller deletes; null when
// the class or its constructor is missing.
#include <cstdint>
#include <string>

#include "platform/Jni.h"

class HdMessageButton {
  public:
    explicit HdMessageButton(std::string name) : name(std::move(name)) {}
    virtual ~HdMessageButton() = default;
    virtual jni::jobject getJavaObject() = 0;

    std::string name;
};

class ButtonApp : public HdMessageButton {
  public:
    ButtonApp(std::string name, std::string messageExt)
        : HdMessageButton(std::move(name)), messageExt(std::move(messageExt)) {}
    jni::jobject getJavaObject() override;

    std::string messageExt;
};

class ButtonWebview : public HdMessageButton {
  public:
    ButtonWebview(std::string name, std::string url)
        : HdMessageButton(std::move(name)), url(std::move(url)) {}
    jni::jobject getJavaObject() override;

    std::string url;
};

class ButtonRankView : public HdMessageButton {
  public:
    ButtonRankView(std::string name, std::string title, std::string rankViewButtonName,
                   std::string messageExt)
        : HdMessageButton(std::move(name)),
          title(std::move(title)),
          rankViewButtonName(std::move(rankViewButtonName)),
          messageExt(std::move(messageExt)) {}
    jni::jobject getJavaObject() override;

    std::string title;
    std::string rankViewButtonName;
    std::string messageExt;
};

class HdMessageTypeInfo {
  public:
    explicit HdMessageTypeInfo(std::string first) : first(std::move(first)) {}
    virtual ~HdMessageTypeInfo() = default;
    virtual jni::jobject getJavaObject() = 0;

    std::string first;  // the icon or picture URL
};

class TypeInfoText : public HdMessageTypeInfo {
  public:
    TypeInfoText() : HdMessageTypeInfo(std::string()) {}
    jni::jobject getJavaObject() override;
};

class TypeInfoLink : public HdMessageTypeInfo {
  public:
    TypeInfoLink(std::string iconUrl, std::string url)
        : HdMessageTypeInfo(std::move(iconUrl)), url(std::move(url)) {}
    jni::jobject getJavaObject() override;

    std::string url;
};

class TypeInfoImage : public HdMessageTypeInfo {
  public:
    TypeInfoImage(std::string picUrl, int32_t height, int32_t width)
        : HdMessageTypeInfo(std::move(picUrl)), height(height), width(width) {}
    jni::jobject getJavaObject() override;

    int32_t height;
    int32_t width;
};

class TypeInfoVideo : public TypeInfoImage {
  public:
    TypeInfoVideo(std::string picUrl, int32_t height, int32_t width, std::string mediaUrl)
        : TypeInfoImage(std::move(picUrl), height, width), mediaUrl(std::move(mediaUrl)) {}
    jni::jobject getJavaObject() override;

    std::string mediaUrl;
};
