/*
 * Displays one campaign chapter with its scene, star rewards, name and page buttons, and lets the
 * player page through chapters or open the exchange view. The current chapter is held in _chapter,
 * which is taken from the store in onCreate and changed by showChapter; the scene layer, star
 * widget and refreshView all draw from it and must be updated together. Taps arrive through
 * buttonCallback, which throttles paging but not leaving, and through buttonClick for the exchange
 * view.
 */
#include "CopyMainFun.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "CopySceneLayer.h"
#include "GameDataListener.h"
#include "GamePassInfo.h"
#include "GetZhaoYunPanels.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "StarRewardLayer.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "mapcopydata.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "unithandbook.pb.h"

namespace {

constexpr int kBackTag = 1;
constexpr int kPreviousTag = 2;
constexpr int kNextTag = 3;
constexpr int32_t kNormalDungeon = 1;

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

}  // namespace

CopyMainFun::CopyMainFun()
    : _members{"CopyMainFun.cpp",
               {
                   ZOV_MEMBER("SceneBkgNode", _sceneHost),
                   ZOV_MEMBER("StarBkgNode", _starHost),
                   ZOV_MEMBER("copyNameLabel", _nameLabel),
                   ZOV_MEMBER("leftPageBtn", _leftBtn),
                   ZOV_MEMBER("rightPageBtn", _rightBtn),
                   ZOV_MEMBER("hunponode", _soulNode),
                   ZOV_MEMBER("hunponum", _soulLabel),
               }} {}

CopyMainFun::~CopyMainFun() = default;

// Builds the two child layers and picks the starting chapter but draws nothing yet; onEnter does
// the drawing, so _chapter has to be set by then.
void CopyMainFun::onCreate() {
    CCBIPanel::onCreate();
    _sceneLayer = CopySceneLayer::create();
    if (_sceneHost != nullptr && _sceneLayer != nullptr) {
        _sceneHost->addChild(_sceneLayer);
    }
    _chapter = static_cast<int32_t>(GamePassInfo::instance()->getLastSelectChapter());
    _starWidget = ZovGuiManager::createPanelOnly<StarRewardLayer>();
    if (_starHost != nullptr && _starWidget != nullptr) {
        _starHost->addChild(_starWidget);
    }
    // Hidden by default; refreshView reveals it once the exchange conditions hold.
    if (_soulNode != nullptr) {
        _soulNode->setVisible(false);
    }
}

void CopyMainFun::onEnter() {
    CCBIPanel::onEnter();
    if (_starWidget != nullptr) {
        _starWidget->updateLayer(_chapter);
    }
    if (_sceneLayer != nullptr) {
        _sceneLayer->showCopyLayer(_chapter, false);
    }
    // Records this screen and its dungeon type in the session on every entry, replacing whatever
    // another mode's screen left there.
    gamedata::instance()->setPassPanelName("CopyMainFun");
    gamedata::instance()->setTypeEnum(kNormalDungeon);
    refreshView();
}

void CopyMainFun::onExit() {
    CCBIPanel::onExit();
    // Falls back to the default origin, so a visit that sets no enter type returns to CopyFunEnum.
    // The back button reads the value before it switches screens, ahead of this reset.
    _enterType = 0;
}

void CopyMainFun::showChapter(int32_t chapter) {
    // Must come first, because refreshView takes the chapter from the member and not from an
    // argument.
    _chapter = chapter;
    if (_starWidget != nullptr) {
        _starWidget->updateLayer(chapter);
    }
    if (_sceneLayer != nullptr) {
        _sceneLayer->showCopyLayer(chapter, false);
    }
    refreshView();
}

void CopyMainFun::showPreCopyLayer() {
    const int32_t previous = GamePassInfo::instance()->getPreChapter(_chapter);
    // Zero means there is no earlier chapter, and the page stays where it is.
    if (previous != 0) {
        showChapter(previous);
    }
}

void CopyMainFun::showNextCopyLayer() {
    GamePassInfo* store = GamePassInfo::instance();
    // Paging forward needs the current chapter fully cleared. The check is repeated here although
    // refreshView hides the button in that case, so the rule does not depend on what is drawn.
    if (!store->chapterAllPassWithId(static_cast<uint32_t>(_chapter))) {
        toast("关卡未解锁");
        return;
    }
    const int32_t next = store->getNextChapter(_chapter);
    if (next != 0) {
        showChapter(next);
    }
}

