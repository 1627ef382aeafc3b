/*
 * Shows one head in a big or a small variant, filled either from a unit's table row or from an
 * item's. The load methods pick the variant, set its pictures and keep the ids; the setters then
 * adjust single marks such as stars, level, death or count. A click reports the kept ids to the
 * listener and, with long touch on, opens the item details. Nodes must be bound before onCreate,
 * which builds the health and anger bars from two of them. Stars by card need an earlier load by
 * card id, and a level must be set after onEnter, which clears it.
 */
#include "HeroHeader.h"

#include <cstdio>

#include "GuiManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

// Counts above this show as "大量" (both variants).
constexpr int kHugeCount = 10000000;
// The small variant shows counts above this in units of ten thousand.
constexpr int kPlainSmallCount = 100000;
constexpr int kTenThousand = 10000;
// The one overlay type whose item row also yields a hero to preview; see loadDaoJuWithId and
// headTouchedAction.
constexpr unsigned int kHeroCardItem = 12;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

void picture(engine::Sprite* sprite, const std::string& name) {
    ui::showFrame(sprite, name);
}

std::string decimal(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// Both limits are exclusive and the division truncates. In the small variant 100000 stays
// "100000", 123456 becomes "12万" and 10000000 becomes "1000万"; 10000001 gives "大量" in either
// variant.
std::string countText(int count, bool big) {
    if (count > kHugeCount) {
        return "大量";
    }
    if (big || count <= kPlainSmallCount) {
        return decimal(count);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d万", count / kTenThousand);
    return text;
}

// No range check: the number goes straight into the file name, so 3 gives "HeroHeader_Star_3.png".
// Callers decide which counts have a picture.
std::string starPicture(int stars) {
    char text[48];
    std::snprintf(text, sizeof text, "HeroHeader_Star_%d.png", stars);
    return text;
}

// The shard overlay pictures of the item types that have one (big, small).
struct Overlay {
    unsigned int type;
    const char* big;
    const char* small;
};
constexpr Overlay kOverlays[] = {
    {12, "HH_bolizha_da.png", "HH_bolizha_xiao.png"},
    {15, "HH_bolizha_bao_da.png", "HH_bolizha_bao_xiao.png"},
    {21, "HH_bolizha_zhuang_da.png", "HH_bolizha_zhuang_xiao.png"},
    {26, "HH_bolizha_dao_da.png", "HH_bolizha_dao_xiao.png"},
};

ui::UiServices* services() {
    return GuiManager::instance()->getServices();
}

// A bar-type timer over a bar picture, from its left end, in the bars' holder.
engine::ProgressTimer* barOver(engine::Sprite* picture, engine::Layer* holder, float percentage) {
    if (picture == nullptr) {
        return nullptr;
    }
    engine::ProgressTimer* bar = engine::ProgressTimer::create(picture);
    if (bar == nullptr) {
        return nullptr;
    }
    // The caller owns this reference and must release it; it keeps the bar alive even when there
    // is no holder to add it to.
    bar->retain();
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    const engine::Vec2 at = picture->getPosition();
    // The bar is anchored at its left edge, so it starts half a width left of the picture's
    // position: a centred picture at x 100 and 80 wide puts the bar's left end at 60.
    bar->setPosition(at.x - picture->getContentSize().width * 0.5f, at.y);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // The plain picture would otherwise show at full length beneath the bar and hide the
    // percentage.
    picture->setVisible(false);
    if (holder != nullptr) {
        holder->addChild(bar);
    }
    bar->setPercentage(percentage);
    return bar;
}

// Hides the button and moves it to the parking place, storing its layout position in place for
// unpark.
void park(engine::ControlButton* button, engine::Vec2* place) {
    if (button == nullptr) {
        return;
    }
    button->setVisible(false);
    const engine::Vec2 parked(HeroHeader::kParkedAt, HeroHeader::kParkedAt);
    // A second call must not take the parking place for the layout's.
    if (button->getPosition() != parked) {
        *place = button->getPosition();
    }
    button->setPosition(parked);
}

void unpark(engine::ControlButton* button, const engine::Vec2& place) {
    if (button == nullptr) {
        return;
    }
    button->setVisible(true);
    // Only a button still at the parking place is moved back. One that was merely hidden, or has
    // been positioned since, keeps its position, so a place that was never stored is not applied
    // to it.
    if (button->getPosition() == engine::Vec2(HeroHeader::kParkedAt, HeroHeader::kParkedAt)) {
        button->setPosition(place);
    }
}

}  // namespace

HeroHeader::HeroHeader()
    : _members{"heroheader",
               {
                   ZOV_MEMBER("headerBtnBig", _headerBtnBig),   ZOV_MEMBER("headerBtnSmall", _headerBtnSmall),
                   ZOV_MEMBER("bigLayer", _bigLayer),           ZOV_MEMBER("iconSprite", _iconSprite),
                   ZOV_MEMBER("pinzhiSprite", _pinzhiSprite),   ZOV_MEMBER("lieWenSprite", _lieWenSprite),
                   ZOV_MEMBER("enhanceLevel", _enhanceLevel),   ZOV_MEMBER("starNumSp", _starNumSp),
                   ZOV_MEMBER("daojuLayer", _daojuLayer),       ZOV_MEMBER("numLabel", _numLabel),
                   ZOV_MEMBER("smartLayer", _smartLayer),       ZOV_MEMBER("iconSpriteS", _iconSpriteS),
                   ZOV_MEMBER("pinzhiSpriteS", _pinzhiSpriteS), ZOV_MEMBER("lieWenSpriteS", _lieWenSpriteS),
                   ZOV_MEMBER("enhanceLevelS", _enhanceLevelS), ZOV_MEMBER("daojuLayerS", _daojuLayerS),
                   ZOV_MEMBER("numLabelS", _numLabelS),         ZOV_MEMBER("levelBkgSprite", _levelBkgSprite),
                   ZOV_MEMBER("levelLabel", _levelLabel),       ZOV_MEMBER("m_pOnChiBi", _onChiBi),
                   ZOV_MEMBER("m_pDeathSp", _deathSp),          ZOV_MEMBER("m_HpAngerLayer", _hpAngerLayer),
                   ZOV_MEMBER("m_pHpFrame", _hpFrame),          ZOV_MEMBER("m_pHpSp", _hpSp),
                   ZOV_MEMBER("m_pAngerFrame", _angerFrame),    ZOV_MEMBER("m_pAngerSp", _angerSp),
                   ZOV_MEMBER("m_pCanChibi", _canChibi),        ZOV_MEMBER("m_pChibiBuff", _chibiBuff),
                   ZOV_MEMBER("m_pChibiBuffSp", _chibiBuffSp),  ZOV_MEMBER("emptyItem", _emptyItem),
               }} {}

// The two bars are created here rather than bound from the layout, so their references are given
// back separately from the bound nodes.
HeroHeader::~HeroHeader() {
    ui::releaseRetained(_hpBar);
    ui::releaseRetained(_angerBar);
}

bool HeroHeader::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HeroHeader::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &HeroHeader::buttonCallback);
    }
    return engine::ControlHandler();
}

