#pragma once
// A pop-up column of buttons, one per entry (entry 0 at the top), inside a
// nine-slice frame ("normalui_frame_function_per.png"). A touch-down on a
// button, or a touch anywhere outside the frame, is reported to the callback
// given at creation with the box as sender: `getSelIndex` is then the
// button's tag, or -1 for an outside touch (every time). The buttons always
// show their entries as "Arial" labels of size 20.
//
// The box takes touches at priority -257, swallowing: those inside the frame
// it declines, so they reach the buttons (controls, priority 1); those
// outside it claims. It stays until its owner removes it. The callback's
// target is not retained: the caller keeps it alive while the box exists.
//
// No type name of its own: it answers the panel base's ("Panel").
#include <string>
#include <vector>

#include "Panel.h"
#include "engine/ui/TableView.h"
#include "engine/ui/UiHandlers.h"

namespace engine {
class Scale9Sprite;
}

class CCMenuPopBox : public Panel, public engine::TableViewDataSource, public engine::TableViewDelegate {
  public:
    static constexpr int TOUCH_PRIORITY = -257;
    static constexpr int ENTRY_TAG = 100;

    // The two ints are not used (the column's size follows its entries).
    static CCMenuPopBox* createWithTTFNameList(int width, int height, const std::vector<std::string>& items,
                                               engine::MenuHandler callback);
    // The same with content type 1; the buttons still show text.
    static CCMenuPopBox* createWithSpriteFrames(int width, int height, const std::vector<std::string>& items,
                                                engine::MenuHandler callback);
    // False when the panel base's init fails or the frame's or the buttons'
    // sprite frame is unknown (logged).
    bool initPopBox(int width, int height, int contentType, const std::vector<std::string>& items,
                    engine::MenuHandler callback);

    virtual int getSelIndex() const { return _selIndex; }
    virtual void setSelIndex(int index) { _selIndex = index; }
    virtual int getContentType() const { return _contentType; }
    virtual void setContentType(int type) { _contentType = type; }

    // --- list hooks: the box builds buttons, so no list ever asks ------------
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellMovedHorizontally(engine::TableView*, engine::TableViewCell*, float) override {}
    void tableCellLongTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView*) override { return unsigned(_items.size()); }

    // A button's touch-down: logs "tag is %d", makes the tag the sel index
    // and reports.
    void pressCallBack(engine::Ref* sender);
    // Replaces the entries; the buttons stay as they are.
    void setBoxList(const std::vector<std::string>& items) { _items = items; }
    // An entry's drawing centred on the frame's width (tag ENTRY_TAG); null
    // when the sprite frame is unknown.
    engine::Node* delSprite(const std::string& item);
    engine::Node* delTTF(const std::string& item);
    // The frame keeps its picture's colours.
    void setBgColor(const engine::Color3B& /*color*/) {}

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch) override;

    engine::Scale9Sprite* getFrame() const { return _frame; }
    const std::vector<std::string>& getItems() const { return _items; }

  protected:
    CCMenuPopBox() = default;

  private:
    static CCMenuPopBox* make(int width, int height, int contentType, const std::vector<std::string>& items,
                              engine::MenuHandler callback);
    void report(int index);

    std::vector<std::string> _items;
    int _contentType = 0;
    engine::Scale9Sprite* _frame = nullptr;  // a child
    engine::MenuHandler _callback;
    int _selIndex = 0;
};
