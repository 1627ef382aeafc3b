#pragma once
// The tip that the castle war cannot be entered now ("Castle_War_Tips"): the
// "not open" picture or the opening-time one in "panelTitle"; any button
// closes it. Every touch is its own while it is on stage.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class CastleWarEnterTipLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarEnterTipLayer, CCBIPanel)

  public:
    static constexpr const char* kNotOpenImage = "cas_tips_meikai.png";
    static constexpr const char* kTimeImage = "cas_tips_20dian.png";

    CastleWarEnterTipLayer();

    // Takes the open tip or creates one; a tip already up stays as it is,
    // otherwise it is centred on the top UI layer with the "not open" picture
    // (true) or the opening-time one (false). Null when it cannot be built.
    static CastleWarEnterTipLayer* showCastleWarEnterTipLayer(bool notOpen);
    void buttonCallback(engine::Ref* sender, unsigned event);

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    engine::Sprite* getTitle() const { return _panelTitle; }

  protected:
    std::string _image;  // the picture it was opened with

  private:
    engine::Sprite* _panelTitle = nullptr;  // retained
    ui::PanelBinding _members;
};
