/*
 * Runs a timed tapping game: a bead moves up and down, and each accepted tap compares its height
 * with a target box to tell a hit from a miss. onCreate builds the scene and plays the intro,
 * whose completion callback starts the countdown and opens the panel to taps. Touches go through
 * chop, which passes hits to scoreHit, until the last tick calls timeUp to send the totals. The
 * end layer waits for endFarmGameAct, which reads the stored verdict and schedules the closing.
 * _started marks the span in which taps count, and _clickLock spaces them out.
 */
#include "CastleWarFarmPlay.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "AnimateActionManager.h"
#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "Castle_War_farm.pb.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "TableCatalogue.h"
#include "battle.pb.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Speed.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/sprites/Sprite.h"

using castlewar::textf;
using ui::setShown;
using ui::setText;

namespace {

const char* const kTickKey = "CastleWarFarmPlay.updataTimeLeft";
constexpr int kUnlockTag = 0x5a18;
constexpr int kEndTag = 0x5a19;
constexpr int kTreeMarkTag = 1;
constexpr int kTreeChopTag = 2;
// Looked up under the combo or wood node, so sharing the value 1 with the tree's mark tag causes
// no clash.
constexpr int kCounterLabelTag = 1;

// Clamps instead of wrapping: 3000000000 becomes INT_MAX, not a negative number on a label or in
// the countdown.
int asInt(uint32_t value) {
    return value > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// A farm type of zero or below asks for row 0, so a negative value is never turned into a huge
// unsigned key.
const pb::Castle_War_farm_farm& farmRow() {
    const int type = getCastleWarData()->getFarmType();
    return tbx::Castle_War_farm(type > 0 ? static_cast<unsigned>(type) : 0u);
}

// Wood for the combo reached: 1 up to 6 in a row, 2 to 15, 3 to 25, then 4.
int gainOf(int combo) {
    if (combo <= 6) {
        return 1;
    }
    if (combo <= 15) {
        return 2;
    }
    return combo <= 25 ? 3 : 4;
}

void setCounter(AnimateNode* node, const std::string& text) {
    if (node != nullptr) {
        setText(node->getChildByTag(kCounterLabelTag), text);
    }
}

}  // namespace

CastleWarFarmPlay::CastleWarFarmPlay()
    : _members{"CastleWarFarmPlay.cpp",
               {
                   ZOV_MEMBER("m_pBeadSp", _bead),
                   ZOV_MEMBER("m_pBeadBoxSp", _beadBox),
                   ZOV_MEMBER("m_pUserLeftTimeLabel", _leftTimeLabel),
                   ZOV_MEMBER("m_pUserCurrentCutLabel", _currentCutLabel),
                   ZOV_MEMBER("m_pCityMaxCutLabel", _cityMaxCutLabel),
                   ZOV_MEMBER("m_pUserMaxCutLabel", _userMaxCutLabel),
                   ZOV_MEMBER("m_pFarmEndLayer", _farmEndLayer),
                   ZOV_MEMBER("m_pEndGameTime", _endGameTime),
                   ZOV_MEMBER("m_pGameFightLabel", _gameFightLabel),
                   ZOV_MEMBER("m_pRewardNumLabel", _rewardNumLabel),
                   ZOV_MEMBER("m_pComboNode", _comboPlace),
                   ZOV_MEMBER("m_pCutTreeNumNode", _cutTreeNumPlace),
               }} {}

CastleWarFarmPlay::~CastleWarFarmPlay() {
    unschedule(kTickKey);
    // A node can outlive the panel's reference, so its delegate is cleared before the release; a
    // delegate set to someone else is left alone.
    for (AnimateNode* node : {_tree, _lineNode, _comboNode}) {
        if (node != nullptr && node->getAniDelegate() == this) {
            node->setAniDelegate(nullptr);
        }
    }
    ui::releaseRetained(_tree);
    ui::releaseRetained(_lineNode);
    ui::releaseRetained(_comboNode);
}

bool CastleWarFarmPlay::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CastleWarFarmPlay::onCreate() {
    CCBIPanel::onCreate();
    AnimateActionManager* animations = AnimateActionManager::instance();
    if (AnimateNode* tree = animations->createAniNode<AnimateNode>("UI_Castletree")) {
        tree->setPosition(0.0f, 0.0f);
        addChild(tree, 0);
        ui::setRetained(_tree, tree);
    }
    if (_farmEndLayer != nullptr) {
        // Above the tree and the chop line at 0, but below the combo and wood counters at 10 and
        // 11 and the intro at 100.
        _farmEndLayer->setZOrder(2);
        _farmEndLayer->setVisible(false);
    }
    if (_bead != nullptr) {
        // Equal moves down and up bring the bead back to its start every cycle, 2 s at speed 1.
        // The Speed wrapper lets scoreHit change the pace of the running swing, which it finds by
        // the tag.
        auto* swing = engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(1.0f, engine::Vec2(0.0f, -kBeadSwing)),
                                      engine::MoveBy::create(1.0f, engine::Vec2(0.0f, kBeadSwing))}));
        if (engine::Speed* speed = engine::Speed::create(swing, _beadSpeed)) {
            speed->setTag(kBeadActionTag);
            _bead->runAction(speed);
        }
    }
    setText(_currentCutLabel, "0");
    if (AnimateNode* intro = animations->createAniNode<AnimateNode>("UI_axewoodtime")) {
        const engine::Size size = getContentSize();
        intro->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(intro, 100);
        // Set before the animation runs, because the end of "timestart" is what starts the game;
        // without this call the countdown would never begin.
        intro->setAniDelegate(this);
        intro->runAnimate("timestart", 0.0f);
    }
    // Shows the full time during the intro; the countdown later starts from the same table field.
    setText(_leftTimeLabel, textf("%d", asInt(farmRow().farmtime())));
}

