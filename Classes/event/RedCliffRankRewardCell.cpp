/*
 * Turns one row of the red_cliff_rank table into a rank text and a set of reward icons. updateInfo
 * splits the reward text in two steps and makes a HeroHeader for a slot when it is first needed,
 * which later calls reuse. The headers are retained here and released in the destructor.
 */
#include "RedCliffRankRewardCell.h"

#include <vector>

#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "VarType.h"
#include "red_cliff_rank.pb.h"

RedCliffRankRewardCell::RedCliffRankRewardCell()
    : _members{"RedCliffRankRewardCell.cpp",
               {
                   ZOV_MEMBER("m_pRankLabel", _rankLabel),
                   ZOV_MEMBER("m_pSpritePos1", _spritePos[0]),
                   ZOV_MEMBER("m_pSpritePos2", _spritePos[1]),
                   ZOV_MEMBER("m_pSpritePos3", _spritePos[2]),
               }} {}

RedCliffRankRewardCell::~RedCliffRankRewardCell() {
    for (HeroHeader*& header : _headers) {
        ui::releaseRetained(header);
    }
}

bool RedCliffRankRewardCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void RedCliffRankRewardCell::updateInfo(unsigned index) {
    // List indexes count from 0 and the ids from 1, so index 0 reads id 1.
    const pb::red_cliff_rank_rank& row = tbx::red_cliff_rank(index + 1u);
    ui::setText(_rankLabel, row.red_rank_txt());
    // Semicolons part the items and commas the fields of an item: "101,5;102,20" puts item 101
    // with count 5 in slot 0 and item 102 with count 20 in slot 1.
    const Zov::VarType reward(row.red_rank_reward(), ";");
    const std::vector<Zov::VarType>& items = reward.list();
    // Items past the third are dropped, as the slot arrays hold kSlots entries.
    for (size_t k = 0; k < items.size() && k < static_cast<size_t>(kSlots); ++k) {
        const Zov::VarType item(items[k].str(), ",");
        const std::vector<Zov::VarType>& parts = item.list();
        engine::Node* place = _spritePos[k];
        // The icon becomes a sibling of its position sprite, because the copied position is
        // measured in that sprite's parent.
        if (_headers[k] == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (auto* header = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                header->setPosition(place->getPosition());
                place->getParent()->addChild(header);
                header->setButtonLongTouch(true);
                ui::setRetained(_headers[k], header);
            }
        }
        // An item without a count leaves its icon empty.
        if (_headers[k] != nullptr && parts.size() >= 2) {
            const auto itemId = static_cast<unsigned int>(parts[0]);
            _headers[k]->setItemId(itemId);
            _headers[k]->loadDaoJuWithId(itemId, static_cast<int>(parts[1]), false);
        }
    }
}
