/*
 * Turns the stored line-up into pictures and turns drags back into changes of the store. A redraw
 * goes through setTeamDataWithIdx, which makes the line-up current, fills the four positions and
 * selects the leader; a touch goes from ccTouchBegan through the moves to ccTouchEnded, which
 * swaps, asks to take off or puts back. Both rest on slotRects, the home places recorded once in
 * onCreate, and on selectedPos, which a redraw resets. Signals from the line-up and equipment
 * stores start redraws between onEnter and onExit.
 */
#include "OrgTeams.h"

#include <algorithm>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardRows.h"
#include "CardTeamManager.h"
#include "ChangeHero.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LieutenantGenerals.h"
#include "LineUpRequests.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "RelationData.h"
#include "RobCmds.h"
#include "RobData.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "UiServices.h"
#include "UnitArrowLayer.h"
#include "XiaZhenConfirm.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "skillbody.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

constexpr const char* kEmptyFrame = "biandui_dianjishangzhen.png";
constexpr const char* kLockedFrame = "biandui_jiesuo.png";
constexpr float kContainerSide = 130.0f;
constexpr float kAnimationScale = 0.8f;
constexpr float kArrowScale = 0.9f;
// The selected hero is raised to this order and its marker to one less, so both stand above the
// other positions, which rest at 0.
constexpr int kTopZ = 100;
constexpr int kConfirmZ = 100000;

// The longest 64-bit value takes 20 characters with its sign, so 32 leave room for the terminator.
std::string printed(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

// The switch button's two pictures of a line-up; false for other indexes.
bool switchFrames(unsigned index, const char*& normal, const char*& light) {
    if (index == 0) {
        normal = "AttactPutong.png";
        light = "AttactLiang.png";
        return true;
    }
    if (index == 1) {
        normal = "DefendPutong.png";
        light = "DefendLiang.png";
        return true;
    }
    return false;
}

// Without the button or the named frame the button keeps its present look. The frame is looked up
// first, so no sprite is made from a missing one.
void setButtonFrame(engine::ControlButton* button, const char* frame, engine::Control::State state) {
    if (button == nullptr || engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame) == nullptr) {
        return;
    }
    if (engine::Scale9Sprite* look = engine::Scale9Sprite::createWithSpriteFrameName(frame)) {
        button->setBackgroundSpriteForState(look, state);
    }
}

// Reads the current line-up of the store, not teamIdx; the two agree because setTeamDataWithIdx
// sets both.
MonsterCard* cardAtPosition(int position) {
    return MonsterCardManager::instance()->getCardById(
        CardTeamManager::instance()->getCurTeamIdxId(position));
}

}  // namespace

// Layout names count from 1 and the array from 0: genseralSprite4 is _positions[3], the position
// that can be locked, and genseralSprite5 to genseralSprite8 are areas 4 to 7, where a drop means
// taking the hero off.
OrgTeams::OrgTeams()
    : _members{"OrgTeams.cpp",
               {ZOV_MEMBER("genseralSprite1", _positions[0]),
                ZOV_MEMBER("genseralSprite2", _positions[1]),
                ZOV_MEMBER("genseralSprite3", _positions[2]),
                ZOV_MEMBER("genseralSprite4", _positions[3]),
                ZOV_MEMBER("genseralSprite5", _positions[4]),
                ZOV_MEMBER("genseralSprite6", _positions[5]),
                ZOV_MEMBER("genseralSprite7", _positions[6]),
                ZOV_MEMBER("genseralSprite8", _positions[7]),
                ZOV_MEMBER("iconSprite", iconSprite),
                ZOV_MEMBER("iconPinZhi", iconPinZhi),
                ZOV_MEMBER("selectedSprite", selectedSprite),
                ZOV_MEMBER("nameLabel", nameLabel),
                ZOV_MEMBER("levelLabel", levelLabel),
                ZOV_MEMBER("hpLabel", hpLabel),
                ZOV_MEMBER("atkLabel", atkLabel),
                ZOV_MEMBER("defLabel", defLabel),
                ZOV_MEMBER("curZDL", curZDL),
                ZOV_MEMBER("totalZDL", totalZDL),
                ZOV_MEMBER("leaderBg", leaderBg),
                ZOV_MEMBER("leaderTitle", leaderTitle),
                ZOV_MEMBER("leaderInfo", leaderInfo),
                ZOV_MEMBER("baseLayer", baseLayer),
                ZOV_MEMBER("jiBanTouchLayer", jiBanTouchLayer),
                ZOV_MEMBER("jiBanLayer", jiBanLayer),
                ZOV_MEMBER("normalBattleLabel", normalBattleLabel),
                ZOV_MEMBER("jiaChengLabel", jiaChengLabel),
                ZOV_MEMBER("jibanLable0", jibanLable0),
                ZOV_MEMBER("adjust1", adjust1),
                ZOV_MEMBER("adjust2", adjust2),
                ZOV_MEMBER("blackLine", blackLine),
                ZOV_MEMBER("changeTeamBtn", changeTeamBtn),
                ZOV_MEMBER("mAttackBtn", mAttackBtn),
                ZOV_MEMBER("mCopyBtn", mCopyBtn),
                ZOV_MEMBER("mDefendBtn", mDefendBtn),
                ZOV_MEMBER("backBtn", backBtn)}} {}

