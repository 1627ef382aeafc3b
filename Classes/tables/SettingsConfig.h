#pragma once
// The small configuration files under "datas/config/": game settings, sound-bank
// groups, filter words, action names, notification types and pass lists.
#include <map>
#include <string>
#include <vector>

#include "ConfigReader.h"

namespace config {

// "globalset.xml": values given as attributes (or children) of the root.
struct globalset_t {
    Value auto_pick;
    Value baowuup;               // bonus experience of a same-kind treasure material
    Value defualt_move_animate;  // spelled so in the file format
    Value effect_revive_id;
    Value mana_max;
    Value mana_perskill;
    Value mana_regenerate;
    Value tilibuy;
    Value tilizhiinterval;  // seconds per stamina point
    Value tilizhinum;
    void load(const Doc& doc, Node e);
};

// "musicBnk.xml": which sound banks belong to which unload group.
struct musicBnk_t {
    struct music_info_t {
        Value bnk_name;
        Value id;
        void load(const Doc& doc, Node e);
    };
    std::map<Value, music_info_t> battle_bnk;
    std::map<Value, music_info_t> common_bnk;
    std::map<Value, music_info_t> guide_bnk;
    std::map<Value, music_info_t> ui_bnk;
    void load(const Doc& doc, Node e);

    enum class Group { None, Ui, Battle, Common, Guide };
    // The group a bank is filed into: the first of ui, battle, common, guide
    // (each in key order) with an entry whose bnk_name equals the name exactly.
    Group groupOf(const std::string& bankName) const;
};

// "filters.xml": many IllegalText and Text root children, each read into the one
// member of its name (so the last one's word remains).
struct filters_t {
    struct IllegalText_t {
        Value word;
        void load(const Doc& doc, Node e);
    };
    struct Text_t {
        Value word;
        void load(const Doc& doc, Node e);
    };
    IllegalText_t IllegalText;
    Text_t Text;
    void load(const Doc& doc, Node e);
};

// "action.xml".
struct action_t {
    Value attack;
    Value hitdown;
    Value stand;
    Value unattack;
    void load(const Doc& doc, Node e);
};

// "custom.xml".
struct custom_t {
    struct notifymanager_t {
        struct type_t {
            Value color;
            Value id;
            void load(const Doc& doc, Node e);
        };
        std::map<Value, type_t> type;
        void load(const Doc& doc, Node e);
    };
    notifymanager_t notifymanager;
    void load(const Doc& doc, Node e);
};

// "pass.xml".
struct pass_t {
    struct mapId_t {
        struct unidId_t {
            Value uID;
            void load(const Doc& doc, Node e);
        };
        Value id;
        std::vector<unidId_t> unidId;
        void load(const Doc& doc, Node e);
    };
    std::map<Value, mapId_t> mapId;
    void load(const Doc& doc, Node e);
};

// "passMap.xml".
struct passMap_t {
    struct mapType_t {
        struct chapter_t {
            Value name;
            void load(const Doc& doc, Node e);
        };
        std::vector<chapter_t> chapter;
        Value id;
        void load(const Doc& doc, Node e);
    };
    std::map<Value, mapType_t> mapType;
    void load(const Doc& doc, Node e);
};

}  // namespace config
