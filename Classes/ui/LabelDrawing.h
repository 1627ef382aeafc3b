#pragma once
// What panels draw alike on their bound members: shown and hidden nodes, label
// texts, and label colours from the tables' "r:g:b" texts. Main thread.
#include <cstdint>
#include <string>

namespace engine {
class Node;
}

namespace ui {

// Shows or hides a node when it is bound.
void setShown(engine::Node* node, bool shown);
// The text of a TTF or bitmap-font label; other nodes are left alone.
void setText(engine::Node* label, const std::string& text);
std::string textOf(const engine::Node* label);
// A table's "r:g:b" colour: false with fewer than three parts (cut as every
// table list is); each part is read as a leading number, modulo 256.
bool parseColour(const std::string& text, uint8_t (&rgb)[3]);
// Fill and stroke colours from "r:g:b" texts (the stroke on TTF labels only);
// a text that is no colour leaves that colour as it was.
void setQualityColours(engine::Node* label, const std::string& fill, const std::string& stroke,
                       float strokeWidth = 2.0f);
// A table value in tenths, truncated toward zero, for texts with one decimal:
// the value times 10 in single precision, as the table holds it, so 2.3 reads
// 23; a value past what 64 bits hold is held to the nearest end and NaN reads
// 0, so no table text makes an undefined cast.
int64_t truncatedTenths(float value);

}  // namespace ui