OrgTeams::~OrgTeams() = default;

bool OrgTeams::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler OrgTeams::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    // The buttons that name this selector share one handler, which tells them apart by their tags.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &OrgTeams::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Records geometry from the bound layout nodes, so it needs the binding to be done. The line-up is
// drawn last, because drawing puts the pictures on the recorded places.
void OrgTeams::onCreate() {
    CCBIPanel::onCreate();
    if (jiBanTouchLayer != nullptr) {
        const engine::Vec2 at = jiBanTouchLayer->getPosition();
        const engine::Size size = jiBanTouchLayer->getContentSize();
        bondTouchRect = engine::Rect(at.x, at.y, size.width, size.height);
    }
    // Recorded once, before a drag can move a picture, since these are the places pictures return
    // to. The rect's origin holds the node's position, which rectsContainsPoint treats as the
    // centre and not as a corner. An unbound picture still adds a zero rect, so the index in
    // slotRects stays equal to the area number.
    if (slotRects.empty()) {
        for (engine::Sprite* picture : _positions) {
            const engine::Vec2 at = picture != nullptr ? picture->getPosition() : engine::Vec2();
            const engine::Size size = picture != nullptr ? picture->getContentSize() : engine::Size();
            slotRects.emplace_back(at.x, at.y, size.width, size.height);
        }
    }
    setTeamDataWithIdx(CardTeamManager::instance()->getCurSelectedTeam());
}

void OrgTeams::onEnter() {
    CCBIPanel::onEnter();
    ui::setShown(jiBanLayer, false);
    refreshView();
    // After the equipment page's own redraw, which follows the replaced line-up.
    _lineUps = CardTeamManager::signals().changed.connect([this] {
        const int current = CardTeamManager::instance()->getCurSelectedTeam();
        NewEquipManager::instance()->setCurTeamIdx(current);
        setTeamDataWithIdx(current);
    });
    // A new equipment assignment changes the heroes' figures: the line-up
    // the equipment store keeps as current is shown again.
    _assignment = NewEquipManager::signals().assignmentStored.connect([this](const NewEquipPropChange&) {
        setTeamDataWithIdx(NewEquipManager::instance()->getCurTeamIdx());
    });
}

// Both handlers capture this panel, so they are cut when it leaves the screen and connected afresh
// in onEnter. The two arena flags last for one showing only and have to be set again for the next.
void OrgTeams::onExit() {
    _lineUps.disconnect();
    _assignment.disconnect();
    _pvpEnter = false;
    _pvpDefence = false;
    CCBIPanel::onExit();
}

