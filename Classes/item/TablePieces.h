#pragma once
// The pieces of a table text list ("a;b;c"): the non-empty pieces between the
// separators, so an empty text has none.
#include <string>
#include <utility>
#include <vector>

#include "StringUtil.h"

namespace item {

inline std::vector<std::string> nonEmptyPieces(const std::string& text, const char* separators) {
    std::vector<std::string> pieces;
    for (std::string& piece : StringUtil::split(text, separators)) {
        if (!piece.empty()) {
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

}  // namespace item
