#pragma once
// One offered place: its name in its level's colour, its time, its picture
// and its two rewards.
//
// Part of the treasure hunt: it reads the treasure-hunt store and sends the
// player's requests; every change of state comes back through the server's
// replies, which the store applies and signals to the panels on screen.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;
namespace engine {
class Layer;
class LayerColor;
class LabelTTF;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class XunBaoCell : public CCBIPanel {
    ZOV_PANEL(XunBaoCell, CCBIPanel)

  public:
    XunBaoCell();
    ~XunBaoCell() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onCreate() override;
    void refreshView() override;
    void setBtnChoosed(bool chosen);
    int getCellIndex() const { return _cellIndex; }
    void setCellIndex(int index) { _cellIndex = index; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* getRewardIcon(int i) const { return _icons[static_cast<size_t>(i & 1)]; }

  private:
    engine::LabelTTF* _titleLabel = nullptr;      // retained
    engine::LabelTTF* _timeLabel = nullptr;       // retained
    engine::LayerColor* _rewardLayer1 = nullptr;  // retained
    engine::LayerColor* _rewardLayer2 = nullptr;  // retained
    engine::Sprite* _xunBaoSp = nullptr;          // retained
    engine::Layer* _chooseLayer = nullptr;        // retained
    engine::Scale9Sprite* _cellFrame = nullptr;   // retained
    ui::PanelBinding _members;
    int _cellIndex = -1;
    std::array<HeroHeader*, 2> _icons{};  // retained
};
