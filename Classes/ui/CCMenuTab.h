#pragma once
// A bar of tabs laid out vertically (downward, the default) or horizontally
// (to the right). Each tab is a nine-slice background in a normal and a
// selected version, anchored at its top-left corner, with a name picture on
// its centre; one tab shows as selected. A touch that begins on a tab selects
// it and reports it when it ends, wherever the finger is then (the selected
// tab is reported again); `setselIndex` selects without a report. Reports go
// to the callback given at creation or with `setObjdec`, the bar as sender;
// its target is not retained.
//
// The bar takes touches at priority -257, swallowing, and declines them
// while it is hidden or disabled, in a gap or outside the tabs. Shrunk below
// its selected tab, the bar selects its new last tab (none with no tabs), so
// no touch reaches a removed tab's sprites. Image names are kept to 127 bytes.
#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/ui/UiHandlers.h"

namespace engine {
class Scale9Sprite;
}

class CCMenuTab : public engine::Layer {
  public:
    static constexpr int TOUCH_PRIORITY = -257;
    static constexpr size_t MAX_IMAGE_NAME = 127;
    static constexpr int HORIZONTAL = 0;
    static constexpr int VERTICAL = 1;

    // An empty bar (no tabs).
    static CCMenuTab* create();
    static CCMenuTab* create(int count, const std::string& normalName, const std::string& selectedName,
                             engine::MenuHandler callback);
    // Builds count tabs (a tab whose background cannot be made ends the
    // building); false only when the layer's init fails.
    bool initMenuTab(int count, const std::string& normalName, const std::string& selectedName,
                     engine::MenuHandler callback);
    ~CCMenuTab() override;

    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    virtual int gettabNum() const { return _tabNum; }
    // Grows or shrinks the bar (a bar made empty only stores the count).
    virtual void settabNum(int count);
    virtual int getselIndex() const { return _selIndex; }
    // Ignores an index outside the tabs or equal to the selected one.
    virtual void setselIndex(int index);
    virtual int gettabGap() const { return _tabGap; }
    // Taken at the next layout; the tabs stay where they are.
    virtual void settabGap(int gap) { _tabGap = gap; }
    virtual int getdirection() const { return _direction; }
    // Lays the tabs out again; to vertical (1) the tab size turns to
    // (height, width).
    virtual void setdirection(int direction);
    virtual engine::Size gettabRectSize() const { return _tabRectSize; }
    // Every background takes the size; the bar's content size follows.
    virtual void settabRectSize(const engine::Size& size);

    void setObjdec(engine::MenuHandler callback) { _callback = std::move(callback); }
    // Backgrounds for a bar made empty: one per tab, added to those there are.
    void setNormalImage(const std::string& name);
    void setSeledImage(const std::string& name);
    // Name picture i shows frame i, for as many as both have.
    void setTabName(const std::vector<std::string>& names);
    // The first tab whose normal background holds the point (bar space), or -1.
    int isInTouchRect(const engine::Vec2& point) const;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    const std::vector<engine::Scale9Sprite*>& getNormalBackgrounds() const { return _normals; }
    const std::vector<engine::Scale9Sprite*>& getSelectedBackgrounds() const { return _selecteds; }
    const std::vector<engine::Scale9Sprite*>& getNamePictures() const { return _names; }
    const std::string& getNormalImageName() const { return _normalName; }
    const std::string& getSelectedImageName() const { return _selectedName; }

  protected:
    CCMenuTab() = default;

  private:
    // Builds tab i's three sprites; false when a background cannot be made.
    bool buildTab(int i);
    engine::Vec2 tabPosition(int i, const engine::Size& size) const;
    // Shows tab `to` as selected in place of tab `from` (either may be missing).
    void switchSelection(int from, int to);
    void updateContentSize();
    static std::string cut(const std::string& name);

    bool _enabled = false;
    int _tabNum = 0;
    int _selIndex = 0;
    int _tabGap = 0;
    int _direction = VERTICAL;
    engine::Size _tabRectSize = engine::Size(30.0f, 60.0f);
    std::vector<engine::Scale9Sprite*> _normals;    // retained, tab i at i
    std::vector<engine::Scale9Sprite*> _selecteds;  // retained
    std::vector<engine::Scale9Sprite*> _names;      // retained
    std::string _normalName;
    std::string _selectedName;
    int _touchedIndex = -1;
    engine::Vec2 _tabAnchor = engine::Vec2(0.0f, 1.0f);
    engine::MenuHandler _callback;
};
