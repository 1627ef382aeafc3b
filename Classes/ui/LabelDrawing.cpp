#include "LabelDrawing.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"

namespace ui {

namespace {

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool colour(const std::string& text, engine::Color3B* out) {
    const std::vector<std::string> parts = split(text, ':');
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

void setQualityColours(engine::Node* label, const std::string& fill, const std::string& stroke) {
    if (label == nullptr) {
        return;
    }
    engine::Color3B c;
    if (colour(fill, &c)) {
        label->setColor(c);
    }
    if (colour(stroke, &c)) {
        if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
            ttf->enableStroke(c, 2.0f);
        }
    }
}

int64_t truncatedTenths(float value) {
    const double scaled = static_cast<double>(value) * 10.0;
    if (std::isnan(scaled)) {
        return 0;
    }
    if (scaled >= 9.2e18) {
        return INT64_MAX;
    }
    if (scaled <= -9.2e18) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(scaled);
}

}  // namespace ui
