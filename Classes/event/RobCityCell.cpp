/*
 * Shows one rob target and turns touches on it into requests. onCreate puts a fragment head and a
 * hint animation into the item node under fixed tags, and updateCell later finds them by those
 * tags and fills them along with the labels. The player id that updateCell stores decides whether
 * the end of a touch sends anything. A tap on the head takes another path: it arrives through the
 * HeroHeader delegate and opens the treasure details.
 */
#include "RobCityCell.h"

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "RobCmds.h"
#include "RobData.h"
#include "RobPanelText.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TreasureData.h"
#include "TreasureInfoPanel.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"

namespace {

constexpr int kHeadTappedEvent = 41;
constexpr int kBackToRob = 8;
const char* const kQualityFrames[] = {"AnDu_white.png", "AnDu_green.png", "AnDu_blue.png", "AnDu_purple.png",
                                      "AnDu_orange.png"};

}  // namespace

RobCityCell::RobCityCell()
    : _members{"RobCityCell.cpp",
               {ZOV_MEMBER("targetName", _targetName), ZOV_MEMBER("fightPoint", _fightPoint),
                ZOV_MEMBER("itemNode", _itemNode), ZOV_MEMBER("cityImage", _cityImage),
                ZOV_MEMBER("newSprite", _newSprite), ZOV_MEMBER("unEnoughLabel", _unEnoughLabel)}} {}

RobCityCell::~RobCityCell() = default;

bool RobCityCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void RobCityCell::onCreate() {
    if (_itemNode == nullptr) {
        return;
    }
    if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
        head->setNumsVisible(false);
        // The anchor counts for placement only once it is no longer ignored; (1, 1) then makes the
        // head's top right corner its reference point.
        head->ignoreAnchorPointForPosition(false);
        head->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
        // Taps on the head come back to this cell as heroHeaderWithIdx.
        head->setHeroHeaderDelegate(this);
        _itemNode->addChild(head, 0, kHeadTag);
    }
    if (AnimateNode* hint = AnimateActionManager::instance()->createAnimateNode("UI_hint")) {
        hint->setVisible(false);
        _itemNode->addChild(hint, 0, kHintTag);
    }
}

// The head is looked up by tag at each call, not kept in a field, so callers must allow for null
// when the item node or the head was not created.
HeroHeader* RobCityCell::getHead() const {
    return _itemNode != nullptr ? dynamic_cast<HeroHeader*>(_itemNode->getChildByTag(kHeadTag)) : nullptr;
}

AnimateNode* RobCityCell::getHint() const {
    return _itemNode != nullptr ? dynamic_cast<AnimateNode*>(_itemNode->getChildByTag(kHintTag)) : nullptr;
}

void RobCityCell::updateCell(const std::string& name, uint64_t charId, uint32_t fightPoint, uint32_t itemId,
                             uint8_t /*flag*/) {
    // An empty name leaves the label as it was.
    if (_targetName != nullptr && !name.empty()) {
        _targetName->setVisible(true);
        ui::setText(_targetName, name);
    }
    ui::setText(_fightPoint, rob::textf("%u", fightPoint));
    if (_itemNode != nullptr) {
        if (HeroHeader* head = getHead()) {
            head->loadDaoJuWithId(itemId, 0, true);
        }
        // The item's level picks the frame by position: level 0 gives the white frame, level 2 the
        // blue and level 4 the orange. A level of 5 or more lies past the list and leaves the
        // image alone.
        const uint32_t level = tbx::itemlistdata(itemId).level();
        if (level < sizeof kQualityFrames / sizeof kQualityFrames[0] && _cityImage != nullptr) {
            ui::showFrame(_cityImage, kQualityFrames[level]);
        }
        if (const TreasureInfo* info = getTreasureData()->getTreasureInfoById(itemId)) {
            // With 2 kinds missing the label reads "缺2种" and the hint loops; with 0 both are
            // hidden.
            const int missing = info->getUnEnoughKind();
            ui::setText(_unEnoughLabel, rob::textf("缺%d种", missing));
            ui::setShown(_unEnoughLabel, missing > 0);
            if (AnimateNode* hint = getHint()) {
                hint->setVisible(missing > 0);
                if (missing > 0) {
                    hint->runAnimate("hint_loop", 0.0f);
                }
            }
        } else {
            ui::setShown(_unEnoughLabel, false);
        }
    }
    ui::setShown(_newSprite, false);
    _charId = charId;
}

bool RobCityCell::ccTouchBegan(engine::Touch* /*touch*/) {
    // Claiming the touch here is what makes its end arrive in ccTouchEnded.
    return true;
}

void RobCityCell::ccTouchEnded(engine::Touch* /*touch*/) {
    chooseCity();
}

void RobCityCell::chooseCity() {
    // Id 0 marks a city without a player, so there is no target to ask for.
    if (_charId == 0) {
        return;
    }
    // RobData keeps the chosen player's id and this cell's index, so the choice outlives the
    // touch.
    RobData* rob = getRobData();
    rob->setTarCharId(_charId);
    const std::vector<uint8_t> request = rob::reqRobCityPlayer(_charId);
    CmdHandler::instance()->sendcmd(request.data(), static_cast<int>(request.size()));
    rob->setClickIndex(_robCityIndex);
}

void RobCityCell::heroHeaderWithIdx(int id, const std::string& /*text*/) {
    // The Lua script gets the tap first; a non-zero result ends the handling here, and 0 goes on
    // to the native panel.
    if (LuaHandleMsg::executeLuaScript(kHeadTappedEvent, LuaHandleMsg::Values{}) != 0) {
        return;
    }
    ui::mainFrame().switchTo(TreasureInfoPanel::msClassTypeName, true);
    // The panel is looked up after the switch, and nothing is filled in if the lookup gives null.
    if (TreasureInfoPanel* details = ZovGuiManager::getPanel<TreasureInfoPanel>()) {
        const auto item = static_cast<unsigned int>(id);
        details->setItemId(item);
        details->setBackPanel(kBackToRob);
        details->refreshView();
        details->updateBaseInfoByBaseId(item, true, 0, 0, 0.0, 0);
    }
}
