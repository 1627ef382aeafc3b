/*
 * Shows the zones as a scrolling two-column table and selects the one that is tapped. init copies
 * the zones into _zones and builds the table with this layer as data source and delegate; the
 * table then calls back for the count, the size and the cells. The index of a cell is the index
 * into _zones, which links the drawn name to the zone selected by a touch.
 */
#include "ChooseZoneLayer.h"

#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "gameconfig.h"

ChooseZoneLayer* ChooseZoneLayer::create() {
    // Until autorelease is called the layer belongs to this function alone, which is why a failed
    // init ends in a plain delete.
    auto* layer = new ChooseZoneLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChooseZoneLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Every touch is the list's while it is shown.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The copy gives the zones a fixed position for access by index, and must be filled before
    // reloadData asks for the count. Later changes to the zone map do not show in this layer.
    for (const auto& entry : userLogoManager::instance()->zoneMap()) {
        _zones.push_back(entry.second);
    }
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("login_adorn5.png")) {
        background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        addChild(background);
    }
    const float width = engine::Director::getInstance()->getWinSize().width;
    _table = ZovTableView::create(this, engine::Size(width, kHeight));
    _table->setDirection(engine::ScrollView::VERTICAL);
    _table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    _table->setTableDelegate(this);
    _table->setPosition(0.0f, 0.0f);
    _table->setColCount(2);
    _table->initbar("herolist_adorn6.png", "herolist_adorn5.png");
    _table->reloadData();
    addChild(_table);
    return true;
}

bool ChooseZoneLayer::ccTouchBegan(engine::Touch*) {
    return true;
}

engine::Size ChooseZoneLayer::cellSizeForTable(engine::TableView*) {
    return engine::Size(320.0f, 80.0f);
}

unsigned ChooseZoneLayer::numberOfCellsInTableView(engine::TableView*) {
    // Counts zones, not rows: five zones give 5 although they are shown in two columns.
    return static_cast<unsigned>(_zones.size());
}

engine::TableViewCell* ChooseZoneLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    // Only a new cell gets its button and label, both centred in the 320 by 80 cell at 160, 40. A
    // recycled one already has them.
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        auto* button = engine::ControlButton::create();
        if (auto* normal = engine::Scale9Sprite::createWithSpriteFrameName("login_choose1.png")) {
            button->setBackgroundSpriteForState(normal, engine::Control::STATE_NORMAL);
            button->setPreferredSize(normal->getOriginalSize());
        }
        if (auto* lit = engine::Scale9Sprite::createWithSpriteFrameName("login_choose2.png")) {
            button->setBackgroundSpriteForState(lit, engine::Control::STATE_HIGHLIGHTED);
        }
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(160.0f, 40.0f);
        button->setTag(kButtonTag);
        cell->addChild(button);
        auto* label = engine::LabelTTF::create("", "HYb9gj.ttf", 25.0f);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(160.0f, 40.0f);
        label->setTag(kLabelTag);
        cell->addChild(label);
    }
    // Runs for recycled cells too, which would otherwise still show the name of their former zone;
    // the tag finds the label again.
    if (auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kLabelTag))) {
        label->setString(idx < _zones.size() ? _zones[idx].name : std::string());
    }
    return cell;
}

void ChooseZoneLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const unsigned idx = cell->getIdx();
    if (idx >= _zones.size()) {
        return;
    }
    gameconfig::instance()->setzone(_zones[idx].id);
    gameconfig::instance()->setNoticeId(_zones[idx].noticeId);
}
