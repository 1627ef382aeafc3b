/*
 * Holds the player's record with the values taken from it, and announces changes through signals
 * shared by the whole class. SetMainData copies each record and refreshes the balances, level and
 * VIP level that the plain getters answer from, so those read 0 until it has run. The constructor
 * registers the instance in a global pointer, which lets getMainCharacter and getMainData look
 * without creating one. Messages and clock readings go through gameDataListener(), while popups
 * and reminders are only requested by signal.
 */
#include "SceneMainCharacter.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Config.h"
#include "GameDataListener.h"
#include "NumberCast.h"
#include "SessionListener.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "characterdata.pb.h"
#include "gamedata.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "push_main.pb.h"

namespace {
SceneMainCharacter* g_mainCharacter = nullptr;

constexpr int kStrengthNotificationId = 1;
constexpr unsigned int kStrengthPushRow = 1;
}  // namespace

SceneMainCharacter* getMainCharacter() {
    return g_mainCharacter;
}

Cmd::CharacterMainData* getMainData() {
    return g_mainCharacter != nullptr ? g_mainCharacter->GetMainData() : nullptr;
}

SceneMainCharacter::Signals& SceneMainCharacter::signals() {
    static Signals all;
    return all;
}

SceneMainCharacter::SceneMainCharacter() {
    g_mainCharacter = this;
}

SceneMainCharacter::~SceneMainCharacter() {
    // Only the registered instance clears the pointer, so destroying an older one leaves a newer
    // registration in place.
    if (g_mainCharacter == this) {
        g_mainCharacter = nullptr;
    }
}

void SceneMainCharacter::SetMainData(const Cmd::CharacterMainData* data) {
    if (data == nullptr) {
        return;
    }
    if (mMainData) {
        // Must run before the copies are refreshed below, while the getter still answers the
        // previous level. The first record skips this branch, so logging in announces no VIP
        // change.
        const uint32_t oldVip = getUserVipLevel();
        const uint32_t newVip = data->vipLevel;
        if (newVip != oldVip && newVip != 0) {
            gamedata* session = gamedata::instance();
            session->setShowVipLevelUp(true);
            // The popup is held back while this flag is set, but the session is marked and
            // vipLevelChanged is emitted either way.
            if (!session->getShowFirstConsume()) {
                showVipLevelUp(static_cast<int>(newVip));
            }
            signals().vipLevelChanged.emit(static_cast<int>(newVip));
        }
    } else {
        mMainData.reset(new Cmd::CharacterMainData());
        std::memset(mMainData.get(), 0, sizeof(Cmd::CharacterMainData));
    }
    TRACE("User Charid %lld", static_cast<long long>(data->charid));
    // Copies into the existing allocation, so a pointer from GetMainData stays valid and shows the
    // new values after a later record.
    std::memcpy(mMainData.get(), data, sizeof(Cmd::CharacterMainData));

    // The setters for money and merit change only these copies, not the record, and the next
    // record overwrites them.
    mUserMoney = mMainData->money;
    mUserExploit = mMainData->exploit;
    mUserLevel = mMainData->level;
    mUserVipLevel = mMainData->vipLevel;

    mMirraVipOn = data->mirraVipState != kNoMirraVipInfo && net::sessionListener().loginData().platform == 1;
    // Comes last so that listeners find the record and every copy already updated.
    signals().mainDataChanged.emit();
}

uint32_t SceneMainCharacter::getUserRecruitNum() const {
    return mMainData ? mMainData->recruitNum : 0;
}

void SceneMainCharacter::setUserRecruitNum(uint32_t value) {
    if (mMainData) {
        // Writes into the record itself, so the next SetMainData replaces the value.
        mMainData->recruitNum = value;
    }
}

uint32_t SceneMainCharacter::getNextLevelExp() const {
    return tbx::characterdata(getUserLevel()).exp();
}

uint32_t SceneMainCharacter::getNextLevelTiLiZhi() const {
    return tbx::characterdata(getUserLevel()).maxstrength();
}

void SceneMainCharacter::setRechargeData(const msg::RechargeInfo& info) {
    mBoughtTiers.assign(info.itembought().begin(), info.itembought().end());
    // Both from the wire as unsigned 32-bit: past the int range they keep its bound.
    mRechargeNum = Zov::clampedTo<int>(info.rechargenum());
    // Both times are widened to signed 64 bits so that an ended card gives a negative number
    // instead of wrapping: end 1000 and server time 1600 give -600, stored as 0.
    const int64_t left =
        static_cast<int64_t>(info.monthcardendtime()) - static_cast<int64_t>(info.servertime());
    mMonthCardLeft = left > 0 ? Zov::clampedTo<int>(left) : 0;
    // Device time at which the seconds in mMonthCardLeft were taken.
    mReceiveTime = static_cast<uint32_t>(gameDataListener().systemTime());
    mCanbuy = info.canbuy() ? 1 : 0;
    signals().rechargeChanged.emit();
}

