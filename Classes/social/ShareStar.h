#pragma once
// The share card of four achievements in one layout ("ShareStar"): a role
// level-up, a hero's advance, a hero's star-up or a cleared battle, each
// with its node shown and its texts, a phrase picked from the share words of
// its kind, and the player's own picture. The four nodes start hidden.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class ShareStar : public CCBIPanel {
    ZOV_PANEL(ShareStar, CCBIPanel)

  public:
    // The `shareWords_type` rows of the four kinds.
    static constexpr unsigned kRoleWords = 1;
    static constexpr unsigned kStarWords = 3;
    static constexpr unsigned kJinjieWords = 4;
    static constexpr unsigned kBattleWords = 5;

    // Lists the layout members (where their types are whole).
    ShareStar();

    void onCreate() override;
    void onEnter() override;
    // The player's picture.
    void refreshView() override;
    void updatetLayerRole(unsigned level);
    void updatetLayerJinjie(unsigned heroId, int grade);
    // A star count outside 1 to 5 has no picture: the star sprite keeps its own.
    void updatetLayerStar(unsigned heroId, int stars);
    void updatetLayerBattle(unsigned mapId);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    void showPhrase(unsigned wordsType);

    engine::Sprite* _userSp = nullptr;             // retained
    engine::LabelTTF* _talkLabel = nullptr;        // retained
    engine::Node* _starNode = nullptr;             // retained
    engine::LabelTTF* _starNameLabel = nullptr;    // retained
    engine::Sprite* _starSp = nullptr;             // retained
    engine::Node* _jinjieNode = nullptr;           // retained
    engine::LabelTTF* _jinjieNameLabel = nullptr;  // retained
    engine::LabelTTF* _jinjieLabel = nullptr;      // retained
    engine::Node* _battleNode = nullptr;           // retained
    engine::LabelTTF* _battleMapLabel = nullptr;   // retained
    engine::Node* _roleLevelUpNode = nullptr;      // retained
    engine::LabelTTF* _roleLevelLabel = nullptr;   // retained
    ui::PanelBinding _members;                     // the layout members above, by name
};
