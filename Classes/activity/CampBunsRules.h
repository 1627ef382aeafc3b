#pragma once
// What the camp hub and the bun-eating screens (`CampPanel`, `CampChiBaoZi`,
// `EatBunsLayer`, `EatBunsGetLayer`) share: the meal-state request. Main
// thread.

namespace camp {

void sendMealStateRequest();

}  // namespace camp
