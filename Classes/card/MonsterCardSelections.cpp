// The card store's selections: the cards ticked for selling, as development
// material and as evolution material, the rules of which cards qualify, the
// amounts shown before confirming, and the requests sent on confirmation.
// Every card grid reads the same ticks, so they live on the cards here.
#include <cstdlib>
#include <set>
#include <string>

#include "CardCmds.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "MonsterCardManager.h"
#include "NetErrorManager.h"
#include "Package.h"
#include "RecordReader.h"
#include "SessionListener.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "equip.pb.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"
#include "unitupgrade.pb.h"

namespace {

// Caps what the automatic selection ticks. The counting and sending methods below do not check it,
// so they work on however many cards carry the tick.
constexpr int kMaxDeveMaterials = 20;
// The two star limits meet without overlapping: automatic ticking takes 0 to 2 stars and the
// warning starts at 3. Move them together, or automatically ticked cards begin to raise the
// warning.
constexpr uint32_t kDeveWarnStar = 3;
constexpr uint32_t kAutoDeveMaxStar = 2;
// Both bounds also hold for the loops over a team's places; a team message may carry fewer ids
// than eight, so the loops check its size as well.
constexpr int kLineUps = 4;
constexpr int kLineUpPositions = 8;

// Values of the evolution row's type. They decide how the first number of a material piece is
// read: as a hero id for kind 1, as a star for kind 2.
enum EvolutionKind : uint32_t { kHeroMaterial = 1, kStarMaterial = 2 };

bool deployed(const MonsterCard* card) {
    return card->getState() == 1;
}

// The row key packs plan and level into one number: plan 3 at level 25 reads row 30025. Levels
// must stay below 10000, or the key would run into the next plan's rows.
const pb::unitupgrade_upgrade& planRow(const MonsterCard* card) {
    return tbx::unitupgrade(tbx::unitdata(card->getBaseId()).levelexpplan() * 10000 + card->getLevel());
}

// The card's `unitevolution` plan; 0 for none.
uint32_t evolutionPlan(const MonsterCard* card) {
    // A null card gives 0 like a hero without a plan, so callers can pass the result of a lookup
    // straight in and test for both cases once.
    return card == nullptr ? 0 : tbx::unitdata(card->getBaseId()).evolution();
}

// Packed like the level rows, with the star in place of the level: plan 12 at star 3 is row
// 120003.
const pb::unitevolution_evolution& evolutionRow(uint32_t plan, uint32_t star) {
    return tbx::unitevolution(plan * 10000 + star);
}

// "a,b;c,d" cut by the evolution rule: runs of separators count as one,
// empty pieces go, and an empty text is one empty piece (read as 0).
std::vector<std::vector<int>> pieces(const std::string& text) {
    // For example, "101,2;102,5" becomes {101, 2} and {102, 5}. The pieces may differ in length,
    // so read them through part() and not by direct index.
    std::vector<std::vector<int>> out;
    for (const std::string& piece : tbx::listItemsOrOneEmpty(text, ";")) {
        std::vector<int> parts;
        for (const std::string& part : tbx::listItemsOrOneEmpty(piece, ",")) {
            parts.push_back(tbx::itemInt(part));
        }
        out.push_back(parts);
    }
    return out;
}

// A missing number reads as 0, so a piece "101" without a count stands for item 101, count 0.
int part(const std::vector<int>& parts, size_t index) {
    return index < parts.size() ? parts[index] : 0;
}

// Starts a fixed-layout command with its id in the first two bytes, low byte first: 2027 (0x07EB)
// is written as 0xEB, 0x07. The size must cover the header and every entry the caller writes
// afterwards.
Zov::RecordWriter request(uint16_t id, size_t size) {
    Zov::RecordWriter out(size);
    out.u8(0, static_cast<uint8_t>(id & 0xff)).u8(1, static_cast<uint8_t>(id >> 8));
    return out;
}

bool send(const Zov::RecordWriter& out) {
    return CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
}

// The ids of the cards that stand in one of the first four line-ups.
std::set<uint64_t> lineUpCards() {
    // A set, because the same card may stand in several line-ups and the caller needs nothing but
    // membership. An id of 0 marks an empty place and is left out.
    std::set<uint64_t> ids;
    const CardTeamManager* teams = CardTeamManager::instance();
    for (int t = 0; t < kLineUps; ++t) {
        const card::SingleTeamInfo* team = teams->getCardTeamInfo(t);
        if (team == nullptr) {
            continue;
        }
        for (int p = 0; p < kLineUpPositions && p < team->card_id_size(); ++p) {
            if (team->card_id(p) != 0) {
                ids.insert(team->card_id(p));
            }
        }
    }
    return ids;
}

}  // namespace

