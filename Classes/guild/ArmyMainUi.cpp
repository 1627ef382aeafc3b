/*
 * Runs the guild main screen: it copies the guild record from the shared LegionData store into
 * labels, emblem, badges and event texts, and switches between three tabs. onCreate sets the
 * starting visibility and builds the tab buttons; onEnter then subscribes to the store, sends its
 * requests, picks a tab and redraws. Later store signals come back through refreshView, which
 * reads the store afresh, so the requests carry no callbacks of their own. The member list, events
 * table and chat bubble are made on first need, retained, and released in the destructor.
 */
#include "ArmyMainUi.h"

#include "ArmyHelperMainUI.h"
#include "CCMediaText.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildEventText.h"
#include "GuildMemberList.h"
#include "GuildUi.h"
#include "Guild_flag.pb.h"
#include "Guild_level.pb.h"
#include "LegionBattleLayer.h"
#include "LegionData.h"
#include "PanelCacheData.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "globalSettingSata_notice.pb.h"
#include "sounddata.pb.h"
#include "vipRight_base.pb.h"

namespace {

constexpr uint32_t kMusicRow = 2;
const engine::Size kEventRowSize(610.0f, 50.0f);
const engine::Size kEventTextSize(680.0f, 50.0f);

// A null sender, or one that is not a node, gives 0. No button tag of this class is 0, so both
// tag-driven handlers then do nothing.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

void send(const google::protobuf::Message& request) {
    CmdHandler::instance()->send_protomsg(request);
}

ui::UiServices& services() {
    return *GuiManager::instance()->getServices();
}

// A badge: its count shown when above 0, else the count and the badge hidden.
void showBadge(engine::LabelTTF* count, engine::Sprite* badge, long n) {
    // Negative counts hide the pair just as zero does, so a caller may pass a plain difference.
    const bool shown = n > 0;
    if (shown) {
        guild::setText(count, std::to_string(n));
    }
    guild::setShown(count, shown);
    guild::setShown(badge, shown);
}

}  // namespace

// Pairs each layout name with the field that receives the node. Layout names count from 1 and the
// arrays from 0, so layer3 lands in _layers[2]. A name missing here goes on to the base class in
// onAssignCCBMemberVariable.
ArmyMainUi::ArmyMainUi()
    : _members{"armymainui",
               {ZOV_MEMBER("flagnode", _flagnode),
                ZOV_MEMBER("layer1", _layers[0]),
                ZOV_MEMBER("layer2", _layers[1]),
                ZOV_MEMBER("layer3", _layers[2]),
                ZOV_MEMBER("_adjusttable", _adjusttable),
                ZOV_MEMBER("_adjustbianjilayer", _adjustbianjilayer),
                ZOV_MEMBER("_btn1", _btns[0]),
                ZOV_MEMBER("_btn2", _btns[1]),
                ZOV_MEMBER("_btn3", _btns[2]),
                ZOV_MEMBER("_tips", _tips),
                ZOV_MEMBER("_addtips", _addtips),
                ZOV_MEMBER("_name", _name),
                ZOV_MEMBER("_id", _id),
                ZOV_MEMBER("_level", _level),
                ZOV_MEMBER("_membernum", _membernum),
                ZOV_MEMBER("_exp", _exp),
                ZOV_MEMBER("_rank", _rank),
                ZOV_MEMBER("_fbnum", _fbnum),
                ZOV_MEMBER("_jxnum", _jxnum),
                ZOV_MEMBER("_fbsp", _fbsp),
                ZOV_MEMBER("_jxsp", _jxsp),
                ZOV_MEMBER("_bianji", _bianji),
                ZOV_MEMBER("_bianjibutton", _bianjibutton),
                ZOV_MEMBER("_ybsp", _ybsp),
                ZOV_MEMBER("_ybnum", _ybnum),
                ZOV_MEMBER("backBtn", _backBtn),
                ZOV_MEMBER("chatLayer", _chatLayer),
                ZOV_MEMBER("ruleTip", _ruleTip)}} {}

ArmyMainUi::~ArmyMainUi() {
    // The table has this object as data source and delegate. Both are cleared before the release,
    // because the parent node may keep the table alive a little longer and it would then call into
    // a destroyed screen.
    if (_eventsTable != nullptr) {
        _eventsTable->setDataSource(nullptr);
        _eventsTable->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_eventsTable);
    for (CoverBtn*& tab : _tabButtons) {
        if (tab != nullptr) {
            tab->setMyDelegate(nullptr);
        }
        ui::releaseRetained(tab);
    }
    ui::releaseRetained(_memberList);
    ui::releaseRetained(_chatBubble);
}

