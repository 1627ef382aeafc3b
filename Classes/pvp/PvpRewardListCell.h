#pragma once
// One row of the arena's reward list (layout "PvpRewardListCell"): a
// `pkrank_reward` row (its rank text and up to three reward items) or a
// `pkgroup_reward` row (its rank text, the group's small emblem and up to
// three reward items, places without an item hidden). The item icons are
// made on first use at their places and go with the row when it leaves the
// scene; a still touch on an icon runs its action. The row claims no touch.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine
class HeroHeader;

class PvpRewardListCell : public CCBIPanel {
    ZOV_PANEL(PvpRewardListCell, CCBIPanel)

  public:
    static constexpr int kPlaces = 3;

    PvpRewardListCell();
    ~PvpRewardListCell() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    // Detaches the icons and forgets them.
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // Row `id` (the table key) of `pkrank_reward` with the flag, else of
    // `pkgroup_reward`.
    void updateDataWithId(int id, bool rank);
    // A point in the row's space: the action of the icon under it.
    void headerTouched(const engine::Vec2& point);

    // The icon of place 1-3, or null.
    HeroHeader* getIcon(int place) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void sortRewardWithid(int id);
    void groupRewardWithid(int id);
    // Place k (1-3) shows the item "id,count"; an item without a count is skipped.
    void fillPlace(int place, const std::string& item);

    std::array<HeroHeader*, kPlaces> _icons{};  // retained
    std::array<engine::Sprite*, kPlaces> _places{};
    engine::Node* _sortRewardLayer = nullptr;
    engine::Node* _groupRewardLayer = nullptr;
    engine::LabelTTF* _rankLabel = nullptr;
    engine::LabelTTF* _groupLabel = nullptr;
    engine::Sprite* _groupSprite = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
