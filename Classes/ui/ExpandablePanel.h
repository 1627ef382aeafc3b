#pragma once
// A panel laid out by box sizers: an outer column holding the header, a
// row sizer with the content, and the footer, each part supplied by a
// subclass. When a stretching parent sizer expands it, it takes the
// parent's size and stretches its column to it. No layout file of the game
// builds it (its loader is registered nowhere). Main thread only.
#include "CCBIPanel.h"

class CCBoxSizer;

class ExpandablePanel : public CCBIPanel {
    ZOV_PANEL(ExpandablePanel, CCBIPanel)

  public:
    ~ExpandablePanel() override;

    // The parts: none here.
    virtual engine::Node* createHeader() { return nullptr; }
    virtual engine::Node* createFooter() { return nullptr; }
    virtual engine::Node* createContent() { return nullptr; }
    // Not used by the layout; kept for subclasses.
    virtual engine::Node* createBackgrond() { return nullptr; }

    // Builds the column of the panel's size from the parts.
    void onCreate() override;
    void onExpand() override;

  private:
    CCBoxSizer* _outerSizer = nullptr;  // retained, a child
};
