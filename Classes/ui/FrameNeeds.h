#pragma once
// What a panel needs of the main frame while it is on stage, as the panel
// declares it: a panel that needs something of the frame also derives
// ui::FrameNeedsOwner; the frame's side is ui::MainFrame.

namespace ui {

// What a panel needs of the main frame while it is open. The default asks for
// nothing, and a panel that asks for nothing changes nothing.
struct FrameNeeds {
    enum class Screen {
        Keep,    // the host stays where it is
        Whole,   // the host covers the whole screen
        Framed,  // the host sits above the bottom bar, both bars shown
    };
    static constexpr int kKeepTab = -2;

    Screen screen = Screen::Keep;
    bool showBars = false;  // both bars shown (Framed shows them anyway)
    // The bottom button drawn lit (0 .. 5, -1 none lit), or kKeepTab.
    int litTab = kKeepTab;

    bool declared() const { return screen != Screen::Keep || showBars || litTab != kKeepTab; }

    static FrameNeeds wholeScreen() {
        FrameNeeds needs;
        needs.screen = Screen::Whole;
        return needs;
    }
    static FrameNeeds framed() {
        FrameNeeds needs;
        needs.screen = Screen::Framed;
        return needs;
    }
    FrameNeeds& withBars() {
        showBars = true;
        return *this;
    }
    FrameNeeds& withLitTab(int tab) {
        litTab = tab;
        return *this;
    }
};

// The declaration a panel adds to its classes. It is read each time the panel
// comes on stage, so it may follow the panel's state.
class FrameNeedsOwner {
  public:
    virtual ~FrameNeedsOwner() = default;
    virtual FrameNeeds frameNeeds() const = 0;
};

}  // namespace ui
