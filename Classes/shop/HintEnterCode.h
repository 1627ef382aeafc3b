#pragma once
// The settings' gift-code popup ("HintEnterCode"); it goes after each submit.
#include "GiftCodeEntry.h"

namespace engine {
class EditBox;
}

class HintEnterCode : public GiftCodeEntry {
    ZOV_PANEL(HintEnterCode, GiftCodeEntry)

  protected:
    void shapeBox(engine::EditBox* box) override;
    void afterSubmit() override { removeFromParent(); }
};
