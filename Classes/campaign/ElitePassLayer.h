#pragma once
// The elite chapters' screen (layout "ChoosePassNew"): the open elite
// chapters paged one at a time, the chapter's stages as a horizontal strip of
// `ElitePassCell`s, the selected stage's names, boss art and suggested power,
// the chapter's stars and its two chests, and the stage entry for the
// selected stage. While on screen it redraws on the chapter chests' state and
// on a sweep's result. Buttons by tag: 1 previous chapter, 2 next chapter,
// 3 back, 4 and 5 the chests, 6 start.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class AnimateNode;

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine

class ElitePassLayer : public CCBIPanel,
                       public ui::FrameNeedsOwner,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
    ZOV_PANEL(ElitePassLayer, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr float kCellWidth = 178.0f;
    static constexpr float kCellHeight = 228.0f;
    static constexpr int kCellTag = 1;
    static constexpr int kLuaEnterEvent = 57;
    static constexpr int kEffectSlot = 1;  // the elite stages' new state
    static constexpr uint32_t kEntered = 2;

    ElitePassLayer();
    ~ElitePassLayer() override;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Selects that elite chapter from outside; the selected stage stays.
    virtual void updateLayer(int chapter);
    // Redraws the strip, the details, the chests and the paging buttons.
    virtual void updateLayer();
    void showNextCopy();
    void showPreCopy();
    virtual int getEnterType() const { return _enterType; }
    virtual void setEnterType(int type) { _enterType = type; }

    void selectDefaultCopy();
    void updateCopy();
    void updateReward();
    void scrollToCopy(int32_t stage);
    void touchAtIndex(int index);
    void exitElitPassLayer();
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    int32_t getChapter() const { return _chapter; }
    int32_t getStage() const { return _stage; }
    int getSelectedIndex() const { return _selected; }
    engine::TableView* getTable() const { return _table; }
    AnimateNode* getChest(int chest) const { return chest == 1 ? _chest1 : _chest2; }
    engine::Sprite* getClaimedMark(int chest) const { return chest == 1 ? _claimed1 : _claimed2; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void chest(int which);
    void start();
    void markSelected(int index, bool selected);

    engine::Node* _listHost = nullptr;          // retained
    engine::LabelTTF* _eliteName = nullptr;     // retained
    engine::LabelTTF* _stageName = nullptr;     // retained
    engine::Sprite* _heroImage = nullptr;       // retained
    engine::Node* _chestHost1 = nullptr;        // retained
    engine::Node* _chestHost2 = nullptr;        // retained
    engine::LabelTTF* _starLabel = nullptr;     // retained
    engine::ControlButton* _preBtn = nullptr;   // retained
    engine::ControlButton* _nextBtn = nullptr;  // retained
    engine::Node* _startBtn = nullptr;          // retained
    engine::LabelTTF* _suggestFight = nullptr;  // retained
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    AnimateNode* _chest1 = nullptr;
    AnimateNode* _chest2 = nullptr;
    engine::Sprite* _claimed1 = nullptr;
    engine::Sprite* _claimed2 = nullptr;
    int _enterType = 0;
    int _selected = -1;
    int32_t _stage = 0;
    int32_t _chapter = 0;
    int _chapterIndex = 0;
    uint32_t _threshold1 = 0;
    uint32_t _threshold2 = 0;
    uint32_t _stars = 0;
    Zov::Connection _starRewards;
    Zov::Connection _swept;
};
