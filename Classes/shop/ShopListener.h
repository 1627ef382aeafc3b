#pragma once
// What the shop stores ask of the screens above them: which of the two panels
// that name a shop type is open, and whether the session runs in review mode. The store sits below the
// panels, so it holds one listener whose base methods answer "neither is open"; the shell implements it and
// installs it at start-up. Main thread only.

class ShopListener {
  public:
    static constexpr int kNotOpen = -1;

    virtual ~ShopListener() = default;
    // The current tab (0..9) of the open multi-shop panel; kNotOpen when the
    // panel is not open.
    virtual int multiShopTab() { return kNotOpen; }
    // Whether the recruit panel, whose hero-soul tab shows shop type 4, is open.
    virtual bool recruitPanelOpen() { return false; }
    // The session runs in review mode (the reward hall then offers no redeem code).
    virtual bool isReview() { return false; }
};

// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
ShopListener& shopListener();
void setShopListener(ShopListener* listener);
