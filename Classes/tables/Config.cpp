/*
 * Owns the ten configuration structures and fills them from XML through a caller's reader. init
 * passes one document holder to each read, and loadFile takes the values out before the next file
 * reuses it. The accessors return the addresses of the same static objects before and after
 * loading.
 */
#include "Config.h"

#include "Trace.h"

namespace config {

namespace {
// Built before main with every value empty; only init() writes them.
action_t _action;
custom_t _custom;
filters_t _filters;
zov_t _zov;
globalset_t _globalset;
layout_t _layout;
musicBnk_t _musicBnk;
pass_t _pass;
passMap_t _passMap;
resource_t _resource;

template <class T>
void loadFile(Doc& doc, const Reader& reader, const char* name, T& target) {
    Node root = reader(doc, name);
    if (root == nullptr) {
        TRACE("config: %s not loaded; its configuration is kept as it was", name);
        return;
    }
    target.load(doc, root);
}
}  // namespace

void init(const Reader& reader) {
    Doc doc;
    loadFile(doc, reader, "action.xml", _action);
    loadFile(doc, reader, "custom.xml", _custom);
    loadFile(doc, reader, "filters.xml", _filters);
    loadFile(doc, reader, "zov.xml", _zov);
    // Runs whether or not zov.xml was loaded, so after a failed read it works on the values kept
    // from before.
    _zov.validate();
    loadFile(doc, reader, "globalset.xml", _globalset);
    loadFile(doc, reader, "layout.xml", _layout);
    loadFile(doc, reader, "musicBnk.xml", _musicBnk);
    loadFile(doc, reader, "pass.xml", _pass);
    loadFile(doc, reader, "passMap.xml", _passMap);
    loadFile(doc, reader, "resource.xml", _resource);
}

const action_t* action() {
    return &_action;
}
const custom_t* custom() {
    return &_custom;
}
const filters_t* filters() {
    return &_filters;
}
const zov_t* zov() {
    return &_zov;
}
const globalset_t* globalset() {
    return &_globalset;
}
// A later init changes the object in place: this pointer stays good, but references into its lists
// may not survive a resize.
const layout_t* layout() {
    return &_layout;
}
const musicBnk_t* musicBnk() {
    return &_musicBnk;
}
const pass_t* pass() {
    return &_pass;
}
const passMap_t* passMap() {
    return &_passMap;
}
const resource_t* resource() {
    return &_resource;
}

}  // namespace config
