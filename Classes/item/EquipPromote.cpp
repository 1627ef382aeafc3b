/*
 * Shows a piece of equipment beside the one it is forged into, with the materials needed, and
 * sends the forge request. refreshView takes the owner and calls setLayerData, which reads the
 * item again by _equipId and stores the base id, picture names, materials and _canForge. The forge
 * button has checkDuanZao test those stored values before it asks Package for the level-up. The
 * answer comes as a signal, heard while on stage, that redraws the panel and then plays the
 * effect.
 */
#include "EquipPromote.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardQueries.h"
#include "EquipPromotePart.h"
#include "EquipmentPanel.h"
#include "ItemDrawing.h"
#include "ItemPanels.h"
#include "MainFrame.h"
#include "NumberCast.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "itemlistforgeLevel.pb.h"
#include "itemlistquality.pb.h"
#include "json/json.h"
#include "notifymanager.h"
#include "zObject.h"

namespace {

constexpr const char* kRedFont = "images/num_forgered.fnt";
constexpr const char* kGreenFont = "images/num_forgegreen.fnt";
constexpr int kIconTag = 10;
constexpr int kFrameTag = 11;
constexpr int kBadgeTag = 12;

// A forge badge is a frame name longer than 4 characters ("0.0" is none).
std::string badgeOf(unsigned equipId) {
    // The callers turn an empty result into a null frame name, which hides the badge sprite.
    const std::string icon = tbx::itemlistforgeLevel(tbx::equipmentdata(equipId).equip_level()).forgeicon();
    return icon.size() > 4 ? icon : std::string();
}

}  // namespace

EquipPromote::EquipPromote()
    : _members{"EquipPromote.cpp",
               {ZOV_MEMBER("iconSprite1", _iconSprite1),
                ZOV_MEMBER("iconSprite2", _iconSprite2),
                ZOV_MEMBER("HPLabel1", _value1[0]),
                ZOV_MEMBER("atkLabel1", _value1[1]),
                ZOV_MEMBER("defLabel1", _value1[2]),
                ZOV_MEMBER("HPLabel2", _value2[0]),
                ZOV_MEMBER("atkLabel2", _value2[1]),
                ZOV_MEMBER("defLabel2", _value2[2]),
                ZOV_MEMBER("curBmLabel1", _curIcon[0]),
                ZOV_MEMBER("curBmLabel2", _curIcon[1]),
                ZOV_MEMBER("curBmLabel3", _curIcon[2]),
                ZOV_MEMBER("nextBmLabel1", _nextIcon[0]),
                ZOV_MEMBER("nextBmLabel2", _nextIcon[1]),
                ZOV_MEMBER("nextBmLabel3", _nextIcon[2]),
                ZOV_MEMBER("duanZaoLayer1", _duanZaoLayer[0]),
                ZOV_MEMBER("duanZaoLayer2", _duanZaoLayer[1]),
                ZOV_MEMBER("duanZaoLayer3", _duanZaoLayer[2]),
                ZOV_MEMBER("duanZaoLayer4", _duanZaoLayer[3]),
                ZOV_MEMBER("duanZaoLayer5", _duanZaoLayer[4]),
                ZOV_MEMBER("curNamettf", _curNamettf),
                ZOV_MEMBER("nextNamettf", _nextNamettf),
                ZOV_MEMBER("curLevelSprite", _curLevelSprite),
                ZOV_MEMBER("nextLevelSprite", _nextLevelSprite),
                ZOV_MEMBER("nextLayer", _nextLayer),
                ZOV_MEMBER("topLevelLabel", _topLevelLabel),
                ZOV_MEMBER("wuJiangLevelLabel", _wuJiangLevelLabel),
                ZOV_MEMBER("curPinzhiSprite", _curPinzhiSprite),
                ZOV_MEMBER("nextPinzhiSprite", _nextPinzhiSprite)}} {
    // The panel stays in memory when it closes, for instance on the way to a material's own panel.
    // press turns this on when the back button leaves.
    setReleaseOnClose(false);
}

EquipPromote::~EquipPromote() {
    // Each cell made by layoutCaiLiaoLayer carries a reference of this panel's own, given back
    // here.
    for (EquipPromoteCell*& cell : _materialCells) {
        ui::releaseRetained(cell);
    }
}

bool EquipPromote::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipPromote::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EquipPromote::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EquipPromote::onEnter() {
    CCBIPanel::onEnter();
    // The redraw must come first: it stores the picture names of the forged item, which the effect
    // then shows. The signal's id is not used, as the redraw goes by _equipId. The callback
    // captures this panel, so onExit has to disconnect it.
    _levelledUp = Package::signals().equipLevelledUp.connect([this](uint64_t) {
        setLayerData();
        duanZaoSuccAction();
    });
}

