/*
 * Draws the siege map from the castle-war store and turns taps into server requests or scene
 * changes. While the layer is on stage, a store signal runs updateLayer, which writes the labels,
 * shows or hides the vehicle pictures and compares each town's hit points with the last ones
 * received. A loss goes through pushBloodInfo into that side's queue, and the one-second timer
 * takes one part from each queue, lowering the shown value, its text and its bar. The shown hit
 * points therefore trail the received ones while parts are queued. Signal connections last from
 * onEnter to onExit; the bars and the chat bubble stay retained until the destructor.
 */
#include "CastleWarMapLayer.h"

#include <algorithm>
#include <climits>

#include "AnimateActionManager.h"
#include "AnimateNodeKinds.h"
#include "CastleRankList.h"
#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "CastleWarPopups.h"
#include "Castle_War_car.pb.h"
#include "CmdHandler.h"
#include "DeviceServices.h"
#include "FeatureScreens.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "battle.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "sounddata.pb.h"

using castlewar::textf;
using ui::setShown;
using ui::setText;

namespace {

// The same key must be used to schedule and to unschedule, or the tick would go on after the layer
// left the stage.
const char* const kTickKey = "CastleWarMapLayer.timeUpdate";
const char* const kBloodFile = "UI_Castlewar_blood";
const char* const kChatBubble = "ChatAniPanel";

// The touch sprites' pictures: own town, enemy town, own yard, enemy yard.
const char* const kPlaceImages[4] = {"castle_town_me.png", "castle_town_enemy.png", "castle_farm_me.png",
                                     "castle_farm_enemy.png"};
// A place number 1..4 as the relative city index of the war store.
constexpr int kPlaceCity[4] = {1, 3, 0, 2};

// Head counts are added in 64 bits before they come here, so two large 32-bit counts cannot wrap;
// a sum above INT_MAX is shown as INT_MAX, which the %d formats can take.
int asInt(uint64_t value) {
    return value > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// Minutes are not split into hours, and two digits are only the minimum width: 125 gives 02:05 and
// 6000 gives 100:00.
std::string countdownText(uint32_t seconds) {
    return textf("%02u:%02u", seconds / 60u, seconds % 60u);
}

// The index is relative to the player: 0 own yard, 1 own town, 2 enemy yard, 3 enemy town.
battle::CityState city(int index) {
    battle::CityState state;
    getCastleWarData()->getCityInfo(index, state);
    return state;
}

AnimateNode* animation(const char* file) {
    return AnimateActionManager::instance()->createAnimateNode(file);
}

// A node whose layout may be of either kind: with a text label or without.
AnimateNode* labelOrPlain(const char* file) {
    AnimateActionManager* manager = AnimateActionManager::instance();
    // The labelled kind is tried first, as callers test with dynamic_cast whether there is a text
    // to set. The result is null only when the plain kind cannot be made either.
    if (LabelAnimateNode* labelled = manager->createAniNode<LabelAnimateNode>(file)) {
        return labelled;
    }
    return manager->createAnimateNode(file);
}

}  // namespace

// Ties the node names of the layout to the fields. The strings must match the layout exactly; a
// field whose name never arrives stays null, so the drawing code tests nodes before it uses them.
CastleWarMapLayer::CastleWarMapLayer()
    : _members{"CastleWarMapLayer.cpp",
               {
                   ZOV_MEMBER("selfBloodCur", _selfBloodCur),
                   ZOV_MEMBER("selfBloodMax", _selfBloodMax),
                   ZOV_MEMBER("selfName", _selfName),
                   ZOV_MEMBER("enemyBloodCur", _enemyBloodCur),
                   ZOV_MEMBER("enemyBloodMax", _enemyBloodMax),
                   ZOV_MEMBER("enemyName", _enemyName),
                   ZOV_MEMBER("myRank", _myRank),
                   ZOV_MEMBER("myScore", _myScore),
                   ZOV_MEMBER("timeLabel", _timeLabel),
                   ZOV_MEMBER("selfCityNum", _selfCityNum),
                   ZOV_MEMBER("selfFormNum", _selfFormNum),
                   ZOV_MEMBER("targetCityNum", _targetCityNum),
                   ZOV_MEMBER("targetFormNum", _targetFormNum),
                   ZOV_MEMBER("selfForm", _selfForm),
                   ZOV_MEMBER("selfCity", _selfCity),
                   ZOV_MEMBER("enemyForm", _enemyForm),
                   ZOV_MEMBER("enemyCity", _enemyCity),
                   ZOV_MEMBER("selfBloodBar", _selfBloodBar),
                   ZOV_MEMBER("enemyBloodBar", _enemyBloodBar),
                   ZOV_MEMBER("VehicleBkgNode", _vehicleBkgNode),
                   ZOV_MEMBER("chatLayer", _chatLayer),
                   ZOV_MEMBER("wood_label", _woodLabel),
                   ZOV_MEMBER("resource_label", _resourceLabel),
                   ZOV_MEMBER("EnemyVehicleNode", _enemyVehicleNode),
                   ZOV_MEMBER("VehiclePath", _vehiclePath),
                   ZOV_MEMBER("EnemyVehiclePath", _enemyVehiclePath),
               }} {}

// The timer's lambda holds a bare this, so the tick must be gone before the object is.
CastleWarMapLayer::~CastleWarMapLayer() {
    unschedule(kTickKey);
    ui::releaseRetained(_ownBar);
    ui::releaseRetained(_enemyBar);
    ui::releaseRetained(_chat);
}

bool CastleWarMapLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    // Names that the binding does not take go on to the base panel, which may have members of its
    // own.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarMapLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    // Both buttons share this one selector; pressButton tells them apart by their tags.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleWarMapLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarMapLayer::onCreate() {
    CCBIPanel::onCreate();
    // The order must match kPlaceImages and kPlaceCity: the sprite made for index i carries the id
    // i + 1, which comes back in ExtSpriteTouched.
    engine::Node* const holders[4] = {_selfCity, _enemyCity, _selfForm, _enemyForm};
    for (int i = 0; i < 4; ++i) {
        if (holders[i] == nullptr) {
            continue;
        }
        if (CCExtSprite* place = CCExtSprite::create(kPlaceImages[i], i + 1)) {
            // With the anchor respected and set to the middle, the picture is centred on its
            // holder's origin.
            place->ignoreAnchorPointForPosition(false);
            place->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            place->setDelegate(this);
            holders[i]->addChild(place);
        }
    }
    struct Bar {
        // A reference to the member pointer, so that setRetained at the end of the loop fills
        // _ownBar or _enemyBar itself and not a copy.
        engine::ProgressTimer*& bar;
        engine::Sprite* image;
        engine::Vec2 midpoint;
    };
    // The own bar shrinks towards its right end, the enemy's towards its left.
    for (Bar b : {Bar{_ownBar, _selfBloodBar, engine::Vec2(1.0f, 0.0f)},
                  Bar{_enemyBar, _enemyBloodBar, engine::Vec2(0.0f, 1.0f)}}) {
        // A bar that already exists is kept, so running onCreate again adds no second one.
        if (b.bar != nullptr || b.image == nullptr || b.image->getParent() == nullptr) {
            continue;
        }
        engine::SpriteFrame* frame = b.image->displayFrame();
        // The timer gets a sprite of its own with the same frame, because the layout's image stays
        // in the tree.
        engine::Sprite* picture =
            frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
        engine::ProgressTimer* bar = picture != nullptr ? engine::ProgressTimer::create(picture) : nullptr;
        if (bar == nullptr) {
            continue;
        }
        bar->setType(engine::ProgressTimer::Type::BAR);
        bar->setPercentage(0.0f);
        // Only the width follows the percentage; the height stays full.
        bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
        bar->setMidpoint(b.midpoint);
        bar->setPosition(b.image->getPosition());
        bar->ignoreAnchorPointForPosition(false);
        bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        b.image->getParent()->addChild(bar);
        // Hidden but not removed: playPart still needs the image's width and its parent to place
        // the falling numbers.
        b.image->setVisible(false);
        ui::setRetained(b.bar, bar);
    }
    if (_enemyVehicleNode != nullptr) {
        AnimateNode* foe = animation("UI_CastleCarfoeteam");
        if (foe == nullptr) {
            return;
        }
        _enemyVehicleNode->addChild(foe, 0, kTeamVehicleTag);
        // Stays hidden until updateLayer finds it by its tag and decides from the vehicle counts.
        foe->setVisible(false);
    }
    mainscreen::deviceServices().playBackgroundMusic(tbx::sounddata(kCreateMusicRow).filename(), true);
    if (_vehicleBkgNode != nullptr) {
        AnimateNode* team = animation("UI_CastleCarmyteam");
        if (team == nullptr) {
            return;
        }
        _vehicleBkgNode->addChild(team, 0, kTeamVehicleTag);
        team->setVisible(false);
    }
    if (_vehiclePath != nullptr) {
        AnimateNode* path = animation("UI_CastleCargo1");
        if (path == nullptr) {
            return;
        }
        _vehiclePath->addChild(path);
    }
    if (_enemyVehiclePath != nullptr) {
        if (AnimateNode* path = animation("UI_CastleCargo2")) {
            _enemyVehiclePath->addChild(path);
        }
    }
}

