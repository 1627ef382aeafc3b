/*
 * Builds a column of header, content row and footer from what the subclass hooks return, and
 * resizes it with the parent. onCreate may run again and replaces the old column; onExpand then
 * works on the column kept in the shared pointer.
 */
#include "ExpandablePanel.h"

#include "CCBoxSizer.h"

ExpandablePanel::~ExpandablePanel() {
    if (_outerSizer != nullptr) {
        _outerSizer->release();
    }
}

void ExpandablePanel::onCreate() {
    if (_outerSizer != nullptr) {
        // Built again: the earlier column goes.
        _outerSizer->removeFromParentAndCleanup(true);
        // Removal drops the parent's reference and this drops the panel's own; both were taken at
        // the end of the build.
        _outerSizer->release();
        _outerSizer = nullptr;
    }
    const engine::Size size = getContentSize();
    CCBoxSizer* outer =
        CCBoxSizer::create(CCBoxSizer::TYPE_COLUMN, CCBoxSizer::ALIGN_TOP, engine::Size(0.0f, 0.0f), size);
    if (outer == nullptr) {
        return;
    }
    if (engine::Node* header = createHeader()) {
        outer->addChild(header);
    }
    CCBoxSizer* inner =
        CCBoxSizer::create(CCBoxSizer::TYPE_ROW, CCBoxSizer::ALIGN_EXPAND | CCBoxSizer::ALIGN_CENTER,
                           engine::Size(11.0f, 0.0f), engine::Size(size.width, 10.0f));
    if (inner != nullptr) {
        if (engine::Node* content = createContent()) {
            inner->addChild(content);
        }
        // The row is added even when there is no content, so it still takes its place in the
        // column.
        outer->addChild(inner);
    }
    if (engine::Node* footer = createFooter()) {
        outer->addChild(footer);
    }
    addChild(outer);
    outer->retain();
    _outerSizer = outer;
}

void ExpandablePanel::onExpand() {
    const engine::Node* parent = getParent();
    if (parent == nullptr) {
        return;
    }
    const engine::Size size = parent->getContentSize();
    setContentSize(size);
    if (_outerSizer != nullptr) {
        // The column needs its new size before forceExpand lays out its parts.
        _outerSizer->setContentSize(size);
        _outerSizer->forceExpand();
    }
}
