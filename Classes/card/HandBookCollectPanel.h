#pragma once
// The handbook's collection rewards (layout "TujianCollectTips"): for blue
// (set 1) and purple (set 2) the next tier's reward, its goal, the progress
// towards it with a bar, and the claim button (tag 1 blue, 2 purple). It
// shows `HandBookManager`'s collection progress and redraws on every new
// one while on screen; a claim only asks, the server's new progress redraws.
// Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class HandBookCollectPanel : public CCBIPanel {
    ZOV_PANEL(HandBookCollectPanel, CCBIPanel)

  public:
    static constexpr int kBlueTag = 1;
    static constexpr int kPurpleTag = 2;

    HandBookCollectPanel();
    ~HandBookCollectPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Drawn from the last progress on entering.
    void onEnter() override;
    void onExit() override;
    // The progress texts above the bars.
    void refreshView() override;

    // Both colours from the last progress.
    virtual void updateBaseInfo();
    void clickClose(engine::Ref* sender = nullptr, unsigned event = 0);
    // Claims the colour of the pressed button's tag.
    void clickGain(engine::Ref* sender = nullptr, unsigned event = 0);

    engine::ProgressTimer* getBar(int set) const {
        return set == 1 || set == 2 ? _sets[set - 1].timer : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    struct Set {
        engine::Sprite* frame = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Node* num = nullptr;
        engine::Node* desc = nullptr;
        engine::Sprite* bar = nullptr;
        engine::Node* progress = nullptr;
        engine::Node* btn = nullptr;
        engine::Node* finishImg = nullptr;
        engine::ProgressTimer* timer = nullptr;  // retained once made
    };
    void drawSet(Set& set, uint32_t count, uint32_t target, uint32_t lastTier, const char* goalFormat);

    Set _sets[2];
    ui::PanelBinding _members;
    Zov::Connection _progress;
};
