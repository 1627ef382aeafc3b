#pragma once
// Shared by the display widget tests: the widgets' pictures from the frame
// list data/widget_frames.plist (its picture drawn by the test), the header
// tables from the rows as text in data/header_tables/, the fixture layouts of
// assets/layout/ (the build's generated asset folder), the toasts waiting,
// touches in design points, and services that record what the widgets ask
// of the layers above and answer from a small card store of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "RecordingServices.h"
#include "TableCatalogue.h"
#include "UiTestSupport.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"
#include "support/FileContents.h"
#include "support/PngFixture.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace widgettest {

inline std::string dataFile(const std::string& name) {
    return ZovTest::readFile(std::string(ZOV_TEST_DATA_DIR) + "/" + name);
}

// Loads the frame list into the frame cache, its picture (plain white,
// 256 x 256) written beside a copy of it in `dir`.
inline void loadWidgetFrames(const std::string& dir) {
    ZovTest::writeFile(dir + "widget_frames.plist", dataFile("widget_frames.plist"));
    ZovTest::writeFile(dir + "widget_frames.png",
                       fixturePng(std::vector<std::string>(256, std::string(256, 'W'))));
    ASSERT_TRUE(
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir + "widget_frames.plist"));
}

inline engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
}

// Whether the sprite shows the named frame of the list.
inline bool shows(const engine::Sprite* sprite, const std::string& name) {
    return sprite != nullptr && frame(name) != nullptr && sprite->isFrameDisplayed(frame(name));
}

// The references to a node beyond the pool's, its parent's and the touch
// dispatcher's: what its owners hold.
inline unsigned heldByOwners(const engine::Node* node) {
    unsigned held = node->getReferenceCount() - node->getAutoreleaseCount();
    held -= node->getParent() != nullptr ? 1 : 0;
    auto* delegate = dynamic_cast<const engine::TouchDelegate*>(node);
    engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstanceIfExists();
    held -= dispatcher != nullptr && dispatcher->isRegistered(const_cast<engine::TouchDelegate*>(delegate))
                ? 1
                : 0;
    return held;
}

// The header tables, from their rows as text.
inline void loadHeaderTables() {
    ZovTest::loadTable(tbx::unitdata(), dataFile("header_tables/unitdata.txt"));
    ZovTest::loadTable(tbx::unitquality(), dataFile("header_tables/unitquality.txt"));
    ZovTest::loadTable(tbx::itemlistdata(), dataFile("header_tables/itemlistdata.txt"));
    ZovTest::loadTable(tbx::itemlistquality(), dataFile("header_tables/itemlistquality.txt"));
}

inline void clearHeaderTables() {
    ZovTest::loadTable(tbx::unitdata(), "");
    ZovTest::loadTable(tbx::unitquality(), "");
    ZovTest::loadTable(tbx::itemlistdata(), "");
    ZovTest::loadTable(tbx::itemlistquality(), "");
}

struct Toast {
    std::string text;
    int kind;
    float delay;
    bool operator==(const Toast& o) const { return text == o.text && kind == o.kind && delay == o.delay; }
};
inline std::ostream& operator<<(std::ostream& out, const Toast& t) {
    return out << "{" << t.text << ", " << t.kind << ", " << t.delay << "}";
}

// The toasts waiting, oldest first (at most three are kept).
inline std::vector<Toast> toasts() {
    std::vector<Toast> out;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        out.push_back(Toast{info.text, static_cast<int>(info.type), info.delay});
    }
    return out;
}

// Touches in design points of the 640 x 960 window of uitest::UiFixture.
inline void down(float x, float y) {
    engine::TouchDispatcher::getInstance()->handleTouchBegan(0, x, 960.0f - y);
}
inline void up(float x, float y) {
    engine::TouchDispatcher::getInstance()->handleTouchEnded(0, x, 960.0f - y);
}

// Records the widgets' questions to the layers above, in order, and answers
// from the cards it is given.
class WidgetServices : public uitest::RecordingServices {
  public:
    struct OwnedCard {
        unsigned int baseId;
        int stars;
    };
    std::map<uint64_t, OwnedCard> cards;
    bool hasAssist = false;
    OwnedCard assist{0, 0};

    void playEffect(int soundId) override { calls.push_back("playEffect(" + std::to_string(soundId) + ")"); }
    bool findCardBaseId(uint64_t cardId, bool useAssist, unsigned int* baseId) override {
        if (useAssist) {
            *baseId = assist.baseId;
            return hasAssist;
        }
        const auto found = cards.find(cardId);
        if (found == cards.end()) {
            return false;
        }
        *baseId = found->second.baseId;
        return true;
    }
    int cardStarCount(uint64_t cardId) override {
        const auto found = cards.find(cardId);
        return found != cards.end() ? found->second.stars : 0;
    }
    std::string starPictureName(int stars) override { return "mix_star" + std::to_string(stars) + ".png"; }
    void prepareCardPreview(Panel* panel, unsigned int baseId) override {
        calls.push_back("prepareCardPreview(" + (panel != nullptr ? panel->getTypeName() : "null") + "," +
                        std::to_string(baseId) + ")");
    }
};

// A running 640 x 960 scene with the registry, the widgets' pictures and
// tables, the fixture layouts and the recording services; the toasts start
// empty.
class WidgetFixture : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        m_registry->setServices(&m_services);
        loadWidgetFrames(m_dir.path());
        loadHeaderTables();
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        clearHeaderTables();
        notifymanager::destroyInstance();
        m_registry->setServices(nullptr);
        UiFixture::TearDown();
    }

    WidgetServices m_services;
};

}  // namespace widgettest
