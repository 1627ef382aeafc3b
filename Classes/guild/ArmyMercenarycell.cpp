/*
 * Fills one row that shows a mercenary hero, used in several lists and in the hire confirmation.
 * listCell takes a recycled or new table cell and gives its row an index and a type;
 * updateBaseInfo uses both to pick a card from the LegionData store and passes it to setCellData.
 * That method draws the parts common to all types, then lets the type decide on covers and
 * buttons. Rows are reused, so visibility left by an earlier hero has to be set again on each
 * fill. The two button handlers pass the row's index on to a popup.
 */
#include "ArmyMercenarycell.h"

#include <cstdio>

#include "ArmyHelperConfirm.h"
#include "ArmyHelperHint.h"
#include "CardTeamManager.h"
#include "GuiManager.h"
#include "Guild_settings.pb.h"
#include "LabelDrawing.h"
#include "LegionData.h"
#include "MonsterCardManager.h"
#include "MonsterGrid.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "itemlistquality.pb.h"
#include "unitdata.pb.h"

namespace {

constexpr int kTooStrongZ = 10;
constexpr int kCoverZ = 1;

// Empty while there is no main character or it has no data yet. showHireState then takes any hero
// with a named owner for another player's.
std::string ownName() {
    if (!SceneMainCharacter::exists() || SceneMainCharacter::instance()->GetMainData() == nullptr) {
        return std::string();
    }
    return SceneMainCharacter::instance()->GetMainData()->nameText();
}

// The longest 64-bit value takes 20 characters with its sign, so the buffer cannot overflow.
std::string number(long long value) {
    char text[1024];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

// Draw order is held by the parent, so a node without one is left alone.
void raise(engine::Node* node, int z) {
    if (node != nullptr && node->getParent() != nullptr) {
        node->getParent()->reorderChild(node, z);
    }
}

// The popup of that class on screen, or a new one centred and pushed.
Panel* openPopup(const std::string& name, bool* opened) {
    // A panel counts as open only when it also has a parent; one that is merely known to the
    // manager is centred and pushed like a new one. An open panel is returned as it stands, and
    // null means it could not be created.
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->getPanel(name);
    *opened = panel != nullptr && panel->getParent() != nullptr;
    if (*opened) {
        return panel;
    }
    panel = gui->getOrCreatePanel(name);
    if (panel == nullptr) {
        return nullptr;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Makes the position refer to the anchor. Otherwise the panel's lower left corner, not its
    // middle, would land on the centre of the screen.
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    gui->pushPanel(panel, false, nullptr);
    return panel;
}

}  // namespace

ArmyMercenarycell::ArmyMercenarycell()
    : _members{
          "Classes/ArmyMercenaryCell",
          {ZOV_MEMBER("headPhoto", _headPhoto), ZOV_MEMBER("star1", _stars[0]),
           ZOV_MEMBER("star2", _stars[1]), ZOV_MEMBER("star3", _stars[2]), ZOV_MEMBER("star4", _stars[3]),
           ZOV_MEMBER("star5", _stars[4]), ZOV_MEMBER("hide", _hide), ZOV_MEMBER("nameLabel", _nameLabel),
           ZOV_MEMBER("Lv", _lv), ZOV_MEMBER("JinjieNum", _jinjieNum), ZOV_MEMBER("attack", _attack),
           ZOV_MEMBER("defence", _defence), ZOV_MEMBER("mHp", _mHp), ZOV_MEMBER("mFight", _mFight),
           ZOV_MEMBER("callhelp", _callhelp), ZOV_MEMBER("assignment", _assignment),
           ZOV_MEMBER("inLine", _inLine), ZOV_MEMBER("assignmentHide", _assignmentHide),
           ZOV_MEMBER("tooManyStar", _tooManyStar)}} {}

ArmyMercenarycell::~ArmyMercenarycell() {
    ui::releaseRetained(_heroGrid);
}

bool ArmyMercenarycell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    engine::EngineLog::debug("pMemberVariableName :%s", memberName.c_str());
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyMercenarycell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickCallHelpButton") {
            return engine::controlHandler(this, &ArmyMercenarycell::clickCallHelpButton);
        }
        if (selectorName == "clickAssignmentButton") {
            return engine::controlHandler(this, &ArmyMercenarycell::clickAssignmentButton);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Declines the touch, so the row does not claim it and the rest of the gesture is not delivered
// here.
bool ArmyMercenarycell::ccTouchBegan(engine::Touch* /*touch*/) {
    return false;
}

engine::TableViewCell* ArmyMercenarycell::listCell(engine::TableView* table, unsigned idx, int type, int tag,
                                                   ArmyMercenarycell** row) {
    // This only prepares the row; the caller still has to fill it, as a recycled one shows its
    // previous hero. The same tag must be passed for every cell of a table, because it is how the
    // row is found again. If no row could be made, the cell is still returned and *row is null.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (ArmyMercenarycell* made = ZovGuiManager::createPanelOnly<ArmyMercenarycell>()) {
            cell->addChild(made, 0, tag);
        }
    }
    *row = dynamic_cast<ArmyMercenarycell*>(cell->getChildByTag(tag));
    if (*row != nullptr) {
        (*row)->setCurrentindex(static_cast<int>(idx));
        (*row)->setType(type);
    }
    return cell;
}

