#pragma once
// One test object standing in for every interface the main screen asks of the
// shell (each method's default answer unless a test overrides it), installed
// into all of them at once; and what was installed before, put back after.
#include <cstddef>

#include "BattleCalls.h"
#include "CardScreens.h"
#include "DeviceServices.h"
#include "FeatureScreens.h"
#include "ItemScreens.h"
#include "MainServices.h"
#include "PlayerQueries.h"
#include "PublisherServices.h"

namespace MainTest {

class AllMainServices : public mainscreen::MainServices,
                        public mainscreen::DeviceServices,
                        public mainscreen::BattleCalls,
                        public mainscreen::PlayerQueries,
                        public mainscreen::CardScreens,
                        public mainscreen::ItemScreens,
                        public mainscreen::FeatureScreens,
                        public mainscreen::PublisherServices {};

// Installs an object deriving from every interface (AllMainServices, or the
// shell's classes together) into each of them.
template <class All>
void installMainServices(All* all) {
    mainscreen::setMainServices(all);
    mainscreen::setDeviceServices(all);
    mainscreen::setBattleCalls(all);
    mainscreen::setPlayerQueries(all);
    mainscreen::setCardScreens(all);
    mainscreen::setItemScreens(all);
    mainscreen::setFeatureScreens(all);
    mainscreen::setPublisherServices(all);
}
inline void installMainServices(std::nullptr_t) {
    installMainServices(static_cast<AllMainServices*>(nullptr));
}

// What each interface answered with when saved: put back by restore().
struct SavedMainServices {
    mainscreen::MainServices* session = nullptr;
    mainscreen::DeviceServices* device = nullptr;
    mainscreen::BattleCalls* battle = nullptr;
    mainscreen::PlayerQueries* queries = nullptr;
    mainscreen::CardScreens* cards = nullptr;
    mainscreen::ItemScreens* items = nullptr;
    mainscreen::FeatureScreens* features = nullptr;
    mainscreen::PublisherServices* publisher = nullptr;
    void restore() const {
        mainscreen::setMainServices(session);
        mainscreen::setDeviceServices(device);
        mainscreen::setBattleCalls(battle);
        mainscreen::setPlayerQueries(queries);
        mainscreen::setCardScreens(cards);
        mainscreen::setItemScreens(items);
        mainscreen::setFeatureScreens(features);
        mainscreen::setPublisherServices(publisher);
    }
};
inline SavedMainServices saveMainServices() {
    SavedMainServices saved;
    saved.session = &mainscreen::mainServices();
    saved.device = &mainscreen::deviceServices();
    saved.battle = &mainscreen::battleCalls();
    saved.queries = &mainscreen::playerQueries();
    saved.cards = &mainscreen::cardScreens();
    saved.items = &mainscreen::itemScreens();
    saved.features = &mainscreen::featureScreens();
    saved.publisher = &mainscreen::publisherServices();
    return saved;
}

}  // namespace MainTest