template <class Test>
void MonsterCardManager::removeCardsWhere(Test test) {
    // Ids are gathered before anything is removed, since removeCard changes _cardList and would
    // upset a loop still walking it. The test therefore sees every card in its state before the
    // first removal.
    std::vector<uint64_t> doomed;
    for (const MonsterCard* card : _cardList) {
        if (test(card)) {
            doomed.push_back(card->getThisId());
        }
    }
    for (uint64_t id : doomed) {
        removeCard(id);
    }
}

// ---------------------------------------------------------------- selling

void MonsterCardManager::clearSellstate() {
    // Unticks every card, locked and deployed ones included, which the toggles by quality below
    // pass over.
    for (MonsterCard* card : _cardList) {
        card->setIsGoingSell(false);
    }
}

// Locked and deployed cards keep whatever tick they have, for switching off as well as for
// switching on. The quality must match exactly.
void MonsterCardManager::updateOneKindCardSellState(int quality, bool value) {
    for (MonsterCard* card : _cardList) {
        if (!card->getLock() && !deployed(card) && card->getQuality() == static_cast<uint32_t>(quality)) {
            card->setIsGoingSell(value);
        }
    }
}

// Each toggle is compared with its remembered value, so a quality whose toggle did not move keeps
// the ticks set by hand. For example, black going from false to true ticks quality 4; a second
// call with black still true leaves those cards alone.
void MonsterCardManager::updateAfterOneKeySelect(bool black, bool white, bool green) {
    if (black != _blackCardSelected) {
        updateOneKindCardSellState(4, black);
    }
    if (white != _whiteCardSelected) {
        updateOneKindCardSellState(2, white);
    }
    if (green != _greenCardSelected) {
        updateOneKindCardSellState(3, green);
    }
    // Remembered after the comparisons above; storing them earlier would make every toggle look
    // unchanged.
    _blackCardSelected = black;
    _whiteCardSelected = white;
    _greenCardSelected = green;
}

int MonsterCardManager::getSellingCardsNum() const {
    return static_cast<int>(cardsWhere([](const MonsterCard* c) { return c->getIsGoingSell(); }).size());
}

// Counts from the given quality upwards, unlike the toggles: 3 takes in the ticked cards of
// quality 3 and of quality 4.
int MonsterCardManager::getSellingCardsByQuality(int quality) const {
    return static_cast<int>(cardsWhere([quality](const MonsterCard* c) {
                                return c->getIsGoingSell() &&
                                       c->getQuality() >= static_cast<uint32_t>(quality);
                            }).size());
}

int MonsterCardManager::getSellingCardQualityOverBlueNum() const {
    return getSellingCardsByQuality(3);
}

uint32_t MonsterCardManager::getSellingCardsPrice() const {
    uint32_t sum = 0;
    for (const MonsterCard* card : _cardList) {
        if (card->getIsGoingSell()) {
            sum += card->getPrice();
        }
    }
    return sum;
}

// Adds up the totalexp of each ticked card's level row, so the amount depends on level and plan
// and not on the card's price. A card of plan 2 at level 10 adds the value of row 20010.
uint32_t MonsterCardManager::getSellingCardsGold() const {
    uint32_t sum = 0;
    for (const MonsterCard* card : _cardList) {
        if (card->getIsGoingSell()) {
            sum += planRow(card).totalexp();
        }
    }
    return sum;
}

uint32_t MonsterCardManager::getFlourNumBySelling() const {
    return getSellingCardsGold();
}

// Returns a number of cards, not of pieces: the inner loop stops at the first filled slot, so a
// ticked card wearing three pieces adds 1.
int MonsterCardManager::isAnySellEquip() const {
    Package* bag = Package::instance();
    int count = 0;
    for (const MonsterCard* card : _cardList) {
        if (!card->getIsGoingSell()) {
            continue;
        }
        for (const stObjectData& slot : bag->getCardInfo(card->getThisId())) {
            if (slot.equip != nullptr) {
                ++count;
                break;
            }
        }
    }
    return count;
}