void ArmyMercenarycell::updateBaseInfo() {
    LegionData* store = getLegionData();
    // The guild and hire lists read the same store list and share this bound; dispatch rows check
    // their own list. An index outside the list skips the fill. A kConfirm row has no case below,
    // so it has to be filled through setCellData directly.
    const bool inHireList =
        _currentindex >= 0 && static_cast<size_t>(_currentindex) < store->getMercenaryList().size();
    switch (_type) {
        case kGuildList:
            ui::setShown(_assignment, false);
            ui::setShown(_assignmentHide, false);
            ui::setShown(_hide, false);
            ui::setShown(_callhelp, false);
            if (inHireList) {
                setCellData(store->getMercenaryList()[static_cast<size_t>(_currentindex)].card(),
                            std::string());
            }
            break;
        case kDispatch:
            ui::setShown(_callhelp, false);
            ui::setShown(_hide, false);
            if (_currentindex >= 0 &&
                static_cast<size_t>(_currentindex) < store->getDisMercenaryList().size()) {
                setCellData(store->getDisMercenaryList()[static_cast<size_t>(_currentindex)], std::string());
            }
            break;
        case kHire:
            ui::setShown(_assignment, false);
            ui::setShown(_assignmentHide, false);
            // Only a first setting: once the card is filled in, showHireState may hide the button
            // again.
            ui::setShown(_callhelp, true);
            if (inHireList) {
                // A copy: the owner's name outlives any list change the fill causes.
                const Union::mercenaryList entry =
                    store->getMercenaryList()[static_cast<size_t>(_currentindex)];
                setCellData(entry.card(), entry.name());
            }
            break;
        default:
            break;
    }
}

// Stars filled from star5 leftwards; six and more show one picture instead.
void ArmyMercenarycell::showStars(int stars) {
    // With 2 stars the test holds for i = 3 (2 >= 2) and i = 4 (2 >= 1), so star4 and star5 light
    // up. From 5 upwards all five pass, which is why the branch for 6 and more hides them again.
    for (int i = 0; i < 5; ++i) {
        ui::setShown(_stars[i], stars >= 5 - i);
    }
    if (_tooManyStar != nullptr) {
        if (stars >= 6) {
            _tooManyStar->setVisible(true);
            for (engine::Sprite* star : _stars) {
                ui::setShown(star, false);
            }
            ui::showFrame(_tooManyStar, MonsterCardManager::getResByStarNum(stars));
        } else {
            _tooManyStar->setVisible(false);
        }
    }
}

// A hire row: covered when the hero is too strong for the player's hire
// limit; the call button only on another player's hero.
void ArmyMercenarycell::showHireState(const massive::UserCardData& card, const std::string& ownerName) {
    // The table value is in thousandths of the player's own fight value. With a fight of 10000 and
    // a value of 1200 the limit is 12000: a hero of 11999 can be hired, one of exactly 12000 is
    // covered.
    const double limit = static_cast<double>(CardTeamManager::instance()->getUserFightWithoutEquip()) *
                         (static_cast<double>(tbx::Guild_settings(kHireLimitRow).value()) / 1000.0);
    if (limit <= static_cast<double>(card.fight())) {
        raise(_hide, kTooStrongZ);
        ui::setShown(_hide, true);
        ui::setShown(_callhelp, false);
    } else {
        ui::setShown(_hide, false);
        ui::setShown(_callhelp, ownerName != ownName());
    }
}

// A dispatch row: covered below the guild's least level. True when the hero
// is in the line-up.
bool ArmyMercenarycell::showDispatchState(const massive::UserCardData& card) {
    // Reaching the least level is enough: if the table says 30, a hero of level 29 is covered and
    // one of level 30 can be assigned.
    const bool tooLow = card.level() < tbx::Guild_settings(kDispatchLevelRow).value();
    if (tooLow) {
        ui::setShown(_assignmentHide, true);
        raise(_assignmentHide, kCoverZ);
        ui::setShown(_assignment, false);
    } else {
        ui::setShown(_assignmentHide, false);
        ui::setShown(_assignment, true);
    }
    return CardTeamManager::instance()->canChooseCard(card.thisid(), -1);
}

