#pragma once
// A radial shortcut menu: a hub sprite carries a function button, and rings
// of skill slots open around it in the quarter circle above and to the left
// of the hub (ring j at radius + 100 × j, inner ring first). A slot can be
// given a skill picture and id; a tap on a slot reports the slot's number
// (from 1 over all rings) and skill id, a tap on the function button reports
// slot 0. Reports go to the callback set with `setObjdect`, the menu as
// sender; its target is not retained.
//
// Slot n has a marker sprite tagged n and a one-item menu tagged n + 100
// whose item is also tagged n. A rebuild renumbers every slot from 1 and
// resets every skill id to -1 (no skill).
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/ui/UiHandlers.h"

namespace engine {
class MenuItemImage;
class Sprite;
}  // namespace engine

class CCMenuSkillShortCut : public engine::Node {
  public:
    static constexpr int MENU_TAG_OFFSET = 100;
    static constexpr int RING_STEP = 100;
    static constexpr const char* SLOT_PICTURE = "mainhub_button_mission.png";

    // An empty menu.
    static CCMenuSkillShortCut* create();
    // With count > 0 the hub is made from the hub sprite frame; the second
    // name is not used. The callback is kept as the report target.
    static CCMenuSkillShortCut* create(int count, const std::string& hubName, const std::string& secondName,
                                       engine::MenuHandler callback);
    bool initMenuSkillShortCut(int count, const std::string& hubName, const std::string& secondName,
                               engine::MenuHandler callback);
    ~CCMenuSkillShortCut() override;

    // Stored only: what they mean is the caller's.
    virtual bool getenable() const { return _enable; }
    virtual void setenable(bool enable) { _enable = enable; }
    virtual int getfunctionType() const { return _functionType; }
    virtual void setfunctionType(int type) { _functionType = type; }
    virtual int gettotalShorCutNum() const { return _totalShorCutNum; }
    virtual void settotalShorCutNum(int count) { _totalShorCutNum = count; }
    virtual int getroundShorCutNum() const { return _roundShorCutNum; }
    virtual void setroundShorCutNum(int count) { _roundShorCutNum = count; }
    virtual int getround1ShorCutNum() const { return _round1ShorCutNum; }
    // Stores the size and appends it to the ring sizes.
    virtual void setround1ShorCutNum(int slots);
    virtual int getround2ShorCutNum() const { return _round2ShorCutNum; }
    virtual void setround2ShorCutNum(int slots);
    virtual int getradius() const { return _radius; }
    virtual void setradius(int radius) { _radius = radius; }
    virtual int getselIndex() const { return _selIndex; }
    virtual void setselIndex(int index) { _selIndex = index; }
    virtual int getskillId() const { return _skillId; }
    virtual void setskillId(int id) { _skillId = id; }

    void setObjdect(engine::MenuHandler callback) { _callback = std::move(callback); }
    // First call: the hub (z-order 0); later calls: the hub shows the frame.
    void setFunctionMenuBg(const std::string& name);
    // First call: the function button in a menu at (0, 0), z-order 1; later
    // calls: its two pictures.
    void setFunctionMenuImage(const std::string& normalName, const std::string& selectedName);
    // Builds every slot anew around the hub; nothing without a hub or rings.
    void setSkillMenuListManual(const std::string& markerName);
    // Fills the points with the slot places of one ring: n points from the
    // start angle around the circle, kept where they fall (truncated) inside
    // the square from (centre x - radius, centre y) of side radius.
    void getDrawPoint(const engine::Vec2& centre, float radius, float startAngle, unsigned count);
    // Gives slot n a skill: its item shows the two frames and reports the id.
    void setSkillMenuImage(const std::string& normalName, const std::string& selectedName, int skillId,
                           int slot);
    // Slot n shows nothing and reports nothing; its id becomes -1.
    void removeSkillMenuImage(int slot);
    void setChildVisible(int tag, bool visible);
    // Removes every slot.
    void deleteData();
    // Does nothing.
    void delSkillMenuListAuto() {}
    void menuItemFunctionCallBack(engine::Ref* sender);
    void menuItemSkillCallBack(engine::Ref* sender);

    const std::vector<engine::Vec2>& getPoints() const { return _points; }
    const std::vector<int>& getRingSizes() const { return _ringSizes; }
    const std::vector<int>& getSkillIds() const { return _skillIds; }
    const std::vector<engine::MenuItemImage*>& getSlotItems() const { return _slotItems; }
    engine::Sprite* getHub() const { return _hub; }
    engine::MenuItemImage* getFunctionItem() const { return _functionItem; }

  protected:
    CCMenuSkillShortCut();

  private:
    void report();

    bool _enable = false;
    int _functionType = 0;
    int _totalShorCutNum = 0;
    int _roundShorCutNum = 3;
    int _round1ShorCutNum = 0;
    int _round2ShorCutNum = 0;
    engine::MenuItemImage* _functionItem = nullptr;  // in a child menu
    engine::Sprite* _hub = nullptr;                  // a child
    std::vector<engine::MenuItemImage*> _slotItems;  // retained, slot n at n - 1
    int _radius = 150;
    std::vector<engine::Vec2> _points;
    int _selIndex = 0;
    int _skillId = 0;
    std::vector<int> _ringSizes;
    engine::MenuHandler _callback;
    std::vector<int> _skillIds;  // slot n at n - 1
};
