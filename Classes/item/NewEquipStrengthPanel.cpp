/*
 * Shows one piece's level, its property now and one level on, and up to two materials, and sends
 * requests to strengthen it once or in one go. updateBaseInfo() does the drawing from _thisId;
 * strengthen() checks money and level before sending, and the reply returns through the enhanced
 * signal, connected from onEnter() to onExit(), which redraws and plays the effects. A sideways
 * drag on the move layer ends in goToNextCardPanel(), which puts another piece's id in _thisId and
 * draws again. Dragging is measured from _home, the layer's resting place, recorded by
 * refreshView().
 */
#include "NewEquipStrengthPanel.h"

#include <cmath>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "MainFrame.h"
#include "MakeMoneyTreePanel.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipDrawing.h"
#include "NewEquipList.h"
#include "NewEquipMainPanel.h"
#include "NewEquipManager.h"
#include "NumberCast.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "equip.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"
#include "unitdata.pb.h"
#include "zObject.h"

namespace {

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// An animation node of the file in the middle of the panel, or null when the
// file cannot be read.
AnimateNode* playInMiddle(engine::Node* panel, const char* file) {
    AnimateNode* node = AnimateActionManager::instance()->createAniNode<AnimateNode>(file);
    if (node != nullptr) {
        const engine::Size size = panel->getContentSize();
        node->setPosition(size.width * 0.5f, size.height * 0.5f);
        panel->addChild(node);
    }
    return node;
}

// The first two entries of a material map, in ascending item id.
struct TwoMaterials {
    uint32_t id[2] = {0, 0};
    uint32_t need[2] = {0, 0};
    // The size of the whole map, not of the part kept: three materials give 3 here while the
    // arrays hold two.
    size_t entries = 0;
};

// Slots beyond the map's size keep id 0 and need 0, which the callers read as empty.
TwoMaterials firstTwo(const std::map<uint32_t, uint32_t>& materials) {
    TwoMaterials two;
    two.entries = materials.size();
    size_t k = 0;
    for (const auto& [id, count] : materials) {
        if (k == 2) {
            break;
        }
        two.id[k] = id;
        two.need[k] = count;
        ++k;
    }
    return two;
}

}  // namespace

NewEquipStrengthPanel::NewEquipStrengthPanel()
    : _members{"NewEquipStrengthPanel.cpp",
               {
                   ZOV_MEMBER("equipIcon", _equipIcon),
                   ZOV_MEMBER("equipFrame", _equipFrame),
                   ZOV_MEMBER("material1", _materialSpots[0]),
                   ZOV_MEMBER("material2", _materialSpots[1]),
                   ZOV_MEMBER("leftBtn", _leftBtn),
                   ZOV_MEMBER("rightBtn", _rightBtn),
                   ZOV_MEMBER("name", _name),
                   ZOV_MEMBER("level", _level),
                   ZOV_MEMBER("heroName", _heroName),
                   ZOV_MEMBER("oriLevel", _oriLevel),
                   ZOV_MEMBER("laterLevel", _laterLevel),
                   ZOV_MEMBER("oriProp", _oriProp),
                   ZOV_MEMBER("laterProp", _laterProp),
                   ZOV_MEMBER("prop", _prop),
                   ZOV_MEMBER("own1", _own[0]),
                   ZOV_MEMBER("own2", _own[1]),
                   ZOV_MEMBER("need1", _need[0]),
                   ZOV_MEMBER("need2", _need[1]),
                   ZOV_MEMBER("moveLayer", _moveLayer),
               }} {}

NewEquipStrengthPanel::~NewEquipStrengthPanel() {
    // The icons are retained apart from the node tree, so each needs its own release here.
    for (HeroHeader*& icon : _materials) {
        ui::releaseRetained(icon);
    }
}

bool NewEquipStrengthPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewEquipStrengthPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                            const std::string& selectorName) {
    using Button = void (NewEquipStrengthPanel::*)(engine::Ref*, unsigned);
    if (target == this) {
        if (selectorName == "clickOneKey") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipStrengthPanel::clickOneKey));
        }
        if (selectorName == "clickOneTime") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipStrengthPanel::clickOneTime));
        }
        if (selectorName == "clickBack") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipStrengthPanel::clickBack));
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewEquipStrengthPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // The lambda uses this directly, so onExit() must disconnect it; a reply that comes while the
    // panel is off screen does not redraw it.
    _enhanced = NewEquipManager::signals().enhanced.connect(
        [this](bool res, uint32_t critnum, bool oneKey) { enhanced(res, critnum, oneKey); });
}

