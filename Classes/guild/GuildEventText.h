#pragma once
// One guild event row's text from a `union_log` entry: "id", "id,arg" or
// "id,arg1;arg2", where id names a `globalSettingSata_notice` row whose
// `noticeTxt` is a printf-style markup taking the arguments as texts.
#include <functional>
#include <string>

namespace guild {

// Looks up `noticeTxt` by row id (the empty text for an absent row).
using NoticeLookup = std::function<std::string(int)>;

// The markup of one entry. An entry of no pieces gives an empty row and reads
// no id; more than two arguments give an empty row. The arguments go in
// escaped (CCMediaText::escapeText), so a name never becomes markup. The markup is formatted
// only when it asks for at most the arguments present and uses no conversion
// but `%s` and `%%`; otherwise it is shown unformatted. Cut at 1,022 bytes on
// a UTF-8 boundary.
std::string eventText(const std::string& entry, const NoticeLookup& noticeTxt);

// Formats `pattern` with `args` as its `%s` texts, or answers `pattern` as it
// is when it asks for more texts than given or for any other conversion.
std::string formatTexts(const std::string& pattern, const std::string* args, int count);

}  // namespace guild
