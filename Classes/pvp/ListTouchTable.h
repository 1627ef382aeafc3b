#pragma once
// A list's table that tells the list of each touch on it: `touchBegan` when
// it starts on a row, `touchMoved` when it moves or is cancelled, and
// `touchEnded` with the row under it (or null) and where it ended. The list
// decides what a touch that ended on a row does.
#include "engine/input/Touch.h"
#include "engine/ui/TableView.h"

template <class List>
class ListTouchTable : public engine::TableView {
  public:
    static ListTouchTable* create(List* list, const engine::Size& size) {
        auto* table = new ListTouchTable(list);
        table->initWithViewSize(size);
        table->setDataSource(list);
        table->autorelease();
        return table;
    }
    bool ccTouchBegan(engine::Touch* touch) override {
        if (!engine::TableView::ccTouchBegan(touch)) {
            return false;
        }
        if (cellAt(touch) != nullptr) {
            _list->touchBegan();
        }
        return true;
    }
    void ccTouchMoved(engine::Touch* touch) override {
        engine::TableView::ccTouchMoved(touch);
        if (isTouchMoved()) {
            _list->touchMoved();
        }
    }
    void ccTouchEnded(engine::Touch* touch) override {
        engine::TableViewCell* cell = cellAt(touch);
        if (cell != nullptr) {
            cell->retain();  // the table's own end may recycle it
        }
        engine::TableView::ccTouchEnded(touch);
        _list->touchEnded(cell, touch->getLocation());
        if (cell != nullptr) {
            cell->release();
        }
    }
    void ccTouchCancelled(engine::Touch* touch) override {
        engine::TableView::ccTouchCancelled(touch);
        _list->touchMoved();
    }

  private:
    explicit ListTouchTable(List* list) : _list(list) {}
    engine::TableViewCell* cellAt(engine::Touch* touch) {
        const int idx = indexFromOffset(getContainer()->convertToNodeSpace(touch->getLocation()));
        return idx >= 0 ? cellAtIndex(static_cast<unsigned>(idx)) : nullptr;
    }
    List* _list;
};
