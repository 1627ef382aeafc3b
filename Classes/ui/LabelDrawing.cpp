/*
 * Helpers that panels use to draw on nodes whose concrete class they do not know. Text calls find
 * the label class by dynamic_cast, so a null pointer or a node of another class falls through
 * without effect. Colour texts pass through parseColour, whose result decides whether
 * setQualityColours touches the label.
 */
#include "LabelDrawing.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "NumberCast.h"
#include "TableLists.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"

namespace ui {

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::Node* label, const std::string& text) {
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
        ttf->setString(text);
    } else if (auto* font = dynamic_cast<engine::LabelBMFont*>(label)) {
        font->setString(text);
    }
}

std::string textOf(const engine::Node* label) {
    if (const auto* ttf = dynamic_cast<const engine::LabelTTF*>(label)) {
        return ttf->getString();
    }
    if (const auto* font = dynamic_cast<const engine::LabelBMFont*>(label)) {
        return font->getString();
    }
    return std::string();
}

bool parseColour(const std::string& text, uint8_t (&rgb)[3]) {
    const std::vector<std::string> parts = tbx::listItems(text, ":");
    // Parts beyond the third are ignored: "10:20:30:40" gives 10, 20, 30. On false the array is
    // left unwritten, so callers read it only after true.
    if (parts.size() < 3) {
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        // Taken modulo 256: 256 reads as 0.
        rgb[i] = static_cast<uint8_t>(tbx::itemInt(parts[i]));
    }
    return true;
}

void setQualityColours(engine::Node* label, const std::string& fill, const std::string& stroke,
                       float strokeWidth) {
    if (label == nullptr) {
        return;
    }
    uint8_t rgb[3];
    // Both parses share the one buffer, so the fill must be applied before the stroke is read into
    // it.
    if (parseColour(fill, rgb)) {
        label->setColor(engine::Color3B(rgb[0], rgb[1], rgb[2]));
    }
    if (parseColour(stroke, rgb)) {
        if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
            ttf->enableStroke(engine::Color3B(rgb[0], rgb[1], rgb[2]), strokeWidth);
        }
    }
}

int64_t truncatedTenths(float value) {
    // The product stays in single precision, as the table value is: 2.3f is
    // 2.29999995, whose double product 22.9999995 would cut to 22, while the
    // float product rounds to 23.
    const float scaled = value * 10.0f;
    // The cast cuts instead of rounding: 1.29 becomes 12.
    return Zov::truncatedTo<int64_t>(scaled);
}

}  // namespace ui
