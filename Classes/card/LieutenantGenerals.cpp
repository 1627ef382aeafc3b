/*
 * Runs the panel where a player picks assistant cards for a line-up and sees the bonds they give
 * the four main heroes. initData collects mains, assistants and candidates, setAssistNum works out
 * the limit, and refreshMainCard turns bonds into figures for the position cells; this order
 * matters, since each step reads what the one before stored. A tap in the grid only sends a
 * request, and the picture changes when the team manager's signal calls refreshView. Holding a
 * candidate previews its bonds instead. In read-only mode the same cells show another player's
 * line-up and the grid ignores touches.
 */
#include "LieutenantGenerals.h"

#include <algorithm>
#include <cstdio>

#include "CardRows.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LieAssitCell.h"
#include "LieDeclareTips.h"
#include "LieutenantGeneralsCell.h"
#include "LieutenantGeneralsInfo.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NumberCast.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "ZovUtil.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/UiHandlers.h"
#include "jiBan_data.pb.h"
#include "lieutenantGenerals_settings.pb.h"
#include "notifymanager.h"

namespace {

// Holds the clock that setWallClock replaces; null means xMstimeGetTime.
LieutenantGenerals::WallClock& wallClock() {
    static LieutenantGenerals::WallClock clock = nullptr;
    return clock;
}

uint64_t now() {
    return wallClock() != nullptr ? wallClock()() : xMstimeGetTime();
}

std::string percent(float rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", LieutenantGenerals::percentOf(rate));
    return text;
}

void toast(const std::string& text) {
    notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify2, 0.0f);
}

// Finds the LieAssitCell that gridCellAtIndex put into a grid cell under kCellTag; null when there
// is no cell or it has not been filled yet.
LieAssitCell* cellOf(CCGridViewCell* cell) {
    return cell != nullptr ? dynamic_cast<LieAssitCell*>(cell->getChildByTag(LieutenantGenerals::kCellTag))
                           : nullptr;
}

bool holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void LieutenantGenerals::setWallClock(WallClock clock) {
    wallClock() = clock;
}

// The bonus for a full set is read from row 2 of the settings table, out of the column jibanname.
// It is a fraction, so callers pass it through percentOf or add it to hpRate.
float LieutenantGenerals::fullSetLifeBonus() {
    return tbx::itemFloat(card::rowOf(tbx::lieutenantGenerals_settings(), 2).jibanname());
}

int LieutenantGenerals::percentOf(float fraction) {
    // Cuts the remainder off and does not round: 0.125 becomes 12.5 and then 12.
    return Zov::truncatedTo<int>(fraction * 100);
}

LieutenantGenerals::LieutenantGenerals()
    : _members{"LieutenantGenerals.cpp",
               {ZOV_MEMBER("chooseLable", _counter), ZOV_MEMBER("tableLayer", _tableLayer),
                ZOV_MEMBER("generLayer0", _slotLayers[0]), ZOV_MEMBER("generLayer1", _slotLayers[1]),
                ZOV_MEMBER("generLayer2", _slotLayers[2]), ZOV_MEMBER("generLayer3", _slotLayers[3])}} {}

LieutenantGenerals::~LieutenantGenerals() {
    if (_grid != nullptr) {
        // The grid keeps plain pointers to this panel and may live on if something else still
        // holds it, so both are cleared before the reference is released.
        _grid->m_gridDataSource = nullptr;
        _grid->m_gridDelegate = nullptr;
    }
    ui::releaseRetained(_grid);
    ui::releaseRetained(_details);
    for (LieutenantGeneralsCell*& cell : _slotCells) {
        ui::releaseRetained(cell);
    }
}

