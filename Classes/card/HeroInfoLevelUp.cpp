/*
 * Weighs the player's coins and merit against the next level's cost and turns the button's events
 * into level-ups. setCardThisId picks the card and asks the server for its figures; the answer
 * comes in through setLevelUpData, and both end in updateLayer, which redraws from the stored
 * figures and the local stores. Button events go to _hold, whose callback levelOnce makes one
 * level-up and then refreshes this page, the hero panel and the scripts. onExit reports the card's
 * level to the server.
 */
#include "HeroInfoLevelUp.h"

#include <cstdarg>
#include <cstdio>

#include "CardCmds.h"
#include "CardUiServices.h"
#include "CmdHandler.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NumberCast.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "unitdata.pb.h"
#include "unitupgrade.pb.h"

namespace {

constexpr const char* kTooFast = "亲....点的太快了";
// Balance equal to the cost counts as enough, because the tests in updateLayer use a strict "less
// than".
const engine::Color3B kShort(255, 0, 0);
const engine::Color3B kEnough(255, 255, 255);

// Checked like printf: each call's values must match its pattern.
__attribute__((format(printf, 1, 2))) std::string printed(const char* pattern, ...) {
    char text[64];
    va_list values;
    va_start(values, pattern);
    std::vsnprintf(text, sizeof text, pattern, values);
    va_end(values);
    return text;
}

// A balance in full up to 100000, above it in ten thousands with "万".
std::string counted(uint64_t value) {
    // The division drops the remainder: 100000 prints as "100000", 100001 as "10万" and 129999 as
    // "12万".
    if (value > HeroInfoLevelUp::kPlainCountLimit) {
        return printed("%lld万", static_cast<long long>(value / 10000));
    }
    return printed("%lld", static_cast<long long>(value));
}

// The integer part of a figure, as the layer shows it; the server's doubles
// may be anything, so one past the range (or not a number) shows its bound
// (or 0).
long long whole(double value) {
    return Zov::truncatedTo<long long>(value);
}

}  // namespace

// The table pairs layout names with the pointers they fill, so a node renamed in the layout has to
// be renamed here as well. The hold gets levelOnce as its step; the returned bool tells it whether
// a level was gained.
HeroInfoLevelUp::HeroInfoLevelUp()
    : _members{"HeroInfoLevelUp.cpp",
               {ZOV_MEMBER("m_pMoneyLabel", m_pMoneyLabel), ZOV_MEMBER("m_pGXLabel", m_pGXLabel),
                ZOV_MEMBER("m_pNeedMoneyLabel", m_pNeedMoneyLabel),
                ZOV_MEMBER("m_pNeedGXLabel", m_pNeedGXLabel), ZOV_MEMBER("m_pMaxHp", m_pMaxHp),
                ZOV_MEMBER("m_pAttack", m_pAttack), ZOV_MEMBER("m_pDefend", m_pDefend),
                ZOV_MEMBER("m_pMaxHpGrowed", m_pMaxHpGrowed), ZOV_MEMBER("m_pAttackGrowed", m_pAttackGrowed),
                ZOV_MEMBER("m_pDefendGrowed", m_pDefendGrowed)}},
      _hold(
          this, [this] { return levelOnce(); }, kTooFast) {}

HeroInfoLevelUp::~HeroInfoLevelUp() = default;

bool HeroInfoLevelUp::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HeroInfoLevelUp::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &HeroInfoLevelUp::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The id is stored first because updateLayer reads it. The redraw does not wait for the server:
// balances and costs come from local data, while the six figures stay as last stored until
// setLevelUpData runs.
void HeroInfoLevelUp::setCardThisId(uint64_t cardId) {
    setMyCardId(cardId);
    card::CardLevelUpInfo ask;
    ask.set_cardid(cardId);
    CmdHandler::instance()->send_protomsg(ask);
    updateLayer();
}

void HeroInfoLevelUp::setLevelUpData(const card::CardLevelUpInfo& info) {
    _maxHp = info.maxhp();
    _attack = info.attack();
    _defence = info.defence();
    _maxHpGrow = info.maxhp_grow();
    _attackGrow = info.attack_grow();
    _defenceGrow = info.defence_grow();
    updateLayer();
}

