#pragma once
// The main panel: four places, the notice board, start and refresh.
//
// Part of the treasure hunt: it reads the treasure-hunt store and sends the
// player's requests; every change of state comes back through the server's
// replies, which the store applies and signals to the panels on screen.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

class XunBaoCell;
class XunBaoNotice;
namespace engine {
class ControlButton;
class Layer;
class LayerColor;
}  // namespace engine

class XunBaoMain : public CCBIPanel {
    ZOV_PANEL(XunBaoMain, CCBIPanel)

  public:
    static constexpr int kPlaces = 4;
    XunBaoMain();
    ~XunBaoMain() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Builds the cells and the notice board, asks for the state, chooses place 1.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // The place of that tag (1 to 4) becomes the chosen one.
    void choose(int tag);
    // 1 closes, 2 opens the refresh popup, 3 starts the chosen place.
    void press(int tag);
    int getChosen() const { return _chosen; }
    XunBaoCell* getCell(int i) const { return _cells[static_cast<size_t>(i) % kPlaces]; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    void chooseCallback(engine::Ref* sender, unsigned event);

    std::array<engine::LayerColor*, kPlaces> _adjustLayers{};   // retained
    engine::LayerColor* _adjustLayer = nullptr;                 // retained
    std::array<engine::ControlButton*, kPlaces> _chooseBtns{};  // retained
    engine::Layer* _xunBaoLayer = nullptr;                      // retained
    ui::PanelBinding _members;
    std::array<XunBaoCell*, kPlaces> _cells{};  // retained
    XunBaoNotice* _notice = nullptr;            // retained
    int _chosen = 0;
    Zov::Connection _data;
};
