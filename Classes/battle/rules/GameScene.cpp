/*
 * Adds the playing rules to the board data of GameSceneData: swapping units, picking up objects,
 * placing hearts and working out damage. A swap is tested by exchangePosCheck and carried out by
 * exchangePos, which, when recorded, goes on to collectItem and from there possibly to recoverHp.
 * Hearts depend on a factor that the scene carries from one refreshHeart call to the next. Healing
 * and critical damage read the shared GameGlobalConfig values, so the constructor loads those
 * first.
 */
#include "GameScene.h"

#include <json/json.h>

#include <algorithm>
#include <optional>

#include "BattleDamage.h"
#include "BattleSender.h"
#include "GameGlobalConfig.h"
#include "SceneUnit.h"
#include "TableJson.h"
#include "Trace.h"
#include "areadata.pb.h"
#include "mapdata.pb.h"

GameScene::GameScene(uint32_t mapId, BattleClock* clock, BattleScripts* scripts)
    : GameSceneData(mapId, clock, scripts) {
    GameGlobalConfig::init();  // table changes take effect at the next battle
    setIsPvp(false);
    setOwnerid(0);
    setRoundCount(1);
    initMapData();
    TRACE("[data] GameScene %u built", static_cast<unsigned>(mapId));
}

GameScene::~GameScene() {
    TRACE("[data] GameScene %u released", static_cast<unsigned>(getMapId()));
}

void GameScene::initAreaData(uint32_t areaId) {
    GameSceneData::initAreaData(areaId);
    // Boards picked up since the last area are added to the total only here, and the temporary
    // count is cleared so they are not added twice: 5 held and 2 picked up give 7 and 0.
    setBoardNum(getBoardNum() + getTmpBoardNum());
    setTmpBoardNum(0);
    refreshHeart(false);
    setAreaRoundCount(1);
    setWinState(false);
}

// --- moves and swaps ---

bool GameScene::checkCanMove(uint32_t id) {
    SceneUnit* unit = findEntryBaseById(id);
    if (unit == nullptr) {
        return false;
    }
    std::vector<PosList> positions;
    return unit->getWalkablePosList(positions) && !positions.empty();
}

bool GameScene::isInNear(const SceneUnit* a, const SceneUnit* b) const {
    for (const CPoint& ta : a->getPosList()) {
        for (const CPoint& tb : b->getPosList()) {
            // Both axes must be near for the same pair of tiles; one such pair is enough for units
            // of several tiles.
            if (isNear(ta.x, tb.x) && isNear(ta.y, tb.y)) {
                return true;
            }
        }
    }
    return false;
}

// The test is one-sided: the feature and walk scope are those of a, so a swap allowed for (a, b)
// may be refused for (b, a). Feature 2 swaps with friends only, feature 3 with non-friends only,
// and both units must cover a single tile.
bool GameScene::exchangePosCheck(uint32_t a, uint32_t b) {
    SceneUnit* ua = findEntryBaseById(a);
    SceneUnit* ub = findEntryBaseById(b);
    if (ua == nullptr || ub == nullptr || ua->getPosList().size() != 1) {
        return false;
    }
    if (!checkBlockValid(ua->getPos()) || !checkBlockValid(ub->getPos())) {
        return false;
    }
    const uint32_t feature = ua->getFeature();
    if ((feature != 2 && feature != 3) || !isInNear(ua, ub) || ub->getPosList().size() != 1) {
        return false;
    }
    const bool friends = ua->isFriend(ub);
    if (feature == 2 && !friends) {
        return false;
    }
    battleLog("%u,%u,friend:%d", a, b, friends ? 1 : 0);
    if (feature == 3 && friends) {
        return false;
    }
    if (a == b || ub->isInvalid()) {
        return false;
    }
    const int32_t direction = SceneUnit::getPosIndex(ua->getPos(), ub->getPos());
    // The range test comes before the lookup, so a direction outside 0 to 7 never indexes the walk
    // scope.
    return direction >= 0 && direction <= 7 && ua->getWalkScope()[static_cast<size_t>(direction)] != 0;
}

