/*
 * Feeds a grid with coloured, numbered cells and writes the last touch event into the touched
 * cell's label. Cells are filled lazily: the first request for a cell adds a layer and label,
 * later ones find them by tag and change the colour and text.
 */
#include "TestGridDataSource.h"

#include <string>

#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"

namespace {

// Walks cell, layer, label and gives null at the first missing step. Both tags are 1 without
// clashing, as each is looked up among a different parent's children.
engine::LabelTTF* cellLabel(engine::Node* cell) {
    engine::Node* layer = cell != nullptr ? cell->getChildByTag(TestGridDataSource::kLayerTag) : nullptr;
    return layer != nullptr
               ? dynamic_cast<engine::LabelTTF*>(layer->getChildByTag(TestGridDataSource::kLabelTag))
               : nullptr;
}

void show(engine::Node* cell, const char* text) {
    if (engine::LabelTTF* label = cellLabel(cell)) {
        label->setString(text);
    }
}

}  // namespace

engine::Node* TestGridDataSource::labelOf(engine::Node* cell) {
    return cellLabel(cell);
}

void TestGridDataSource::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    // The grid asks for its cells in a column (the rows) and in a row (the columns).
    inColumn = kRows;
    inRow = kColumns;
}

void TestGridDataSource::gridCellAtIndex(CCGridView*, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    auto* layer = dynamic_cast<engine::LayerColor*>(cell->getChildByTag(kLayerTag));
    // A cell that comes back with its layer is reused; adding another would stack duplicates under
    // the same tag.
    if (layer == nullptr) {
        layer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 80.0f, 40.0f);
        layer->setTouchEnabled(false);
        cell->addChild(layer, 1, kLayerTag);
        engine::LabelTTF* label = engine::LabelTTF::create("", "Helvetica", 24.0f);
        label->setPosition(40.0f, 20.0f);
        layer->addChild(label, 1, kLabelTag);
    }
    engine::Color3B colour(255, 255, 255);
    // One channel is cleared per index: 7 % 3 is 1, so green goes and cell 7 is magenta (255, 0,
    // 255).
    switch (idx % 3) {
        case 0:
            colour.r = 0;
            break;
        case 1:
            colour.g = 0;
            break;
        default:
            colour.b = 0;
            break;
    }
    layer->setColor(colour);
    layer->setOpacity(255);
    if (engine::LabelTTF* label = cellLabel(cell)) {
        label->setString(std::to_string(idx));
    }
}

void TestGridDataSource::gridCellTouched(CCGridView*, CCGridViewCell* cell) {
    show(cell, "Touched");
}

void TestGridDataSource::gridCellTouchHighlight(CCGridView*, CCGridViewCell* cell, engine::Touch*) {
    show(cell, "Highlight");
}

void TestGridDataSource::gridCellTouchUnHighlight(CCGridView*, CCGridViewCell* cell, engine::Touch*) {
    show(cell, "UnHighlight");
}