void HeroInfoLevelUp::updateLayer() {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(getMyCardId());
    const SceneMainCharacter* player = getMainCharacter();
    if (card == nullptr || player == nullptr) {
        return;
    }
    // The cost row's key joins the card's levelling plan and its present level: plan 3 at level 25
    // gives 3 * 10000 + 25 = 30025.
    const pb::unitupgrade_upgrade& upgrade =
        tbx::unitupgrade(tbx::unitdata(card->getBaseId()).levelexpplan() * 10000 + card->getLevel());
    const uint64_t money = player->getUserMoney();
    const uint64_t merit = player->getUserExploit();
    ui::setText(m_pMoneyLabel, counted(money));
    ui::setText(m_pGXLabel, counted(merit));
    ui::setText(m_pNeedGXLabel, printed("%u", upgrade.exp()));
    if (m_pNeedGXLabel != nullptr) {
        // setColor is called through the pointer itself, so a layout without this label has to be
        // skipped here.
        m_pNeedGXLabel->setColor(merit < upgrade.exp() ? kShort : kEnough);
    }
    ui::setText(m_pNeedMoneyLabel, printed("%u", upgrade.money()));
    if (m_pNeedMoneyLabel != nullptr) {
        m_pNeedMoneyLabel->setColor(money < upgrade.money() ? kShort : kEnough);
    }
    ui::setText(m_pMaxHp, printed("%lld", whole(_maxHp)));
    ui::setText(m_pAttack, printed("%lld", whole(_attack)));
    ui::setText(m_pDefend, printed("%lld", whole(_defence)));
    // The sum is made before the fraction is cut: 100.6 with a growth of 10.5 shows 111, where
    // adding two cut values would give 110.
    ui::setText(m_pMaxHpGrowed, printed("%lld", whole(_maxHp + _maxHpGrow)));
    ui::setText(m_pAttackGrowed, printed("%lld", whole(_attack + _attackGrow)));
    ui::setText(m_pDefendGrowed, printed("%lld", whole(_defence + _defenceGrow)));
}

void HeroInfoLevelUp::cardLevelUp() {
    _hold.tick();
}

void HeroInfoLevelUp::stopCardLevelUp() {
    _hold.stop();
}

void HeroInfoLevelUp::buttonCallback(engine::Ref* sender, unsigned event) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node != nullptr && node->getTag() == kLevelUpTag) {
        _hold.onControlEvent(event);
    }
}

// False means that the store refused the level-up. Once it has gone through the result is true,
// even if the card can't be found afterwards to announce it.
bool HeroInfoLevelUp::levelOnce() {
    MonsterCardManager* store = MonsterCardManager::instance();
    const uint64_t id = getMyCardId();
    if (!store->clientUpTheCard(id)) {
        return false;
    }
    const MonsterCard* card = store->getCardById(id);
    if (card == nullptr) {
        return true;
    }
    // Copied now, so the script event at the end reports this level whatever the redraws in
    // between do to the stored card.
    const uint32_t baseId = card->getBaseId();
    const uint32_t level = card->getLevel();
    notifymanager::instance()->showMsgErrorCode(kLevelGainedCode, tbx::unitdata(baseId).name().c_str(),
                                                notifymanager::Notify2, 0.0f);
    card::CardUiServices& services = card::cardUiServices();
    if (const int voice = services.defaultVoiceId(baseId)) {
        services.playVoice(voice);
    }
    // The level has already risen, so the row key has moved on and the costs drawn are those of
    // the following level.
    updateLayer();
    // refreshBaseInfo leads back to setCardThisId on the panel's level-up page, which asks the
    // server for new figures after the gain.
    if (HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>()) {
        hero->refreshBaseInfo();
        hero->showHeroLevelUpEffect();
    }
    LuaHandleMsg::executeLuaScript(kLevelUpEvent, static_cast<int>(baseId), static_cast<int>(level));
    return true;
}

void HeroInfoLevelUp::onExit() {
    if (const MonsterCard* card = MonsterCardManager::instance()->getCardById(getMyCardId())) {
        Zov::RecordWriter out(Cmd::kAcuLevelupCardSize);
        // The command id is split low byte first: 0x0A1B would be stored as 1B, 0A. The card id
        // starts at byte 10 and takes eight bytes, which puts the level at 18.
        out.u8(0, Cmd::kAcuLevelupCard & 0xff).u8(1, Cmd::kAcuLevelupCard >> 8);
        out.u64(10, card->getThisId()).u16(18, static_cast<uint16_t>(card->getLevel()));
        CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
    }
    CCBIPanel::onExit();
}
