#pragma once
// The game's one-line text field: the engine's edit box with a background
// picture. It is an edit-box delegate whose handlers do nothing, and it is
// not its own delegate: owners set theirs. Main thread only.
#include <string>

#include "engine/ui/EditBox.h"

namespace engine {
class Scale9Sprite;
}

class MyEditBox : public engine::EditBox, public engine::EditBoxDelegate {
  public:
    // A new, autoreleased box of that size over the background (may be null).
    static MyEditBox* create(const engine::Size& size, engine::Scale9Sprite* background);

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

  protected:
    MyEditBox() = default;
};
