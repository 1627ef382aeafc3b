/*
 * Draws one star of the category selected in HandBookManager. The cell's index picks a star id
 * from that category's list, and the id leads to the star's table row, its hero and the player's
 * record of that hero. The first part draws what the tables know, the second what the record says,
 * so setIndex has to come before updateBaseInfo.
 */
#include "CardStarSamllCell.h"

#include <algorithm>

#include "CardRows.h"
#include "CardStarDrawing.h"
#include "HandBookManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "jiangxingdata.pb.h"
#include "notifymanager.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

using cardstar::heroRow;
using cardstar::kStars;
using cardstar::recordOf;
using cardstar::setColour;
using cardstar::starRow;

}  // namespace

CardStarSamllCell::CardStarSamllCell()
    : _members{"CardStarSamllCell.cpp",
               {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("star1", _star[0]), ZOV_MEMBER("star2", _star[1]),
                ZOV_MEMBER("star3", _star[2]), ZOV_MEMBER("buff", _buff), ZOV_MEMBER("addImg", _addImg),
                ZOV_MEMBER("cardQuality", _cardQuality), ZOV_MEMBER("blackFrame", _blackFrame),
                ZOV_MEMBER("arrow1", _arrow[0]), ZOV_MEMBER("arrow2", _arrow[1]),
                ZOV_MEMBER("arrow3", _arrow[2])}} {}

bool CardStarSamllCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardStarSamllCell::updateBaseInfo() {
    const HandBookManager* book = HandBookManager::instance();
    const std::vector<int> stars = book->getCardStarDataByType(book->getCardStarIndex() + 1);
    // An index outside the list, for instance after the category has changed to a shorter one,
    // falls back to id 0 instead of reading past the end.
    const int star =
        _index >= 0 && static_cast<size_t>(_index) < stars.size() ? stars[static_cast<size_t>(_index)] : 0;
    const pb::jiangxingdata_data& row = starRow(star);
    const int hero = static_cast<int>(row.unitid());
    // The last digit of a star id is the star's place on its hero and the rest is the key for the
    // record: 1203 splits into star 3 and key 120.
    const int k = star % 10;
    const pb::unitdata_data& unit = heroRow(hero);
    ui::showFrame(_cardQuality, card::rowOf(tbx::unitquality(), unit.quality()).frames());
    ui::showFrame(_icon, unit.artres() + "_s.png");
    const card::CardStar* own = recordOf(star / 10);
    // No record counts as no stars lit, so stars 1 and up are drawn in the unlit colour. With two
    // stars lit, star 2 is drawn lit and star 3 unlit.
    const int litOfStarHero = own != nullptr ? static_cast<int>(own->card_star()) : 0;
    ui::setText(_buff, row.dec());
    setColour(_buff, k <= litOfStarHero ? cardstar::kLit : cardstar::kUnlit);
    for (int j = 1; j <= kStars; ++j) {
        // Only the arrow at this star's own place shows; the others are hidden explicitly.
        ui::setShown(_arrow[j - 1], j == k);
    }
    const card::CardStar* record = recordOf(hero);
    if (record == nullptr) {
        return;
    }
    for (int j = 1; j <= kStars; ++j) {
        // Stars fill from the left: a card_star of 2 shows the first two and hides the third.
        ui::setShown(_star[j - 1], static_cast<uint32_t>(j) <= record->card_star());
    }
    ui::setShown(_blackFrame, record->card_have() == 0);
    // Shown only for a hero the player has whose stars are not yet complete; at kStars nothing is
    // left to add.
    ui::setShown(_addImg, record->card_have() != 0 && record->card_star() != kStars);
}