// Declining the touch means the header claims none, and no move or end events follow for it;
// clicks reach it through the control buttons instead.
bool HeroHeader::ccTouchBegan(engine::Touch*) {
    return false;
}

void HeroHeader::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // Hides the level badge at each entry, so a level set before the header enters the scene is
    // lost and must be set afterwards.
    setHeadLevel(0);
}

void HeroHeader::onCreate() {
    CCBIPanel::onCreate();
    setShown(_onChiBi, false);
    setShown(_deathSp, false);
    // A repeated onCreate must give back the references of the earlier bars before the pointers
    // are overwritten, or they would leak.
    ui::releaseRetained(_hpBar);
    ui::releaseRetained(_angerBar);
    // Health starts full and anger empty. Both bars sit in the layer hidden just below, so nothing
    // shows until setHpAngerVisible(true).
    _hpBar = barOver(_hpSp, _hpAngerLayer, 100.0f);
    _angerBar = barOver(_angerSp, _hpAngerLayer, 0.0f);
    setShown(_hpAngerLayer, false);
    setShown(_starNumSp, false);
    setShown(_canChibi, false);
    setShown(_chibiBuff, false);
}

// Goes from the unit row to its quality row for the frame, and from the unit's picture name to a
// file: "abc" gives "abc.png" in the big variant and "abc_s.png" in the small one. Item-only nodes
// (count layer, shard overlay) are hidden in both variants, since the same header may have shown
// an item before.
void HeroHeader::loadHeadWithBaseId(unsigned int baseId, int, bool big) {
    setShown(_emptyItem, false);
    _loadedId = baseId;
    setShown(_lieWenSprite, false);
    setShown(_lieWenSpriteS, false);
    setShown(_daojuLayer, false);
    setShown(_daojuLayerS, false);
    const pb::unitdata_data& unit = tbx::unitdata(baseId);
    const pb::unitquality_quality& quality = tbx::unitquality(unit.quality());
    // The picture and frame show again after an empty item load hid them.
    if (big) {
        setShown(_bigLayer, true);
        setShown(_smartLayer, false);
        setShown(_iconSprite, true);
        setShown(_pinzhiSprite, true);
        picture(_iconSprite, unit.artres() + ".png");
        picture(_pinzhiSprite, quality.frame());
        // _shownSize follows the variant on show; without the layer it keeps its earlier value.
        if (_bigLayer != nullptr) {
            _shownSize = _bigLayer->getContentSize();
        }
    } else {
        setShown(_bigLayer, false);
        setShown(_smartLayer, true);
        setShown(_iconSpriteS, true);
        setShown(_pinzhiSpriteS, true);
        picture(_iconSpriteS, unit.artres() + "_s.png");
        picture(_pinzhiSpriteS, quality.frames());
        if (_smartLayer != nullptr) {
            _shownSize = _smartLayer->getContentSize();
        }
    }
}

