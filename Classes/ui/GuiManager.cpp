/*
 * Runs the scenes, the shared pop-ups and the wait overlay. The first init registers the creators
 * from which panels are made; switchToScene then finds or builds a scene, brings the one top UI
 * layer into it and hands it to the director, while fillScene chooses a new scene's content. The
 * scene cache holds a reference of its own to each scene, and run, called every frame, drops the
 * scenes that nothing else holds. run also acts on requests that other methods or threads raise
 * through atomic flags. Pop-ups are added to the top UI layer, so it must exist before they can
 * appear.
 */
#include "GuiManager.h"

#include <vector>

#include "CCBoxSizer.h"
#include "CCShake.h"
#include "CmdHandler.h"
#include "GameState.h"
#include "LoadingLayer.h"
#include "LockedTips.h"
#include "PanelMultiplex.h"
#include "PanelWidgets.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "Trace.h"
#include "UiServices.h"
#include "ZovScene.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "itemlistdata.pb.h"

namespace {

// The scene table: the main panel of each named scene and whether its box
// sizer is laid out once before it is added.
struct SceneContent {
    const char* scene;
    const char* panel;
    bool layoutOnce;
};
// Only scenes whose content is a panel have a row; fillScene builds HelloWorld and the battle
// scene before it searches this table. The two names may differ: EnterGame shows EnterGameLayer.
constexpr SceneContent kSceneContents[] = {
    {"LoginScene", "LogoSceneLayer", false},  {"EnterGame", "EnterGameLayer", false},
    {"SelectZone", "SelectZoneLayer", false}, {"CreateRole", "CreateRoleLayer", false},
    {"GameMainUi", "GameMainUi", true},       {"CastleWar", "CastleWarMapLayer", true},
    {"ArmyMainUi", "ArmyMainUi", true},       {"MemTest", "MemTest", true},
};

// The open panel of that class name when it reports that type name.
Panel* openTyped(const char* name) {
    // registerPanel accepts any name for any panel, so being found under a name is not taken as
    // proof of the type.
    Panel* panel = GuiManager::instance()->getPanel(name);
    return panel != nullptr && panel->getTypeName() == name ? panel : nullptr;
}

// The anchor has to count for the position to mean the node's middle; if it were ignored, the
// lower left corner would stand at the centre. With a visible size of 960 by 640 the middle goes
// to (480, 320).
void placeAtCentre(engine::Node* node) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
    node->setPosition(visible.width * 0.5f, visible.height * 0.5f);
}

// Takes a node off its parent without stopping its timers and actions.
void detach(engine::Node* node) {
    // The parent's reference ends with the removal, so a node that is to be added elsewhere needs
    // another holder in between.
    if (node->getParent() != nullptr) {
        node->removeFromParentAndCleanup(false);
    }
}

}  // namespace

// Lets code that knows only the base class, such as CCSoundAction, reach the one GuiManager.
ZovGuiManager* ZovGuiManager::registry() {
    return GuiManager::instance();
}

GuiManager::GuiManager() = default;

GuiManager::~GuiManager() {
    // Gives back the reference taken in attachLoading, without the hiding steps and service call
    // of removeLoadingPanel.
    if (_loading != nullptr) {
        _loading->release();
        _loading = nullptr;
    }
    _panelScripts.clear();
    // The registry's contents go while this object is still a GuiManager.
    uninit();
}

// The methods here go through this and not through getServices, so a manager that was given no
// services works on the defaults. Callers use the result without a null test.
ui::UiServices* GuiManager::services() const {
    ui::UiServices* given = getServices();
    return given != nullptr ? given : ui::UiServices::defaults();
}