void CastleWarMapLayer::onEnter() {
    CCBIPanel::onEnter();
    CastleWarData::Signals& war = CastleWarData::signals();
    // The lambdas capture this, so both connections are cut in onExit before the layer can go
    // away.
    _cityData = war.cityDataChanged.connect([this] {
        updateLayer();
        resetUpdateTime();
    });
    _userData = war.userDataChanged.connect([this] { updateLayer(); });
    mainscreen::deviceServices().playBackgroundMusic(tbx::sounddata(kEnterMusicRow).filename(), true);
    // This only sees to the chat bubble. The map's labels are written by updateLayer, which
    // onEnter does not call itself; the signals do.
    refreshView();
    schedule(
        kTickKey, [this](float dt) { timeUpdate(dt); }, 1.0f);
    enterCastleWarCallLua();
}

void CastleWarMapLayer::onExit() {
    _cityData.disconnect();
    _userData.disconnect();
    unschedule(kTickKey);
    GuiManager::instance()->getServices()->playEffect(kLeaveEffect);
    CCBIPanel::onExit();
}

void CastleWarMapLayer::enterCastleWarCallLua() {
    LuaHandleMsg::executeLuaScript(kScriptEvent);
}

void CastleWarMapLayer::updateChatPanel() {
    // The bubble is the chat area's panel, made by its registry name and
    // left to follow the chat store as the city's is (the chat panels
    // link the arena's, which link these).
    if (_chat == nullptr && _chatLayer != nullptr) {
        if (Panel* chat = ZovGuiManager::createPanelOnly(kChatBubble)) {
            _chatLayer->addChild(chat);
            ui::setRetained(_chat, chat);
        }
    }
    // On stage the bubble follows the chat store's unread flag itself.
}

