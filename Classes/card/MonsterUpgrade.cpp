/*
 * Fills one hero's upgrade page and runs its level-up button. updateBaseInfo stores the card id
 * and draws the page from the card store and the design tables, and levelOnce and onExit read that
 * id back, so a card has to be shown before a level can be bought for it. Button events go to
 * _hold, which got levelOnce as its step when the panel was built. A gained level comes back
 * through updateBaseInfo, so the figures, the price and its colours are redrawn after it.
 */
#include "MonsterUpgrade.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardCmds.h"
#include "CardUiServices.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "unitdata.pb.h"
#include "unitupgrade.pb.h"

namespace {

constexpr const char* kTooFast = "亲....点的太快了";
constexpr const char* kFrontEffect = "E_levelupF";
constexpr const char* kBackEffect = "E_levelupB";
constexpr float kEffectY = 50.0f;
const engine::Color3B kShort(255, 0, 0);
const engine::Color3B kEnough(255, 255, 255);

// Checked like printf: each call's values must match its pattern.
__attribute__((format(printf, 1, 2))) std::string printed(const char* pattern, ...) {
    // Holds 63 characters and the terminator; vsnprintf cuts anything longer. The patterns in use
    // print a single number with at most a sign before it, which fits even at 64 bits.
    char text[64];
    va_list values;
    va_start(values, pattern);
    std::vsnprintf(text, sizeof text, pattern, values);
    va_end(values);
    return text;
}

}  // namespace

// The quoted names have to equal the member names the layout hands to onAssignCCBMemberVariable.
// The five star names share one array so that updateBaseInfo can light them by index. The step
// given to _hold captures this panel's address, which holds because _hold is a member and goes
// away with the panel.
MonsterUpgrade::MonsterUpgrade()
    : _members{"MonsterUpgrade.cpp",
               {ZOV_MEMBER("monsterName", monsterName), ZOV_MEMBER("monsterLevelLabel", monsterLevelLabel),
                ZOV_MEMBER("monsterLevel", monsterLevel), ZOV_MEMBER("monsterHP", monsterHP),
                ZOV_MEMBER("monsterAttack", monsterAttack), ZOV_MEMBER("monsterDefence", monsterDefence),
                ZOV_MEMBER("levelGrowth", levelGrowth), ZOV_MEMBER("hPGrowth", hPGrowth),
                ZOV_MEMBER("attackGrowth", attackGrowth), ZOV_MEMBER("defenceGrowth", defenceGrowth),
                ZOV_MEMBER("upExp", upExp), ZOV_MEMBER("upMoney", upMoney),
                ZOV_MEMBER("monsterIcon", monsterIcon), ZOV_MEMBER("oneStar", stars[0]),
                ZOV_MEMBER("twoStar", stars[1]), ZOV_MEMBER("threeStar", stars[2]),
                ZOV_MEMBER("fourStar", stars[3]), ZOV_MEMBER("fiveStar", stars[4])}},
      _hold(
          this, [this] { return levelOnce(); }, kTooFast) {}

MonsterUpgrade::~MonsterUpgrade() = default;

bool MonsterUpgrade::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    // A name the binding doesn't take, or one meant for another target, goes on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonsterUpgrade::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MonsterUpgrade::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The result's order is fixed: updateBaseInfo reads index 0 as hit points, 1 as attack and 2 as
// defence. It takes a level instead of a card, so a level the card hasn't reached can be asked for
// too.
std::array<int, 3> MonsterUpgrade::attributes(uint32_t baseId, uint32_t level, uint32_t star) {
    const pb::unitdata_data& row = tbx::unitdata(baseId);
    // The hero screens' one stat rule, so this panel and the hero pop-up agree.
    const DataPool* pool = DataPool::instance();
    const auto one = [&](uint32_t initial, float growth) {
        return pool->getShownBaseValue(initial, growth, star, level);
    };
    return {one(row.initmaxhp(), row.maxhpgrowth()), one(row.initattack(), row.attackgrowth()),
            one(row.initdefence(), row.defencegrowth())};
}