void GuiManager::init() {
    // Must be read before the base init, which may create the library. A later init finds the
    // library and returns before it would register the creators a second time.
    const bool first = getLoaderLibrary() == nullptr;
    ZovGuiManager::init();
    if (!first) {
        return;
    }
    _sceneCache = std::make_unique<std::map<std::string, ZovScene*>>();
    struct Row {
        const char* className;
        const char* layout;
        const char* binding;
    };
    // Each row of the table file becomes one entry. The class name is the macro's Class argument
    // turned into text, and the first argument is dropped; _makers has to know the same text, or
    // the row is skipped below.
    static const Row kRows[] = {
#define ZOV_PANEL_ROW(row, Class, layout, binding) {#Class, layout, binding},
#include "PanelTable.def"
#undef ZOV_PANEL_ROW
    };
    for (const Row& row : kRows) {
        // Each text is made once: the name serves the lookup and the row.
        const std::string name = row.className;
        const ui::PanelMakers::Maker maker = _makers.find(name);
        if (maker == nullptr) {
            TRACE("no loader for panel class %s", row.className);
            continue;
        }
        registCreator(name, {new PanelCreateItem(maker(), row.layout, row.binding)});
    }
    registCreator(new ComplexSprite::Loader());
    registCreator(new ZovCheckBox::Loader());
    registCreator(new ZovScrollView::Loader());
    registCreator(new StarShow::Loader());
    registCreator(new ZovTableView::Loader());
    registCreator(new MScrollView::Loader());
    initGuildLayer();
}

void GuiManager::initGuildLayer() {
    // Runs at the end of the first init only, so a top UI layer made later gets neither the cover
    // nor the sizer from here.
    TopUILayerBase* top = getTopUILayer();
    if (top == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::LayerColor* cover =
            engine::LayerColor::create(engine::Color4B(128, 128, 128, 128), visible.width, visible.height)) {
        // Starts hidden and is found again by its tag. At order 50 the half-transparent grey lies
        // below the pop-up sizer at 100, so it dims what is under the pop-ups and not the pop-ups.
        cover->setVisible(false);
        top->addChild(cover, 50, ZovScene::TAG_COVER);
    }
    if (CCBoxSizer* sizer = CCBoxSizer::create(2, 16, engine::Size(0, 0), visible)) {
        top->addChild(sizer, 100, ZovScene::TAG_POPUP_SIZER);
    }
}

void GuiManager::uninit() {
    ZovGuiManager::uninit();
    // The reset below leaves the pointer null, so the destructor's call after an earlier uninit
    // releases no scene twice.
    if (_sceneCache != nullptr) {
        for (auto& entry : *_sceneCache) {
            entry.second->release();
        }
        _sceneCache.reset();
    }
}

void GuiManager::run() {
    ZovGuiManager::run();
    bool walk = false;
    // Two paths lead to a walk: the two frames after a scene switch, and a slow round every
    // kCacheWalkInterval frames for scenes let go at other times.
    if (_cacheSweepFrames > 0) {
        --_cacheSweepFrames;
        walk = true;
    }
    if (--_framesToCacheWalk <= 0) {
        _framesToCacheWalk = kCacheWalkInterval;
        walk = true;
    }
    if (walk && _sceneCache != nullptr && !_sceneCache->empty()) {
        // Scenes only the cache still holds: the director has let them go.
        std::vector<std::string> unused;
        // Names are gathered first, because erasing inside this loop would invalidate the iterator
        // it stands on. A count of 1 is the cache's own reference; a running or waiting scene has
        // the director's as well.
        for (const auto& entry : *_sceneCache) {
            if (entry.second->getReferenceCount() == 1) {
                unused.push_back(entry.second->getSceneName());
            }
        }
        bool removed = false;
        for (const std::string& name : unused) {
            const auto found = _sceneCache->find(name);
            if (found != _sceneCache->end()) {
                // The pointer is copied out before the erase, which destroys the entry it is read
                // from.
                ZovScene* scene = found->second;
                _sceneCache->erase(found);
                scene->release();
                removed = true;
            }
        }
        // The purge follows the releases, so that cached data used by those scenes alone can go
        // too; a walk that removed nothing skips it.
        if (removed) {
            engine::Director::getInstance()->purgeCachedData();
        }
    }
    // Each request is taken with one exchange, so a raise from another thread
    // after the read is kept for the next frame. A plain load first: the
    // exchange is a locked write, and nearly every frame has no request.
    if (_showReLogin.load() && _showReLogin.exchange(false)) {
        showLoadingConnect(0);
    }
    if (_locationUrlMode.load() && _locationUrlMode.exchange(false)) {
        showLocationUrlTip();
    }
    // This flag works the other way round from the two above: false is the request, and the
    // exchange to true takes it. The disconnect and the notice therefore happen once each time it
    // is set to false.
    if (!_checkCrc.load() && !_checkCrc.exchange(true)) {
        CmdHandler::instance()->exitConnect();
        services()->showQuitGameLayer(8);
    }
}

