/*
 * Runs the layer that holds notices, tips, gacha reveals, delayed returns to login and the covers
 * hiding scene changes. A transition stores its target, stops if its cover tag is taken, puts up a
 * cover and lets runOpening call the member that sends the request; a finish method or the delayed
 * clearSceneReplace takes the cover down. A gacha reveal stores the result, plays a node with this
 * layer as delegate and opens the matching panel when the opening timeline ends. Targets and
 * results sit in members because they are read later, from timers, actions and callbacks.
 */
#include "TopUILayer.h"

#include <cstring>
#include <vector>

#include "AnimateActionManager.h"
#include "BattleCalls.h"
#include "CardScreens.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "GameMainUi.h"
#include "GameTime.h"
#include "GlobalTimer.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainServices.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NetErrorManager.h"
#include "NoRewardView.h"
#include "NoticeTips.h"
#include "PanelBinding.h"
#include "PanelMultiplex.h"
#include "RedBattleData.h"
#include "RelationData.h"
#include "RobCmds.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "gachadata.pb.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"
#include "taskControlTipView.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

// Two-phase creation: a layer whose init fails is deleted and null returned. A good one is
// autoreleased, so the caller has to add or retain it before the pool drains.
TopUILayer* TopUILayer::create() {
    TopUILayer* layer = new TopUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TopUILayer::~TopUILayer() {
    ui::releaseRetained(_noticeTips);
    ui::releaseRetained(_panelHost);
    ui::releaseRetained(_revealNode);
}

void TopUILayer::ShowNoRewardView() {
    TopUILayerBase* top = GuiManager::exists() ? GuiManager::instance()->getTopUILayer() : nullptr;
    // The tag marks a view already on show, so a repeated call adds no second one.
    if (top == nullptr || top->getChildByTag(kNoRewardViewTag) != nullptr) {
        return;
    }
    NoRewardView* view = ZovGuiManager::createPanelOnly<NoRewardView>();
    if (view == nullptr) {
        return;
    }
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size& size = top->getContentSize();
    view->setPosition(size.width / 2.0f, size.height / 2.0f);
    top->addChild(view, kNoticeZOrder, kNoRewardViewTag);
}

// Makes sure the banner exists and is attached. The member holds its own reference, so a banner
// that was taken off the layer can be added again with its state instead of being rebuilt.
void TopUILayer::noticeSys() {
    if (_noticeTips == nullptr) {
        NoticeTips* banner = ZovGuiManager::createPanelOnly<NoticeTips>();
        if (banner == nullptr) {
            return;
        }
        banner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Half of the width left over: a layer 640 wide and a banner 500 wide give x = 70.
        banner->setPosition((getContentSize().width - banner->getContentSize().width) * 0.5f, kNoticeY);
        addChild(banner);
        ui::setRetained(_noticeTips, banner);
        banner->setZOrder(kNoticeZOrder);
    }
    if (_noticeTips->getParent() == nullptr) {
        addChild(_noticeTips, kNoticeZOrder);
    }
}

void TopUILayer::pushTipString(const std::string& text, bool front) {
    noticeSys();
    // Still null when the banner could not be created; the text is then dropped.
    if (_noticeTips != nullptr) {
        _noticeTips->pushString(text, front);
    }
}

// Detaches the banner before giving up the member's reference, so the pointer is still good for
// the parent check. The member ends up null and noticeSys builds a fresh banner next time.
void TopUILayer::clearNoticeTip() {
    if (_noticeTips == nullptr) {
        return;
    }
    if (_noticeTips->getParent() != nullptr) {
        _noticeTips->removeFromParentAndCleanup(true);
    }
    ui::releaseRetained(_noticeTips);
}

void TopUILayer::exitToLoginLayer() {
    // The banner goes with the children; the next notice makes a new one.
    removeAllChildrenWithCleanup(true);
    clearNoticeTip();
    // Stops any transition step still waiting, such as a request due at the end of an opening. The
    // scene switch is scheduled after this and runs on a timer rather than as an action.
    stopAllActions();
    scheduleOnce(
        "exitToLoginLayer", [](float) { turnToEnterGameLayer(); }, 0.03f);
}

void TopUILayer::turnToEnterGameLayer() {
    GuiManager::instance()->switchToScene("EnterGame");
    mainscreen::mainServices().restartLoginScreen();
}

// The platform is stored at once, while the panel is built 0.2 seconds later by
// diffAccountViewAct.
void TopUILayer::diffAccountView(int platform) {
    _platform = platform;
    scheduleOnce(
        "diffAccountView", [this](float) { diffAccountViewAct(); }, 0.2f);
}

void TopUILayer::diffForceLoginAct() {
    scheduleOnce(
        "diffForceLoginAct", [](float) { diffForceLogin(); }, 0.2f);
}

void TopUILayer::diffForceLogin() {
    GuiManager::instance()->switchToScene("EnterGame");
    notifymanager::instance()->showmsg("发生异账号，即将重新登陆", notifymanager::Notify2, 0.0f);
    mainscreen::mainServices().restartLoginScreen();
}

void TopUILayer::scheduleerrorWithCode(int code) {
    if (!mainscreen::mainServices().isPlatformInstalled(1) &&
        mainscreen::mainServices().connectionState() == 1) {
        engine::Director::getInstance()->startAnimation();
    }
    // Kept in a member and read when the timer fires, so a newer code arriving within the 0.1
    // seconds is the one reported.
    _errorCode = code;
    scheduleOnce(
        "scheduleerrorWithCode", [this](float) { errorWithCode(); }, 0.1f);
}

void TopUILayer::errorWithCode() {
    mainscreen::mainServices().loginScreenErrorCode(_errorCode);
    // The login screen is told of every code; these two also bring up the quit layer.
    if (_errorCode == -2 || _errorCode == 1003) {
        mainscreen::mainServices().setOperateType(0);
        mainscreen::mainServices().showQuitGameLayer(7);
    }
}

void TopUILayer::checkHdInstall() {
    if (mainscreen::mainServices().loginPlatform() != 2 ||
        mainscreen::mainServices().isPlatformInstalled(2)) {
        return;
    }
    notifymanager::instance()->showmsg("没有安装岚聊", notifymanager::Notify2, 0.0f);
    scheduleOnce(
        "checkHdInstall", [](float) { turnToEnterGameLayer(); }, 1.0f);
}

void TopUILayer::checkNeedRefreshToken() {
    GameTime* clock = GameTime::instance();
    const uint64_t now = clock->GetServerMSTime() / 1000;
    const uint64_t left = clock->lastHeatBeatTipTime() / 1000;
    // The values are unsigned, so a clock behind the last tip gives 0 instead of wrapping to a
    // huge number. With now 1000 and left 400, away is 600 seconds; the comparison below is
    // strict, so an absence of exactly kRefreshAfterSeconds does not refresh.
    const uint64_t away = now > left ? now - left : 0;
    engine::EngineLog::log("diffTime %llu", static_cast<unsigned long long>(away));
    if (mainscreen::mainServices().platformAuthFlag() != 0 && away > kRefreshAfterSeconds) {
        scheduleOnce(
            "checkNeedRefreshToken",
            [](float) {
                engine::EngineLog::log("TopUILayer::scheduleLocalRefresh()");
                mainscreen::mainServices().platformLogin(4);
            },
            0.5f);
    }
}

void TopUILayer::waitTurnToLogoScene() {
    notifymanager::instance()->showmsg("主公有新版本啦.马上更新...", notifymanager::Notify2, 0.0f);
    scheduleOnce(
        "waitTurnToLogoScene", [](float) { turnToLogoScene(); }, 1.0f);
}

void TopUILayer::turnToLogoScene() {
    // The session is ended before the scene is switched.
    mainscreen::mainServices().endSessionForLogo();
    GuiManager::instance()->switchToScene("LoginScene");
}

namespace {

void sendRecord(const std::vector<uint8_t>& record) {
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

// Null when there is no manager, no top layer, or a top layer of another class, which lets static
// callers leave quietly.
TopUILayer* registryLayer() {
    return GuiManager::exists() ? dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())
                                : nullptr;
}

}  // namespace

bool TopUILayer::init() {
    if (!TopUILayerBase::init()) {
        return false;
    }
    PanelMultiplex* host = PanelMultiplex::create(2, 8, engine::Size(640.0f, 960.0f), "CopyFunEnum", nullptr);
    // A host that can't be created does not fail init. The layer then works without it, which is
    // why the methods that use _panelHost test it for null.
    if (host != nullptr) {
        ui::setRetained(_panelHost, host);
        addChild(host);
        host->setPosition(engine::Vec2(0.0f, 0.0f));
    }
    return true;
}

// Shows the tip or updates the one on show: a tip already under the tag is reused and only gets
// the new text, time and type, so repeated notices do not pile up.
void TopUILayer::ShowControlTaskTipView(const std::string& tips, uint64_t endTime, int type) {
    TopUILayer* top = registryLayer();
    if (top == nullptr) {
        return;
    }
    auto* tip = dynamic_cast<taskControlTipView*>(top->getChildByTag(kForbidTipTag));
    if (tip == nullptr) {
        if (top->getChildByTag(kForbidTipTag) != nullptr) {
            return;  // the tag is taken by something else
        }
        tip = dynamic_cast<taskControlTipView*>(
            ZovGuiManager::registry()->getOrCreatePanel("taskControlTipView"));
        if (tip == nullptr) {
            return;
        }
        tip->ignoreAnchorPointForPosition(false);
        tip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size& size = top->getContentSize();
        tip->setPosition(size.width / 2.0f, size.height / 2.0f);
        // The registry may hand back an existing panel that hangs elsewhere, and a node can have
        // just one parent. It is detached without cleanup because it is about to be used again.
        if (tip->getParent() != nullptr) {
            tip->removeFromParentAndCleanup(false);
        }
        top->addChild(tip, 0, kForbidTipTag);
    }
    tip->setTips(tips, endTime, type);
}

void TopUILayer::ArmySwitchToWithName(const std::string& name) {
    if (_panelHost != nullptr) {
        _panelHost->switchToPanel(name, 1);
    }
}

void TopUILayer::goBack() {
    if (_panelHost != nullptr) {
        _panelHost->goBack();
    }
}

void TopUILayer::clearHisPanel() {
    if (_panelHost != nullptr) {
        _panelHost->cleanHistory();
    }
}

void TopUILayer::onEnter() {
    TopUILayerBase::onEnter();
    // Paired with the unschedule in onExit, so the one-second tick runs only while the layer is on
    // stage.
    schedule(&TopUILayer::updateTime, 1.0f);
}

void TopUILayer::onExit() {
    unschedule(&TopUILayer::updateTime);
    TopUILayerBase::onExit();
}

void TopUILayer::updateTime(float) {
    // Ticks before login are skipped, so the global timer does not advance on them.
    if (!DataPool::m_bIsLogin) {
        return;
    }
    GlobalTimer::instance()->timer();
}

namespace {

constexpr const char* kRevealBegin = "cardtoys11_begin";
constexpr uint32_t kRecruitHero = 1;  // a hero card
constexpr uint32_t kRecruitSoul = 2;  // an item standing for a hero: its soul
constexpr uint32_t kShareQualityAbove = 3;
constexpr int kNoSharePlatform = 3;
// The one-card node's children, by tag; the card back is child 1 of child 1.
constexpr int kCardFrameTag = 1;
constexpr int kCardBackTag = 1;
constexpr int kPictureTag = 2;
constexpr int kNameTag = 3;
constexpr int kAptitudeTag = 4;
constexpr int kBondsTag = 5;

// A reveal node of exactly that kind from its layout, or null.
AnimateNode* buildRevealNode(const char* layout, const char* kind) {
    if (!AnimateActionManager::exists()) {
        return nullptr;
    }
    engine::AnimationManager* manager = nullptr;
    AnimateNode* node = AnimateActionManager::instance()->createAniNode(layout, kind, &manager);
    // The type name must match exactly; a node of a derived kind is refused too.
    if (node == nullptr || node->getTypeName() != kind) {
        return nullptr;
    }
    node->setAniManager(manager);
    return node;
}

void centreOn(engine::Node* node, engine::Node* layer) {
    const engine::Size& size = layer->getContentSize();
    node->setPosition(size.width / 2.0f, size.height / 2.0f);
}

// A panel of the registry by class name, centred on the layer with its anchor
// point taken into account and added to it when it is not there yet.
Panel* showCentred(const char* className, engine::Node* layer, bool add) {
    Panel* panel = ZovGuiManager::registry()->getOrCreatePanel(className);
    if (panel == nullptr) {
        return nullptr;
    }
    panel->ignoreAnchorPointForPosition(false);
    centreOn(panel, layer);
    // With add false the panel is only prepared and centred, and the caller decides whether it is
    // shown. A panel already on this layer is left in place, so repeated calls do not add it
    // twice.
    if (add && panel->getParent() != layer) {
        if (panel->getParent() != nullptr) {
            panel->removeFromParentAndCleanup(false);
        }
        layer->addChild(panel);
    }
    return panel;
}

}  // namespace

void TopUILayer::beginGachaAnimate(const msg::RecruitRes& result) {
    // Copied, because the panels are filled from it when the animation ends, after the caller's
    // message may be gone.
    _gachaResult = result;
    // Two or more cards use the multi-card node. One card uses the single node and is kept in
    // _revealNode for the pieces animation. An empty result also plays the single node, but
    // nothing is filled in.
    if (result.cardinfos_size() > 1) {
        AnimateNode* cards = buildRevealNode("cardtoys_11", "EleCardAnimateNode");
        if (cards == nullptr) {
            return;
        }
        addChild(cards);
        centreOn(cards, this);
        mainscreen::cardScreens().revealSetCardsData(cards, _gachaResult);
        cards->setAniDelegate(this);
        cards->setEventLockMode(EVENT_LOCK_ALL);
        return;
    }
    AnimateNode* card = buildRevealNode("cardtoys_1", "SkillAnimateNode");
    if (card == nullptr) {
        return;
    }
    ui::setRetained(_revealNode, card);
    addChild(card);
    centreOn(card, this);
    card->setAniDelegate(this);
    card->setEventLockMode(EVENT_LOCK_ALL);
    if (engine::Node* bonds = card->getChildByTag(kBondsTag)) {
        // Hidden until fillSingleReveal finds at least one hero to name.
        bonds->setVisible(false);
    }
    if (result.cardinfos_size() == 1) {
        fillSingleReveal(card, result.cardinfos(0));
    }
}

// Fills the one-card node in three steps: finds the hero the card stands for, looks up that hero's
// row, then sets texts, picture, colours and card back from it. The labels are looked up by tag
// and may be null in a layout that lacks them, so each use here is tested or goes through a
// helper.
void TopUILayer::fillSingleReveal(AnimateNode* node, const msg::RecruitCardInfo& card) {
    engine::Node* frame = node->getChildByTag(kCardFrameTag);
    auto* cardBack =
        dynamic_cast<engine::Sprite*>(frame != nullptr ? frame->getChildByTag(kCardBackTag) : nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(node->getChildByTag(kPictureTag));
    auto* name = dynamic_cast<engine::LabelTTF*>(node->getChildByTag(kNameTag));
    auto* aptitude = dynamic_cast<engine::LabelTTF*>(node->getChildByTag(kAptitudeTag));
    auto* bonds = dynamic_cast<engine::LabelTTF*>(node->getChildByTag(kBondsTag));

    const pb::gachadata_groups& group = tbx::gachadata(card.cardid());
    // Stays 0 for another card type or a hero card the player's manager does not hold; the lookups
    // below then use id 0.
    uint32_t heroId = 0;
    if (card.type() == kRecruitSoul) {
        // A soul goes through two tables: the gacha row gives the item id, and the item row's id
        // serves as the hero id.
        heroId = tbx::itemlistdata(group.itemid()).id();
        scheduleOnce(
            "showPieceAni", [this](float) { showPieceAni(); }, kPieceDelay);
    } else if (card.type() == kRecruitHero) {
        if (const MonsterCard* owned = MonsterCardManager::instance()->getCardById(card.thisid())) {
            heroId = owned->getBaseId();
            mainscreen::cardScreens().revealSetCardBaseId(node, static_cast<int>(heroId));
            std::string text = "（可触发羁绊的武将：";
            std::vector<uint32_t> heroes;
            getRelationData()->getActivedRelation(heroId, heroes);
            for (size_t i = 0; i < heroes.size(); ++i) {
                text += tbx::unitdata(heroes[i]).name();
                // A comma follows each name but the last, which gets the closing bracket: heroes A
                // and B give "A,B）". With no heroes the bracket stays open, but the label also
                // stays hidden.
                text += i + 1 < heroes.size() ? "," : "）";
                if (bonds != nullptr) {
                    bonds->setVisible(true);
                }
            }
            if (bonds != nullptr) {
                bonds->setString(text);
            }
        }
    }
    const pb::unitdata_data& hero = tbx::unitdata(heroId);
    if (aptitude != nullptr) {
        aptitude->setString("资质:" + std::to_string(hero.naturalgift()));
    }
    // An artres of "hero01" gives "hero01_DT.png".
    const std::string art = hero.artres() + "_DT.png";
    ui::showFrame(picture, art);  // a missing frame is named in a toast
    if (name != nullptr) {
        // A soul shows its item's name, while the aptitude, picture and quality still come from
        // the hero.
        name->setString(card.type() == kRecruitSoul ? tbx::itemlistdata(group.itemid()).name() : hero.name());
    }
    mainscreen::cardScreens().revealSetCardType(node, static_cast<int>(hero.quality()));
    const pb::itemlistquality_quality& colours = tbx::itemlistquality(hero.quality());
    ui::setQualityColours(name, colours.txtcolour(), colours.miaobiancolour(), 1.0f);
    ui::showFrame(cardBack, tbx::unitquality(hero.quality()).cardback());
}

void TopUILayer::removeChild(engine::Node* child, bool cleanup) {
    TopUILayerBase::removeChild(child, cleanup);
    // Tested after the base has done the removal, so the reference goes only if the node really
    // left this layer. The child is dereferenced only once it is known to be _revealNode, which
    // our own reference keeps alive; any other child may already be freed here.
    if (child != nullptr && child == _revealNode && child->getParent() != this) {
        ui::releaseRetained(_revealNode);
    }
}

void TopUILayer::removeAllChildrenWithCleanup(bool cleanup) {
    TopUILayerBase::removeAllChildrenWithCleanup(cleanup);
    // The reveal node has left with the other children, so the extra reference is dropped and
    // showPieceAni finds null.
    ui::releaseRetained(_revealNode);
}

void TopUILayer::showPieceAni() {
    AnimateNode* pieces = buildRevealNode("cardtoys_piece", "AnimateNode");
    // The delay leaves time for the reveal to be removed or replaced, so it must still be a child
    // of this layer before pieces are added to it.
    if (pieces == nullptr || _revealNode == nullptr || _revealNode->getParent() != this) {
        return;
    }
    _revealNode->addChild(pieces);
    pieces->runAnimate("cardtoys_piece", 0.0f);
}

void TopUILayer::completedAnimationSequenceNamed(AnimateNode*, const char* name, bool, bool) {
    // Other timelines also report here; only the end of the opening one leads to a result panel.
    if (name == nullptr || std::strcmp(name, kRevealBegin) != 0) {
        return;
    }
    setEventLockMode(EVENT_LOCK_NORMAL);
    // Covers several cards and an empty result alike; both go to the summary panel.
    if (_gachaResult.cardinfos_size() != 1) {
        if (Panel* end = showCentred("GachaEnd", this, true)) {
            mainscreen::cardScreens().gachaEndUpdataView(end, _gachaResult);
        }
        return;
    }
    const msg::RecruitCardInfo& card = _gachaResult.cardinfos(0);
    if (card.type() == kRecruitSoul) {
        if (Panel* soul = showCentred("gachaSoulGet", this, true)) {
            mainscreen::cardScreens().gachaSoulInitHeroHead(
                soul, static_cast<int>(tbx::gachadata(card.cardid()).itemid()), static_cast<int>(card.num()));
        }
        return;
    }
    // An unknown card type ends here with touches unlocked and no panel.
    if (card.type() != kRecruitHero) {
        return;
    }
    // Shown only by the push below.
    Panel* details = showCentred("CardInfoLayer", this, false);
    const MonsterCard* owned = MonsterCardManager::instance()->getCardById(card.thisid());
    // The details need the owned card for its hero id and quality, so without it nothing is shown.
    if (details == nullptr || owned == nullptr) {
        return;
    }
    mainscreen::cardScreens().cardInfoUpdateBaseInfo(details, static_cast<int>(owned->getBaseId()), 1);
    // The quality must be above 3, so sharing starts at 4, and it also needs a build not in review
    // and a platform other than kNoSharePlatform.
    if (!mainscreen::mainServices().isReview() && owned->getQuality() > kShareQualityAbove &&
        mainscreen::mainServices().loginPlatform() != kNoSharePlatform) {
        mainscreen::cardScreens().cardInfoSetShareMode(details);
    }
    // The panel is pushed only for heroes whose row has a nonzero firstinfo; for the rest it is
    // filled but not pushed here.
    if (tbx::unitdata(owned->getBaseId()).firstinfo() != 0) {
        ZovGuiManager::registry()->pushPanel(details, false, nullptr);
    }
}

// Gives a centred cover under the tag and does not return null for a missing layout: a bare node
// takes its place, so the tag still blocks a second start and the transition can go on.
AnimateNode* TopUILayer::addTransitionNode(const char* layout, int tag, int zOrder) {
    AnimateNode* node = nullptr;
    if (AnimateActionManager::exists()) {
        node = AnimateActionManager::instance()->createAniNode<AnimateNode>(layout);
    }
    if (node == nullptr) {
        engine::EngineLog::log("TopUILayer: no layout %s, a bare node covers", layout);
        node = AnimateNode::create();
    }
    addChild(node, zOrder, tag);
    // The cover has to outlast its opening timeline; runClosing turns automatic removal on for the
    // last one.
    node->setAnimateAutoRemove(false);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    node->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    return node;
}

void TopUILayer::runOpening(AnimateNode* node, const char* timeline, void (TopUILayer::*atEnd)(),
                            float clearAfter) {
    // A missing timeline counts as length 0. With "come" 1.5 seconds long, atEnd runs after 1.5
    // seconds; with none, it runs before this method returns.
    const float length = node->isAnimateSeqExist(timeline) ? node->getRunTimeByName(timeline) : 0.0f;
    if (length > 0.0f) {
        node->runAnimate(timeline, 0.0f);
        runAction(engine::Sequence::create({engine::DelayTime::create(length),
                                            engine::CallFunc::create([this, atEnd] { (this->*atEnd)(); })}));
    }
    // A fallback that lifts the cover and the lock if no finish method comes. It has to be queued
    // before the immediate atEnd below: that call may reach finishRedBattleAni, whose
    // stopAllActions cancels this clear, and one queued afterwards would survive.
    runAction(engine::Sequence::create({engine::DelayTime::create(clearAfter),
                                        engine::CallFunc::create([this] { clearSceneReplace(false); })}));
    if (length <= 0.0f) {
        // Nothing covers the screen for a while: the request goes now.
        (this->*atEnd)();
    }
}

void TopUILayer::runClosing(AnimateNode* node, const char* timeline) {
    if (!node->isAnimateSeqExist(timeline)) {
        // A bare node would stay, and its tag would block every later start.
        node->removeFromParentAndCleanup(true);
        return;
    }
    node->runAnimate(timeline, 0.0f);
    // The node takes itself off when the closing timeline is over, which frees its tag for the
    // next start.
    node->setAnimateAutoRemove(true);
}

void TopUILayer::startSceneReplace(int stageId) {
    // Stored before the cover check, so a second start during a running opening changes the stage
    // that the pending request will send.
    _stageId = stageId;
    if (getChildByTag(kCoverTag) != nullptr) {
        return;
    }
    AnimateNode* cover = addTransitionNode("UI_mask_interlude", kCoverTag, 0);
    runOpening(cover, "come", &TopUILayer::startAniEnd, kClearAfter);
}

void TopUILayer::startAniEnd() {
    // The network error manager is told which request is under way before the record is sent.
    NetErrorManager::instance()->sendMsg(MessageInfo::Req_Into_Map);
    sendRecord(rob::reqIntoMap(static_cast<uint32_t>(_stageId), rob::deviceSeconds()));
}

void TopUILayer::startPvpSceneReplace(uint64_t opponentId, int arenaKind) {
    _targetId = opponentId;
    _arenaKind = arenaKind;
    if (getChildByTag(kCoverTag) != nullptr) {
        return;  // touches stay as the running transition left them
    }
    setEventLockMode(EVENT_LOCK_ALL);
    AnimateNode* cover = addTransitionNode("UI_mask_interlude", kCoverTag, 0);
    runOpening(cover, "come", &TopUILayer::startPvpAniEnd, kClearAfter);
}

void TopUILayer::startPvpAniEnd() {
    sendRecord(rob::reqPvpBattle(_targetId, _arenaKind, rob::deviceSeconds()));
    // Undoes the lock taken at the start; from here the reply is awaited with touches working.
    setEventLockMode(EVENT_LOCK_NORMAL);
    gamedata::instance()->setPassPanelName("PvpMatchList");
    NetErrorManager::instance()->sendMsg(MessageInfo::st_Req_Pvp_Battle);
}

void TopUILayer::startRobSecneReplace(uint64_t tarCharId, uint8_t fightAgain, uint8_t goldFight) {
    _targetId = tarCharId;
    _robAgain = fightAgain != 0;
    _robGold = goldFight != 0;
    // True means no gold purchase is outstanding. It turns false below only for a first fight paid
    // with gold: fightAgain 0 and goldFight 1. With both at 1 it stays true and the gold flag
    // travels in the continue record.
    _robGoldAddCheck = true;
    _robAniEnd = false;
    _robAniWaiting = false;
    _robAniCleared = false;
    if (getChildByTag(kCoverTag) != nullptr) {
        return;
    }
    setEventLockMode(EVENT_LOCK_ALL);
    AnimateNode* cover = addTransitionNode("UI_mask_interlude", kCoverTag, kCoverTag);
    if (!_robAgain && _robGold) {
        // The attempt is bought with gold first; the battle waits for the server.
        sendRecord(rob::addBattleNum(true));
        // Must be set before runOpening, which calls startRobAniEnd at once when the timeline is
        // missing; that method would otherwise send the battle request without waiting.
        _robGoldAddCheck = false;
    }
    runOpening(cover, "come", &TopUILayer::startRobAniEnd, kClearAfter);
}

// Picks one of three ends: a repeat fight sends the continue record, a fight with no purchase
// outstanding sends the battle request, and one still waiting sends nothing.
void TopUILayer::startRobAniEnd() {
    _robAniEnd = true;
    _robAniWaiting = false;
    if (_robAgain) {
        sendRecord(rob::robCityContinue(_targetId, _robGold));
        NetErrorManager::instance()->sendMsg(MessageInfo::Rob_City_Continue);
    } else if (_robGoldAddCheck) {
        sendRecord(rob::reqRobCityBattle(_targetId, rob::deviceSeconds()));
        NetErrorManager::instance()->sendMsg(MessageInfo::st_Req_Rob_City_Battle);
    } else {
        // Records that the opening is over and the purchase is not. Touches stay locked on this
        // path; clearSceneReplace lifts the lock if nothing else does.
        _robAniWaiting = true;
        return;
    }
    setEventLockMode(EVENT_LOCK_NORMAL);
    gamedata::instance()->setPassPanelName("RobInfoLayer");
}

void TopUILayer::finishSceneReplace(int value) {
    // Cancels the pending request and the delayed clear, which would otherwise remove the cover in
    // the middle of its closing timeline.
    stopAllActions();
    GuiManager::instance()->switchToScene("gameMapScene");
    mainscreen::battleCalls().enterBattleScene(value);
    if (auto* cover = dynamic_cast<AnimateNode*>(getChildByTag(kCoverTag))) {
        stopAllActions();
        runClosing(cover, "away");
    }
    // An open rob result goes with it (popPanel leaves an absent one be).
    ZovGuiManager::registry()->popPanel("RobFightEnd");
}

// Takes down either cover without a closing timeline, resets the flags and unlocks touches. The
// argument is ignored, and a call with no cover up does no harm to the children.
void TopUILayer::clearSceneReplace(bool) {
    engine::EngineLog::log("clearSceneReplace");
    _redBattleAni = false;
    _robAniCleared = true;
    setEventLockMode(EVENT_LOCK_NORMAL);
    for (int tag : {kCoverTag, kCloudTag}) {
        if (engine::Node* node = getChildByTag(tag)) {
            node->removeFromParentAndCleanup(true);
        }
    }
}

void TopUILayer::enterRedBattleScene() {
    if (getChildByTag(kCloudTag) != nullptr) {
        return;
    }
    setEventLockMode(EVENT_LOCK_ALL);
    AnimateNode* cloud = addTransitionNode("UI_chibi_cloud", kCloudTag, kCloudTag);
    // Set before runOpening, since a missing timeline can run the whole path down to
    // finishRedBattleAni inside that call, which sets it back to false.
    _redBattleAni = true;
    runOpening(cloud, "in", &TopUILayer::startEnterRedBattle, kRedClearAfter);
}

void TopUILayer::startEnterRedBattle() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    // With the data already loaded no request is needed and the switch happens at once; otherwise
    // the map data is asked for and the cloud stays up.
    if (getRedBattleData()->getInitData()) {
        finishRedBattleAni();
        return;
    }
    battle::ChibiMapData request;
    request.set_flag(true);
    CmdHandler::instance()->send_protomsg(request);
}

void TopUILayer::finishRedBattleAni() {
    _redBattleAni = false;
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->switchToRedBattle();
    }
    auto* cloud = dynamic_cast<AnimateNode*>(getChildByTag(kCloudTag));
    // Without a cloud there is nothing to close, so the layer's actions are left running; the
    // panel switch above has already been made.
    if (cloud == nullptr) {
        engine::EngineLog::log("finishRedBattleAni fail");
        return;
    }
    stopAllActions();
    runClosing(cloud, "n_list");
}

void TopUILayer::diffAccountViewAct() {
    Panel* panel = ZovGuiManager::createPanelOnly("AccountDiff");
    if (panel == nullptr) {
        return;
    }
    panel->setEventLockMode(EVENT_LOCK_ALL);
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size& size = getContentSize();
    panel->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(panel, 1001);
}
