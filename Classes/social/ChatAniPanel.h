#pragma once
// The city's chat entry (layout "ChatButtom"). Least form: its red point and
// its new-message animation do nothing until the chat screens grow.
#include "CCBIPanel.h"

class ChatAniPanel : public CCBIPanel {
    ZOV_PANEL(ChatAniPanel, CCBIPanel)

  public:
    virtual void updateRedPoint() {}
    virtual void playNewMsgAni() {}
};