bool LieutenantGenerals::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LieutenantGenerals::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &LieutenantGenerals::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LieutenantGenerals::onCreate() {
    CCBIPanel::onCreate();
    // The grid is made once; without the table layer the panel works without a grid, which is why
    // later code tests _grid for null.
    if (_grid != nullptr || _tableLayer == nullptr) {
        return;
    }
    const engine::Size area = _tableLayer->getContentSize();
    // The panel is the grid's data source from creation on. The width is fixed, the height follows
    // the layout's table layer.
    CCGridView* grid = CCGridView::create(this, engine::Size(kGridWidth, area.height));
    if (grid == nullptr) {
        return;
    }
    ui::setRetained(_grid, grid);
    grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    grid->ignoreAnchorPointForPosition(false);
    grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    grid->setPosition(0.0f, 0.0f);
    grid->m_gridDelegate = this;
    _tableLayer->addChild(grid);
}

void LieutenantGenerals::onEnter() {
    CCBIPanel::onEnter();
    // Connected only while the panel is on stage. The callback captures this, so onExit has to
    // disconnect it.
    _lineUps = CardTeamManager::signals().changed.connect([this] { refreshView(); });
}

void LieutenantGenerals::onExit() {
    _lineUps.disconnect();
    // A preview still waiting would otherwise remain scheduled after the panel has left the stage.
    unschedule(kPreviewKey);
    CCBIPanel::onExit();
}

// Shows a line-up from the start. setAssistNum must come before refreshMainCard, because it sets
// _slotsFull, which decides whether the life bonus is added.
void LieutenantGenerals::setTeamIndex(int team) {
    _team = team;
    initData();
    setAssistNum(static_cast<int>(_assists.size()));
    refreshMainCard(0);
    if (_grid != nullptr) {
        _grid->reloadData();
    }
}

void LieutenantGenerals::refreshView() {
    if (_readOnly || _team < 0) {
        return;  // another player's line-up, or none chosen yet
    }
    initData();
    setAssistNum(static_cast<int>(_assists.size()));
    refreshMainCard(0);
    if (_grid != nullptr) {
        // The scroll offset is saved and put back around the reload, so the list stays where the
        // player left it after a change.
        const engine::Vec2 offset = _grid->getContentOffset();
        _grid->reloadData();
        _grid->setContentOffset(offset);
    }
}

void LieutenantGenerals::initData() {
    _mains.clear();
    _assists.clear();
    _candidates.clear();
    _selected.clear();
    _bondEntries.clear();
    _potential.clear();
    CardTeamManager* teams = CardTeamManager::instance();
    // The four battle positions; the line-up's later places hold no main hero.
    _mains = teams->getMainCardVect(_team);
    // Shorter lists are padded with default entries too, so _mains has kPositions entries here.
    _mains.resize(kPositions);
    _assists = teams->getAssistCardVect(_team);
    _candidates = MonsterCardManager::instance()->getAssitCards();
    // Has to run before the sort: the comparison reads the bond counts filled in here.
    checkReltionState();
    std::sort(_candidates.begin(), _candidates.end(),
              [this](const MonsterCard* a, const MonsterCard* b) { return sortMonsterCard(a, b); });
    // Built after the sort because _selected runs parallel to _candidates; sorting later would put
    // the marks on the wrong cards.
    for (const MonsterCard* candidate : _candidates) {
        _selected.push_back(assistSelestIsTeams(candidate->getThisId()) ? 1 : 0);
    }
}

void LieutenantGenerals::checkReltionState() {
    _potential.clear();
    _bondEntries.clear();
    RelationData* bonds = getRelationData();
    // Collects the bonds the main heroes can form with the cards from getAllCardVect, not just
    // with the assistants chosen now. The counts therefore show what a candidate could add.
    bonds->getRelationEffect(_mains, CardTeamManager::instance()->getAllCardVect(), _potential);
    for (const RelationEffect& effect : _potential) {
        const HeroBaseRelation* bond = bonds->getHeroRelation(effect.relationId);
        if (bond == nullptr) {
            continue;
        }
        for (uint32_t i = 0; i < bond->heroCount && i < HeroBaseRelation::kMaxHeroes; ++i) {
            // Counts bonds per base id. A hero named in two of the collected bonds ends with 2,
            // one named in none has no entry and reads as 0.
            ++_bondEntries[bond->heroIds[i]];
        }
    }
}

