/*
 * Fills the pause menu from the running battle and answers its four buttons. The layout loader
 * first binds nodes through _members and handlers through the selector names; onEnter then calls
 * refreshView, which picks the heading by game type and ends by drawing both sound switches. The
 * switch handlers write the stored setting first and redraw second, since the redraw reads the
 * setting back. The exit handler does not leave the battle itself but pushes the quit panel that
 * belongs to the game type.
 */
#include "BattleMenu.h"

#include <cstdio>

#include "BattleControl.h"
#include "BattleViewServices.h"
#include "GamePassInfo.h"
#include "GameScene.h"
#include "GameSettingManager.h"
#include "GuiManager.h"
#include "TableCatalogue.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "sounddata.pb.h"

namespace {

// Accepts null, so a layout that leaves one of the labels unbound needs no check at the call.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// "current/areas" of the running battle, "0/0" without one.
std::string areaCount() {
    char text[64] = {};
    if (GameScene* scene = BattleControl::instance()->getGameScene()) {
        // With the battle in area 2 of 3 this writes "2/3"; the casts make the arguments match %d.
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(scene->getNowAreaNo()),
                      static_cast<int>(scene->getAreaNum()));
    } else {
        std::snprintf(text, sizeof text, "0/0");
    }
    return text;
}

// The button's normal and highlighted images, their sheets loaded through the
// frame index; a frame nobody knows leaves that state's image as it was.
void setImages(engine::ControlButton* button, const char* normal, const char* lit) {
    if (button == nullptr) {
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const struct {
        const char* name;
        engine::Control::State state;
    } states[] = {{normal, engine::Control::STATE_NORMAL}, {lit, engine::Control::STATE_HIGHLIGHTED}};
    for (const auto& s : states) {
        // Each state is handled on its own, so a missing highlighted frame does not keep the
        // normal image from changing.
        if (engine::SpriteFrame* frame = frames->spriteFrameIfKnown(s.name)) {
            button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrame(frame), s.state);
        }
    }
}

}  // namespace

// The quoted names must match the member names in the layout, because onAssignCCBMemberVariable
// looks nodes up by them. A name the layout does not supply leaves its pointer null, which is why
// refreshView tests each label.
BattleMenu::BattleMenu()
    : _members{"BattleMenu.cpp",
               {
                   ZOV_MEMBER("_chapter_name_", _chapterName),
                   ZOV_MEMBER("_title_name_", _titleName),
                   ZOV_MEMBER("_area_num_", _areaNum),
                   ZOV_MEMBER("_pvp_text", _pvpText),
                   ZOV_MEMBER("area_title", _areaTitle),
                   ZOV_MEMBER("musicBtn", _musicBtn),
                   ZOV_MEMBER("effectBtn", _effectBtn),
               }} {}

// Returns string literals, so the pointer stays valid after the call. BattleExit uses the name
// both to find an existing panel and to create one; a type without its own case gets the general
// panel.
const char* BattleMenu::quitPanelOf(uint32_t gameType) {
    switch (gameType) {
        case 9:
            return "LegionTeasureQuitLayer";
        case 8:
            return "LegionBattleQuitLayer";
        default:
            return "QuitTipLayer";
    }
}

// Types 1, 2, 8 and 9 share row 3 and the rest fall to row 6: type 8 gives 3, type 5 gives 6.
unsigned BattleMenu::musicRowOf(uint32_t gameType) {
    switch (gameType) {
        case 1:
        case 2:
        case 8:
        case 9:
            return 3;
        default:
            return 6;
    }
}

void BattleMenu::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Types 1 and 2 show chapter, map name and area count and hide the mode text. The other types do
// the reverse: those labels are hidden and the mode text carries the heading. The switch images
// are refreshed in both cases.
void BattleMenu::refreshView() {
    BattleControl* battle = BattleControl::instance();
    const uint32_t type = battle->getBattleType();
    const uint32_t mapId = static_cast<uint32_t>(battle->getMapId());
    if (type == 1 || type == 2) {
        setShown(_pvpText, false);
        // The chapter is not stored with the battle; it is looked up from the map id and then used
        // as the row number in the chapter table.
        const int32_t chapter = GamePassInfo::instance()->getChapterIdWithpassId(mapId);
        if (_chapterName != nullptr) {
            _chapterName->setString(tbx::mapcopydata(static_cast<uint32_t>(chapter)).name());
        }
        if (_titleName != nullptr) {
            _titleName->setString(tbx::mapdata(mapId).name());
        }
        if (_areaNum != nullptr) {
            _areaNum->setString(areaCount());
        }
    } else {
        // The casts bring the different label types to one pointer type, which the braced list
        // needs.
        for (engine::Node* node :
             {static_cast<engine::Node*>(_chapterName), static_cast<engine::Node*>(_titleName),
              static_cast<engine::Node*>(_areaNum), static_cast<engine::Node*>(_areaTitle)}) {
            setShown(node, false);
        }
        const char* heading = nullptr;
        switch (type) {
            case 4:
                heading = "暗度陈仓";
                break;
            case 5:
                heading = "火烧赤壁";
                break;
            case 8:
                heading = "军团副本";
                break;
            case 9:
                heading = "宝藏";
                break;
            case 11:
                heading = "群雄逐鹿";
                break;
            // The one type in this branch that also counts areas, so it shows again the title and
            // number that the loop above has just hidden.
            case 6:
                heading = "千里单骑";
                if (_areaNum != nullptr) {
                    setShown(_areaTitle, true);
                    setShown(_areaNum, true);
                    _areaNum->setString(areaCount());
                }
                break;
            default:
                break;
        }
        if (_pvpText != nullptr) {
            // Type 10 has no fixed heading and takes the map's name instead. A type with neither,
            // such as 3, keeps the text the label already had.
            if (heading != nullptr) {
                _pvpText->setString(heading);
            } else if (type == 10) {
                _pvpText->setString(tbx::mapdata(mapId).name());
            }
        }
    }
    refreshBattleSound();
    refreshBattleEffect();
}

