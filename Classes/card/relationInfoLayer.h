#pragma once
// The bond page of the hero details (layout "jiBanDes", tag 1 in their page 4):
// one line per bond of the hero, its name and description, at most five,
// stacked down from `defualtNode`; `tipSprite` shows when the hero has none.
// Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class relationInfoLayer : public CCBIPanel {
    ZOV_PANEL(relationInfoLayer, CCBIPanel)

  public:
    static constexpr size_t kLines = 5;
    static constexpr float kLineGap = 10.0f;

    relationInfoLayer();
    ~relationInfoLayer() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onCreate() override;

    // Remembers the hero and lists its bonds; without an argument lists the
    // remembered hero's again.
    void updateBaseInfo(uint32_t heroBaseId);
    void updateBaseInfo();
    // Stacks the visible lines, each its own height plus 10 below the one before.
    void reLayoutLabel();

    uint32_t getHeroBaseId() const { return heroBaseId; }
    engine::LabelTTF* getLine(size_t i) const { return i < kLines ? bondLabels[i] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* defualtNode = nullptr;
    engine::Sprite* tipSprite = nullptr;
    ui::PanelBinding _members;

    uint32_t heroBaseId = 0;
    std::array<engine::LabelTTF*, kLines> bondLabels{};  // retained, children
};