// --- scenes -----------------------------------------------------------------

ZovScene* GuiManager::getSceen(const std::string& name) const {
    // There is no cache before init or after uninit, and both cases read as "not cached". The
    // scene found is not retained for the caller.
    if (_sceneCache == nullptr) {
        return nullptr;
    }
    const auto found = _sceneCache->find(name);
    return found != _sceneCache->end() ? found->second : nullptr;
}

Panel* GuiManager::getCurScenePanel() {
    return getOrCreatePanel(_sceneName);
}

std::string GuiManager::getPanelLuaScript() const {
    const auto found = _panelScripts.find(_sceneName);
    return found != _panelScripts.end() ? found->second : std::string();
}

void GuiManager::switchToScene(const std::string& name) {
    if (name.empty() || name == _sceneName) {
        return;
    }
    // The scene left goes on the director's next frame, which may come
    // before or after the next run.
    _cacheSweepFrames = 2;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    ZovScene* scene = getSceen(name);
    // The history is cleaned before the panel queue is cleared, while the main frame can still be
    // found as an open panel.
    if (Panel* mainFrame = openTyped("GameMainUi")) {
        services()->cleanMainFrameHistory(mainFrame);
    }
    clearPanelQueue();
    TopUILayerBase* top = getTopUILayer();
    if (scene == nullptr) {
        scene = ZovScene::create(name);
        if (scene == nullptr) {
            return;
        }
        if (_sceneCache != nullptr) {
            // This is the reference that run recognises as a count of 1 and that uninit gives
            // back.
            scene->retain();
            (*_sceneCache)[name] = scene;
        }
        clearPanelQueue();
        // One top UI layer serves all scenes. It moves without cleanup, so its timers and actions
        // go on, and it keeps the raised order if the wait overlay has lifted it. It is in place
        // before fillScene makes the content.
        if (top != nullptr) {
            detach(top);
            scene->addChild(top, _topRaised ? kTopUILayerRaisedZ : kTopUILayerZ, kTopUILayerTag);
            top->setContentSize(visible);
        }
        fillScene(scene, name);
    } else if (top != nullptr && top->getParent() != scene) {
        // A scene switched back to before the cache let it go: the layer
        // must come along, or its pop-ups would stay in the scene left.
        detach(top);
        scene->addChild(top, _topRaised ? kTopUILayerRaisedZ : kTopUILayerZ, kTopUILayerTag);
        top->setContentSize(visible);
    }
    if (services()->isOpenGM()) {
        adddebugView(scene);
    }
    engine::Director* director = engine::Director::getInstance();
    // runWithScene is only for the very first scene. A scene that is still waiting counts as well,
    // so a second switch within one frame replaces it and does not start the director again.
    if (director->getRunningScene() != nullptr || director->getNextScene() != nullptr) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    // Set last: a failed creation returns earlier and leaves the old name, so the same switch can
    // be tried again. During fillScene _sceneName still names the scene being left, while
    // sceneEntered runs with the new one.
    _sceneName = name;
    services()->sceneEntered(name);
}