bool ArmyMainUi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyMainUi::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    // Both tag-driven handlers know a tag 1: the notice popup in buttonCallback, welfare in
    // buttonClick. The selector named in the layout therefore decides what a button does; its tag
    // alone does not.
    if (target == this) {
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &ArmyMainUi::buttonCallback);
        }
        if (selectorName == "buttonClick") {
            return engine::controlHandler(this, &ArmyMainUi::buttonClick);
        }
        if (selectorName == "clickRule") {
            return engine::controlHandler(this, &ArmyMainUi::clickRule);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyMainUi::onCreate() {
    CCBIPanel::onCreate();
    guild::setShown(_layers[0], true);
    guild::setShown(_layers[1], false);
    guild::setShown(_layers[2], false);
    guild::setShown(_bianji, false);
    guild::setShown(_bianjibutton, false);
    initBtn();
}

void ArmyMainUi::initBtn() {
    static const char* const kImages[3][2] = {{"Guild__gongneng.png", "Guild_gongneng_liang.png"},
                                              {"Guild_chengyuan.png", "Guild_chengyuan_liang.png"},
                                              {"Guild_dashiji.png", "Guild_dashiji_liang.png"}};
    // The nodes in _btns act as placeholders: they give the tab buttons their positions and,
    // through the first one, their parent. Buttons are numbered 1 to 3, the values click expects,
    // so slot 0 gets 1.
    for (int i = 0; i < 3; ++i) {
        ui::setRetained(_tabButtons[i], CoverBtn::create());
        if (_tabButtons[i] == nullptr) {
            continue;
        }
        _tabButtons[i]->setClickType(i + 1);
        _tabButtons[i]->init(i + 1, kImages[i][0], kImages[i][1]);
        if (_btns[i] != nullptr) {
            _tabButtons[i]->setPosition(_btns[i]->getPosition());
        }
    }
    engine::Node* parent = _btns[0] != nullptr ? _btns[0]->getParent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    for (CoverBtn* tab : _tabButtons) {
        if (tab != nullptr) {
            parent->addChild(tab);
            tab->setMyDelegate(this);
        }
    }
}

void ArmyMainUi::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    // Subscribed before the requests below go out, so a store change that follows one of them also
    // triggers a redraw.
    _connections.push_back(store.guildInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.memberInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.dispatchedChanged.connect([this] { refreshView(); }));

    services().playBackgroundMusic(tbx::sounddata(kMusicRow).filename(), true);
    send(Union::union_info());
    GuiManager::instance()->addLoadingPanel(false);

    // Read before the clearHisPanel call below, so the remembered tab is taken while the history
    // is still untouched.
    const PanelHisData top = PanelCacheData::instance()->getTopPanelStack();
    int tab = 1;
    if (top.panelName == msClassTypeName) {
        const auto found = top.data.find(Zov::VarType("click"));
        if (found != top.data.end()) {
            tab = static_cast<int>(found->second);
        }
    }
    // click comes first because it sets _shownTab, and refreshView reloads the events table only
    // when that is 3. An unknown number from the history leaves the layers as they are.
    click(tab);
    refreshView();
    if (auto* topLayer = dynamic_cast<TopUILayer*>(ZovGuiManager::registry()->getTopUILayer())) {
        topLayer->clearHisPanel();
    }
    send(Union::union_member());
    send(Union::union_apply_list());
}

void ArmyMainUi::onExit() {
    // onEnter appends three connections on each entry, so the list has to be emptied here;
    // otherwise a screen entered twice would hold six and redraw twice per signal.
    _connections.clear();
    CCBIPanel::onExit();
}

// --- tabs --------------------------------------------------------------------

void ArmyMainUi::click(int clickType) {
    CoverBtnDelegate::click(clickType);
    switch (clickType) {
        case 1:
            clickFunctionBtn();
            break;
        case 2:
            clickMemberBtn();
            break;
        case 3:
            clickThingsBtn();
            break;
        default:
            // Returns before the assignment below, so _shownTab keeps the last valid tab, or 0 if
            // none has been opened yet.
            return;
    }
    _shownTab = clickType;
}

void ArmyMainUi::pressTab(int tab) {
    for (int i = 0; i < 3; ++i) {
        if (_tabButtons[i] == nullptr) {
            continue;
        }
        if (i + 1 == tab) {
            _tabButtons[i]->setPressState();
        } else {
            _tabButtons[i]->setNormalState();
        }
    }
}

void ArmyMainUi::clickFunctionBtn() {
    pressTab(1);
    guild::setShown(_layers[0], true);
    guild::setShown(_layers[1], false);
    guild::setShown(_layers[2], false);
}

