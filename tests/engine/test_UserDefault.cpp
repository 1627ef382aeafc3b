/*
 * Writes settings, drops the singleton and reads them back from a file in a temporary folder.
 * Destroying the instance writes pending changes, and the next getInstance loads the file afresh,
 * so that pair of calls is how a test forces a reload. Tests that put their own file in place or
 * move the writable path do so while no instance with older values is alive. Typed getters fall
 * back to the caller's default when a value is absent or cannot be converted.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

using engine::UserDefault;

class UserDefaultTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    }
    // As a member the folder outlives TearDown, so it still exists while the base fixture cleans
    // up.
    TempDir m_dir;
};

TEST_F(UserDefaultTest, ValuesSurviveAReload) {
    UserDefault* settings = UserDefault::getInstance();
    settings->setBoolForKey("NOT_SOUND", true);
    settings->setIntegerForKey("zone", -12);
    // 1.2 has no exact binary form and the check below is for equality, so the stored text needs
    // enough digits to give back the same float. The double below needs all 13 of its digits.
    settings->setFloatForKey("AnimateSpeed_1001", 1.2f);
    settings->setDoubleForKey("userLogoManager_lastLoginTime", 1767225600123.0);
    settings->setStringForKey("app_version", "1.0.3");
    settings->setStringForKey("name", "曹操 <&> \"quoted\"");
    // The explicit length keeps the bytes after the NUL; without it the string would be just "a".
    // XML 1.0 permits neither NUL nor 0x01, and 0xff is not valid UTF-8, so these bytes cannot
    // stand in the file as they are.
    settings->setStringForKey("binary", std::string("a\0b\x01\xff", 5));
    settings->setStringForKey("empty", "");
    ASSERT_TRUE(settings->flush());

    // From here on the getters cannot answer from memory.
    UserDefault::destroyInstance();
    settings = UserDefault::getInstance();
    EXPECT_TRUE(settings->getBoolForKey("NOT_SOUND"));
    EXPECT_EQ(-12, settings->getIntegerForKey("zone"));
    EXPECT_EQ(1.2f, settings->getFloatForKey("AnimateSpeed_1001", 0.0f));
    EXPECT_EQ(1767225600123.0, settings->getDoubleForKey("userLogoManager_lastLoginTime"));
    EXPECT_EQ("1.0.3", settings->getStringForKey("app_version"));
    EXPECT_EQ("曹操 <&> \"quoted\"", settings->getStringForKey("name"));
    EXPECT_EQ(std::string("a\0b\x01\xff", 5), settings->getStringForKey("binary"));
    // A stored empty string counts as present, so the default is not used.
    EXPECT_EQ("", settings->getStringForKey("empty", "default"));
}

TEST_F(UserDefaultTest, DefaultsForAbsentAndUnreadableValues) {
    UserDefault* settings = UserDefault::getInstance();
    settings->setStringForKey("text", "hello");
    EXPECT_TRUE(settings->getBoolForKey("MusicState_7", true));
    EXPECT_FALSE(settings->getBoolForKey("text", false));
    EXPECT_EQ(5, settings->getIntegerForKey("text", 5));
    EXPECT_EQ(1.5f, settings->getFloatForKey("text", 1.5f));
    // Twenty digits exceed even a 64-bit integer. The getter returns the default instead of a
    // clamped or wrapped number.
    settings->setStringForKey("huge", "99999999999999999999");
    EXPECT_EQ(3, settings->getIntegerForKey("huge", 3));
    EXPECT_EQ("fallback", settings->getStringForKey("absent", "fallback"));
}

TEST_F(UserDefaultTest, UnflushedChangesAreWrittenAtTeardownAndBrokenFilesStartEmpty) {
    UserDefault::getInstance()->setIntegerForKey("zone", 4);
    EXPECT_TRUE(UserDefault::getInstance()->isDirty());
    UserDefault::destroyInstance();
    EXPECT_EQ(4, UserDefault::getInstance()->getIntegerForKey("zone"));
    // The instance has to go before the file is overwritten, or it would keep answering 4 from
    // memory.
    UserDefault::destroyInstance();

    // The temporary stream closes at the end of the statement, so the cut-off text is on disk
    // before the next load.
    std::ofstream(UserDefault::getFilePath()) << "<settings><entry key=";
    EXPECT_EQ(0, UserDefault::getInstance()->getIntegerForKey("zone"));
    EXPECT_TRUE(logged("not readable XML"));
}

TEST_F(UserDefaultTest, EntitiesInTheFileAreNotExpanded) {
    std::ofstream(UserDefault::getFilePath())
        << "<?xml version=\"1.0\"?><!DOCTYPE settings [<!ENTITY big \"BIGBIGBIG\">]>"
           "<settings><entry key=\"k\">a&big;b</entry></settings>";
    // Expansion would give aBIGBIGBIGb. The reference is dropped and the text on either side of it
    // is kept.
    EXPECT_EQ("ab", UserDefault::getInstance()->getStringForKey("k"));
}

TEST_F(UserDefaultTest, AnUnwritablePathGivesOneEngineLineAndNothingFromTheXmlLibrary) {
    // An ordinary file stands where a folder is needed, so creating the path fails whatever rights
    // the process has, which permission bits would not ensure for root.
    const std::string blocker = m_dir.path() + "/a-file";
    std::FILE* f = std::fopen(blocker.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fclose(f);
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(blocker + "/writable");  // under a file: never a folder
    engine::UserDefault::getInstance()->setStringForKey("k", "v");
    m_log.clear();
    // libxml2 prints its errors to stderr by default, so an empty capture shows that they were
    // silenced.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::UserDefault::getInstance()->flush());
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ("", stderrText);
    ASSERT_EQ(1u, m_log.size());
    EXPECT_NE(std::string::npos,
              m_log[0].find("settings not written to " + blocker + "/writable/UserDefault.xml"));
    // A different value gives the second flush something new to write, so it fails again rather
    // than having nothing to do.
    engine::UserDefault::getInstance()->setStringForKey("k", "w");
    EXPECT_FALSE(engine::UserDefault::getInstance()->flush());
    EXPECT_EQ(1u, m_log.size());             // once, not once per flush
    engine::UserDefault::destroyInstance();  // its teardown write fails the same way, quietly for libxml2
}

// The settings hold the device id and account keys: the file and each folder
// made for it are their owner's alone, whatever the process's mask, and a
// temporary file left from before is narrowed too.
TEST_F(UserDefaultTest, TheFileAndTheFoldersMadeForItAreTheOwnersAlone) {
    // The mask belongs to the whole process, so the old one is kept and put back at the end. Under
    // 022 files usually come out as 0644 and folders as 0755, so the stricter modes below must
    // come from the store itself.
    const mode_t mask = ::umask(022);
    // A failed stat gives 0, so a missing file or folder cannot pass for 0600 or 0700.
    auto modeOf = [](const std::string& path) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 0777) : 0u;
    };
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(m_dir.path() + "/made/files");
    UserDefault::getInstance()->setStringForKey("device", "id-1");
    EXPECT_TRUE(UserDefault::getInstance()->flush());
    EXPECT_EQ(0600u, modeOf(UserDefault::getFilePath()));
    EXPECT_EQ(0700u, modeOf(m_dir.path() + "/made/files"));
    EXPECT_EQ(0700u, modeOf(m_dir.path() + "/made"));

    // A temporary file of the settings laid there before, open to others.
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    const std::string temp = UserDefault::getFilePath() + ".tmp";
    std::ofstream(temp) << "old";
    ::chmod(temp.c_str(), 0644);
    // A mode given when opening a file applies just to one being created. A leftover at 0644 keeps
    // its bits unless the store narrows or replaces it.
    UserDefault::getInstance()->setStringForKey("device", "id-2");
    EXPECT_TRUE(UserDefault::getInstance()->flush());
    EXPECT_EQ(0600u, modeOf(UserDefault::getFilePath()));
    engine::UserDefault::destroyInstance();
    ::umask(mask);
}
