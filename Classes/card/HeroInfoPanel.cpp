/*
 * Draws a hero's details over six pages and handles the panel's buttons, swipes and signals. For
 * an own card, updateBaseInfo with an id sets MyId, reads the card from the store and redraws; for
 * a card given as a raw record, updateHeroInfo fills viewCard, draws it through the same code and
 * then hides the controls meant for own cards. Page presses pass through buttonCallback, which
 * checks unlocks, switches the page and redraws. onEnter connects the signals that lead back to
 * these redraws and onExit drops them. MyId, viewMode, currentPage and scrollCards are the state
 * these paths share.
 */
#include "HeroInfoPanel.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardCmds.h"
#include "CardPanels.h"
#include "CardQueries.h"
#include "CardTeamManager.h"
#include "CardUiServices.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "EquipTips.h"
#include "EquipmentPanel.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "JinjieHint.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "MonEvoMainPanel.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "MonsterUpgrade.h"
#include "NetErrorManager.h"
#include "NumberCast.h"
#include "Package.h"
#include "PanelCacheData.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TopUILayerBase.h"
#include "TreasureInfoPanel.h"
#include "UnitArrowLayer.h"
#include "UpgradeDirectly.h"
#include "YiJianBuQuanConfirm.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "feature.pb.h"
#include "gamedata.h"
#include "itemlistNewZb.pb.h"
#include "itemlistquality.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "relationInfoLayer.h"
#include "skillbody.pb.h"
#include "skilldata.pb.h"
#include "unitdata.pb.h"
#include "unitzb.pb.h"
#include "vipRight_base.pb.h"
#include "vipRight_funcOn.pb.h"

