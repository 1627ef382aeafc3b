#pragma once
// The hero and recruit panels as the main screen and the scripting facade
// command them, each on the panel or node handed in when it is of that class
// (the caller found it open or made it), else on the open one; a panel of
// another class, or none, and the call does nothing. The shell installs the
// answers: the card and shop areas link this library, not the other way.
#include <cstdint>

class AnimateNode;
class Panel;
namespace msg {
class RecruitRes;
}

namespace mainscreen {

class CardScreens {
  public:
    virtual ~CardScreens() = default;
    // The hero details of a base id, in a kind of view.
    virtual void cardInfoUpdateBaseInfo(Panel*, int, int) {}
    // The recruit reveal's nodes and follow-up panels: the one-card node's
    // hero and quality, the ten-card node's result; the hero details' share
    // mode, the soul pop-up's header (item id, count) and the result panel's
    // cards.
    virtual void revealSetCardBaseId(AnimateNode*, int) {}
    virtual void revealSetCardType(AnimateNode*, int) {}
    virtual void revealSetCardsData(AnimateNode*, const msg::RecruitRes&) {}
    virtual void cardInfoSetShareMode(Panel*) {}
    virtual void gachaSoulInitHeroHead(Panel*, int, int) {}
    virtual void gachaEndUpdataView(Panel*, const msg::RecruitRes&) {}
    virtual void showGachaTip(int) {}
    // The open recruit panel's tab.
    virtual void gachaClick(int) {}
    // The open hero panel: on its gear page, closed, its level-up hold stopped.
    virtual bool heroInfoIsEquipPanel() { return false; }
    virtual void heroInfoClickClose() {}
    virtual void heroInfoStopCardLevelUp() {}
    // The hero panel handed in: an own card (0 keeps the one shown) on the
    // page of a tab, as if its button were tapped; a gear slot's piece from
    // the cache.
    virtual void heroInfoShowCardOnTab(Panel*, uint64_t /*cardId*/, int /*tab*/) {}
    virtual void heroInfoLoadEquipFromCache(Panel*, int, uint64_t) {}
    // The star material list of an item (-1 keeps its item), shown.
    virtual void monEvoMaterialShowItem(Panel*, int /*itemId*/) {}
    // The hero exchange on a handbook entry.
    virtual void cardExchangeUpdateBaseInfo(Panel*, int) {}
    // The line-up editor on a team's slot.
    virtual void changeHeroSetTeamDataWithIdx(Panel*, int, int) {}
    // A share card's level-up form for a level.
    virtual void shareStarUpdateLayerRole(Panel*, unsigned) {}
};

CardScreens& cardScreens();
void setCardScreens(CardScreens* screens);

}  // namespace mainscreen
