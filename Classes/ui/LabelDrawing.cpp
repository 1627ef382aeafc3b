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

bool parseColour(const std::string& text, uint8_t (&rgb)[3]) {
    const std::vector<std::string> parts = split(text, ':');
    if (parts.size() < 3) {
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        // strtol, unlike atoi, has a defined answer for a number too long.
        const long part = std::strtol(parts[i].c_str(), nullptr, 10);
        rgb[i] = static_cast<uint8_t>(part < 0 ? 0 : part > 255 ? 255 : part);
    }
    return true;
}

void setQualityColours(engine::Node* label, const std::string& fill, const std::string& stroke,
                       float strokeWidth) {
    if (label == nullptr) {
        return;
    }
    uint8_t rgb[3];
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
