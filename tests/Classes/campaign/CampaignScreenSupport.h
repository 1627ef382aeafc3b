#pragma once
// Shared by the campaign screen tests: the message a 2134 the client sent
// carries, what a label or member shows, and a press on a button of a tag.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/labels/LabelTTF.h"

namespace campaignscreen {

inline uint32_t le32(const std::vector<uint8_t>& body, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, body.data() + at, sizeof v);
    return v;
}

// The message a 2134 the client sent carries.
template <class Message>
Message payloadOf(const std::vector<uint8_t>& body) {
    Message message;
    if (body.size() >= 47) {
        const uint32_t size = le32(body, 43);
        if (size <= body.size() - 47) {
            EXPECT_TRUE(message.ParseFromArray(body.data() + 47, static_cast<int>(size)));
        }
    }
    return message;
}

inline std::string textOf(engine::Node* node) {
    auto* label = dynamic_cast<engine::LabelTTF*>(node);
    return label != nullptr ? label->getString() : "(no label)";
}

inline bool shown(engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// A button of that tag, as a press hands it to the callback.
inline engine::Node* pressOn(int tag) {
    engine::Node* button = engine::Node::create();
    button->setTag(tag);
    return button;
}

}  // namespace campaignscreen
