#pragma once
// The reusable head icon of a hero (by base id or by owned card id) or of an
// item (by item id with a count), built from its own layout "HeroHeader",
// which holds a big and a small variant; every load chooses one. It shows
// the picture, the quality frame, the shard overlay of hero-card and other
// shard items, the count, the enhance level, the level and the stars, the Dav
// Ozedi markers, and reports button clicks to a listener; with long touch on,
// each click (a tap, or every repeat of a held touch) also opens the item
// details. Pictures go through ui::showFrame, so a missing one is toasted and
// the load goes on. The card store is asked through ui::UiServices. Members
// that a layout lacks are skipped. Main thread only.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Layer;
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The listener of a header's clicks.
class HeroHeaderDelegate {
  public:
    virtual ~HeroHeaderDelegate() = default;
    // The loaded id and (a copy of) the header's extra string.
    virtual void heroHeaderWithIdx(int id, const std::string& text) = 0;
    virtual void heroHeaderWithCardID(uint64_t /*cardId*/) {}
    virtual void heroHeaderWithIdxAndItem(int /*id*/, bool /*isItem*/) {}
};

class HeroHeader : public CCBIPanel {
    ZOV_PANEL(HeroHeader, CCBIPanel)

  public:
    // Where a disabled button waits, far outside the screen.
    static constexpr float kParkedAt = 10000.0f;

    HeroHeader();
    ~HeroHeader() override;

    // Declines every touch, so touches go to the buttons.
    bool ccTouchBegan(engine::Touch* touch) override;
    // The panel base's enter, then refreshView and a hidden level.
    void onEnter() override;
    // Hides the markers, builds the HP bar (100 %) and the anger bar (0 %)
    // over their pictures and hides the bars' holder, the stars, the
    // cannot-join layer and the buff.
    void onCreate() override;
    void refreshView() override {}
    // The 30 member names when the header is the target; a node of the
    // wrong kind is stored as null.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback" for both buttons.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual unsigned int getItemId() const { return _itemId; }
    virtual void setItemId(unsigned int itemId) { _itemId = itemId; }
    virtual bool getIsTouchBeginFalse() const { return _isTouchBeginFalse; }
    virtual void setIsTouchBeginFalse(bool value) { _isTouchBeginFalse = value; }

    // --- loads (the last one decides what shows) -----------------------------
    // A hero by base id ("artRes.png" and the quality's big frame, or
    // "artRes_s.png" and the small frame). Counts, enhance labels, stars,
    // level, card id and the is-item flag stay as they were.
    void loadHeadWithBaseId(unsigned int baseId, int unused, bool big);
    // An owned card (with useAssistCard, the card store's assist card) as
    // its hero; the card id is kept. No such card changes nothing.
    void loadHerdWithCardId(uint64_t cardId, int passedOn, bool big, int useAssistCard);
    // An item with its count; item id 0 shows no picture, frame or enhance
    // level. Hero-card items (type 12) make a head touch open the hero.
    void loadDaoJuWithId(unsigned int itemId, int count, bool big);

    // --- display -------------------------------------------------------------
    void setNumsVisible(bool visible);
    // "+level" on the label of the variant, shown when the level is above 0.
    void setEnhanceLevel(int level, bool big);
    // The level and its background, hidden for 0.
    void setHeadLevel(int level);
    // The star strip of the loaded card for 2 to 9 stars; false hides it.
    void showHeadStar(bool show);
    // "HeroHeader_Star_N.png": setHeadStar hides the strip below 2 stars,
    // setHeaderStar shows it for any count.
    void setHeadStar(int stars);
    void setHeaderStar(int stars);
    void setExtString(const std::string& text) { _extString = text; }
    // The Dav Ozedi markers.
    void setHeaderOnChiBi(bool shown);
    void setHeaderDeath(bool dead);
    void setHpAngerVisible(bool visible);
    // The cannot-join layer shows when the hero cannot join.
    void setCanChibi(bool can);
    void setChibiBuff(bool shown, const std::string& picture);
    // Only the empty placeholder.
    void showNoItem();
    // The content size of the variant the last load showed.
    const engine::Size& getShowContentSize() const { return _shownSize; }
    // A bound member by its layout name (null when the layout lacks it).
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    // --- touch ---------------------------------------------------------------
    void setHeroHeaderDelegate(HeroHeaderDelegate* delegate) { _delegate = delegate; }
    // The engine buttons' long-touch mode (after 0.8 s a click every 0.05 s);
    // each click then also opens the item details.
    void setButtonLongTouch(bool on);
    // False hides both buttons and parks them far outside the screen; true
    // shows them back at the place they had before they were parked. A
    // button already parked keeps its remembered place.
    void setButtonEnable(bool enable);
    void hiddenBtns();
    // Both buttons' click: the listener hears the loaded id with the extra
    // string, the card id, and the loaded id with the is-item flag; then,
    // with long touch, the item details open.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Opens the hero of a hero-card item as a card preview ("NewCard", at
    // the centre of the visible screen); nothing for other loads.
    void headTouchedAction();
    // The item details of the item id (GuiManager::addItemInfoPanel).
    void showItemInfo();

  private:
    // Every bound node below is retained while bound.
    std::string _extString;
    HeroHeaderDelegate* _delegate = nullptr;  // not owned
    unsigned int _loadedId = 0;
    uint64_t _cardId = 0;
    engine::ControlButton* _headerBtnBig = nullptr;
    engine::ControlButton* _headerBtnSmall = nullptr;
    unsigned int _previewHeroId = 0;
    engine::Layer* _bigLayer = nullptr;
    engine::Sprite* _iconSprite = nullptr;
    engine::Sprite* _pinzhiSprite = nullptr;
    engine::Sprite* _lieWenSprite = nullptr;
    engine::LabelTTF* _enhanceLevel = nullptr;
    engine::Sprite* _starNumSp = nullptr;
    engine::Layer* _daojuLayer = nullptr;
    engine::LabelTTF* _numLabel = nullptr;
    engine::Layer* _smartLayer = nullptr;
    engine::Sprite* _iconSpriteS = nullptr;
    engine::Sprite* _pinzhiSpriteS = nullptr;
    engine::Sprite* _lieWenSpriteS = nullptr;
    engine::LabelTTF* _enhanceLevelS = nullptr;
    engine::Layer* _daojuLayerS = nullptr;
    engine::LabelTTF* _numLabelS = nullptr;
    engine::Sprite* _levelBkgSprite = nullptr;
    engine::LabelTTF* _levelLabel = nullptr;
    engine::Sprite* _onChiBi = nullptr;
    engine::Sprite* _deathSp = nullptr;
    engine::Layer* _hpAngerLayer = nullptr;
    engine::Sprite* _hpFrame = nullptr;
    engine::Sprite* _hpSp = nullptr;
    engine::Sprite* _angerFrame = nullptr;
    engine::Sprite* _angerSp = nullptr;
    engine::Layer* _canChibi = nullptr;
    engine::Node* _chibiBuff = nullptr;
    engine::Sprite* _chibiBuffSp = nullptr;
    engine::Size _shownSize;
    bool _longTouch = false;
    unsigned int _itemId = 0;
    bool _isItem = false;
    bool _isTouchBeginFalse = true;
    engine::ProgressTimer* _hpBar = nullptr;     // retained
    engine::ProgressTimer* _angerBar = nullptr;  // retained
    engine::Sprite* _emptyItem = nullptr;
    // Where each button stood before it was parked.
    engine::Vec2 _bigBtnPlace;
    engine::Vec2 _smallBtnPlace;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