// Puts the marker under the pictures and plays the entry sound; it reads no line-up data. A
// changed line-up is shown by setTeamDataWithIdx instead, which therefore plays no sound.
void OrgTeams::refreshView() {
    if (selectedSprite != nullptr && baseLayer != nullptr && selectedSprite->getParent() == baseLayer) {
        baseLayer->reorderChild(selectedSprite, -1);
    }
    ZovGuiManager::registry()->getServices()->playEffect(kEntrySound);
}

// Decides whether the last main position may be used. Without a main character it counts as
// locked.
bool OrgTeams::canZhanWeiLevel() {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funIsUnlock(UNLOCK_TEAM_SLOTS);
}

void OrgTeams::setTeamDataWithIdx(int index) {
    const char* normal = nullptr;
    const char* light = nullptr;
    // For an index other than 0 and 1 the switch button keeps the pictures it has.
    if (index >= 0 && switchFrames(static_cast<unsigned>(index), normal, light)) {
        setButtonFrame(changeTeamBtn, normal, engine::Control::STATE_NORMAL);
        setButtonFrame(changeTeamBtn, light, engine::Control::STATE_HIGHLIGHTED);
    }
    teamIdx = static_cast<unsigned>(std::max(0, index));
    CardTeamManager* teams = CardTeamManager::instance();
    // The position lookups below name no line-up and ask for the current one, so it has to be
    // switched before the loop.
    teams->setCurSelectedTeam(static_cast<int>(teamIdx));
    const uint32_t capacity = teams->getFightingCapacityWith(static_cast<int>(teamIdx));
    const card::SingleTeamInfo* team = teams->getCardTeamInfo(static_cast<int>(teamIdx));
    const uint64_t leader = team != nullptr ? team->leader_id() : 0;
    // Forgets the former selection; the loop selects the leader's position, and if no position
    // matches, -1 remains and the skill text is left alone.
    selectedPos = -1;
    for (int p = 0; p < kMainPositions; ++p) {
        engine::Sprite* picture = _positions[static_cast<size_t>(p)];
        const uint64_t id = teams->getCurTeamIdxId(p);
        const MonsterCard* card = MonsterCardManager::instance()->getCardById(id);
        // Checked before drawing, because otherwise the position would be drawn as empty although
        // the line-up holds an id there. The position keeps its former drawing.
        if (id != 0 && card == nullptr) {
            continue;  // a card the store does not know
        }
        // Undoes a drag: whatever place the picture was moved to, a redraw returns it home.
        if (picture != nullptr && p < static_cast<int>(slotRects.size())) {
            picture->setPosition(slotRects[static_cast<size_t>(p)].origin);
        }
        // A filled position shows the animation, which refreshGeneralLayer hangs under the
        // picture. The picture itself gets an empty texture but must stay visible, since a hidden
        // parent hides its children.
        if (card != nullptr) {
            if (picture != nullptr) {
                if (engine::Texture2D* empty =
                        engine::TextureCache::getInstance()->addImage("images/empty.png")) {
                    picture->setTexture(empty);
                }
                picture->setVisible(true);
            }
            refreshGeneralLayer(p, card->getBaseId());
        } else {
            // Positions 0 to 2 are open to everyone; position 3 shows the lock picture until
            // canZhanWeiLevel allows it.
            const bool open = p < kMainPositions - 1 || canZhanWeiLevel();
            ui::showFrame(picture, open ? kEmptyFrame : kLockedFrame);
            refreshGeneralLayer(p, 0);
        }
        if (id == leader && picture != nullptr) {
            if (selectedSprite != nullptr) {
                selectedSprite->setPosition(picture->getPosition());
            }
            selectedPos = p;
            // Asked for a position with id 0, showGeneralInfo opens the hero swap, which a mere
            // redraw must not do.
            if (card != nullptr) {
                showGeneralInfo(p);
            }
            zOrderSelect(picture);
        }
    }
    ui::setText(totalZDL, printed(capacity));
    if (selectedPos >= 0) {
        showLeaderInfo(selectedPos);
    }
}

