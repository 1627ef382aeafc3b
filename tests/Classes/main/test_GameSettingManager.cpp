// The player's sound and music switches over the stored settings: stored
// inverted, so nothing stored means on.
#include <gtest/gtest.h>

#include "GameSettingManager.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace {

class GameSettingManagerTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
    }
    TempDir dir;
};

TEST_F(GameSettingManagerTest, SwitchesAreOnUnlessTheStoredSwitchOffIsTrue) {
    EXPECT_STREQ("NOT_SOUND", GameSettingManager::NOT_SOUND);
    EXPECT_STREQ("NOT_MUSIC", GameSettingManager::NOT_MUSIC);
    EXPECT_TRUE(GameSettingManager::isMusic());  // nothing stored: a first start
    EXPECT_TRUE(GameSettingManager::isSound());

    engine::UserDefault* settings = engine::UserDefault::getInstance();
    const struct {
        const char* stored;  // the text in the settings, as the file keeps it
        bool on;
    } cases[] = {{"true", false}, {"false", true}, {"", true}, {"maybe", true}};
    for (const auto& c : cases) {
        settings->setStringForKey("NOT_MUSIC", c.stored);
        settings->setStringForKey("NOT_SOUND", "false");
        EXPECT_EQ(c.on, GameSettingManager::isMusic()) << c.stored;
        EXPECT_TRUE(GameSettingManager::isSound()) << c.stored;
        settings->setStringForKey("NOT_SOUND", c.stored);
        settings->setStringForKey("NOT_MUSIC", "false");
        EXPECT_EQ(c.on, GameSettingManager::isSound()) << c.stored;
        EXPECT_TRUE(GameSettingManager::isMusic()) << c.stored;
    }

    // Read back from the file after a restart of the settings.
    settings->setBoolForKey("NOT_SOUND", true);
    settings->setBoolForKey("NOT_MUSIC", false);
    ASSERT_TRUE(settings->flush());
    engine::UserDefault::destroyInstance();
    EXPECT_FALSE(GameSettingManager::isSound());
    EXPECT_TRUE(GameSettingManager::isMusic());
}

}  // namespace