void ArmyMainUi::clickMemberBtn() {
    send(Union::union_member());
    pressTab(2);
    guild::setShown(_layers[0], false);
    guild::setShown(_layers[1], true);
    guild::setShown(_layers[2], false);
    // Built on the first visit to this tab and then kept. If the layer is missing or the created
    // panel is not a GuildMemberList, the pointer stays null and the next click tries again.
    if (_memberList == nullptr && _layers[1] != nullptr) {
        ui::setRetained(_memberList, dynamic_cast<GuildMemberList*>(ZovGuiManager::registry()->createPanel(
                                         GuildMemberList::msClassTypeName)));
        if (_memberList != nullptr) {
            _layers[1]->addChild(_memberList);
        }
    }
    if (_memberList != nullptr) {
        _memberList->updateBaseInfo();
    }
    send(Union::union_apply_list());
}

void ArmyMainUi::clickThingsBtn() {
    pressTab(3);
    guild::setShown(_layers[0], false);
    guild::setShown(_layers[1], false);
    guild::setShown(_layers[2], true);
    guild::setShown(_adjusttable, true);
    createThingsTable();
}

void ArmyMainUi::createThingsTable() {
    if (_eventsTable == nullptr && _adjusttable != nullptr) {
        ui::setRetained(_eventsTable, engine::TableView::create(this, _adjusttable->getContentSize()));
        _eventsTable->setTableDelegate(this);
        _eventsTable->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _adjusttable->addChild(_eventsTable);
    }
    if (_eventsTable != nullptr) {
        // A kept table is reloaded too: refreshView skips it while another tab is shown, so its
        // rows may be out of date.
        _eventsTable->reloadData();
    }
}

// --- the redraw --------------------------------------------------------------

void ArmyMainUi::refreshView() {
    LegionData* store = getLegionData();
    _guildInfo = store->getArmyInfo();
    guild::setShown(_addtips, _guildInfo.union_notice().empty());
    guild::setText(_tips, _guildInfo.union_notice());
    guild::setText(_name, _guildInfo.union_name());
    guild::setText(_id, std::to_string(_guildInfo.union_id()));
    guild::setText(_level, std::to_string(_guildInfo.union_level()));
    // The limits come from the table row of the current level, not from the record: 12 members
    // with a membermax of 30 read 12/30.
    const auto& level = tbx::Guild_level(_guildInfo.union_level());
    guild::setText(_membernum,
                   std::to_string(_guildInfo.union_member_num()) + "/" + std::to_string(level.membermax()));
    guild::setText(_exp, std::to_string(_guildInfo.union_exp()) + "/" + std::to_string(level.expneed()));
    guild::setText(_rank, std::to_string(_guildInfo.union_rank()));
    // drawEmblem makes each sprite just once. Run before the store reports its record as
    // initialised, it would choose icons from default values and keep them for the life of the
    // screen.
    if (store->getArmyInfoInitState()) {
        drawEmblem();
    }
    const Union::union_member_info& self = store->getArmyMemberInfo();
    if (self.title() == 1 || self.title() == 2) {
        guild::setShown(_bianji, true);
        guild::setShown(_bianjibutton, true);
    }
    if (_backBtn != nullptr) {
        _backBtn->setZOrder(2);
    }
    if (_bianjibutton != nullptr) {
        _bianjibutton->setZOrder(2);
    }
    showBadge(_jxnum, _jxsp, self.welfare_get_flag());
    showBadge(_fbnum, _fbsp, self.union_copy_flag());
    const uint32_t vip = SceneMainCharacter::instance()->getUserVipLevel();
    // VIP level 0 reads row 1, level 3 reads row 4. Both operands below are signed: 3 slots with 2
    // mercenaries listed show 1, while 2 slots with 3 listed give -1 and hide the badge, where
    // unsigned arithmetic would give a huge count.
    const long slots = static_cast<long>(tbx::vipRight_base(vip + 1).groove());
    showBadge(_ybnum, _ybsp, slots - static_cast<long>(store->getUnionMercenaryList().size()));
    // Has to come before the reload below, because the table takes its row count and row texts
    // from _eventTexts, which this call replaces.
    spliteThingsTip();
    // The shown events follow their texts at once.
    if (_shownTab == 3 && _eventsTable != nullptr) {
        _eventsTable->reloadData();
    }
    updateChatRedPoint();
    if (_ruleTip != nullptr) {
        _ruleTip->setZOrder(3);
    }
}

