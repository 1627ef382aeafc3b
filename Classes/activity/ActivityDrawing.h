#pragma once
// What the sign-in and login-reward panels draw alike: the publisher
// membership's bonus line, and the split of the tables' list texts. Main thread.
#include <string>
#include <vector>

namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

namespace activity {

// The membership line: hidden without the membership display; with it, the
// super member's tag and settings row `superRow`, or the member's tag and
// `memberRow`. A row value "item,count" shows the count and the item's
// special picture; any other value leaves both as they are.
void showMembershipLine(engine::Node* line, engine::Node* memberTag, engine::Node* superTag,
                        engine::LabelTTF* count, engine::Sprite* icon, unsigned memberRow, unsigned superRow);

// The text cut at every `separator`, empty pieces kept ("1;;2" gives three).
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator);

}  // namespace activity
