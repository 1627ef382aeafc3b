// The card store's stat-rise toasts reach the toast queue through the shell's
// listener once the shell has installed it.
#include "CardTestSupport.h"
#include "ShellListener.h"
#include "notifymanager.h"

using namespace CardTest;

namespace {

// installGameDataListener connects the card store to the toast queue, so a change of critical
// between initData and refreshData ends up in waiting(). The queue is emptied after the install,
// so the count of one covers this update alone.
TEST(CardStoreListenerTest, TheShellQueuesTheRiseToasts) {
    app::installGameDataListener();
    notifymanager::instance()->clear();
    MonsterCardManager* cards = MonsterCardManager::instance();
    Card card{5};
    card.critical = 10;
    const std::vector<uint8_t> list = cardList(50, {card});
    ASSERT_TRUE(cards->initData(list.data(), list.size()));
    card.critical = 13;
    const std::vector<uint8_t> rise = cardUpdate(card);
    ASSERT_TRUE(cards->refreshData(rise.data(), rise.size(), true));

    const std::vector<notifymanager::MessageInfo> queued = notifymanager::instance()->waiting();
    ASSERT_EQ(1u, queued.size());
    EXPECT_EQ("暴击+3%", queued[0].text);
    EXPECT_EQ(notifymanager::Notify2, queued[0].type);
    EXPECT_EQ(0.f, queued[0].delay);

    // Both listeners are unset before the singletons are destroyed, so a later test starts without
    // them.
    setCardStoreListener(nullptr);
    setGameDataListener(nullptr);
    MonsterCardManager::destroy();
    notifymanager::destroyInstance();
}

}  // namespace
