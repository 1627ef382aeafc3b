#pragma once
// A combo box: a nine-slice frame shows the chosen entry; a tap on the frame
// opens a scrollable list of every entry beneath it, and a tap on an entry
// makes it the chosen one and closes the list on the next tick. The owner
// reads the choice back with `getSelIndex`; the box calls nobody.
//
// Entries are sprite-frame names (content type 1) or texts, drawn as
// "Arial" labels of size 20. The item height is the first entry's drawing
// height + 8 (40 without one).
//
// Touches: closed, the box takes touches at priority -257 and claims those
// that begin on the frame; the list opens when such a touch ends. Open, the
// box sits at priority 0 and its list at -1, so the list scrolls and reports
// cell taps first; the box claims what falls inside the list, and a touch
// outside it closes the list and is swallowed. Closing gives the list back
// priority 0.
//
// No type name of its own: it answers the panel base's ("Panel").
#include <string>
#include <vector>

#include "Panel.h"
#include "engine/ui/TableView.h"

namespace engine {
class Scale9Sprite;
}

class CCMenuDropDownBox : public Panel, public engine::TableViewDataSource, public engine::TableViewDelegate {
  public:
    static constexpr int CLOSED_PRIORITY = -257;
    static constexpr int OPEN_PRIORITY = 0;
    static constexpr int OPEN_LIST_PRIORITY = -1;
    static constexpr int ENTRY_TAG = 100;  // an entry's drawing in its cell
    static constexpr int CONTENT_SPRITE_FRAMES = 1;

    // A box with no entries (content type 0).
    static CCMenuDropDownBox* create(int width, int listHeight, const std::string& frameName);
    static CCMenuDropDownBox* createWithStringNameList(int width, int listHeight,
                                                       const std::string& frameName,
                                                       const std::vector<std::string>& items);
    static CCMenuDropDownBox* createWithSpriteFrames(int width, int listHeight, const std::string& frameName,
                                                     const std::vector<std::string>& items);
    // False when the panel base's init fails or the frame's sprite frame is
    // unknown (logged).
    bool initDropDownBox(int width, int listHeight, const std::string& frameName, int contentType,
                         const std::vector<std::string>& items);

    virtual int getSelIndex() const { return _selIndex; }
    virtual void setSelIndex(int index) { _selIndex = index; }
    virtual int getContentType() const { return _contentType; }
    virtual void setContentType(int type) { _contentType = type; }

    // --- the list's data source and delegate ---------------------------------
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    // Chooses the entry: logs "index :%d", shows it in the frame, closes the
    // list on the next tick and makes it the sel index.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellMovedHorizontally(engine::TableView*, engine::TableViewCell*, float) override {}
    void tableCellLongTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size cellSizeForTable(engine::TableView*) override { return _cellSize; }
    // Every request draws the cell's entry afresh (tag ENTRY_TAG).
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView*) override { return unsigned(_items.size()); }

    // Replaces the entries and reloads the list; the chosen index and the
    // shown entry stay.
    void setBoxList(const std::vector<std::string>& items);
    // A new item height for the frame and the cells; the list's place and the
    // scroll limit stay.
    void setLableHei(int height);
    // Opens or closes the list.
    void setClickBox(bool open);
    // Closes the list (the one-shot timer of a choice).
    void closeTableList(float dt);
    // The highlight behind the open list; its opacity stays 150.
    void setBgColor(const engine::Color3B& color);
    // The drawing of one list entry: bottom-centred in its cell, tag ENTRY_TAG;
    // null when the sprite frame is unknown.
    engine::Node* delSprite(const std::string& item);
    engine::Node* delTTF(const std::string& item);
    // The frame's menu callback; the frame has no action.
    void bgMenuCallBack(engine::Ref* sender);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    engine::TableView* getList() const { return _list; }
    engine::Scale9Sprite* getFrame() const { return _frame; }
    engine::Node* getShownNode() const { return _shownNode; }
    engine::LayerColor* getHighlightLayer() const { return _highlight; }
    const engine::Size& getCellSize() const { return _cellSize; }
    const std::vector<std::string>& getItems() const { return _items; }
    int getStartOffset() const { return _startOffset; }
    int getScrollLimit() const { return _scrollLimit; }
    bool isOpen() const;

  protected:
    CCMenuDropDownBox() = default;

  private:
    static CCMenuDropDownBox* make(int width, int listHeight, const std::string& frameName, int contentType,
                                   const std::vector<std::string>& items);
    // The entry drawn by the content type, anchor centred; null when it cannot be.
    engine::Node* drawEntry(const std::string& item) const;
    void showEntry(size_t index);
    int itemHeight() const { return static_cast<int>(_cellSize.height); }

    engine::TableView* _list = nullptr;      // a child
    engine::Scale9Sprite* _frame = nullptr;  // a child
    std::vector<std::string> _items;
    int _contentType = 0;
    engine::Size _cellSize;
    bool _pressed = false;
    engine::Node* _shownNode = nullptr;        // a child
    engine::LayerColor* _highlight = nullptr;  // a child
    int _startOffset = 0;
    int _selIndex = 0;
    int _scrollLimit = 0;
};
