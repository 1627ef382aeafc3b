#pragma once
// The unit views' tests: the battle scene's fixture (stage 101 on the
// virtual clock, the battle's fixture layouts and pictures) with the battle
// of stage 101 shown on a 4-tile area (map 104), the views' own table rows,
// and what the views reach beyond the battle recorded: the sound effects
// they play, the death voices they ask for, the script event of a death
// ("unitOnDead" in a real Lua state) and the device clock of bullet time.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "BaseUnit.h"
#include "BattleSceneTestSupport.h"
#include "BattleViewServices.h"
#include "GameDataListener.h"
#include "GameScene.h"
#include "SceneUnit.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "animatedata.pb.h"
#include "battlecombo.pb.h"
#include "engine/lua/LuaEngine.h"
#include "engine/textures/SpriteFrameCache.h"
#include "feature.pb.h"
#include "unitdata.pb.h"
#include "unitwuxing.pb.h"

namespace UnitViewTest {

// 4001 a hero whose swap feature unlocks at star 3; 4002 an enemy; 4003 a
// boss with an entrance voice; 4004 a boss that is retrieved, with its own
// death; 4005 a unit whose body has no layout; 4006 a unit of an element
// without an icon; 4007 a unit whose body's layout a test writes and takes
// away.
inline const char* kViewUnits =
    "datas { tbxid: 4001 id: 4001 scale: 1 actionType: 10101010 artRes: 'U_hero' feature: 2"
    " featureUnlock: 3 wuxing: 1 starLevel: 1 attackShow: 'attack_light' }"
    "datas { tbxid: 4002 id: 4002 scale: 1 actionType: 11111111 artRes: 'U_enemy' wuxing: 2 }"
    "datas { tbxid: 4003 id: 4003 scale: 2 isBoss: 1 actionType: 11111111 artRes: 'U_boss' wuxing: 2"
    " feature: 2 normalVoice: '30501;30502' }"
    "datas { tbxid: 4004 id: 4004 scale: 2 isBoss: 1 actionType: 11111111 artRes: 'U_boss' wuxing: 2"
    " retrieved: 1 bossDeathAnimate: '_fall' }"
    "datas { tbxid: 4005 id: 4005 scale: 1 artRes: 'U_missing' }"
    "datas { tbxid: 4006 id: 4006 scale: 1 artRes: 'U_enemy' wuxing: 9 }"
    "datas { tbxid: 4007 id: 4007 scale: 1 artRes: 'U_gone' wuxing: 2 }";

// 1 and 18 buffs, 2 and 4 debuffs, 3 the scope seal (type 18).
inline const char* kBuffs =
    "datas { tbxid: 1 id: 1 name: 'Attack up' type: 1 }"
    "datas { tbxid: 18 id: 18 name: 'Shield' type: 1 }"
    "datas { tbxid: 2 id: 2 name: 'Poison' type: 2 }"
    "datas { tbxid: 3 id: 3 name: 'Seal' type: 18 }"
    "datas { tbxid: 4 id: 4 name: 'Slow' type: 2 }";
inline const char* kBuffTypes =
    "datas { tbxid: 1 effect_id: 1 icon: 'buff_attack' buffOrDebuff: 1 round_num: 'images/num_round.fnt' }"
    "datas { tbxid: 2 effect_id: 2 icon: 'buff_poison' buffOrDebuff: 2 round_num: 'images/num_round.fnt' }"
    "datas { tbxid: 18 effect_id: 18 icon: 'buff_seal' buffOrDebuff: 1 round_num: '../num_round.fnt' }";

// What the views play, by sound id.
class RecordingSounds : public app::ShellUiServices {
  public:
    void playEffect(int soundId) override { ids.push_back(soundId); }
    std::vector<int> ids;
};

// Every unit's death voice is its base id times 10.
class DeathVoices : public battle::BattleViewServices {
  public:
    int getDeathVoiceId(int baseUnitId) override { return baseUnitId * 10; }
};

// The device clock the battle's bullet time reads, set by the test.
class TestClock : public GameDataListener {
  public:
    uint64_t systemMsTime() override { return ms; }
    uint64_t ms = 1000;
};

class UnitFixture : public BattleViewTest::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/unit.plist"));
        loadTables({{"unitdata", kViewUnits}, {"buffdata", kBuffs}, {"bufftype", kBuffTypes}});
        loadRows(tbx::feature(), "datas { tbxid: 2 id: 2 featureIcon: 'feature_swap.png' }");
        loadRows(tbx::unitwuxing(),
                 "datas { tbxid: 1 id: 1 icon: 'wuxing_1.png' } datas { tbxid: 2 id: 2 icon: 'wuxing_2.png' }"
                 "datas { tbxid: 9 id: 9 icon: 'wuxing_9.png' }");
        loadRows(tbx::animatedata(), "datas { tbxid: 7 animateID: 7 fileName: 'skill_hit' order: 10015 }");
        loadRows(tbx::battlecombo(), "datas { tbxid: 4 id: 4 shake: 5 shaketime: 0.4 shakeslow: 0.1 }");
        GuiManager::instance()->setServices(&sounds);
        BattleControl::setServices(&voices);
        setGameDataListener(&clock);
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        ASSERT_EQ(0,
                  lua->executeString("deaths = '' function unitOnDead(id) deaths = deaths .. id .. ';' end"));
        scene = enterBattleView(104);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(control()->getBattleTileNum(), 4u);
        battle = startBattle(104);
        ASSERT_NE(battle, nullptr);
        drain();
        m_director->advance(1.0);  // the opening's last entrance marks end
        control()->viewRandom().seed(7);
        sounds.ids.clear();
    }

    void TearDown() override {
        BattleControl::setServices(nullptr);
        setGameDataListener(nullptr);
        SceneFixture::TearDown();
    }

    engine::Node* layer(int tag) const { return scene->getOrderLayer(tag); }

    // A real view of a unit the rules' battle takes in at a tile (a boss's
    // tile is its lower left one), on the unit layer at the centre of its
    // tiles, its HP bar made; null when either refuses.
    BaseUnit* showUnit(uint32_t baseId, int kind, const CPoint& tile, bool npc = true) {
        const uint32_t id = battle->addUnit(baseId, tile, npc);
        SceneUnit* unit = id != 0 ? battle->findEntryBaseByIdAll(id) : nullptr;
        if (unit == nullptr) {
            ADD_FAILURE() << "the rules place no unit " << baseId;
            return nullptr;
        }
        BaseUnit* view = BaseUnit::create(static_cast<int>(baseId), static_cast<int>(id), kind);
        if (view == nullptr) {
            return nullptr;
        }
        // At the tiles asked for: an enemy placed during a battle gets its
        // tiles only at the next area's start.
        const PosList tiles = tbx::unitdata(baseId).scale() > 1
                                  ? PosList{tile, CPoint(tile.x + 1, tile.y), CPoint(tile.x + 1, tile.y - 1),
                                            CPoint(tile.x, tile.y - 1)}
                                  : PosList{tile};
        view->setPosition(control()->positionAt(tiles, false));
        layer(BattleScene::kUnitLayer)->addChild(view, 0, static_cast<int>(id));
        view->initBloodBar();
        return view;
    }
    SceneUnit* unitOf(const BaseUnit* view) const {
        return battle->findEntryBaseByIdAll(static_cast<uint32_t>(view->getUnitId()));
    }

    // The animation the view's body is lent to (the holder sits in its
    // "defaultNode"), or null when the body is home.
    static AnimateNode* lender(BaseUnit* view) {
        engine::Node* slot = view->getBodyHolder()->getParent();
        return slot == nullptr || slot == view ? nullptr : dynamic_cast<AnimateNode*>(slot->getParent());
    }
    // The children of a layer that are animation nodes with a timeline of
    // that name.
    std::vector<AnimateNode*> playing(int layerTag, const char* timeline) const {
        std::vector<AnimateNode*> out;
        for (engine::Node* child : layer(layerTag)->getChildren()) {
            auto* node = dynamic_cast<AnimateNode*>(child);
            if (node != nullptr && node->isAnimateSeqExist(timeline)) {
                out.push_back(node);
            }
        }
        return out;
    }
    // Frames of queue time.
    void run(double seconds) {
        const double until = queueTime() + seconds;
        while (queueTime() + 1e-9 < until) {
            m_director->advance(m_director->getAnimationInterval());
        }
    }
    std::string deaths() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "deaths");
        std::string out = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return out;
    }

    RecordingSounds sounds;
    DeathVoices voices;
    TestClock clock;
    BattleScene* scene = nullptr;
    GameScene* battle = nullptr;
};

}  // namespace UnitViewTest
