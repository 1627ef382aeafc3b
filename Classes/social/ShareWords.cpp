/*
 * Turns table values into what the share cards display: phrases by id or drawn from a list, label
 * colours for a quality, and a hero's picture name. The lists and colours are stored as separated
 * text, which Zov::VarType splits and converts.
 */
#include "ShareWords.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include "TableCatalogue.h"
#include "VarType.h"
#include "engine/core/Color.h"
#include "engine/labels/LabelTTF.h"
#include "itemlistquality.pb.h"
#include "shareWords_data.pb.h"
#include "unitdata.pb.h"

namespace social {
namespace {

// Three pieces of "red:green:blue" into a colour; false otherwise.
bool colourOf(const std::string& text, engine::Color3B* colour) {
    const Zov::VarType value(text, ":");
    const std::vector<Zov::VarType>& pieces = value.list();
    // The colour is written only when there are at least three pieces. "255:200:0" sets all three
    // channels, while "255:200" returns false and leaves the caller's value unchanged.
    if (pieces.size() < 3) {
        return false;
    }
    *colour = engine::Color3B(static_cast<unsigned char>(pieces[0]), static_cast<unsigned char>(pieces[1]),
                              static_cast<unsigned char>(pieces[2]));
    return true;
}

}  // namespace

std::string randomShareWords(const std::string& ids) {
    const Zov::VarType list(ids, ";");
    const std::vector<Zov::VarType>& pieces = list.list();
    // An empty list has to leave here, since the draw below divides by the number of pieces.
    if (pieces.empty()) {
        return std::string();
    }
    srand48(static_cast<long>(std::time(nullptr)));
    const long drawn = lrand48();
    // lrand48 never returns a negative number, so the remainder is a valid index: a draw of 17
    // over 5 ids picks index 2, the third id.
    const Zov::VarType& picked = pieces[static_cast<size_t>(drawn) % pieces.size()];
    return tbx::shareWords_data(static_cast<unsigned int>(picked)).words();
}

std::string shareWordsOf(const std::string& id) {
    // Phrase ids start at 1: no number names no phrase.
    const unsigned int number = static_cast<unsigned int>(Zov::VarType(id));
    return number != 0 ? tbx::shareWords_data(number).words() : std::string();
}

void applyQualityColours(engine::LabelTTF* label, unsigned quality) {
    if (label == nullptr) {
        return;
    }
    const pb::itemlistquality_quality& row = tbx::itemlistquality(quality);
    // Text and stroke colour are applied independently. Where a row's value does not parse, the
    // label keeps what it had for that part.
    engine::Color3B colour;
    if (colourOf(row.txtcolour(), &colour)) {
        label->setColor(colour);
    }
    if (colourOf(row.miaobiancolour(), &colour)) {
        label->enableStroke(colour, 1.0f);
    }
}

std::string heroPictureName(unsigned heroId) {
    return tbx::unitdata(heroId).artres() + "_DT.png";
}

}  // namespace social
