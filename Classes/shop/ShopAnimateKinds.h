#pragma once
// The animation-node kinds of this area: the reveal of a multi-card recruit
// result (EleCardAnimateNode, "cardtoys_11").
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "PanelBinding.h"
#include "message.pb.h"

namespace engine {
class Sprite;
}

// Eleven card backs coloured by quality; its timeline's
// "playEffectCallback1" reveals the next card (picture, name in its
// quality's colours, aptitude, the bonds it completes, a flash, the pieces
// of a hero soul), "playEffectCallback2" adds the shine above quality 3.
class EleCardAnimateNode : public AnimateNode {
    ZOV_ANIMATE_KIND(EleCardAnimateNode, AnimateNode)

  public:
    static constexpr int kBacks = 11;
    EleCardAnimateNode();
    ~EleCardAnimateNode() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

    // The result whose cards it brings in: the backs of its first eleven.
    void setCardsData(const msg::RecruitRes& result);
    const msg::RecruitRes& getCardsData() const { return _cards; }
    void playEffectCallback1();
    void playEffectCallback2();
    int getRevealIndex() const { return _revealIndex; }
    int getQuality() const { return _quality; }
    AnimateNode* getFlashNode() const { return _flash; }
    AnimateNode* getPieceNode() const { return _pieces; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    msg::RecruitRes _cards;
    int _revealIndex = 0;
    int _quality = 0;
    AnimateNode* _flash = nullptr;   // a child, made on the first reveal
    AnimateNode* _pieces = nullptr;  // a child, made on the first reveal
    engine::Sprite* _backs[kBacks] = {};
    engine::Sprite* _heroSprite = nullptr;
    engine::Node* _nameLabel = nullptr;
    engine::Node* _aptitude = nullptr;
    engine::Node* _bonds = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};

namespace shop {

// The quality of a recruit entry: an item's level, a hero's quality, else 1.
int recruitQuality(const msg::RecruitCardInfo& entry);
// The hero an entry shows: a soul's hero, a card's base id, else 0.
unsigned recruitHero(const msg::RecruitCardInfo& entry);

// Adds this area's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace shop
