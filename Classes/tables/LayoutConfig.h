/*
 * Models two XML files as trees of plain structs. The leaves are value records such as
 * placement_values, whose members are texts named like the XML attributes. Sections group these
 * records as single members, lists or keyed maps, and layout_t and resource_t are the roots from
 * which a load descends. A value member starts as a default Value and is written only when its
 * element supplies it, so an empty text can mean that the file never gave it.
 */
#pragma once
// "layout.xml" and "resource.xml": screen placement records, menu lists (among
// them the chat emoticons) and the default check-box art. Only the emoticons
// and the check box have readers; the rest is held as text so the files parse.
#include <map>
#include <vector>

#include "ConfigReader.h"

namespace config {

// Value records shared by several distinct nested types (each nested type
// derives from one of these, so the types stay distinct).
struct menu_values {
    // Numbers are kept as text too; whoever reads a field must convert it and allow for an empty
    // one.
    Value filename, headerImage, id, idx, text;
    void load(const Doc& doc, Node e);
};
// load is not virtual: the types derived from a record inherit it, and the load helpers call it
// through the concrete type.
struct placement_values {  // ax ay scale tag x y zorder
    Value ax, ay, scale, tag, x, y, zorder;
    void load(const Doc& doc, Node e);
};
struct label_values {  // ... with a font file
    Value ax, ay, fontfile, scale, tag, x, y, zorder;
    void load(const Doc& doc, Node e);
};
struct table_values {  // ... with a size
    Value ax, ay, height, scale, tag, width, x, y, zorder;
    void load(const Doc& doc, Node e);
};
struct bar_values {  // ... with background and foreground art
    Value ax, ay, bgfile, fgfile, scale, tag, x, y, zorder;
    void load(const Doc& doc, Node e);
};
// bgfile_o has no fallback to bgfile here; when the file omits it, it keeps what it held.
struct button_values {  // 11 values
    Value ax, ay, bgfile, bgfile_o, fgfile, name, scale, tag, x, y, zorder;
    void load(const Doc& doc, Node e);
};
// Not derived from button_values, so code taking one record does not accept the other.
struct button_scaled_values {  // 13 values: with sx and sy
    Value ax, ay, bgfile, bgfile_o, fgfile, name, scale, sx, sy, tag, x, y, zorder;
    void load(const Doc& doc, Node e);
};
struct cell_values {
    Value bgfile, bgfile_o;
    void load(const Doc& doc, Node e);
};
struct art_values {
    Value bgfile, fgfile;
    void load(const Doc& doc, Node e);
};
// id is an ordinary value. A map of these records is keyed by the attribute its map element names,
// which equals id only if that attribute is id.
struct image_values {
    Value bgfile, id;
    void load(const Doc& doc, Node e);
};

// Section types with equal names, such as the two tablecell_elite_t, are different types, because
// each is nested in its own section.
struct layout_t {
    struct menu_t : menu_values {};
    struct battlecopylistlayer_t {
        struct copytable_t : table_values {};
        struct tablecell_elite_t : cell_values {};
        struct tablecell_normal_t : cell_values {};
        copytable_t copytable;
        tablecell_elite_t tablecell_elite;
        tablecell_normal_t tablecell_normal;
        void load(const Doc& doc, Node e);
    };
    struct battlelevellistlayer_t {
        struct leveltable_t : table_values {};
        struct tablecell_elite_t : cell_values {};
        struct tablecell_normal_t : cell_values {};
        leveltable_t leveltable;
        tablecell_elite_t tablecell_elite;
        tablecell_normal_t tablecell_normal;
        void load(const Doc& doc, Node e);
    };
    struct battleloselayer_t {
        struct jianyilabel_t : label_values {};
        struct zhandoulilabel_t : label_values {};
        jianyilabel_t jianyilabel;
        zhandoulilabel_t zhandoulilabel;
        void load(const Doc& doc, Node e);
    };
    // The two position lists are filled independently and may differ in length, so an index valid
    // for one may be out of range in the other.
    struct battlescenelayer_t {
        struct cardposition_t : placement_values {};
        struct zovbutton_t : button_values {};
        std::vector<cardposition_t> cardposition_enymy;  // spelled so in the file format
        std::vector<cardposition_t> cardposition_friend;
        zovbutton_t zovbutton;
        void load(const Doc& doc, Node e);
    };
    // cardposition takes its length from the entries found in the file, so it may be empty.
    struct battlevictorylayer_t {
        struct cardposition_t : placement_values {};
        struct jingyan_t : bar_values {};
        struct jingyanlabel_t : label_values {};
        struct levellabel_t : label_values {};
        struct shengwanglabel_t : label_values {};
        struct tililabel_t : label_values {};
        struct yinlianglabel_t : label_values {};
        struct zhangonglabel_t : label_values {};
        std::vector<cardposition_t> cardposition;
        jingyan_t jingyan;
        jingyanlabel_t jingyanlabel;
        levellabel_t levellabel;
        shengwanglabel_t shengwanglabel;
        tililabel_t tililabel;
        yinlianglabel_t yinlianglabel;
        zhangonglabel_t zhangonglabel;
        void load(const Doc& doc, Node e);
    };
    // A single record: if the file has several checkbox elements, the later ones override the
    // values they give.
    struct checkbox_t : art_values {};
    struct facebg_t : image_values {};
    struct heromainlayer_t {
        struct zovbutton_t : button_scaled_values {};
        struct herocard_t : placement_values {};
        // Through the const pointer that config::layout() returns, a map has no operator[], so
        // look a key up with find and handle a miss.
        std::map<Value, zovbutton_t> zovbutton;
        std::vector<herocard_t> herocard;
        void load(const Doc& doc, Node e);
    };
    struct huanzhenlayer_t {
        struct cardposition_t : placement_values {};
        // A resize on reload can move the entries, so no reference to one should be held across a
        // load; map entries stay where they are.
        std::vector<cardposition_t> cardposition;
        void load(const Doc& doc, Node e);
    };
    struct logoscenelayer_t {
        struct choosezone_t : table_values {};
        choosezone_t choosezone;
        void load(const Doc& doc, Node e);
    };
    struct mainscenelayer_t {
        struct energy_t : bar_values {};
        struct honor_t : bar_values {};
        energy_t energy;
        honor_t honor;
        void load(const Doc& doc, Node e);
    };
    struct speednumsp_t : image_values {};
    struct starherolistlayer_t {
        struct herotable_t : table_values {};
        struct tablecell_t : cell_values {};
        herotable_t herotable;
        tablecell_t tablecell;
        void load(const Doc& doc, Node e);
    };
    struct staruplayer_t {
        struct luckyline_t : art_values {};
        luckyline_t luckyline;
        void load(const Doc& doc, Node e);
    };
    struct wujianglistlayer_t {
        struct confirmbutton_t : button_values {};
        struct herotable_t : table_values {};
        confirmbutton_t confirmbutton;
        herotable_t herotable;
        void load(const Doc& doc, Node e);
    };