// Resolves the card to its base id and then loads like any unit. Any nonzero useAssistCard is
// passed on as true. An unknown card returns before anything changes, so the header keeps its
// former picture and card id; on success the kept card id is what showHeadStar and the click
// report use.
void HeroHeader::loadHerdWithCardId(uint64_t cardId, int passedOn, bool big, int useAssistCard) {
    unsigned int baseId = 0;
    if (!services()->findCardBaseId(cardId, useAssistCard != 0, &baseId)) {
        return;
    }
    _cardId = cardId;
    loadHeadWithBaseId(baseId, passedOn, big);
}

void HeroHeader::loadDaoJuWithId(unsigned int itemId, int count, bool big) {
    setShown(_emptyItem, false);
    _loadedId = itemId;
    _isItem = true;
    _itemId = itemId;
    // Cleared first, so that a hero found by an earlier load cannot be previewed from this item;
    // only a hero card item sets it again below.
    _previewHeroId = 0;
    // An empty head (id 0) reads no row: the all-zero row is what it shows,
    // and a lookup of id 0 would only log a table miss.
    const pb::itemlistdata_data& item =
        itemId != 0 ? tbx::itemlistdata(itemId) : pb::itemlistdata_data::default_instance();
    const pb::itemlistquality_quality& quality =
        itemId != 0 ? tbx::itemlistquality(item.level()) : pb::itemlistquality_quality::default_instance();
    setShown(_lieWenSprite, false);
    setShown(_lieWenSpriteS, false);
    if (big) {
        setShown(_bigLayer, true);
        setShown(_smartLayer, false);
        setShown(_daojuLayer, true);
        setShown(_daojuLayerS, false);
        setShown(_iconSprite, true);
        setShown(_pinzhiSprite, true);
        if (itemId != 0) {
            picture(_iconSprite, item.itempic());
            picture(_pinzhiSprite, quality.framebig());
        }
        setText(_numLabel, countText(count, true));
        if (_bigLayer != nullptr) {
            _shownSize = _bigLayer->getContentSize();
        }
    } else {
        setShown(_bigLayer, false);
        setShown(_smartLayer, true);
        setShown(_daojuLayer, false);
        setShown(_daojuLayerS, true);
        setShown(_iconSpriteS, true);
        setShown(_pinzhiSpriteS, true);
        if (itemId != 0) {
            picture(_iconSpriteS, item.itempics());
            picture(_pinzhiSpriteS, quality.framesmall());
        }
        setText(_numLabelS, countText(count, false));
        if (_smartLayer != nullptr) {
            _shownSize = _smartLayer->getContentSize();
        }
    }
    // Overrides the showing done above, in both variants, so an empty head has no picture
    // whichever size was asked for. The count text is still written.
    if (itemId == 0) {
        for (engine::Node* node :
             {static_cast<engine::Node*>(_iconSprite), static_cast<engine::Node*>(_pinzhiSprite),
              static_cast<engine::Node*>(_iconSpriteS), static_cast<engine::Node*>(_pinzhiSpriteS),
              static_cast<engine::Node*>(_enhanceLevel), static_cast<engine::Node*>(_enhanceLevelS)}) {
            setShown(node, false);
        }
    }
    for (const Overlay& overlay : kOverlays) {
        if (overlay.type != item.type()) {
            continue;
        }
        // Both sizes get their picture, but only the overlay of the requested variant is shown. An
        // item of type 21 loaded small shows "HH_bolizha_zhuang_xiao.png".
        picture(_lieWenSprite, overlay.big);
        picture(_lieWenSpriteS, overlay.small);
        setShown(big ? _lieWenSprite : _lieWenSpriteS, true);
        if (overlay.type == kHeroCardItem) {
            _previewHeroId = item.id();
        }
        break;
    }
}

