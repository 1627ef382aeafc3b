// The handlers of the publisher SDK's results, on the main thread: the login
// tokens into the login cache and what each pending operation does next, the
// toasts of the SDK's result codes, wake-ups by another account, share
// completion, friend and profile lists, and the signed guild binding.
#include <string>
#include <vector>

#include "BattleEndLayer.h"
#include "FriendManager.h"
#include "GuiManager.h"
#include "MD5.h"
#include "MovraThirdPlatform.h"
#include "ObPlatform.h"
#include "PlatformScreens.h"
#include "PublisherSettings.h"
#include "SceneMainCharacter.h"
#include "ShareDelegate.h"
#include "TopUILayer.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "gameconfig.h"
#include "notifymanager.h"
#include "userLogoManager.h"

namespace {

// The value of the last token of a kind ("" when none came).
std::string lastToken(const loginRet_& ret, int type) {
    std::string value;
    for (const TokenRet& t : ret.token) {
        if (t.type == type) {
            value = t.value;
        }
    }
    return value;
}

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

}  // namespace

std::string MovraThirdPlatform::errorText(int code, int shareType) {
    switch (code) {
        case 1000:
            return "Mirra 没有授权";
        case 1001:
            return "取消操作";
        case 1002:
            return "Mirra 登录失败";
        case 1005:
            return "Mirra 版本不支持当前功能";
        case 1007:
            return "Mirra Pay token过期";
        case 1008:
            return "没有在mirra注册";
        case 1009:
            return "Mirra消息类型错误";
        case 1010:
            return "Mirra消息为空";
        case 1011:
            return "Mirra消息不可用";
        case 2000:
            return "Halvo未安装";
        case 2001:
            return "当前Halvo版本不支持";
        case 2002:
            return "取消操作";
        case 2003:
            return "拒绝操作";
        case 2004:
            return "登录失败";
        case 2006:
            return "票据刷新失败";
        case -1:
            return shareType == 5 ? "分享失败" : "操作无效";
        default:
            return std::string();
    }
}

void MovraThirdPlatform::VnERROR_Ret(int code) {
    engine::Director::getInstance()->resume();
    GuiManager::instance()->errorGuiWithCode(code);
    const std::string text = errorText(code, gameconfig::instance()->getShareType());
    if (!text.empty()) {
        toast(text.c_str());
    }
}

void MovraThirdPlatform::VnLoginNotify(const loginRet_& ret) {
    VnERROR_Ret(ret.flag);
    int operateType = gameconfig::instance()->getOperateType();
    if (operateType == kOpNone) {
        operateType = kOpRefresh;
    }
    const app::PublisherSettings& settings = app::publisherSettings();
    if (ret.platform == ePlatform_Mirra && ret.flag == 0) {
        VnloginPlatformOK(kMirra, lastToken(ret, 1), lastToken(ret, 2), std::string(), ret.open_id, ret.flag,
                          ret.pf, ret.pf_key, settings.platformAppId, settings.platformAppKey,
                          settings.offerId, operateType);
    } else if (ret.platform == ePlatform_Halvex && (ret.flag == 0 || ret.flag == 2005)) {
        VnloginPlatformOK(kHalvex, lastToken(ret, 3), std::string(), lastToken(ret, 5), ret.open_id, ret.flag,
                          ret.pf, ret.pf_key, settings.chatAppId, settings.chatAppKey, settings.offerId,
                          operateType);
    }
}