void CopyMainFun::refreshView() {
    GamePassInfo* store = GamePassInfo::instance();
    if (_nameLabel != nullptr) {
        _nameLabel->setString(tbx::mapcopydata(static_cast<uint32_t>(_chapter)).name());
    }
    const bool cleared = store->chapterAllPassWithId(static_cast<uint32_t>(_chapter));
    const int32_t next = store->getNextChapter(_chapter);
    if (_rightBtn != nullptr) {
        _rightBtn->setVisible(next != 0 && cleared);
        if (engine::Node* parent = _rightBtn->getParent()) {
            // The old arrow goes before the new decision is made. refreshView runs on every page
            // turn, so arrows would otherwise pile up or outlive their reason.
            if (engine::Node* old = parent->getChildByTag(kArrowTag)) {
                old->removeFromParentAndCleanup(true);
            }
            // The arrow points at a chapter that is reachable but unplayed. With chapter 3 cleared
            // and 4 not yet played it appears; once getChapterPlay(4) is true the button stays and
            // the arrow is gone.
            if (next != 0 && cleared && !store->getChapterPlay(next)) {
                if (AnimateNode* arrow =
                        AnimateActionManager::instance()->createAnimateNode("UI_map_arrow")) {
                    arrow->setPosition(_rightBtn->getPosition());
                    // Added to the button's parent, not to the button, so the button's position
                    // applies directly and the tag lookup above finds it.
                    parent->addChild(arrow, 0, kArrowTag);
                }
            }
        }
    }
    if (_leftBtn != nullptr) {
        _leftBtn->setVisible(store->getPreChapter(_chapter) != 0);
    }
    SceneMainCharacter* player = SceneMainCharacter::instance();
    // The soul counter matters only while the exchange is still open to the player: not yet
    // exchanged, and the feature unlocked.
    if (store->getIsExchanged() == 0 && player->funIsUnlock(static_cast<UnLockFunType>(kExchangeFeature))) {
        if (_soulNode != nullptr) {
            _soulNode->setVisible(true);
        }
        const uint32_t owned = Package::instance()->checkItemNum(kSoulItem);
        const uint32_t needed = tbx::unithandbook(kSoulItem).exchange();
        if (_soulLabel != nullptr) {
            char text[48];
            // Reads as owned over needed, for example 12/80. Two full 32-bit numbers and the slash
            // take 21 characters, well inside the buffer.
            std::snprintf(text, sizeof text, "%u%s%u", owned, "/", needed);
            _soulLabel->setString(text);
        }
        // The looping animation signals that the exchange is affordable; having exactly the needed
        // number is enough.
        if (owned >= needed) {
            runCCBAnimation("full_loop", 0.0f);
        }
    }
}

void CopyMainFun::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button != nullptr ? button->getTag() : 0;
    const uint64_t now = gameDataListener().systemMsTime();
    bool counts = false;
    // Only an accepted tap moves _lastClick, so the interval runs from the last accepted one and
    // steady rapid tapping still gets through once per interval. Back taps take part in this
    // timing too.
    if (now - _lastClick >= kClickIntervalMs) {
        _lastClick = now;
        counts = true;
    } else {
        engine::EngineLog::log("click too quick");
    }
    // Handled before the throttle result is looked at, so leaving works even on a tap that came
    // too quickly.
    if (tag == kBackTag) {
        ui::MainFrame& frame = ui::mainFrame();
        if (!frame.present()) {
            return;
        }
        if (_enterType == 0) {
            frame.switchTo("CopyFunEnum", false);
        } else {
            frame.switchTo("TaskPanel", false);
            frame.showFramed();
            // Looked up only after the switch, when the task panel can exist. The saved panel type
            // counts from 1 and click from 0, so type 1 selects entry 0.
            if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
                tasks->click(TaskManager::instance()->getPanelType() - 1);
            }
        }
        return;
    }
    if (!counts) {
        return;
    }
    if (tag == kPreviousTag) {
        showPreCopyLayer();
    } else if (tag == kNextTag) {
        GamePassInfo* store = GamePassInfo::instance();
        const uint32_t required =
            tbx::mapcopydata(static_cast<uint32_t>(store->getNextChapter(_chapter))).level();
        // The level is tested before the cleared state, so a player who lacks both is told the
        // level. For a required level of 30, level 29 gets the toast and level 30 goes on to
        // showNextCopyLayer.
        if (SceneMainCharacter::instance()->getUserLevel() < required) {
            char text[64];
            std::snprintf(text, sizeof text, "下一章%u级开启", required);
            toast(text);
        } else {
            showNextCopyLayer();
        }
    }
}

void CopyMainFun::buttonClick(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Sent ahead of every check, so the request goes out even when the view is then not opened.
    CmdHandler::instance()->send_protomsg(newmassive::ZhaoyunMissionState());
    SceneMainCharacter* player = SceneMainCharacter::instance();
    // Both in milliseconds: the period the server announced against the time
    // it was loaded (the same rule as the player's reward-free check).
    const uint64_t period = player->getZeroInfo();
    const uint64_t now = gameDataListener().serverMsTime();
    // A period of 0 means no restriction. With a period of 3600000 the view is refused for the
    // first hour after loading and opens again from exactly that moment.
    if (period != 0 && now - player->getLoadTime() < period) {
        TopUILayer::ShowNoRewardView();
        return;
    }
    ZovGuiManager* gui = ZovGuiManager::registry();
    // Reuses a registered view if there is one and creates it only otherwise.
    Panel* view = ZovGuiManager::getPanel<GetZhaoYunView>();
    if (view == nullptr) {
        view = gui->createPanel(GetZhaoYunView::msClassTypeName);
    }
    if (view == nullptr) {
        return;
    }
    // The position below is meant for the view's middle, so the centre anchor has to count when it
    // is placed.
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // The origin is added because the visible area need not start at zero: an origin of (0, 40)
    // with a size of 960 by 640 gives (480, 360).
    view->setPosition(engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    gui->pushPanel(view, false, nullptr);
}

bool CopyMainFun::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CopyMainFun::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CopyMainFun::buttonCallback);
    }
    // The exchange button has its own handler, so neither the tag dispatch nor the click throttle
    // of buttonCallback applies to it.
    if (target == this && selectorName == "buttonClick") {
        return engine::controlHandler(this, &CopyMainFun::buttonClick);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