std::vector<uint32_t> GameScene::getExchangeEntryList(uint32_t a) {
    std::vector<uint32_t> ids;
    if (findEntryBaseById(a) == nullptr) {
        return ids;
    }
    for (const auto& [id, unit] : getEntryMap()) {
        // The map also holds the unit itself, which exchangePosCheck turns down.
        if (exchangePosCheck(a, id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Checks only that both units exist and differ; feature, distance and walk scope are for the
// caller to test with exchangePosCheck. Without record the tiles still change, but nothing is
// picked up or logged.
bool GameScene::exchangePos(uint32_t a, uint32_t b, bool record) {
    SceneUnit* ua = findEntryBaseById(a);
    SceneUnit* ub = findEntryBaseById(b);
    if (a == b || ua == nullptr || ub == nullptr) {
        return false;
    }
    if (ua->getType() == kSceneUnitPlayer) {
        // Previews and AI trials write it too; the round's real move writes
        // it again.
        battle::BattleRoundAction& action = getActionData();
        // The target tile must be read before the swap, while b still stands on it.
        const CPoint to = ub->getPos();
        action.set_entryid(a);
        action.set_posx(static_cast<uint32_t>(to.x));
        action.set_posy(static_cast<uint32_t>(to.y));
    }
    // Both tile lists are copied and both units taken off the board index before either list is
    // overwritten; otherwise one unit's old tiles would be lost or left registered.
    const PosList tilesA = ua->getPosList();
    const PosList tilesB = ub->getPosList();
    removeEntryPosData(ua);
    removeEntryPosData(ub);
    ua->posList() = tilesB;
    ub->posList() = tilesA;
    insertEntryPosData(ua);
    insertEntryPosData(ub);
    if (record) {
        // Only the moving unit a collects from its new tile, not the unit it displaced.
        collectItem(a);
        battle::VerifyExchangeData* exchange = getLogData().add_exchange_infos();
        exchange->set_id(a);
        exchange->set_other_id(b);
    }
    return true;
}

// --- pick-ups ---

bool GameScene::collectItem(uint32_t id) {
    SceneUnit* unit = findEntryBaseById(id);
    if (unit == nullptr) {
        return false;
    }
    const PosList tiles = unit->getPosList();
    for (const CPoint& tile : tiles) {
        GameBlockData* block = findBlockData(tile);
        if (block == nullptr) {
            continue;
        }
        // The type is kept in a local because the block is removed further down; pickupItem
        // likewise has to run before that removal.
        const uint32_t type = block->type;
        if (type == GameBlockData::kBoard || type == GameBlockData::kHeart ||
            type == GameBlockData::kReward) {
            auto cmd = std::make_unique<stCollectByEntry>();
            cmd->setSceneType(kGameTypeRewardBattle);
            cmd->posx = tile.x;
            cmd->posy = tile.y;
            cmd->type = type;
            // An NPC destroys the object and gains nothing from it, while other units get its
            // benefit.
            if (unit->getType() == kSceneUnitNpc) {
                cmd->mode = stCollectByEntry::kBroken;
                battleLog("%u踩碎了物件%u", id, type);
            } else {
                cmd->mode = stCollectByEntry::kCollected;
                if (type == GameBlockData::kHeart) {
                    recoverHp(unit);
                    battleLog("%u踩到了包子", id);
                } else if (type == GameBlockData::kReward) {
                    pickupItem(*block);
                } else {
                    // Counted as temporary until the next initAreaData moves it into the total.
                    setTmpBoardNum(getTmpBoardNum() + 1);
                }
            }
            pushActionCmd(std::move(cmd));
            removeBlockData(tile);
        }
        if (getGameType() == kGameTypeRewardBattle) {
            refreshReward(true);
        }
    }
    return true;
}

uint32_t GameScene::getCollectItemByID(uint32_t itemId) {
    const auto it = dropItemMap().find(itemId);
    return it == dropItemMap().end() ? 0u : it->second;
}

void GameScene::recoverHp(SceneUnit* unit) {
    const uint64_t pct = static_cast<uint64_t>(static_cast<int64_t>(GameGlobalConfig::m_recoverPct));
    // HP is in thousandths: a maximum of 200000 at 300 per mille heals 60000, reported as 60
    // points. The reported HP is read after addHp, so it shows the outcome.
    uint64_t amount = unit->getMaxHp() * pct / 1000u;
    stHpChangeData change;
    change.unitId = unit->getId();
    change.amount = static_cast<uint32_t>(amount / 1000u);
    unit->addHp(amount, nullptr);
    change.hp = static_cast<uint32_t>(unit->getCurrentHp() / 1000u);
    auto cmd = std::make_unique<stRecoverHp>();
    cmd->changes.push_back(change);
    pushActionCmd(std::move(cmd));
}

// --- hearts ---

bool GameScene::checkHeartExist() const {
    for (const auto& [tag, block] : getBlockMap()) {
        if (block && block->type == GameBlockData::kHeart) {
            return true;
        }
    }
    return false;
}

void GameScene::refreshHeart(bool push) {
    // While a heart lies on the board nothing is drawn, and the factor does not grow.
    if (checkHeartExist() || getAreaRow() == nullptr) {
        return;
    }
    Json::Value pro;
    if (!tbx::parseJson(getAreaRow()->hppro(), &pro) || !pro.isArray() || pro.size() != 3) {
        return;
    }
    const std::optional<uint32_t> lowValue = tbx::jsonNumber<uint32_t>(pro[0]);
    const std::optional<uint32_t> highValue = tbx::jsonNumber<uint32_t>(pro[1]);
    const std::optional<uint32_t> thresholdValue = tbx::jsonNumber<uint32_t>(pro[2]);
    if (!lowValue || !highValue || !thresholdValue) {
        return;
    }
    const uint32_t low = *lowValue;
    const uint32_t high = *highValue;
    const uint32_t threshold = *thresholdValue;
    // A range whose high end lies below its low end has no draw to make.
    if (high < low || high - low == UINT32_MAX) {
        return;
    }
    // random(n) draws from 1 to n, and the full 32-bit range was refused above because n would
    // wrap to 0.
    const uint32_t r = random(high - low + 1u);
    // The factor builds up until a heart is due. With [10, 20, 100], factor 80 and r 6 the sum is
    // 95, which is stored; a later r of 1 gives 105 and places a heart. A low of 0 wraps for a
    // moment and r brings it back.
    const uint32_t x = low - 1u + r + getHeartFactor();
    if (x < threshold) {
        setHeartFactor(x);
        return;
    }
    // Reset before a tile is sought, so the saved-up factor is spent even if no tile is free.
    setHeartFactor(0);
    CPoint tile;
    if (heartSpots().empty()) {
        PosList free;
        for (uint32_t tx = 0; tx < getWidth(); ++tx) {
            for (uint32_t ty = 0; ty < getHeight(); ++ty) {
                const CPoint t(static_cast<int32_t>(tx), static_cast<int32_t>(ty));
                if (checkBlock(t, kBlockUnit | kBlockObject, nullptr)) {
                    free.push_back(t);
                }
            }
        }
        // No free tile: the heart is skipped this round.
        if (free.empty()) {
            return;
        }
        // The draw starts at 1, hence the subtraction. The scan order fixes which tile a given
        // draw picks.
        tile = free[random(static_cast<uint32_t>(free.size())) - 1u];
    } else {
        getRefreshHeartPos(tile);
    }
    auto* block = new GameBlockData();
    block->id = dispatchId();
    block->x = tile.x;
    block->y = tile.y;
    block->type = GameBlockData::kHeart;
    insertBlockData(block);
    if (push) {
        auto cmd = std::make_unique<stCollectByEntry>();
        cmd->type = GameBlockData::kHeart;
        cmd->posx = tile.x;
        cmd->posy = tile.y;
        cmd->mode = stCollectByEntry::kPlaced;
        pushActionCmd(std::move(cmd));
    }
}

void GameScene::refreshHeartScript(const CPoint& tile) {
    // Places the heart without looking for another heart or a free tile, and leaves the heart
    // factor as it is.
    auto* block = new GameBlockData();
    block->id = dispatchId();
    block->x = tile.x;
    block->y = tile.y;
    block->type = GameBlockData::kHeart;
    insertBlockData(block);
    auto cmd = std::make_unique<stCollectByEntry>();
    cmd->type = GameBlockData::kHeart;
    cmd->posx = tile.x;
    cmd->posy = tile.y;
    cmd->mode = stCollectByEntry::kPlaced;
    pushActionCmd(std::move(cmd));
}

// --- damage ---

namespace {

// r <= max(0, rate - against), the difference taken without overflow.
bool rateHolds(uint32_t r, int32_t rate, int32_t against) {
    // Draws run from 1 to 1000, so rate 300 against 100 holds for 200 of them, and a difference of
    // 0 or less never holds.
    return int64_t{r} <= std::max<int64_t>(0, int64_t{rate} - against);
}

}  // namespace

bool GameScene::calcMiss(int32_t dodge, int32_t hit) {
    // The draw is made even when the rate cannot hold, so the number of draws does not depend on
    // the units' values.
    return rateHolds(random(1000), dodge, hit);
}

bool GameScene::calcCritical(int32_t critical, int32_t tough) {
    return rateHolds(random(1000), critical, tough);
}

int32_t GameScene::calcDamageRatio(int32_t x, int32_t y) {
    // Wrapping 32-bit arithmetic as the verifier's; the divisor is at least
    // 1000 or wraps far below 0, so it is never 0 or -1.
    const auto sub = [](int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    };
    // Without wrapping at most one of the two is above 0: an advantage of 500 gives 1500, a
    // disadvantage of 500 gives 1000000 / 1500 = 666.
    const int32_t over = std::max(0, sub(x, y));
    const int32_t under = std::max(0, sub(y, x));
    const int32_t numerator = static_cast<int32_t>((1000u + static_cast<uint32_t>(over)) * 1000u);
    const int32_t divisor = static_cast<int32_t>(1000u + static_cast<uint32_t>(under));
    return numerator / divisor;
}

uint64_t GameScene::calcHurtValue(bool critical, int32_t comboRatio, int32_t wuxingFactor, uint64_t attack,
                                  uint64_t defence, int32_t attackTimes, int32_t extraDamage,
                                  int32_t extraRatio, int64_t extraValue, int32_t antiRatio) {
    using BattleDamage::widen;
    uint64_t v = BattleDamage::defenceBase(attack, defence, GameGlobalConfig::value(12));
    v = v * widen(comboRatio) / 1000;
    // The floor is 5% of the attack, 5000 for 100000. It is applied before the later factors,
    // which can still bring the value below it.
    const uint64_t floor = attack * 50 / 1000;
    if (v < floor) {
        v = floor;
    }
    v = v * widen(wuxingFactor) / 1000;
    const int32_t extra =
        static_cast<int32_t>(static_cast<uint32_t>(extraDamage) + static_cast<uint32_t>(extraRatio));
    v = v * widen(calcDamageRatio(extra, antiRatio)) / 1000;
    if (critical) {
        v = v * widen(GameGlobalConfig::m_critFactor) / 1000;
    }
    // A negative extra value gives the minimum of 1 at once, without multiplying by the attack
    // times.
    if (extraValue < 0 && v != 0) {
        return 1;
    }
    // The extra value counts for each attack and is not scaled by the ratios: 6000 with 500 extra
    // and 2 attacks gives 13000.
    const uint64_t result = (v + static_cast<uint64_t>(extraValue)) * widen(attackTimes);
    return result == 0 ? 1 : result;
}