bool MonsterCardManager::sendMsgToSellCards() {
    // One snapshot supplies the size, the count and the ids, so the three cannot disagree within
    // the command.
    const std::vector<MonsterCard*> ticked =
        cardsWhere([](const MonsterCard* c) { return c->getIsGoingSell(); });
    if (ticked.empty()) {
        return false;  // a sale of nothing is no request
    }
    // Each card adds one 8-byte id behind the header, so three cards add 24 bytes. The count sits
    // at offset 10 as 16 bits.
    Zov::RecordWriter out = request(Cmd::kDecomposeCard, Cmd::kDecomposeCardHeader + 8 * ticked.size());
    out.u16(10, static_cast<uint16_t>(ticked.size()));
    for (size_t i = 0; i < ticked.size(); ++i) {
        out.u64(Cmd::kDecomposeCardHeader + 8 * i, ticked[i]->getThisId());
    }
    return send(out);
}

bool MonsterCardManager::getSellCardsItem() {
    // Goes out as a protobuf message and not as a fixed-layout record, so the ids need no count or
    // offsets. The ticks stay as they are for the sale that may follow.
    equip::RequestPreCardCmd preview;
    for (const MonsterCard* card : _cardList) {
        if (card->getIsGoingSell()) {
            preview.add_this_id(card->getThisId());
        }
    }
    return CmdHandler::instance()->send_protomsg(preview);
}

void MonsterCardManager::updateSellData() {
    // Keeps ids and not pointers, so a card removed later leaves no dangling pointer in the list.
    // The list is a snapshot: call this again after line-ups, investments or the card list change.
    _sellHeroes.clear();
    const std::set<uint64_t> standing = lineUpCards();
    for (const MonsterCard* card : _cardList) {
        // Uses the rebirth test the other way round: what rebirth would accept is kept out of this
        // list, so a card with levels, stars or equipment does not show up for selling here.
        if (standing.count(card->getThisId()) == 0 && !ableReborn(card)) {
            _sellHeroes.push_back(card->getThisId());
        }
    }
}

MonsterCard* MonsterCardManager::getSellHeroByIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _sellHeroes.size()) {
        return nullptr;
    }
    return getCardById(_sellHeroes[static_cast<size_t>(index)]);
}

// ---------------------------------------------------------------- development

void MonsterCardManager::selectCardsAsDeveMaterial() {
    // Clears all earlier development ticks first, those set by hand included, so the limit counts
    // from zero.
    for (MonsterCard* card : _cardList) {
        card->setIsUsedDeve(false);
    }
    int ticked = 0;
    // Walks in list order, so the current sort decides who is taken: with 25 qualifying cards the
    // first 20 are ticked and the last 5 stay free.
    for (MonsterCard* card : _cardList) {
        if (ticked >= kMaxDeveMaterials) {
            break;
        }
        // Locked cards are not left out: the player ticked the lock for selling.
        if (card->getStar() <= kAutoDeveMaxStar && tbx::unitdata(card->getBaseId()).canbetrainpart() == 1 &&
            card->getThisId() != _developingId && !deployed(card)) {
            card->setIsUsedDeve(true);
            ++ticked;
        }
    }
}

// Wider than the automatic selection, as it sets no star limit. The lookup by index below repeats
// this test; change both together, or the grid's count and its cells no longer match.
int MonsterCardManager::getAbleUseToDeveCardNum() const {
    return static_cast<int>(cardsWhere([this](const MonsterCard* c) {
                                return tbx::unitdata(c->getBaseId()).canbetrainpart() == 1 &&
                                       c->getThisId() != _developingId && !deployed(c);
                            }).size());
}

MonsterCard* MonsterCardManager::getAbleUseToDeveCardByIndex(int index) const {
    // The list is filtered afresh on each call, so an index holds just until the cards, their
    // states or the sort order change.
    return atIndex(cardsWhere([this](const MonsterCard* c) {
                       return tbx::unitdata(c->getBaseId()).canbetrainpart() == 1 &&
                              c->getThisId() != _developingId && !deployed(c);
                   }),
                   index);
}

int MonsterCardManager::getSelectedDeveNum() const {
    return static_cast<int>(cardsWhere([](const MonsterCard* c) { return c->getIsUsedDeve(); }).size());
}

// Right after an automatic selection this is 0, because that selection stops at 2 stars; a warning
// comes from cards ticked in another way.
int MonsterCardManager::getDeveWarnCardNum() const {
    return static_cast<int>(cardsWhere([](const MonsterCard* c) {
                                return c->getIsUsedDeve() && c->getStar() >= kDeveWarnStar;
                            }).size());
}

MonsterCard* MonsterCardManager::getDeveWarnCardByIndex(int index) const {
    return atIndex(
        cardsWhere([](const MonsterCard* c) { return c->getIsUsedDeve() && c->getStar() >= kDeveWarnStar; }),
        index);
}

