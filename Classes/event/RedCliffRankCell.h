#pragma once
// One entry of the Dav Ozedi ranking ("RedCliffRankCell"): rank, name, score,
// the head of the player's hero and the membership badges.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "RedBattleData.h"

class HeroHeader;

class RedCliffRankCell : public CCBIPanel {
    ZOV_PANEL(RedCliffRankCell, CCBIPanel)

  public:
    RedCliffRankCell();
    ~RedCliffRankCell() override;
    using engine::NodeLoaderListener::onNodeLoaded;
    virtual void onNodeLoaded() {}
    // Fills the row from one entry (nothing for null).
    void updateLayer(const Cmd::ChibiRankUnit* unit);

    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* getHeader() const { return _header; }

  private:
    HeroHeader* _header = nullptr;  // retained
    engine::Node* _heroLayer = nullptr;
    engine::Node* _nameLabel = nullptr;
    engine::Node* _scoreLabel = nullptr;
    engine::Node* _rankLabel = nullptr;
    engine::Node* _vipTagSp = nullptr;
    engine::Node* _sVipTagSp = nullptr;
    ui::PanelBinding _members;
};
