#pragma once
// Combining a treasure from its fragments (layout "ArtifactsCombine"): the
// treasure's picture and name, up to six fragment cells on a ring of
// animation nodes ("UI_gemmix"), the strip of treasures above, and buttons to
// rob (1), the shop (2), combine (3, command 2236), the details (4) and back
// (8). A made treasure plays the success effect and shows the result popup.
// The shown treasure survives leaving through the panel history. Main thread.
#include <array>
#include <cstdint>
#include <vector>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "EquipTipsCell.h"
#include "FrameNeeds.h"
#include "Package.h"
#include "PanelBinding.h"

class TreasureListLayer;

class ArtifactsCombine : public CCBIPanel,
                         public ui::FrameNeedsOwner,
                         public AnimateCompletedDelegate,
                         public TreasureCellDelegate {
    ZOV_PANEL(ArtifactsCombine, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }
    // The fragment ids of a treasure's `equip_part`, in ring order; none when it
    // does not parse.
    static std::vector<uint32_t> fragmentsOf(uint32_t treasureId);

  public:
    static constexpr int kRing = 6;
    static constexpr int kFragmentTag = 888;
    static constexpr int kRobTag = 1;
    static constexpr int kShopTag = 2;
    static constexpr int kCombineTag = 3;
    static constexpr int kDetailsTag = 4;
    static constexpr int kBackTag = 8;
    static constexpr int kHintZ = 3;

    ArtifactsCombine();
    ~ArtifactsCombine() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    virtual bool getBackFromTreasureInfo() const { return _backFromTreasureInfo; }
    virtual void setBackFromTreasureInfo(bool back) { _backFromTreasureInfo = back; }
    virtual int getEquipPanelBackTo() const { return _equipPanelBackTo; }
    virtual void setEquipPanelBackTo(int target) { _equipPanelBackTo = target; }

    void refreshLayerByID(uint32_t treasureId);
    // A treasure was made: plays the success effect for the new item.
    virtual void playSuccessEffect(uint64_t thisId);
    void cellTouchDownById(uint32_t id) override;
    using CCBIPanel::completedAnimationSequenceNamed;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool loop) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void press(int tag);

    uint32_t getTreasureId() const { return _treasureId; }
    uint64_t getNewThisId() const { return _newThisId; }
    bool isNotReady() const { return _notReady; }
    AnimateNode* getRingNode(int i) const {
        return i >= 0 && i < kRing ? _ring[static_cast<size_t>(i)] : nullptr;
    }
    // The node of ring slot i that carries its fragment cell.
    static engine::Node* innerOf(engine::Node* ringNode);
    TreasureListLayer* getStrip() const { return _strip; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    std::array<AnimateNode*, kRing> _ring{};  // retained
    engine::Node* _treasurePic = nullptr;
    engine::Node* _nameLabel = nullptr;
    engine::Node* _wordSp = nullptr;
    ui::PanelBinding _members;
    TreasureListLayer* _strip = nullptr;  // retained
    uint32_t _treasureId = 0;
    uint64_t _newThisId = 0;
    bool _notReady = true;
    bool _backFromTreasureInfo = false;
    int _equipPanelBackTo = TURN_DEFAULT;
    Zov::Connection _composed;  // the composition's answer, while on stage
};
