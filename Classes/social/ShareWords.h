#pragma once
// The texts and colours the share cards take from the tables: a phrase
// picked at random from a list of phrase ids, the phrase of a list's first
// id, and an item quality's name and outline colours. Table texts are data:
// they are split and shown, never used as formats.
#include <string>

namespace engine {
class LabelTTF;
}

namespace social {

// Phrase ids separated by ";" (empty pieces skipped, each id its leading
// digits): the words of one picked at random (seeded with the second, so
// two picks within a second pick alike); empty for an empty list.
std::string randomShareWords(const std::string& ids);
// The words of the phrase whose id is the text's leading number; empty for
// none (0).
std::string shareWordsOf(const std::string& id);
// The colours of `itemlistquality` row `quality` on the label: txtColour the
// text, miaoBianColour the outline, each "red:green:blue" applied only when
// it has three pieces (each taken modulo 256).
void applyQualityColours(engine::LabelTTF* label, unsigned quality);
// A hero's picture: its artRes followed by "_DT.png".
std::string heroPictureName(unsigned heroId);

}  // namespace social
