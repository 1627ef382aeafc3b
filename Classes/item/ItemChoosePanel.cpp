/*
 * Draws a pick-one item box and turns the confirm button into a small state machine on `_useType`.
 * updateBaseInfo reads the box's rows from `_baseId`, fills the icons and sets the texts, so the
 * ids and the use type must be set before it runs. It ends in updateSelectInfo, which a touched
 * entry also calls to move the mark. clickSure then closes the box, switches it to choosing and
 * redraws it, or sends the chosen id and closes both the box and the action bar.
 */
#include "ItemChoosePanel.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "ItemBtnsPanel.h"
#include "ItemDrawing.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "droplistchoose.pb.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "notifymanager.h"

ItemChoosePanel::ItemChoosePanel()
    : _members{"ItemChoosePanel.cpp",
               {
                   ZOV_MEMBER("btnWriting", _btnWriting),
                   ZOV_MEMBER("desc", _desc),
                   ZOV_MEMBER("title", _title),
                   ZOV_MEMBER("item1", _item[0]),
                   ZOV_MEMBER("item2", _item[1]),
                   ZOV_MEMBER("item3", _item[2]),
                   ZOV_MEMBER("item4", _item[3]),
                   ZOV_MEMBER("btn1", _btn[0]),
                   ZOV_MEMBER("btn2", _btn[1]),
                   ZOV_MEMBER("btn3", _btn[2]),
                   ZOV_MEMBER("btn4", _btn[3]),
                   ZOV_MEMBER("select1", _select[0]),
                   ZOV_MEMBER("select2", _select[1]),
                   ZOV_MEMBER("select3", _select[2]),
                   ZOV_MEMBER("select4", _select[3]),
               }} {}

// updateBaseInfo holds its icons through ui::setRetained, so removing them from the node tree does
// not drop that reference; it is given back here.
ItemChoosePanel::~ItemChoosePanel() {
    for (HeroHeader*& icon : _itemIcons) {
        ui::releaseRetained(icon);
    }
}

