/*
 * Draws the membership bonus line from two sources: the player's main data picks the tag and the
 * settings row, and that row's text gives the count and the picture. The line is hidden first and
 * comes back only when the player, the display switch and the main data are all there.
 */
#include "ActivityDrawing.h"

#include "CharacterMainData.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "globalSettingSata.pb.h"
#include "itemlistdata.pb.h"

namespace activity {

namespace {
constexpr uint32_t kSuperMember = 1;
}

void showMembershipLine(engine::Node* line, engine::Node* memberTag, engine::Node* superTag,
                        engine::LabelTTF* count, engine::Sprite* icon, unsigned memberRow,
                        unsigned superRow) {
    ui::setShown(line, false);
    const SceneMainCharacter* player =
        SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
    const Cmd::CharacterMainData* main = player != nullptr ? player->GetMainData() : nullptr;
    if (player == nullptr || !player->getMirraVipOn() || main == nullptr) {
        return;
    }
    ui::setShown(line, true);
    ui::setShown(memberTag, false);
    ui::setShown(superTag, false);
    // A state other than 1 counts as plain member; both tags were hidden just above, so a single
    // one ends up shown.
    const bool super = main->mirraVipState == kSuperMember;
    ui::setShown(super ? superTag : memberTag, true);
    const std::vector<std::string> parts =
        tbx::listItems(tbx::globalSettingSata(super ? superRow : memberRow).value(), ",");
    // "3001,5" gives item 3001 and the count "5"; a text with one or three pieces stops here, with
    // the line and its tag already showing.
    if (parts.size() != 2) {
        return;
    }
    ui::setText(count, parts[1]);
    const uint32_t item = tbx::itemUnsigned(parts[0]);
    ui::showFrame(icon, tbx::itemlistdata(item).itempicspec());
}

}  // namespace activity
