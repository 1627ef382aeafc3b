/*
 * Turns a row index into a reward bracket: the table row gives the text and a list of rewards, and
 * each reward is loaded into a head placed at its item marker. Heads are made when first needed
 * and reused by later fills, until clearHeads drops them.
 */
#include "BattleRankRewardCell.h"

#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "pk_All_Servers_rank_reward.pb.h"

BattleRankRewardCell::BattleRankRewardCell()
    : _members{"battlerankrewardcell",
               {ZOV_MEMBER("rankInfo", _rankInfo), ZOV_MEMBER("item1", _items[0]),
                ZOV_MEMBER("item2", _items[1]), ZOV_MEMBER("item3", _items[2])}} {}

BattleRankRewardCell::~BattleRankRewardCell() {
    clearHeads();
}

void BattleRankRewardCell::onExit() {
    // A row that leaves the screen gives up its heads, and the next updateBaseInfo builds them
    // again. The destructor repeats the call for heads made since.
    clearHeads();
    CCBIPanel::onExit();
}

HeroHeader* BattleRankRewardCell::getRewardHead(int slot) const {
    return slot >= 0 && slot < kRewards ? _heads[static_cast<size_t>(slot)] : nullptr;
}

void BattleRankRewardCell::clearHeads() {
    for (HeroHeader*& head : _heads) {
        if (head != nullptr) {
            head->removeAllChildrenWithCleanup(true);
            if (head->getParent() != nullptr) {
                head->removeFromParent();
            }
        }
        ui::releaseRetained(head);
    }
}

void BattleRankRewardCell::updateBaseInfo() {
    // Table rows count from 1 and cells from 0, so cell 0 reads row 1.
    const pb::pk_All_Servers_rank_reward_rank_reward& row =
        tbx::pk_All_Servers_rank_reward(static_cast<unsigned>(_index + 1));
    ui::setText(_rankInfo, row.rank_txt());
    const std::vector<std::string> entries = tbx::listItems(row.rank_reward(), ";");
    for (size_t k = 0; k < _items.size(); ++k) {
        engine::Node* place = _items[k];
        if (k >= entries.size()) {
            ui::setShown(place, false);
            continue;
        }
        // An entry is an item id and a count: "5,10;7,2" puts 10 of item 5 in the first place and
        // 2 of item 7 in the second. An entry without both parts loads nothing.
        const std::vector<std::string> parts = tbx::listItems(entries[k], ",");
        if (_heads[k] == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                head->setPosition(place->getPosition());
                head->setButtonLongTouch(true);
                place->getParent()->addChild(head);
                ui::setRetained(_heads[k], head);
            }
        }
        if (_heads[k] != nullptr && parts.size() >= 2) {
            const uint32_t id = tbx::itemUnsigned(parts[0]);
            const int count = tbx::itemInt(parts[1]);
            _heads[k]->setItemId(id);
            _heads[k]->loadDaoJuWithId(id, count, false);
        }
    }
}
