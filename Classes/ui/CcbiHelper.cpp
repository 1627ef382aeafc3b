/*
 * Builds a node tree from a layout file: it fills a loader library, creates a reader on it and,
 * for listed files, sets the reader's directories before reading.
 */
#include "CcbiHelper.h"

#include <algorithm>
#include <array>

#include "RunNumberLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"

namespace {
// Names are compared whole and with case, so "starup" matches and "Starup" does not. The array
// size has to follow the list.
const std::array<const char*, 16> kLayoutDirectoryFiles = {
    "logoscenelayer",       "mainscenelayer",       "heromainlayer",        "battlecopylistlayer",
    "battlelevellistlayer", "zhandoushengli",       "zhandoushibai",        "huanzhen",
    "wujianglistlayer",     "wujiangListTableCell", "createrole",           "starup",
    "herolist_lvup",        "HeroLevelupListLayer", "HeroCardLevelupLayer", "changememberlistlayer"};
}  // namespace

engine::Node* CcbiHelper::readCCBFile(const std::string& file, const char* className,
                                      engine::NodeLoader* loader) {
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    // A custom loader is registered only when both its class name and the loader are given; with
    // one missing the other is ignored.
    if (className != nullptr && loader != nullptr) {
        library->registerNodeLoader(className, loader);
    }
    library->registerNodeLoader("RunNumberLabel", RunNumberLabelLoader::loader());
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    if (std::find_if(kLayoutDirectoryFiles.begin(), kLayoutDirectoryFiles.end(),
                     [&](const char* name) { return file == name; }) != kLayoutDirectoryFiles.end()) {
        reader->setResourceRoot("images/");
        reader->setLayoutDirectory("layout/");
    }
    return reader->readNodeGraphFromFile(file);
}