void NewEquipStrengthPanel::onExit() {
    _enhanced.disconnect();
    CCBIPanel::onExit();
}

void NewEquipStrengthPanel::refreshView() {
    if (_moveLayer != nullptr) {
        // Call this while the layer is at rest. During a drag it would record the dragged
        // position, and the layer would settle there afterwards.
        _home = _moveLayer->getPosition();
    }
}

uint32_t NewEquipStrengthPanel::have(uint32_t itemId) {
    // Money comes from the main character instead of the package, and reads as 0 while there is no
    // character.
    if (itemId == kMoneyId) {
        const SceneMainCharacter* player = getMainCharacter();
        return player != nullptr ? player->getUserMoney() : 0;
    }
    return itemId == 0 ? 0 : Package::instance()->checkItemNum(itemId);
}

void NewEquipStrengthPanel::updateBaseInfo() {
    const zObject* piece = Package::instance()->getItemById(_thisId);
    // Without the piece, nothing is redrawn and the manager keeps the id it had.
    if (piece == nullptr) {
        return;
    }
    NewEquipManager* store = NewEquipManager::instance();
    store->setStrengthCardId(_thisId);
    const pb::itemlistdata_data& row = piece->base();
    ui::showFrame(_equipIcon, row.itempic());
    ui::showFrame(_equipFrame, tbx::itemlistquality().get(row.level()).framebig());
    item::setItemName(_name, piece->baseid());
    const MonsterCard* wearer = MonsterCardManager::instance()->getCardById(piece->info.ne_ownerid());
    if (wearer != nullptr) {
        item::setText(_heroName, tbx::unitdata().get(wearer->getBaseId()).name());
    }
    // Without a wearer the label keeps its old text, so hiding it is what stops the last hero's
    // name from showing.
    item::setShown(_heroName, wearer != nullptr);
    const uint32_t level = piece->info.newequiplv();
    item::setText(_level, "LV:" + std::to_string(level) + "/" + std::to_string(store->getMaxStrLevel()));
    item::setText(_oriLevel, std::to_string(level));
    item::setText(_laterLevel, std::to_string(level + 1));
    const std::string propText = store->getEquipProp(_thisId) + ":";
    item::setText(_prop, propText);
    const int32_t now = store->getEquipPropValue(_thisId, 0);
    // A current value of zero or less has no number to show, so the property's name is written in
    // its place.
    item::setText(_oriProp, now > 0 ? "+" + std::to_string(now) : propText);
    // The second argument is an offset in levels from the piece's present one: 0 above for now, 1
    // here for the next level.
    item::setText(_laterProp, std::to_string(store->getEquipPropValue(_thisId, 1)));

    for (int k = 0; k < 2; ++k) {
        // Each icon is made once, beside the spot that marks its place, and later draws just load
        // another item into it. A failed creation leaves null and is tried again on the next draw.
        if (_materials[k] == nullptr && _materialSpots[k] != nullptr &&
            _materialSpots[k]->getParent() != nullptr) {
            if (HeroHeader* icon = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                icon->setPosition(_materialSpots[k]->getPosition());
                _materialSpots[k]->getParent()->addChild(icon);
                ui::setRetained(_materials[k], icon);
            }
        }
    }
    TwoMaterials two = firstTwo(store->getStrMaterialByThisId(_thisId));
    // A first material with no need gives its slot to the second. From {50: 0, 60: 300} the first
    // slot becomes item 60 with 300 and the second is emptied, so the panel does not show a
    // useless "/0" first.
    if (two.need[0] == 0) {
        two.id[0] = two.id[1], two.need[0] = two.need[1];
        two.id[1] = 0, two.need[1] = 0;
    }
    const uint32_t owned[2] = {have(two.id[0]), two.id[1] == 0 ? 0u : have(two.id[1])};
    if (_materials[0] != nullptr) {
        _materials[0]->loadDaoJuWithId(two.id[0], 1, true);
    }
    // The row counts as found when it carries the id that was asked for; otherwise the second icon
    // is not loaded.
    const bool secondItem = two.id[1] != 0 && tbx::itemlistdata().get(two.id[1]).item_id() == two.id[1];
    if (_materials[1] != nullptr && secondItem) {
        _materials[1]->loadDaoJuWithId(two.id[1], 1, true);
    }
    for (HeroHeader* icon : _materials) {
        if (icon != nullptr) {
            icon->setNumsVisible(false);
            icon->setButtonLongTouch(true);
        }
    }
    for (int k = 0; k < 2; ++k) {
        item::setText(_own[k], std::to_string(owned[k]));
        item::setText(_need[k], "/" + std::to_string(two.need[k]));
        if (_own[k] != nullptr) {
            // Having exactly the amount needed is enough and stays white; one fewer turns the
            // number red.
            _own[k]->setColor(owned[k] < two.need[k] ? kRed : kWhite);
        }
    }
    // The count of entries alone would not do: after the shift above the map still has two
    // entries, but the second slot is empty and has to be hidden.
    const bool second = two.entries > 1 && two.need[1] != 0;
    // The cast gives the braced list a single element type, which the loop needs because
    // HeroHeader* and Node* differ.
    for (engine::Node* node :
         {static_cast<engine::Node*>(_materials[1]), _materialSpots[1], _own[1], _need[1]}) {
        item::setShown(node, second);
    }
}