uint32_t MonsterCardManager::getDeveGainExp() const {
    uint32_t sum = 0;
    for (const MonsterCard* card : _cardList) {
        if (card->getIsUsedDeve()) {
            sum += card->getDeveContriExp();
        }
    }
    return sum;
}

uint32_t MonsterCardManager::getDeveCostGold() const {
    // Two gold for each point of experience gained: materials worth 150 experience cost 300 gold.
    return getDeveGainExp() * 2;
}

bool MonsterCardManager::sendDeveCardMsg() {
    const std::vector<MonsterCard*> ticked =
        cardsWhere([](const MonsterCard* c) { return c->getIsUsedDeve(); });
    Zov::RecordWriter out = request(Cmd::kCompCard, Cmd::kCompCardHeader + 8 * ticked.size());
    // The developing card's id fills bytes 10 to 17, which is why the count follows at 18 and the
    // material ids start behind the header.
    out.u64(10, _developingId).u16(18, static_cast<uint16_t>(ticked.size()));
    for (size_t i = 0; i < ticked.size(); ++i) {
        out.u64(Cmd::kCompCardHeader + 8 * i, ticked[i]->getThisId());
    }
    return send(out);
}

void MonsterCardManager::resetDataAfterDeve(const Cmd::CardData& result) {
    // The development ticks pick the cards to remove, so they must still be as they were when the
    // request was sent. The developed card is looked up by id after the removals and then takes
    // the new values.
    removeCardsWhere([](const MonsterCard* c) { return c->getIsUsedDeve(); });
    updateMonsterData(getCardById(result.thisid), result);
}

// ---------------------------------------------------------------- evolution

uint32_t MonsterCardManager::getCardEvoType(uint64_t id) const {
    const MonsterCard* card = getCardById(id);
    const uint32_t plan = evolutionPlan(card);
    if (plan == 0) {
        return 0;
    }
    // Reads the row of the next star: a card at 2 stars asks for the row of star 3. The card needs
    // no null check here, because a null card has already left with plan 0.
    return evolutionRow(plan, card->getStar() + 1).evolutiontype();
}

namespace {

// The item materials of the card's next step: (id, count) pieces of the next
// row, or of the current one at the highest star; one (0, 0) entry when that
// row is missing.
std::vector<std::vector<int>> itemMaterials(const MonsterCard* card) {
    const uint32_t plan = evolutionPlan(card);
    if (plan == 0) {
        return {};
    }
    const uint32_t star = card->getStar();
    const int highest = MonsterCardManager::getCardAbleMaxStar(card->getBaseId());
    // With a highest star of 5, a card at 3 reads row 4 and a card at 5 reads row 5 again. Callers
    // that need to know whether a step is left must compare the stars themselves, as ableToEvo
    // does.
    const pb::unitevolution_evolution& row =
        evolutionRow(plan, static_cast<int>(star) < highest ? star + 1 : star);
    if (row.id() == 0) {
        return {{0, 0}};
    }
    return pieces(row.evolutionpart());
}

}  // namespace

// Ids and counts come from the same pieces in the same order, so entry i here belongs to entry i
// of getEvoMaterialNum for the same card.
std::vector<int> MonsterCardManager::getEvoMaterialId(uint64_t id) const {
    std::vector<int> ids;
    for (const std::vector<int>& piece : itemMaterials(getCardById(id))) {
        ids.push_back(part(piece, 0));
    }
    return ids;
}

std::vector<int> MonsterCardManager::getEvoMaterialNum(uint64_t id) const {
    std::vector<int> counts;
    for (const std::vector<int>& piece : itemMaterials(getCardById(id))) {
        counts.push_back(part(piece, 1));
    }
    return counts;
}

bool MonsterCardManager::hasEnoughEvoMaterial(uint64_t id) const {
    // A card without a plan has no materials, so the loop is skipped and the answer is true. This
    // alone does not mean that the card can evolve.
    const std::vector<std::vector<int>> materials = itemMaterials(getCardById(id));
    Package* bag = Package::instance();
    for (const std::vector<int>& piece : materials) {
        // The bag's count is widened to a signed 64-bit number so that it compares correctly with
        // the signed requirement.
        if (static_cast<int64_t>(bag->checkItemNum(static_cast<uint32_t>(part(piece, 0)))) < part(piece, 1)) {
            return false;
        }
    }
    return true;
}

