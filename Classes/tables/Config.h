#pragma once
// The ten XML configuration files, their static instances and the loader.
#include <functional>

#include "ConfigReader.h"
#include "LayoutConfig.h"
#include "SettingsConfig.h"
#include "ZoneConfig.h"

namespace config {

// Called with the loader's document holder and a file name ("zov.xml",
// "globalset.xml", ...); loads the document into the holder and returns the
// element to read from, or null to leave that file's structure as it is.
using Reader = std::function<Node(Doc& doc, const char* fileName)>;

// Reads the ten files through the reader, in the fixed order "action.xml",
// "custom.xml", "filters.xml", "zov.xml", "globalset.xml", "layout.xml",
// "musicBnk.xml", "pass.xml", "passMap.xml", "resource.xml". Loads merge into
// what earlier loads left.
void init(const Reader& reader);

// Accessors of the static instances; valid for the whole run, read only.
const action_t* action();
const custom_t* custom();
const filters_t* filters();
const zov_t* zov();
const globalset_t* globalset();
const layout_t* layout();
const musicBnk_t* musicBnk();
const pass_t* pass();
const passMap_t* passMap();
const resource_t* resource();

}  // namespace config