void GuiManager::fillScene(ZovScene* scene, const std::string& name) {
    // Runs once for each scene object, when it is new; a scene found in the cache keeps the
    // content it has. If a service or createPanel gives null, the scene still opens with only the
    // top UI layer.
    ui::UiServices* shell = services();
    if (name == "HelloWorld") {
        if (engine::Node* layer = shell->createHelloWorld()) {
            scene->addChild(layer);
        }
        return;
    }
    if (name == kBattleScene) {
        if (engine::Node* battle = shell->createBattleScene()) {
            scene->addChild(battle);
        }
        return;
    }
    const SceneContent* content = nullptr;
    for (const SceneContent& row : kSceneContents) {
        if (name == row.scene) {
            content = &row;
        }
    }
    if (content == nullptr) {
        return;  // "MainScene" and unknown names hold the top UI layer alone
    }
    // The state is reset before the panel is made, so code that runs during its creation already
    // sees Null.
    if (name == "EnterGame") {
        GameState::set(GameState::Null);
    }
    Panel* panel = createPanel(content->panel, false);
    if (panel != nullptr) {
        // A scene's main panel outlives its scene: the next switch to the
        // name shows the same object again, so leaving the stage must not
        // release it.
        panel->setReleaseOnClose(false);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        if (CCBoxSizer* sizer = CCBoxSizer::create(2, 16, engine::Size(0, 0), visible)) {
            // A panel reused from a scene not yet let go moves over.
            detach(panel);
            sizer->addChild(panel);
            if (content->layoutOnce) {
                sizer->visit();
            }
            scene->addChild(sizer);
        }
    }
    // Comes after the sizer has been added, so the service meets the panel in its place in the
    // scene.
    if (name == "CastleWar" && panel != nullptr) {
        shell->updateCastleWarLayer(panel);
    }
}

void GuiManager::showLocationUrl(const std::string& url) {
    // The address is written before the flag is raised: a thread that sees the flag set also sees
    // the whole text. run then shows the notice, and openLocationUrl reads the stored address
    // later.
    _locationUrl = url;
    _locationUrlMode.store(true);
}

void GuiManager::showLocationUrlTip() {
    services()->showQuitGameLayer(4);
}

void GuiManager::openLocationUrl() {
    services()->openLocationUrl(_locationUrl);
}