bool MonsterCardManager::ableToEvo(uint64_t id) const {
    const MonsterCard* card = getCardById(id);
    // The null test must come first, as the last term reads the card. The star test is needed too:
    // at the highest star the material check falls back to the current row and could still pass.
    // Materials of the card kind are not looked at here.
    return card != nullptr && getCardEvoType(id) != 0 && hasEnoughEvoMaterial(id) &&
           static_cast<int>(card->getStar()) < getCardAbleMaxStar(card->getBaseId());
}

bool MonsterCardManager::checkHeroInTeamHaveEvo() const {
    // Looks at line-up 0 alone, while hasCardAbleEvo asks the same of every card in the list.
    const card::SingleTeamInfo* team = CardTeamManager::instance()->getCardTeamInfo(0);
    if (team == nullptr) {
        return false;
    }
    for (int p = 0; p < kLineUpPositions && p < team->card_id_size(); ++p) {
        if (getCardById(team->card_id(p)) != nullptr && ableToEvo(team->card_id(p))) {
            return true;
        }
    }
    return false;
}

bool MonsterCardManager::hasCardAbleEvo() const {
    for (const MonsterCard* card : _cardList) {
        if (ableToEvo(card->getThisId())) {
            return true;
        }
    }
    return false;
}

// Counts cards with a step left whether or not the bag can pay for it, so it may exceed the number
// ableToEvo accepts. The lookup by index below must keep the same test.
int MonsterCardManager::getHasNextEvoNum() const {
    return static_cast<int>(cardsWhere([this](const MonsterCard* c) {
                                return isHasNextEvo(c->getThisId()) &&
                                       static_cast<int>(c->getStar()) < getCardAbleMaxStar(c->getBaseId());
                            }).size());
}

MonsterCard* MonsterCardManager::getHasNextEvoCardByIndex(int index) const {
    return atIndex(cardsWhere([this](const MonsterCard* c) {
                       return isHasNextEvo(c->getThisId()) &&
                              static_cast<int>(c->getStar()) < getCardAbleMaxStar(c->getBaseId());
                   }),
                   index);
}

std::vector<EvolutionMaterial> MonsterCardManager::getEvoMaterial(uint64_t id) const {
    std::vector<EvolutionMaterial> materials;
    const MonsterCard* card = getCardById(id);
    const uint32_t plan = evolutionPlan(card);
    if (plan == 0) {
        return materials;
    }
    // Reads the row of the current star, while itemMaterials reads the next one below the highest
    // star. For a card at 2 stars the card materials come from row 2 and the item materials from
    // row 3.
    const pb::unitevolution_evolution& row = evolutionRow(plan, card->getStar());
    const std::vector<std::vector<int>> found = pieces(row.evolutionpart());
    switch (row.evolutiontype()) {
        // Each piece is its own requirement here: "1001,1;1002,2" asks for one card of hero 1001
        // and two of hero 1002.
        case kHeroMaterial:
            for (const std::vector<int>& piece : found) {
                materials.emplace_back(part(piece, 0), part(piece, 1));
            }
            break;
        // A single requirement is taken from the first piece, any further ones being ignored:
        // "3,2" asks for two cards of 3 stars.
        case kStarMaterial:
            if (!found.empty()) {
                materials.emplace_back(part(found.front(), 0), part(found.front(), 1));
            }
            break;
        default:
            break;
    }
    return materials;
}

int MonsterCardManager::getEvoMaterialNum() const {
    const std::vector<EvolutionMaterial> materials = getEvoMaterial(_evolvingId);
    return materials.empty() ? 0 : materials.front().getNum();
}

int MonsterCardManager::getEvoMaterialStar() const {
    const std::vector<EvolutionMaterial> materials = getEvoMaterial(_evolvingId);
    // The number is a hero id or a star depending on the row's type, which this answer does not
    // carry.
    return materials.empty() ? 0 : materials.front().getIdOrStar();
}

// The star must match exactly. The evolving card itself and deployed cards are left out, so
// neither can be offered as material; locked cards stay in.
std::vector<MonsterCard*> MonsterCardManager::getCardsByStar(uint32_t star) const {
    return cardsWhere([this, star](const MonsterCard* c) {
        return c->getStar() == star && c->getThisId() != _evolvingId && !deployed(c);
    });
}

int MonsterCardManager::getCardNumByStar(uint32_t star) const {
    return static_cast<int>(getCardsByStar(star).size());
}