void CastleWarFarmPlay::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CastleWarFarmPlay::onExit() {
    unschedule(kTickKey);
    // The animation nodes keep their delegate: off stage they let go of the
    // panel, or panel and nodes would keep each other for ever.
    std::vector<engine::Node*> nodes(getChildren().begin(), getChildren().end());
    if (_tree != nullptr) {
        nodes.insert(nodes.end(), _tree->getChildren().begin(), _tree->getChildren().end());
    }
    for (engine::Node* child : nodes) {
        auto* node = dynamic_cast<AnimateNode*>(child);
        if (node != nullptr && node->getAniDelegate() == this) {
            node->setAniDelegate(nullptr);
        }
    }
    CCBIPanel::onExit();
}

void CastleWarFarmPlay::refreshFarmRank() {
    CastleWarData* war = getCastleWarData();
    setText(_userMaxCutLabel, textf("%d", war->getUserMaxFarm()));
    // The stored figure is in hundredths of a percent: 1234 shows as 12.34%.
    setText(_cityMaxCutLabel, textf("%0.2f%%", static_cast<double>(war->getUserMaxFarmRank()) / 100.0));
}

void CastleWarFarmPlay::completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool /*isList*/,
                                                        bool /*isLoop*/) {
    if (name == nullptr) {
        return;
    }
    if (std::strcmp(name, "treeline_hit") == 0 || std::strcmp(name, "treeline_miss") == 0) {
        // Only the line still held is released. A late report from one that chop has already
        // replaced must not drop its successor. The release gives up the panel's own reference and
        // does not take the node off the panel.
        if (node == _lineNode) {
            ui::releaseRetained(_lineNode);
        }
    } else if (std::strcmp(name, "timestart") == 0) {
        startTimeLeft(asInt(farmRow().farmtime()));
        _started = true;
    } else if (std::strcmp(name, "combo_normal") == 0) {
        if (node == _comboNode) {
            ui::releaseRetained(_comboNode);
        }
    }
}

// Counts whole ticks of one second: 30 reaches zero on the thirtieth tick, and a value of 1 or
// less ends the game on the first.
void CastleWarFarmPlay::startTimeLeft(int seconds) {
    _timeLeft = seconds;
    schedule(
        kTickKey, [this](float dt) { updataTimeLeft(dt); }, 1.0f);
}

void CastleWarFarmPlay::updataTimeLeft(float /*dt*/) {
    --_timeLeft;
    setText(_leftTimeLabel, textf("%d", _timeLeft));
    if (_timeLeft <= 0) {
        // Stopped before timeUp, so the game ends once and a single report is sent.
        unschedule(kTickKey);
        timeUp();
    }
}