void MovraThirdPlatform::VnloginPlatformOK(int platform, const std::string& accessToken,
                                           const std::string& payToken, const std::string& refreshToken,
                                           const std::string& openId, int flag, const std::string& pf,
                                           const std::string& pfKey, const std::string& appId,
                                           const std::string& appKey, const std::string& offerId,
                                           int operateType) {
    gameconfig::instance()->setuuid(openId);
    userLogoManager* cache = userLogoManager::instance();
    cache->add_Vn_ThirdPlatdata(platform, accessToken, payToken, refreshToken, openId, flag, pf, pfKey, appId,
                                appKey, offerId);
    cache->loadUserData();
    switch (operateType) {
        case kOpLogin:
            cache->checklogoState();
            app::platformScreens().platformLoginDone();
            break;
        case kOpPayToken:
        case kOpRefresh:
            if (SceneMainCharacter* player = getMainCharacter()) {
                player->reqGoldInfo(operateType == kOpRefresh ? 1 : 0);
            }
            break;
        case kOpAutoLogin:
            cache->checklogoState();
            app::platformScreens().platformAutoLoginDone();
            break;
        default:
            break;
    }
    gameconfig::instance()->setOperateType(kOpNone);
}

void MovraThirdPlatform::VnOnWakeupNotify(int flag, int sdkPlatform) {
    if (flag == 3001) {
        GuiManager::instance()->forceSwitchToLogin();
    } else if (flag == 3003) {
        const int platform = toGamePlatform(sdkPlatform);
        gameconfig* config = gameconfig::instance();
        if (config->getGameInit()) {
            GuiManager::instance()->switchUserAlert(platform);
        } else {
            // The login screen shows the choice on entry.
            config->setNeedSelectAccount(true);
            config->setLastAccountType(static_cast<uint8_t>(platform));
        }
    }
}

void MovraThirdPlatform::VnShareToGameFriendCallBack(int flag) {
    gameconfig* config = gameconfig::instance();
    const int shareType = config->getShareType();
    if (flag == 0) {
        switch (shareType) {
            case 1:
            case 3:
                break;
            case 4:
                engine::NotificationCenter::getInstance()->postNotification("shareScuu");
                break;
            case 5:
                toast("分享成功");
                break;
            default:
                toast("分享成功");
                engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
                if (BattleEndLayer* panel = GuiManager::getPanel<BattleEndLayer>()) {
                    panel->shareSuccCallBack();
                }
                break;
        }
    }
    config->setShareType(0);
}

void MovraThirdPlatform::VnFriendsDetainCallBack(const std::vector<FriendInfo>& friends) {
    userLogoManager::instance()->setFriendCount(static_cast<int>(friends.size()));
    if (friends.empty()) {
        return;
    }
    const FriendInfo& first = friends.front();
    ShareDelegate* pictures = ShareDelegate::getInstance();
    const int requestType = gameconfig::instance()->getFriendType();
    if (requestType == 1) {
        pictures->setHeadPicType(0);
        pictures->downHeadPic(first.picture, "Mirra_Head_Pic" + first.nickName);
        return;
    }
    if (first.openId.empty()) {
        // The SDK answered with the player's own record.
        FriendManager::instance()->setUserName(first.nickName);
        pictures->setHeadPicType(1);
        pictures->downHeadPic(first.picture, "Mirra_Head_Pic" + first.nickName);
        return;
    }
    // The store announces the new list; the open friends screen answers it.
    FriendManager::instance()->storePlatformFriends(requestType, friends);
}

void MovraThirdPlatform::VnBindMirraGroup(const std::string& guildId, const std::string& guildName) {
    const app::PublisherSettings& settings = app::publisherSettings();
    const std::string zone = std::to_string(gameconfig::instance()->getzone());
    // The signature text holds the app key: neither is logged.
    const std::string text = userLogoManager::instance()->openid() + "_" + settings.platformAppId + "_" +
                             settings.platformAppKey + "_" + guildId + "_" + zone;
    const std::string signature = MD5(text).hex_digest();
    ObPlatform::GetInstance()->ObBindMirraGroup(guildId, guildName, zone, signature);
}

void MovraThirdPlatform::exitToLoginLayer() {
    const std::string& scene = GuiManager::instance()->getCurSceneName();
    if (scene == "LoginScene" || scene == "EnterGame") {
        return;
    }
    if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
        top->exitToLoginLayer();
    }
}
