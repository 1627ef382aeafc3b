#include "NewEquipDrawing.h"

#include <cstdlib>
#include <type_traits>
#include <vector>

#include "TableCatalogue.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

namespace item {

namespace {

bool colour(const std::string& text, engine::Color3B* out) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(':', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    if (parts.size() < 3) {
        return false;
    }
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        rgb[i] = std::atoi(parts[static_cast<size_t>(i)].c_str()) & 0xFF;
    }
    *out = engine::Color3B(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                           static_cast<uint8_t>(rgb[2]));
    return true;
}

// The row of id; the table's empty row for id 0, without the table's complaint.
template <class Table>
const auto& rowOf(const Table& table, unsigned id) {
    using Row = std::decay_t<decltype(table.get(1u))>;
    static const Row none;
    return id == 0 ? none : table.get(id);
}

}  // namespace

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

void setItemName(engine::Node* label, unsigned itemId) {
    const pb::itemlistdata_data& item = rowOf(tbx::itemlistdata(), itemId);
    setText(label, item.name());
    if (label == nullptr) {
        return;
    }
    const pb::itemlistquality_quality& quality = rowOf(tbx::itemlistquality(), item.level());
    engine::Color3B c;
    if (colour(quality.txtcolour(), &c)) {
        label->setColor(c);
    }
    if (colour(quality.miaobiancolour(), &c)) {
        if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
            ttf->enableStroke(c, 2.0f);
        }
    }
}

}  // namespace item
