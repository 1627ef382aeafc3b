/*
 * Draws one material and hands its id on to the panel that lists where it comes from. showIn finds
 * the open pop-up or builds one, stores the id and only then calls updateBaseInfo, which reads
 * that stored id for the head, the texts and the owned count. clickGainWay passes the same id to
 * the sources panel, which it places in the hero details or else in the refining panel, and then
 * closes this pop-up.
 */
#include "MonEvoMaterialInfo.h"

#include <cstdio>

#include "GuiManager.h"
#include "HeroHeader.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "MonEvoClosing.h"
#include "MonEvoMaterialGetPanel.h"
#include "NewEquipRefinePanel.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "taskControlManager.h"

namespace {

// The sources panel centred in its host, added to it.
void centreIn(engine::Node* host, engine::Node* panel) {
    // Half the size difference goes on each axis: a host 640 wide and a panel 500 wide give x =
    // 70, and a panel wider than its host gets a negative x.
    const engine::Size outer = host->getContentSize();
    const engine::Size inner = panel->getContentSize();
    panel->setPosition(
        engine::Vec2((outer.width - inner.width) / 2.0f, (outer.height - inner.height) / 2.0f));
    // A node can hang under one parent at a time, so a panel that already has one is only moved.
    if (panel->getParent() == nullptr) {
        host->addChild(panel);
    }
}

}  // namespace

MonEvoMaterialInfo::MonEvoMaterialInfo()
    : _members{"MonEvoMaterialInfo.cpp",
               {ZOV_MEMBER("icon", icon), ZOV_MEMBER("name", name), ZOV_MEMBER("ownNum", ownNum),
                ZOV_MEMBER("desc", desc)}} {}

MonEvoMaterialInfo::~MonEvoMaterialInfo() {
    // Gives back the reference that updateBaseInfo took through setRetained.
    ui::releaseRetained(_header);
}

bool MonEvoMaterialInfo::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonEvoMaterialInfo::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "clickGainWay") {
        return engine::controlHandler(this, &MonEvoMaterialInfo::clickGainWay);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &MonEvoMaterialInfo::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

MonEvoMaterialInfo* MonEvoMaterialInfo::showIn(engine::Node* host, unsigned itemId) {
    auto* info = ZovGuiManager::getPanel<MonEvoMaterialInfo>();
    // A registered panel without a parent counts as not open and goes through creation again. The
    // host matters only on that path; an open pop-up stays where it is, whatever host is passed.
    if (info == nullptr || info->getParent() == nullptr) {
        if (host == nullptr) {
            return nullptr;
        }
        info = dynamic_cast<MonEvoMaterialInfo*>(GuiManager::instance()->createPanel(msClassTypeName, true));
        // The cast gives null both for a failed creation and for a panel of another type, so one
        // check covers the two.
        if (info == nullptr) {
            return nullptr;
        }
        const engine::Size outer = host->getContentSize();
        const engine::Size inner = info->getContentSize();
        info->setPosition(
            engine::Vec2((outer.width - inner.width) / 2.0f, (outer.height - inner.height) / 2.0f));
        if (info->getParent() == nullptr) {
            host->addChild(info);
        }
    }
    info->setItemId(itemId);
    info->updateBaseInfo();
    return info;
}

void MonEvoMaterialInfo::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void MonEvoMaterialInfo::updateBaseInfo() {
    // The head is made on the first draw that finds the icon bound and placed in a parent; if
    // either is lacking, the next draw tries again. It joins the icon's own parent, so the icon's
    // position and scale hold for it unchanged.
    if (_header == nullptr && icon != nullptr && icon->getParent() != nullptr) {
        if (HeroHeader* header = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            header->setPosition(icon->getPosition());
            header->setScale(icon->getScale());
            header->setNumsVisible(false);
            icon->getParent()->addChild(header);
            ui::setRetained(_header, header);
        }
    }
    if (_header != nullptr) {
        _header->loadDaoJuWithId(_itemId, 0, true);
    }
    const pb::itemlistdata_data& row = tbx::itemlistdata(_itemId);
    ui::setText(desc, row.description());
    ui::setText(name, row.name());
    char owned[16];
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 bytes
    // are enough.
    std::snprintf(owned, sizeof owned, "%d", static_cast<int>(Package::instance()->checkItemNum(_itemId)));
    ui::setText(ownNum, owned);
}

void MonEvoMaterialInfo::clickGainWay(engine::Ref* /*sender*/, unsigned /*event*/) {
    taskControlManager* control = taskControlManager::instance();
    // The second check runs only when the first one allows the feature, so a player sees at most
    // one of the two tips.
    if (control->getForbidAllFuncDataById(kStarUpFeature) ||
        control->getForbidSingleFuncDataById(kStarUpFeature)) {
        return;  // each shows its own tip
    }
    GuiManager* gui = GuiManager::instance();
    auto* sources = ZovGuiManager::getPanel<MonEvoMaterialGetPanel>();
    // A sources panel that is already open keeps its card id and entry type; these are set only on
    // a newly made one.
    if (sources == nullptr || sources->getParent() == nullptr) {
        HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>();
        NewEquipRefinePanel* refine = ZovGuiManager::getPanel<NewEquipRefinePanel>();
        if (hero == nullptr && refine == nullptr) {
            return;
        }
        sources = dynamic_cast<MonEvoMaterialGetPanel*>(
            gui->createPanel(MonEvoMaterialGetPanel::msClassTypeName, true));
        if (sources == nullptr) {
            return;
        }
        // The hero details win when both hosts exist. Only they supply a card id, while the
        // refining host sets the entry type instead.
        if (hero != nullptr) {
            centreIn(hero, sources);
            sources->setCardId(hero->getMyId());
        } else {
            centreIn(refine, sources);
            sources->setEnterType(MonEvoMaterialGetPanel::kRefineEntry);
        }
    }
    // The id has to be stored before the two redraws below, as they take no id of their own.
    sources->setItemId(static_cast<int>(_itemId));
    sources->updateBaseInfo();
    sources->refreshTableView();
    // Closing may drop the last reference, so the pop-up holds itself until release, the last
    // statement to touch it.
    retain();
    ui::closeRegistered(this);
    release();
}

void MonEvoMaterialInfo::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    retain();
    ui::closeRegistered(this);
    release();
}
