#pragma once
// The sample set installed as the shell installs it, for tests in a running
// session: a copy of its data folder (tables, layouts, frame sheets) as the
// base directory, extra frame sheets laid beside the sample's own (a list
// under sceneplist/images/, its picture under images/), the resource
// manager's hook over it and the frame index built from its lists. From
// `install` until `uninstall` every engine read goes through the hook.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineResources.h"
#include "PlistCache.h"
#include "ResourceManager.h"
#include "engine/files/FileUtils.h"
#include "support/FrameSheet.h"
#include "support/TempDir.h"

class InstalledSample {
  public:
    explicit InstalledSample(const std::string& sampleRoot) {
        const std::filesystem::path data = std::filesystem::path(m_dir.path()) / "res" / "data";
        std::filesystem::create_directories(data);
        std::filesystem::copy(std::filesystem::path(sampleRoot) / "data", data,
                              std::filesystem::copy_options::recursive);
    }
    ~InstalledSample() { uninstall(); }

    // A sheet "images/NAME.png" of white square cells in a row, one a frame,
    // with its frame list (format 0, as the sample's own sheets).
    void addSheet(const std::string& name, const std::vector<std::string>& frames, int cell = 4) {
        m_dir.write("res/data/sceneplist/images/" + name + ".plist",
                    frameSheetList(name + ".png", frames, cell));
        m_dir.write("res/data/images/" + name + ".png", frameSheetPng(frames.size(), cell));
    }

    void install() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_resourcePath = files->getResourcePath();
        files->setResourcePath(m_dir.path() + "res");
        ASSERT_TRUE(EngineResources::install());
        ASSERT_NE(nullptr, files->getResourceHook());
        Zov::PlistCache::GetPlistCache()->Load();
        m_installed = true;
    }

    void uninstall() {
        if (!m_installed) {
            return;
        }
        m_installed = false;
        Zov::PlistCache::GetPlistCache()->Unload();
        Zov::ResourceManager::destroy();
        engine::FileUtils::getInstance()->setResourcePath(m_resourcePath);
    }

  private:
    TempDir m_dir;
    std::string m_resourcePath;
    bool m_installed = false;
};