// Each sprite has its own null test, so a later call leaves an existing picture alone. The flag
// icon at z 2 covers the shade at z 1, both centred on _flagnode.
void ArmyMainUi::drawEmblem() {
    if (_flagnode == nullptr) {
        return;
    }
    const engine::Size size = _flagnode->getContentSize();
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    auto make = [&](const std::string& frame, int z) {
        // A frame the cache lacks leaves the sprite empty (the loader logs it).
        engine::Sprite* sprite = engine::Sprite::create();
        ui::showFrame(sprite, frame);
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setPosition(centre);
        _flagnode->addChild(sprite, z);
        return sprite;
    };
    if (_flagSprite == nullptr) {
        _flagSprite = make(tbx::Guild_flag(_guildInfo.union_flag_icon()).icon(), 2);
    }
    if (_shadeSprite == nullptr) {
        _shadeSprite = make(tbx::Guild_flag(_guildInfo.union_shade_icon()).bottom(), 1);
    }
}

void ArmyMainUi::spliteThingsTip() {
    // Rebuilt from nothing on each call, so repeated refreshes add no duplicates and an emptied
    // log leaves no rows.
    _eventTexts.clear();
    _guildInfo = getLegionData()->getArmyInfo();
    const guild::NoticeLookup notice = [](int id) {
        return tbx::globalSettingSata_notice(static_cast<unsigned>(id)).noticetxt();
    };
    for (const std::string& entry : _guildInfo.union_log()) {
        _eventTexts.push_back(guild::eventText(entry, notice));
    }
}

void ArmyMainUi::updateChatRedPoint() {
    // This runs on each refresh, and the null test keeps it from stacking another bubble every
    // time. If the panel cannot be created, the next refresh tries again.
    if (_chatBubble == nullptr && _chatLayer != nullptr) {
        ui::setRetained(_chatBubble, ZovGuiManager::createPanelOnly("ChatAniPanel"));
        if (_chatBubble != nullptr) {
            _chatLayer->setZOrder(10);
            _chatLayer->addChild(_chatBubble);
        }
    }
}

// --- the events table --------------------------------------------------------

engine::Size ArmyMainUi::cellSizeForTable(engine::TableView* /*table*/) {
    return kEventRowSize;
}

unsigned ArmyMainUi::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(_eventTexts.size());
}

engine::TableViewCell* ArmyMainUi::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // The table recycles cells, so the text node is built only for a new cell and found again by
    // kEventTag. A recycled one still holds the text of its previous row, which must be replaced
    // on each call.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        CCMediaText* text = CCMediaText::create(kEventTextSize, 0);
        text->enableStrokeColor(engine::Color3B(0, 0, 0), 2);
        text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        text->setPosition(engine::Vec2(0.0f, 0.0f));
        text->setDefaultFont("HYb9gj", 24, 0xFFFFFFFFu);
        cell->addChild(text, 0, kEventTag);
    }
    auto* text = dynamic_cast<CCMediaText*>(cell->getChildByTag(kEventTag));
    if (text != nullptr) {
        text->removeAllParagraph();
        // Covers a table that still asks for a row by its earlier count after _eventTexts has
        // become shorter. That row stays blank, since the old paragraphs are already gone.
        if (idx < _eventTexts.size()) {
            text->pareseScript(_eventTexts[idx]);
        }
    }
    return cell;
}

// --- buttons -----------------------------------------------------------------

void ArmyMainUi::buttonClick(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kWelfareTag:
            send(Union::union_welfare_info_get());
            guild::openCentred("ArmyReward");
            break;
        case kShopTag:
            guild::openCentred("ArmyShopUi");
            break;
        case kDungeonTag:
            getLegionData()->setResetCopy(true);
            LegionBattleLayer::showLegionBattleLayer();
            break;
        case kMercenaryTag: {
            send(Union::ReqMercenaryList());
            LegionData* store = getLegionData();
            // The stored mercenaries and positions are emptied before the second request and
            // before the panel opens, so the panel does not start from entries of an earlier
            // visit.
            store->getUnionMercenaryList().clear();
            store->getPositionList().clear();
            send(Union::reqMercenary());
            guild::openCentred(ArmyHelperMainUI::msClassTypeName);
            break;
        }
        default:
            break;
    }
}

void ArmyMainUi::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kBackTag:
            // While the mercenary panel exists the back button does nothing; the scene can change
            // only once it is gone.
            if (ZovGuiManager::getPanel<ArmyHelperMainUI>() == nullptr) {
                GuiManager::instance()->switchToScene("GameMainUi");
            }
            break;
        case kNoticeTag:
            guild::openCentred("ArmyNoticeUi");
            break;
        default:
            break;
    }
}

void ArmyMainUi::clickRule(engine::Ref* /*sender*/, unsigned /*event*/) {
    guild::openCentred("ArmyRuleView");
}