int LieutenantGenerals::relationNumWithId(uint32_t baseId) const {
    const auto found = _bondEntries.find(baseId);
    return found != _bondEntries.end() ? found->second : 0;
}

// Sorts by bond count first and fighting capacity second, both descending. A card with 2 bonds and
// 500 fight comes before one with 1 bond and 900. Equal cards compare false both ways, which
// std::sort requires.
bool LieutenantGenerals::sortMonsterCard(const MonsterCard* a, const MonsterCard* b) const {
    const int countA = relationNumWithId(a->getBaseId());
    const int countB = relationNumWithId(b->getBaseId());
    if (countA != countB) {
        return countA > countB;
    }
    return a->getFightingCapacity() > b->getFightingCapacity();
}

bool LieutenantGenerals::assistSelestIsTeams(uint64_t cardId) const {
    for (const card::CardBaseInfo& assist : _assists) {
        if (assist.id() == cardId) {
            return true;
        }
    }
    return false;
}

bool LieutenantGenerals::vectContainData(const std::vector<uint32_t>& list, uint32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void LieutenantGenerals::setAssistNum(int n) {
    _assistNum = n;
    SceneMainCharacter* player = getMainCharacter();
    // Without a main character the level counts as 0.
    _maxAssists = getRelationData()->getMaxAssistNum(player != nullptr ? player->getUserLevel() : 0);
    _slotsFull = n == _maxAssists;
    // Shown only when the count has grown since the last call and the hero just added brings no
    // bond. With a maximum of 4, now 2 chosen and a bonus of 0.25, the text asks for 2 more and
    // promises 25%.
    if (!_slotsFull && _previousAssists < n && _addedWithoutBond) {
        char text[128];
        std::snprintf(text, sizeof text, "再选%d个副将,全体可加+%d%%生命", _maxAssists - n,
                      percentOf(fullSetLifeBonus()));
        toast(text);
    }
    int nextNumber = 0;
    int nextLevel = 0;
    getRelationData()->getNextMaxAssist(player != nullptr ? player->getUserLevel() : 0, nextNumber,
                                        nextLevel);
    char counter[96];
    // When a higher level allows more assistants, the counter says so: 2 chosen of 4, with 5
    // allowed from level 30, gives "2/4（30级+1）". Otherwise it is just "2/4".
    if (nextNumber > _maxAssists) {
        std::snprintf(counter, sizeof counter, "%d/%d（%d级+%d）", n, _maxAssists, nextLevel,
                      nextNumber - _maxAssists);
    } else {
        std::snprintf(counter, sizeof counter, "%d/%d", n, _maxAssists);
    }
    ui::setText(_counter, counter);
    // Stored last, because the growth test above needs the earlier count.
    _previousAssists = n;
}

// Recomputes the position cells. Card id 0 means the line-up as it stands; any other id previews
// that candidate.
void LieutenantGenerals::refreshMainCard(uint64_t previewCardId) {
    // The bond passes add to these entries, so leftovers from an earlier pass would be counted
    // twice.
    for (MainRelationEffect& effect : _effects) {
        effect = MainRelationEffect();
    }
    _previewStrongest.fill(0);
    RelationData* bonds = getRelationData();
    if (previewCardId == 0) {
        applyBonds(bonds);
        showPositions(false);
        return;
    }
    applyPreviewBonds(bonds, previewCardId);
    showPositions(true);
}

// The bonds the team makes now, added up per main position; the bond the
// hero added last completes is announced, or that it needs its other members.
void LieutenantGenerals::applyBonds(RelationData* bonds) {
    std::vector<RelationEffect> effects;
    // Here the assistants already chosen are the partners, unlike in checkReltionState, so only
    // bonds of the present team come out.
    bonds->getRelationEffect(_mains, _assists, effects);
    bool found = false;
    std::string bondName;
    for (const RelationEffect& entry : effects) {
        const HeroBaseRelation* bond = bonds->getHeroRelation(entry.relationId);
        if (bond == nullptr) {
            continue;
        }
        const int id = static_cast<int>(entry.relationId);
        for (uint32_t m = 0; m < bond->heroCount && m < HeroBaseRelation::kMaxHeroes; ++m) {
            const uint32_t member = bond->heroIds[m];
            for (size_t i = 0; i < kPositions && i < _mains.size(); ++i) {
                MainRelationEffect& at = _effects[i];
                // A bond counts once per position, even if its member list or the effect list
                // repeats. Two different bonds with attack rates 0.25 and 0.125 add up to 0.375,
                // shown as 37%.
                if (_mains[i].baseid() != member || holds(at.bondIds, id)) {
                    continue;
                }
                at.attackRate += entry.attackRate;
                at.defenceRate += entry.defenceRate;
                at.hpRate += entry.hpRate;
                ++at.count;
                at.bondIds.push_back(id);
            }
            if (_lastAddedBaseId != 0 && member == _lastAddedBaseId) {
                // If the added hero completes several bonds, the last one found supplies both the
                // highlighted members and the announced name.
                _completedMembers.assign(
                    bond->heroIds, bond->heroIds + std::min(bond->heroCount, HeroBaseRelation::kMaxHeroes));
                bondName = card::rowOf(tbx::jiBan_data(), entry.relationId).jibanname();
                found = true;
            }
        }
    }
    if (found) {
        toast(bondName);
    } else if (_lastAddedBaseId != 0) {
        toast("集齐武将才可以触发羁绊哦!");
    }
    // Cleared so that the next refresh does not announce the same hero again.
    _lastAddedBaseId = 0;
}

// The bonds the candidate would join, each with its members' weakest over
// strongest fight.
void LieutenantGenerals::applyPreviewBonds(RelationData* bonds, uint64_t previewCardId) {
    std::vector<RelationEffect> effects;
    const card::CardBaseInfo candidate = CardTeamManager::instance()->getCardBaseInfo(previewCardId);
    // The candidate is set against mains and assistants together, since a bond may need a hero
    // from either group.
    std::vector<card::CardBaseInfo> others = _mains;
    others.insert(others.end(), _assists.begin(), _assists.end());
    bonds->getRelationEffect(others, {candidate}, effects);
    MonsterCardManager* store = MonsterCardManager::instance();
    for (const RelationEffect& entry : effects) {
        const HeroBaseRelation* bond = bonds->getHeroRelation(entry.relationId);
        if (bond == nullptr) {
            continue;
        }
        const uint32_t members = std::min(bond->heroCount, HeroBaseRelation::kMaxHeroes);
        // Skips bonds that do not name the candidate, so the preview shows only what this card
        // takes part in.
        if (std::find(bond->heroIds, bond->heroIds + members, candidate.baseid()) ==
            bond->heroIds + members) {
            continue;
        }
        // Each bond's ratio is its own members' weakest over strongest.
        uint32_t weakest = 0;
        uint32_t strongest = 0;
        const int id = static_cast<int>(entry.relationId);
        for (uint32_t m = 0; m < members; ++m) {
            const uint32_t member = bond->heroIds[m];
            const uint32_t fight = store->getCardFightByBaseId(member);
            weakest = weakest == 0 ? fight : weakest;
            strongest = strongest == 0 ? fight : strongest;
            strongest = std::max(strongest, fight);
            weakest = std::min(weakest, fight);
            for (size_t i = 0; i < kPositions && i < _mains.size(); ++i) {
                if (_mains[i].baseid() != member) {
                    continue;
                }
                MainRelationEffect& at = _effects[i];
                at.hpRate = entry.hpRate;
                at.attackRate = entry.attackRate;
                at.defenceRate = entry.defenceRate;
                ++at.count;
                at.bondIds.push_back(id);
            }
        }
        // A second pass, because the ratio is known only after all members' fights have been read.
        // Members with 300 and 600 give 0.5, shown as 50.
        for (uint32_t m = 0; m < members; ++m) {
            for (size_t i = 0; i < kPositions && i < _mains.size(); ++i) {
                if (_mains[i].baseid() == bond->heroIds[m]) {
                    _effects[i].fightRatio =
                        strongest != 0 ? static_cast<float>(static_cast<double>(weakest) / strongest) : 0.0f;
                    // Also serves as a flag: showPositions prints a ratio only where this is not
                    // 0.
                    _previewStrongest[i] = strongest;
                }
            }
        }
    }
}

// Writes the computed figures into the position cells. A full set of assistants adds the life
// bonus to every position, with or without bonds: 0.125 from a bond plus 0.25 shows 37%.
void LieutenantGenerals::showPositions(bool preview) {
    const float fullBonus = _slotsFull ? fullSetLifeBonus() : 0.0f;
    for (int i = 0; i < kPositions; ++i) {
        const MainRelationEffect& at = _effects[static_cast<size_t>(i)];
        const std::string attack = percent(at.attackRate);
        const std::string defence = percent(at.defenceRate);
        const std::string life = percent(at.hpRate + fullBonus);
        // The extra text is the number of bonds normally and the fight ratio in a preview. It
        // stays empty for a previewed position that the candidate's bonds do not reach.
        char extra[32] = "";
        if (!preview) {
            std::snprintf(extra, sizeof extra, "%d", static_cast<int>(at.bondIds.size()));
        } else if (_previewStrongest[static_cast<size_t>(i)] != 0) {
            std::snprintf(extra, sizeof extra, "%d", percentOf(at.fightRatio));
        }
        LieutenantGeneralsCell*& cell = _slotCells[static_cast<size_t>(i)];
        engine::Node* layer = _slotLayers[static_cast<size_t>(i)];
        // A position's cell is made on first use, beside its layout layer and at the same place.
        // If that fails the position is skipped, and the next call tries again.
        if (cell == nullptr && layer != nullptr && layer->getParent() != nullptr) {
            if (LieutenantGeneralsCell* made = ZovGuiManager::createPanelOnly<LieutenantGeneralsCell>()) {
                ui::setRetained(cell, made);
                made->setPosition(layer->getPosition());
                layer->getParent()->addChild(made);
            }
        }
        if (cell == nullptr) {
            continue;
        }
        // viewRelationWithData takes over the list as given, so it may have fewer entries than
        // positions; the missing ones show a default hero.
        const card::CardBaseInfo hero =
            static_cast<size_t>(i) < _mains.size() ? _mains[static_cast<size_t>(i)] : card::CardBaseInfo();
        cell->updateWithUnitId(hero, attack, defence, life, extra, preview, at.bondIds, _slotsFull);
        if (!preview) {
            cell->showChange(_completedMembers, _autoPressed && !at.bondIds.empty());
        }
    }
    // Both only apply to a single pass, so a later refresh does not repeat the change display.
    _completedMembers.clear();
    _autoPressed = false;
}

void LieutenantGenerals::viewRelationWithData(const std::vector<card::CardBaseInfo>& mains,
                                              const std::vector<card::CardBaseInfo>& assists,
                                              const std::vector<int>& assistBaseIds) {
    runCCBAnimation("long", 0.0f);
    // Set before anything is drawn: from here on refreshView returns early and touches in the grid
    // are ignored, so the given line-up is not replaced by the player's own.
    _readOnly = true;
    ui::setShown(_counter, false);
    _mains.clear();
    _assists.clear();
    _candidates.clear();
    _selected.clear();
    _ownedCards.clear();
    _assistIds = assistBaseIds;
    // The limit follows the other player's level, not that of the main character.
    _maxAssists =
        getRelationData()->getMaxAssistNum(static_cast<uint32_t>(DataPool::instance()->getOtherUserLevel()));
    _slotsFull = _slotsFull || assists.size() == static_cast<size_t>(_maxAssists);
    for (int baseId : assistBaseIds) {
        // These cards carry nothing but a base id. _ownedCards keeps them alive, while _candidates
        // holds plain pointers to them, so the two lists must be cleared together.
        auto made = std::make_unique<MonsterCard>();
        made->setBaseId(static_cast<uint32_t>(baseId));
        _candidates.push_back(made.get());
        _selected.push_back(0);
        _ownedCards.push_back(std::move(made));
    }
    _mains = mains;
    _assists = assists;
    refreshMainCard(0);
    if (_grid != nullptr) {
        _grid->reloadData();
    }
}

void LieutenantGenerals::jiBanDeatilView() {
    auto* details = ZovGuiManager::createPanelOnly<LieutenantGeneralsInfo>();
    if (details == nullptr) {
        return;
    }
    // In read-only mode the details panel gets copies of the lists on show; otherwise its initData
    // runs without arguments.
    if (_readOnly) {
        details->initData(std::vector<card::CardBaseInfo>(_mains), std::vector<card::CardBaseInfo>(_assists));
    } else {
        details->initData();
    }
    addChild(details);
    ui::setRetained(_details, details);
}

void LieutenantGenerals::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : -1;
    // Closing or going back can drop the last reference to this panel while its button is still
    // reporting; this keeps it until the pool drains.
    retain();
    autorelease();
    if (tag == 1) {
        // The read-only view removes itself. The player's own view is left through the main frame,
        // and nothing happens when no frame is present.
        if (_readOnly) {
            removeFromParentAndCleanup(true);
        } else if (ui::MainFrame& frame = ui::mainFrame(); frame.present()) {
            frame.goBack();
        }
    } else if (tag == 2) {
        jiBanDeatilView();
    } else if (tag == 5) {
        if (auto* tips = ZovGuiManager::createPanelOnly<LieDeclareTips>()) {
            tips->show(GuiManager::instance()->getTopUILayer());
        }
    }
}

