/*
 * Replaces the device's social platform with plain fields and a call log. Getters answer from the
 * public fields and leave no trace in the log, while setters, queries and sends go through add,
 * which appends to calls and does nothing else. A test fills the fields, installs the object with
 * setSocialPlatform, and later reads the log through named. The object must outlive its
 * installation, which is why the friend fixture puts the earlier platform back in TearDown.
 */
#pragma once
// A SocialPlatform for the tests: the login's platform and open id, the
// review switch, the installed apps and the game-centre settings as the
// test sets them, and every call the social area makes recorded with its
// arguments as texts, in order.
#include <map>
#include <string>
#include <vector>

#include "SocialPlatform.h"

namespace recording {

class SocialPlatform : public ::SocialPlatform {
  public:
    struct Call {
        std::string name;
        // Texts in parameter order, so a test compares numbers as strings: queryFriends(2) leaves
        // {"2"}.
        std::vector<std::string> args;
    };

    int loginPlatform() override { return platform; }
    std::string loginOpenId() override { return openId; }
    bool isReview() override { return review; }
    void setShareType(int type) override { add("setShareType", {std::to_string(type)}); }
    void setBackgroundToExit(bool on) override { add("setBackgroundToExit", {on ? "true" : "false"}); }
    std::string platformAppId() override { return appId; }
    std::string gameCenterUrl() override { return centre; }
    // Only logs the request; no profile is produced here, so a test that needs an answer must
    // supply it.
    void queryProfile(int p) override { add("queryProfile", {std::to_string(p)}); }
    void queryFriends(int p) override { add("queryFriends", {std::to_string(p)}); }
    // The count check comes first because at() throws on a missing key; an app absent from the map
    // reads as not installed, the same as one mapped to false.
    bool isPlatformInstalled(int p) override { return installed.count(p) != 0 && installed.at(p); }
    void sendToMirraGameFriend(int act, const std::string& friendOpenId, const std::string& title,
                               const std::string& summary, const std::string& link,
                               const std::string& pictureUrl, const std::string& previewText,
                               const std::string& gameTag) override {
        add("sendToMirraGameFriend",
            {std::to_string(act), friendOpenId, title, summary, link, pictureUrl, previewText, gameTag});
    }
    void sendToHdGameFriend(const std::string& friendOpenId, const std::string& title,
                            const std::string& desc, const std::string& mediaId,
                            const std::string& messageExt, const std::string& tag) override {
        add("sendToHdGameFriend", {friendOpenId, title, desc, mediaId, messageExt, tag});
    }
    void sendToMirraShare(int scene, const std::string& title, const std::string& desc,
                          const std::string& link, const std::string& pictureUrl,
                          int pictureUrlLength) override {
        // The length is logged as the caller passed it, not measured from pictureUrl, so a test
        // can check the two against each other.
        add("sendToMirraShare",
            {std::to_string(scene), title, desc, link, pictureUrl, std::to_string(pictureUrlLength)});
    }
    void sendToHalvexShare(const std::string& title, const std::string& desc, const std::string& tag,
                           const std::string& pictureUrl) override {
        add("sendToHalvexShare", {title, desc, tag, pictureUrl});
    }
    void sendToHalvexWithPhoto(int scene, const std::string& text, const std::string& picture) override {
        add("sendToHalvexWithPhoto", {std::to_string(scene), text, picture});
    }
    void sendToMirraWithPhoto(int scene, const std::string& picture) override {
        add("sendToMirraWithPhoto", {std::to_string(scene), picture});
    }

    // The calls of that name, in order.
    std::vector<Call> named(const std::string& name) const {
        // Returns copies, so the result stays valid when later calls grow the log; it is empty if
        // the name was never logged.
        std::vector<Call> out;
        for (const Call& call : calls) {
            if (call.name == name) {
                out.push_back(call);
            }
        }
        return out;
    }

    int platform = 0;
    std::string openId;
    bool review = false;
    std::string appId;
    std::string centre;
    std::map<int, bool> installed;
    // Nothing here clears the log, so it spans the object's whole life unless the test empties it.
    std::vector<Call> calls;

  private:
    void add(const char* name, std::vector<std::string> args) {
        calls.push_back(Call{name, std::move(args)});
    }
};

}  // namespace recording
