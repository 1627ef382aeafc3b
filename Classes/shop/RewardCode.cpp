/*
 * Gives the gift-code page's input box its hint text.
 */
#include "RewardCode.h"

#include "engine/ui/EditBox.h"

void RewardCode::shapeBox(engine::EditBox* box) {
    box->setPlaceHolder(kPlaceHolder);
}