void HeroHeader::setNumsVisible(bool visible) {
    setShown(_numLabel, visible);
    setShown(_numLabelS, visible);
}

// Writes the text to both labels but shows at most one: level 3 with big set shows "+3" on the big
// label, while level 0 or below hides both.
void HeroHeader::setEnhanceLevel(int level, bool big) {
    setShown(_enhanceLevel, level > 0 && big);
    setShown(_enhanceLevelS, level > 0 && !big);
    const std::string text = "+" + decimal(level);
    setText(_enhanceLevel, text);
    setText(_enhanceLevelS, text);
}

// Zero means no level and hides badge and number together.
void HeroHeader::setHeadLevel(int level) {
    setShown(_levelBkgSprite, level != 0);
    setShown(_levelLabel, level != 0);
    setText(_levelLabel, decimal(level));
}

void HeroHeader::showHeadStar(bool shown) {
    if (!shown) {
        setShown(_starNumSp, false);
        return;
    }
    // Without a card id the count is 0, which falls outside the range 2 to 9 checked next, so a
    // header loaded only by base id or item id gets no star picture here.
    const int stars = _cardId != 0 ? services()->cardStarCount(_cardId) : 0;
    if (_starNumSp != nullptr && stars >= 2 && stars <= 9) {
        _starNumSp->setVisible(true);
        picture(_starNumSp, services()->starPictureName(stars));
    }
}

// Takes the count from the caller instead of the card. Fewer than two stars hides the sprite.
void HeroHeader::setHeadStar(int stars) {
    if (_starNumSp == nullptr) {
        return;
    }
    if (stars < 2) {
        _starNumSp->setVisible(false);
        return;
    }
    _starNumSp->setVisible(true);
    picture(_starNumSp, starPicture(stars));
}

// Unlike setHeadStar it has no lower limit: a count of 1 shows the sprite and asks for
// "HeroHeader_Star_1.png".
void HeroHeader::setHeaderStar(int stars) {
    if (_starNumSp == nullptr) {
        return;
    }
    _starNumSp->setVisible(true);
    picture(_starNumSp, starPicture(stars));
}

void HeroHeader::setHeaderOnChiBi(bool shown) {
    setShown(_onChiBi, shown);
}