void CastleWarMapLayer::playGuildMsgAni() {
    // Before updateChatPanel has made the bubble there is nothing to animate, and the call does
    // nothing.
    if (_chat != nullptr) {
        mainscreen::featureScreens().chatBubblePlayNewMsgAni(_chat);
    }
}

void CastleWarMapLayer::resetUpdateTime() {
    _countdown = getCastleWarData()->getCityInfo().left_refresh_vehicle_time();
}

// Draws the shown hit points, not the received ones. If a town falls from 8000 to 6000, this still
// writes 8000, and the ticks then take it down by 400 at a time to 6000.
void CastleWarMapLayer::drawTown(bool own) {
    const battle::CityState town = city(own ? 1 : 3);
    int64_t& shown = own ? _ownShown : _enemyShown;
    // Only the first update copies the received value into the shown one. Doing so on each redraw
    // would jump past the losses still waiting in the queue.
    if (!_initialised) {
        shown = town.currenthp();
        (own ? _ownLast : _enemyLast) = town.currenthp();
        (own ? _ownMax : _enemyMax) = town.maxhp();
    }
    setText(own ? _selfBloodCur : _enemyBloodCur, textf("%lld", static_cast<long long>(shown)));
    setText(own ? _selfBloodMax : _enemyBloodMax, textf("%u", town.maxhp()));
    setText(own ? _selfName : _enemyName, town.city_name());
    // The percentage comes from the shown value as well, so bar and number stay in step.
    if (engine::ProgressTimer* bar = own ? _ownBar : _enemyBar) {
        bar->setPercentage(
            static_cast<float>(castlewar::percentOf(static_cast<double>(shown), town.maxhp())));
    }
    setText(own ? _selfCityNum : _targetCityNum,
            textf("%d人，%d辆攻城车", asInt(uint64_t{town.def_player_num()} + town.att_player_num()),
                  asInt(town.vehicle_num())));
}

