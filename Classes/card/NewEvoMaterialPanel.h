#pragma once
// The item materials of the evolving card's next star on the star-up page
// (layout "cardPromotePart3"): up to four slots, each with the item's icon,
// its quality frame, the owned against the needed count (red when short,
// green otherwise) and a button that explains where to get it. Hidden at the
// hero's highest star. Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class SingleItemIcon;

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class NewEvoMaterialPanel : public CCBIPanel {
    ZOV_PANEL(NewEvoMaterialPanel, CCBIPanel)

  public:
    static constexpr int kSlots = 4;
    static constexpr const char* kEmptyFrame = "XQ_zhuangbeidi.png";

    NewEvoMaterialPanel();
    ~NewEvoMaterialPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // The materials of that card's next star; a card the store lacks leaves
    // the panel as it is.
    void updateBaseInfo(uint64_t cardId);
    // At the highest star the counts show and `maxLevel` with them.
    void updateVisibleInfo(bool atMax);
    // A slot's button (tags 1 to 4): where to get that material.
    void clickLook(engine::Ref* sender, unsigned event);

    uint64_t getEvoCardId() const { return _evoCardId; }
    SingleItemIcon* getMaterialIcon(int slot) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    std::array<engine::Node*, kSlots> num{};
    std::array<engine::Sprite*, kSlots> quality{};
    std::array<engine::Sprite*, kSlots> icon{};
    std::array<engine::Node*, kSlots> look{};
    std::array<engine::ControlButton*, kSlots> btn{};
    engine::Node* materialName = nullptr;
    engine::Node* maxLevel = nullptr;
    ui::PanelBinding _members;

    uint64_t _evoCardId = 0;
    std::array<SingleItemIcon*, kSlots> _materialIcons{};  // retained once made
};
