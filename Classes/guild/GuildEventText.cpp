/*
 * Turns one stored guild event entry into display markup. eventText splits the entry into an id
 * and its arguments, looks the id up through the caller's noticeTxt, escapes the arguments, hands
 * both to formatTexts and cuts the result to a byte limit. Nothing is kept between calls.
 */
#include "GuildEventText.h"

#include <vector>

#include "CCMediaText.h"
#include "SystemUtil.h"
#include "TableLists.h"

namespace guild {
namespace {

constexpr std::size_t kMaxBytes = 1022;

// Empty pieces are dropped, so an empty text gives no pieces at all and a doubled separator adds
// none. The loop ends when start, set just past the last separator or the end, exceeds the size.
std::vector<std::string> splitAt(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(sep, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::string formatTexts(const std::string& pattern, const std::string* args, int count) {
    std::string out;
    int used = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (next == '%') {
            out += '%';
        } else if (next == 's' && used < count) {
            out += args[used++];
        } else {
            // A conversion that can't be served drops all that was built so far and answers the
            // raw pattern. A lone '%' at the end lands here too, as its next character reads as
            // '\0'.
            return pattern;
        }
        ++i;
    }
    return out;
}

std::string eventText(const std::string& entry, const NoticeLookup& noticeTxt) {
    std::vector<std::string> pieces = splitAt(entry, ',');
    if (pieces.empty()) {
        return {};
    }
    // The argument piece is replaced by its own parts: "7,Ann;Bob" splits to "7" and "Ann;Bob",
    // and becomes "7", "Ann", "Bob", the three pieces allowed below.
    if (pieces.size() >= 2) {
        std::vector<std::string> args = splitAt(pieces[1], ';');
        pieces.pop_back();
        pieces.insert(pieces.end(), args.begin(), args.end());
    }
    if (pieces.size() > 3) {
        return {};
    }
    // The id as atoi reads it, clamped: the entry comes from the server and
    // its digits may run past the int range.
    const std::string pattern = noticeTxt(tbx::itemInt(pieces[0]));
    // The arguments are players' names: shown as written, never as markup.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        pieces[i] = CCMediaText::escapeText(pieces[i]);
    }
    std::string text = pieces.size() == 1
                           ? pattern
                           : formatTexts(pattern, pieces.data() + 1, static_cast<int>(pieces.size()) - 1);
    // The cut comes after formatting, so the escaped form of the names counts towards the limit.
    text.resize(Zov::SystemUtil::utf8PrefixLength(text, kMaxBytes));
    return text;
}

}  // namespace guild