void CastleWarMapLayer::updateLayer() {
    CastleWarData* war = getCastleWarData();
    const battle::CityBattleUserData& user = war->getUserInfo();
    setText(_myRank, textf("%u", user.rank()));
    setText(_myScore, textf("%u", user.score()));
    drawTown(true);
    // The count at the player's own town decides about the picture in the enemy's vehicle node;
    // the count at the enemy town does the same for the player's side below.
    const uint32_t ownVehicles = city(1).vehicle_num();
    if (_enemyVehicleNode != nullptr) {
        setShown(_enemyVehicleNode->getChildByTag(kTeamVehicleTag), ownVehicles > 2);
    }
    drawTown(false);
    const uint32_t enemyVehicles = city(3).vehicle_num();
    // With two vehicles at the enemy town, the team picture appears only if the player has no
    // vehicle (type 0); from three on it appears in either case.
    if (_vehicleBkgNode != nullptr) {
        setShown(_vehicleBkgNode->getChildByTag(kTeamVehicleTag),
                 enemyVehicles > 2 || (enemyVehicles == 2 && user.vehicle_type() == 0));
    }
    // Yards have no hit points here, only a head count of defenders and attackers together.
    for (bool own : {true, false}) {
        const battle::CityState yard = city(own ? 0 : 2);
        setText(own ? _selfFormNum : _targetFormNum,
                textf("%d人", asInt(uint64_t{yard.def_player_num()} + yard.att_player_num())));
    }
    // The countdown restarts from the city data here too, without the
    // city-data restart of resetUpdateTime.
    _countdown = war->getCityInfo().left_refresh_vehicle_time();
    setText(_timeLabel, countdownText(_countdown));
    updateVehicle(user.vehicle_type());
    // Must come after both drawTown calls: on the first update they set the last received values,
    // so the comparison finds no loss and nothing is queued.
    updateBloodAni();
    // Set only after both towns are drawn, as each of them needs its starting values from the
    // first update.
    _initialised = true;
    setText(_woodLabel, textf("%u", user.wood_num()));
    setText(_resourceLabel, textf("%u", user.resource_num()));
}

void CastleWarMapLayer::updateVehicle(uint32_t vehicleType) {
    if (_vehicleBkgNode == nullptr) {
        return;
    }
    // The node is rebuilt only when the type changes; a redraw with the same type just renews the
    // number on it. Type 0 removes the vehicle and leaves none.
    if (vehicleType != _vehicleType) {
        _vehicleType = vehicleType;
        _vehicleBkgNode->removeChildByTag(kOwnVehicleTag);
        if (vehicleType != 0) {
            AnimateNode* vehicle = labelOrPlain(tbx::Castle_War_car(vehicleType).mapart().c_str());
            if (vehicle == nullptr) {
                return;
            }
            _vehicleBkgNode->addChild(vehicle, 0, kOwnVehicleTag);
        }
    }
    // The cast gives null both when there is no vehicle and when its layout has no text, and the
    // number is then left out.
    if (auto* label = dynamic_cast<LabelAnimateNode*>(_vehicleBkgNode->getChildByTag(kOwnVehicleTag))) {
        label->setTTFString(textf("%u", getCastleWarData()->getUserInfo().hurt_value()).c_str(), 0);
    }
}

void CastleWarMapLayer::updateBloodAni() {
    for (bool own : {true, false}) {
        const uint32_t now = city(own ? 1 : 3).currenthp();
        uint32_t& last = own ? _ownLast : _enemyLast;
        // Only a drop counts. Lowering the last value to the new one makes sure that the same loss
        // is not queued again by the next redraw.
        if (now < last) {
            pushBloodInfo(int64_t{last} - now, own);
            last = now;
        }
    }
}

void CastleWarMapLayer::pushBloodInfo(int64_t amount, bool own) {
    std::deque<uint32_t>& queue = own ? _ownQueue : _enemyQueue;
    // A loss of 1003 is queued as 200, 200, 200, 200, 203. A loss of 350 becomes 0, 0, 0, 0, 350,
    // so with an empty queue its number appears on the fifth tick.
    if (amount > 1000) {
        const int64_t part = amount / 5;
        for (int i = 0; i < 4; ++i) {
            queue.push_back(static_cast<uint32_t>(part));
        }
        // The last part takes up what the division by 5 dropped, so the five parts add up to the
        // exact loss.
        queue.push_back(static_cast<uint32_t>(amount - 4 * part));
    } else if (amount > 0) {
        for (int i = 0; i < 4; ++i) {
            queue.push_back(0);
        }
        queue.push_back(static_cast<uint32_t>(amount));
    }
}