void NewEquipStrengthPanel::clickOneTime(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickOneTime();
}

void NewEquipStrengthPanel::clickOneTime() {
    strengthen(false);
}

void NewEquipStrengthPanel::clickOneKey(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickOneKey();
}

void NewEquipStrengthPanel::clickOneKey() {
    strengthen(true);
}

void NewEquipStrengthPanel::strengthen(bool oneKey) {
    NewEquipManager* store = NewEquipManager::instance();
    const std::map<uint32_t, uint32_t> materials = store->getStrMaterialByThisId(_thisId);
    const TwoMaterials two = firstTwo(materials);
    uint32_t money = 0;
    // Money can sit in either slot, depending on how its id sorts against the other one. If
    // neither slot holds it, money stays 0 and the test below lets the request through. Other
    // materials are not checked here.
    for (int k = 0; k < 2; ++k) {
        if (two.id[k] == kMoneyId) {
            money = two.need[k];
        }
    }
    if (have(kMoneyId) < money) {
        if (auto* tree = ZovGuiManager::registry()->showCentredOnTopLayer<MakeMoneyTreePanel>()) {
            tree->setNotEnoughMoneyVis(false);
        }
        return;
    }
    const zObject* piece = Package::instance()->getItemById(_thisId);
    if (piece == nullptr) {
        return;
    }
    // The wire's level past int holds at int's top: at or past every cap.
    const int32_t level = Zov::clampedTo<int32_t>(piece->info.newequiplv());
    if (level >= store->getMaxStrLevel()) {
        notifymanager::instance()->showMsgErrorCode(kCapCode, "", notifymanager::Notify2, 0.0f);
        return;
    }
    if (oneKey) {
        // Noted before the request goes out, because the piece will carry its new level by the
        // time playPropChangeAni() works out the gain.
        _levelBeforeOneKey = level;
        equip::NewEquipAutoEnhance request;
        request.set_itemid(_thisId);
        CmdHandler::instance()->send_protomsg(request);
    } else {
        equip::NewEquipEnhance request;
        request.set_itemid(_thisId);
        CmdHandler::instance()->send_protomsg(request);
    }
    // Reached only after a request was sent; the early returns above leave no loading panel
    // behind.
    GuiManager::instance()->addLoadingPanel(false);
}

void NewEquipStrengthPanel::enhanced(bool res, uint32_t critnum, bool oneKey) {
    // Redrawn for a failed reply too, so the panel matches what Package holds now; the effects
    // below are for success alone.
    updateBaseInfo();
    if (!res) {
        return;
    }
    if (critnum != 0) {
        if (AnimateNode* crit = playInMiddle(this, "UI_equipcrit")) {
            // The number goes into a label inside the animation, found by its tag: critnum 3 reads
            // "暴击X3". If there is no such label, the animation plays with the text it has.
            if (auto* label = dynamic_cast<engine::LabelTTF*>(crit->getChildByTag(kCritLabelTag))) {
                label->setString("暴击X" + std::to_string(critnum));
            }
        }
    } else {
        playInMiddle(this, "UI_levelup");
    }
    if (oneKey) {
        playPropChangeAni();
    }
}

