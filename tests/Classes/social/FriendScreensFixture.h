#pragma once
// The friend screens on a logged-in client against the loopback gateway: the
// friend tables' rows, a recording platform (Mirra by default, both apps
// installed), a loopback picture server, and a pump that runs the
// director's frames (the update node, the panels' timers and the answers
// handed to the main thread).
#include <google/protobuf/text_format.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "FriendBuffer.h"
#include "FriendGet.h"
#include "FriendList.h"
#include "FriendListCell.h"
#include "FriendMainPanel.h"
#include "FriendManager.h"
#include "FriendTableHost.h"
#include "HttpServer.h"
#include "RecordingSocialPlatform.h"
#include "ShareDelegate.h"
#include "SocialLoopbackFixture.h"
#include "SocialTables.h"
#include "TableCatalogue.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/ControlButton.h"
#include "errorcode.pb.h"
#include "friend.pb.h"
#include "friends_buff.pb.h"
#include "friends_message.pb.h"
#include "friends_settings.pb.h"
#include "notifymanager.h"
#include "star_effect_data.pb.h"

class FriendScreensTest : public SocialLoopbackTest {
  protected:
    static constexpr int kLimit = 10;
    static constexpr uint64_t kOwnId = 4242;  // the loopback main record's

    void SetUp() override {
        FriendManager::destroy();
        ShareDelegate::destroyInstance();
        SocialLoopbackTest::SetUp();
        _shell = &socialPlatform();
        platform.platform = SocialPlatform::kMirra;
        platform.installed = {{SocialPlatform::kMirra, true}, {SocialPlatform::kHalvex, true}};
        platform.appId = "1100000001";
        platform.centre = "https://gc.example/app";
        setSocialPlatform(&platform);
        SocialTest::loadRows(tbx::friends_settings(), R"(
            datas { tbxid: 1 value: "3" } datas { tbxid: 3 key: "energy_times" value: "10" })");
        SocialTest::loadRows(tbx::friends_message(), R"(
            datas { tbxid: 1 title: "一起来玩" des: "三国等你" }
            datas { tbxid: 2 title: "送你体力" des: "快来领取" })");
        SocialTest::loadRows(tbx::errorcode(), R"(
            datas { tbxid: 33002 alertCn: "今天已经赠送过了" }
            datas { tbxid: 33003 alertCn: "领取次数已满" })");
        SocialTest::loadRows(tbx::friends_buff(), R"(
            datas { tbxid: 1 title: "初识" buffid: 501 num: 10 icon: "friends_buff_1.png" }
            datas { tbxid: 2 title: "挚友" buffid: 502 num: 20 icon: "friends_buff_2.png" })");
        SocialTest::loadRows(tbx::star_effect_data(), R"(
            datas { tbxid: 501 description: "攻击+5%" } datas { tbxid: 502 description: "生命+5%" })");
        notifymanager::instance()->clear();
        engine::Director::getInstance()->startAnimation();
        // As on the running scene: what is added to the top layer enters.
        GuiManager::instance()->getTopUILayer()->onEnter();
    }
    void TearDown() override {
        GuiManager::instance()->getTopUILayer()->onExit();
        for (const char* name :
             {"FriendMainPanel", "FriendGetStrengthPanel", "FriendSendStrengthPanel", "TalkerInfo"}) {
            GuiManager::instance()->closePanel(name);
        }
        engine::HttpClient::destroyInstance();
        pictures.stop();
        setSocialPlatform(_shell);
        SocialLoopbackTest::TearDown();
        ShareDelegate::destroyInstance();
        FriendManager::destroy();
    }

    // Director frames until done (the update node runs in them too).
    static bool run(const std::function<bool()>& done, int timeoutMs = 5000) {
        for (int waited = 0; waited < timeoutMs * 2; ++waited) {
            engine::Director::getInstance()->mainLoop(1.0f / 30.0f);
            if (done()) {
                return true;
            }
            usleep(500);
        }
        return false;
    }
    bool send(const std::vector<loopservers::Bytes>& bodies, const std::function<bool()>& done) {
        _gateway->send(bodies);
        return run(done);
    }
    template <class M>
    static loopservers::Bytes carried(const M& message) {
        return loopservers::protoCommand(message);
    }
    // The bytes of every message of that type the gateway received.
    template <class M>
    std::vector<std::string> received() const {
        std::vector<std::string> out;
        for (const loopservers::Bytes& b : _gateway->protoMessages(M::descriptor()->full_name())) {
            out.emplace_back(b.begin(), b.end());
        }
        return out;
    }
    template <class M>
    static std::string bytesOf(const std::string& text) {
        M message;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
        return message.SerializeAsString();
    }

    // The friends screen, entered (it is not on a running scene here).
    recording::FriendMainPanel* openScreen() {
        auto* screen =
            dynamic_cast<recording::FriendMainPanel*>(GuiManager::instance()->createPanel("FriendMainPanel"));
        EXPECT_NE(screen, nullptr);
        if (screen != nullptr) {
            screen->onEnter();
        }
        return screen;
    }
    // The rows of a table host's cells in view, in index order.
    template <class Row, class Host>
    static std::vector<Row*> rows(Host* host) {
        std::vector<Row*> out;
        if (host == nullptr) {
            return out;
        }
        for (engine::TableViewCell* cell : host->getTableView()->getCellsUsed()) {
            if (auto* row = dynamic_cast<Row*>(cell->getChildByTag(FriendTableHost::kRowTag))) {
                out.push_back(row);
            }
        }
        return out;
    }
    // A panel's node bound under that layout name, as T.
    template <class T, class P>
    static T* member(const P* panel, const std::string& name) {
        return panel != nullptr ? dynamic_cast<T*>(panel->getMember(name)) : nullptr;
    }

    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            out.push_back(m.text);
        }
        return out;
    }
    static void press(engine::Node* button) {
        auto* control = dynamic_cast<engine::ControlButton*>(button);
        ASSERT_NE(control, nullptr);
        control->sendActionsForControlEvents(32);
    }

    // The picture server, started on first use.
    std::string picture(const std::string& path) {
        if (!pictures.running()) {
            EXPECT_TRUE(pictures.start());
        }
        return pictures.url(path);
    }

    recording::SocialPlatform platform;
    httpserver::Server pictures;

  private:
    SocialPlatform* _shell = nullptr;
};
