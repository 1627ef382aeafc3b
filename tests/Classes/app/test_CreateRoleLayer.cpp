/*
 * Drives the create-role screen against a test gateway and checks which name bytes leave the
 * client. The fixture supplies the image the name box needs, opens the panel on its own and calls
 * its button callback directly. Tests that send a name log in first, press, wait for command 2054
 * and then read the recorded command bodies. The last test needs no screen or connection and
 * checks the name cutter alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/net/LoginRoadFixture.h"
#include "CreateRoleLayer.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Control.h"
#include "engine/ui/EditBox.h"
#include "support/PngFixture.h"

namespace {

// The create-role commands the gateway received, in order.
std::vector<loopservers::Bytes> createRoleCommands(const loopservers::Gateway& gateway) {
    std::vector<loopservers::Bytes> out;
    for (const loopservers::Received& r : gateway.gameCommands()) {
        // The first two bytes hold the command number, low byte first: 6 + 8 * 256 = 2054, the
        // number the tests wait for. The size check must come first, so that a shorter body is
        // skipped instead of being read past its end.
        if (r.body.size() >= 2 && r.body[0] == 6 && r.body[1] == 8) {
            out.push_back(r.body);
        }
    }
    return out;
}

class CreateRoleLayerTest : public LoginRoadTest {
  protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        // The directory belongs to the whole suite, so a static flag adds it to the search paths
        // once per process and not again for a later test.
        static bool searched = false;
        if (!searched) {
            engine::FileUtils::getInstance()->addSearchPath(s_dir->path());
            searched = true;
        }
        notifymanager::instance()->clear();
        writeEditBoxImage(true);
    }
    void TearDown() override {
        writeEditBoxImage(false);
        LoginRoadTest::TearDown();
    }
    // Puts "images/empty.png" into the writable path that the engine searches, or takes it away.
    static void writeEditBoxImage(bool present) {
        const std::string dir = s_dir->path() + "images";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/empty.png";
        if (present) {
            std::ofstream(path, std::ios::binary) << fixturePng({"WWWW", "WWWW", "WWWW", "WWWW"});
        } else {
            std::filesystem::remove(path);
        }
        // Dropping the cached textures makes the next panel look for the file again. Otherwise an
        // image loaded earlier could still be served after the file is gone.
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    static CreateRoleLayer* screen() { return ZovGuiManager::createPanelOnly<CreateRoleLayer>(); }
    static void press(CreateRoleLayer* layer) { layer->buttonCallback(nullptr, 32); }
};

TEST_F(CreateRoleLayerTest, TheNameBoxSitsOverItsImage) {
    CreateRoleLayer* layer = screen();
    ASSERT_NE(nullptr, layer);
    engine::EditBox* box = layer->getEditBox();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(layer, box->getParent());
    EXPECT_EQ(2, box->getZOrder());
    EXPECT_EQ(engine::Vec2(330.0f, 535.0f), box->getPosition());
    EXPECT_EQ(engine::Size(363.0f, 80.0f), box->getContentSize());

    writeEditBoxImage(false);
    CreateRoleLayer* bare = screen();
    ASSERT_NE(nullptr, bare) << "the panel still opens";
    EXPECT_EQ(nullptr, bare->getEditBox());
    press(bare);
    EXPECT_EQ(1u, notifymanager::instance()->waiting().size()) << "no box reads as an empty name";
}

TEST_F(CreateRoleLayerTest, NamesReachTheGatewayCutAtWholeCharacters) {
    useSignIn(SignIn::Platform);
    ASSERT_TRUE(logIn());
    struct Case {
        const char* what;
        std::string name;
        std::string sent;  // the name bytes, zeros after them
    };
    const std::string hanzi = "赵";  // three bytes
    std::string eleven;
    for (int i = 0; i < 11; ++i) {
        eleven += hanzi;
    }
    const std::string forty(40, 'a');
    const std::vector<Case> cases = {
        {"short", "刘备", "刘备"},
        {"40 ASCII characters: the first 32", forty, forty.substr(0, 32)},
        {"eleven 3-byte characters: ten whole ones (30 bytes)", eleven, eleven.substr(0, 30)},
        {"exactly 32 bytes", std::string(29, 'b') + hanzi, std::string(29, 'b') + hanzi},
    };
    CreateRoleLayer* layer = screen();
    ASSERT_NE(nullptr, layer);
    ASSERT_NE(nullptr, layer->getEditBox());
    // The gateway keeps the commands of earlier rows, so the count to wait for grows with each
    // press. Waiting for 1 in the second row would return at once and compare the first row's
    // body.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer->getEditBox()->setText(c.name);
        press(layer);
        ++sent;
        ASSERT_TRUE(_gateway->waitForCommand(2054, 3000, sent));
        const loopservers::Bytes body = createRoleCommands(*_gateway).back();
        ASSERT_GE(body.size(), 43u);
        EXPECT_EQ(std::string(body.begin() + 10, body.begin() + 10 + c.sent.size()), c.sent);
        // The name field starts at byte 10 and is checked through byte 42: 32 bytes of name and
        // one closing zero. For the 6 bytes of the first name, bytes 16 to 42 must be zero.
        for (size_t at = 10 + c.sent.size(); at < 43; ++at) {
            EXPECT_EQ(0, body[at]) << "byte " << at;
        }
    }
    EXPECT_TRUE(notifymanager::instance()->waiting().empty());
}

TEST_F(CreateRoleLayerTest, AnEmptyNameIsRefusedAndEachPressSends) {
    useSignIn(SignIn::Platform);
    ASSERT_TRUE(logIn());
    CreateRoleLayer* layer = screen();
    ASSERT_NE(nullptr, layer->getEditBox());
    press(layer);
    const std::vector<notifymanager::MessageInfo> toasts = notifymanager::instance()->waiting();
    ASSERT_EQ(1u, toasts.size());
    EXPECT_EQ("角色名字不能为空", toasts[0].text);
    EXPECT_EQ(notifymanager::Notify0, toasts[0].type);
    EXPECT_FLOAT_EQ(0.0f, toasts[0].delay);

    layer->getEditBox()->setText("孙权");
    press(layer);
    press(layer);
    ASSERT_TRUE(_gateway->waitForCommand(2054, 3000, 2));
    EXPECT_EQ(2u, createRoleCommands(*_gateway).size())
        << "the empty name sent nothing; two presses, two commands";
}

TEST(CreateRoleName, CutNeverSplitsACharacter) {
    struct Case {
        std::string in;
        size_t bytes;
    };
    const std::string two = "é";                  // 2 bytes
    const std::string four = "\xF0\x9F\x90\x89";  // 4 bytes
    // The limit is 32 bytes, and a character that would cross it is dropped whole. 31 + 2 bytes is
    // 33, so the cut falls back to 31; 30 + 2 + 1 is also 33, but there the two-byte character
    // ends exactly at 32 and stays.
    const Case cases[] = {
        {std::string(31, 'x') + two, 31},
        {std::string(30, 'x') + two + "y", 32},
        {std::string(30, 'x') + four, 30},
        {std::string(32, 'x'), 32},
        {"", 0},
        {std::string(40, '\x80'), 0},  // not UTF-8 at all: nothing rather than a cut inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bytes, CreateRoleLayer::cutName(c.in).size());
    }
}

}  // namespace
