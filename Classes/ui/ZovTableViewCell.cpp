/*
 * Builds a two-level cell: the cell holds a container and the container holds the background,
 * whose size is copied up to both. The title label is only retained and written to here, never
 * added to the tree. Call setBackGroundView before setTitleString, because the title's height
 * comes from the cell's size at that moment.
 */
#include "ZovTableViewCell.h"

#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"

ZovTableViewCell* ZovTableViewCell::create() {
    auto* cell = new ZovTableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

ZovTableViewCell::~ZovTableViewCell() {
    if (_title != nullptr) {
        _title->release();
    }
}

bool ZovTableViewCell::init() {
    if (!engine::TableViewCell::init()) {
        return false;
    }
    _container = engine::Node::create();
    addChild(_container);
    return true;
}

void ZovTableViewCell::setBackGroundView(engine::Node* background) {
    if (background == nullptr || _container == nullptr) {
        return;
    }
    if (_background != nullptr && _background != background) {
        _background->removeFromParent();
    }
    _background = background;
    // Setting the same background again skips the re-parenting and only refreshes the sizes.
    if (background->getParent() != _container) {
        background->removeFromParent();
        _container->addChild(background, kBackgroundZOrder);
    }
    const engine::Size size = background->getContentSize();
    _container->setContentSize(size);
    setContentSize(size);
}

void ZovTableViewCell::setTitleString(const std::string& text) {
    if (_title == nullptr || _container == nullptr) {
        return;
    }
    _title->setString(text);
    _title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // Not recomputed on a later resize: an 80-high cell puts the title at y 40.
    _title->setPosition(100.0f, getContentSize().height / 2);
}

void ZovTableViewCell::setTitleLabel(engine::LabelTTF* label) {
    // Retained before the old label is released, so passing the current label again cannot free
    // it.
    if (label != nullptr) {
        label->retain();
    }
    if (_title != nullptr) {
        _title->release();
    }
    _title = label;
}

void ZovTableViewCell::onEnter() {
    engine::TableViewCell::onEnter();
    const engine::Size size = _background != nullptr ? _background->getContentSize() : engine::Size();
    engine::EngineLog::log("ZovTableViewCell background: %.1f x %.1f", static_cast<double>(size.width),
                           static_cast<double>(size.height));
}