void EquipPromote::onExit() {
    _levelledUp.disconnect();
    CCBIPanel::onExit();
}

void EquipPromote::refreshView() {
    // The owner is read here and not in setLayerData, so the redraw after a forging keeps the same
    // one. 0 stands for no owner and skips the star test.
    _ownId = gamedata::instance()->getOwnerId();
    setLayerData();
}

void EquipPromote::setSpriteFrameWithStr(engine::Node* sprite, const char* frameName) {
    if (sprite == nullptr) {
        return;
    }
    // A null name means no picture. The sprite is hidden, and shown again by the next call that
    // has a name, since the same sprites serve one item after another.
    if (frameName == nullptr) {
        sprite->setVisible(false);
        return;
    }
    sprite->setVisible(true);
    item::setPicture(sprite, frameName);
}

void EquipPromote::setStructInfo(const pb::equipmentdata_equipment& row, std::vector<PropertyInfo>& lines) {
    char text[64];
    // The order of these entries, then of the percent ones, is the order of the lines on screen.
    const std::pair<float, const char*> flat[] = {{row.equip_hp(), "zb_shengming.png"},
                                                  {row.equip_atk(), "zb_gongji.png"},
                                                  {row.equip_def(), "zb_fangyu.png"}};
    for (const auto& stat : flat) {
        // A value below 1 (or not a number) counts as nothing; one past the range shows its top.
        const auto value = Zov::truncatedTo<unsigned>(stat.first);
        // The fraction is dropped before the test: 0.9 makes no line and 12.7 shows "+12".
        if (value != 0) {
            std::snprintf(text, sizeof text, "+%u", value);
            lines.push_back({stat.second, text});
        }
    }
    const std::pair<float, const char*> percent[] = {{row.equip_cri(), "zb_baoji.png"},
                                                     {row.equip_cridef(), "zb_renxing.png"},
                                                     {row.equip_hit(), "zb_mingzhong.png"},
                                                     {row.equip_dodge(), "zb_shnabi.png"}};
    for (const auto& stat : percent) {
        // Held within int's range, and the line's test takes the held value:
        // not a number makes no line, one past int shows its bound.
        const double value = Zov::heldWithin<int>(stat.first);
        if (value != 0.0) {
            // Percent values are printed with one decimal, so 3 shows "+3.0%".
            std::snprintf(text, sizeof text, "+%.1f%%", value);
            lines.push_back({stat.second, text});
        }
    }
}

void EquipPromote::fillLines(const pb::equipmentdata_equipment& row, engine::Node* const (&icons)[kLines],
                             engine::Node* const (&values)[kLines]) {
    std::vector<PropertyInfo> lines;
    setStructInfo(row, lines);
    for (size_t i = 0; i < kLines; ++i) {
        if (i < lines.size()) {
            setSpriteFrameWithStr(icons[i], lines[i].icon.c_str());
            item::setText(values[i], lines[i].text);
            // An earlier item may have hidden this label, so it is shown again; the icon is shown
            // by setSpriteFrameWithStr.
            item::setShown(values[i], true);
        } else {
            item::setShown(icons[i], false);
            item::setShown(values[i], false);
        }
    }
}

