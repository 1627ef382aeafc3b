/*
 * Fills the settings structs from parsed XML, each `load` taking the document and the element that
 * holds its data. Plain fields go through `load_values`, which is given the fields by name, while
 * nested data goes to `load_map`, `load_vector` or `load_struct`. `filters_t` walks its children
 * itself, from the last one backwards. `groupOf` is the one lookup here and reads the four bank
 * maps that `musicBnk_t::load` fills, so it finds nothing before that load.
 */
#include "SettingsConfig.h"

namespace config {

// The fields are named one by one, so a field added to the struct is not read until it is listed
// here too.
void globalset_t::load(const Doc& doc, Node e) {
    load_values(doc, e,
                {CONFIG_VALUE(auto_pick), CONFIG_VALUE(baowuup), CONFIG_VALUE(defualt_move_animate),
                 CONFIG_VALUE(effect_revive_id), CONFIG_VALUE(mana_max), CONFIG_VALUE(mana_perskill),
                 CONFIG_VALUE(mana_regenerate), CONFIG_VALUE(tilibuy), CONFIG_VALUE(tilizhiinterval),
                 CONFIG_VALUE(tilizhinum)});
}

void musicBnk_t::music_info_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(bnk_name), CONFIG_VALUE(id)});
}

void musicBnk_t::load(const Doc& doc, Node e) {
    load_map("battle_bnk", "music_info", battle_bnk, doc, e);
    load_map("common_bnk", "music_info", common_bnk, doc, e);
    load_map("guide_bnk", "music_info", guide_bnk, doc, e);
    load_map("ui_bnk", "music_info", ui_bnk, doc, e);
}

// The maps are not keyed by `bnk_name`, so each is searched entry by entry. The order of the array
// decides ties: a bank listed under both ui and common is reported as `Group::Ui`.
musicBnk_t::Group musicBnk_t::groupOf(const std::string& bankName) const {
    // Pointers to the maps, so that a lookup does not copy them.
    const std::pair<const std::map<Value, music_info_t>*, Group> order[] = {{&ui_bnk, Group::Ui},
                                                                            {&battle_bnk, Group::Battle},
                                                                            {&common_bnk, Group::Common},
                                                                            {&guide_bnk, Group::Guide}};
    for (const auto& group : order) {
        for (const auto& entry : *group.first) {
            if (entry.second.bnk_name.str() == bankName) {
                return group.second;
            }
        }
    }
    // Reached when no entry of the four maps has this name, which includes maps that are still
    // empty.
    return Group::None;
}

void filters_t::IllegalText_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(word)});
}
void filters_t::Text_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(word)});
}

void filters_t::load(const Doc& doc, Node e) {
    // Read in order, each element would override the word of the one before,
    // so only the last element that gives a word counts. A filters file holds
    // tens of thousands of entries: one backward pass that stops at the last
    // giver of each name does the same without walking the whole tree twice.
    if (e == nullptr) {
        return;
    }
    // An element without a word must not end the search for its name. With a first `IllegalText`
    // giving "a" and a second giving none, the second is passed over and "a" is loaded.
    auto gives = [&doc](Node c) { return doc.has_attribute(c, "word") || doc.child(c, "word") != nullptr; };
    bool illegalDone = false;
    bool textDone = false;
    // Stops early only once both names are settled; if one of them never gives a word, the walk
    // runs to the first child and that member keeps the value it had.
    for (Node c = e->last; c != nullptr && !(illegalDone && textDone); c = c->prev) {
        // The child list also holds text and comment nodes, such as the line breaks between
        // elements.
        if (c->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (!illegalDone && xmlStrEqual(c->name, BAD_CAST "IllegalText") && gives(c)) {
            IllegalText.load(doc, c);
            illegalDone = true;
        } else if (!textDone && xmlStrEqual(c->name, BAD_CAST "Text") && gives(c)) {
            Text.load(doc, c);
            textDone = true;
        }
    }
}

void action_t::load(const Doc& doc, Node e) {
    load_values(doc, e,
                {CONFIG_VALUE(attack), CONFIG_VALUE(hitdown), CONFIG_VALUE(stand), CONFIG_VALUE(unattack)});
}

void custom_t::notifymanager_t::type_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(color), CONFIG_VALUE(id)});
}
void custom_t::notifymanager_t::load(const Doc& doc, Node e) {
    load_map("type", "type", type, doc, e);
}
void custom_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "notifymanager", notifymanager);
}

void pass_t::mapId_t::unidId_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(uID)});
}
// `id` and the `unidId` list are read from the same element. The list is a vector, held by
// position, while the `mapId_t` objects themselves sit in a map.
void pass_t::mapId_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(id)});
    load_vector("unidId", "unidId", unidId, doc, e);
}
void pass_t::load(const Doc& doc, Node e) {
    load_map("mapId", "mapId", mapId, doc, e);
}

void passMap_t::mapType_t::chapter_t::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(name)});
}
void passMap_t::mapType_t::load(const Doc& doc, Node e) {
    load_vector("chapter", "chapter", chapter, doc, e);
    load_values(doc, e, {CONFIG_VALUE(id)});
}
void passMap_t::load(const Doc& doc, Node e) {
    load_map("mapType", "mapType", mapType, doc, e);
}

}  // namespace config