bool ItemChoosePanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// clickSure, clickClose and clickItem are overloaded, so the cast to Button selects the
// two-argument form a control event needs; a bare address would be ambiguous.
engine::ControlHandler ItemChoosePanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    using Button = void (ItemChoosePanel::*)(engine::Ref*, unsigned);
    if (target == this) {
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, static_cast<Button>(&ItemChoosePanel::clickSure));
        }
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, static_cast<Button>(&ItemChoosePanel::clickClose));
        }
        if (selectorName == "clickItem") {
            return engine::controlHandler(this, static_cast<Button>(&ItemChoosePanel::clickItem));
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ItemChoosePanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Sets the event lock and draws nothing. onEnter does not fill the box either; its content comes
// from updateBaseInfo.
void ItemChoosePanel::refreshView() {
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

// Takes two lookups: `_baseId` gives the item row, and that row's id is the key of the choice row.
// updateBaseInfo splits the same field, so position k here is the item drawn at icon k.
std::vector<std::string> ItemChoosePanel::choices() const {
    const pb::itemlistdata_data& box = tbx::itemlistdata(_baseId);
    return tbx::listItems(tbx::droplistchoose(box.id()).groupitemid(), ";");
}

// Can run more than once on one box, since clickSure calls it again when showing turns into
// choosing. The first loop makes the icons that do not exist yet, the second refills them from the
// rows.
void ItemChoosePanel::updateBaseInfo() {
    for (int k = 0; k < kEntries; ++k) {
        engine::Node* place = _item[k];
        // An existing icon is kept, so a second run adds no duplicate. A slot whose placeholder or
        // parent is null gets no icon, and the loop below skips it.
        if (_itemIcons[k] != nullptr || place == nullptr || place->getParent() == nullptr) {
            continue;
        }
        if (HeroHeader* icon = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            icon->setPosition(place->getPosition());
            icon->setButtonLongTouch(true);
            // The icon joins the placeholder's own parent, so the copied position is read in the
            // same coordinate space.
            place->getParent()->addChild(icon);
            ui::setRetained(_itemIcons[k], icon);
        }
    }
    const pb::itemlistdata_data& box = tbx::itemlistdata(_baseId);
    const pb::droplistchoose_choosedata& row = tbx::droplistchoose(box.id());
    const std::vector<std::string> ids = tbx::listItems(row.groupitemid(), ";");
    const std::vector<std::string> nums = tbx::listItems(row.groupitemnum(), ";");
    for (size_t k = 0; k < kEntries; ++k) {
        HeroHeader* icon = _itemIcons[k];
        if (icon == nullptr) {
            continue;
        }
        // The id list decides what is visible and the count list may be shorter. With three ids
        // and two counts, the third icon shows with count 0 and the fourth is hidden; ids past the
        // fourth have no icon.
        if (k < ids.size()) {
            // A piece's leading number ("id:..."): the id read as an id, the count as an int.
            const int count = k < nums.size() ? tbx::itemInt(nums[k]) : 0;
            icon->loadDaoJuWithId(tbx::itemUnsigned(ids[k]), count, true);
        }
        icon->setVisible(k < ids.size());
        // While choosing, 4 puts the icon under the entry button (5) and the mark (7) that
        // updateSelectInfo sets. In the other types that method leaves those orders alone and the
        // icon sits at 6.
        icon->setZOrder(_useType == kChoose ? 4 : 6);
    }
    item::setText(_title, box.name());
    switch (_useType) {
        case kShowOnly:
            item::setText(_desc, "以上道具可任选其一获得");
            item::setText(_btnWriting, "好的");
            break;
        case kShowToUse:
            item::setText(_desc, "以上道具可任选其一获得");
            item::setText(_btnWriting, "使用");
            break;
        case kChoose:
            item::setText(_desc, "点击图标选择主公想要的道具");
            item::setText(_btnWriting, "获取");
            break;
        default:
            break;
    }
    updateSelectInfo();
}

void ItemChoosePanel::updateSelectInfo() {
    if (_useType == kShowOnly || _useType == kShowToUse) {
        for (engine::Node* mark : _select) {
            item::setShown(mark, false);
        }
        return;
    }
    if (_useType != kChoose) {
        return;
    }
    for (int k = 0; k < kEntries; ++k) {
        if (_select[k] != nullptr) {
            _select[k]->setZOrder(7);
        }
        if (_btn[k] != nullptr) {
            _btn[k]->setZOrder(5);
        }
        // `_selectIndex` counts from 1 while the arrays count from 0: index 3 shows `_select[2]`
        // and hides the rest. Index 0 means nothing is chosen and matches no entry, so all four
        // marks are hidden.
        item::setShown(_select[k], k + 1 == _selectIndex);
    }
}

void ItemChoosePanel::clickItem(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        clickItem(node->getTag());
    }
}

// Stores the tag without a range check; clickSure checks it against the list before using it.
// Touching another entry replaces the earlier choice.
void ItemChoosePanel::clickItem(int entry) {
    if (_useType != kChoose) {
        return;
    }
    _selectIndex = entry;
    updateSelectInfo();
}

void ItemChoosePanel::clickSure() {
    switch (_useType) {
        case kShowOnly:
            removeFromParent();
            return;
        case kShowToUse:
            // The first confirm sends nothing. It changes the type and redraws, which swaps the
            // texts and raises the buttons; the box stays open and the next confirm takes the
            // kChoose path.
            _useType = kChoose;
            updateBaseInfo();
            return;
        case kChoose:
            break;
        default:
            return;
    }
    if (_selectIndex == 0) {
        notifymanager::instance()->showmsg("请选择一个道具", notifymanager::Notify2, 0.0f);
        return;
    }
    const std::vector<std::string> ids = choices();
    // An entry outside the box's list (a stale tag, a shorter row) sends
    // nothing and leaves the box open.
    if (_selectIndex < 1 || static_cast<size_t>(_selectIndex) > ids.size()) {
        return;
    }
    msg::UseItem request;
    request.mutable_itemdata()->set_thisid(_thisId);
    request.mutable_itemdata()->set_num(1);
    // The 1-based choice becomes a 0-based position, so entry 2 sends `ids[1]`. The range check
    // above must come first.
    request.set_selid(tbx::itemUnsigned(ids[static_cast<size_t>(_selectIndex - 1)]));
    CmdHandler::instance()->send_protomsg(request);
    GuiManager::instance()->addLoadingPanel(false);
    // Leaving the parent may drop the last reference, so this one keeps the box alive while the
    // action bar closes. The release comes last, and no member may be touched after it.
    retain();
    removeFromParent();
    if (ItemBtnsPanel* bar = ZovGuiManager::getPanel<ItemBtnsPanel>()) {
        bar->clickClose();
    }
    release();
}

// Closes the box alone: nothing is sent and the action bar stays open.
void ItemChoosePanel::clickClose() {
    removeFromParent();
}
