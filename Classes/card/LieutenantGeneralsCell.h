#pragma once
// One of the four main-hero slots of the assistant generals (layout
// "LieutenantGeneralsCell"): the hero's head, up to three bonus lines, the
// bond count or, while a candidate is previewed, the fight ratio coloured by
// its band; and the bond animation "UI_fetteract" on the head (tag 110, a
// second replaces the first). Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "card.pb.h"

class HeroHeader;

class LieutenantGeneralsCell : public CCBIPanel {
    ZOV_PANEL(LieutenantGeneralsCell, CCBIPanel)

  public:
    static constexpr int kAnimationTag = 110;
    static constexpr const char* kAnimation = "UI_fetteract";

    LieutenantGeneralsCell();
    ~LieutenantGeneralsCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // Makes the head once, centred in "temHeadSp", its counts hidden.
    void onCreate() override;
    void refreshView() override {}

    // The slot's hero with its bonus texts ("12%"); `extra` is the bond count,
    // or in the preview the fight ratio (empty: none). The bond ids are not drawn.
    virtual void updateWithUnitId(const card::CardBaseInfo& info, const std::string& attack,
                                  const std::string& defence, const std::string& life,
                                  const std::string& extra, bool preview, const std::vector<int>& bondIds,
                                  bool slotsFull);
    // Plays the bond animation when forced or when the members hold this hero.
    virtual void showChange(const std::vector<uint32_t>& members, bool force);

    uint32_t getBaseId() const { return _baseId; }
    HeroHeader* getHead() const { return _head; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _lines = nullptr;
    engine::Node* _bondLabel = nullptr;
    engine::Node* _headPlace = nullptr;
    engine::Node* _ratioLabel = nullptr;
    engine::Node* _heroLayer = nullptr;
    engine::Node* _emptySprite = nullptr;
    engine::Node* _ratioSprite = nullptr;
    ui::PanelBinding _members;

    HeroHeader* _head = nullptr;  // retained, a child of the head place
    uint32_t _baseId = 0;
};
