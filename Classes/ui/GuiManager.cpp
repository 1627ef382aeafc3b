#include "GuiManager.h"

#include "CCShake.h"
#include "CmdHandler.h"
#include "LockedTips.h"
#include "PanelWidgets.h"
#include "Trace.h"
#include "UiServices.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

ZovGuiManager* ZovGuiManager::registry() {
    return GuiManager::instance();
}

GuiManager::GuiManager() = default;

GuiManager::~GuiManager() {
    if (_lockedTips != nullptr) {
        _lockedTips->release();
        _lockedTips = nullptr;
    }
    // The registry's contents go while this object is still a GuiManager.
    ZovGuiManager::uninit();
}

void GuiManager::init() {
    const bool first = getLoaderLibrary() == nullptr;
    ZovGuiManager::init();
    if (!first) {
        return;
    }
    _sceneCache = std::make_unique<std::map<std::string, engine::Ref*>>();
    struct Row {
        const char* className;
        const char* layout;
        const char* binding;
    };
    static const Row kRows[] = {
#define ZOV_PANEL_ROW(row, Class, layout, binding) {#Class, layout, binding},
#include "PanelTable.def"
#undef ZOV_PANEL_ROW
    };
    for (const Row& row : kRows) {
        const ui::PanelMakers::Maker maker = _makers.find(row.className);
        if (maker == nullptr) {
            TRACE("no loader for panel class %s", row.className);
            continue;
        }
        registCreator(row.className, maker(), row.layout, row.binding);
    }
    registCreator(new ComplexSprite::Loader());
    registCreator(new ZovCheckBox::Loader());
    registCreator(new ZovScrollView::Loader());
    registCreator(new StarShow::Loader());
    registCreator(new ZovTableView::Loader());
    registCreator(new MScrollView::Loader());
}

void GuiManager::uninit() {
    ZovGuiManager::uninit();
    if (_sceneCache != nullptr) {
        for (auto& entry : *_sceneCache) {
            entry.second->release();
        }
        _sceneCache.reset();
    }
}

void GuiManager::run() {
    ZovGuiManager::run();
}

void GuiManager::switchToScene(const std::string& name) {
    _sceneName = name;
    _debugView = false;  // a new scene has no debug view yet
}

void GuiManager::addLoadingPanel(bool /*restart*/) {
    _loadingShown = true;
}

void GuiManager::removeLoadingPanel(bool /*flag*/) {
    _loadingShown = false;
    _reconnectShown = false;
}

void GuiManager::showLoadingConnect(int /*kind*/) {
    _loadingShown = true;
    _reconnectShown = true;
}

void GuiManager::reConnectToFlserver() {
    CmdHandler::instance()->requestReconnect(CmdHandler::Reconnect::FlServer);
    addLoadingPanel(false);
}

void GuiManager::adddebugView() {
    _debugView = true;
}

void GuiManager::registerPanel(const std::string& name, Panel* panel) {
    if (panel == nullptr) {
        return;
    }
    panel->setPanelName(name);
    storeOpenPanel(name, panel);
}

void GuiManager::removePanel(const std::string& name) {
    eraseOpenPanel(name);
}

void GuiManager::setLockedTips(int level, unsigned int stageId) {
    if (_lockedTips != nullptr) {
        _lockedTips->release();
        _lockedTips = nullptr;
    }
    LockedTips* tips = LockedTips::create();
    if (tips == nullptr) {
        return;
    }
    tips->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    tips->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    tips->setLevel(level, stageId);
    tips->setZOrder(2);
    tips->retain();  // kept until the next tip replaces it
    _lockedTips = tips;
}

void GuiManager::startShakeScene(float duration, float strengthX, float strengthY, float kind,
                                 float decayStart) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    CCShake* shake = CCShake::create(duration, strengthX, strengthY, engine::Vec2(0, 0),
                                     static_cast<int>(kind), decayStart);
    engine::Sequence* sequence = engine::Sequence::create({shake});
    sequence->setTag(SCENE_SHAKE_TAG);
    scene->runAction(sequence);
}

void GuiManager::stopShakeScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    scene->stopActionByTag(SCENE_SHAKE_TAG);
    scene->setPosition(engine::Vec2(0, 0));
}
