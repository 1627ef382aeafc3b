#pragma once
// The rob confirmation popup ("AnDuHint"): one page per kind (0-12) under
// "bkgNode", each with the item the action costs and how many the bag holds
// or its gold price, and a tick that skips the confirmation next time (kept
// only when the action is confirmed). A popup is built for every request,
// never registered as open, and removed by its own buttons. A kind outside
// 0-12 (a server's 2228) shows no page and reads no table.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
}

class RobHintLayer : public CCBIPanel {
    ZOV_PANEL(RobHintLayer, CCBIPanel)

  public:
    static constexpr int kKinds = 13;
    static constexpr int kZOrder = 999;
    static constexpr int kHolderTag = 1;
    static constexpr int kHeadTag = 1;
    static constexpr int kTickTag = 4;
    static constexpr int kGoldTotalTag = 6;
    static constexpr int kNeedTag = 7;
    static constexpr int kLimitTag = 8;
    static constexpr int kPriceTag = 99;
    static constexpr int kNoLimit = 999;

    RobHintLayer();
    ~RobHintLayer() override;
    // Builds a popup on the top UI layer, centred, at z 999, for the kind and
    // the target; null when it cannot be made.
    static RobHintLayer* showRobHintLayer(int kind, uint64_t charId);

    // The kinds' items, read once.
    void onCreate() override;
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual unsigned getType() const { return _type; }
    virtual void setType(unsigned type) { _type = type; }
    virtual uint64_t getCharId() const { return _charId; }
    virtual void setCharId(uint64_t id) { _charId = id; }
    virtual bool getFightAgain() const { return _fightAgain; }
    virtual void setFightAgain(bool again) { _fightAgain = again; }
    virtual bool getGoldFight() const { return _goldFight; }
    virtual void setGoldFight(bool gold) { _goldFight = gold; }

    // Shows the page of the kind (none outside 0-12) and fills it.
    void updateInfoLayer(int kind);
    void updateItemInfo();
    uint32_t getItemNumByType() const;
    void closeHint();
    void showGoldUnEnoughTip();
    // The items one pursuit costs: (againNum - 1) x step + 1, doubled above
    // level 3, never below 0.
    static int64_t pursuitNeed();
    // The pursuit limit of the player's VIP level.
    static int32_t pursuitLimit();

    // The layout's callbacks.
    void clickClose(engine::Ref* sender, unsigned event);
    void normalFindCall(engine::Ref* sender, unsigned event);
    void goldFindCallBack(engine::Ref* sender, unsigned event);
    void itemRobCallBack(engine::Ref* sender, unsigned event);
    void goldRobCallback(engine::Ref* sender, unsigned event);
    void cancleProtectCallBack(engine::Ref* sender, unsigned event);
    void fightAgainCallBack(engine::Ref* sender, unsigned event);
    void goldAgainCallBack(engine::Ref* sender, unsigned event);
    void protectCallBack(engine::Ref* sender, unsigned event);
    void goldProtectCallBack(engine::Ref* sender, unsigned event);
    void highFindCallBack(engine::Ref* sender, unsigned event);
    void GoldhighFindCallBack(engine::Ref* sender, unsigned event);
    void checkEventCallBack(engine::Ref* sender, unsigned event);

    bool isGoldEnough() const { return _goldEnough; }
    uint32_t getKindItemId(int kind) const;
    // The page of the shown kind, or null.
    engine::Node* getPage() const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    // True for a kind the popup's tables know (0-12).
    bool isKnownKind() const { return _type < static_cast<unsigned>(kKinds); }

  private:
    // False (the not-enough-gold popup shown, this one closed) without gold.
    bool goldChecked();

    unsigned _type = 0;
    uint64_t _charId = 0;
    bool _fightAgain = false;
    bool _goldFight = false;
    uint32_t _kindItemIds[kKinds] = {};
    bool _goldEnough = false;
    bool _skipChanged = false;
    engine::Node* _bkgNode = nullptr;                 // retained
    engine::ControlButton* _fightAgainBtn = nullptr;  // retained
    engine::Node* _fightAgainLabel = nullptr;         // retained
    ui::PanelBinding _members;
};
