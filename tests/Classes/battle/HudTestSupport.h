#pragma once
// The battle HUD's tests: stage 101 with skills for its heroes (hero 501 a
// skill over the whole field, 502, of unit 3, an aimed one), the real HUD
// and skill buttons built from their layouts ("Battle", "SkillCell") and the
// battle's fixture layouts, a logged-in player whose id keys the stored
// settings, the error codes' texts, and the sounds the HUD plays.
#include <string>
#include <vector>

#include "BattleSceneLayer.h"
#include "BattleSceneTestSupport.h"
#include "CharacterMainData.h"
#include "RoundTestSupport.h"
#include "SceneMainCharacter.h"
#include "ShellUiServices.h"
#include "UnitViewTestSupport.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace HudTest {

constexpr uint64_t kPlayerId = 81234567890123ULL;
constexpr uint32_t kWholeFieldSkill = 300;
constexpr uint32_t kAimedSkill = 302;
constexpr uint32_t kSkillCost = 2;

// Every tile of a 5 x 5 field from the origin ("x,y|x,y|...").
inline std::string offsets(int from, int to) {
    std::string out;
    for (int y = from; y <= to; ++y) {
        for (int x = from; x <= to; ++x) {
            out += (out.empty() ? "" : "|") + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return out;
}

inline std::string skillTables() {
    auto effect = [](uint32_t id, uint32_t center, const std::string& tiles) {
        return "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
               " center: " + std::to_string(center) + " targetPosition: '" + tiles +
               "' targetFaction: 1 targetType: 1 targetNumber: 30"
               " effect: '[{\"type\":\"damage\",\"percent\":100,\"value\":10,\"times\":1}]' }";
    };
    return effect(950, 1, offsets(0, 4)) + effect(952, 2, offsets(-4, 4));
}

inline std::string skillBodies() {
    return "datas { tbxid: 300 id: 300 name: 'Sweep' desc: 'every enemy' angerCost: 2 effect: '950'"
           " warningAreaID: 950 }"
           "datas { tbxid: 302 id: 302 name: 'Strike' desc: 'one tile' angerCost: 2 effect: '952'"
           " warningAreaID: 952 }";
}

// Stage 101's units, hero row 1 with the whole-field skill and row 3 (the
// second hero's) with the aimed one.
inline std::string units() {
    std::string rows = RoundTest::kUnits;
    rows.replace(rows.find("artRes: 'U_hero'"), 16, "artRes: 'U_hero' quality: 1 updateSkill: '0,300'");
    rows +=
        "datas { tbxid: 3 id: 3 scale: 1 actionType: 11111111 attackType: 11111111 selfProtectWeight: 1.5"
        " artRes: 'U_hero' quality: 1 updateSkill: '0,302' }";
    return rows;
}

// Stage 101 with the second hero of unit 3 and both heroes' rage at `energy`.
inline msg::RefreshMapData stage(uint32_t energy, uint32_t mapId = 101) {
    msg::RefreshMapData data = RoundTest::stage(mapId);
    data.mutable_atkteam(1)->set_baseid(3);
    for (int i = 0; i < data.atkteam_size(); ++i) {
        data.mutable_atkteam(i)->set_sp(energy);
    }
    return data;
}

class Fixture : public BattleViewTest::SceneFixture {
  protected:
    // The real HUD: no recording stands in for it.
    void addRecordings(ui::PanelMakers& makers) override { app::addAllPanelMakers(makers); }

    void SetUp() override {
        SceneFixture::SetUp();
        loadRows(tbx::unitdata(), units());
        loadRows(tbx::skillbody(), skillBodies());
        loadRows(tbx::skilleffect(), skillTables());
        loadRows(tbx::unitquality(), "datas { tbxid: 1 id: 1 skillFrame: 'skill_frame_1.png' }");
        std::string codes;
        for (int code : {801, 12102, 12103, 12104, 24001, 25001, 25002}) {
            codes +=
                "datas { tbxid: " + std::to_string(code) + " alertCn: 'code " + std::to_string(code) + "' }";
        }
        loadRows(tbx::errorcode(), codes);
        GuiManager::instance()->setServices(&sounds);
        logIn(0);
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        notifymanager::instance()->clear();
        GuiManager::instance()->setServices(nullptr);
        SceneMainCharacter::destroy();
        SceneFixture::TearDown();
    }

    // The logged-in player at a VIP level.
    static void logIn(uint32_t vip) {
        Cmd::CharacterMainData data{};
        data.charid = kPlayerId;
        data.level = 50;
        data.vipLevel = vip;
        SceneMainCharacter::instance()->SetMainData(&data);
    }

    // The view on screen and stage `mapId` started with the heroes' rage at
    // `energy`, the queue drained.
    GameScene* start(uint32_t energy, uint32_t mapId = 101) {
        view = enterBattleView(static_cast<int>(mapId));
        control()->setBattleClock(&clock);
        control()->createSceneMap(mapId);
        battle = control()->getGameScene();
        battle->getPlayerCharacters().clearData();
        battle->initWithMapData(stage(energy, mapId));
        return begin();
    }
    // An arena battle on map 103: the line-ups' fighting capacities.
    GameScene* startArena(uint32_t playerPoints, uint32_t enemyPoints) {
        view = enterBattleView(103);
        control()->setBattleClock(&clock);
        control()->createSceneMap(103);
        battle = control()->getGameScene();
        battle->getPlayerCharacters().clearData();
        msg::RefreshPvpMapData map;
        map.set_mapid(103);
        map.add_random_value(499);
        for (int i = 0; i < 2; ++i) {
            msg::t_BattleEnemyData* hero = map.add_atkteam();
            hero->set_baseid(1);
            hero->set_maxhp(9000);
            hero->set_attack(1500);
            hero->set_thisid(501 + i);
            hero->set_posx(i);
            hero->set_fightpoint(playerPoints / 2);
            msg::t_BattleEnemyData* enemy = map.add_enemy();
            enemy->set_baseid(2001);
            enemy->set_maxhp(7000);
            enemy->set_attack(1200);
            enemy->set_posx(4 * i);
            enemy->set_fightpoint(enemyPoints / 2);
        }
        battle->initWithMapData(map);
        return begin();
    }
    GameScene* begin() {
        control()->gameStart();
        layer()->loadBattleScene();
        drain();
        m_director->advance(1.0);
        drain();
        sounds.ids.clear();
        return battle;
    }

    BattleSceneLayer* layer() const { return control()->getBattleScene()->getUiLayer(); }
    // The HUD enters the stage again, as after the battle's start.
    void reenter() const {
        BattleSceneLayer* hud = layer();
        hud->retain();
        engine::Node* parent = hud->getParent();
        hud->removeFromParentAndCleanup(false);
        parent->addChild(hud, 0, BattleScene::kHudTag);
        hud->release();
    }
    engine::Node* member(const std::string& name) const { return layer()->getMember(name); }
    bool shown(const std::string& name) const {
        engine::Node* node = member(name);
        return node != nullptr && node->isVisible();
    }
    std::string text(const std::string& name) const {
        engine::Node* node = member(name);
        if (auto* bm = dynamic_cast<engine::LabelBMFont*>(node)) {
            return bm->getString();
        }
        if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node)) {
            return ttf->getString();
        }
        return "?";
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            out.push_back(info.text);
        }
        return out;
    }
    // The frame point over a tile's centre (area geometry).
    engine::Vec2 tileFrame(const engine::Vec2& tile) const {
        engine::Node* root = view->getOrderLayer(BattleScene::kFirstOrderLayer)->getParent();
        const engine::Vec2 design = root->convertToWorldSpace(control()->tileCenterPoint(tile, true));
        const engine::GLView* gl = m_director->getOpenGLView();
        const engine::Rect& port = gl->getViewPortRect();
        const float scale = gl->getScaleX() > 0.0f ? gl->getScaleX() : 1.0f;
        return engine::Vec2(port.origin.x + design.x * scale,
                            port.origin.y + (m_director->getWinSize().height - design.y) * scale);
    }
    void touchTile(const engine::Vec2& tile) const {
        const engine::Vec2 at = tileFrame(tile);
        engine::TouchDispatcher::getInstance()->handleTouchBegan(0, at.x, at.y);
        engine::TouchDispatcher::getInstance()->handleTouchEnded(0, at.x, at.y);
    }
    // A tap on a player skill button (its own touch handlers).
    static void tapCell(BattleSkillCell* cell) {
        if (cell->ccTouchBegan(nullptr)) {
            cell->ccTouchEnded(nullptr);
        }
    }
    // Every release the rules took, round by round (a release that decides
    // the fight ends its round, so the current round's entry moves on).
    std::vector<battle::SkillReleaseData> releases() const {
        std::vector<battle::SkillReleaseData> out;
        for (const battle::BattleRoundAction& round : battle->getBattleData().actiondata()) {
            out.insert(out.end(), round.releaseentrys().begin(), round.releaseentrys().end());
        }
        return out;
    }
    // The player button showing that hero.
    BattleSkillCell* cellOf(uint32_t heroId) const {
        return layer()->getSkillCellByHeroID(static_cast<int>(heroId));
    }

    UnitViewTest::RecordingSounds sounds;
    BattleTest::FixedClock clock;
    BattleScene* view = nullptr;
    GameScene* battle = nullptr;
};

}  // namespace HudTest