// Line-up 0 is the attack line-up here. The flag is passed on to the hero swap by the picker
// button, and onExit clears it, so this is called for each showing that needs it.
void OrgTeams::setTeamAttackMode() {
    setTeamDataWithIdx(0);
    ui::setShown(blackLine, false);
    _pvpEnter = true;
}

void OrgTeams::seticonSprite(const std::string& frame) {
    // A missing picture is reported with its frame name and the icon keeps its former picture; the
    // other figures are still filled in by the caller.
    if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame) == nullptr) {
        const std::string text = "ImageERROR: " + frame;
        notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify4, 0.0f);
        return;
    }
    ui::showFrame(iconSprite, frame);
}

void OrgTeams::seticonPinZhi(const std::string& frame) {
    ui::showFrame(iconPinZhi, frame);
}

// Fills the detail area for one position of the current line-up and moves the marker there. It is
// more than a display call: on an empty position it opens the hero swap and returns, so callers
// that only redraw check for a hero first.
void OrgTeams::showGeneralInfo(int position) {
    CardTeamManager* teams = CardTeamManager::instance();
    const uint64_t id = teams->getCurTeamIdxId(position);
    if (id == 0) {
        // Passes selectedPos, not the argument, so a caller has to set selectedPos to the same
        // position beforehand, as ccTouchBegan does.
        ui::mainFrame().editTeams(static_cast<int>(teamIdx), selectedPos);
        return;
    }
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(id);
    if (card == nullptr) {
        notifymanager::instance()->showmsg("card Error 出错啦", notifymanager::Notify2, 0.0f);
        return;
    }
    const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
    seticonSprite(row.artres() + ".png");
    ui::setText(nameLabel, row.name());
    ui::setText(levelLabel, printed(card->getLevel()));
    ui::setText(hpLabel, printed(card->getMaxHp()));
    ui::setText(atkLabel, printed(card->getAttack()));
    ui::setText(defLabel, printed(card->getDefend()));
    // The hero's share at this position; the sum for the whole line-up is written by
    // setTeamDataWithIdx.
    ui::setText(curZDL, printed(teams->getFightWith(static_cast<int>(teamIdx), position)));
    engine::Sprite* picture = positionSprite(position);
    if (selectedSprite != nullptr && picture != nullptr) {
        selectedSprite->setPosition(picture->getPosition());
    }
    zOrderSelect(picture);
    seticonPinZhi(card::rowOf(tbx::unitquality(), row.quality()).frame());
    showLeaderInfo(position);
}

void OrgTeams::showLeaderInfo(int position) {
    const MonsterCard* card = cardAtPosition(position);
    if (card == nullptr) {
        return;
    }
    // The field holds entries split by semicolons, with parts split by commas. Only the first
    // entry counts: from "1203,1;1304,20" the id is 1203. An entry with fewer than two parts
    // counts as no skill.
    const std::vector<std::vector<std::string>> skills =
        tbx::listEntries(tbx::unitdata(card->getBaseId()).updateskill(), ";", ",");
    std::string name;
    std::string desc;
    if (!skills.empty() && skills[0].size() >= 2) {
        const std::string& id = skills[0][0];
        // std::stoul throws on text without a leading number and on overflow, so only digits pass,
        // nine at most. The largest, 999999999, fits in 32 bits.
        const bool digits = !id.empty() && id.size() < 10 &&
                            std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) {
            const auto& skill = card::rowOf(tbx::skillbody(), std::stoul(id));
            name = skill.name();
            desc = skill.desc();
        }
    }
    // No entry, an unusable id and a skill without a name all end here, and the description is
    // hidden so that the former hero's text does not remain.
    if (name.empty()) {
        ui::setText(leaderTitle, "无技能");
        ui::setShown(leaderInfo, false);
    } else {
        ui::setText(leaderTitle, name);
        ui::setText(leaderInfo, desc);
        ui::setShown(leaderInfo, true);
    }
    zOrderSelect(positionSprite(position));
}

