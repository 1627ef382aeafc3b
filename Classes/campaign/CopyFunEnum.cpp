/*
 * Shows whether the elite and solo modes are open and routes taps on three dungeon entrances to
 * their screens. Entering the scene, or either subscribed signal, runs refreshView, which redraws
 * the locks at once and leaves the badges to a delayed playUnlockEffect. That step reads each
 * mode's announcement state from gamedata, so a fresh unlock is played and reported to the server,
 * while later redraws only decide the badge. Subscriptions and timer live between onEnter and
 * onExit.
 */
#include "CopyFunEnum.h"

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "gamedata.h"
#include "newmassive.pb.h"
#include "taskControlManager.h"

namespace {

constexpr const char* kEffectFile = "UI_openlock";
// Names the timer for both scheduleOnce and unschedule; the two calls must use the same key or
// onExit would leave the effect pending.
constexpr const char* kEffectKey = "CopyFunEnum::playUnlockEffect";

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

bool unlocked(int feature) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funIsUnlock(static_cast<UnLockFunType>(feature));
}

// Either ban is enough to block. The ids passed in are the button tags, so renumbering a tag also
// changes which ban applies to it.
bool forbidden(int funcId) {
    taskControlManager* forbids = taskControlManager::instance();
    return forbids->getForbidAllFuncDataById(funcId) || forbids->getForbidSingleFuncDataById(funcId);
}

}  // namespace

// One row of what announce needs. The index picks both the entry in _effects and the message to
// send, while slot counts from 1 in gamedata's numbering.
struct CopyFunEnum::Mode {
    int index;  // 0 elite, 1 solo
    int feature;
    int slot;
    engine::Node* lock;
    engine::Node* badge;
};

CopyFunEnum::CopyFunEnum()
    : _members{"CopyFunEnum.cpp",
               {
                   ZOV_MEMBER("jingYingLock", _eliteLock),
                   ZOV_MEMBER("soloLock", _soloLock),
                   ZOV_MEMBER("jingNew", _eliteNew),
                   ZOV_MEMBER("qianliNew", _soloNew),
               }} {}

CopyFunEnum::~CopyFunEnum() {
    // Iterates by reference so that the member entries themselves are released, giving up the hold
    // showEffect took with setRetained.
    for (AnimateNode*& effect : _effects) {
        ui::releaseRetained(effect);
    }
}

void CopyFunEnum::onEnter() {
    CCBIPanel::onEnter();
    // Both lambdas capture this, so the connections must be cut in onExit before the panel can go
    // away.
    _progress = GamePassInfo::signals().progressChanged.connect([this] { refreshView(); });
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] { refreshView(); });
    refreshView();
}

void CopyFunEnum::onExit() {
    unschedule(kEffectKey);
    _mainData.disconnect();
    _progress.disconnect();
    CCBIPanel::onExit();
}

void CopyFunEnum::refreshView() {
    setShown(_eliteLock, !unlocked(kEliteFeature));
    setShown(_soloLock, !unlocked(kSoloFeature));
    // Badges stay hidden until the timer fires, because only announce knows whether they are due.
    setShown(_eliteNew, false);
    setShown(_soloNew, false);
    scheduleOnce(
        kEffectKey, [this](float) { playUnlockEffect(); }, kEffectDelay);
}

void CopyFunEnum::showEffect(int mode, engine::Node* lock) {
    // A reference into the array, so setRetained below fills the member. The node is built on
    // first use and merely shown again afterwards.
    AnimateNode*& effect = _effects[static_cast<size_t>(mode)];
    if (effect == nullptr) {
        AnimateNode* made = AnimateActionManager::instance()->createAnimateNode(kEffectFile);
        if (made == nullptr) {
            return;
        }
        ui::setRetained(effect, made);
        effect->setZOrder(kEffectZ);
        if (lock != nullptr) {
            // The effect becomes a sibling of the lock, so the lock's position is valid for it
            // unchanged.
            effect->setPosition(lock->getPosition());
            if (engine::Node* parent = lock->getParent()) {
                parent->addChild(effect, kEffectZ);
            }
        }
    }
    effect->setVisible(true);
}

void CopyFunEnum::announce(const Mode& mode) {
    if (!unlocked(mode.feature)) {
        setShown(mode.badge, false);
        return;
    }
    gamedata* session = gamedata::instance();
    // Slots start at 1 but the state array at 0: elite slot 1 reads element 0, solo slot 2 reads
    // element 1.
    const uint32_t state = session->getFunEffectState()[static_cast<size_t>(mode.slot - 1)];
    if (state == kNotAnnounced) {
        showEffect(mode.index, mode.lock);
        if (mode.index == 0) {
            newmassive::RunningManNew seen;
            seen.set_running(1);
            CmdHandler::instance()->send_protomsg(seen);
        } else {
            newmassive::ThousandMilesNew seen;
            seen.set_thousand(1);
            CmdHandler::instance()->send_protomsg(seen);
        }
        // Recording the state is what stops a replay. From 0 the effect runs, the message goes out
        // and the state becomes 1; the next refresh finds 1 and only shows the badge; a state of 2
        // hides it.
        session->updateFunEffectState(mode.slot, kAnnounced);
        setShown(mode.badge, true);
    } else {
        setShown(mode.badge, state == kAnnounced);
    }
}

void CopyFunEnum::playUnlockEffect() {
    announce(Mode{0, kEliteFeature, kEliteSlot, _eliteLock, _eliteNew});
    announce(Mode{1, kSoloFeature, kSoloSlot, _soloLock, _soloNew});
    ui::mainFrame().refreshBadges();
}

bool CopyFunEnum::openMode(int tag, int feature) {
    SceneMainCharacter* player = getMainCharacter();
    if (!unlocked(feature)) {
        const auto id = static_cast<UnLockFunType>(feature);
        const uint32_t level = player != nullptr ? player->getUnlockLevel(id) : 0;
        const uint32_t stage = player != nullptr ? player->getUnlockPass(id) : 0;
        // A locked mode gives a hint only if a level or a stage is known; with both 0 the tap is
        // refused silently.
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return false;
    }
    // Here player cannot be null, since unlocked() answers false without a character and the
    // branch above has returned.
    if (player->checkZeroInfo() || forbidden(tag)) {
        return false;
    }
    return true;
}

void CopyFunEnum::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    ui::MainFrame& frame = ui::mainFrame();
    switch (node->getTag()) {
        case kNormalTag:
            // The normal chapters have no unlock check, only the ban and the presence of the
            // frame.
            if (!forbidden(kNormalTag) && frame.present()) {
                frame.switchTo("CopyMainFun", true);
            }
            break;
        case kEliteTag:
            if (openMode(kEliteTag, kEliteFeature)) {
                GamePassInfo::instance();
                frame.switchTo("ElitePassLayer", true);
                gamedata::instance()->setPassPanelName("ElitePassLayer");
                gamedata::instance()->setTypeEnum(CopyElite);
            }
            break;
        case kSoloTag:
            if (openMode(kSoloTag, kSoloFeature)) {
                // Unlike the elite branch, this one leaves the type enum as it was and records
                // just the panel name.
                frame.switchTo("SoloBattleLayer", false);
                gamedata::instance()->setPassPanelName("SoloBattleLayer");
            }
            break;
        default:
            break;
    }
}

bool CopyFunEnum::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    // Names outside the member table, or meant for another target, fall through to the base panel.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CopyFunEnum::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CopyFunEnum::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