void ArmyMercenarycell::setCellData(const massive::UserCardData& card, const std::string& ownerName) {
    // 1. Enhancement, in the colour of its level's quality.
    if (card.equiplv() != 0) {
        ui::setShown(_jinjieNum, true);
        char text[1024];
        std::snprintf(text, sizeof text, "+%d", static_cast<int>(card.equiplv()));
        ui::setText(_jinjieNum, text);
        // Whole-number division gives two levels to a quality after the first: level 1 reads row
        // 1, levels 2 and 3 row 2, levels 4 and 5 row 3.
        ui::setQualityColours(_jinjieNum, tbx::itemlistquality(card.equiplv() / 2 + 1).txtcolour(),
                              std::string());
    } else {
        ui::setShown(_jinjieNum, false);
    }
    // 2. Level.
    ui::setShown(_lv, true);
    ui::setText(_lv, number(static_cast<int>(card.level())));
    // 3. Name in its quality's colour.
    const pb::unitdata_data& unit = tbx::unitdata(card.baseid());
    ui::setText(_nameLabel, unit.name());
    ui::setQualityColours(_nameLabel, tbx::itemlistquality(unit.quality()).txtcolour(), std::string());
    // 4-5. Stars.
    showStars(static_cast<int>(card.star()));
    // 6. The four values.
    ui::setText(_attack, number(static_cast<int>(card.atk())));
    ui::setText(_defence, number(static_cast<int>(card.def())));
    ui::setText(_mHp, number(static_cast<int>(card.maxhp())));
    ui::setText(_mFight, number(static_cast<int>(card.fight())));
    // 7. Hire rows: too strong for the limit, or the player's own.
    if (_type == kHire) {
        showHireState(card, ownerName);
    }
    // 8. The hero card, made on the first fill.
    if (_heroGrid == nullptr && _headPhoto != nullptr && _headPhoto->getParent() != nullptr) {
        if (MonsterGrid* grid = ZovGuiManager::createPanelOnly<MonsterGrid>()) {
            // With a zero size the anchor adds no offset, so the card's origin sits exactly on the
            // position of _headPhoto. The card is made once per row and kept; later fills only
            // update it.
            grid->setContentSize(engine::Size(0.0f, 0.0f));
            grid->setTouchEnabled(false);
            grid->setPosition(_headPhoto->getPosition());
            _headPhoto->getParent()->addChild(grid, 0);
            ui::setRetained(_heroGrid, grid);
        }
    }
    // 9. Dispatch rows: covered below the least level; the line-up marker.
    const bool inLine = _type == kDispatch && showDispatchState(card);
    // 10. Portrait and frame.
    if (_heroGrid != nullptr) {
        // inLine is worked out first because it is drawn into the portrait. For other types the &&
        // above skips showDispatchState altogether, so the marker is false and the dispatch cover
        // is not touched.
        _heroGrid->updateViewByData(false, 0, false, false, inLine, unit.artres(), false, false,
                                    static_cast<int>(unit.quality()));
    }
    // 11. The confirmation's hero has no buttons.
    if (_type == kConfirm) {
        // Neither step 7 nor step 9 runs for this type, so nothing else in this fill would hide
        // these four.
        ui::setShown(_hide, false);
        ui::setShown(_assignment, false);
        ui::setShown(_callhelp, false);
        ui::setShown(_assignmentHide, false);
    }
}

void ArmyMercenarycell::clickCallHelpButton(engine::Ref* /*sender*/, unsigned /*event*/) {
    bool opened = false;
    auto* confirm = dynamic_cast<ArmyHelperConfirm*>(openPopup(ArmyHelperConfirm::msClassTypeName, &opened));
    if (confirm == nullptr) {
        return;
    }
    // The index has to be set before setUIData is called. A confirmation already on screen is
    // reused and pointed at this row.
    confirm->setCurrentindex(_currentindex);
    confirm->setUIData();
}

void ArmyMercenarycell::clickAssignmentButton(engine::Ref* /*sender*/, unsigned /*event*/) {
    bool opened = false;
    auto* hint = dynamic_cast<ArmyHelperHint*>(openPopup(ArmyHelperHint::msClassTypeName, &opened));
    if (hint != nullptr) {
        hint->setCurrentindex(_currentindex);
    }
}
