#pragma once
// The summary tab of another player's profile (layout "ViewMainCell"): name,
// level, arena rank, guild, fighting power, VIP, the leader's head, the home
// city, the membership tags and, for a cross-server player, the server.
// Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "massive.pb.h"

class HeroHeader;

class ViewMainCell : public CCBIPanel {
    ZOV_PANEL(ViewMainCell, CCBIPanel)

  public:
    static constexpr int kCityRows = 5;
    static constexpr int kSuperMember = 1;
    static constexpr int kMember = 2;

    ViewMainCell();
    ~ViewMainCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onCreate() override;

    void updateLayer(const massive::UserMainData& main);
    // Membership tags, shown only while the own account shows memberships.
    void setMirraVipState(int state);
    // The observed player's server (the stored observe reply).
    void setUserZoneInfo();

    // The home city of a level and VIP level: rows 1 to 5 of city_main, the
    // last one either reaches; 1 when none.
    static int homeCity(uint32_t level, uint32_t vipLevel);

    HeroHeader* getLeaderHead() const { return _leader; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _name = nullptr;
    engine::Node* _level = nullptr;
    engine::Node* _rank = nullptr;
    engine::Node* _union = nullptr;
    engine::Node* _fightPoint = nullptr;
    engine::Node* _vip = nullptr;
    engine::Node* _city = nullptr;
    engine::Node* _headPlace = nullptr;
    engine::Node* _cityLabel = nullptr;
    engine::Node* _vipTag = nullptr;
    engine::Node* _superVipTag = nullptr;
    engine::Node* _zoneInfo = nullptr;
    engine::Node* _serverInfoNode = nullptr;
    ui::PanelBinding _members;
    HeroHeader* _leader = nullptr;  // retained once made
};
