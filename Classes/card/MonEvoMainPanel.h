#pragma once
// The star-up page of the evolving card (layout "cardPromoteSelect"): the
// card now and after its next star (picture, name in its quality colours,
// level, stats, star rows with the glow "UI_star_promote" on the star to be
// gained), the nine star talents of its hero, the item-material panel over
// `adjustLayer`, and the confirm button, which sends 2020. It sends 2018 each
// time it enters the stage; the card handler hands it the preview (2019) and
// starts the small star animation (2021), whose end opens the result panel
// here. While on the stage it redraws on each record applied to the evolving
// card and its item materials on each change of the bag; it gives back its
// button lock and the hero details' swipe lock when the star-up wait ends
// without a result or when it leaves the stage. Another player's card is
// drawn read-only (`updatePvpCardBaseInfo`). Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CardData.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

class AnimateNode;
class CommonMaterialPanel;
class MonsterCard;
class NewEvoMaterialPanel;
class SpecialMaterialPanel;

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class MonEvoMainPanel : public CCBIPanel, public ui::FrameNeedsOwner {
    ZOV_PANEL(MonEvoMainPanel, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr int kStarSlots = 5;
    static constexpr int kTalentRows = 9;
    static constexpr int kShortOfMaterialsCode = 10901;
    // The page claims touches below this height of its own space.
    static constexpr float kTouchHeight = 300.0f;

    MonEvoMainPanel();
    ~MonEvoMainPanel() override;

    // The page on its own in the registry, else the one the open hero
    // details embed; null for neither.
    static MonEvoMainPanel* openPage();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;

    // The material panel, then the own card.
    void refreshView() override;
    // The evolving card of the card store; nothing without it.
    virtual void updateCardBaseInfo();
    // Another player's card, read-only: no confirm, no materials.
    virtual void updatePvpCardBaseInfo(MonsterCard* card);
    void updateStars(int star, int maxStar);
    void updateVisibleInfo(bool atMax);
    // The server's preview of the card after its next star (2019): the
    // stats without the new equipment's parts, as signed numbers.
    virtual void updateAfterEvoInfo(const Cmd::CardData& after);

    void addMaterialPanel();
    void addNewMaterialPanel();
    void addCommonPanel();
    void addSpecialPanel();
    NewEvoMaterialPanel* getNewMaterialPanel() const { return _newMaterial; }
    CommonMaterialPanel* getCommonPanel() const { return _common; }
    SpecialMaterialPanel* getSpecialPanel() const { return _special; }

    void clickSure(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    // The end of the small star animation: the result panel on the top UI
    // layer with the saved and the new values, then the page redrawn.
    void palyEvoAni();

    bool getIsLockBtn() const { return _lockBtn; }
    void setIsLockBtn(bool locked);

    // The values drawn last, which the result panel shows as the old ones.
    int getSavedHp() const { return _savedHp; }
    int getSavedAttack() const { return _savedAttack; }
    int getSavedDefence() const { return _savedDefence; }
    AnimateNode* getGlow() const { return _glow; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void drawCard(MonsterCard* card, bool own);
    void drawTalents(uint32_t starEffect, uint32_t star);
    void resetTalents();
    // The star-up wait ended: without a result, both locks go.
    void checkWait(float dt);
    void releaseLocks();
    void placeOverAdjust(engine::Node* panel);

    engine::Sprite* oriIcon = nullptr;
    engine::Sprite* cardIcon = nullptr;
    engine::Sprite* laterIcon = nullptr;
    engine::Node* oriLevel = nullptr;
    engine::Node* oriBlood = nullptr;
    engine::Node* oriAttack = nullptr;
    engine::Node* oriDefence = nullptr;
    engine::Node* laterLevel = nullptr;
    engine::Node* laterBlood = nullptr;
    engine::Node* laterAttack = nullptr;
    engine::Node* laterDefence = nullptr;
    engine::Node* oriHeroName = nullptr;
    engine::Node* laterHeroName = nullptr;
    std::array<engine::Sprite*, kStarSlots> oriFullStars{};
    std::array<engine::Sprite*, kStarSlots> oriEmptyStar{};
    std::array<engine::Sprite*, kStarSlots> laterFullStars{};
    std::array<engine::Sprite*, kStarSlots> laterEmptyStar{};
    engine::Sprite* laterEmptyStars = nullptr;
    engine::Sprite* tooManyStarBefore = nullptr;
    engine::Sprite* tooManyStarLate = nullptr;
    std::array<engine::Node*, kTalentRows> starInborn{};
    std::array<engine::Sprite*, kTalentRows> downStar{};
    engine::Node* adjustLayer = nullptr;
    engine::ControlButton* ensureEvoBtn = nullptr;
    engine::Node* topLevelLabel = nullptr;
    engine::Node* maxStarLayer = nullptr;
    ui::PanelBinding _members;

    NewEvoMaterialPanel* _newMaterial = nullptr;  // retained
    CommonMaterialPanel* _common = nullptr;       // retained
    SpecialMaterialPanel* _special = nullptr;     // retained
    AnimateNode* _glow = nullptr;                 // retained
    bool _lockBtn = false;
    uint64_t _drawnId = 0;  // the own card drawn last
    int _savedHp = 0;
    int _savedAttack = 0;
    int _savedDefence = 0;
    Zov::Connection _cardRecord;
    Zov::Connection _itemsChanged;
    Zov::Connection _evolved;
};