    // Entries stand in file order, so finding a token means searching the list, and repeated
    // tokens are all kept.
    std::vector<menu_t> Emotion;  // chat emoticons: text token -> image file
    std::vector<menu_t> HelpMenuList;
    std::vector<menu_t> SettingsMenu;
    battlecopylistlayer_t battlecopylistlayer;
    battlelevellistlayer_t battlelevellistlayer;
    battleloselayer_t battleloselayer;
    battlescenelayer_t battlescenelayer;
    battlevictorylayer_t battlevictorylayer;
    checkbox_t checkbox;  // default check-box art (sprite-frame names)
    std::map<Value, facebg_t> facebg;
    heromainlayer_t heromainlayer;
    huanzhenlayer_t huanzhenlayer;
    logoscenelayer_t logoscenelayer;
    mainscenelayer_t mainscenelayer;
    std::map<Value, speednumsp_t> speednumsp;
    starherolistlayer_t starherolistlayer;
    staruplayer_t staruplayer;
    wujianglistlayer_t wujianglistlayer;

    void load(const Doc& doc, Node e);
};

// Its heromainlayer_t and logoscenelayer_t are separate from those in layout_t, so loading one
// root does not override the other.
struct resource_t {
    struct heromainlayer_t {
        struct zovbutton_t : button_values {};
        struct herocard_t : placement_values {};
        std::map<Value, zovbutton_t> zovbutton;
        std::vector<herocard_t> herocard;
        void load(const Doc& doc, Node e);
    };
    struct logoscenelayer_t {
        struct choosezone_t : table_values {};
        choosezone_t choosezone;
        void load(const Doc& doc, Node e);
    };
    heromainlayer_t heromainlayer;
    logoscenelayer_t logoscenelayer;
    void load(const Doc& doc, Node e);
};

}  // namespace config