void MonsterUpgrade::updateBaseInfo(uint64_t cardId) {
    // Stored before the lookup, so the id changes even when the store has no such card and the
    // labels keep their old text.
    setMyCardId(cardId);
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    if (card == nullptr) {
        return;
    }
    const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
    const uint32_t level = card->getLevel();
    const uint32_t star = card->getStar();
    ui::setText(monsterName, row.name());
    ui::setText(monsterLevel, printed("%u", level));
    ui::setText(monsterLevelLabel, printed("%u", level));

    const std::array<int, 3> now = attributes(card->getBaseId(), level, star);
    // Growth is the difference between two truncated totals, not the table's growth figure, so the
    // page adds up: 120 now and 133 at the next level shows +13.
    const std::array<int, 3> next = attributes(card->getBaseId(), level + 1, star);
    ui::setText(monsterHP, printed("%d", now[0]));
    ui::setText(monsterAttack, printed("%d", now[1]));
    ui::setText(monsterDefence, printed("%d", now[2]));
    ui::setText(levelGrowth, "+1");
    // Widened before subtracting, so the difference can't overflow an int.
    ui::setText(hPGrowth, printed("+%lld", static_cast<long long>(next[0]) - now[0]));
    ui::setText(attackGrowth, printed("+%lld", static_cast<long long>(next[1]) - now[1]));
    ui::setText(defenceGrowth, printed("+%lld", static_cast<long long>(next[2]) - now[2]));

    // The key joins the plan and the current level: plan 3 at level 27 reads row 30027. Plans stay
    // apart only while levels are below 10000.
    const pb::unitupgrade_upgrade& upgrade = tbx::unitupgrade(row.levelexpplan() * 10000 + level);
    const SceneMainCharacter* player = getMainCharacter();
    // Without a player both purses count as 0, so any price above 0 turns red.
    const uint64_t merit = player != nullptr ? player->getUserExploit() : 0;
    const uint64_t money = player != nullptr ? player->getUserMoney() : 0;
    ui::setText(upExp, printed("%u", upgrade.exp()));
    if (upExp != nullptr) {
        // An exact match is enough: a price of 500 with 500 merit is white. White has to be set as
        // well, since the label may still be red from the last draw.
        upExp->setColor(upgrade.exp() > merit ? kShort : kEnough);
    }
    ui::setText(upMoney, printed("%u", upgrade.money()));
    if (upMoney != nullptr) {
        upMoney->setColor(upgrade.money() > money ? kShort : kEnough);
    }
    ui::showFrame(monsterIcon, row.artres() + "_DT.png");

    // Caps the count at the five sprites: 3 stars light indexes 0 to 2, and 7 would light all
    // five. The loop sets every sprite, so stars lit for an earlier card go out.
    const uint32_t lit = std::min<uint32_t>(star, static_cast<uint32_t>(stars.size()));
    for (size_t i = 0; i < stars.size(); ++i) {
        ui::setShown(stars[i], i < lit);
    }
}

void MonsterUpgrade::cardLevelUp() {
    _hold.tick();
}

void MonsterUpgrade::buttonCallback(engine::Ref* sender, unsigned event) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that isn't a node gets -1, which matches neither button.
    const int tag = node != nullptr ? node->getTag() : -1;
    if (tag == kLevelUpTag) {
        _hold.onControlEvent(event);
    } else if (tag == kBackTag) {
        // Raised before goBack, so it is already set when the frame leaves this page; onEnter
        // lowers it again.
        setReleaseOnClose(true);
        ui::mainFrame().goBack();
    }
}

// Returns false when the store refuses the level, with nothing redrawn. Once the level is gained
// it returns true, even if the card can't be found afterwards.
bool MonsterUpgrade::levelOnce() {
    MonsterCardManager* store = MonsterCardManager::instance();
    const uint64_t id = getMyCardId();
    if (!store->clientUpTheCard(id)) {
        return false;
    }
    // The name is read back from the label, so it is the one updateBaseInfo drew last.
    notifymanager::instance()->showMsgErrorCode(kLevelGainedCode, ui::textOf(monsterName).c_str(),
                                                notifymanager::Notify2, 0.0f);
    const MonsterCard* card = store->getCardById(id);
    if (card == nullptr) {
        return true;
    }
    const uint32_t baseId = card->getBaseId();
    const uint32_t level = card->getLevel();
    // The level is read after the purchase, so going from 9 to 10 speaks and 10 to 11 doesn't. A
    // voice id of 0 plays nothing.
    if (level % kVoiceEvery == 0) {
        card::CardUiServices& services = card::cardUiServices();
        if (const int voice = services.defaultVoiceId(baseId)) {
            services.playVoice(voice);
        }
    }
    updateBaseInfo(id);
    ui::mainFrame().reloadPlayerInfo();
    if (monsterIcon != nullptr) {
        AnimateActionManager* animations = AnimateActionManager::instance();
        // In the icon's own coordinates, as both effects become its children: an icon 200 wide
        // puts them at (100, 50).
        const engine::Vec2 at(monsterIcon->getContentSize().width / 2, kEffectY);
        if (AnimateNode* front = animations->createAnimateNode(kFrontEffect)) {
            front->setPosition(at);
            monsterIcon->addChild(front);
        }
        if (AnimateNode* back = animations->createAnimateNode(kBackEffect)) {
            back->setPosition(at);
            // Order -1 puts this one behind the hero's picture, while the front effect is added at
            // the default order.
            monsterIcon->addChild(back, -1);
        }
    }
    // Runs last, when the page and the main frame have already been refreshed.
    LuaHandleMsg::executeLuaScript(kLevelUpEvent, static_cast<int>(baseId), static_cast<int>(level));
    return true;
}

void MonsterUpgrade::onEnter() {
    CCBIPanel::onEnter();
    setReleaseOnClose(false);
}

void MonsterUpgrade::onExit() {
    if (const MonsterCard* card = MonsterCardManager::instance()->getCardById(getMyCardId())) {
        // The command fills bytes 0 and 1, low byte first, the card's id bytes 10 to 17 and the
        // level bytes 18 and 19. It is sent whether or not a level was bought, but not when the
        // store lacks the card.
        Zov::RecordWriter out(Cmd::kAcuLevelupCardSize);
        out.u8(0, Cmd::kAcuLevelupCard & 0xff).u8(1, Cmd::kAcuLevelupCard >> 8);
        out.u64(10, card->getThisId()).u16(18, static_cast<uint16_t>(card->getLevel()));
        CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
    }
    CCBIPanel::onExit();
}
