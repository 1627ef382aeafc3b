#pragma once
// The pop-up of one star-up or refining material (layout
// "ShengXingCaiLiaoHuoQu"): its head, name, description and owned count, and
// the gain-way button that opens its sources in the hero details (or in the
// equipment refining, whose stages are the solo ones). Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

namespace engine {
class Sprite;
}

class MonEvoMaterialInfo : public CCBIPanel {
    ZOV_PANEL(MonEvoMaterialInfo, CCBIPanel)

  public:
    // The star-up feature, which the server's control lists may forbid.
    static constexpr int kStarUpFeature = 2;

    MonEvoMaterialInfo();
    ~MonEvoMaterialInfo() override;

    // The pop-up showing itemId: the open one reused, else one made and
    // centred in host (the star-up page's hero details or the refining
    // panel). Null when none is open and there is no host.
    static MonEvoMaterialInfo* showIn(engine::Node* host, unsigned itemId);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;

    unsigned getItemId() const { return _itemId; }
    void setItemId(unsigned itemId) { _itemId = itemId; }
    void updateBaseInfo();
    void clickGainWay(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    HeroHeader* getHeader() const { return _header; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* icon = nullptr;
    engine::Node* name = nullptr;
    engine::Node* ownNum = nullptr;
    engine::Node* desc = nullptr;
    ui::PanelBinding _members;

    unsigned _itemId = 0;
    HeroHeader* _header = nullptr;  // retained once made
};