void EquipPromote::setLayerData() {
    Package* bag = Package::instance();
    const zObject* item = bag->getItemById(_equipId);
    // When the bag does not hold the item, the panel and its stored values stay as they were.
    if (item == nullptr) {
        return;
    }
    const pb::itemlistdata_data& row = item->base();
    // The base id is read again at each redraw, since forging changes it; checkDuanZao looks up
    // the next step by it.
    _baseId = item->baseid();
    _iconName = row.itempic();
    item::setItemName(_curNamettf, _baseId);
    item::setText(_curNamettf, row.name());
    _frameName = tbx::itemlistquality(row.level()).framebig();
    item::setPicture(_curPinzhiSprite, _frameName);

    _forgeIconName = badgeOf(_baseId);
    setSpriteFrameWithStr(_curLevelSprite, _forgeIconName.empty() ? nullptr : _forgeIconName.c_str());

    const pb::equipmentdata_equipment& now = item->equipData();
    // 0 means that there is no further step. This is the same test that makes checkDuanZao refuse.
    const unsigned nextId = now.equip_levelup();
    const pb::equipmentdata_equipment& next = tbx::equipmentdata(nextId);

    // Starts as allowed and is lowered by the owner tests alone, so equipment without an owner is
    // not held back by a star rule.
    _canForge = true;
    item::setShown(_wuJiangLevelLabel, false);
    if (_ownId != 0) {
        const std::optional<item::CardFacts> card = item::cardQueries().card(_ownId);
        // An owner the card store does not hold cannot be checked: refused.
        if (!card) {
            _canForge = false;
        } else if (card->star < next.equip_levelneed()) {
            // The star must reach the need of the next item, not of the present one. With a need
            // of 5, a star of 4 is refused and the reason shown, while 5 passes.
            _canForge = false;
            char text[128];
            std::snprintf(text, sizeof text, "（武将等级需达到%u级才可穿着此装备）", next.equip_levelneed());
            item::setText(_wuJiangLevelLabel, text);
            item::setShown(_wuJiangLevelLabel, true);
        }
    }

    // The present item is drawn before the test for a next one, so an item at its top level still
    // shows its picture and values.
    item::setPicture(_iconSprite1, row.itempic());
    fillLines(now, _curIcon, _value1);

    if (nextId == 0) {
        // At the top level the label takes the place of the whole next side, and no materials are
        // laid out.
        item::setShown(_topLevelLabel, true);
        item::setShown(_nextLayer, false);
        return;
    }
    // Both are set in each branch because the panel is reused: an item at its top level may have
    // been shown before.
    item::setShown(_nextLayer, true);
    item::setShown(_topLevelLabel, false);
    const pb::itemlistdata_data& nextRow = tbx::itemlistdata(nextId);
    item::setItemName(_nextNamettf, nextId);
    item::setText(_nextNamettf, nextRow.name());
    item::setPicture(_nextPinzhiSprite, tbx::itemlistquality(nextRow.level()).framebig());
    const std::string nextBadge = badgeOf(nextId);
    setSpriteFrameWithStr(_nextLevelSprite, nextBadge.empty() ? nullptr : nextBadge.c_str());
    fillLines(next, _nextIcon, _value2);
    item::setPicture(_iconSprite2, nextRow.itempic());

    // Kept as a member because two methods need it: layoutCaiLiaoLayer shows the list and
    // checkDuanZao tests the bag against it.
    _materials = materialsOf(now.equip_part());
    layoutCaiLiaoLayer();
}

std::vector<DaoJuInfo> EquipPromote::materialsOf(const std::string& equipPart) {
    std::vector<DaoJuInfo> materials;
    Json::Value parts;
    // Text that does not parse, or is not an array, gives an empty list.
    if (tbx::parseJson(equipPart, &parts) && parts.isArray()) {
        for (const Json::Value& part : parts) {
            // An entry is added for each array element, even one that is not an object. A missing
            // number counts as 0: [{"id":7,"num":3},{"id":9}] asks for three of item 7 and none of
            // item 9.
            DaoJuInfo info;
            if (part.isObject()) {
                info.id = tbx::jsonNumber<uint32_t>(part["id"]).value_or(0u);
                info.num = tbx::jsonNumber<uint32_t>(part["num"]).value_or(0u);
            }
            materials.push_back(info);
        }
    }
    return materials;
}

void EquipPromote::layoutCaiLiaoLayer() {
    if (_materials.size() > kPlaces) {
        // Five places: a longer step shows its first five.
        engine::EngineLog::log("layoutCaiLiaoLayer %d", static_cast<int>(_materials.size()));
    }
    for (size_t i = 0; i < _materials.size() && i < kPlaces; ++i) {
        EquipPromoteCell*& cell = _materialCells[i];
        engine::Node* place = _duanZaoLayer[i];
        // A cell is made the first time its place is needed and then reused. It is added to the
        // place's parent, so the place's position can be taken over unchanged.
        if (cell == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (EquipPromoteCell* made = ZovGuiManager::createPanelOnly<EquipPromoteCell>()) {
                place->getParent()->addChild(made);
                made->setPosition(place->getPosition());
                ui::setRetained(cell, made);
            }
        }
        if (cell != nullptr) {
            cell->setDaojuSt(_materials[i]);
            // The cell hands this id on to the material's panel when it is pressed.
            cell->setThisId(_equipId);
        }
    }
}

bool EquipPromote::checkDuanZao() const {
    // Carries the result of the last setLayerData, including the refusal of an owner whose card
    // was not found.
    if (!_canForge) {
        return false;
    }
    const pb::equipmentdata_equipment& now = tbx::equipmentdata(_baseId);
    if (now.equip_levelup() == 0) {
        return false;
    }
    // The star is read afresh, as it may have changed since the panel was drawn. A missing card
    // adds no refusal here, because for a set owner setLayerData has already given one.
    if (const std::optional<item::CardFacts> card = item::cardQueries().card(_ownId)) {
        if (card->star < tbx::equipmentdata(now.equip_levelup()).equip_levelneed()) {
            return false;
        }
    }
    Package* bag = Package::instance();
    // The whole list is tested, including materials past kPlaces that have no cell. Having exactly
    // the needed number is enough: 3 of 3 passes, 2 of 3 does not. An empty list passes.
    for (const DaoJuInfo& material : _materials) {
        if (bag->checkItemNum(material.id) < material.num) {
            return false;
        }
    }
    return true;
}