// Only direct children of the base layer can be reordered in it, hence the parent checks. The hero
// goes to 100 and the marker to 99, so the marker lies beneath its hero but above the other
// positions.
void OrgTeams::zOrderSelect(engine::Sprite* sprite) {
    if (sprite == nullptr || baseLayer == nullptr || sprite->getParent() != baseLayer) {
        return;
    }
    baseLayer->reorderChild(sprite, kTopZ);
    if (selectedSprite != nullptr && selectedSprite->getParent() == baseLayer) {
        baseLayer->reorderChild(selectedSprite, kTopZ - 1);
    }
}

// Rebuilds the animation of one position: the old holder is removed first, then a new one is hung
// under the picture, so it travels along when the picture is dragged. Hero id 0 just clears the
// position.
void OrgTeams::refreshGeneralLayer(int position, uint32_t heroId) {
    if (position < 0 || position >= kMainPositions) {
        return;
    }
    // A reference to the array entry, so that clearing it here and storing the new holder at the
    // end both change generalLayers itself. The entry is a plain pointer and must be nulled once
    // its node is removed.
    engine::Node*& container = generalLayers[static_cast<size_t>(position)];
    if (container != nullptr) {
        container->removeFromParentAndCleanup(true);
        container = nullptr;
    }
    engine::Sprite* picture = positionSprite(position);
    if (heroId == 0 || picture == nullptr) {
        return;
    }
    engine::Sprite* holder = engine::Sprite::create();
    if (holder == nullptr) {
        return;
    }
    // The size recorded in onCreate is preferred, so the holder's centre does not depend on which
    // picture the sprite shows at the moment.
    const engine::Size area = static_cast<size_t>(position) < slotRects.size()
                                  ? slotRects[static_cast<size_t>(position)].size
                                  : picture->getContentSize();
    holder->setContentSize(engine::Size(kContainerSide, kContainerSide));
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder->setPosition(engine::Vec2(area.width / 2, area.height / 2));
    const pb::unitdata_data& row = tbx::unitdata(heroId);
    engine::AnimationManager* manager = nullptr;
    // A hero whose animation cannot be made still gets its holder and arrows.
    if (AnimateNode* hero = AnimateActionManager::instance()->createAniNode(
            row.artres().c_str(), AnimateNode::msClassTypeName, &manager)) {
        hero->setAniManager(manager);
        hero->setPosition(engine::Vec2(kContainerSide / 2, kContainerSide / 2));
        hero->setScale(kAnimationScale);
        holder->addChild(hero);
    }
    if (UnitArrowLayer* arrows = UnitArrowLayer::create(UnitArrowLayer::kPlayerUnit)) {
        arrows->setScale(kArrowScale);
        const engine::Vec2 at = arrows->getPosition();
        arrows->setPosition(engine::Vec2(at.x + 2.0f, at.y + 2.0f));
        arrows->setArrowDir(static_cast<int>(row.actiontype()));
        holder->addChild(arrows);
    }
    picture->addChild(holder);
    // The eye keeps its x and y; only its z is replaced.
    const engine::Node::CameraEye eye = holder->getCameraEye();
    holder->setCameraEye(eye.x, eye.y, -1.0f);
    container = holder;
}