void CastleWarMapLayer::timeUpdate(float /*dt*/) {
    // The value is unsigned, so counting must stop at 0 or it would wrap to a huge time.
    if (_countdown != 0) {
        --_countdown;
        setText(_timeLabel, countdownText(_countdown));
    }
    // Runs on each tick even when the countdown is at 0, since losses may still be queued.
    showBloodAni();
}

void CastleWarMapLayer::showBloodAni() {
    playPart(true);
    playPart(false);
}

void CastleWarMapLayer::playPart(bool own) {
    std::deque<uint32_t>& queue = own ? _ownQueue : _enemyQueue;
    if (queue.empty()) {
        return;
    }
    const uint32_t part = queue.front();
    queue.pop_front();
    // A zero part is only a pause: it uses up this second without a number or a change to the bar.
    if (part == 0) {
        return;
    }
    AnimateNode* fall = labelOrPlain(kBloodFile);
    if (fall == nullptr) {
        return;
    }
    int64_t& shown = own ? _ownShown : _enemyShown;
    const int64_t max = own ? _ownMax : _enemyMax;
    // A repair between two losses can leave less shown than the parts still
    // queued: the shown value stops at 0 instead of wrapping round.
    shown = std::max<int64_t>(0, shown - part);
    setText(own ? _selfBloodCur : _enemyBloodCur, textf("%lld", static_cast<long long>(shown)));
    // The share of hit points left, used below to place the number at the moving end of the bar; 0
    // before a maximum is known.
    const double ratio = max > 0 ? static_cast<double>(shown) / static_cast<double>(max) : 0.0;
    if (engine::ProgressTimer* bar = own ? _ownBar : _enemyBar) {
        bar->setPercentage(static_cast<float>(castlewar::percentOf(static_cast<double>(shown), max)));
    }
    auto* label = dynamic_cast<LabelAnimateNode*>(fall);
    if (label != nullptr) {
        label->setTTFString(textf("-%u", part).c_str(), 0);
    }
    engine::Sprite* image = own ? _selfBloodBar : _enemyBloodBar;
    if (image == nullptr || image->getParent() == nullptr) {
        return;
    }
    // With a width of 200 and three quarters left, the own number falls at 50 and the enemy's at
    // 150, as the two bars shrink in opposite directions.
    const float width = image->getContentSize().width;
    if (own) {
        fall->setPosition(width - static_cast<float>(ratio) * width, 0.0f);
    } else {
        // The enemy's numbers fall mirrored, their digits turned back to read.
        fall->setPosition(static_cast<float>(ratio) * width, 0.0f);
        fall->setScaleX(-1.0f);
        if (label != nullptr && label->getLabelTTF(0) != nullptr) {
            label->getLabelTTF(0)->setScaleX(-1.0f);
        }
    }
    image->getParent()->addChild(fall);
}

void CastleWarMapLayer::ExtSpriteTouched(int id) {
    // Keeps the id within the four entries of kPlaceCity before it is used as an index.
    if (id < 1 || id > 4) {
        return;
    }
    battle::EnterScene request;
    // The relative index is turned into the server's own place value through the store: id 3 reads
    // index 0, the own yard. Nothing changes on the map until new data arrives.
    request.set_place(city(kPlaceCity[id - 1]).place());
    CmdHandler::instance()->send_protomsg(request);
}

void CastleWarMapLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node counts as tag 0, which matches no button.
    pressButton(button != nullptr ? button->getTag() : 0);
}

void CastleWarMapLayer::pressButton(int tag) {
    GuiManager* gui = GuiManager::instance();
    if (tag == kRankTag) {
        // A ranking that is already on stage is left alone, so repeated taps do not open it again.
        if (castlewar::shownPanel<CastleRankList>() == nullptr) {
            if (Panel* ranks = gui->createPanel(CastleRankList::msClassTypeName)) {
                ranks->show(gui->getTopUILayer(), true, engine::Vec2(0.0f, 0.0f), nullptr);
            }
        }
    } else if (tag == kLeaveTag) {
        // Stored before the scene switch, so the name is already in place when the next scene is
        // built.
        gamedata::instance()->setPassPanelName("PVEList2");
        gui->getServices()->playEffect(kLeaveEffect);
        gui->switchToScene("GameMainUi");
        getCastleWarData()->setInCastleWar(false);
    }
}
