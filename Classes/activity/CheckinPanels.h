#pragma once
// The sign-in calendar and its popups. Least forms: the calendar asks for the
// month's records when it is created and redraws from the sign-in store while
// on screen; the popups keep what they were given; the box popup's buy goes
// through the store. Cells, art and the make-up choices grow with the
// sign-in panels.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "Signal.h"
#include "massive.pb.h"

// The month's calendar.
class CheckinLayer : public CCBIPanel {
    ZOV_PANEL(CheckinLayer, CCBIPanel)

  public:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _data;
    Zov::Connection _summary;
};

// The make-up popup: its cost, the make-ups left and the VIP level that adds more.
class CheckinTipD : public CCBIPanel {
    ZOV_PANEL(CheckinTipD, CCBIPanel)

  public:
    void initLayerData(const massive::ResponseSignInTimesCmd& offer) { _offer = offer; }

  protected:
    massive::ResponseSignInTimesCmd _offer;
};

// The popup that names the VIP level a box's second purchase needs.
class CheicinVIP : public CCBIPanel {
    ZOV_PANEL(CheicinVIP, CCBIPanel)

  public:
    void initLayerByData(int vipLevel);

  protected:
    int _vipLevel = 0;
    std::string _text;
};

// The gift box popup.
class CheckinBox : public CCBIPanel {
    ZOV_PANEL(CheckinBox, CCBIPanel)

  public:
    void setBoxId(int box) { _box = box; }
    // The buy button: the purchase, or the VIP popup on the top UI layer when
    // the second purchase needs a higher VIP level.
    void clickBuy();

  private:
    int _box = 0;
};
