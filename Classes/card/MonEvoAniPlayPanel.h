#pragma once
// The result of a star-up (layout "E_evolution"): the card's picture, its
// level, the old and new stats and stars, the star talent the new star
// unlocks, one of the hero's voices, and either the share button (tag 1) or
// the plain close (review mode, or login platform 3). Closing it asks for
// the next star's preview, gives back the star-up page's button lock and the
// hero details' swipe lock, and raises the scripts' event 36. Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class MonEvoAniPlayPanel : public CCBIPanel {
    ZOV_PANEL(MonEvoAniPlayPanel, CCBIPanel)

  public:
    static constexpr int kStarSlots = 5;
    static constexpr int kShareTag = 1;
    static constexpr int kStarUpEvent = 36;
    static constexpr const char* kTalentPrefix = "解锁星级天赋：";

    MonEvoAniPlayPanel();
    ~MonEvoAniPlayPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return true; }

    void updateBaseInfo(int quality, int maxStar, const std::string& name, int level, int oldHp, int newHp,
                        int oldAttack, int newAttack, int oldDefence, int newDefence,
                        const std::string& picture, int newStar, int baseId);
    int getBaseId() const { return _baseId; }
    void setBaseId(int baseId) { _baseId = baseId; }
    int getNowStar() const { return _nowStar; }
    void setNowStar(int star) { _nowStar = star; }

    // Share (tag 1); other tags do nothing.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    // A share went through: the share button stays disabled.
    void shareSuccCallBack();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void playVoice(int baseId);

    engine::Sprite* icon = nullptr;
    engine::Node* oriBlood = nullptr;
    engine::Node* nowBlood = nullptr;
    engine::Node* oriAttack = nullptr;
    engine::Node* nowAttack = nullptr;
    engine::Node* oriDefence = nullptr;
    engine::Node* nowDefence = nullptr;
    engine::Node* oriLevel = nullptr;
    engine::Node* nowLevel = nullptr;
    engine::Node* name1 = nullptr;
    engine::Node* name2 = nullptr;
    std::array<engine::Sprite*, kStarSlots> oriEmptyStar{};
    std::array<engine::Sprite*, kStarSlots> oriFullStars{};
    std::array<engine::Sprite*, kStarSlots> laterEmptyStar{};
    std::array<engine::Sprite*, kStarSlots> laterFullStars{};
    engine::Sprite* tooManyStarBefore = nullptr;
    engine::Sprite* tooManyStarLate = nullptr;
    engine::Node* unlockTalent = nullptr;
    engine::Sprite* starImg = nullptr;
    engine::Node* noTalentDesc = nullptr;
    engine::Node* m_pShareNode = nullptr;
    engine::Node* m_pOkBtnNode = nullptr;
    engine::ControlButton* m_pShareBtn = nullptr;
    ui::PanelBinding _members;

    int _baseId = 0;
    int _nowStar = 0;
};
