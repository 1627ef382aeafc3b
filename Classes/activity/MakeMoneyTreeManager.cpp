/*
 * Holds the shakes left and made, as the last server message gave them, and works out the next
 * shake's price and yield from the tables on request. A message reaches receiveMsg, which
 * announces a new shake, stores both counters and then announces the change, so listeners that
 * redraw read fresh values. Nothing is counted locally when a shake is sent: the counters change
 * with the reply.
 */
#include "MakeMoneyTreeManager.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "CmdHandler.h"
#include "GameDataListener.h"
#include "MoneyTreeCmds.h"
#include "SceneMainCharacter.h"
#include "SessionListener.h"
#include "TableCatalogue.h"
#include "city_main.pb.h"
#include "makeMoneyTree_GuanDi.pb.h"
#include "makeMoneyTree_base.pb.h"
#include "makeMoneyTree_levelAddition.pb.h"

namespace {

uint32_t playerLevel() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserLevel() : 0;
}
uint32_t playerVip() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
}

}  // namespace

MakeMoneyTreeManager::Signals& MakeMoneyTreeManager::signals() {
    static Signals s;
    return s;
}

namespace {
// A header-only request with every other byte zero; the session stamps it.
template <class Record>
void sendHeader() {
    Record request;
    // Clearing comes first; done later it would wipe the two command bytes.
    std::memset(&request, 0, sizeof(request));
    request.byCmd = Record::CMD;
    request.byParam = Record::PARA;
    CmdHandler::instance()->sendcmd(&request, sizeof(request));
}
}  // namespace

void MakeMoneyTreeManager::sendMakeMoneyReqInfo() {
    sendHeader<Cmd::stReqMoneyTreeData>();
}

void MakeMoneyTreeManager::sendBuyMsg() {
    sendHeader<Cmd::stReqMoneyTree>();
}

void MakeMoneyTreeManager::receiveMsg(int left, int made) {
    net::sessionListener().removeLoadingPanel(true);
    // Two server values: their difference need not fit an int.
    if (static_cast<int64_t>(made) - mHaveMakeTime == 1) {
        // The row read here is the stored count plus one: going from 4 to 5 shakes it is row 5,
        // the shake just made. After the assignments below it would be row 6.
        signals().shakeMade.emit(getGainMoney());
    }
    mLeftTime = left;
    mHaveMakeTime = made;
    signals().stateChanged.emit();
}

const pb::makeMoneyTree_base_base& MakeMoneyTreeManager::nextShakeRow() const {
    // The table's keys are 32-bit (a negative one found by its bit pattern);
    // the shake after the largest count has no row.
    const int64_t key = static_cast<int64_t>(mHaveMakeTime) + 1;
    if (key > INT32_MAX) {
        static const pb::makeMoneyTree_base_base none;
        return none;
    }
    // Key -1 is looked up as 4294967295.
    return tbx::makeMoneyTree_base(static_cast<uint32_t>(static_cast<int32_t>(key)));
}

int MakeMoneyTreeManager::getCostGem() const {
    return nextShakeRow().diamondcost();
}

int MakeMoneyTreeManager::residenceLevel(int rows) {
    int level = 1;
    const uint32_t playerLv = playerLevel();
    const uint32_t vip = playerVip();
    for (int i = 1; i <= rows; ++i) {
        const pb::city_main_main& row = tbx::city_main(static_cast<unsigned int>(i));
        // Either condition is enough, and a later row overrides an earlier one even across a gap:
        // with rows 1 and 3 reached but not 2, the result is 3.
        if (playerLv >= row.unlocklevel() || vip >= row.unlockvip()) {
            level = i;
        }
    }
    return level;
}

int MakeMoneyTreeManager::getGainMoney() const {
    // Table values: their sum and product may leave the int range.
    const int64_t base = nextShakeRow().totalmoney();
    const int64_t add = tbx::makeMoneyTree_levelAddition(playerLevel()).leveladditionmoney();
    const float grow = tbx::makeMoneyTree_GuanDi(static_cast<unsigned int>(getCityLevel())).grow();
    const float yield = static_cast<float>(base + add) * grow;
    if (std::isnan(yield)) {
        return 0;
    }
    // INT32_MAX has no exact float, so the bound is 2 to the power 31, the first value that no
    // longer fits. Casting an out-of-range float to int is undefined.
    if (yield >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (yield <= -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int>(yield);
}

bool MakeMoneyTreeManager::isShowNewSeccuessTip() {
    const uint64_t now = gameDataListener().serverMsTime();
    // With tips recorded at 100, 100, 101, 102 and 102, a call at 103 is refused (103 - 100 = 3)
    // and one at 104 passes. Refused calls are not recorded.
    if (_tipTimes.size() >= kTipBurst && now - _tipTimes[_tipTimes.size() - kTipBurst] <= kTipWindowMs) {
        return false;
    }
    _tipTimes.push_back(now);
    // Only the latest few matter.
    if (_tipTimes.size() > kTipBurst) {
        _tipTimes.erase(_tipTimes.begin(), _tipTimes.end() - kTipBurst);
    }
    return true;
}