bool CastleWarFarmPlay::ccTouchBegan(engine::Touch* /*touch*/) {
    chop();
    // The touch is claimed even when chop ignores it, during the intro or the lock for instance.
    return true;
}

// A chop in the box: the combo and the cut grow, their counters show, and
// every fifth hit the bead speeds up.
void CastleWarFarmPlay::scoreHit() {
    AnimateActionManager* animations = AnimateActionManager::instance();
    ++_combo;
    ++_hits;
    // Taken after the combo has grown, so the seventh hit in a row is the first to earn 2; seven
    // in a row give 6 × 1 + 2 = 8.
    const int gain = gainOf(_combo);
    _cutTotal += gain;
    setText(_currentCutLabel, textf("%d", _cutTotal));
    if (_comboNode != nullptr) {
        // The old counter is cut off from the panel before it goes, so its end is not reported
        // while the new one takes its place.
        _comboNode->setAniDelegate(nullptr);
        _comboNode->removeFromParent();
        ui::releaseRetained(_comboNode);
    }
    if (AnimateNode* combo = animations->createAniNode<AnimateNode>("UI_Castletree_combo")) {
        combo->setPosition(_comboPlace != nullptr ? _comboPlace->getPosition() : engine::Vec2());
        addChild(combo, 10);
        combo->setAniDelegate(this);
        setCounter(combo, textf("%d", _combo));
        ui::setRetained(_comboNode, combo);
    }
    if (AnimateNode* wood = animations->createAniNode<AnimateNode>("UI_Castletree_wood")) {
        wood->setPosition(_cutTreeNumPlace != nullptr ? _cutTreeNumPlace->getPosition() : engine::Vec2());
        addChild(wood, 11);
        setCounter(wood, textf("+%d", gain));
    }
    // _hits counts good chops over the whole game and survives a miss, unlike _combo. The speed
    // goes 1.15, 1.32, 1.52, 1.75 and would pass 2.01 at the 25th hit, where the cap holds it at
    // 2.0. _bead needs no check here because chop has made it.
    if (_hits % 5 == 0) {
        if (auto* speed = dynamic_cast<engine::Speed*>(_bead->getActionByTag(kBeadActionTag))) {
            _beadSpeed = std::min(_beadSpeed * kSpeedStep, kMaxSpeed);
            speed->setSpeed(_beadSpeed);
        }
    }
}

void CastleWarFarmPlay::chop() {
    if (_clickLock || !_started || _bead == nullptr || _beadBox == nullptr) {
        return;
    }
    // Read once, so the marks and the verdict use the same height. The two positions are compared
    // directly, which needs bead and box in the same coordinate space.
    const engine::Vec2 bead = _bead->getPosition();
    const engine::Vec2 box = _beadBox->getPosition();
    AnimateActionManager* animations = AnimateActionManager::instance();
    AnimateNode* scratch = nullptr;
    if (_tree != nullptr) {
        if (engine::Node* mark = _tree->getChildByTag(kTreeChopTag)) {
            mark->setZOrder(3);
            // The tree stands at the panel's origin, so the bead's height is used unchanged for
            // the marks inside it.
            mark->setPosition(mark->getPosition().x, bead.y);
        }
        scratch = animations->createAnimateNode("UI_Castletree_scratch");
        if (scratch != nullptr) {
            engine::Node* edge = _tree->getChildByTag(kTreeMarkTag);
            scratch->setPosition(edge != nullptr ? edge->getPosition().x : 0.0f, bead.y);
            _tree->addChild(scratch, 2);
        }
    }
    if (_lineNode != nullptr) {
        _lineNode->setAniDelegate(nullptr);
        _lineNode->removeFromParent();
        ui::releaseRetained(_lineNode);
    }
    if (AnimateNode* line = animations->createAnimateNode("UI_Castletree_line")) {
        line->setPosition(box.x + 2.5f, bead.y);
        addChild(line, 0);
        line->setAniDelegate(this);
        ui::setRetained(_lineNode, line);
    }
    const float boxHeight = _beadBox->getContentSize().height;
    // The box reaches down from its y by its height. With y 200 and height 60, a bead at 141 to
    // 199 is a hit, while exactly 140 or 200 is a miss.
    const bool good = box.y - boxHeight < bead.y && bead.y < box.y;
    if (good) {
        if (_tree != nullptr) {
            _tree->runAnimate("tree_perfact_loop", 0.0f);
        }
        if (scratch != nullptr) {
            scratch->runAnimate("tree_perfact", 0.0f);
        }
        if (_lineNode != nullptr) {
            _lineNode->runAnimate("treeline_hit", 0.0f);
        }
        scoreHit();
    } else {
        if (_tree != nullptr) {
            _tree->runAnimate("tree_miss_loop", 0.0f);
        }
        if (scratch != nullptr) {
            scratch->runAnimate("tree_miss", 0.0f);
        }
        if (_lineNode != nullptr) {
            _lineNode->runAnimate("treeline_miss", 0.0f);
        }
        // A miss costs only the streak: the wood cut and the bead's speed stay, and the next hit
        // earns 1 again.
        _combo = 0;
    }
    // Follows hit and miss alike, so missing does not allow faster tapping.
    delayUnLock(kChopLockSeconds);
}

