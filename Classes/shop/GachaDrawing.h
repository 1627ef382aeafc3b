#pragma once
// What the recruit screens share: the top UI layer and its input lock, counts
// as text, the unlock test, the gem payment's kind and the scripts' "card OK"
// event, and the hero details a recruited head opens. Main thread.
#include <cstdint>
#include <string>

#include "UnLockFunType.h"

namespace engine {
class Node;
}

namespace gacha {

constexpr uint32_t kPayGems = 2;
constexpr int kCardOkEvent = 15;  // the scripts' "card OK"

engine::Node* topNode();
// The top UI layer's input lock, when there is a top UI layer.
void setTopLock(uint32_t mode);
std::string number(long long value);
// False with no player yet.
bool unlocked(UnLockFunType id);
// The hero's details centred over `over`, pushed on its stack; an item id
// stands for the hero it belongs to.
void openHeroInfo(engine::Node* over, int id, bool isItem);

}  // namespace gacha
