#pragma once
// What the general stars' panels share: the star texts' colours, the
// not-owned notice's code, the cells' tag, the rows of a star and a hero, a
// hero's own record, and the tables and cells of the lists. Main thread.
#include "ZovGuiManager.h"
#include "engine/core/Color.h"
#include "engine/ui/TableView.h"

namespace card {
class CardStar;
}  // namespace card
namespace pb {
class jiangxingdata_data;
class unitdata_data;
}  // namespace pb

namespace cardstar {
// The star texts' colours.
extern const engine::Color3B kLit;
extern const engine::Color3B kUnlit;
constexpr int kNotOwnedCode = 10905;
constexpr int kCellTag = 998;

constexpr int kStars = 3;

const pb::jiangxingdata_data& starRow(int starId);

const pb::unitdata_data& heroRow(int heroId);

void setColour(engine::Node* label, const engine::Color3B& colour);

// The own record of a hero when the player has one.
const card::CardStar* recordOf(int heroId);

// A vertical top-down table over a marker layer, added to its parent.
engine::TableView* tableOver(engine::Node* marker, engine::TableViewDataSource* source,
                             engine::TableViewDelegate* delegate, engine::ScrollView::Direction direction,
                             const engine::Vec2& anchor, int z);

template <class Cell>
Cell* cellPanel(engine::TableView* table, engine::TableViewCell*& cell) {
    cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (Cell* panel = ZovGuiManager::createPanelOnly<Cell>()) {
            panel->setTag(cardstar::kCellTag);
            cell->addChild(panel);
        }
    }
    return dynamic_cast<Cell*>(cell->getChildByTag(cardstar::kCellTag));
}

}  // namespace cardstar