void CastleWarFarmPlay::delayUnLock(float seconds) {
    // A second call while locked neither extends the lock nor queues another unlock.
    if (_clickLock) {
        return;
    }
    _clickLock = true;
    engine::Action* unlock = engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([this] { cleanClickLock(); })});
    unlock->setTag(kUnlockTag);
    runAction(unlock);
}

void CastleWarFarmPlay::cleanClickLock() {
    _clickLock = false;
}

void CastleWarFarmPlay::timeUp() {
    // Closes the game to taps first, so the total cannot change while the report is built.
    _started = false;
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    if (AnimateNode* end = AnimateActionManager::instance()->createAniNode<AnimateNode>("UI_chibaozitime")) {
        const engine::Size size = getContentSize();
        end->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(end, 100);
        end->setAniDelegate(this);
        end->runAnimate("timeend", 0.0f);
    }
    LuaHandleMsg::executeLuaScript(kScriptEvent);
    battle::StopFarm report;
    // The spot's fixed reward is added to the wood cut: 40 cut with a reward of 100 is sent as
    // 140.
    report.set_wood_num(static_cast<uint32_t>(_cutTotal) + farmRow().winreward());
    report.set_hit_num(static_cast<uint32_t>(_cutTotal));
    CmdHandler::instance()->send_protomsg(report);
    GuiManager::instance()->addLoadingPanel(false);
}

// Takes its figures from the war data, not from the game's own counters, so the verdict must be
// stored there before this is called.
void CastleWarFarmPlay::endFarmGameAct() {
    setShown(_farmEndLayer, true);
    refreshView();
    const battle::StopFarm& verdict = getCastleWarData()->getFarmInfo();
    setText(_rewardNumLabel, textf("%d", asInt(verdict.wood_num())));
    if (verdict.attack()) {
        setShown(_gameFightLabel, true);
        // Hit points come in tenths of a percent, and the division drops the rest: 1000 shows as
        // 100%, 875 as 87%.
        setText(_gameFightLabel, textf("您在伐木过程中部队遭到袭击，生命值由%u%%降至%u%%",
                                       verdict.orign_hp() / 10u, verdict.left_hp() / 10u));
    } else {
        setShown(_gameFightLabel, false);
    }
    // A repeated verdict restarts the full 3 s; otherwise the earlier sequence would close the
    // panel too soon.
    stopActionByTag(kEndTag);
    engine::Action* close =
        engine::Sequence::create({engine::DelayTime::create(kEndStepSeconds),
                                  engine::CallFunc::create([this] { endFarmGameActStep1(); }),
                                  engine::DelayTime::create(kEndStepSeconds),
                                  engine::CallFunc::create([this] { endFarmGameActStep2(); })});
    close->setTag(kEndTag);
    runAction(close);
}

void CastleWarFarmPlay::endFarmGameActStep1() {
    setText(_endGameTime, "点击关闭界面（1）");
}

void CastleWarFarmPlay::endFarmGameActStep2() {
    // This runs inside the panel's own action, and the parent may hold the last reference. The
    // extra one keeps the panel alive until the autorelease pool is emptied, after the callback
    // has returned.
    retain();
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
}