engine::Size LieutenantGenerals::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellSide, kCellSide);
}

void LieutenantGenerals::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = 4;
    inRow = 4;
}

unsigned LieutenantGenerals::numberOfCellsInGird(CCGridView* /*grid*/) {
    // One extra cell for the automatic choice: 10 candidates give 11 cells, but 10 in read-only
    // mode.
    return static_cast<unsigned>(_candidates.size() + (_readOnly ? 0 : 1));
}

void LieutenantGenerals::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    // A reused grid cell already has its content, found by tag; it is made only the first time and
    // then refilled.
    LieAssitCell* shown = cellOf(cell);
    if (shown == nullptr) {
        shown = ZovGuiManager::createPanelOnly<LieAssitCell>();
        if (shown == nullptr) {
            return;
        }
        shown->setTag(kCellTag);
        cell->addChild(shown);
    }
    if (_readOnly) {
        if (idx < _candidates.size()) {
            shown->updateDataWithId(_candidates[idx]);
            shown->selectedHero(false, static_cast<int>(idx));
            shown->setNormalState(true);
        }
        return;
    }
    // Cell 0 is the automatic choice, so candidates sit one place later: cell 5 shows
    // _candidates[4].
    if (idx == 0) {
        shown->updateDataWithId(nullptr);
        shown->selectedHero(false, 0);
        shown->setNormalState(true);
        return;
    }
    const size_t k = idx - 1;
    if (k >= _candidates.size()) {
        return;
    }
    shown->updateDataWithId(_candidates[k]);
    // The cell stores the candidate's index, not the grid's, and gridCellTouched uses it directly
    // on _candidates.
    shown->selectedHero(_selected[k] != 0, static_cast<int>(k));
    // A candidate without any collected bond is dimmed but can still be chosen.
    shown->setNormalState(relationNumWithId(_candidates[k]->getBaseId()) != 0);
}

