#pragma once
// The line-up editor (layout "TeamEdit"): the four position pictures of a
// line-up with quality and element frames and the crown on the leader, over
// the card list of bag function 2, whose row 0 takes the selected position's
// hero off (2013) and row i puts the list's card i - 1 on it (2014). While on
// screen a single card record refreshes the list. Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class TeamEdit : public CCBIPanel, public MonsterBagLayerDelegate {
    ZOV_PANEL(TeamEdit, CCBIPanel)

  public:
    static constexpr int kPositions = 4;
    static constexpr int kLineUpEditorList = 2;
    enum Button { kSort = 5, kLineUps = 6 };
    static constexpr int kCrownZ = 100;

    TeamEdit();
    ~TeamEdit() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch*) override { return true; }
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    virtual void refreshGridView();
    void refreshCardNum();
    void setTeamDataWithIdx(int team, int position);
    void refreshWuXing(int position, uint32_t element);
    void refreshPinZhi(int position, uint32_t quality);
    void setHuangGuanPos(int position);
    void buttonCallback(engine::Ref* sender, unsigned event);
    void bagTouchedIndex(uint64_t cardId, int index) override;
    void updateBtnView(const std::string&, const std::string&, bool) override {}

    int getSelectedSlot() const { return selectedSlot; }
    int getLeaderSlot() const { return leaderSlot; }
    int getTeam() const { return _team; }
    MonsterBagLayer* getCardGrid() const { return cardGrid; }
    engine::Sprite* positionSprite(int position) const {
        return position >= 0 && position < kPositions ? _pictures[static_cast<size_t>(position)] : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void showHero(int position, uint32_t heroId);

    MonsterBagLayer* cardGrid = nullptr;                      // retained
    std::array<engine::Sprite*, kPositions> qualityFrames{};  // children of the pictures
    int selectedSlot = 0;                                     // from 1
    int _team = 0;
    int leaderSlot = -1;

    std::array<engine::Sprite*, kPositions> _pictures{};
    std::array<engine::Sprite*, kPositions> _elements{};
    engine::LayerColor* tableSizeLayer = nullptr;
    engine::Sprite* iconHG = nullptr;
    engine::Sprite* selectedSprite = nullptr;
    engine::Sprite* sortImage = nullptr;
    engine::Sprite* sortAsc = nullptr;
    engine::Node* tongshuaiLabel = nullptr;
    engine::Node* cardNumLabel = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _cardUpdated;
};
