#pragma once
// The top UI layer of the main screen. Least form: it knows whether the
// zero-reward countdown panel is shown; the layer's other views grow with the
// main screen.
class TopUILayer {
  public:
    // Shows the zero-reward countdown panel `NoRewardView`, once: not again
    // while it is shown.
    static void ShowNoRewardView();
    static bool isNoRewardViewShown();
    // The countdown panel closes itself when the period ends.
    static void hideNoRewardView();
    static int getNoRewardViewShowCount();
};