void LieutenantGenerals::gridCellTouchHighlight(CCGridView* /*grid*/, CCGridViewCell* cell,
                                                engine::Touch* /*touch*/) {
    if (_readOnly) {
        return;
    }
    LieAssitCell* shown = cellOf(cell);
    if (shown == nullptr) {
        return;
    }
    shown->setScale(1.1f);
    if (cell->getIdx() == 0) {
        return;
    }
    _previewCardId = shown->getThisId();
    if (_previewCardId != 0) {
        // A touch starts out as a tap. If it lasts for kPreviewDelay, showTeamInfo turns it into a
        // preview.
        _tapPending = true;
        scheduleOnce(
            kPreviewKey, [this](float) { showTeamInfo(); }, kPreviewDelay);
    }
}

void LieutenantGenerals::showTeamInfo() {
    refreshMainCard(_previewCardId);
    // Ends the tap, so letting go after a preview does not also add or remove the card.
    _tapPending = false;
    _previewCardId = 0;
}

void LieutenantGenerals::gridCellTouchUnHighlightSpi(CCGridView* /*grid*/, CCGridViewCell* cell,
                                                     bool cancelled) {
    if (_readOnly) {
        return;
    }
    if (LieAssitCell* shown = cellOf(cell)) {
        shown->setScale(1.0f);
    }
    // Stops a preview that has not started yet when the finger lifts early.
    unschedule(kPreviewKey);
    // Returns the positions from the preview to the real line-up. Cell 0 has no preview, so there
    // is nothing to restore.
    if (cell != nullptr && cell->getIdx() != 0) {
        refreshMainCard(0);
    }
    if (cancelled) {
        _tapPending = false;
    }
}

