#pragma once
// A table-view cell with a background and a title: its container holds the
// background, and the cell takes the background's size. No list of the game
// builds one; it stays for lists that want a titled row.
#include <string>

#include "engine/ui/TableView.h"

namespace engine {
class LabelTTF;
}

class ZovTableViewCell : public engine::TableViewCell {
  public:
    static constexpr int kBackgroundZOrder = 2;

    static ZovTableViewCell* create();
    ~ZovTableViewCell() override;

    // Adds the empty container.
    bool init() override;
    // In place of the previous background, in the container at z-order 2;
    // the container and the cell take its size. Nothing without a node or a
    // container.
    void setBackGroundView(engine::Node* background);
    // The title label's text, anchored at (0, 0.5) at (100, half the cell's
    // height); nothing without the label or the container.
    void setTitleString(const std::string& text);
    // The label setTitleString writes (retained); where it is drawn is the
    // owner's choice.
    void setTitleLabel(engine::LabelTTF* label);
    // Logs the background's size.
    void onEnter() override;

    engine::Node* getContainer() const { return _container; }
    engine::Node* getBackGroundView() const { return _background; }
    engine::LabelTTF* getTitleLabel() const { return _title; }

  protected:
    ZovTableViewCell() = default;

  private:
    engine::Node* _container = nullptr;   // a child of the cell
    engine::Node* _background = nullptr;  // a child of the container
    engine::LabelTTF* _title = nullptr;   // retained
};
