/*
 * Writes one card record into nine bound labels, each text built anew on every call, so the popup
 * keeps no copy of the record and shows old numbers until `updateInfo` runs again.
 */
#include "ViewHeroInfo.h"

#include <cstdio>

#include "LabelDrawing.h"
#include "ViewHero.h"

ViewHeroInfo::ViewHeroInfo()
    : _members{"ViewHeroInfo.cpp",
               {ZOV_MEMBER("m_pHpLabel", _hp), ZOV_MEMBER("m_pAttackLabel", _attack),
                ZOV_MEMBER("m_pDefendLabel", _defend), ZOV_MEMBER("m_pAtkNumLabel", _atkNum),
                ZOV_MEMBER("m_pBaoJiLabel", _baoJi), ZOV_MEMBER("m_pRenXingLabel", _renXing),
                ZOV_MEMBER("m_pMingZhongLabel", _mingZhong), ZOV_MEMBER("m_pShanBiLabel", _shanBi),
                ZOV_MEMBER("m_pHeroSkillLabel", _skill)}} {}

bool ViewHeroInfo::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void ViewHeroInfo::updateInfo(const massive::UserCardData& card) {
    // One buffer serves all eight numbers, so each text must reach its label before the next is
    // formatted. `snprintf` cuts an overlong text instead of running past the end.
    char text[64];
    std::snprintf(text, sizeof text, "生命：%u", card.maxhp());
    ui::setText(_hp, text);
    std::snprintf(text, sizeof text, "攻击：%u", card.atk());
    ui::setText(_attack, text);
    std::snprintf(text, sizeof text, "防御：%u", card.def());
    ui::setText(_defend, text);
    std::snprintf(text, sizeof text, "攻击段数 %u", card.atktime());
    ui::setText(_atkNum, text);
    // Whole numbers as the server sends them, unscaled.
    std::snprintf(text, sizeof text, "暴击：%.2f%%", static_cast<double>(card.criti()));
    ui::setText(_baoJi, text);
    // A value of 15 reads 15.00%; the doubled percent sign prints a single one.
    std::snprintf(text, sizeof text, "韧性：%.2f%%", static_cast<double>(card.tough()));
    ui::setText(_renXing, text);
    std::snprintf(text, sizeof text, "命中：%.2f%%", static_cast<double>(card.acc()));
    ui::setText(_mingZhong, text);
    std::snprintf(text, sizeof text, "闪避：%.2f%%", static_cast<double>(card.dodge()));
    ui::setText(_shanBi, text);
    // The record gives only the base id here; the text comes from a static helper, so no
    // `ViewHero` object is needed.
    ui::setText(_skill, ViewHero::skillText(card.baseid()));
}
