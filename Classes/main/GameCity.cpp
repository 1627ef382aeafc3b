#include "GameCity.h"

GameCity* GameCity::create() {
    GameCity* city = new GameCity();
    city->init();
    city->autorelease();
    return city;
}