void EquipPromote::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        press(node->getTag());
    }
}

void EquipPromote::press(int tag) {
    if (tag == kForgeTag) {
        if (!checkDuanZao()) {
            notifymanager::instance()->showmsg("条件不符哦...", notifymanager::Notify2, 0.0f);
        } else if (!Package::instance()->ptEquipLevelup(_equipId)) {
            notifymanager::instance()->showmsg("锻造失败", notifymanager::Notify2, 0.0f);
        }
        return;
    }
    if (tag != kBackTag) {
        return;
    }
    // Set before the panel is left, so that this closing is the one that releases it.
    setReleaseOnClose(true);
    ui::MainFrame& main = ui::mainFrame();
    // With an owner the way back is the previous panel; without one the equipment list is opened
    // and set up for browsing.
    if (_ownId != 0) {
        main.goBack();
    } else {
        gamedata* session = gamedata::instance();
        // A non-zero value asks the list to update its function type once; it is set to 0 after
        // use so that a later return does not repeat it.
        const uint32_t back = session->getBack2Equip();
        main.switchTo(EquipmentPanel::msClassTypeName, false);
        if (EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>()) {
            Package::instance()->setEquipPanelType(EQUIP_FUN_BROWSE);
            list->resetSelectPanelState();
            if (back != 0) {
                list->updateFunType();
                session->setBack2Equip(0);
            }
            list->setHeChengBtnVis(false);
            list->refreshTableView();
        }
    }
    // Cleared on both ways out, or the next opening would take this owner over in refreshView and
    // test an unrelated card.
    gamedata::instance()->setOwnerId(0);
}

void EquipPromote::duanZaoSuccAction() {
    AnimateNode* effect = AnimateActionManager::instance()->createAniNode<AnimateNode>("E_forge");
    // Without the effect node there is just no animation; the panel has already been redrawn by
    // then.
    if (effect == nullptr) {
        return;
    }
    effect->setEventModeModel();
    // These names were stored by the setLayerData call just before, so the effect shows the item
    // as it is after forging.
    item::setPicture(effect->getChildByTag(kIconTag), _iconName);
    item::setPicture(effect->getChildByTag(kFrameTag), _frameName);
    const engine::Size size = getContentSize();
    effect->setPosition(size.width / 2, size.height / 2);
    addChild(effect);
    if (engine::Node* badge = effect->getChildByTag(kBadgeTag)) {
        // The badge needs both a name and a frame already in the cache. Otherwise it is hidden, so
        // the picture it has from its layout does not show.
        const bool known =
            !_forgeIconName.empty() &&
            engine::SpriteFrameCache::getInstance()->spriteFrameByName(_forgeIconName) != nullptr;
        if (known) {
            item::setPicture(badge, _forgeIconName);
        }
        badge->setVisible(known);
    }
}

EquipPromoteCell::EquipPromoteCell()
    : _members{"EquipPromoteCell.cpp",
               {ZOV_MEMBER("iconSprite", _iconSprite), ZOV_MEMBER("numbmFont", _numbmFont),
                ZOV_MEMBER("pinZhiSprite", _pinZhiSprite)}} {}

bool EquipPromoteCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipPromoteCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EquipPromoteCell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EquipPromoteCell::setDaojuSt(const DaoJuInfo& info) {
    // Kept for buttonCallback, which opens the panel of this material.
    _daoJuId = info.id;
    const pb::itemlistdata_data& row = tbx::itemlistdata(info.id);
    item::setPicture(_iconSprite, row.itempics());
    const uint32_t have = Package::instance()->checkItemNum(info.id);
    // Red means too few: 2 of 3 is red, 3 of 3 is green, the same comparison that checkDuanZao
    // makes.
    _fontFile = have < info.num ? kRedFont : kGreenFont;
    // The bound node may be of another type. The font file is then left out, but the text below is
    // still handed over.
    if (auto* font = dynamic_cast<engine::LabelBMFont*>(_numbmFont)) {
        font->setFntFile(_fontFile);
    }
    char text[32];
    // Two 32-bit numbers take at most ten digits each, so with the slash and the terminator 22
    // characters are used at most.
    std::snprintf(text, sizeof text, "%u/%u", have, info.num);
    item::setText(_numbmFont, text);
    item::setPicture(_pinZhiSprite, tbx::itemlistquality(row.level()).framesmall());
}

void EquipPromoteCell::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The panel is opened first so that getPanel can find it, and both ids are set before
    // refreshView so that it redraws with them.
    ui::mainFrame().switchTo(EquipPromotePart::msClassTypeName, false);
    if (EquipPromotePart* part = ZovGuiManager::getPanel<EquipPromotePart>()) {
        part->setDaoJuId(_daoJuId);
        part->setThisId(_thisId);
        part->refreshView();
    }
}
