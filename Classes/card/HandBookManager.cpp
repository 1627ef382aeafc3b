/*
 * Holds the star records and collection progress sent by the server, together with hero and star
 * lists built from the tables. An update stores its message, rebuilds any index into it, and only
 * then signals. The hero lists are filled by getHandBookCardNum, which has to be called before
 * heroes are read by index. Star row ids are hero id * 10 + star number, and several methods build
 * or split them.
 */
#include "HandBookManager.h"

#include <algorithm>

#include "CardRows.h"
#include "NumberCast.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "jiangxingcollect.pb.h"
#include "jiangxingdata.pb.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"

namespace {

constexpr int kMaxStars = 3;

// The country tab (1 to 4) of a nationality; 0 for none.
int countryTab(uint32_t nationality) {
    // Tabs don't follow the nationality numbers: 3 goes to tab 2 and 2 to tab 3. Nationality 0 is
    // a real one with tab 4, so only other numbers have no tab.
    switch (nationality) {
        case 1:
            return 1;
        case 3:
            return 2;
        case 2:
            return 3;
        case 0:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

// The order sets the tab indices: 0 is the handbook and 1 the stars, matching
// HandBookMainPanel::kStarTab.
HandBookManager::HandBookManager() : _panelTypes{kHBPanelHandBook, kHBPanelCardStar} {
    initCardStarTable();
}

HandBookManagerSignals& HandBookManager::signals() {
    static HandBookManagerSignals s;
    return s;
}

void HandBookManager::initCardStarTable() {
    _starIdsByType.clear();
    _starIdsByUnit.clear();
    _starUnitIds.clear();
    for (const pb::jiangxingdata_data& row : tbx::jiangxingdata().datas()) {
        _starIdsByType[static_cast<int>(row.type())].push_back(static_cast<int>(row.id()));
        _starIdsByUnit[static_cast<int>(row.unitid())].push_back(static_cast<int>(row.id()));
    }
    // A hero has several star rows but enters this list once, through its key in the map.
    for (const auto& entry : _starIdsByUnit) {
        _starUnitIds.push_back(entry.first);
    }
}

void HandBookManager::updateResponseCardStar(const card::ResponseCardStar& message) {
    _cardStarInfo = message;
    // The index holds positions in the stored message, so the two are replaced together and before
    // listeners can look anything up.
    _ownIndex = indexOf(_cardStarInfo);
    signals().cardStarChanged.emit();
    updateRedPoint();
}

void HandBookManager::updateCardProgress(const card::CardNumber& message) {
    _cardProgress = message;
    signals().progressChanged.emit();
    updateRedPoint();
}

void HandBookManager::updateOthersResponseCardStar(const card::ResponseCardStar& message) {
    _othersCardStarInfo = message;
    // No signal is emitted for another player's stars; whoever shows them has to redraw after the
    // call.
    _othersIndex = indexOf(_othersCardStarInfo);
}

void HandBookManager::updateRedPoint() {
    // The signal carries no value, so listeners work out the red point themselves.
    signals().redPointChanged.emit();
}

std::vector<int> HandBookManager::getCardStarDataByType(int type) const {
    const auto it = _starIdsByType.find(type);
    return it == _starIdsByType.end() ? std::vector<int>() : it->second;
}

const std::vector<int>* HandBookManager::getStarIdsOfUnit(int heroId) const {
    const auto it = _starIdsByUnit.find(heroId);
    // The pointer leads into the map, so it is good only until initCardStarTable clears it.
    return it == _starIdsByUnit.end() ? nullptr : &it->second;
}

HandBookManager::RecordIndex HandBookManager::indexOf(const card::ResponseCardStar& stars) {
    RecordIndex index;
    index.reserve(static_cast<size_t>(stars.card_star_size()));
    for (int i = 0; i < stars.card_star_size(); ++i) {
        index.emplace(stars.card_star(i).card_id(), i);  // the first record of a hero counts
    }
    return index;
}

const card::CardStar& HandBookManager::findRecord(const card::ResponseCardStar& stars,
                                                  const RecordIndex& index, int heroId) {
    const auto it = index.find(static_cast<uint32_t>(heroId));
    // A hero without a record gets the empty default record, with no stars and not owned, so
    // callers need no null check.
    return it == index.end() ? card::CardStar::default_instance() : stars.card_star(it->second);
}

// The counts come from the server and the shares from a table: both are
// summed wide and held at the int range where they are shown.
int HandBookManager::activeStars(const card::ResponseCardStar& stars) {
    int64_t sum = 0;
    for (const card::CardStar& record : stars.card_star()) {
        sum += record.card_star();
    }
    return Zov::clampedTo<int>(sum);
}

int HandBookManager::addProp(const card::ResponseCardStar& stars, int type) const {
    int64_t sum = 0;
    for (const card::CardStar& record : stars.card_star()) {
        // Stars above three have no share here, though activeStars counts them in full.
        const uint32_t lit = std::min<uint32_t>(record.card_star(), kMaxStars);
        for (uint32_t k = 1; k <= lit; ++k) {
            // With two stars, hero 205 adds up rows 2051 and 2052, as far as they are of the asked
            // type.
            const pb::jiangxingdata_data& star = tbx::jiangxingdata(record.card_id() * 10 + k);
            if (static_cast<int>(star.type()) == type) {
                const float share = tbx::star_effect_data(star.buffid()).num() * 100.0f;
                // Each share becomes a whole percentage before it joins the sum, so fractions of
                // several stars never add up to an extra point.
                sum += Zov::truncatedTo<int>(share);
            }
        }
    }
    return Zov::clampedTo<int>(sum);
}

int HandBookManager::activeProps(const card::ResponseCardStar& stars) const {
    int count = 0;
    for (const auto& entry : _starIdsByType) {
        if (addProp(stars, entry.first) > 0) {
            ++count;
        }
    }
    return count;
}

int HandBookManager::propType(const card::ResponseCardStar& stars, int index) const {
    int seen = 0;
    for (const auto& entry : _starIdsByType) {
        // Walks the types in the same order as activeProps counts them, so indices from 0 to that
        // count less one are valid. If only types 1 and 4 have a share, met in that order, index 1
        // gives 4. Past the end the answer is 0.
        if (addProp(stars, entry.first) > 0) {
            if (seen == index) {
                return entry.first;
            }
            ++seen;
        }
    }
    return 0;
}

bool HandBookManager::isOwnOneCard(int heroId) const {
    return ownRecord(heroId).card_have() != 0;
}

uint32_t HandBookManager::getNextStarId(int heroId) const {
    // Answered before the sum, because an empty record would give 0 * 10 + 0 + 1 = 1, which looks
    // like an id.
    if (_ownIndex.count(static_cast<uint32_t>(heroId)) == 0) {
        return 0;
    }
    const card::CardStar& record = ownRecord(heroId);
    // Hero 205 with two stars gives 2053, the row of its third.
    return record.card_id() * 10 + record.card_star() + 1;
}

const std::vector<int>* HandBookManager::tabList() const {
    if (_handBookIndex == 0) {
        return &_handbookCards;
    }
    // Tabs 1 to 4 map to array places 0 to 3. Any other index has no list, which callers see as 0
    // heroes.
    if (_handBookIndex >= 1 && _handBookIndex <= 4) {
        return &_countryCards[_handBookIndex - 1];
    }
    return nullptr;
}

int HandBookManager::getHandBookCardNum() {
    // The lists are built from the tables on the first request and kept afterwards.
    if (_handbookCards.empty()) {
        updateCardsInfo();
    }
    const std::vector<int>* list = tabList();
    return list == nullptr ? 0 : static_cast<int>(list->size());
}

int HandBookManager::getCardBaseIdByIndex(int index) {
    const std::vector<int>* list = tabList();
    // The cast turns a negative index into a huge one, so it is refused too. The 0 returned stands
    // for no hero.
    if (list == nullptr || static_cast<unsigned int>(index) >= list->size()) {
        return 0;
    }
    return (*list)[static_cast<unsigned int>(index)];
}

void HandBookManager::updateCardsInfo() {
    _handbookCards.clear();
    for (std::vector<int>& list : _countryCards) {
        list.clear();
    }
    for (const pb::unitdata_data& row : tbx::unitdata().datas()) {
        if (row.regardasmingjiang() != 0) {
            _handbookCards.push_back(static_cast<int>(row.id()));
        }
    }
    // Sorting comes before the split, so each country list inherits the order and needs no sort of
    // its own.
    sortHandBook();
    for (int id : _handbookCards) {
        const int tab = countryTab(tbx::unitdata(static_cast<unsigned int>(id)).nationality());
        // A hero without a country tab still appears in the full list.
        if (tab != 0) {
            _countryCards[tab - 1].push_back(id);
        }
    }
}

void HandBookManager::sortHandBook() {
    std::sort(_handbookCards.begin(), _handbookCards.end(), sortCard);
}

void HandBookManager::sortCardCell() {
    // An index of -1 means all heroes are listed; any other selects a star type, which
    // sortSmallCell orders instead.
    if (_cardStarIndex == -1) {
        std::sort(_starUnitIds.begin(), _starUnitIds.end(), sortForCardCell);
    }
}

void HandBookManager::sortSmallCell() {
    if (_cardStarIndex != -1) {
        // Index 0 stands for type 1. A type without rows gets an empty list here, which sorts to
        // nothing.
        std::vector<int>& list = _starIdsByType[_cardStarIndex + 1];
        std::sort(list.begin(), list.end(), sortForSmallCell);
    }
}

bool HandBookManager::sortCard(int a, int b) {
    const uint32_t qa = tbx::unitdata(static_cast<unsigned int>(a)).quality();
    const uint32_t qb = tbx::unitdata(static_cast<unsigned int>(b)).quality();
    if (qa != qb) {
        return qa > qb;
    }
    return a < b;
}

bool HandBookManager::sortForCardCell(int a, int b) {
    // std::sort takes a plain function here, so the records are reached through the instance.
    const HandBookManager* self = instance();
    const card::CardStar& ra = self->ownRecord(a);
    const card::CardStar& rb = self->ownRecord(b);
    const bool fullA = ra.card_star() == kMaxStars;
    const bool fullB = rb.card_star() == kMaxStars;
    if (fullA != fullB) {
        // Heroes with all three stars go last. Before them come owned heroes, then new ones, then
        // those with fewer stars, and the id settles the rest.
        return !fullA;
    }
    const bool haveA = ra.card_have() == 1;
    const bool haveB = rb.card_have() == 1;
    if (haveA != haveB) {
        return haveA;
    }
    const bool newA = ra.card_new() == 1;
    const bool newB = rb.card_new() == 1;
    if (newA != newB) {
        return newA;
    }
    if (ra.card_star() != rb.card_star()) {
        return ra.card_star() < rb.card_star();
    }
    return a < b;
}

bool HandBookManager::sortForSmallCell(int a, int b) {
    const HandBookManager* self = instance();
    const card::CardStar& ra = self->ownRecord(a / 10);
    const card::CardStar& rb = self->ownRecord(b / 10);
    // Star id 2053 splits into hero 205 and star 3. With two stars lit the difference is 2 - 3 =
    // -1, so that star is unlit; star 2 gives 0 and is lit. The signed 64-bit type lets the
    // unsigned count go below zero.
    const int64_t da = int64_t(ra.card_star()) - (a % 10);
    const int64_t db = int64_t(rb.card_star()) - (b % 10);
    const bool unlitA = da < 0;
    const bool unlitB = db < 0;
    if (unlitA != unlitB) {
        return unlitA;
    }
    const bool haveA = ra.card_have() == 1;
    const bool haveB = rb.card_have() == 1;
    if (haveA != haveB) {
        return haveA;
    }
    if (da != db) {
        // Among unlit stars the one nearest to being lit comes first: -1 before -2.
        return da > db;
    }
    if (ra.card_star() != rb.card_star()) {
        return ra.card_star() < rb.card_star();
    }
    return a < b;
}

bool HandBookManager::handbookRedPoint() const {
    // A locked handbook never shows a point, whatever the progress says.
    if (!SceneMainCharacter::instance()->funIsUnlock(static_cast<UnLockFunType>(kHandBookFeature))) {
        return false;
    }
    // Targets are 0 until the server's first progress: the empty row, looked
    // up without the table store's "not found" line at every city refresh.
    bool blueReady = false;
    if (_cardProgress.blue_target() != kAllTiersDone) {
        blueReady = _cardProgress.blue_number() >=
                    card::rowOf(tbx::jiangxingcollect(), _cardProgress.blue_target()).num();
    }
    // A colour with all tiers done has nothing left to claim, so the answer rests on the other one
    // alone.
    if (_cardProgress.purple_target() == kAllTiersDone) {
        return blueReady;
    }
    return blueReady || _cardProgress.purple_number() >=
                            card::rowOf(tbx::jiangxingcollect(), _cardProgress.purple_target()).num();
}

uint32_t HandBookManager::maxCollectId(uint32_t type) const {
    uint32_t best = 0;
    for (const pb::jiangxingcollect_collect& row : tbx::jiangxingcollect().datas()) {
        // Compares ids instead of taking the last row, so table order doesn't matter. A type
        // without rows gives 0.
        if (row.type() == type && row.id() > best) {
            best = row.id();
        }
    }
    return best;
}