bool SceneMainCharacter::hasBuyWithId(int tierId) const {
    return std::find(mBoughtTiers.begin(), mBoughtTiers.end(), tierId) != mBoughtTiers.end();
}

uint32_t SceneMainCharacter::getZhaoyunMissStateById(uint32_t missionBaseId) const {
    for (const auto& state : mZhaoyunStates) {
        if (state.first == missionBaseId) {
            return state.second;
        }
    }
    // An unlisted mission and one listed with state 0 give the same answer.
    return 0;
}

bool SceneMainCharacter::checkZeroInfo() {
    const uint64_t period = getZeroInfo();
    const uint64_t since = getLoadTime();
    const uint64_t now = gameDataListener().serverMsTime();
    // With a period of 5000 and a start at 10000, 14999 is still inside and 15000 is not. A period
    // of 0 means none is set.
    if (period != 0 && now - since < period) {
        signals().noRewardViewWanted.emit();
        return true;
    }
    return false;
}

void SceneMainCharacter::showVipLevelUp(int vipLevel) {
    signals().vipLevelUpWanted.emit(vipLevel);
}

void SceneMainCharacter::pushStrengthMsg() {
    if (!mMainData) {
        return;
    }
    const uint32_t current = mMainData->strength;
    const uint32_t cap = tbx::characterdata(getUserLevel()).maxstrength();
    // Also keeps the unsigned subtraction below from wrapping.
    if (current >= cap) {
        return;
    }
    const long interval = static_cast<int>(config::globalset()->tilizhiinterval);
    // One interval for each missing point: stamina 40 of 100 with an interval of 300 gives a delay
    // of 18000 seconds.
    const long delay = static_cast<long>(cap - current) * interval;
    if (delay <= 0) {
        return;  // no interval configured: nothing to count down
    }
    LocalReminder reminder;
    reminder.text = tbx::push_main(kStrengthPushRow).pushtxt();
    reminder.delay = delay;
    reminder.id = kStrengthNotificationId;
    signals().reminderWanted.emit(reminder);
}

bool SceneMainCharacter::reqGoldInfo(int kind) {
    if (kind != 0 && kind != 1) {
        return false;
    }
    // Tokens and keys go into the request only; none of them is logged.
    const net::LoginData login = net::sessionListener().loginData();
    massive::ReqGoldInfo request;
    request.set_type(static_cast<uint32_t>(login.platform));
    request.set_openid(login.openid);
    request.set_openkey(login.accessToken);
    request.set_pay_token(login.payToken);
    request.set_appid(login.appid);
    request.set_appkey(login.appkey);
    request.set_pk(login.pf);
    request.set_pfkey(login.pf_key);
    // Both kinds share this request and differ in this field and in the message that wraps it;
    // only kind 0 adds the recharge id.
    request.set_refresh(static_cast<uint32_t>(kind));
    if (kind == 0) {
        massive::ChargeReqGoldInfo charge;
        *charge.mutable_info() = request;
        charge.set_id(static_cast<uint32_t>(gamedata::instance()->getRechargeId()));
        return gameDataListener().sendProto(charge);
    }
    newmassive::RetRefreshPayToken refresh;
    *refresh.mutable_info() = request;
    return gameDataListener().sendProto(refresh);
}

const char* stringConv(const char* input, const char* fromSet, const char* toSet) {
    static char buffer[102400];
    // Wipes the previous result before the input is read, so the input must not point into this
    // buffer.
    std::memset(buffer, 0, sizeof(buffer));
    if (input == nullptr) {
        return buffer;
    }
    // The last byte is kept back and stays zero, so the result is terminated even when the buffer
    // fills up.
    const size_t room = sizeof(buffer) - 1;
    if (fromSet == nullptr || toSet == nullptr) {
        std::strncpy(buffer, input, room);
        return buffer;
    }
    iconv_t cd = iconv_open(toSet, fromSet);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return buffer;
    }
    char* in = const_cast<char*>(input);
    size_t inLeft = std::strlen(input);
    char* out = buffer;
    size_t outLeft = room;
    // An invalid sequence or a full buffer makes iconv return -1, and it may have written part of
    // the text by then; the wipe below removes that part.
    bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    // Ends a stateful target's shift sequence within the same room.
    ok = ok && iconv(cd, nullptr, nullptr, &out, &outLeft) != static_cast<size_t>(-1);
    if (!ok) {
        std::memset(buffer, 0, sizeof(buffer));
    }
    iconv_close(cd);
    return buffer;
}

std::string SceneMainCharacter::AfilterString(const std::string& text) {
    // The copy into a string is needed because the second call clears the buffer this result lives
    // in. If the first conversion fails, the second gets an empty text and returns one.
    const std::string gbk = stringConv(text.c_str(), "UTF-8", "GBK");
    return std::string(stringConv(gbk.c_str(), "GBK", "UTF-8"));
}
