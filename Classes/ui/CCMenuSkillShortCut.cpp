/*
 * Places shortcut buttons on quarter arcs around a hub picture, towards smaller x and larger y,
 * and reports taps through one callback. The two round setters queue ring sizes;
 * `setSkillMenuListManual` then needs a hub and turns the sizes into points, each with a marker
 * and a button. Skills can be put into slots only after that. Slots count from 1 across all rings,
 * while `_slotItems` and `_skillIds` hold slot n at index n - 1 and must stay equally long.
 */
#include "CCMenuSkillShortCut.h"

#include <cmath>

#include "engine/core/EngineLog.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "notifymanager.h"

namespace {

constexpr float kFullTurn = 6.2831855f;

// A sprite of the named frame, or null after a toast naming the missing
// picture (the caller then keeps the picture it had).
engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (sprite == nullptr) {
        notifymanager::instance()->showmsg(name.c_str(), notifymanager::Notify4, 0.0f);
    }
    return sprite;
}

// Truncated toward zero, within int.
float truncatedCoordinate(float value) {
    // Written as a negated range test so that NaN, which fails every comparison, is caught too.
    // Converting such a value to int would be undefined.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) {
        return 0.0f;
    }
    return float(static_cast<int>(value));
}

}  // namespace

CCMenuSkillShortCut::CCMenuSkillShortCut() {
    setContentSize(engine::Size(60.0f, 50.0f));
}

CCMenuSkillShortCut::~CCMenuSkillShortCut() {
    // Balances the `retain` made for each slot button in `setSkillMenuListManual`; `deleteData`
    // does the same on a rebuild.
    for (engine::MenuItemImage* item : _slotItems) {
        item->release();
    }
}

