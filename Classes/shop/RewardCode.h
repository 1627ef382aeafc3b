/*
 * Adapts the shared gift-code entry to the reward hall by overriding one hook, shapeBox, and
 * inherits the rest.
 */
#pragma once
// The reward hall's gift-code page ("RewardCode").
#include "GiftCodeEntry.h"

namespace engine {
class EditBox;
}

class RewardCode : public GiftCodeEntry {
    ZOV_PANEL(RewardCode, GiftCodeEntry)

  public:
    static constexpr const char* kPlaceHolder = "请输入兑换码";

  protected:
    void shapeBox(engine::EditBox* box) override;
};
