#pragma once
// Shared pieces of the battle rule tests: the battle's tables loaded from
// protobuf text through the real table store, units from text-format enemy
// records, a recording action sink, a fixed clock and a 5 x 5 battle.
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ActionRecords.h"
#include "ActionSink.h"
#include "BattleClock.h"
#include "Castle_War_settings.pb.h"
#include "GameScene.h"
#include "GuildFB_settings.pb.h"
#include "InnateSkillData.h"
#include "SceneNpc.h"
#include "ScenePlayerCharacter.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "XMLParser.h"
#include "areadata.pb.h"
#include "areaobject.pb.h"
#include "battleconfigdata.pb.h"
#include "buffdata.pb.h"
#include "bufftype.pb.h"
#include "equipmentdata.pb.h"
#include "jiBanTreasure_data.pb.h"
#include "mapdata.pb.h"
#include "pk_All_Servers_settings.pb.h"
#include "pksettings.pb.h"
#include "red_cliff_settings.pb.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"
#include "star_effect_data.pb.h"
#include "support/TableText.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"

namespace BattleTest {

// The tables the battle rules read, for each of the steps below.
#define BATTLE_TABLES(X)       \
    X(unitdata)                \
    X(skillbody)               \
    X(skilleffect)             \
    X(buffdata)                \
    X(bufftype)                \
    X(unitevolution)           \
    X(jiBanTreasure_data)      \
    X(star_effect_data)        \
    X(areadata)                \
    X(mapdata)                 \
    X(battleconfigdata)        \
    X(equipmentdata)           \
    X(areaobject)              \
    X(pksettings)              \
    X(pk_All_Servers_settings) \
    X(Castle_War_settings)     \
    X(GuildFB_settings)        \
    X(red_cliff_settings)

// Every table the battle rules read, each loaded from its text (an absent
// name loads no rows), so no test sees another's rows.
inline void loadTables(const std::map<std::string, std::string>& texts) {
    std::string index = "<tbx>";
    std::map<std::string, std::string> files;
#define BATTLE_TABLE(name)                                                                             \
    index += "<file name=\"pb." #name "\" path=\"" #name ".tbx\"/>";                                   \
    {                                                                                                  \
        const auto it = texts.find(#name);                                                             \
        files[#name ".tbx"] = ZovTest::tableBytesFromText(#name, it == texts.end() ? "" : it->second); \
    }
    BATTLE_TABLES(BATTLE_TABLE)
#undef BATTLE_TABLE
    index += "</tbx>";
    for (const auto& [name, text] : texts) {
        if (files.count(name + ".tbx") == 0) {
            ADD_FAILURE() << "the battle tests do not load table " << name;
        }
    }
    // Fixture rows leave out the columns a test does not need; the store
    // keeps such rows, and protobuf's complaint about them is only noise here.
    google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
    Zov::XMLParser doc;
    doc.load_from_string(index.c_str());
    tbx::mgr loader;
    loader.loadconfig(doc);
    const tbx::mgr::Reader reader = [&files](const std::string& path, unsigned char*& buffer, int& length) {
        const auto it = files.find(path);
        if (it == files.end()) {
            return;
        }
        // An empty table still needs a buffer to replace the old rows.
        buffer = new unsigned char[it->second.size() + 1];
        std::memcpy(buffer, it->second.data(), it->second.size());
        length = static_cast<int>(it->second.size());
    };
#define BATTLE_TABLE(name) loader.load_table("pb." #name, tbx::tables::name, reader);
    BATTLE_TABLES(BATTLE_TABLE)
#undef BATTLE_TABLE
    google::protobuf::SetLogHandler(previous);
    // The innate skills are read from their table once; a test's rows replace
    // the last test's.
    InnateSkillData::instance()->initDataBase();
}

// A unit record from protobuf text, e.g. "baseid: 1 maxhp: 5000".
inline msg::t_BattleEnemyData enemy(const std::string& text) {
    msg::t_BattleEnemyData record;
    if (!google::protobuf::TextFormat::ParseFromString(text, &record)) {
        ADD_FAILURE() << "not a t_BattleEnemyData: " << text;
    }
    return record;
}

// Keeps every record the battle hands over, in order.
class RecordingSink : public ActionSink {
  public:
    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override { records.push_back(std::move(cmd)); }
    std::vector<uint32_t> types() const {
        std::vector<uint32_t> out;
        for (const auto& r : records) {
            out.push_back(r->getType());
        }
        return out;
    }
    template <class T>
    std::vector<const T*> all() const {
        std::vector<const T*> out;
        for (const auto& r : records) {
            if (const T* t = dynamic_cast<const T*>(r.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    void clear() { records.clear(); }
    std::vector<std::unique_ptr<BaseActionCmd>> records;
};

class FixedClock : public BattleClock {
  public:
    time_point now() const override { return at; }
    time_point at = time_point(std::chrono::seconds(1700000000));
};

// A loaded 5 x 5 battle with a recording sink.
struct Battle {
    explicit Battle(uint32_t mapId = 1) : scene(mapId, &clock) {
        scene.setWidth(5);
        scene.setHeight(5);
        scene.setLoadFinish(true);
        scene.setActionSink(&sink);
    }
    // An enemy owned by the battle, entered on its tiles.
    SceneNpc* npc(const std::string& record, const PosList& tiles, uint32_t scale = 1000) {
        auto* unit = new SceneNpc(&scene, enemy(record), tiles, 0, scale, false);
        scene.insertEntryData(unit);
        return unit;
    }
    // A hero owned by the player characters, entered and placed.
    ScenePlayerCharacter* hero(const std::string& record, const PosList& tiles, bool leader = false) {
        auto* unit = new ScenePlayerCharacter(&scene, 0, 0, 0, leader, enemy(record), false, 0);
        scene.getPlayerCharacters().insertPlayerCharacter(unit);
        unit->moveEntry(tiles, false, false);
        scene.insertEntryData(unit);
        return unit;
    }
    // The battle log lines written so far.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const battle::BattleRoundLog& log : scene.getRoundLogs()) {
            out.insert(out.end(), log.infos().begin(), log.infos().end());
        }
        return out;
    }
    bool logged(const std::string& line) {
        for (const std::string& l : lines()) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    FixedClock clock;
    RecordingSink sink;
    GameScene scene;
};

}  // namespace BattleTest
