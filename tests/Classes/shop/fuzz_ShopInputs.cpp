// What reaches the shop store from outside: byte 0 picks the input, the rest
// is its bytes. 0: a shop reply (msg::PvpShopInfo) taken with the multi-shop
// panel on the tab of byte 1 (or closed for a byte above 9), then every query
// the panels make; 1: eight bytes of a countdown, as any number of seconds.
// Each must answer without a crash, the goods in the order their shop keeps.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "PvpShopManager.h"
#include "ShopListener.h"
#include "message.pb.h"

namespace {

class Panels : public ShopListener {
  public:
    int multiShopTab() override { return tab; }
    int tab = kNotOpen;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Panels panels;
    if (size < 2) {
        return 0;
    }
    switch (data[0] % 2) {
        case 0: {
            msg::PvpShopInfo reply;
            if (!reply.ParseFromArray(data + 2, static_cast<int>(size - 2))) {
                break;
            }
            panels.tab = data[1] <= 9 ? data[1] : ShopListener::kNotOpen;
            setShopListener(&panels);
            PvpShopManager* store = PvpShopManager::instance();
            store->updateData(reply);
            store->updateData(reply);
            const int count = store->getShopItemNum();
            if (count > reply.itemdata_size()) {
                __builtin_trap();
            }
            for (int i = -1; i <= count; ++i) {
                const uint64_t id = store->getItemIdByIndex(i);
                (void)store->getVisibleByItemId(id);
                if (i >= 0 && i < count && store->getPvpItemByItemId(id) == nullptr) {
                    __builtin_trap();
                }
            }
            const auto& goods = store->goods();
            for (size_t i = 1; i < goods.size(); ++i) {
                // Sold entries never precede unsold ones in the reward shops.
                const int type = store->getShopType();
                const bool reward = type == PvpShopManager::kArenaRankRewards ||
                                    type == PvpShopManager::kDavOzediClearRewards ||
                                    type == PvpShopManager::kZhuluRankRewards;
                if (reward && goods[i - 1].getHasSold() && !goods[i].getHasSold()) {
                    __builtin_trap();
                }
            }
            (void)store->getHaoShangRestTime();
            (void)store->getHeiShiRestTime();
            (void)PvpShopManager::turnSecondToStr(store->getShopCloseTime());
            PvpShopManager::destroy();
            setShopListener(nullptr);
            break;
        }
        case 1: {
            int64_t seconds = 0;
            std::memcpy(&seconds, data + 1, std::min(size - 1, sizeof(seconds)));
            const std::string text = PvpShopManager::turnSecondToStr(seconds);
            if (text.size() < 8 || text[text.size() - 3] != ':') {
                __builtin_trap();
            }
            break;
        }
    }
    return 0;
}