void NewEquipStrengthPanel::playPropChangeAni() {
    const zObject* piece = Package::instance()->getItemById(_thisId);
    if (piece == nullptr) {
        return;
    }
    const NewEquipManager* store = NewEquipManager::instance();
    // Levels and values are the wire's and the tables': their differences are taken wide.
    const int32_t before = store->getEquipPropValue(
        _thisId, Zov::clampedTo<int32_t>(int64_t(_levelBeforeOneKey) - int64_t(piece->info.newequiplv())));
    const int32_t gain =
        Zov::clampedTo<int32_t>(int64_t(store->getEquipPropValue(_thisId, 0)) - int64_t(before));
    engine::LabelTTF* label =
        engine::LabelTTF::create(store->getEquipProp(_thisId) + "+" + std::to_string(gain), "HYb9gj.ttf", 37);
    if (label == nullptr) {
        return;
    }
    label->setColor(engine::Color3B(0, 255, 0));
    label->enableStroke(engine::Color3B(0, 0, 0), 1.0f, false);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    label->setPosition(size.width * 0.5f, size.height * 0.5f + 50.0f);
    addChild(label);
    // The two actions run one after the other: the label rises 100 units in the first second and
    // fades out in the next.
    label->runAction(engine::Sequence::create(
        {engine::MoveBy::create(1.0f, engine::Vec2(0.0f, 100.0f)), engine::FadeTo::fadeOut(1.0f)}));
}

bool NewEquipStrengthPanel::ccTouchBegan(engine::Touch* touch) {
    if (_moveLayer != nullptr) {
        const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
        const engine::Vec2& layer = _moveLayer->getPosition();
        // A drag starts less than 300 units from the layer's position on both axes. With the layer
        // at x = 320, a touch at x = 600 counts and one at x = 620 does not.
        if (std::fabs(at.x - layer.x) < 300.0f && std::fabs(at.y - layer.y) < 300.0f) {
            _dragging = true;
            _dragStartX = touch->getLocation().x;
        }
    }
    // The touch is claimed even when it falls outside that area; _dragging then stays false, and
    // the later handlers ignore it.
    return true;
}

void NewEquipStrengthPanel::ccTouchMoved(engine::Touch* touch) {
    if (_dragging && _moveLayer != nullptr) {
        // The layer follows the finger sideways only. With _home.x 320, a start at 200 and the
        // finger at 260, x becomes 320 + 260 - 200 = 380.
        _moveLayer->setPosition(_home.x + touch->getLocation().x - _dragStartX, _moveLayer->getPosition().y);
    }
}

void NewEquipStrengthPanel::ccTouchEnded(engine::Touch* touch) {
    if (!_dragging) {
        return;
    }
    _dragging = false;
    const int dx = static_cast<int>(touch->getLocation().x - _dragStartX);
    // Moving right goes to the previous piece and left to the next. A distance of exactly kSwipe
    // or less is no swipe, and the layer returns to its place.
    if (dx > kSwipe) {
        goToNextCardPanel(false);
    } else if (dx < -kSwipe) {
        goToNextCardPanel(true);
    } else if (_moveLayer != nullptr) {
        _moveLayer->setPosition(_home);
    }
}

void NewEquipStrengthPanel::goToNextCardPanel(bool next) {
    const uint64_t other = NewEquipManager::instance()->getNextEquipId(next, _thisId);
    if (_moveLayer != nullptr) {
        // The layer is put back before an animation runs, so whatever the drag moved is undone
        // whether or not there is another piece.
        _moveLayer->setPosition(_home);
    }
    // Id 0 means there is no piece to go to: the present one stays and "clash" is played.
    if (other == 0) {
        runCCBAnimation("clash", 0.0f);
        return;
    }
    // The new id must be set before the draw, which looks the piece up by it.
    setThisId(other);
    updateBaseInfo();
    runCCBAnimation(next ? "right" : "left", 0.0f);
}

void NewEquipStrengthPanel::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickBack();
}

void NewEquipStrengthPanel::clickBack() {
    // The main page is refreshed after going back, so that it shows levels changed here, and the
    // list is then clicked whatever goBack() returned.
    ui::mainFrame().goBack();
    if (NewEquipMainPanel* page = ZovGuiManager::getPanel<NewEquipMainPanel>()) {
        page->updateBaseInfo();
    }
    if (NewEquipList* list = ZovGuiManager::getPanel<NewEquipList>()) {
        list->click(0);
    }
}
