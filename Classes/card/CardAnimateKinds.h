#pragma once
// The animation-node kinds of this area: the reveal of one recruited result
// (CardAnimateNode) and the bond views (RelationAnimate).
#include <cstdint>
#include <string>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "PanelBinding.h"
#include "message.pb.h"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

// The reveal of one recruited result (layout "cardtoys_all"): the card frame
// of the result's quality, then after "cardtoys_begin_list" the colour's
// timeline at once (white, green, blue) or, for purple and orange, the loop
// "cardtoys_loop" until the player taps "callBackBtn"; the two rarest colours
// add their shine on the timeline's "playEffectCallback". The hero head or the
// item picture and count sit on the card. A quality outside 1-5 shows white.
class CardAnimateNode : public AnimateNode {
    ZOV_ANIMATE_KIND(CardAnimateNode, AnimateNode)

  public:
    static constexpr int kColours = 5;
    static constexpr int kHeroResult = 1;
    static constexpr int kItemResult = 2;
    struct Colour {
        const char* frame;
        const char* timeline;
        const char* shine;  // null: none
    };
    static const Colour kColourTable[kColours];

    CardAnimateNode();
    ~CardAnimateNode() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

    // Copies the result and shows the card frame of its quality.
    void setCardData(const msg::RecruitCardInfo& result);
    void completedAnimationSequenceNamed(const char* name) override;
    // The tap: the colour's timeline runs and the tap button is disabled.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void playEffectCallback();

    // Quality 1-5 to 0-4; anything else is white (0).
    static int qualityIndexOf(int quality);
    int getQualityIndex() const { return _qualityIndex; }
    const msg::RecruitCardInfo& getCardData() const { return _result; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void putResultOnCard();

    msg::RecruitCardInfo _result;
    int _qualityIndex = 0;
    engine::Sprite* mSpCard = nullptr;
    engine::Sprite* iconSprite = nullptr;
    engine::ControlButton* callBackBtn = nullptr;
    ui::PanelBinding _members;
};

// The bonds on screen (layouts "UI_fetter", "UI_fetterememy"): the side view
// of a battle's start (the pictures of the bond heroes in `superNode`'s
// sprites of tags 1 to 7, the count in `relationLabel`) and the two-bond view
// (a box each in `leftNode` and `rightNode`, the names in `topLabel` and
// `bottomLabel`, the voice played on the timeline's "playsound").
class RelationAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(RelationAnimate, AnimateNode)

  public:
    static constexpr int kSidePictures = 7;
    static constexpr int kBoxPictures = 4;

    RelationAnimate() = default;
    ~RelationAnimate() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

    // The heroes whose bonds are active and the number of bonds.
    void updateRelation(const std::vector<uint32_t>& heroes, uint32_t count);
    // Two bonds side by side; the voice is the right bond's, else the left's.
    void updateRelation(uint32_t leftBond, uint32_t rightBond);
    // One bond box: its member pictures (tags 1 to 4 inside its tag-1 child)
    // and its name; hidden for a bond the store lacks or a treasure bond.
    void updateNode(uint32_t bondId, engine::Node* box, engine::Node* nameLabel);
    // Plays the chosen voice; nothing for 0.
    void playRelationSound();

    const std::vector<uint32_t>& getHeroes() const { return _heroes; }
    uint32_t getCount() const { return _count; }
    int getSoundId() const { return soundId; }

  private:
    engine::Node* leftNode = nullptr;
    engine::Node* rightNode = nullptr;
    engine::Node* topLabel = nullptr;
    engine::Node* bottomLabel = nullptr;
    engine::Node* superNode = nullptr;
    engine::Node* relationLabel = nullptr;
    int soundId = 0;
    std::vector<uint32_t> _heroes;
    uint32_t _count = 0;
};

namespace card {

// Adds this area's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace card
