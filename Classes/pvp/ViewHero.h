#pragma once
// Another player's hero. Least form: its new-equipment button shows the
// tips of the viewed card's piece in that position, with the set rows of the
// other pieces of its set the card wears, on the top UI layer; the rest of
// the view grows with the profile screens.
#include <vector>

#include "CCBIPanel.h"
#include "message.pb.h"

class ViewHero : public CCBIPanel {
    ZOV_PANEL(ViewHero, CCBIPanel)

  public:
    // The button of position 0 to 3 over the viewed card's objects; nothing
    // when the card wears no piece there.
    void showNewEquipTips(const std::vector<msg::t_Object>& objects, int position);
};
