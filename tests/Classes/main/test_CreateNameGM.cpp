// The GM account panel with the shell's services: its account box from the
// login cache, and each button storing its test-login mode and the typed name
// as every field of the cached login data, read back from the stores.
#include <gtest/gtest.h>

#include <string>

#include "Classes/app/AllShellServices.h"
#include "Classes/app/ScreenFixture.h"
#include "CreateNameGM.h"
#include "LoginSecretStore.h"
#include "engine/files/UserDefault.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/EditBox.h"

namespace {

class CreateNameGMTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _before = MainTest::saveMainServices();
        MainTest::installMainServices(&_shell);
        _scene = engine::Scene::create();
        _scene->retain();
    }
    void TearDown() override {
        _scene->release();
        _before.restore();
        ScreenFixture::TearDown();
        // The stores' files lived in this test's folder.
        LoginSecretStore::destroyInstance();
        engine::UserDefault::destroyInstance();
    }
    // The panel built from its layout and entered on a scene.
    CreateNameGM* open() {
        CreateNameGM* panel = ZovGuiManager::createPanelOnly<CreateNameGM>();
        EXPECT_NE(panel, nullptr);
        if (panel != nullptr) {
            _scene->addChild(panel);
            panel->onEnter();
        }
        return panel;
    }
    static void expectEveryField(const std::string& name) {
        userLogoManager* cache = userLogoManager::instance();
        for (const std::string& text : {cache->account(), cache->mac(), cache->action(), cache->token(),
                                        cache->devicetype(), cache->imei(), cache->ip()}) {
            EXPECT_EQ(name, text);
        }
        for (const int number : {cache->devid(), cache->ptid(), cache->accid(), cache->mobile()}) {
            EXPECT_EQ(1, number);
        }
        EXPECT_EQ(0, cache->getLogoType());
    }

    app::test::AllShellServices _shell;
    MainTest::SavedMainServices _before;
    engine::Scene* _scene = nullptr;
};

TEST_F(CreateNameGMTest, NoCachedNameGivesAnEmptyBox) {
    CreateNameGM* panel = open();
    ASSERT_NE(panel->getEditBox(), nullptr);
    EXPECT_EQ("", panel->getEditBox()->getText());
    EXPECT_NE(nullptr, panel->getEditBox()->getParent()) << "in its place of the layout";
    EXPECT_EQ(engine::Size(270.0f, 43.0f), panel->getEditBox()->getContentSize());
}

TEST_F(CreateNameGMTest, EachButtonStoresItsModeAndTheName) {
    struct Case {
        int tag;
        int mode;
    } const cases[] = {{102, 1}, {103, 2}};
    for (const Case& c : cases) {
        userLogoManager::instance()->clearLogoCache();
        userLogoManager::instance()->setLogoType(1);
        gameconfig::instance()->setInNet(0);
        CreateNameGM* panel = open();
        panel->getEditBox()->setText("dev01");
        ASSERT_TRUE(press(panel, c.tag)) << c.tag;
        EXPECT_EQ(c.mode, gameconfig::instance()->getInNet()) << c.tag;
        expectEveryField("dev01");
        EXPECT_EQ(nullptr, panel->getParent()) << "the panel is gone";
    }
    // The cache was written and reloaded: a new panel shows the name.
    userLogoManager::destroy();
    EXPECT_EQ("dev01", open()->getEditBox()->getText());
}

TEST_F(CreateNameGMTest, AnEmptyBoxStoresEmptyTextsAndCloses) {
    userLogoManager::instance()->addThirdPlatdata(7, "old", 8, 9, "m", "a", 2, "t", "d", "i", "p");
    CreateNameGM* panel = open();
    EXPECT_EQ("old", panel->getEditBox()->getText());
    panel->getEditBox()->setText("");
    panel->buttonCallback(102);
    expectEveryField("");
    EXPECT_EQ(nullptr, panel->getParent());
    const int before = gameconfig::instance()->getInNet();
    panel->checkBack(3);
    EXPECT_EQ(before, gameconfig::instance()->getInNet()) << "only modes 1 and 2 are stored";
    panel->buttonCallback(7);  // other tags do nothing
}

}  // namespace