void LieutenantGenerals::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (_readOnly || cell == nullptr) {
        return;
    }
    // Forgets the previous tap's result first, so its hint about further assistants cannot appear
    // for this one.
    _addedWithoutBond = false;
    const uint64_t time = now();
    if (time - _lastTapTime < kTapGuardMs) {
        engine::EngineLog::log("%s", kTooFast);
        return;
    }
    // Set only for accepted taps; ignored ones do not lengthen the guard time.
    _lastTapTime = time;
    if (cell->getIdx() == 0) {
        // Remembered until the next drawing of the positions, where cells with bonds then show the
        // change.
        _autoPressed = true;
        card::AutoAssist request;
        request.set_team_id(static_cast<uint32_t>(_team));
        CmdHandler::instance()->send_protomsg(request);
        return;
    }
    _autoPressed = false;
    if (!_tapPending) {
        return;
    }
    LieAssitCell* shown = cellOf(cell);
    if (shown == nullptr) {
        return;
    }
    const int i = shown->getIdx();
    if (i < 0 || static_cast<size_t>(i) >= _candidates.size()) {
        return;
    }
    const bool selected = _selected[static_cast<size_t>(i)] != 0;
    // The limit blocks additions only; a selected card can still be removed when the set is full.
    if (!selected && _assistNum == _maxAssists) {
        toast("主公，副将超上限啦");
        return;
    }
    const MonsterCard* candidate = _candidates[static_cast<size_t>(i)];
    if (!selected) {
        // Decides which message the next refresh may give: the hint about the full set for a card
        // without bonds, or the bond's name for one that has them.
        if (relationNumWithId(candidate->getBaseId()) == 0) {
            _addedWithoutBond = true;
        } else {
            _lastAddedBaseId = candidate->getBaseId();
        }
    }
    sendToggle(candidate, !selected);
}

// Asks for the card to be added or removed. _selected is not touched here; it is rebuilt when the
// team manager reports a change.
void LieutenantGenerals::sendToggle(const MonsterCard* candidate, bool add) {
    card::ChangeAssistInfo request;
    request.set_card_id(candidate->getThisId());
    request.set_state(add);
    request.set_team_id(static_cast<uint32_t>(_team));
    CmdHandler::instance()->send_protomsg(request);
}

// Null for an index out of range and for a position whose cell has not been made.
LieutenantGeneralsCell* LieutenantGenerals::getSlotCell(int i) const {
    return i >= 0 && i < kPositions ? _slotCells[static_cast<size_t>(i)] : nullptr;
}
