#pragma once
// The card list every card chooser embeds: a grid of one row per card whose
// bag function decides which cards are listed, how a row looks and what a
// tap does; the host hears taps and sort-header changes through
// MonsterBagLayerDelegate. Wide functions (6, 9, 10, 12, 13, 15) draw full
// rows in slide-in wrappers; the narrow ones a hero head per row. Rows are
// recycled: each is built once and only redrawn; out of sight the grid keeps
// them hidden and paused (they set nothing up on entry). Main thread only.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "CCGridView.h"
#include "engine/nodes/Layer.h"

class ChoosePasscellInLayer;
class MonsterCard;
class MonsterCell;
class MonsterGrid;
class SortRule;

class MonsterBagLayerDelegate {
  public:
    virtual ~MonsterBagLayerDelegate() = default;
    // A row was tapped (card id 0 for a row without a card).
    virtual void bagTouchedIndex(uint64_t cardId, int index) = 0;
    // The sort header changed: the sort button's two backgrounds.
    virtual void updateBtnView(const std::string& normalImage, const std::string& lightImage, bool flag) = 0;
};

namespace engine {
class ControlButton;
}

namespace card {
// Command 2005 for the card; false when the session could not send it.
bool sendClearCardNewFlag(uint64_t cardId);
}  // namespace card

class MonsterBagLayer : public engine::Layer, public CCGridViewDataSource, public CCGridViewDelegate {
  public:
    static constexpr int kWrapperTag = 99;
    static constexpr int kCellTag = 1;
    static constexpr int kHeadTag = 2;
    static constexpr int kMaxDeveMaterials = 20;
    static constexpr float kWideWidth = 600.0f;
    static constexpr float kNarrowWidth = 440.0f;
    static constexpr float kEnterDelay = 0.15f;

    // Built with its height and bag function, without an owner until the host
    // adds it; null when it cannot be built.
    static MonsterBagLayer* createWithHeight(float height, int bagFunType);
    ~MonsterBagLayer() override;

    // Builds the grid on the first call, reloads it with the entry animation after.
    void refreshGridView();
    void refreshView() { refreshGridView(); }
    // Reloads without the entry animation.
    void reloadGridView();
    // Hands the host the sort header of that sort type.
    void updateSortMethod(int sortType);
    // Opens the sort chooser for this list.
    void clickSort(engine::Ref* sender, unsigned event);
    engine::Vec2 getGridOffset() const;
    // Clamped into the list's range, without animation.
    void setGridOffset(const engine::Vec2& offset);

    // The sort header of a sort type: normal image, light image, flag.
    static void sortImages(int sortType, std::string& normal, std::string& light, bool& flag);
    static bool isWide(int bagFunType);

    void onEnter() override;

    // --- the grid's data source and touch delegate ---
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    void gridCellTouchHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;
    void gridCellTouchUnHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;

    int getBagFunType() const { return bagFunType; }
    float getCCBLength() const { return CCBLength; }
    void setCCBLength(float length) { CCBLength = length; }
    CCGridView* getGridView() const { return gridView; }
    MonsterBagLayerDelegate* getMyDelegate() const { return MyDelegate; }
    void setMyDelegate(MonsterBagLayerDelegate* host) { MyDelegate = host; }
    SortRule* getSortRulePanel() const { return SortRulePanel; }
    bool getCellEnterAnimate() const { return cellEnterAnimate; }
    float getCellEnterDelay() const { return cellEnterDelay; }
    int getSceneIndex() const { return SceneIndex; }
    void setSceneIndex(int value) { SceneIndex = value; }
    int getSituation() const { return Situation; }
    void setSituation(int value) { Situation = value; }
    bool getHasInit() const { return hasInit; }
    void setHasInit(bool value) { hasInit = value; }

    // The row of a grid cell (wide functions), or null.
    static MonsterCell* rowOf(engine::Node* gridCell);
    // The head of a grid cell (narrow functions), or null.
    static MonsterGrid* headOf(engine::Node* gridCell);

  private:
    MonsterBagLayer() = default;
    // The card a narrow row shows, or null for an empty one.
    MonsterCard* narrowCard(unsigned idx) const;
    // The card a wide row shows and its row type; null past the list.
    MonsterCard* wideCard(unsigned idx, int& rowType) const;
    // Flips the card's mark of function 4 or 7; false when it changed nothing.
    bool flipNarrowMark(MonsterCard* card) const;
    // Starts the wrapper's entry or brings it to rest; a wrapper already at
    // rest is left as it is, so a recycled row is only redrawn.
    void enterWrapper(ChoosePasscellInLayer* wrapper);

    int bagFunType = 1;
    float CCBLength = 0.0f;
    CCGridView* gridView = nullptr;  // a child; retained
    MonsterBagLayerDelegate* MyDelegate = nullptr;
    SortRule* SortRulePanel = nullptr;  // retained
    bool cellEnterAnimate = true;
    float cellEnterDelay = kEnterDelay;
    int SceneIndex = 0;
    int Situation = 0;
    bool hasInit = false;
    // Wrappers brought to rest and not animated since. The grid keeps every
    // cell it made until it goes, with this layer, so the pointers stay valid.
    std::unordered_set<const ChoosePasscellInLayer*> restingWrappers;
};

namespace card {
// The sort button's two backgrounds; an image the cache lacks is skipped.
void setSortButtonImages(engine::ControlButton* button, const std::string& normal, const std::string& light);
// The host's list over its placeholder, hanging from the placeholder's place
// (its top left): anchor (0, 1) (not applied, as on any layer), its position
// and size, the host as delegate, beside it in the placeholder's parent.
MonsterBagLayer* embedBagLayer(engine::Node* placeholder, int bagFunType, MonsterBagLayerDelegate* host);
// The bag function's list sorted again by its stored sort, and the host's
// list (when made) showing that sort and redrawn.
void resortBag(MonsterBagLayer* layer, int bagFunType);
}  // namespace card