// Finds the area under a point given in the base layer, or -1. The origin is the centre, so half
// the widened size is taken off: for a picture 100 wide at x 200, w is 120 and the area runs from
// 140 to 260. Where widened areas overlap, the lower index wins.
int OrgTeams::rectsContainsPoint(const engine::Vec2& point) const {
    for (size_t i = 0; i < slotRects.size(); ++i) {
        const engine::Rect& area = slotRects[i];
        const float w = area.size.width + kAreaMargin;
        const float h = area.size.height + kAreaMargin;
        const engine::Rect test(area.origin.x - w / 2, area.origin.y - h / 2, w, h);
        if (test.containsPoint(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Touches are compared with picture positions, which are in the base layer's space, so the screen
// point is converted first. Without a base layer the unconverted point is used, and a null touch
// gives the zero point.
engine::Vec2 OrgTeams::inBase(engine::Touch* touch) const {
    if (touch == nullptr) {
        return engine::Vec2();
    }
    return baseLayer != nullptr ? baseLayer->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

bool OrgTeams::ccTouchBegan(engine::Touch* touch) {
    touchStart = inBase(touch);
    const int area = rectsContainsPoint(touchStart);
    // A touch outside the main positions, take-off areas included, selects nothing, and
    // ccTouchMoved starts no drag from it.
    if (area < 0 || area >= kMainPositions) {
        return true;
    }
    if (area == kMainPositions - 1 && !canZhanWeiLevel()) {
        SceneMainCharacter* player = getMainCharacter();
        const uint32_t level = player != nullptr ? player->getUnlockLevel(UNLOCK_TEAM_SLOTS) : 0;
        const uint32_t stage = player != nullptr ? player->getUnlockPass(UNLOCK_TEAM_SLOTS) : 0;
        // The tip is shown only if a level or a stage is known as the condition; the touch is
        // refused either way.
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return false;
    }
    // Set before the details are shown, because on an empty position showGeneralInfo hands
    // selectedPos to the hero swap.
    selectedPos = area;
    showGeneralInfo(area);
    return true;
}

void OrgTeams::ccTouchMoved(engine::Touch* touch) {
    const engine::Vec2 now = inBase(touch);
    const engine::Vec2 offset(now.x - touchStart.x, now.y - touchStart.y);
    // The area is taken from where the touch began, so the dragged picture stays the same while
    // the finger passes over others.
    const int area = rectsContainsPoint(touchStart);
    engine::Sprite* picture = area >= 0 && area < kMainPositions ? positionSprite(area) : nullptr;
    if (picture == nullptr || !picture->isVisible()) {
        return;
    }
    if (dragging) {
        moveGeneralSprite(selectedPos, offset);
    } else if (std::abs(offset.x) >= kTapLimit || std::abs(offset.y) >= kTapLimit) {
        dragging = true;
        selectedPos = area;
    }
}

// Ends a drag without a swap: the picture goes back to its recorded place with the marker on it,
// and the hero stays the selected one. The stores are not touched.
void OrgTeams::putBack(int position) {
    engine::Sprite* picture = positionSprite(position);
    if (picture == nullptr) {
        return;
    }
    if (baseLayer != nullptr && picture->getParent() == baseLayer) {
        baseLayer->reorderChild(picture, 0);
    }
    if (static_cast<size_t>(position) < slotRects.size()) {
        picture->setPosition(slotRects[static_cast<size_t>(position)].origin);
    }
    if (selectedSprite != nullptr) {
        selectedSprite->setPosition(picture->getPosition());
    }
    zOrderSelect(picture);
}

void OrgTeams::ccTouchEnded(engine::Touch* touch) {
    ui::setShown(jiBanLayer, false);
    if (dragging) {
        // The drop is judged by the finger's place, not the picture's, which moveGeneralSprite may
        // have held back at the edge.
        const int area = rectsContainsPoint(inBase(touch));
        const bool fourthLocked = !canZhanWeiLevel();
        // Tested before the swap, since area 3 would otherwise pass as an ordinary main position.
        if (area == kMainPositions - 1 && fourthLocked) {
            notifymanager::instance()->showMsgErrorCode(kLockedDropCode, "", notifymanager::Notify2, 0.0f);
            putBack(selectedPos);
        } else if (area >= 0 && area < kMainPositions && area != selectedPos) {
            exchangeSprite(selectedPos, area);
        } else {
            // Reached for a drop on the own position, on no area (-1) or on areas 4 to 7. The hero
            // goes home in each case; for a take-off area the question follows, and the line-up is
            // unchanged until it is answered.
            putBack(selectedPos);
            if (area >= kMainPositions && area < kAreas) {
                xianZhenTips(selectedPos);
            }
        }
    }
    // Cleared for taps and drags alike, so the next touch has to pass the tap limit again.
    dragging = false;
    touchStart = engine::Vec2();
}

void OrgTeams::ccTouchCancelled(engine::Touch* /*touch*/) {
    dragging = false;
    selectedPos = -1;
    touchStart = engine::Vec2();
}

// The offset counts from the start of the touch, so it is added to the home place and not to the
// picture's present one; adding it there would sum up the moves.
void OrgTeams::moveGeneralSprite(int position, const engine::Vec2& offset) {
    engine::Sprite* picture = positionSprite(position);
    if (picture == nullptr || static_cast<size_t>(position) >= slotRects.size()) {
        return;
    }
    const engine::Vec2 origin = slotRects[static_cast<size_t>(position)].origin;
    const engine::Size piece = _positions[0] != nullptr ? _positions[0]->getContentSize() : engine::Size();
    const engine::Size room = baseLayer != nullptr ? baseLayer->getContentSize() : engine::Size();
    // Keeps the whole picture inside the base layer, with the first position's size standing for
    // all. With a piece 100 wide in a room of 600, x stays within 50 to 550: home 80 and offset
    // -60 give 20, which becomes 50.
    const float x = std::min(std::max(origin.x + offset.x, piece.width / 2), room.width - piece.width / 2);
    const float y = std::min(std::max(origin.y + offset.y, piece.height / 2), room.height - piece.height / 2);
    picture->setPosition(engine::Vec2(x, y));
    zOrderSelect(picture);
    if (selectedSprite != nullptr) {
        selectedSprite->setPosition(picture->getPosition());
    }
}

// Swaps two main positions at once on screen, in the request and in the local store, without
// waiting for the reply. Both indexes must have an entry in slotRects, which is read here without
// a check.
void OrgTeams::exchangeSprite(int from, int to) {
    engine::Sprite* moved = positionSprite(from);
    engine::Sprite* target = positionSprite(to);
    if (moved == nullptr || target == nullptr) {
        return;
    }
    LuaHandleMsg::executeLuaScript(kSwapEvent, from, to);
    if (baseLayer != nullptr && moved->getParent() == baseLayer) {
        baseLayer->reorderChild(moved, 0);
    }
    engine::SpriteFrame* movedFrame = moved->displayFrame();
    engine::SpriteFrame* targetFrame = target->displayFrame();
    // The frames change places only if both exist, so neither picture is left without one.
    if (movedFrame != nullptr && targetFrame != nullptr) {
        moved->setDisplayFrame(targetFrame);
        target->setDisplayFrame(movedFrame);
    }
    moved->setPosition(slotRects[static_cast<size_t>(from)].origin);
    target->setPosition(slotRects[static_cast<size_t>(to)].origin);
    // Visibility moves with the heroes: if the target was hidden, the place the hero left becomes
    // hidden in turn.
    if (!target->isVisible()) {
        moved->setVisible(false);
    }
    target->setVisible(true);
    card::sendChangeCardTeamPos(teamIdx, from, to);
    GuiManager::instance()->addLoadingPanel(false);
    NewEquipManager::instance()->setCurTeamIdx(static_cast<int32_t>(teamIdx));
    // The redraw on the next line reads the hero ids from this store, so the exchange has to come
    // first or the old order would be drawn again.
    CardTeamManager::instance()->ExchangeTeamPos(from, to);
    setTeamDataWithIdx(static_cast<int>(teamIdx));
    // The redraw has just selected the leader's position. The selection is moved on to the hero
    // that was dropped, which now stands at the target position.
    if (selectedSprite != nullptr) {
        selectedSprite->setPosition(target->getPosition());
    }
    zOrderSelect(target);
    selectedPos = to;
    // An empty position would make showGeneralInfo open the hero swap.
    if (CardTeamManager::instance()->getCurTeamIdxId(to) != 0) {
        showGeneralInfo(to);
    }
}

// Only asks; the hero is taken off through the confirm panel. The last hero of a line-up cannot be
// taken off, so with one member left a message is shown instead.
void OrgTeams::xianZhenTips(int position) {
    if (CardTeamManager::instance()->getMemberNumInTeam() == 1) {
        notifymanager::instance()->showMsgErrorCode(kOneHeroLeftCode, "", notifymanager::Notify2, 0.0f);
        return;
    }
    auto* confirm = dynamic_cast<XiaZhenConfirm*>(
        ZovGuiManager::registry()->getOrCreatePanel(XiaZhenConfirm::msClassTypeName));
    if (confirm == nullptr) {
        return;
    }
    // Set on each call, because the registry may return a panel that already exists and still
    // holds an earlier position.
    confirm->setTeamIdx(position);
    confirm->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    confirm->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // A panel that already has a parent must not be added a second time; it is only placed and
    // raised again.
    if (confirm->getParent() == nullptr) {
        addChild(confirm);
    }
    confirm->setZOrder(kConfirmZ);
}

void OrgTeams::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    ui::MainFrame& frame = ui::mainFrame();
    // A sender that is not a node counts as tag 0, which matches no button and does nothing.
    switch (node != nullptr ? node->getTag() : 0) {
        case kSwitchTeam:
            setTeamDataWithIdx(teamIdx == 0 ? 1 : 0);
            break;
        case kPicker:
            frame.editTeams(static_cast<int>(teamIdx), selectedPos);
            // The hero swap is looked up after editTeams, which is what opens it; if it is not
            // there, the flags are not passed on.
            if (ChangeHero* picker = ZovGuiManager::getPanel<ChangeHero>()) {
                picker->setPvpTeam(_pvpEnter);
                picker->setPvpDefence(_pvpDefence);
            }
            break;
        case kAssists: {
            SceneMainCharacter* player = getMainCharacter();
            // The unlock check comes first and gives its own notice, so a locked function is
            // reported even when no main frame is present.
            if (player != nullptr && player->funUnlockWithNotice(UNLOCK_ASSIST) && frame.present()) {
                frame.switchTo(LieutenantGenerals::msClassTypeName, false);
                if (LieutenantGenerals* assists = ZovGuiManager::getPanel<LieutenantGenerals>()) {
                    assists->setTeamIndex(static_cast<int>(teamIdx));
                }
            }
            break;
        }
        case kBack: {
            // Leaving by this button makes line-up 0 current again, whichever was shown.
            CardTeamManager::instance()->setCurSelectedTeam(0);
            const uint64_t target = getRobData()->getTarCharId();
            // On the way to a rob with a known target, the button sends the rob request instead of
            // going back. Without a target id it behaves as a plain back button.
            if (_isRob && target != 0) {
                const std::vector<uint8_t> ask = rob::reqRobCityPlayer(target);
                CmdHandler::instance()->sendcmd(ask.data(), static_cast<int>(ask.size()));
            } else if (frame.present()) {
                frame.goBack();
            }
            break;
        }
        default:
            break;
    }
}

// Shows the bond list if the point lies in the rect recorded from the bond touch layer;
// ccTouchEnded hides it again.
void OrgTeams::jiBanDetailInfo(const engine::Vec2& point) {
    if (!bondTouchRect.containsPoint(point)) {
        return;
    }
    ui::setShown(jiBanLayer, true);
    CardTeamManager* teams = CardTeamManager::instance();
    const int index = static_cast<int>(teamIdx);
    RelationData* bonds = getRelationData();
    std::vector<RelationEffect> effects;
    bonds->getRelationEffect(teams->getMainCardVect(index), teams->getAssistCardVect(index), effects);
    std::string text;
    for (const RelationEffect& effect : effects) {
        if (const HeroBaseRelation* bond = bonds->getHeroRelation(effect.relationId)) {
            const char* name = bond->getRelationName();
            text += name != nullptr ? name : "";
        }
        char points[32];
        // Each effect is counted alone by passing a list of one, so the line shows its own points:
        // a bond named A worth 120 gives "A:+120". An effect without a known bond gets a line with
        // no name.
        std::snprintf(points, sizeof points, ":+%d\n",
                      static_cast<int>(bonds->getTotalFightCapacity(std::vector<RelationEffect>{effect})));
        text += points;
    }
    ui::setText(jibanLable0, text);
}
