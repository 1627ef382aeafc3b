#include "ShopDrawing.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PvpShopManager.h"
#include "ShopRows.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "global_timemain.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

namespace shop {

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

// A whole number of the whole text; false for anything else.
bool wholeNumber(const std::string& text, long* value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) {
        return false;
    }
    *value = parsed;
    return true;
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

void setItemName(engine::Node* label, unsigned itemId) {
    const pb::itemlistdata_data& item = shop::rowOf(tbx::itemlistdata(), itemId);
    setText(label, item.name());
    const pb::itemlistquality_quality& quality = shop::rowOf(tbx::itemlistquality(), item.level());
    setQualityColours(label, quality.txtcolour(), quality.miaobiancolour());
}

bool refreshTimeText(const std::string& time, std::string* text) {
    const std::vector<std::string> parts = split(time, ',');
    long hour = 0;
    long minute = 0;
    if (parts.size() < 2 || !wholeNumber(parts[0], &hour) || !wholeNumber(parts[1], &minute)) {
        return false;
    }
    *text = std::to_string(hour) + "点" + (minute == 0 ? std::string("00") : std::to_string(minute)) + "分";
    return true;
}

void showRefreshTime(engine::Node* label) {
    const unsigned row = static_cast<unsigned>(PvpShopManager::instance()->getTimeIndex());
    std::string text;
    if (refreshTimeText(shop::rowOf(tbx::global_timemain(), row).time(), &text)) {
        setText(label, text);
    }
}

std::string attributeText(int index, float value) {
    const long tenths = static_cast<long>(value * 10.0f);
    char text[64];
    if (tenths % 10 != 0) {
        std::snprintf(text, sizeof(text), "%.1f%s", static_cast<double>(tenths) / 10.0,
                      index >= 3 && index <= 6 ? "%" : "");
    } else {
        std::snprintf(text, sizeof(text), "%ld", tenths / 10);
    }
    return text;
}

}  // namespace shop
