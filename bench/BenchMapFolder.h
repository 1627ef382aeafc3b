#pragma once
// The set-up of the benchmarks that show a tile map: the director on a
// 640 x 960 view, and the map file written as "tmx/NAME" in a fresh folder
// of /tmp that joins the search paths after the generated assets.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"

namespace ZovBench {

// The director on a 640 x 960 portrait view with an empty scene, drawn once.
inline engine::Director* startPortraitDirector() {
    engine::Director* director = engine::Director::getInstance();
    director->getOpenGLView()->setFrameSize(640, 960);
    director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
    director->runWithScene(engine::Scene::create());
    director->mainLoop(0.0f);
    return director;
}

// The benchmark runs more than once in a process: each run leaves the search
// paths and /tmp as it found them, whichever way it ends.
class MapFolder {
  public:
    MapFolder() = default;
    MapFolder(const MapFolder&) = delete;
    MapFolder& operator=(const MapFolder&) = delete;
    ~MapFolder() {
        if (_folder.empty()) {
            return;
        }
        engine::FileUtils::getInstance()->setSearchPaths(_searchPaths);
        std::remove(_file.c_str());
        rmdir(_dir.c_str());
        rmdir(_folder.c_str());
    }

    // Writes `text` as tmx/`name` in a new folder made from `pattern` (a
    // mkdtemp pattern) and puts `assets`, then the folder, on the search
    // paths. False, with the benchmark stopped, when that fails.
    bool write(benchmark::State& state, const char* pattern, const std::string& name, const std::string& text,
               const char* assets) {
        std::string folder = pattern;
        if (mkdtemp(folder.data()) == nullptr) {
            state.SkipWithError("no folder for the map");
            return false;
        }
        _searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
        _folder = folder;
        _dir = _folder + "/tmx";
        _file = _dir + "/" + name;
        if (mkdir(_dir.c_str(), 0700) != 0 || !(std::ofstream(_file) << text)) {
            state.SkipWithError("the map file was not written");
            return false;
        }
        engine::FileUtils::getInstance()->addSearchPath(assets);
        engine::FileUtils::getInstance()->addSearchPath(_folder);
        return true;
    }

  private:
    std::vector<std::string> _searchPaths;
    std::string _folder, _dir, _file;
};

}  // namespace ZovBench
