#pragma once
// One rank bracket of the Dav Ozedi rewards ("RedCliffRankRewardCell"): its
// text and up to three reward icons at the layout's position sprites.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

class RedCliffRankRewardCell : public CCBIPanel {
    ZOV_PANEL(RedCliffRankRewardCell, CCBIPanel)

  public:
    static constexpr int kSlots = 3;

    RedCliffRankRewardCell();
    ~RedCliffRankRewardCell() override;
    using engine::NodeLoaderListener::onNodeLoaded;
    virtual void onNodeLoaded() {}
    // Fills the row from the red_cliff_rank row with id index + 1.
    void updateInfo(unsigned index);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* getHeader(int k) const { return k >= 0 && k < kSlots ? _headers[k] : nullptr; }

  private:
    HeroHeader* _headers[kSlots] = {};  // retained
    engine::Node* _rankLabel = nullptr;
    engine::Node* _spritePos[kSlots] = {};
    ui::PanelBinding _members;
};
