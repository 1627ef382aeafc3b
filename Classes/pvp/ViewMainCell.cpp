/*
 * Turns the summary part of a profile into label texts, a leader head and a city picture.
 * `updateLayer` can run repeatedly: it rewrites the texts and reuses the head it made the first
 * time. The membership tags and the server line are separate, hidden in `onCreate` and shown by
 * their own setters, so `onCreate` has to run before those. `updateLayer` also stores the player's
 * level in the shared `DataPool`, where it outlasts this panel.
 */
#include "ViewMainCell.h"

#include <cstdio>

#include "DataPool.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "ServerBattleRankData.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "city_main.pb.h"
#include "engine/sprites/Sprite.h"

ViewMainCell::ViewMainCell()
    : _members{"ViewMainCell.cpp",
               {ZOV_MEMBER("m_pNameLabel", _name), ZOV_MEMBER("m_pUserLevel", _level),
                ZOV_MEMBER("m_pUserRankLabel", _rank), ZOV_MEMBER("m_pUserUnion", _union),
                ZOV_MEMBER("m_pUserFightPoint", _fightPoint), ZOV_MEMBER("m_pUserVipSp", _vip),
                ZOV_MEMBER("m_pUserCity", _city), ZOV_MEMBER("m_pHeroHeaderSp", _headPlace),
                ZOV_MEMBER("m_pUserCityLabel", _cityLabel), ZOV_MEMBER("m_pVipTagSp", _vipTag),
                ZOV_MEMBER("m_pSVipTagSp", _superVipTag), ZOV_MEMBER("m_zoneInfo", _zoneInfo),
                ZOV_MEMBER("serverInfoNode", _serverInfoNode)}} {}

ViewMainCell::~ViewMainCell() {
    ui::releaseRetained(_leader);
}

bool ViewMainCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void ViewMainCell::onCreate() {
    CCBIPanel::onCreate();
    // The setters for these nodes only show them, so without this step a tag that does not apply
    // would stay as the layout left it.
    for (engine::Node* node : {_vipTag, _superVipTag, _zoneInfo, _serverInfoNode}) {
        ui::setShown(node, false);
    }
}

int ViewMainCell::homeCity(uint32_t level, uint32_t vipLevel) {
    int city = 1;
    for (int i = 1; i <= kCityRows; ++i) {
        const pb::city_main_main& row = tbx::city_main(static_cast<unsigned int>(i));
        // Either condition is enough, and the loop runs on after a match, so the highest matching
        // row wins even if a lower one fails. Suppose row 3 asks for level 40 or VIP 3 and rows 4
        // and 5 ask for more of both: level 25 with VIP 3 gives city 3. A row whose `unlockvip` is
        // 0 is met by everyone.
        if (level >= row.unlocklevel() || vipLevel >= row.unlockvip()) {
            city = i;
        }
    }
    return city;
}

void ViewMainCell::updateLayer(const massive::UserMainData& main) {
    char text[128];
    ui::setText(_name, main.name());
    std::snprintf(text, sizeof text, "等级：%u级", main.level());
    ui::setText(_level, text);
    // The assistant-general view of a line-up caps its slots by this level.
    DataPool::instance()->setOtherUserLevel(static_cast<int>(main.level()));
    // Rank 0 stands for no rank and gets its own text instead of a number.
    if (main.pvprank() != 0) {
        std::snprintf(text, sizeof text, "竞技场排名：第%u名", main.pvprank());
        ui::setText(_rank, text);
    } else {
        ui::setText(_rank, "竞技场排名：暂无");
    }
    // Joined as strings, so a long guild name is not cut by the size of `text`.
    ui::setText(_union, main.union_().empty() ? std::string("军团：暂无") : "军团：" + main.union_());
    ui::setText(_fightPoint, std::to_string(main.fightpoint()));
    std::snprintf(text, sizeof text, "V特权%u", main.viplevel());
    ui::setText(_vip, text);
    // Set on every call, so the VIP label returns if a later update has a level above 0.
    ui::setShown(_vip, main.viplevel() != 0);

    // The head becomes a sibling of its placeholder, because the copied position is only right
    // within the same parent. If making it fails, `_leader` stays null and the next update tries
    // again.
    if (_leader == nullptr && _headPlace != nullptr && _headPlace->getParent() != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->setPosition(_headPlace->getPosition());
            _headPlace->getParent()->addChild(head);
            ui::setRetained(_leader, head);
        }
    }
    if (_leader != nullptr) {
        _leader->loadHeadWithBaseId(main.leaderid(), 0, true);
    }

    const pb::city_main_main& city =
        tbx::city_main(static_cast<unsigned int>(homeCity(main.level(), main.viplevel())));
    ui::showFrame(dynamic_cast<engine::Sprite*>(_city), city.cityview());
    ui::setText(_cityLabel, city.name());
}

void ViewMainCell::setMirraVipState(int state) {
    if (!SceneMainCharacter::instance()->getMirraVipOn()) {
        return;
    }
    // Any other state shows neither tag.
    if (state == kSuperMember) {
        ui::setShown(_superVipTag, true);
    } else if (state == kMember) {
        ui::setShown(_vipTag, true);
    }
}

void ViewMainCell::setUserZoneInfo() {
    const csvrBattle::RetObserveInfo& observed = ServerBattleRankData::instance()->getOtherUserInfo();
    // The three parts are joined without separators, so "a", "b" and "3" would read "ab3".
    ui::setText(_zoneInfo, observed.phonesys() + observed.platform() + observed.zonenum());
    ui::setShown(_zoneInfo, true);
    ui::setShown(_serverInfoNode, true);
}
