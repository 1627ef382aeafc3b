#pragma once
// The shop store's tests: the game data fixture (fixed clocks, recorded sends,
// the shell's listeners) with a shop listener the test steers, the shop
// tables filled from protobuf text and replies written as protobuf text.
#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

#include "Classes/data/GameDataTestSupport.h"
#include "Package.h"
#include "PvpShopManager.h"
#include "ShopListener.h"
#include "message.pb.h"
#include "notifymanager.h"

namespace ShopTest {

using GameDataTest::loadTable;

// Which shop panel is open, as the test sets it.
class OpenPanels : public ShopListener {
  public:
    int multiShopTab() override { return tab; }
    bool recruitPanelOpen() override { return recruit; }
    int tab = kNotOpen;
    bool recruit = false;
};

template <class Message>
Message parse(const std::string& text) {
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

inline msg::PvpShopInfo info(const std::string& text) {
    return parse<msg::PvpShopInfo>(text);
}

// The shopmain rows of the orders and the reward checks.
inline const char* kShopRows = R"(
    datas { tbxid: 2 itemId: "1002" itemNum: 2 price: 20 coinId: 4 rankNeed: 50 clearTimes: 1 ZhuLuRankNeed: 0 }
    datas { tbxid: 5 itemId: "1005" itemNum: 5 price: 50 coinId: 4 rankNeed: 30 clearTimes: 4 ZhuLuRankNeed: 30 }
    datas { tbxid: 7 itemId: "1007" itemNum: 7 price: 70 coinId: 1 rankNeed: 100 clearTimes: 2 ZhuLuRankNeed: 10 }
    datas { tbxid: 9 itemId: "1009" itemNum: 9 price: 90 coinId: 9999 rankNeed: 10 clearTimes: 3 ZhuLuRankNeed: 50 })";

class ShopFixture : public GameDataTest::GameDataFixture {
  protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        setShopListener(&m_panels);
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        setShopListener(nullptr);
        PvpShopManager::destroy();
        Package::destroy();
        notifymanager::instance()->clear();
        GameDataFixture::TearDown();
    }

    static PvpShopManager* store() { return PvpShopManager::instance(); }

    // The sends of one type, as their bytes.
    std::vector<std::string> sent(const std::string& type) const {
        std::vector<std::string> found;
        for (const GameDataTest::SentMessage& m : m_sent) {
            if (m.type == type) {
                found.push_back(m.bytes);
            }
        }
        return found;
    }
    // The toasts waiting, oldest first.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            texts.push_back(info.text);
        }
        return texts;
    }
    // The goods' shopmain rows in display order.
    static std::vector<int> rows() {
        std::vector<int> ids;
        for (const PvpBuyItemData& g : store()->goods()) {
            ids.push_back(g.getShopId());
        }
        return ids;
    }

    OpenPanels m_panels;
};

}  // namespace ShopTest
