#pragma once
// The Dav Ozedi map panel ("RedCliffMap"): the scrolling map (RedBattleScene)
// under the score and the resets left, the clear effect, and the back,
// reset, ranking and shop buttons; the victory animation once stage 22 has
// just been cleared. While on screen it redraws on the event data's stored
// stages (a whole map reloads the scene). The stage view opens on it.
#include <cstdint>
#include <string>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

class RedBattleScene;

class RedCliffMapLayer : public CCBIPanel, public ui::FrameNeedsOwner, public AnimateCompletedDelegate {
    ZOV_PANEL(RedCliffMapLayer, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr uint32_t kVictoryStage = 22;
    static constexpr int kNewFlagKind = 5;
    static constexpr uint32_t kNewFlagSeen = 2;
    static constexpr int kOpenScriptEvent = 56;  // "openRedCliffPanel"

    RedCliffMapLayer();
    ~RedCliffMapLayer() override;

    using engine::NodeLoaderListener::onNodeLoaded;
    virtual void onNodeLoaded() {}
    void completedAnimationSequenceNamed(const char* name) override {
        CCBIPanel::completedAnimationSequenceNamed(name);
    }
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;
    virtual bool getFromTask() const { return _fromTask; }
    virtual void setFromTask(bool fromTask) { _fromTask = fromTask; }

    // Redraws the labels, the map (reload: rebuilt first) and the clear effect.
    virtual void updateLayer(bool reload);
    // Opens the stage view of a stage on this panel.
    virtual void showBattleViewAtNode(uint32_t mapId);
    // Opens the line-up for a stage on this panel.
    void showBattleReady(uint32_t mapId);

    // Tag 1 back, 2 reset, 3 ranking, 4 shop.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    RedBattleScene* getScene() const { return _scene; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void showVictory();

    engine::Node* _bkgNode = nullptr;
    RedBattleScene* _scene = nullptr;  // retained
    engine::Node* _scoreLabel = nullptr;
    engine::Node* _restartLabel = nullptr;
    engine::Node* _clearEffect = nullptr;
    bool _fromTask = false;
    ui::PanelBinding _members;
    Zov::Connection _mapChanged;
    Zov::Connection _detailChanged;
};
