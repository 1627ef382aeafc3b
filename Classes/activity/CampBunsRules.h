#pragma once
// What the camp hub and the bun-eating screens (`CampPanel`, `CampChiBaoZi`,
// `EatBunsLayer`, `EatBunsGetLayer`) share: the meal-state request and the
// main frame they switch. Main thread.

class GameMainUi;

namespace camp {

void sendMealStateRequest();

GameMainUi* mainFrame();

}  // namespace camp
