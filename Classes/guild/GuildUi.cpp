/*
 * Free helpers for the guild panels, holding no state of their own. Panels come from GuiManager by
 * name and are centred before being shown, either pushed on the stack or added above the current
 * one. The node writers tolerate null, and the text checks work byte by byte without locale.
 */
#include "GuildUi.h"

#include "GuiManager.h"
#include "Panel.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "notifymanager.h"

namespace guild {

Panel* openCentred(const std::string& name) {
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->getOrCreatePanel(name);
    if (panel == nullptr) {
        return nullptr;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The anchor must count for positioning, or the centre point set next would not place the
    // panel's middle there. On a 1280 by 720 view the position is (640, 360).
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    gui->pushPanel(panel, false, nullptr);
    return panel;
}

Panel* addCentred(const std::string& name, bool* added) {
    // Cleared first, so both early results, null and a panel already on screen, report false.
    if (added != nullptr) {
        *added = false;
    }
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->getOrCreatePanel(name);
    // A panel that has a parent keeps its position and order.
    if (panel == nullptr || panel->getParent() != nullptr) {
        return panel;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    gui->addPanel(panel);
    if (added != nullptr) {
        *added = true;
    }
    return panel;
}

void toast(const std::string& text) {
    notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify2, 0.0f);
}

void errorToast(int code) {
    notifymanager::instance()->showMsgErrorCode(code, nullptr, notifymanager::Notify2, 0.0f);
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

int GetUtf8StrLen(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    int count = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++count;
            ++p;
            continue;
        }
        if (lead < 0xC0) {  // a continuation byte on its own
            ++p;
            continue;
        }
        // The lead byte gives the sequence length: 0xC3 takes 2 bytes, 0xE4 takes 3, and 0xF0 or
        // above takes 4. A letter "a" followed by one 3-byte character therefore counts 2.
        const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        for (int i = 1; i < length; ++i) {
            if (p[i] == 0) {
                return count;  // the text ends inside the sequence
            }
        }
        ++count;
        p += length;
    }
    return count;
}

bool isDigitText(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool readUnsigned(const std::string& text, uint64_t* value) {
    if (!isDigitText(text)) {
        return false;
    }
    uint64_t out = 0;
    for (const char c : text) {
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tests for overflow before multiplying. With 1844674407370955161 read so far, a final 5
        // gives exactly UINT64_MAX and passes; for a final 6 the limit drops to
        // 1844674407370955160 and the text is refused.
        if (out > (UINT64_MAX - digit) / 10) {
            return false;
        }
        out = out * 10 + digit;
    }
    *value = out;
    return true;
}

}  // namespace guild
