#pragma once
// The card bag (layout "box"): the owned cards in the list of bag function 9
// with the owned count and the capacity, the sort button, the entries to
// selling and to buying capacity, and the close button. While on screen it
// redraws after the card list was replaced (the store's `changed`) and its
// capacity after slots were bought (`capacityChanged`). It keeps the list's
// scroll offset while it is off the stage.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"
#include "Signal.h"

class PurchaseBag;
class SortRule;

namespace engine {
class Sprite;
class Layer;
class ControlButton;
}  // namespace engine

class MonsterBag : public CCBIPanel, public MonsterBagLayerDelegate {
    ZOV_PANEL(MonsterBag, CCBIPanel)

  public:
    static constexpr int kPurchaseZ = 30;
    static constexpr int kPurchaseTag = 101;
    static constexpr int kSortTag = 102;
    static constexpr int kConfirmZ = 999;
    static constexpr float kDialogX = 320.0f;

    MonsterBag();
    ~MonsterBag() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void refreshView() override;
    virtual void refreshGridView();
    void updateSortInfo();
    void updateMonsterNum();
    // After the server stored a new capacity.
    virtual void addBagCapacity() { updateMonsterNum(); }
    // After the card list was rebuilt.
    virtual void updateAfterSell();
    void updateBtnVisi();

    void bagTouchedIndex(uint64_t cardId, int index) override;
    void updateBtnView(const std::string& normalImage, const std::string& lightImage, bool flag) override;

    void clickAdd(engine::Ref* sender, unsigned event);
    void clickSort(engine::Ref* sender, unsigned event);
    void clickSell(engine::Ref* sender, unsigned event);
    void clickSellCard(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    MonsterBagLayer* getBagLayer() const { return bagLayer; }
    PurchaseBag* getPurchaseBagPanel() const { return PurchaseBagPanel; }
    int getSceneIndex() const { return SceneIndex; }
    void setSceneIndex(int value) { SceneIndex = value; }
    // The kept scroll offset; (-100, -100) when none is kept.
    const engine::Vec2& getKeptOffset() const { return _keptOffset; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    MonsterBagLayer* bagLayer = nullptr;      // retained
    PurchaseBag* PurchaseBagPanel = nullptr;  // not owned
    SortRule* SortRulePanel = nullptr;        // stored only
    int SceneIndex = 0;
    engine::Vec2 _keptOffset{-100.0f, -100.0f};

    engine::Sprite* title = nullptr;
    engine::Sprite* upBg = nullptr;
    engine::Sprite* downBg = nullptr;
    engine::ControlButton* sortButton = nullptr;
    engine::Sprite* sortImage = nullptr;
    engine::Node* hasMonNum = nullptr;
    engine::Node* allGridsNum = nullptr;
    engine::Sprite* monState = nullptr;
    engine::Layer* adjustLayer = nullptr;
    engine::Sprite* leftBtnImg = nullptr;
    ui::PanelBinding _members;

    Zov::Connection _listChanged;
    Zov::Connection _capacityChanged;
};
