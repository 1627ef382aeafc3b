/*
 * Gives the popup's edit box a GO return key.
 */
#include "HintEnterCode.h"

#include "engine/ui/EditBox.h"

void HintEnterCode::shapeBox(engine::EditBox* box) {
    box->setReturnType(engine::EditBox::ReturnType::GO);
}
