/*
 * Fills the layout and resource structures from XML elements, working down the tree. Each root
 * load hands its element to the list, map and struct helpers; these find the child elements and
 * call the load of each section, which does the same one level down until a value record reads its
 * texts with load_values. The quoted names and the member names given to CONFIG_VALUE are what is
 * looked up in the file, so changing one changes what is read.
 */
#include "LayoutConfig.h"

namespace config {

// CONFIG_VALUE turns the member's name into the lookup name, so after a rename, files using the
// former name would no longer set it. An entry that gives only id and text leaves filename,
// headerImage and idx as they were.
void menu_values::load(const Doc& doc, Node e) {
    load_values(doc, e,
                {CONFIG_VALUE(filename), CONFIG_VALUE(headerImage), CONFIG_VALUE(id), CONFIG_VALUE(idx),
                 CONFIG_VALUE(text)});
}
void placement_values::load(const Doc& doc, Node e) {
    load_values(doc, e,
                {CONFIG_VALUE(ax), CONFIG_VALUE(ay), CONFIG_VALUE(scale), CONFIG_VALUE(tag), CONFIG_VALUE(x),
                 CONFIG_VALUE(y), CONFIG_VALUE(zorder)});
}
void label_values::load(const Doc& doc, Node e) {
    load_values(doc, e,
                {CONFIG_VALUE(ax), CONFIG_VALUE(ay), CONFIG_VALUE(fontfile), CONFIG_VALUE(scale),
                 CONFIG_VALUE(tag), CONFIG_VALUE(x), CONFIG_VALUE(y), CONFIG_VALUE(zorder)});
}
void table_values::load(const Doc& doc, Node e) {
    load_values(
        doc, e,
        {CONFIG_VALUE(ax), CONFIG_VALUE(ay), CONFIG_VALUE(height), CONFIG_VALUE(scale), CONFIG_VALUE(tag),
         CONFIG_VALUE(width), CONFIG_VALUE(x), CONFIG_VALUE(y), CONFIG_VALUE(zorder)});
}
void bar_values::load(const Doc& doc, Node e) {
    load_values(
        doc, e,
        {CONFIG_VALUE(ax), CONFIG_VALUE(ay), CONFIG_VALUE(bgfile), CONFIG_VALUE(fgfile), CONFIG_VALUE(scale),
         CONFIG_VALUE(tag), CONFIG_VALUE(x), CONFIG_VALUE(y), CONFIG_VALUE(zorder)});
}
void button_values::load(const Doc& doc, Node e) {
    load_values(doc, e,
                {CONFIG_VALUE(ax), CONFIG_VALUE(ay), CONFIG_VALUE(bgfile), CONFIG_VALUE(bgfile_o),
                 CONFIG_VALUE(fgfile), CONFIG_VALUE(name), CONFIG_VALUE(scale), CONFIG_VALUE(tag),
                 CONFIG_VALUE(x), CONFIG_VALUE(y), CONFIG_VALUE(zorder)});
}
// sx and sy are read beside scale and do not replace it; all three texts are kept.
void button_scaled_values::load(const Doc& doc, Node e) {
    load_values(
        doc, e,
        {CONFIG_VALUE(ax), CONFIG_VALUE(ay), CONFIG_VALUE(bgfile), CONFIG_VALUE(bgfile_o),
         CONFIG_VALUE(fgfile), CONFIG_VALUE(name), CONFIG_VALUE(scale), CONFIG_VALUE(sx), CONFIG_VALUE(sy),
         CONFIG_VALUE(tag), CONFIG_VALUE(x), CONFIG_VALUE(y), CONFIG_VALUE(zorder)});
}
void cell_values::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(bgfile), CONFIG_VALUE(bgfile_o)});
}
void art_values::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(bgfile), CONFIG_VALUE(fgfile)});
}
void image_values::load(const Doc& doc, Node e) {
    load_values(doc, e, {CONFIG_VALUE(bgfile), CONFIG_VALUE(id)});
}