void BattleMenu::refreshBattleSound() {
    // Reads the stored setting rather than taking a parameter, so a caller has to change the
    // setting before calling.
    if (GameSettingManager::isMusic()) {
        setImages(_musicBtn, "battle_guanbishengyin_putong.png", "battle_guanbishengyin_liang.png");
    } else {
        setImages(_musicBtn, "battle_kaiqishengyin_putong.png", "battle_kaiqishengyin_liang.png");
    }
}

void BattleMenu::refreshBattleEffect() {
    if (GameSettingManager::isSound()) {
        setImages(_effectBtn, "battle_guanbiyinxiao_putong.png", "battle_guanbiyinxiao_liang.png");
    } else {
        setImages(_effectBtn, "battle_dakaiyinxiao_putong.png", "battle_dakaiyinxiao_liang.png");
    }
}

void BattleMenu::BattleContinue(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Popping the panel may drop its last reference while its own button is still reporting; the
    // extra reference lasts until the pool drains.
    retain();
    autorelease();
    GuiManager::instance()->popPanel();
}

void BattleMenu::BattleSound(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The old value is kept because the setting is flipped before the music is stopped or started,
    // and the branch below depends on what it was.
    const bool wasOn = GameSettingManager::isMusic();
    GameSettingManager::setMusic(!wasOn);
    battle::BattleViewServices& services = BattleControl::services();
    if (wasOn) {
        services.stopBackgroundMusic(true);
    } else {
        // The track follows the game type through musicRowOf, so switching music on in a type 1
        // battle reads row 3 of the sound table.
        const unsigned row = musicRowOf(BattleControl::instance()->getBattleType());
        services.playBackgroundMusic("Music_Play", true);
        services.playBackgroundMusic(tbx::sounddata(row).filename(), true);
    }
    refreshBattleSound();
}

void BattleMenu::BattleEffect(engine::Ref* /*sender*/, unsigned /*event*/) {
    GameSettingManager::enableSound(!GameSettingManager::isSound());
    refreshBattleEffect();
}

// Reuses the quit panel if the manager already has it and creates it otherwise. If neither works
// the handler returns and the menu stays as it is. The menu is not popped here.
void BattleMenu::BattleExit(engine::Ref* /*sender*/, unsigned /*event*/) {
    ZovGuiManager* gui = GuiManager::instance();
    const char* name = quitPanelOf(BattleControl::instance()->getBattleType());
    Panel* quit = gui->getPanel(name);
    if (quit == nullptr) {
        quit = gui->createPanel(name, false);
    }
    if (quit == nullptr) {
        return;
    }
    // Position has to respect the anchor for the centring to work: with the anchor at the middle,
    // a 640 by 1136 view puts the panel's centre at (320, 568).
    quit->ignoreAnchorPointForPosition(false);
    quit->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    quit->setPosition(visible.width / 2, visible.height / 2);
    gui->pushPanel(quit, false, nullptr);
}

bool BattleMenu::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    // Names that _members does not take go on to the base class, as do nodes meant for another
    // target.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BattleMenu::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    // These strings come from the layout and differ from the method names, so renaming one side
    // alone leaves a button without its handler.
    if (target == this) {
        if (selectorName == "buttonContinue") {
            return engine::controlHandler(this, &BattleMenu::BattleContinue);
        }
        if (selectorName == "buttonSound") {
            return engine::controlHandler(this, &BattleMenu::BattleSound);
        }
        if (selectorName == "buttonEffect") {
            return engine::controlHandler(this, &BattleMenu::BattleEffect);
        }
        if (selectorName == "buttonExit") {
            return engine::controlHandler(this, &BattleMenu::BattleExit);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