CCMenuSkillShortCut* CCMenuSkillShortCut::create() {
    auto* menu = new CCMenuSkillShortCut();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

CCMenuSkillShortCut* CCMenuSkillShortCut::create(int count, const std::string& hubName,
                                                 const std::string& secondName,
                                                 engine::MenuHandler callback) {
    auto* menu = new CCMenuSkillShortCut();
    if (!menu->init() || !menu->initMenuSkillShortCut(count, hubName, secondName, std::move(callback))) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool CCMenuSkillShortCut::initMenuSkillShortCut(int count, const std::string& hubName,
                                                const std::string& /*secondName*/,
                                                engine::MenuHandler callback) {
    // The count only decides whether a hub is made; the number of slots comes from the round
    // setters. An unknown hub picture does not fail the init, and `setFunctionMenuBg` can still
    // supply the hub later.
    if (count > 0 && _hub == nullptr) {
        _hub = engine::Sprite::createWithSpriteFrameName(hubName);
        if (_hub != nullptr) {
            addChild(_hub, 0);
        }
    }
    _callback = std::move(callback);
    return true;
}

void CCMenuSkillShortCut::setround1ShorCutNum(int slots) {
    _round1ShorCutNum = slots;
    // Rings are built in the order the sizes were appended, whichever setter was used: the first
    // call gives the ring at `_radius`, the next one lies RING_STEP further on.
    _ringSizes.push_back(slots);
}

void CCMenuSkillShortCut::setround2ShorCutNum(int slots) {
    _round2ShorCutNum = slots;
    _ringSizes.push_back(slots);
}

void CCMenuSkillShortCut::setFunctionMenuBg(const std::string& name) {
    if (_hub == nullptr) {
        _hub = engine::Sprite::createWithSpriteFrameName(name);
        if (_hub != nullptr) {
            addChild(_hub, 0);
        }
        return;
    }
    if (!_hub->setDisplayFrameWithName(name)) {
        notifymanager::instance()->showmsg(name.c_str(), notifymanager::Notify4, 0.0f);
    }
}

void CCMenuSkillShortCut::setFunctionMenuImage(const std::string& normalName,
                                               const std::string& selectedName) {
    if (_functionItem == nullptr) {
        _functionItem = engine::MenuItemImage::create();
        _functionItem->setHandler(engine::menuHandler(this, &CCMenuSkillShortCut::menuItemFunctionCallBack));
        _functionItem->setNormalImage(engine::Sprite::createWithSpriteFrameName(normalName));
        _functionItem->setSelectedImage(engine::Sprite::createWithSpriteFrameName(selectedName));
        engine::Menu* menu = engine::Menu::create();
        // With the menu at the origin, the item's coordinates are those of this node. Layer 1
        // draws it above the hub and the slots, which are on layer 0.
        menu->setPosition(0.0f, 0.0f);
        menu->addChild(_functionItem);
        addChild(menu, 1);
        return;
    }
    if (engine::Sprite* normal = frameSprite(normalName)) {
        _functionItem->setNormalImage(normal);
    }
    if (engine::Sprite* selected = frameSprite(selectedName)) {
        _functionItem->setSelectedImage(selected);
    }
}

// Fills `_points` with those of `count` evenly spaced circle points that fall in the square
// between angles of 90 and 180 degrees. For centre (0, 0), radius 100 and 8 divisions, the kept
// points are (0, 100), (-70, 70) and (-100, 0), in that order. A count of 0 leaves the list empty.
void CCMenuSkillShortCut::getDrawPoint(const engine::Vec2& centre, float radius, float startAngle,
                                       unsigned count) {
    _points.clear();
    const engine::Rect square(centre.x - radius, centre.y, radius, radius);
    engine::EngineLog::log("%f %f %f %f", double(square.getMinX()), double(square.getMinY()),
                           double(square.getMaxX()), double(square.getMaxY()));
    for (unsigned i = 0; i < count; ++i) {
        const float angle = startAngle + float(i) * (kFullTurn / float(count));
        const float x = centre.x + radius * std::cos(angle);
        const float y = centre.y + radius * std::sin(angle);
        engine::EngineLog::log("j is:%f   k is:%f", double(x), double(y));
        // Truncation keeps the points on the square's edges. At half a turn the float sine is
        // slightly below zero, so y comes out near -0.000009 and would miss a square starting at
        // 0; truncated, it is 0 and stays in.
        const engine::Vec2 point(truncatedCoordinate(x), truncatedCoordinate(y));
        if (square.containsPoint(point)) {
            _points.push_back(point);
        }
    }
}

void CCMenuSkillShortCut::setSkillMenuListManual(const std::string& markerName) {
    if (_hub == nullptr || _ringSizes.empty()) {
        return;
    }
    // The old slots go first, since the new ones reuse the same tags and list positions.
    deleteData();
    int total = 0;
    for (int size : _ringSizes) {
        total += size;
    }
    settotalShorCutNum(total);
    // Not reset between rings: sizes 3 and 4 give slots 1 to 3 and 4 to 7.
    int slot = 1;
    for (size_t ring = 0; ring < _ringSizes.size(); ++ring) {
        // A ring of k slots has 4 (k - 1) divisions, k of them in the quarter;
        // below two slots it has none.
        const int size = _ringSizes[ring];
        const unsigned divisions = size >= 2 ? 4u * static_cast<unsigned>(size - 1) : 0u;
        getDrawPoint(_hub->getPosition(), float(_radius) + float(RING_STEP) * float(ring), 0.0f, divisions);
        for (const engine::Vec2& point : _points) {
            // A slot without a marker still gets its button, but `setSkillMenuImage` and
            // `removeSkillMenuImage` look for the marker's tag and leave such a slot alone.
            if (engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName(markerName)) {
                marker->setPosition(point);
                addChild(marker, 0, slot);
            }
            engine::MenuItemImage* item = engine::MenuItemImage::create(
                SLOT_PICTURE, std::string(), std::string(),
                engine::menuHandler(this, &CCMenuSkillShortCut::menuItemSkillCallBack));
            item->setTag(slot);
            item->setPosition(point);
            engine::Menu* menu = engine::Menu::create();
            menu->setPosition(0.0f, 0.0f);
            menu->addChild(item);
            // The offset keeps the menu's tag apart from the marker's, as both are children of
            // this node. Inside the menu the item carries the plain slot number.
            addChild(menu, 0, slot + MENU_TAG_OFFSET);
            _skillIds.push_back(-1);
            // `_slotItems` holds its own reference, so its pointers stay valid even after a menu
            // is removed.
            item->retain();
            _slotItems.push_back(item);
            ++slot;
        }
    }
}

void CCMenuSkillShortCut::setSkillMenuImage(const std::string& normalName, const std::string& selectedName,
                                            int skillId, int slot) {
    // Slots outside the built range are ignored. A missing picture does not stop the assignment:
    // the old image stays and the new skill id is still stored.
    if (slot < 1 || getChildByTag(slot) == nullptr || size_t(slot) > _slotItems.size()) {
        return;
    }
    engine::MenuItemImage* item = _slotItems[size_t(slot) - 1];
    if (engine::Sprite* normal = frameSprite(normalName)) {
        item->setNormalImage(normal);
    }
    if (engine::Sprite* selected = frameSprite(selectedName)) {
        item->setSelectedImage(selected);
    }
    // A slot emptied by removeSkillMenuImage reports again once it has a skill.
    item->setHandler(engine::menuHandler(this, &CCMenuSkillShortCut::menuItemSkillCallBack));
    _skillIds[size_t(slot) - 1] = skillId;
    engine::EngineLog::log("skill id is:%d", skillId);
}

void CCMenuSkillShortCut::removeSkillMenuImage(int slot) {
    if (getChildByTag(slot) == nullptr) {
        return;
    }
    if (engine::Node* menu = getChildByTag(slot + MENU_TAG_OFFSET)) {
        if (auto* item = dynamic_cast<engine::MenuItemImage*>(menu->getChildByTag(slot))) {
            // Empty sprites blank the button while the item and marker stay in place, so the slot
            // can be filled again. The empty handler stops its taps from being reported.
            item->setNormalImage(engine::Sprite::create());
            item->setSelectedImage(engine::Sprite::create());
            item->setHandler(engine::MenuHandler());
        }
    }
    if (slot >= 1 && size_t(slot) <= _skillIds.size()) {
        _skillIds[size_t(slot) - 1] = -1;
    }
}

void CCMenuSkillShortCut::setChildVisible(int tag, bool visible) {
    // A slot's marker and button are separate children: `tag` as the slot number reaches the
    // marker, and with MENU_TAG_OFFSET added it reaches the menu holding the button.
    if (engine::Node* child = getChildByTag(tag)) {
        child->setVisible(visible);
    }
}

void CCMenuSkillShortCut::deleteData() {
    for (size_t i = 0; i < _slotItems.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        // The menu goes even when the slot's marker could not be made, so no
        // old button stays behind a rebuild.
        removeChildByTag(slot, true);
        removeChildByTag(slot + MENU_TAG_OFFSET, true);
    }
    _skillIds.clear();
    for (engine::MenuItemImage* item : _slotItems) {
        item->release();
    }
    _slotItems.clear();
}

void CCMenuSkillShortCut::report() {
    if (_callback) {
        _callback(this);
    }
}

void CCMenuSkillShortCut::menuItemFunctionCallBack(engine::Ref* /*sender*/) {
    // Index 0 is free for this button because slots start at 1. The stored skill id is not changed
    // here, so the index tells the two kinds of tap apart.
    setselIndex(0);
    report();
}

void CCMenuSkillShortCut::menuItemSkillCallBack(engine::Ref* sender) {
    for (size_t i = 0; i < _slotItems.size(); ++i) {
        // The sender is matched by pointer. A tap on the third button holding skill 12 sets index
        // 3 and skill id 12; a slot not yet given a skill reports -1.
        if (_slotItems[i] == sender) {
            setselIndex(static_cast<int>(i) + 1);
            setskillId(_skillIds[i]);
            report();
            // The loop is left right after the callback, which may have rebuilt the slots and
            // changed the list being walked.
            return;
        }
    }
}