// The helpers test for a null element themselves, so the section loads need no test of their own.
void layout_t::battlecopylistlayer_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "copytable", copytable);
    load_struct(doc, e, "tablecell_elite", tablecell_elite);
    load_struct(doc, e, "tablecell_normal", tablecell_normal);
}
void layout_t::battlelevellistlayer_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "leveltable", leveltable);
    load_struct(doc, e, "tablecell_elite", tablecell_elite);
    load_struct(doc, e, "tablecell_normal", tablecell_normal);
}
void layout_t::battleloselayer_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "jianyilabel", jianyilabel);
    load_struct(doc, e, "zhandoulilabel", zhandoulilabel);
}
// Both lists use cardposition as the entry name, so the container's var alone decides which one is
// filled. If a first load gave six positions and a later one gives four, four remain, and entry 0
// keeps its old y when the new entry gives none.
void layout_t::battlescenelayer_t::load(const Doc& doc, Node e) {
    load_vector("cardposition_enymy", "cardposition", cardposition_enymy, doc, e);
    load_vector("cardposition_friend", "cardposition", cardposition_friend, doc, e);
    load_struct(doc, e, "zovbutton", zovbutton);
}
// Here the container's var and its entry elements share one name. The helper still looks for a
// vector element first, so bare cardposition children are not read.
void layout_t::battlevictorylayer_t::load(const Doc& doc, Node e) {
    load_vector("cardposition", "cardposition", cardposition, doc, e);
    load_struct(doc, e, "jingyan", jingyan);
    load_struct(doc, e, "jingyanlabel", jingyanlabel);
    load_struct(doc, e, "levellabel", levellabel);
    load_struct(doc, e, "shengwanglabel", shengwanglabel);
    load_struct(doc, e, "tililabel", tililabel);
    load_struct(doc, e, "yinlianglabel", yinlianglabel);
    load_struct(doc, e, "zhangonglabel", zhangonglabel);
}
// The map element's key attribute decides how buttons are told apart: two entries with an equal
// key merge into one button, the later overriding the values it gives.
void layout_t::heromainlayer_t::load(const Doc& doc, Node e) {
    load_map("zovbutton", "zovbutton", zovbutton, doc, e);
    load_vector("herocard", "herocard", herocard, doc, e);
}
void layout_t::huanzhenlayer_t::load(const Doc& doc, Node e) {
    load_vector("cardposition", "cardposition", cardposition, doc, e);
}
void layout_t::logoscenelayer_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "choosezone", choosezone);
}
void layout_t::mainscenelayer_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "energy", energy);
    load_struct(doc, e, "honor", honor);
}
void layout_t::starherolistlayer_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "herotable", herotable);
    load_struct(doc, e, "tablecell", tablecell);
}
void layout_t::staruplayer_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "luckyline", luckyline);
}
void layout_t::wujianglistlayer_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "confirmbutton", confirmbutton);
    load_struct(doc, e, "herotable", herotable);
}

void layout_t::load(const Doc& doc, Node e) {
    if (e == nullptr) {
        return;
    }
    // The three menus share the entry name menu; each comes from its own vector container, found
    // by var.
    load_vector("Emotion", "menu", Emotion, doc, e);
    load_vector("HelpMenuList", "menu", HelpMenuList, doc, e);
    load_vector("SettingsMenu", "menu", SettingsMenu, doc, e);
    load_struct(doc, e, "battlecopylistlayer", battlecopylistlayer);
    load_struct(doc, e, "battlelevellistlayer", battlelevellistlayer);
    load_struct(doc, e, "battleloselayer", battleloselayer);
    load_struct(doc, e, "battlescenelayer", battlescenelayer);
    load_struct(doc, e, "battlevictorylayer", battlevictorylayer);
    load_struct(doc, e, "checkbox", checkbox);
    // A map only grows: a reload updates equal keys, adds new ones and leaves the others.
    load_map("facebg", "facebg", facebg, doc, e);
    load_struct(doc, e, "heromainlayer", heromainlayer);
    load_struct(doc, e, "huanzhenlayer", huanzhenlayer);
    load_struct(doc, e, "logoscenelayer", logoscenelayer);
    load_struct(doc, e, "mainscenelayer", mainscenelayer);
    load_map("speednumsp", "speednumsp", speednumsp, doc, e);
    load_struct(doc, e, "starherolistlayer", starherolistlayer);
    load_struct(doc, e, "staruplayer", staruplayer);
    load_struct(doc, e, "wujianglistlayer", wujianglistlayer);
}

// The zovbutton records here are button_values, so sx and sy are not read, unlike in the layout
// section of the same name.
void resource_t::heromainlayer_t::load(const Doc& doc, Node e) {
    load_map("zovbutton", "zovbutton", zovbutton, doc, e);
    load_vector("herocard", "herocard", herocard, doc, e);
}
void resource_t::logoscenelayer_t::load(const Doc& doc, Node e) {
    load_struct(doc, e, "choosezone", choosezone);
}

// Only these two sections are read; other children of the root are ignored.
void resource_t::load(const Doc& doc, Node e) {
    if (e == nullptr) {
        return;
    }
    load_struct(doc, e, "heromainlayer", heromainlayer);
    load_struct(doc, e, "logoscenelayer", logoscenelayer);
}

}  // namespace config
