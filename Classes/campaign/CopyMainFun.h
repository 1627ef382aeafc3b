#pragma once
// The normal dungeon's screen (layout "PVEMap"): one chapter as its map, its
// name and star chests, paging to the previous and the next chapter, the back
// button (to the mode chooser, or to the task tab that opened it) and the
// hero-soul counter of the hero-exchange event. Buttons by tag: 1 back,
// 2 previous chapter, 3 next chapter.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"

class CopySceneLayer;
class StarRewardLayer;

namespace engine {
class ControlButton;
class LabelTTF;
}  // namespace engine

class CopyMainFun : public CCBIPanel, public ui::FrameNeedsOwner {
    ZOV_PANEL(CopyMainFun, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr uint32_t kSoulItem = 601228;
    static constexpr int kExchangeFeature = 40;
    static constexpr int kArrowTag = 998;
    static constexpr uint64_t kClickIntervalMs = 500;

    CopyMainFun();
    ~CopyMainFun() override;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void showPreCopyLayer();
    void showNextCopyLayer();
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void buttonClick(engine::Ref* sender, unsigned event);

    virtual int32_t getEnterType() const { return _enterType; }
    virtual void setEnterType(int32_t type) { _enterType = type; }
    int32_t getChapter() const { return _chapter; }
    CopySceneLayer* getSceneLayer() const { return _sceneLayer; }
    StarRewardLayer* getStarWidget() const { return _starWidget; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void showChapter(int32_t chapter);

    engine::Node* _sceneHost = nullptr;          // retained
    engine::Node* _starHost = nullptr;           // retained
    engine::LabelTTF* _nameLabel = nullptr;      // retained
    engine::ControlButton* _leftBtn = nullptr;   // retained
    engine::ControlButton* _rightBtn = nullptr;  // retained
    engine::Node* _soulNode = nullptr;           // retained
    engine::LabelTTF* _soulLabel = nullptr;      // retained
    ui::PanelBinding _members;
    CopySceneLayer* _sceneLayer = nullptr;
    StarRewardLayer* _starWidget = nullptr;
    int32_t _chapter = 0;
    uint64_t _lastClick = 0;
    int32_t _enterType = 0;
};