MonsterCard* MonsterCardManager::getCardByIndexAndStar(int index) const {
    const std::vector<EvolutionMaterial> materials = getEvoMaterial(_evolvingId);
    if (materials.empty()) {
        return nullptr;
    }
    return atIndex(getCardsByStar(static_cast<uint32_t>(materials.front().getIdOrStar())), index);
}

int MonsterCardManager::getUsedEvoCardNum() const {
    return static_cast<int>(cardsWhere([](const MonsterCard* c) { return c->getIsUsedEvo(); }).size());
}

MonsterCard* MonsterCardManager::getUsedEvoCardByIndex(int index) const {
    return atIndex(cardsWhere([](const MonsterCard* c) { return c->getIsUsedEvo(); }), index);
}

// Any material with a level other than 0 counts, level 1 included; its star plays no part.
int MonsterCardManager::getEvoWarnCardNum() const {
    return static_cast<int>(
        cardsWhere([](const MonsterCard* c) { return c->getIsUsedEvo() && c->getLevel() != 0; }).size());
}

MonsterCard* MonsterCardManager::getEvoWarnCardByIndex(int index) const {
    return atIndex(cardsWhere([](const MonsterCard* c) { return c->getIsUsedEvo() && c->getLevel() != 0; }),
                   index);
}

void MonsterCardManager::clearUsedEvoData() {
    for (MonsterCard* card : _cardList) {
        card->setIsUsedEvo(false);
    }
}

uint32_t MonsterCardManager::getBaseIdAfterEvo(uint32_t heroId) {
    return tbx::unitevolution(tbx::unitdata(heroId).evolution()).afterid();
}

bool MonsterCardManager::sendMsgToGetEvoData() {
    Zov::RecordWriter out = request(Cmd::kGetEvolutionProp, Cmd::kEvolutionRequestSize);
    out.u64(10, _evolvingId);
    return send(out);
}

bool MonsterCardManager::sendMsgToEvoMon() {
    Zov::RecordWriter out = request(Cmd::kEvolutionCard, Cmd::kEvolutionRequestSize);
    out.u64(10, _evolvingId);
    if (!send(out)) {
        return false;  // no answer is coming: nothing to wait for
    }
    // The wait and the overlay start after the request has gone out, so a failed send leaves no
    // overlay on screen.
    NetErrorManager::instance()->sendMsg(MessageInfo::Evolution_Card);
    net::sessionListener().addLoadingPanel(false);
    return true;
}

void MonsterCardManager::resetDataAfterEvo(const Cmd::CardData& result) {
    // Works as after a development, but by the evolution ticks: the used cards go first, then the
    // evolved card is found by id and updated.
    removeCardsWhere([](const MonsterCard* c) { return c->getIsUsedEvo(); });
    updateMonsterData(getCardById(result.thisid), result);
}

// ---------------------------------------------------------------- rebirth

bool MonsterCardManager::ableReborn(const MonsterCard* card) const {
    if (card == nullptr) {
        return false;
    }
    // A card at level 1 with no stars and no gear level passes on to the slot checks; level 2 is
    // already enough to qualify. These plain fields come first and spare the two bag lookups.
    if (card->getLevel() > 1 || card->getStar() != 0 || card->getEquipLevel() != 0) {
        return true;
    }
    Package* bag = Package::instance();
    for (const stGridXZBData& slot : bag->getXZBAllPosData(card->getThisId())) {
        // One slot with status 0 is enough to count the card as invested in.
        if (Package::getXZBStatus(slot) == 0) {
            return true;
        }
    }
    for (const stObjectData& slot : bag->getCardInfo(card->getThisId())) {
        if (slot.equip != nullptr) {
            return true;
        }
    }
    return false;
}

void MonsterCardManager::updateRebornData() {
    // Sorting comes first because the ids are collected in list order; the other way round the
    // panel would show the previous order. It reorders the shared card list, so answers by index
    // elsewhere shift too.
    sortForReborn();
    _rebornHeroes.clear();
    for (const MonsterCard* card : _cardList) {
        if (ableReborn(card)) {
            _rebornHeroes.push_back(card->getThisId());
        }
    }
}

MonsterCard* MonsterCardManager::getRebornHeroByIndex(int index) const {
    // The negative test must stay in front: converted to size_t, -1 would become a huge number.
    // The id is looked up on each call, so the answer follows the store and not the moment the
    // list was built.
    if (index < 0 || static_cast<size_t>(index) >= _rebornHeroes.size()) {
        return nullptr;
    }
    return getCardById(_rebornHeroes[static_cast<size_t>(index)]);
}
