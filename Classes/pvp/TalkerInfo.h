#pragma once
// The other-player card (layout "ChatPerson"). Least form: it keeps the
// friend's index in the friend store's in-game list, its type (1 a friend)
// and the record it was filled with; its texts, heads and buttons grow with
// the chat and player screens.
#include "CCBIPanel.h"
#include "massive.pb.h"

class TalkerInfo : public CCBIPanel {
    ZOV_PANEL(TalkerInfo, CCBIPanel)

  public:
    static constexpr int kFriendType = 1;

    virtual void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }
    virtual void setType(int type) { _type = type; }
    int getType() const { return _type; }
    // Fills the card from a friend's record.
    virtual void updateDataBaseInfo(const massive::RetOtherUserInfo& info) { _info = info; }
    const massive::RetOtherUserInfo& getInfo() const { return _info; }

  protected:
    int _index = -1;
    int _type = 0;
    massive::RetOtherUserInfo _info;
};
