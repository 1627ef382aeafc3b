#pragma once
// The shard exchange layer of the handbook. Least form: a successful exchange
// shows "兑换成功"; refreshing the handbook layer and closing the exchange
// panel grow with the handbook screens.
#include "CCBIPanel.h"
#include "notifymanager.h"

class CardExchangeLayer : public CCBIPanel {
    ZOV_PANEL(CardExchangeLayer, CCBIPanel)

  public:
    virtual void exchangeSuccess() {
        notifymanager::instance()->showmsg("兑换成功", notifymanager::Notify2, 0.f);
    }
    // Shows the exchange of a handbook entry.
    virtual void updateBaseInfo(int /*handbookId*/) {}
};