void HeroHeader::setHeaderDeath(bool dead) {
    setShown(_deathSp, dead);
}

void HeroHeader::setHpAngerVisible(bool visible) {
    setShown(_hpAngerLayer, visible);
}

// The sense is inverted: the bound node is shown when can is false and hidden when it is true.
void HeroHeader::setCanChibi(bool can) {
    setShown(_canChibi, !can);
}

void HeroHeader::setChibiBuff(bool shown, const std::string& name) {
    setShown(_chibiBuff, shown);
    if (shown) {
        picture(_chibiBuffSp, name);
    }
}

// Hides both variants and the marks around them, leaving only the empty picture. A later load
// hides that picture and brings back its variant's layer, but the other marks stay hidden until
// their own setters show them.
void HeroHeader::showNoItem() {
    for (engine::Node* node :
         {static_cast<engine::Node*>(_bigLayer), static_cast<engine::Node*>(_smartLayer),
          static_cast<engine::Node*>(_deathSp), static_cast<engine::Node*>(_hpAngerLayer),
          static_cast<engine::Node*>(_levelBkgSprite), static_cast<engine::Node*>(_levelLabel),
          static_cast<engine::Node*>(_onChiBi), _chibiBuff, static_cast<engine::Node*>(_canChibi)}) {
        setShown(node, false);
    }
    setShown(_emptyItem, true);
}

// Reaches only buttons already bound, so call it once the layout is read. The flag is kept
// regardless and is what buttonCallback checks.
void HeroHeader::setButtonLongTouch(bool on) {
    for (engine::ControlButton* button : {_headerBtnBig, _headerBtnSmall}) {
        if (button != nullptr) {
            button->setLongTouchMode(on);
        }
    }
    _longTouch = on;
}

void HeroHeader::setButtonEnable(bool enable) {
    if (enable) {
        unpark(_headerBtnBig, _bigBtnPlace);
        unpark(_headerBtnSmall, _smallBtnPlace);
    } else {
        park(_headerBtnBig, &_bigBtnPlace);
        park(_headerBtnSmall, &_smallBtnPlace);
    }
}

// Hides the buttons without moving them, so setButtonEnable(true) makes them visible again where
// they stand.
void HeroHeader::hiddenBtns() {
    setShown(_headerBtnBig, false);
    setShown(_headerBtnSmall, false);
}

void HeroHeader::buttonCallback(engine::Ref*, unsigned) {
    // The listener may take the header off its list (and so free it).
    retain();
    if (_delegate != nullptr) {
        // The listener gets a copy, so the text stays intact for the whole call even if the
        // listener changes _extString meanwhile.
        const std::string text = _extString;
        // All three reports go out on each click. _loadedId is a unit's base id or an item id,
        // depending on the last load, and the third call adds the item flag.
        _delegate->heroHeaderWithIdx(static_cast<int>(_loadedId), text);
        _delegate->heroHeaderWithCardID(_cardId);
        _delegate->heroHeaderWithIdxAndItem(static_cast<int>(_loadedId), _isItem);
    }
    if (_longTouch) {
        showItemInfo();
    }
    // Must stay the last statement: this may drop the final reference, after which no member can
    // be touched.
    release();
}

// Does nothing unless the last item load was a hero card item. The card panel is filled and placed
// before it is pushed, and a panel that cannot be created ends the call quietly.
void HeroHeader::headTouchedAction() {
    if (_previewHeroId == 0) {
        return;
    }
    GuiManager* registry = GuiManager::instance();
    Panel* card = registry->createPanel("NewCard");
    if (card == nullptr) {
        return;
    }
    services()->prepareCardPreview(card, _previewHeroId);
    // Makes the anchor count for the position, so that the middle of the card and not its corner
    // lands on the centre: a visible size of 960 by 640 gives (480, 320).
    card->ignoreAnchorPointForPosition(false);
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    card->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    registry->pushPanel(card, false, nullptr);
}

void HeroHeader::showItemInfo() {
    GuiManager::instance()->addItemInfoPanel(_itemId);
}