namespace {

// onCreate puts this tag on the bond layer and getRelationLayer finds the layer by it. If the two
// differed, updateRelationInfo would quietly do nothing.
constexpr int kRelationTag = 1;
constexpr int kPortraitArrowsTag = 999;
constexpr float kPortraitArrowsAt = 10.0f;
constexpr int kEffectZ = 100;
constexpr float kTreasureEffectOffset = 58.0f;
// One more than the panel has treasure cells: the view record has room for four worn treasures,
// while three are drawn.
constexpr size_t kWornTreasurePlaces = 4;
// Has to match the number of star sprites bound in the constructor, since drawStars uses counts up
// to this value as indexes into stars.
constexpr uint32_t kStarSprites = 5;
constexpr const char* kEffect = "E_equiplight";
constexpr const char* kArrow = "UI_heroarrow";
constexpr const char* kFillGlow = "UI_oneclick_evolution";
constexpr const char* kLevelUpEffect = "UI_levelup";
// Shared by the gearAdvanced handler that starts the timeline and by
// completedAnimationSequenceNamed, which waits for its end to open the hint.
constexpr const char* kAdvanceTimeline = "jinjie";
// Wait types of the requests this panel raises.
constexpr int kAdvanceWait = 10;

// Checked like printf: each call's values must match its pattern.
__attribute__((format(printf, 1, 2))) std::string printed(const char* pattern, ...) {
    char text[64];
    va_list values;
    va_start(values, pattern);
    std::vsnprintf(text, sizeof text, pattern, values);
    va_end(values);
    return text;
}

// Unlike printed, this has no compile-time check of its pattern. A pattern has to take exactly one
// double; "+%.2f%%" with 3.5 gives "+3.50%".
std::string printedReal(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

SceneMainCharacter* player() {
    return getMainCharacter();
}

// The silent test, used while drawing. A missing main character counts as locked.
bool unlocked(UnLockFunType feature) {
    SceneMainCharacter* character = player();
    return character != nullptr && character->funIsUnlock(feature);
}

// The test for a press: it goes through the character's call that also gives the player a notice.
// Don't use it in drawing code, which runs again on many signals.
bool unlockedWithNotice(UnLockFunType feature) {
    SceneMainCharacter* character = player();
    return character != nullptr && character->funUnlockWithNotice(feature);
}

void errorCode(int code) {
    notifymanager::instance()->showMsgErrorCode(code, "", notifymanager::Notify2, 0.0f);
}

// The facts are a local copy, so the pointer handed to the package holds for the length of this
// call. A card without facts can't advance.
bool canAdvance(uint64_t cardId) {
    const std::optional<item::CardFacts> card = item::cardQueries().card(cardId);
    return card && Package::instance()->levelupXZB(&*card);
}

uint32_t vipLevel() {
    const SceneMainCharacter* character = player();
    return character != nullptr ? character->getUserVipLevel() : 0;
}

// Gives 0 while the main data is missing. As a rank is then never below the cap,
// yiJianBuQuanAction hides the fill button in that state.
uint32_t fillCap() {
    const SceneMainCharacter* character = player();
    const Cmd::CharacterMainData* data = character != nullptr ? character->GetMainData() : nullptr;
    return data != nullptr ? data->buQuanEquipLv : 0;
}

uint32_t fillVipLevel() {
    return tbx::vipRight_funcOn(UpgradeDirectly::kCompletionVipRow).unlockviplevel();
}

// A sender that is null or not a node gives -1, so callers can switch on the result without a
// check of their own.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

// The card belongs to the store; callers here test for null and must not delete it.
MonsterCard* stored(uint64_t id) {
    return MonsterCardManager::instance()->getCardById(id);
}

}  // namespace

// The layout counts pages, gear frames and stars from 1 and the arrays count from 0, so page n is
// infoPages[n - 1]. The treasure layers are the exception, as their names already start at 0. Much
// of the code below depends on these positions.
HeroInfoPanel::HeroInfoPanel()
    : _members{"HeroInfoPanel.cpp",
               {ZOV_MEMBER("infoPageBtn1", infoPageBtn1),
                ZOV_MEMBER("infoPageBtn3", infoPageBtn3),
                ZOV_MEMBER("infoPageBtn4", infoPageBtn4),
                ZOV_MEMBER("m_pStarUpBtn", m_pStarUpBtn),
                ZOV_MEMBER("m_pLevelUpPageBtn", m_pLevelUpPageBtn),
                ZOV_MEMBER("infoPage1", infoPages[0]),
                ZOV_MEMBER("infoPage2", infoPages[1]),
                ZOV_MEMBER("infoPage3", infoPages[2]),
                ZOV_MEMBER("infoPage4", infoPages[3]),
                ZOV_MEMBER("infoPage5", infoPages[4]),
                ZOV_MEMBER("infoPage6", infoPages[5]),
                ZOV_MEMBER("equipFrame1", equipFrames[0]),
                ZOV_MEMBER("equipFrame2", equipFrames[1]),
                ZOV_MEMBER("equipFrame3", equipFrames[2]),
                ZOV_MEMBER("equipFrame4", equipFrames[3]),
                ZOV_MEMBER("equipFrame5", equipFrames[4]),
                ZOV_MEMBER("equipFrame6", equipFrames[5]),
                ZOV_MEMBER("generalSprite", generalSprite),
                ZOV_MEMBER("topIcon", topIcon),
                ZOV_MEMBER("monsterName", monsterName),
                ZOV_MEMBER("ziZhi", ziZhi),
                ZOV_MEMBER("countryImg", countryImg),
                ZOV_MEMBER("mLevel", mLevel),
                ZOV_MEMBER("mHp", mHp),
                ZOV_MEMBER("mAttack", mAttack),
                ZOV_MEMBER("mDefence", mDefence),
                ZOV_MEMBER("mCrit", mCrit),
                ZOV_MEMBER("mToughness", mToughness),
                ZOV_MEMBER("mSidestep", mSidestep),
                ZOV_MEMBER("mHitRate", mHitRate),
                ZOV_MEMBER("equipAttack", equipAttack),
                ZOV_MEMBER("equipHp", equipHp),
                ZOV_MEMBER("equipDefence", equipDefence),
                ZOV_MEMBER("equipCrit", equipCrit),
                ZOV_MEMBER("equipToughness", equipToughness),
                ZOV_MEMBER("equipHitRate", equipHitRate),
                ZOV_MEMBER("equipSidestep", equipSidestep),
                ZOV_MEMBER("attckTimes", attckTimes),
                ZOV_MEMBER("fightPoint", fightPoint),
                ZOV_MEMBER("oneStar", stars[0]),
                ZOV_MEMBER("twoStar", stars[1]),
                ZOV_MEMBER("threeStar", stars[2]),
                ZOV_MEMBER("fourStar", stars[3]),
                ZOV_MEMBER("fiveStar", stars[4]),
                ZOV_MEMBER("tooManyStar", tooManyStar),
                ZOV_MEMBER("skillDesc", skillDesc),
                ZOV_MEMBER("m_pSkillAngerLabel", m_pSkillAngerLabel),
                ZOV_MEMBER("m_pSkillAngerNumLabel", m_pSkillAngerNumLabel),
                ZOV_MEMBER("teamSkillDesc", teamSkillDesc),
                ZOV_MEMBER("quickEquip", quickEquip),
                ZOV_MEMBER("colorLayerFrame", colorLayerFrame),
                ZOV_MEMBER("m_pTreasureLayer0", treasureLayers[0]),
                ZOV_MEMBER("m_pTreasureLayer1", treasureLayers[1]),
                ZOV_MEMBER("m_pTreasureLayer2", treasureLayers[2]),
                ZOV_MEMBER("m_pJinJieBtn", m_pJinJieBtn),
                ZOV_MEMBER("m_pJinJieBtnLabel", m_pJinJieBtnLabel),
                ZOV_MEMBER("m_pJinJieNum", m_pJinJieNum),
                ZOV_MEMBER("buQuanBtn", buQuanBtn),
                ZOV_MEMBER("buquanLbl", buquanLbl),
                ZOV_MEMBER("m_TreasureBtnTip", m_TreasureBtnTip),
                ZOV_MEMBER("m_pEquipBtnTip", m_pEquipBtnTip),
                ZOV_MEMBER("ableEvoImg", ableEvoImg),
                ZOV_MEMBER("m_pLeftNode", m_pLeftNode),
                ZOV_MEMBER("m_pRightNode", m_pRightNode)}} {}

// The cells and the two sub-pages were retained when stored, so their references are given back
// here. viewCard is a plain object made by updateHeroInfo and owned by the panel; deleting it is
// harmless when no card was ever viewed.
HeroInfoPanel::~HeroInfoPanel() {
    for (EquipTipsCell*& cell : gearCells) {
        ui::releaseRetained(cell);
    }
    for (HeroInfoTreasureCell*& cell : treasureCells) {
        ui::releaseRetained(cell);
    }
    ui::releaseRetained(ShengXingPanel);
    ui::releaseRetained(_levelUp);
    delete viewCard;
}

bool HeroInfoPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HeroInfoPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &HeroInfoPanel::buttonCallback);
        }
        if (selectorName == "clickClose") {
            // clickClose takes an int event where the handler type passes an unsigned one, hence
            // the lambda with a cast in place of controlHandler.
            return
                [this](engine::Ref* sender, unsigned event) { clickClose(sender, static_cast<int>(event)); };
        }
        if (selectorName == "clickLock") {
            return engine::controlHandler(this, &HeroInfoPanel::clickLock);
        }
        if (selectorName == "clickUpgrade") {
            return engine::controlHandler(this, &HeroInfoPanel::clickUpgrade);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

engine::CallFuncHandler HeroInfoPanel::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    // Lets a timeline of the layout ask for a redraw while it is still running; the hint that
    // follows an advancement waits for the timeline's end instead.
    if (target == this && selectorName == "jinjieCallBack") {
        return [this](engine::Node*) { refreshBaseInfo(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

// Builds the parts that the layout has no nodes for: gear cells, bond layer, level-up page,
// treasure cells, side arrows and the fill glow. A missing layout node skips its part, so later
// code has to expect null cells.
void HeroInfoPanel::onCreate() {
    CCBIPanel::onCreate();
    for (size_t slot = 0; slot < gearCells.size(); ++slot) {
        engine::Sprite* frame = equipFrames[slot];
        EquipTipsCell* cell = frame != nullptr ? ZovGuiManager::createPanelOnly<EquipTipsCell>() : nullptr;
        if (cell == nullptr) {
            continue;
        }
        // The panel holds its own reference besides the parent's, so gearCells stays valid until
        // the destructor even if the cell is taken off its frame.
        ui::setRetained(gearCells[slot], cell);
        // With the anchor in the middle and counted for the position, the cell sits centred: a
        // frame of 100 by 80 puts it at (50, 40).
        cell->ignoreAnchorPointForPosition(false);
        cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = frame->getContentSize();
        cell->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        cell->setDelegate(this);
        frame->addChild(cell);
    }
    if (engine::Node* bonds = infoPages[3]) {
        if (relationInfoLayer* layer = ZovGuiManager::createPanelOnly<relationInfoLayer>()) {
            layer->setTag(kRelationTag);
            bonds->addChild(layer);
        }
    }
    if (infoPages[4] != nullptr) {
        if (HeroInfoLevelUp* layer = ZovGuiManager::createPanelOnly<HeroInfoLevelUp>()) {
            ui::setRetained(_levelUp, layer);
            infoPages[4]->addChild(layer);
        }
    }
    // Treasure cells hang on the third page, not on the layout's layers. A layer serves as a
    // marker: its position is copied and it is hidden, but showTreasureItemEffects still reads
    // that position later, so it must not be removed.
    for (size_t slot = 0; slot < treasureCells.size(); ++slot) {
        engine::Node* place = treasureLayers[slot];
        HeroInfoTreasureCell* cell =
            infoPages[2] != nullptr ? ZovGuiManager::createPanelOnly<HeroInfoTreasureCell>() : nullptr;
        if (cell == nullptr) {
            continue;
        }
        ui::setRetained(treasureCells[slot], cell);
        if (place != nullptr) {
            cell->setPosition(place->getPosition());
            place->setVisible(false);
        }
        cell->setDelegate(this);
        infoPages[2]->addChild(cell);
    }
    AnimateActionManager* animations = AnimateActionManager::instance();
    for (engine::Node* side : {m_pLeftNode, m_pRightNode}) {
        if (side == nullptr) {
            continue;
        }
        if (AnimateNode* arrow = animations->createAnimateNode(kArrow)) {
            // One arrow drawing serves both sides; the left one is mirrored.
            if (side == m_pLeftNode) {
                arrow->setScaleX(-1.0f);
            }
            side->addChild(arrow);
        }
    }
    // The resting place is taken before a swipe can move the portrait. ccTouchMoved measures from
    // it, and a swipe that leads nowhere returns to it.
    if (topIcon != nullptr) {
        portraitHomePoint = topIcon->getPosition();
    }
    showPage(1);
    // The label is tested first, so no glow is created without a place to hang it, and fillGlow
    // then keeps the value it had.
    if (buquanLbl != nullptr && (fillGlow = animations->createAnimateNode(kFillGlow)) != nullptr) {
        // The glow is shown and hidden on every drawing for the panel's whole
        // life: it must not leave when its timeline ends.
        fillGlow->setAnimateAutoRemove(false);
        const engine::Size size = buquanLbl->getContentSize();
        fillGlow->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        buquanLbl->addChild(fillGlow);
    }
}

// --- showing a card ------------------------------------------------------------

void HeroInfoPanel::updateBaseInfo(uint64_t cardId, bool viewFlag) {
    // Shows an own card by id. Id 0 leaves the panel untouched, which refreshBaseInfo relies on
    // before a card has been chosen. The steps below have an order: MyId and MyBaseId come first
    // because the drawing reads them, and the arrows come last because they need the list, MyId
    // and the view mode.
    if (cardId == 0) {
        return;
    }
    MonsterCardManager* cards = MonsterCardManager::instance();
    // The swipe list is built with the first card shown and kept from then on, so the order
    // doesn't shift while the player swipes. The shown card goes in first, then up to four
    // positions from each of two teams; addCardToScrollVector drops repeats and empty positions.
    if (scrollCards.empty()) {
        addCardToScrollVector(cardId);
        CardTeamManager* teams = CardTeamManager::instance();
        for (int team = 0; team < 2; ++team) {
            const card::SingleTeamInfo* info = teams->getCardTeamInfo(team);
            for (int position = 0; info != nullptr && position < 4 && position < info->card_id_size();
                 ++position) {
                addCardToScrollVector(info->card_id(position));
            }
        }
        // Sorts by level, highest first; a card gone from the store counts as level 0. Being
        // stable, the sort keeps equal levels in the order they were added: a shown card of level
        // 10 followed by team cards of 30 and 10 ends up as 30, shown card, 10.
        std::stable_sort(scrollCards.begin(), scrollCards.end(), [](uint64_t a, uint64_t b) {
            const MonsterCard* left = stored(a);
            const MonsterCard* right = stored(b);
            return (left != nullptr ? left->getLevel() : 0) > (right != nullptr ? right->getLevel() : 0);
        });
    }
    // Set ahead of the drawing, since yiJianBuQuanAction looks the card up by MyId and not by the
    // pointer it was drawn from.
    MyId = cardId;
    if (_levelUp != nullptr) {
        _levelUp->setCardThisId(cardId);
    }
    remember("cardId", std::to_string(cardId));
    MonsterCard* card = cards->getCardById(cardId);
    // Base id 0 stands for a card that isn't in the store; yiJianBuQuanAction leaves the fill
    // button alone in that case.
    MyBaseId = card != nullptr ? card->getBaseId() : 0;

    ui::setShown(m_TreasureBtnTip,
                 unlocked(UNLOCK_EQUIPMENT) && Package::instance()->checkHeroHaveCanEquip(cardId));
    ui::setShown(ableEvoImg, unlocked(UNLOCK_HERO_STARUP) && cards->ableToEvo(cardId));
    // The gear point lights up when the card can advance or when at least one gear slot has status
    // 1 or 2.
    bool gearPoint = canAdvance(cardId);
    for (const stGridXZBData& slot : Package::instance()->getXZBAllPosData(cardId)) {
        const int status = Package::getXZBStatus(slot);
        gearPoint = gearPoint || status == 1 || status == 2;
    }
    ui::setShown(m_pEquipBtnTip, gearPoint);

    if (card != nullptr) {
        updateBaseInfo(card);
    }
    // Has to be set before updateArrows at the end, which hides both arrows in view mode.
    viewMode = viewFlag;
    // Comes after MyBaseId is set, because updateEquip passes that id on to the scripts.
    fillSlots(cardId);
    if (viewMode) {
        ui::setShown(quickEquip, false);
        ui::setShown(colorLayerFrame, true);
        const std::vector<stObjectData> treasures = Package::instance()->getCardInfo(cardId);
        // Writes the base ids of the worn treasures into the record copy, behind the card data. An
        // entry takes 24 bytes, the size updateHeroInfo reads, so place 2 starts at kSize + 48.
        // Just the first four bytes of an entry are replaced, and an empty place is left as it
        // was.
        for (size_t place = 0; place < kWornTreasurePlaces && place < treasures.size(); ++place) {
            if (const zObject* item = treasures[place].equip) {
                Zov::RecordWriter out(4);
                out.u32(0, item->baseid());
                std::copy(out.data().begin(), out.data().end(),
                          viewRecord.begin() + static_cast<long>(Cmd::CardData::kSize + place * 24));
            }
        }
    } else {
        // Both swipe cursors follow the card now shown, so the next swipe or arrow check starts
        // from it.
        MyId = cardId;
        ScrollId = cardId;
        CheckScrollId = cardId;
        ui::setShown(quickEquip, false);
    }
    // sendMsgToGetEvoData takes no card id, so the store has to be told which card is meant before
    // the request goes out.
    cards->setEvolvingId(cardId);
    if (ShengXingPanel != nullptr) {
        cards->sendMsgToGetEvoData();
        ShengXingPanel->updateCardBaseInfo();
    }
    updateArrows();
}

// Draws the parts that depend on the card itself, be it an own card or viewCard. It sets neither
// MyId nor viewMode; the callers do. It may also show controls that a viewed card must not have,
// which is why updateHeroInfo hides them after this returns.
void HeroInfoPanel::updateBaseInfo(MonsterCard* card) {
    if (card == nullptr) {
        return;
    }
    const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
    applyLockImages();
    ui::setShown(colorLayerFrame, false);
    ui::setText(ziZhi, "资质:" + std::to_string(row.naturalgift()));
    static const char* const kCountries[] = {"guojia_qun.png", "guojia_wei.png", "guojia_wu.png",
                                             "guojia_shu.png"};
    const uint32_t country = row.nationality();
    // Nations 0 to 3 index the table, so 2 shows "guojia_wu.png". Value 4 has no flag, and the one
    // left from the previous card is hidden.
    if (country < 4) {
        ui::showFrame(countryImg, kCountries[country]);
        ui::setShown(countryImg, true);
    } else if (country == 4) {
        ui::setShown(countryImg, false);
    }
    ui::setText(monsterName, row.name());
    const pb::itemlistquality_quality& quality = tbx::itemlistquality(row.quality());
    ui::setQualityColours(monsterName, quality.txtcolour(), quality.miaobiancolour());
    drawAdvancement(card);
    // Redraws come from many signals, so the flag limits the greeting to the first card drawn.
    // Swiping to another card does not play it again.
    if (!voicePlayed) {
        card::CardUiServices& services = card::cardUiServices();
        services.playVoice(services.defaultVoiceId(card->getBaseId()));
        voicePlayed = true;
    }
    drawSkill(card, row);
    // Without a leader skill the text is set to empty, or the previous card's description would
    // stay.
    ui::setText(teamSkillDesc,
                row.leaderskill() != 0 ? tbx::skilldata(row.leaderskill()).desc() : std::string());

    ui::setText(mLevel, printed("%u", card->getLevel()));
    ui::setText(mHp, printed("%u", card->getMainHp()));
    ui::setText(mAttack, printed("%u", card->getMainAtk()));
    ui::setText(mDefence, printed("%u", card->getMainDef()));
    // Here the sign is appended after printing, while other lines use "%%" in the pattern; 12.5
    // reads "12.50%" both ways.
    ui::setText(mCrit, printedReal("%.2f", card->getCritical()) + "%");
    ui::setText(mSidestep, printedReal("%.2f", card->getDodge()) + "%");
    ui::setText(mHitRate, printedReal("%.2f", card->getAcc()) + "%");
    ui::setText(mToughness, printedReal("%.2f%%", card->getTough()));
    ui::setText(equipHp, printed("+%u", card->getmaxhpEquip()));
    ui::setText(equipAttack, printed("+%u", card->getattackEquip()));
    ui::setText(equipDefence, printed("+%u", card->getdefendEquip()));
    ui::setText(equipCrit, printedReal("+%.2f%%", card->getcriticalEquip()));
    ui::setText(equipHitRate, printedReal("+%.2f%%", card->getaccEquip()));
    ui::setText(equipSidestep, printedReal("+%.2f%%", card->getdodgeEquip()));
    ui::setText(equipToughness, printedReal("+%.2f%%", card->gettoughEquip()));
    ui::setText(fightPoint, printed("%u", card->getFightingCapacity()));
    ui::setText(attckTimes, printed("%u", row.attcktimes()));
    drawStars(card->getStar());
    ui::showFrame(topIcon, row.artres() + "_DT.png");
    drawPortrait(card, row);
    updateRelationInfo(card->getBaseId());
    yiJianBuQuanAction();
}

// Hides the advance button at the unit's highest rank and otherwise shows it in its bright or grey
// look. The grey button can still be pressed: buttonCallback tests canAdvance again and answers
// with an error code.
void HeroInfoPanel::drawAdvancement(const MonsterCard* card) {
    const uint32_t level = card->getEquipLevel();
    const bool atTop = level == tbx::unitzb(card->getBaseId()).max();
    ui::setShown(m_pJinJieBtn, !atTop);
    ui::setShown(m_pJinJieBtnLabel, !atTop);
    const bool advance = canAdvance(card->getThisId());
    const char* look = advance ? "jinjie_putong.png" : "jinjie_dis.png";
    setButtonImages(m_pJinJieBtn, "m_pJinJieBtn", look, look);
    if (advance) {
        // Runs on each drawing while the card can advance, not just when that becomes true, so the
        // script has to cope with repeats.
        LuaHandleMsg::executeLuaScript(kCanAdvanceEvent);
    }
    // Rank 0 has no number to show. Returning here also keeps the colour lookup below to ranks
    // from 1 up.
    if (level == 0) {
        ui::setShown(m_pJinJieNum, false);
        return;
    }
    ui::setShown(m_pJinJieNum, true);
    ui::setText(m_pJinJieNum, printed("+%u阶", level));
    // Colours change at even ranks: rank 1 uses row 1, ranks 2 and 3 use row 2, ranks 4 and 5 use
    // row 3.
    ui::setQualityColours(m_pJinJieNum, tbx::itemlistquality(level / 2 + 1).txtcolour(), std::string());
}

// The row lists pairs of star threshold and skill id. The walk doesn't stop at the first match, so
// the last entry the card's stars reach wins, and the table has to list thresholds in rising
// order. With "0,101;3,102" a card of 2 stars shows skill 101 and one of 4 stars shows 102.
void HeroInfoPanel::drawSkill(const MonsterCard* card, const pb::unitdata_data& row) {
    const auto none = [this] {
        ui::setText(skillDesc, "无技能");
        ui::setShown(m_pSkillAngerNumLabel, false);
        ui::setText(m_pSkillAngerLabel, "无");
    };
    // Starts from the "no skill" look, so a card that reaches no threshold doesn't keep the text
    // of the one before it.
    none();
    // An entry of fewer than two parts is skipped: the rest of the card is
    // still drawn, so no part of the previous card stays on screen.
    for (const std::vector<std::string>& parts : tbx::listEntries(row.updateskill(), ";", ",")) {
        if (parts.size() < 2) {
            continue;
        }
        const uint32_t threshold = tbx::itemUnsigned(parts[0]);
        if (threshold > card->getStar()) {
            continue;
        }
        const unsigned skillId = tbx::itemUnsigned(parts[1]);
        const pb::skillbody_body& skill = tbx::skillbody(skillId);
        // A reached entry without a usable skill takes back what an earlier entry has drawn, in
        // keeping with the rule that the last reached entry counts.
        if (skillId == 0 || skill.desc().empty()) {
            none();
            continue;
        }
        ui::setText(skillDesc, skill.desc());
        ui::setShown(m_pSkillAngerNumLabel, true);
        ui::setText(m_pSkillAngerNumLabel, printed("%u", skill.angercost()));
        // The cost stands in a label of its own; the run of spaces leaves the gap for it.
        ui::setText(m_pSkillAngerLabel, "需要消耗     点怒气");
    }
}

// Clears both star displays first, since the count may have dropped or crossed the limit since the
// last card. Three stars light the first three sprites, five light the whole row, and six or more
// are shown by a single picture.
void HeroInfoPanel::drawStars(uint32_t count) {
    for (engine::Sprite* star : stars) {
        ui::setShown(star, false);
    }
    ui::setShown(tooManyStar, false);
    // Besides choosing the look, this return keeps the index in the loop below inside the stars
    // array.
    if (count > kStarSprites) {
        ui::showFrame(tooManyStar, MonsterCardManager::getResByStarNum(static_cast<int>(count)));
        ui::setShown(tooManyStar, true);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        ui::setShown(stars[i], true);
    }
}

// Replaces the portrait with that of the given card. Arrows and feature icon are children of the
// portrait node, so removing it takes them along.
void HeroInfoPanel::drawPortrait(const MonsterCard* card, const pb::unitdata_data& row) {
    if (portraitNode != nullptr) {
        portraitNode->removeFromParentAndCleanup(true);
        portraitNode = nullptr;
    }
    // The icon left with the old portrait, so the pointer has to be cleared before one of the
    // returns below is taken.
    featureIcon = nullptr;
    if (generalSprite == nullptr) {
        return;
    }
    portraitNode = AnimateActionManager::instance()->createAnimateNode(row.artres().c_str());
    // The present eye is read so that x and y stay as they are. z is set to a fixed value and not
    // negated, so drawing again gives the same view instead of flipping it back.
    const engine::Node::CameraEye eye = generalSprite->getCameraEye();
    generalSprite->setCameraEye(eye.x, eye.y, -1.0f);
    if (portraitNode == nullptr) {
        return;
    }
    generalSprite->addChild(portraitNode);
    // The hero's attack directions, as its unit shows them in battle.
    if (engine::Node* old = portraitNode->getChildByTag(kPortraitArrowsTag)) {
        old->removeFromParentAndCleanup(true);
    }
    if (UnitArrowLayer* arrows = UnitArrowLayer::create(UnitArrowLayer::kPlayerUnit)) {
        arrows->setArrowDir(static_cast<int>(row.actiontype()));
        arrows->setContentSize(DataPool::instance()->getTileSize());
        arrows->ignoreAnchorPointForPosition(false);
        arrows->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        arrows->setPosition(engine::Vec2(kPortraitArrowsAt, kPortraitArrowsAt));
        arrows->setTag(kPortraitArrowsTag);
        portraitNode->addChild(arrows);
    }
    if (row.feature() != 0) {
        engine::Sprite* icon = engine::Sprite::create();
        if (icon != nullptr) {
            ui::showFrame(icon, tbx::feature(row.feature()).featureicon());
            const engine::Size node = portraitNode->getContentSize();
            const engine::Size size = icon->getContentSize();
            // Places the icon below the portrait's lower edge, left of the middle. With a portrait
            // 200 wide and an icon of 40 by 30, x is 100 - 40 + 10 = 70 and y is -15 - 10 = -25.
            icon->setPosition(engine::Vec2(node.width / 2 - size.width + 10.0f, -size.height / 2 - 10.0f));
            icon->setScaleX(-1.0f);
            // The icon is created even while the feature is locked and just hidden; it appears
            // once the card's stars reach the row's value.
            icon->setVisible(card->getStar() >= row.featureunlock());
            portraitNode->addChild(icon);
            featureIcon = icon;
        }
    }
}

// Passes false for the view flag, so with an own card set this brings the panel back to own-card
// mode. If MyId is still 0, as when nothing but updateHeroInfo has run, the call returns early and
// the viewed card stays.
void HeroInfoPanel::refreshBaseInfo() {
    updateBaseInfo(MyId, false);
}

// Imitates a press with a temporary button that carries the tag, so code and player go through the
// same lock test, unlock notices and redraw in buttonCallback.
void HeroInfoPanel::pressButton(int tag) {
    engine::ControlButton* button = engine::ControlButton::create();
    if (button == nullptr) {
        return;
    }
    button->setTag(tag);
    buttonCallback(button, 1);
}

// The card comes first: the press redraws by MyId and would otherwise act on the previous card. Id
// 0 keeps the present one.
void HeroInfoPanel::showCardOnTab(uint64_t cardId, int tab) {
    if (cardId != 0) {
        updateBaseInfo(cardId, false);
    }
    pressButton(tab);
}

void HeroInfoPanel::backFromTreasureTo(int tab, bool redraw) {
    setBackFromTreasure(true);
    if (redraw) {
        refreshBaseInfo();
    }
    pressButton(tab);
}

// A light update for a changed card record: it renews the fighting figure and spares the full
// redraw with its server request.
void HeroInfoPanel::updateFightPV() {
    if (const MonsterCard* card = stored(MyId)) {
        ui::setText(fightPoint, printed("%u", card->getFightingCapacity()));
    }
}

void HeroInfoPanel::updateRelationInfo(uint32_t baseId) {
    if (relationInfoLayer* layer = getRelationLayer()) {
        layer->updateBaseInfo(baseId);
    }
}

// Gives null when the fourth page is missing, or when the child found by the tag is not a bond
// layer.
relationInfoLayer* HeroInfoPanel::getRelationLayer() const {
    return infoPages[3] != nullptr
               ? dynamic_cast<relationInfoLayer*>(infoPages[3]->getChildByTag(kRelationTag))
               : nullptr;
}

void HeroInfoPanel::fillSlots(uint64_t cardId) {
    updateTreasure(Package::instance()->getCardInfo(cardId));
    updateEquip(Package::instance()->getXZBAllPosData(cardId), cardId);
}

// --- view mode -------------------------------------------------------------------

void HeroInfoPanel::updateHeroInfo(const uint8_t* record, size_t length) {
    // Shows a card from a raw record instead of the store. The length test has to stand before the
    // copy into viewRecord, which checks nothing itself, so kDetailRecordSize must cover at least
    // 10 + viewRecord.size() bytes.
    if (record == nullptr || length < kDetailRecordSize) {
        return;
    }
    Zov::RecordReader in(record, length);
    // The card data starts at byte 10, the same place where the records this panel sends carry
    // their first field.
    in.seek(10);
    Cmd::CardData data;
    if (!data.read(in)) {
        return;
    }
    viewMode = true;
    // One card object is reused for later records and lives until the destructor.
    if (viewCard == nullptr) {
        viewCard = new MonsterCard();
    }
    std::copy(record + 10, record + 10 + viewRecord.size(), viewRecord.begin());
    MonsterCardManager::instance()->setMonsterData(viewCard, data);
    updateBaseInfo(viewCard);
    ui::setShown(quickEquip, false);
    ui::setShown(colorLayerFrame, true);
    if (m_pLevelUpPageBtn != nullptr) {
        m_pLevelUpPageBtn->setEnabled(false);
    }
    // Comes after the drawing on purpose, since updateBaseInfo may just have shown the advance
    // button and its label.
    for (engine::Node* hidden :
         {static_cast<engine::Node*>(buQuanBtn), buquanLbl, static_cast<engine::Node*>(m_pJinJieBtn),
          m_pJinJieBtnLabel, static_cast<engine::Node*>(m_pEquipBtnTip),
          static_cast<engine::Node*>(m_TreasureBtnTip), static_cast<engine::Node*>(ableEvoImg)}) {
        ui::setShown(hidden, false);
    }
    MyBaseId = viewCard->getBaseId();
    for (int slot = 0; slot < kGearSlots; ++slot) {
        if (EquipTipsCell* cell = getGearCell(slot)) {
            cell->updateFoeEquipInfo(viewCard, slot);
        }
    }
    // Empties the treasure cells before filling them, because the pass below skips entries without
    // a base id and would leave an older treasure in place. Clearing the delegate keeps taps on a
    // viewed card's treasure from reaching treasureCellTouchDown.
    for (int i = 0; i < kTreasureSlots; ++i) {
        if (HeroInfoTreasureCell* cell = getTreasureCell(i)) {
            cell->clearDelegate();
            cell->updateInfo(stObjectData(), i);
            cell->setPvpMode(true);
        }
    }
    // Three of the four entries have a slot; the fourth is not shown.
    in.seek(Cmd::stRetCardDetailInfo::kTreasureAt);
    for (int k = 0; k < kTreasureSlots; ++k) {
        // The fields are read in record order, 4 + 4 + 8 + 4 + 4 = 24 bytes. The skip test comes
        // after the reads, so an empty entry still moves the reader to the start of the next one.
        stObjectDataInfo entry{};
        entry.baseid = in.u32();
        entry.num = in.u32();
        entry.ownerid = in.u64();
        entry.equipid = in.u32();
        entry.equiplevel = in.u32();
        HeroInfoTreasureCell* cell = getTreasureCell(k);
        if (!in.ok() || entry.baseid == 0 || cell == nullptr) {
            continue;
        }
        // The item exists for this pass alone and is destroyed at its end, so the cell has to take
        // what it needs during updateInfo.
        zObject* item = new zObject(entry);
        stObjectData data{};
        data.equip = item;
        // The slot number is the row's place; one past int holds at int's top.
        const int place = Zov::clampedTo<int>(tbx::equipmentdata(entry.baseid).equip_place());
        // Table places count from 1 and slots from 0, so place 1 becomes slot 0.
        cell->updateInfo(data, place - 1);
        cell->setPvpMode(true);
        zObject::destroy(item);
    }
    updateArrows();
}

// --- pages --------------------------------------------------------------------------

void HeroInfoPanel::showPage(int page) {
    // Pages are numbered from 1 here, so showPage(3) shows infoPages[2] and hides the others. A
    // number that matches no page hides the lot.
    for (int i = 0; i < kPages; ++i) {
        ui::setShown(infoPages[static_cast<size_t>(i)], i + 1 == page);
    }
}

// Handles page tabs and action buttons by tag. A case that breaks goes on to the tab pictures, the
// redraw and the remembered tag; a case that returns, such as a locked page or a failed check,
// skips these and leaves the page as it was.
void HeroInfoPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (IsLockMove) {
        return;
    }
    const int tag = tagOf(sender);
    // Stored before the redraw because applyLockImages uses it to keep the selected tab lit, and
    // findCard uses it to skip heroes on the star-up page.
    currentPage = tag;
    // The gear tip is a child of the panel and not of a page, so switching pages would not hide
    // it.
    closeEquipTips();
    switch (tag) {
        case kGearPage:
            showPage(1);
            break;
        case kSecondPage:
            showPage(2);
            break;
        case kTreasurePage:
            if (!unlockedWithNotice(UNLOCK_EQUIPMENT)) {
                return;
            }
            showPage(3);
            break;
        case kBondPage:
            if (!unlockedWithNotice(UNLOCK_HERO_BOND)) {
                return;
            }
            showPage(4);
            break;
        case kLevelUpPage:
            if (!unlockedWithNotice(UNLOCK_HERO_LEVELUP)) {
                return;
            }
            showPage(5);
            break;
        case kStarUpPage: {
            if (!unlockedWithNotice(UNLOCK_HERO_STARUP)) {
                return;
            }
            // A viewed card isn't looked up in the store, so the check takes viewCard directly. An
            // evolution value of 0 marks a hero without star-ups.
            const MonsterCard* card = viewMode ? viewCard : stored(MyId);
            if (card == nullptr || tbx::unitdata(card->getBaseId()).evolution() == 0) {
                errorCode(kCannotEvolveCode);
                return;
            }
            showShengXingWithId(MyId);
            break;
        }
        case kQuickEquip:
            if (!unlockedWithNotice(UNLOCK_EQUIPMENT)) {
                return;
            }
            // The package chooses the gear for MyId itself; a false result becomes an error
            // message, and the redraw below runs in either case.
            if (!Package::instance()->equipItemAuto(MyId)) {
                errorCode(kQuickEquipFailedCode);
            }
            break;
        case kAdvance:
            // The button stays pressable in its grey look, so the condition is tested again before
            // the request.
            if (!canAdvance(MyId)) {
                errorCode(kCannotAdvanceCode);
                return;
            }
            // The wait is announced before the request goes out. Nothing is redrawn here: the
            // signals connected in onEnter start the timeline and the redraw once the answer is
            // applied.
            NetErrorManager::instance()->sendMsg(kAdvanceWait);
            {
                msg::levelupXZB request;
                request.set_cardid(MyId);
                CmdHandler::instance()->send_protomsg(request);
            }
            return;
        case kFill:
            BQbuttonCallBack();
            break;
        default:
            break;
    }
    // These four tags change the tab pictures. The second page has no tab among the three, so
    // choosing it dims them.
    if (tag == kGearPage || tag == kSecondPage || tag == kTreasurePage || tag == kBondPage) {
        applyTabImages(tag);
    }
    if (tag == kGearPage || tag == kBondPage || tag == kLevelUpPage || tag == kStarUpPage || tag == 57) {
        MonsterCardManager::instance()->setLastHeroInfoPanel(tag);
    }
    refreshBaseInfo();
    remember("panelSwitch", std::to_string(tag));
}

// Returns the panel to the gear page by sending itself that page's press, with a bare node as the
// carrier of the tag.
void HeroInfoPanel::refreshView() {
    engine::Node* gear = engine::Node::create();
    gear->setTag(kGearPage);
    buttonCallback(gear, 0);
    if (MyId != 0 && !viewMode) {
        refreshBaseInfo();
    }
}

void HeroInfoPanel::showShengXingWithId(uint64_t cardId) {
    // The id is set before the page is opened or updated, since updateCardBaseInfo gets no card as
    // an argument. A viewed card is handed over directly.
    MonsterCardManager::instance()->setEvolvingId(cardId);
    if (MonEvoMainPanel* page = openShengXingPanel()) {
        if (viewMode) {
            page->updatePvpCardBaseInfo(viewCard);
        } else {
            page->updateCardBaseInfo();
        }
    }
    showPage(6);
    remember("panelSwitch", std::to_string(static_cast<int>(kStarUpPage)));
}

MonEvoMainPanel* HeroInfoPanel::openShengXingPanel() {
    // The page is made at the first use and kept for later ones. onExit releases it, so the next
    // visit builds a new one. Without a sixth page in the layout, the panel itself becomes the
    // parent.
    if (ShengXingPanel == nullptr) {
        if (MonEvoMainPanel* page = ZovGuiManager::createPanelOnly<MonEvoMainPanel>()) {
            ui::setRetained(ShengXingPanel, page);
            (infoPages[5] != nullptr ? infoPages[5] : static_cast<engine::Node*>(this))->addChild(page);
        }
    }
    return ShengXingPanel;
}

void HeroInfoPanel::setShengXingPanel(MonEvoMainPanel* panel) {
    ui::setRetained(ShengXingPanel, panel);
}

void HeroInfoPanel::openLevelUpLayer() {
    // Usually onCreate has made the layer already; this covers a layout that had no fifth page. In
    // that case the layer is kept but has no parent.
    if (_levelUp == nullptr) {
        if (HeroInfoLevelUp* layer = ZovGuiManager::createPanelOnly<HeroInfoLevelUp>()) {
            ui::setRetained(_levelUp, layer);
            if (infoPages[4] != nullptr) {
                infoPages[4]->addChild(layer);
            }
        }
    }
    showPage(5);
}

bool HeroInfoPanel::isEquipPanel() const {
    return infoPages[0] != nullptr && infoPages[0]->isVisible();
}

bool HeroInfoPanel::isLevelUpLayerShow() const {
    return _levelUp != nullptr && (infoPages[4] == nullptr || infoPages[4]->isVisible());
}

bool HeroInfoPanel::isPage6Vis() const {
    return infoPages[5] != nullptr && infoPages[5]->isVisible();
}

// Sets a button's pictures for the normal and highlighted state, remembering them by member name.
// An empty name leaves that state alone. "asked" records what was wanted, even without a button or
// picture, while "shown" records what the button really displays.
void HeroInfoPanel::setButtonImages(engine::ControlButton* button, const std::string& member,
                                    const std::string& normal, const std::string& highlighted) {
    auto found = std::find_if(buttonImages.begin(), buttonImages.end(),
                              [&member](const ButtonImages& entry) { return entry.member == member; });
    if (found == buttonImages.end()) {
        buttonImages.push_back({member, {}, {}});
        // push_back may move the entries, so the iterator is taken anew from the end.
        found = buttonImages.end() - 1;
    }
    const std::string* const looks[] = {&normal, &highlighted};
    const engine::Control::State states[] = {engine::Control::STATE_NORMAL,
                                             engine::Control::STATE_HIGHLIGHTED};
    for (size_t i = 0; i < 2; ++i) {
        if (looks[i]->empty()) {
            continue;
        }
        found->asked[i] = *looks[i];
        // Every drawing asks for the same pictures again: a state that shows
        // the picture already keeps its background instead of a new one.
        if (button == nullptr || found->shown[i] == *looks[i]) {
            continue;
        }
        // A missing picture is named and the button keeps its look.
        if (ui::showFrame(nullptr, *looks[i])) {
            button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrameName(*looks[i]),
                                                states[i]);
            found->shown[i] = *looks[i];
        }
    }
}

// Returns the picture last asked for, which may differ from the one displayed. State 0 is normal
// and 1 is highlighted; an unknown name or state gives an empty string.
std::string HeroInfoPanel::getButtonImage(const std::string& member, int state) const {
    for (const ButtonImages& entry : buttonImages) {
        if (entry.member == member && state >= 0 && state < 2) {
            return entry.asked[static_cast<size_t>(state)];
        }
    }
    return std::string();
}

// Lights the chosen tab and dims the other two in the normal state; the empty second name leaves
// the highlighted state to applyLockImages. buttonCallback calls this before its redraw, in which
// applyLockImages can still turn an unselected tab grey.
void HeroInfoPanel::applyTabImages(int tag) {
    setButtonImages(infoPageBtn1, "infoPageBtn1",
                    tag == kGearPage ? "XQ_zhuangbei_liang.png" : "XQ_zhuangbei_an.png", "");
    setButtonImages(infoPageBtn3, "infoPageBtn3",
                    tag == kTreasurePage ? "XQ_fuguan_liang.png" : "XQ_fuguan_an.png", "");
    setButtonImages(infoPageBtn4, "infoPageBtn4", tag == kBondPage ? "XQ_jiban_liang.png" : "XQ_jiban_an.png",
                    "");
}

void HeroInfoPanel::applyLockImages() {
    // The selected treasure or bond tab keeps its lit normal look.
    const std::string treasure = unlocked(UNLOCK_EQUIPMENT) ? "XQ_fuguan_an.png" : "XQ_fuguan_hui.png";
    const std::string bond = unlocked(UNLOCK_HERO_BOND) ? "XQ_jiban_an.png" : "XQ_jiban_hui.png";
    // An empty name means "no change", so the selected tab keeps the lit picture from
    // applyTabImages, which a redraw would otherwise dim.
    setButtonImages(infoPageBtn3, "infoPageBtn3", currentPage == kTreasurePage ? std::string() : treasure,
                    treasure);
    setButtonImages(infoPageBtn4, "infoPageBtn4", currentPage == kBondPage ? std::string() : bond, bond);
    const std::string starUp = unlocked(UNLOCK_HERO_STARUP) ? "XQ_shengxing.png" : "XQ_shengxing_hui.png";
    setButtonImages(m_pStarUpBtn, "m_pStarUpBtn", starUp, starUp);
    const std::string levelUp = unlocked(UNLOCK_HERO_LEVELUP) ? "XQ_shengji_an.png" : "XQ_shengji_hui.png";
    setButtonImages(m_pLevelUpPageBtn, "m_pLevelUpPageBtn", levelUp, levelUp);
}

// Plays at the portrait's position but hangs on the level-up page, so it disappears along with
// that page.
void HeroInfoPanel::showHeroLevelUpEffect() {
    if (infoPages[4] == nullptr) {
        return;
    }
    if (AnimateNode* effect = AnimateActionManager::instance()->createAnimateNode(kLevelUpEffect)) {
        if (topIcon != nullptr) {
            effect->setPosition(topIcon->getPosition());
        }
        infoPages[4]->addChild(effect);
    }
}

// --- lock, upgrade, close --------------------------------------------------------------

void HeroInfoPanel::clickLock(engine::Ref* /*sender*/, unsigned /*event*/) {
    MonsterCard* card = stored(MyId);
    if (card == nullptr) {
        return;
    }
    // The lock is flipped locally at once, without waiting for an answer. The record names the
    // card by id and does not carry the new state.
    card->setLock(!card->getLock());
    Zov::RecordWriter out(Cmd::stChangeCardLockState::kSize);
    out.u8(0, static_cast<uint8_t>(Cmd::stChangeCardLockState::ID & 0xff))
        .u8(1, static_cast<uint8_t>(Cmd::stChangeCardLockState::ID >> 8))
        .u64(10, MyId);
    CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
}

void HeroInfoPanel::clickUpgrade(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (!unlockedWithNotice(UNLOCK_HERO_LEVELUP)) {
        return;
    }
    // The switch comes first, because the upgrade panel is looked up afterwards and then given the
    // card.
    ui::mainFrame().switchTo("MonsterUpgrade", false);
    if (MonsterUpgrade* upgrade = ZovGuiManager::getPanel<MonsterUpgrade>()) {
        upgrade->updateBaseInfo(MyId);
    }
}

void HeroInfoPanel::clickClose(engine::Ref* /*sender*/, int /*event*/) {
    // Closing is refused while IsLockMove is set, just as presses and swipes are.
    if (IsLockMove) {
        return;
    }
    LuaHandleMsg::executeLuaScript(kClosedEvent);
    closeEquipTips();
    // Marked before the panel is taken down by one of the two ways below. A viewed card's panel is
    // simply popped; for an own card the cache's top entry goes too, and the main frame reloads
    // the player info and goes back.
    setReleaseOnClose(true);
    if (viewMode) {
        GuiManager::instance()->popPanel(this);
        return;
    }
    PanelCacheData::instance()->popTopPanelStack();
    ui::mainFrame().reloadPlayerInfo();
    ui::mainFrame().goBack();
}

void HeroInfoPanel::closeEquipTips() {
    if (EquipTips* tips = ZovGuiManager::getPanel<EquipTips>()) {
        // A tip without a parent isn't on display, so there is nothing to close.
        if (tips->getParent() != nullptr) {
            tips->closeAction();
        }
    }
}

void HeroInfoPanel::remember(const char* key, const std::string& value) {
    // Values are filed under the panel's class name, with "cardId", "panelSwitch" and "equipPos"
    // as the keys used here. Whoever reads them back has to use the same spelling.
    PanelCacheData::instance()->addHisData(msClassTypeName, Zov::VarType(key), Zov::VarType(value));
}

// --- the swipe list -----------------------------------------------------------------------

MonsterCard* HeroInfoPanel::getCardByIndex(int index) const {
    // Stepping past either end gives null, not a wrap to the other side. findCard takes that as
    // the end of the list: the previous card of index 0 asks for -1.
    if (index < 0 || static_cast<size_t>(index) >= scrollCards.size()) {
        return nullptr;
    }
    return stored(scrollCards[static_cast<size_t>(index)]);
}

int HeroInfoPanel::getIndexByCardId(uint64_t cardId) const {
    // A card that has left the store counts as not listed, even while its id is still in
    // scrollCards.
    if (stored(cardId) == nullptr) {
        return kNotListed;
    }
    const auto at = std::find(scrollCards.begin(), scrollCards.end(), cardId);
    return at == scrollCards.end() ? kNotListed : static_cast<int>(at - scrollCards.begin());
}

void HeroInfoPanel::addCardToScrollVector(uint64_t cardId) {
    // Refuses id 0, ids without a stored card and ids already listed. The last rule matters to
    // getIndexByCardId, which finds the first match: a repeated id would send the cursor back to
    // its earlier place.
    if (cardId != 0 && stored(cardId) != nullptr &&
        std::find(scrollCards.begin(), scrollCards.end(), cardId) == scrollCards.end()) {
        scrollCards.push_back(cardId);
    }
}

bool HeroInfoPanel::findCard(uint64_t& cursor, bool next, bool move) {
    // Each step moves the cursor by one; the list is finite, so the walk ends.
    for (size_t steps = 0; steps <= scrollCards.size(); ++steps) {
        const int at = getIndexByCardId(cursor);
        if (at == kNotListed) {
            return false;
        }
        // The neighbour comes from the list but may have left the store since; null ends the
        // search in both cases.
        MonsterCard* card = getCardByIndex(next ? at + 1 : at - 1);
        if (card == nullptr) {
            return false;
        }
        cursor = card->getThisId();
        // On the star-up page, heroes that can't evolve are passed over. With A, B, C listed and B
        // unable to evolve, going on from A lands on C; on other pages it lands on B.
        if (currentPage == kStarUpPage && tbx::unitdata(card->getBaseId()).evolution() == 0) {
            continue;
        }
        // With move false this is a pure test for the arrows: nothing but the caller's cursor
        // changes.
        if (move) {
            updateBaseInfo(cursor, false);
            runCCBAnimation(next ? "right" : "left", 0.0f);
        }
        return true;
    }
    return false;
}

void HeroInfoPanel::goToNextCardPanel(bool next) {
    // A local copy, as findCard moves the cursor even when it finds nothing. On success
    // updateBaseInfo sets ScrollId itself.
    uint64_t cursor = ScrollId;
    if (findCard(cursor, next, true)) {
        return;
    }
    // No card in that direction: the dragged portrait goes back to its place and the cursor
    // returns to the shown card.
    if (topIcon != nullptr) {
        topIcon->setPosition(portraitHomePoint);
    }
    ScrollId = MyId;
    runCCBAnimation("out", 0.0f);
}

bool HeroInfoPanel::checkNextCardPanel(bool next) {
    CheckScrollId = MyId;
    // Searches from a copy, so CheckScrollId stays on the shown card whatever the result.
    uint64_t cursor = CheckScrollId;
    return findCard(cursor, next, false);
}

void HeroInfoPanel::updateArrows() {
    // A viewed card has no neighbours to swipe to, so both arrows stay hidden for it, and
    // ccTouchBegan refuses the swipe as well.
    ui::setShown(m_pLeftNode, !viewMode && checkNextCardPanel(false));
    ui::setShown(m_pRightNode, !viewMode && checkNextCardPanel(true));
}

bool HeroInfoPanel::ccTouchBegan(engine::Touch* touch) {
    swiping = false;
    if (IsLockMove || viewMode || !swipeActive || topIcon == nullptr || topIcon->getParent() == nullptr) {
        return false;
    }
    // boundingBox is given in the parent's coordinates, so the touch has to be converted to that
    // space before the test. This is why a missing parent is ruled out above.
    const engine::Vec2 at = topIcon->getParent()->convertToNodeSpace(touch->getLocation());
    if (!topIcon->boundingBox().containsPoint(at)) {
        return false;
    }
    touchStartPoint = touch->getLocation();
    swiping = true;
    return true;
}

void HeroInfoPanel::ccTouchMoved(engine::Touch* touch) {
    if (!swiping || IsLockMove || topIcon == nullptr) {
        return;
    }
    const float dx = touch->getLocation().x - touchStartPoint.x;
    // Measured from the resting place and the start of the touch, not from the last move, so
    // rounding can't build up. The portrait follows sideways and keeps its height.
    topIcon->setPosition(engine::Vec2(portraitHomePoint.x + dx, topIcon->getPosition().y));
}

void HeroInfoPanel::ccTouchEnded(engine::Touch* touch) {
    if (!swiping || IsLockMove) {
        return;
    }
    swiping = false;
    const int d = static_cast<int>(touch->getLocation().x - touchStartPoint.x);
    // A drag to the right leads to the previous card and one to the left to the next. Both tests
    // are strict, so a drag of exactly kSwipeDistance counts as too short and the portrait
    // returns.
    if (d > kSwipeDistance) {
        goToNextCardPanel(false);
    } else if (d < -kSwipeDistance) {
        goToNextCardPanel(true);
    } else if (topIcon != nullptr) {
        topIcon->setPosition(portraitHomePoint);
    }
}

void HeroInfoPanel::ccTouchCancelled(engine::Touch* /*touch*/) {
    swiping = false;
}

// --- gear, advancement and treasures ---------------------------------------------------------

void HeroInfoPanel::updateEquip(const std::vector<stGridXZBData>& slots, uint64_t cardId) {
    // Starts at zero, so a slot without a cell or without data still reports a 0 and the scripts
    // get a list of fixed length.
    std::array<int, kGearSlots> statuses{};
    for (size_t slot = 0; slot < gearCells.size() && slot < slots.size(); ++slot) {
        if (EquipTipsCell* cell = gearCells[slot]) {
            statuses[slot] = Package::getXZBStatus(slots[slot]);
            cell->setDelegate(this);
            cell->updateEquipInfo(slots[slot], cardId, static_cast<int>(slot));
        }
    }
    // The event carries the base id first and then the statuses in slot order. The flag mutes it
    // for ordinary redraws; callLuaEquipFun sends the same event without asking the flag.
    if (CallLuaEquip) {
        LuaHandleMsg::Values values{engine::BoxedValue::create(static_cast<int>(MyBaseId))};
        for (int status : statuses) {
            values.push_back(engine::BoxedValue::create(status));
        }
        LuaHandleMsg::executeLuaScript(kGearStatusEvent, values);
    }
}

void HeroInfoPanel::callLuaEquipFun() {
    // Reads the slots afresh from the package, so it can run at a time when no redraw has taken
    // place. A slot without a cell counts as 0, as in updateEquip.
    const std::vector<stGridXZBData> slots = Package::instance()->getXZBAllPosData(MyId);
    LuaHandleMsg::Values values{engine::BoxedValue::create(static_cast<int>(MyBaseId))};
    for (size_t slot = 0; slot < gearCells.size(); ++slot) {
        const bool counted = gearCells[slot] != nullptr && slot < slots.size();
        values.push_back(engine::BoxedValue::create(counted ? Package::getXZBStatus(slots[slot]) : 0));
    }
    LuaHandleMsg::executeLuaScript(kGearStatusEvent, values);
}

void HeroInfoPanel::cellTouchDown(int position) {
    remember("equipPos", std::to_string(position));
    // The tip panel is shared and may still hang on another parent. It is taken off there first,
    // because a node can have one parent at a time.
    auto* tips =
        dynamic_cast<EquipTips*>(GuiManager::instance()->getOrCreatePanel(EquipTips::msClassTypeName));
    if (tips == nullptr) {
        return;
    }
    tips->setData(position, MyId, false);
    tips->setVisible(true);
    if (tips->getParent() != this) {
        if (tips->getParent() != nullptr) {
            tips->removeFromParent();
        }
        const engine::Size size = getContentSize();
        tips->ignoreAnchorPointForPosition(false);
        tips->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        tips->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        addChild(tips);
    }
}

void HeroInfoPanel::loadEquipFromCache(int equipPos, uint64_t cardId) {
    // The card is drawn before the tip is filled, so MyId already names it. Unlike cellTouchDown,
    // this uses a tip panel that exists and doesn't create one.
    updateBaseInfo(cardId, false);
    if (EquipTips* tips = ZovGuiManager::getPanel<EquipTips>()) {
        tips->setData(equipPos, cardId, true);
        tips->setVisible(true);
        if (tips->getParent() == nullptr) {
            addChild(tips);
        }
    }
}

void HeroInfoPanel::updateTreasure(const std::vector<stObjectData>& entries) {
    for (int i = 0; i < kTreasureSlots; ++i) {
        HeroInfoTreasureCell* cell = getTreasureCell(i);
        if (cell != nullptr && static_cast<size_t>(i) < entries.size()) {
            // Set again on each update, because updateHeroInfo clears the delegate for viewed
            // cards and an own card's cells must react to taps.
            cell->setDelegate(this);
            cell->updateInfo(entries[static_cast<size_t>(i)], i);
        }
    }
}

void HeroInfoPanel::treasureCellTouchDown(uint64_t treasureId, int slot) {
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    Package* bag = Package::instance();
    // A filled slot opens the details of its treasure, and an empty one the list to choose from.
    // In both cases the panel is switched to first and fetched afterwards.
    if (treasureId != 0) {
        frame.switchTo(TreasureInfoPanel::msClassTypeName, true);
        // The package carries the choice over to the next panel, so it has to be filled before
        // refreshView draws from it.
        bag->setTreasureInfoId(treasureId);
        bag->setequipPosition(slot);
        bag->setWearEquipCardId(MyId);
        if (TreasureInfoPanel* info = ZovGuiManager::getPanel<TreasureInfoPanel>()) {
            info->setBackPanel(3);
            info->refreshView();
        }
        return;
    }
    frame.switchTo(EquipmentPanel::msClassTypeName, false);
    EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>();
    if (list == nullptr) {
        return;
    }
    list->setCardId(MyId);
    // Panel type, slot and card are set and the treasures sorted before refreshTableView, so that
    // the list is drawn for this card and this slot.
    bag->setEquipPanelType(EQUIP_FUN_CHOOSE_FOR_HERO);
    bag->setequipPosition(slot);
    bag->setWearEquipCardId(MyId);
    bag->sortForWearEquip(MyId);
    list->setBackPanel(3);
    list->refreshTableView();
    list->setHeChengBtnVis(false);
}

void HeroInfoPanel::setJinjieData(const Cmd::CardData& before, const Cmd::CardData& after) {
    // Kept until the timeline has ended, when showJinjieHint hands both states to the hint.
    jinjieBefore = before;
    jinjieAfter = after;
}

void HeroInfoPanel::completedAnimationSequenceNamed(const char* name) {
    CCBIPanel::completedAnimationSequenceNamed(name);
    // The null test has to come first, since a std::string can't be built from a null pointer.
    // Other timelines, such as the swipe animations, end without a hint.
    if (name != nullptr && std::string(name) == kAdvanceTimeline) {
        showJinjieHint();
    }
}

void HeroInfoPanel::showJinjieHint() {
    auto* hint = ZovGuiManager::createPanelOnly<JinjieHint>();
    if (hint == nullptr) {
        return;
    }
    hint->show(this, true);
    hint->setJinjieData(jinjieBefore, jinjieAfter);
}

void HeroInfoPanel::showEquipItemEffects(uint32_t slot) {
    // A slot past the frames gives null, so a number from the signal can't reach outside the
    // array.
    engine::Sprite* frame = slot < equipFrames.size() ? equipFrames[slot] : nullptr;
    if (frame == nullptr) {
        return;
    }
    if (AnimateNode* effect = AnimateActionManager::instance()->createAnimateNode(kEffect)) {
        const engine::Size size = frame->getContentSize();
        // The effect is a child of the panel, so the frame's half size is added to its position: a
        // frame at (200, 300) of 80 by 80 puts it at (240, 340).
        effect->setPosition(frame->getPosition() + engine::Vec2(size.width / 2, size.height / 2));
        addChild(effect, kEffectZ);
    }
}

void HeroInfoPanel::showTreasureItemEffects(uint32_t place) {
    // Place 4 has no slot on this panel: nothing plays.
    engine::Node* layer = place >= 1 && place <= treasureLayers.size() ? treasureLayers[place - 1] : nullptr;
    // Treasure places count from 1, so place 1 plays on treasureLayers[0], whereas
    // showEquipItemEffects counts its slots from 0. Place 0 also ends here.
    if (layer == nullptr) {
        return;
    }
    if (AnimateNode* effect = AnimateActionManager::instance()->createAnimateNode(kEffect)) {
        effect->setPosition(layer->getPosition() +
                            engine::Vec2(kTreasureEffectOffset, kTreasureEffectOffset));
        addChild(effect, kEffectZ);
    }
}

// Decides whether the fill button shows. It is hidden at the rank cap and when the card can
// advance already. Otherwise an owned fill item shows it with the glow, a sufficient VIP level
// without an item shows it without the glow, and having neither hides it.
void HeroInfoPanel::yiJianBuQuanAction() {
    if (MyId == 0) {
        ui::setShown(buQuanBtn, false);
        ui::setShown(buquanLbl, false);
        return;
    }
    const MonsterCard* card = stored(MyId);
    if (card == nullptr || MyBaseId == 0) {
        return;
    }
    const std::vector<unsigned> items = gearRankItems(static_cast<unsigned>(MyBaseId));
    const uint32_t level = card->getEquipLevel();
    if (level > items.size()) {
        return;
    }
    // The present rank picks the item that fills it. With ten items, rank 9 reads items[9], while
    // rank 10 is past the end and counts as owning none.
    const uint32_t have = level == items.size() ? 0 : Package::instance()->checkItemNum(items[level]);
    if (level >= fillCap() || canAdvance(MyId)) {
        ui::setShown(buQuanBtn, false);
        ui::setShown(buquanLbl, false);
        return;
    }
    ui::setShown(buQuanBtn, true);
    ui::setShown(buquanLbl, true);
    // Put out first, so the glow of the previous card can't stay on when the button is shown for
    // this one.
    ui::setShown(fillGlow, false);
    if (vipLevel() < fillVipLevel() && have == 0) {
        ui::setShown(buQuanBtn, false);
        ui::setShown(buquanLbl, false);
    } else {
        ui::setShown(fillGlow, have != 0);
    }
}

void HeroInfoPanel::BQbuttonCallBack() {
    // Works on a copy of the card's facts instead of the stored card, so what follows can't be
    // upset by changes in the store.
    const std::optional<item::CardFacts> card = item::cardQueries().card(MyId);
    if (MyId == 0 || !card) {
        return;
    }
    const std::vector<unsigned> items = gearRankItems(card->baseId);
    const uint32_t level = card->equipLevel;
    // At or past the last rank nothing is looked up: have stays 0.
    const uint32_t have = level < items.size() ? Package::instance()->checkItemNum(items[level]) : 0;
    // With the VIP level but no fill item, the confirmation opens. Other cases go to the
    // UpgradeDirectly panel: the item is owned, or the VIP level is too low.
    if (vipLevel() >= fillVipLevel() && have == 0) {
        auto* confirm = ZovGuiManager::createPanelOnly<YiJianBuQuanConfirm>();
        if (confirm == nullptr) {
            return;
        }
        confirm->ignoreAnchorPointForPosition(false);
        confirm->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        confirm->setThisId(MyId);
        const engine::Size size = getContentSize();
        confirm->setPosition(size.width / 2, size.height / 2);
        addChild(confirm);
        return;
    }
    GuiManager* gui = GuiManager::instance();
    auto* upgrade = dynamic_cast<UpgradeDirectly*>(gui->createPanel(UpgradeDirectly::msClassTypeName));
    TopUILayerBase* top = gui->getTopUILayer();
    if (upgrade == nullptr || top == nullptr) {
        return;
    }
    // If the panel is on the top layer already it isn't shown a second time, and the card and the
    // redraw below are enough.
    if (upgrade->getParent() != top) {
        upgrade->removeFromParent();
        upgrade->show(top, true);
    }
    // The card is set before refreshView, which gets no argument.
    upgrade->setCardThisId(MyId);
    upgrade->refreshView();
}

// Names the first obstacle to filling, in the order tested: 6 for the VIP level, 5 for a missing
// card, 1 for the rank limit in the VIP table, 4 for the player's own cap, 2 for gear that needs a
// higher card level, 3 for a card that can advance already. 0 means none of them applies. Changing
// the order changes which reason is given when several hold.
int HeroInfoPanel::checkBuQuanCondition() {
    const uint32_t vip = vipLevel();
    if (vip < fillVipLevel()) {
        return 6;
    }
    const MonsterCard* card = stored(MyId);
    if (card == nullptr) {
        return 5;
    }
    const uint32_t level = card->getEquipLevel();
    // The table is read one row above the VIP level, so level 3 uses row 4. Widening the rank to a
    // signed type keeps the comparison right whatever the sign of the table's value.
    if (static_cast<int64_t>(level) >= tbx::vipRight_base(static_cast<int>(vip + 1)).buquanequiplv()) {
        return 1;
    }
    if (level >= fillCap()) {
        return 4;
    }
    for (const stGridXZBData& slot : Package::instance()->getXZBAllPosData(MyId)) {
        // Slots without an item are passed over. One item above the card's level is enough for the
        // result 2.
        if (slot.itemId != 0 && card->getLevel() < tbx::itemlistNewZb(slot.itemId).zb_level()) {
            return 2;
        }
    }
    if (canAdvance(MyId)) {
        return 3;
    }
    return 0;
}

// Changes the look alone: the grey button still reacts to presses.
void HeroInfoPanel::setBuQuanBtn(bool enabled) {
    if (enabled) {
        setButtonImages(buQuanBtn, "buQuanBtn", "huanganniu_putong.png", "huanganniu_liang.png");
    } else {
        setButtonImages(buQuanBtn, "buQuanBtn", "tongyongGray.png", "tongyongGray.png");
    }
}

// --- stage ------------------------------------------------------------------------------------

void HeroInfoPanel::onEnter() {
    // Connects the panel to touches and to the signals of the character, the card store and the
    // package. The handlers capture this panel, so a connection added here needs its counterpart
    // in onExit.
    CCBIPanel::onEnter();
    gamedata::instance()->setPassPanelName("NULLPane");
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, 0, false);
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] {
        if (HeroInfoLevelUp* layer = getLevelUpLayer()) {
            layer->updateLayer();
        }
    });
    _cardRecord = MonsterCardManager::signals().cardRecordApplied.connect([this](uint64_t id) {
        // Records arrive for other cards too; just the shown one concerns the figure on display.
        if (id == MyId) {
            updateFightPV();
        }
    });
    _itemsChanged = Package::signals().itemsChanged.connect([this] { refreshBaseInfo(); });
    _gearChanged = Package::signals().heroGearChanged.connect([this] { refreshBaseInfo(); });
    // The package's signal starts the timeline, while the card store's signal of the same name,
    // connected below, supplies the states before and after. showJinjieHint needs both.
    _gearAdvanced =
        Package::signals().gearAdvanced.connect([this] { runCCBAnimation(kAdvanceTimeline, 0.f); });
    // The item sources it lists open the stage entry; its drops may have changed.
    _stageEntryClosed = GamePassInfo::signals().stageEntryClosed.connect([this] { refreshBaseInfo(); });
    _answers.push_back(Package::signals().treasuresWorn.connect(
        [this](uint64_t cardId, const std::vector<uint32_t>& places) {
            // The redraw comes first, so the effects play over the treasures just put on.
            updateBaseInfo(cardId, false);
            for (uint32_t place : places) {
                showTreasureItemEffects(place);
            }
        }));
    _answers.push_back(
        Package::signals().gearWorn.connect([this](uint32_t slot) { showEquipItemEffects(slot); }));
    // This is the answer to the request sent by HeroInfoLevelUp::setCardThisId, passed on to that
    // page as it arrives.
    _answers.push_back(
        MonsterCardManager::signals().levelUpAnswered.connect([this](const card::CardLevelUpInfo& info) {
            if (HeroInfoLevelUp* layer = getLevelUpLayer()) {
                layer->setLevelUpData(info);
            }
        }));
    _answers.push_back(MonsterCardManager::signals().gearAdvanced.connect(
        [this](const Cmd::CardData& before, const Cmd::CardData& after) { setJinjieData(before, after); }));
    // Comes after the connections, because the redraw may send requests whose answers come back
    // through these signals.
    refreshView();
}

void HeroInfoPanel::onExit() {
    // The connections go before anything is taken down, so no signal can reach the panel while it
    // is leaving the stage.
    _answers.clear();
    _stageEntryClosed.disconnect();
    _gearAdvanced.disconnect();
    _gearChanged.disconnect();
    _itemsChanged.disconnect();
    _cardRecord.disconnect();
    _mainData.disconnect();
    engine::TouchDispatcher::getInstance()->removeDelegate(this);
    // Dropping the star-up page together with its pointer makes openShengXingPanel build a new one
    // next time, in place of one that has lost its parent.
    if (ShengXingPanel != nullptr) {
        ShengXingPanel->removeFromParent();
        ui::releaseRetained(ShengXingPanel);
    }
    CCBIPanel::onExit();
}