void GuiManager::adddebugView(engine::Node* scene) {
    // switchToScene calls this for cached scenes too, and the tag keeps a scene entered again from
    // getting a second view.
    if (scene == nullptr || scene->getChildByTag(kDebugViewTag) != nullptr) {
        return;
    }
    // Engine logging goes off before the view is made, and stays off even if the services return
    // no view.
    engine::EngineLog::setEnabled(false);
    engine::Node* view = services()->createGmView();
    if (view == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    view->setPosition(50.0f, visible.height - 20.0f);
    scene->addChild(view, kDebugViewZ, kDebugViewTag);
}

void GuiManager::adddebugView() {
    // Before the first switch _sceneName is empty, so the lookup gives null and the other overload
    // returns at once.
    adddebugView(getSceen(_sceneName));
}

bool GuiManager::hasDebugView() const {
    const ZovScene* scene = getSceen(_sceneName);
    return scene != nullptr && scene->getChildByTag(kDebugViewTag) != nullptr;
}

// --- the top UI layer's entries ----------------------------------------------

void GuiManager::switchUserAlert(int platform) {
    TRACE("switchUserAlert begin");
    // With no top UI layer the request is dropped and not kept for later; the same holds for the
    // entries down to clearSceneReplace.
    if (TopUILayerBase* top = getTopUILayer()) {
        TRACE("switchUserAlert exist");
        services()->diffAccountView(top, platform);
    }
}

void GuiManager::forceSwitchToLogin() {
    if (TopUILayerBase* top = getTopUILayer()) {
        services()->diffForceLoginAct(top);
    }
}

void GuiManager::errorGuiWithCode(int code) {
    if (TopUILayerBase* top = getTopUILayer()) {
        services()->scheduleerrorWithCode(top, code);
    }
}

void GuiManager::startSceneReplace(int stageId) {
    if (TopUILayerBase* top = getTopUILayer()) {
        services()->startSceneReplace(top, stageId);
    }
}

void GuiManager::startPvpSceneReplace(uint64_t opponentId, int arenaKind) {
    if (TopUILayerBase* top = getTopUILayer()) {
        services()->startPvpSceneReplace(top, opponentId, arenaKind);
    }
}

void GuiManager::finishSceneReplace(int value) {
    if (TopUILayerBase* top = getTopUILayer()) {
        services()->finishSceneReplace(top, value);
    }
}

void GuiManager::clearSceneReplace() {
    if (TopUILayerBase* top = getTopUILayer()) {
        services()->clearSceneReplace(top, false);
    }
}

// --- the wait overlay ----------------------------------------------------------

engine::Node* GuiManager::getLoadingLayer() const {
    return _loading;
}

bool GuiManager::isReconnectShown() const {
    // The overlay serves both as a plain wait and as the reconnect offer; a visible overlay whose
    // getShowOutTime is true counts as the offer.
    return _loading != nullptr && _loading->isVisible() && _loading->getShowOutTime();
}

bool GuiManager::attachLoading(bool startCheck) {
    // There are three cases: the overlay is made and retained, it already has a parent and is left
    // untouched, or it is held but off the stage and is put back. A true result means that
    // _loading is set, which both callers rely on.
    TopUILayerBase* top = getTopUILayer();
    if (_loading == nullptr) {
        LoadingLayer* made = createPanelOnly<LoadingLayer>();
        if (made == nullptr) {
            return false;
        }
        // Keeps the overlay alive while it has no parent, as after the top UI layer was emptied.
        // removeLoadingPanel or the destructor gives this reference back.
        made->retain();
        _loading = made;
        _loading->setTag(kLoadingTag);
        if (startCheck) {
            _loading->beginScheduleShow();
        }
    } else if (_loading->getParent() != nullptr) {
        return true;
    } else if (startCheck) {
        // Emptying the top UI layer stopped its check with everything else.
        _loading->beginScheduleShow();
    }
    if (top != nullptr) {
        top->addChild(_loading, 0, kLoadingTag);
        // The whole layer is lifted, not just the overlay, so that the overlay covers the rest of
        // the scene. _topRaised makes switchToScene use the same order in the next scene.
        top->setZOrder(kTopUILayerRaisedZ);
        _topRaised = true;
    }
    placeAtCentre(_loading);
    return true;
}

void GuiManager::addLoadingPanel(bool inBattle) {
    // While a battle runs, only callers that pass inBattle get the overlay; for others it would
    // lock input over the fight.
    if (!inBattle && GameState::get() == GameState::Run && services()->isInBattle()) {
        TRACE("在战斗场景中.....");
        return;
    }
    if (!attachLoading(true)) {
        return;
    }
    if (_loading->isVisible() && _loading->getShowOutTime()) {
        return;  // the reconnect offer stays
    }
    // Takes input for the overlay while it is shown; removeLoadingPanel sets the mode back to
    // normal before hiding it.
    _loading->setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    _loading->showLoading(inBattle);
}

void GuiManager::removeLoadingPanel(bool flag) {
    if (_loading != nullptr && _loading->getParent() != nullptr) {
        LoadingLayer* loading = _loading;
        // The member is cleared before the calls below, so code they reach that asks for the
        // overlay finds none and does not work on the one being removed.
        _loading = nullptr;
        loading->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
        loading->hidenLoading(flag);
        loading->removeFromParentAndCleanup(true);
        // Balances the retain in attachLoading. It has to come last, because the overlay may be
        // destroyed here.
        loading->release();
    }
    // Done even when no overlay was on stage, so this lock does not outlast a wait whose overlay
    // had already gone.
    services()->setRefreshXunLock(false);
}

void GuiManager::showLoadingConnect(int) {
    // Attaches without starting the scheduled check, since showReconnect follows at once. Unlike
    // addLoadingPanel, this does not ask whether a battle is running.
    if (!attachLoading(false)) {
        return;
    }
    _loading->setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    _loading->showReconnect(0);
}

void GuiManager::reConnectToFlserver() {
    // A new connection even while a link is open: the player asked for it.
    CmdHandler::instance()->requestReconnect(CmdHandler::Reconnect::FlServer, true);
    addLoadingPanel(false);
}

// --- shared pop-ups and main-scene services ------------------------------------

void GuiManager::centreOnTop(Panel* panel) const {
    const TopUILayerBase* top = getTopUILayer();
    if (top == nullptr) {
        return;
    }
    const engine::Size area = top->getContentSize();
    const engine::Size own = panel->getContentSize();
    // This places the lower left corner, unlike placeAtCentre, and leaves the anchor alone: an
    // area of 960 by 640 and a panel of 400 by 300 give (280, 170).
    panel->setPosition((area.width - own.width) * 0.5f, (area.height - own.height) * 0.5f);
}

void GuiManager::setLockedTips(int level, unsigned int stageId) {
    // A tip still on stage is taken off first, because a node can have only one parent and the
    // same panel may be used again below. The cleanup also stops its running actions.
    if (Panel* shown = getPanel(LockedTips::msClassTypeName)) {
        if (shown->getParent() != nullptr) {
            shown->removeFromParentAndCleanup(true);
        }
    }
    auto* tips = dynamic_cast<LockedTips*>(getOrCreatePanel(LockedTips::msClassTypeName));
    if (tips == nullptr) {
        return;
    }
    placeAtCentre(tips);
    tips->setLevel(level, stageId);
    if (TopUILayerBase* top = getTopUILayer()) {
        top->addChild(tips, kLockedTipsZ);
    }
}

LockedTips* GuiManager::getLockedTips() const {
    auto* tips = dynamic_cast<LockedTips*>(getPanel(LockedTips::msClassTypeName));
    // A tip that is registered but has no parent counts as not shown.
    return tips != nullptr && tips->getParent() != nullptr ? tips : nullptr;
}

void GuiManager::addOpenShopPanel() {
    // A tip that is already open is left as it is and is not filled again.
    if (openTyped("OpenShopTip") != nullptr) {
        return;
    }
    Panel* tip = createPanel("OpenShopTip", false);
    if (tip == nullptr) {
        return;
    }
    services()->fillOpenShopTip(tip);
    if (TopUILayerBase* top = getTopUILayer()) {
        detach(tip);
        top->addChild(tip);
    }
}

void GuiManager::addItemInfoPanel(unsigned int itemId) {
    // The item's type chooses the pop-up: 9 the treasure panel, 5 or 12 the card when one of these
    // two panels is open, 33 the choice panel, and the rest the common item panel. Type 12 with
    // neither panel open falls through to the common one.
    const bool heroShop = openTyped("NewPvpShopPanel") != nullptr || openTyped("GachaPanel") != nullptr;
    const pb::itemlistdata_data& row = tbx::itemlistdata(itemId);
    const unsigned int type = row.type();
    TopUILayerBase* top = getTopUILayer();
    ui::UiServices* shell = services();
    if (type == 9) {
        if (Panel* treasure = getOrCreatePanel("TreasureInfoPanel")) {
            detach(treasure);
            treasure->show(top, true, engine::Vec2(0, 0), nullptr);
            shell->fillTreasureInfo(treasure, itemId);
        }
        return;
    }
    if ((type == 5 || type == 12) && heroShop) {
        // An open card is filled with the new item in place, so repeated taps do not push a second
        // card.
        if (Panel* open = openTyped("CardInfoLayer")) {
            shell->fillCardInfo(open, row.id(), 2);
            return;
        }
        Panel* card = createPanel("CardInfoLayer", false);
        if (card == nullptr) {
            return;
        }
        pushPanel(card, false, nullptr);
        centreOnTop(card);
        shell->fillCardInfo(card, row.id(), 2);
        return;
    }
    if (type == 33) {
        Panel* choose = openTyped("ItemChoosePanel");
        if (choose == nullptr) {
            choose = createPanel("ItemChoosePanel", false);
        }
        if (choose == nullptr) {
            return;
        }
        // A panel already on the layer is not added again, since a node that has a parent cannot
        // be added; it is only centred and filled anew.
        if (top != nullptr && choose->getParent() != top) {
            detach(choose);
            top->addChild(choose);
        }
        centreOnTop(choose);
        // This branch passes the row's item_id, where the others pass the item's own id.
        shell->fillItemChoose(choose, row.item_id());
        return;
    }
    // The tag marks the pop-up on show, so a request for a different item is ignored too until it
    // is gone.
    if (top == nullptr || top->getChildByTag(kItemInfoTag) != nullptr) {
        return;  // one item pop-up at a time
    }
    Panel* info = getOrCreatePanel("ItemInfoPanel");
    if (info == nullptr) {
        return;
    }
    shell->fillItemInfo(info, itemId);
    detach(info);
    top->addChild(info, kItemInfoZ, kItemInfoTag);
}

void GuiManager::refreshMainSceneLayer(const std::string& className) {
    // Only an existing panel is refreshed; getPanel is used so that none is created just for this.
    if (Panel* panel = getPanel(className)) {
        panel->refreshView();
    }
}

namespace {

PanelMultiplex* mainSubPanelHost(const ZovScene* scene) {
    // The host sits two levels down: the scene's child tagged 100, then that child's own child
    // tagged 100. A missing link or a node of another class ends in null.
    engine::Node* outer = scene != nullptr ? scene->getChildByTag(100) : nullptr;
    engine::Node* inner = outer != nullptr ? outer->getChildByTag(100) : nullptr;
    return dynamic_cast<PanelMultiplex*>(inner);
}

}  // namespace

Panel* GuiManager::switchToMainSubPanel(const std::string& name, int param) {
    // Looks in the cached MainScene, whichever scene is current, so it returns null once that
    // scene has left the cache.
    PanelMultiplex* host = mainSubPanelHost(getSceen("MainScene"));
    return host != nullptr ? host->switchToPanel(name, param) : nullptr;
}

void GuiManager::backToLastSubPanel() {
    if (PanelMultiplex* host = mainSubPanelHost(getSceen("MainScene"))) {
        host->goBack();
    }
}

void GuiManager::registerPanel(const std::string& name, Panel* panel) {
    if (panel == nullptr) {
        return;
    }
    // The panel gets the name before it is stored, so its own name and the key it is kept under
    // agree.
    panel->setPanelName(name);
    storeOpenPanel(name, panel);
}

void GuiManager::removePanel(const std::string& name) {
    eraseOpenPanel(name);
}

void GuiManager::startShakeScene(float duration, float strengthX, float strengthY, float kind,
                                 float decayStart) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    // The kind arrives as a float and is cut to a whole number, so 1.9 counts as 1.
    CCShake* shake = CCShake::create(duration, strengthX, strengthY, engine::Vec2(0, 0),
                                     static_cast<int>(kind), decayStart);
    engine::Sequence* sequence = engine::Sequence::create({shake});
    // The tag goes on the sequence because that is the action the scene runs; stopActionByTag
    // would not find a tag on the shake inside it.
    sequence->setTag(SCENE_SHAKE_TAG);
    scene->runAction(sequence);
}

void GuiManager::stopShakeScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    scene->stopActionByTag(SCENE_SHAKE_TAG);
    // A shake stopped midway leaves the scene at its last offset, so the scene is put back at the
    // origin.
    scene->setPosition(engine::Vec2(0, 0));
}
