/*
 * Draws one hero row from three sources: the unit table for picture and quality frame, the star
 * table for the three bonus texts, and the player's own record for what is lit, new or owned. The
 * owning list sets the index and then calls updateBaseInfo, which looks everything up anew and
 * keeps no hero between calls.
 */
#include "CardStarCell.h"

#include <algorithm>

#include "CardRows.h"
#include "CardStarDrawing.h"
#include "HandBookManager.h"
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

// The layout counts stars and texts from 1, the arrays from 0, so star1 and buff1 are both slot 0.
CardStarCell::CardStarCell()
    : _members{"CardStarCell.cpp",
               {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("cardQuality", _cardQuality),
                ZOV_MEMBER("star1", _star[0]), ZOV_MEMBER("star2", _star[1]), ZOV_MEMBER("star3", _star[2]),
                ZOV_MEMBER("blackStar1", _blackStar[0]), ZOV_MEMBER("blackStar2", _blackStar[1]),
                ZOV_MEMBER("blackStar3", _blackStar[2]), ZOV_MEMBER("buff1", _buff[0]),
                ZOV_MEMBER("buff2", _buff[1]), ZOV_MEMBER("buff3", _buff[2]), ZOV_MEMBER("addImg", _addImg),
                ZOV_MEMBER("isNewCard", _isNewCard), ZOV_MEMBER("blackFrame", _blackFrame)}} {}

bool CardStarCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardStarCell::updateBaseInfo() {
    const std::vector<int>& heroes = HandBookManager::instance()->getStarUnitIds();
    // An index outside the list becomes hero 0, for which heroRow gives the empty row, so a stale
    // index never reads past the list.
    const int hero =
        _index >= 0 && static_cast<size_t>(_index) < heroes.size() ? heroes[static_cast<size_t>(_index)] : 0;
    const pb::unitdata_data& row = heroRow(hero);
    ui::showFrame(_icon, row.artres() + ".png");
    ui::showFrame(_cardQuality, card::rowOf(tbx::unitquality(), row.quality()).frame());
    const card::CardStar* record = recordOf(hero);
    if (record == nullptr) {
        return;
    }
    const uint32_t lit = record->card_star();
    for (int k = 1; k <= kStars; ++k) {
        // Star rows are keyed by hero and star number: hero 1023 with k = 2 reads row 10232.
        ui::setText(_buff[k - 1], starRow(hero * 10 + k).dec());
        // With lit = 2 the stars 1 and 2 show and their texts take the lit colour, while star 3 is
        // hidden and its text is unlit.
        ui::setShown(_star[k - 1], static_cast<uint32_t>(k) <= lit);
        setColour(_buff[k - 1], static_cast<uint32_t>(k) <= lit ? cardstar::kLit : cardstar::kUnlit);
    }
    ui::setShown(_isNewCard, record->card_new() == 1);
    ui::setShown(_blackFrame, record->card_have() == 0);
    // The add mark needs an owned hero with a star still to light; at 3 of 3 it goes.
    ui::setShown(_addImg, record->card_have() != 0 && lit != kStars);
}
