/*
 * Finds the picture frames that layouts and an optional list name but the data directory lacks,
 * and draws tinted boxes for them. writePlaceholders drives it: framesOfLayout and readFrameList
 * collect Wanted entries, merged by name through a map of indexes, and framesOfLists and the loose
 * files take out what is already there. What remains is grouped by sheet, and each group goes
 * through pack, drawSheet and frameList to become a picture and its list. Written lists carry a
 * mark, so a later run counts their frames as missing again and redraws them.
 */
#include "Placeholders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/textures/Image.h"

namespace sampleassets {
namespace {

namespace fs = std::filesystem;

// Layout and list files are the build's own, but are read within bounds all
// the same: a bigger one is no sample file.
constexpr uintmax_t kMaxFileBytes = 16u << 20;
// Holds for the merged frames and for a list file alike, with different ends: addFrame silently
// drops a new name past it, while readFrameList fails with a message.
constexpr size_t kMaxFrames = 10000;
// Written into the metadata of every list this step writes.
constexpr const char* kListMark = "<key>placeholders</key><string>1</string>";

// The name becomes part of a picture and a list path, so it may hold no dot or slash that could
// lead out of their directories.
bool isSheetName(const std::string& name) {
    return !name.empty() && name.size() <= 64 &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
}

// A missing file or one over the limit fails before its content is read. An empty file succeeds
// with empty text, and earlier content of `out` is replaced.
bool readFile(const fs::path& path, std::string* out) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string lower(std::string s) {
    for (char& c : s) {
        // tolower is undefined for negative values, which a plain char above 0x7f can be, hence
        // the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// The words of a frame name: its base name split at '_', '-', '.', '/' and
// digits ("index_btn_01.png": index, btn, png).
std::vector<std::string> wordsOf(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    for (char c : lower(name)) {
        if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
            word += c;
        } else if (!word.empty()) {
            // A run of separators ends just one word, as the empty word after it is not pushed.
            words.push_back(word);
            word.clear();
        }
    }
    // A name that ends in a letter, as every one with an extension does, still has its last word
    // pending here.
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

// Compares whole words, so short ones such as "di" or "tou" do not match inside a longer word:
// "dialog.png" has no word "di".
bool hasWord(const std::vector<std::string>& words, std::initializer_list<const char*> wanted) {
    for (const std::string& w : words) {
        for (const char* k : wanted) {
            if (w == k) {
                return true;
            }
        }
    }
    return false;
}

// Finds the parts anywhere in the text, unlike hasWord, which suits names run together such as
// "expProgressNode". Only the text is lowered, so the parts must be given in lower case.
bool contains(const std::string& text, std::initializer_list<const char*> parts) {
    const std::string l = lower(text);
    for (const char* p : parts) {
        if (l.find(p) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Decodes in a single pass and never reads its own output again: "&amp;lt;" gives '&' for the
// first five characters, then copies "lt;", so the result is "&lt;" and not '<'. An ampersand that
// starts no known entity is copied as it is.
std::string unescape(const std::string& s) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool done = false;
        if (s[i] == '&') {
            for (const auto& [entity, c] : kEntities) {
                const size_t n = std::char_traits<char>::length(entity);
                if (s.compare(i, n, entity) == 0) {
                    out += c;
                    i += n;
                    done = true;
                    break;
                }
            }
        }
        if (!done) {
            out += s[i++];
        }
    }
    return out;
}

// Works character by character, so the ampersands it adds are not escaped again. Apostrophes pass
// unchanged, which is valid in the element text the names are written into.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The attributes of the tag whose text (between '<' and '>') is given.
std::map<std::string, std::string> attributesOf(const std::string& tag) {
    std::map<std::string, std::string> attributes;
    size_t i = 0;
    while (i < tag.size()) {
        const size_t eq = tag.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        const size_t quote = tag.find_first_of("\"'", eq);
        if (quote == std::string::npos) {
            break;
        }
        // The value ends at the same kind of quote that opened it, so value="it's" keeps its
        // apostrophe.
        const size_t close = tag.find(tag[quote], quote + 1);
        if (close == std::string::npos) {
            break;
        }
        size_t nameStart = tag.find_last_of(" \t\r\n", eq);
        nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
        std::string key = tag.substr(nameStart, eq - nameStart);
        key.erase(
            std::remove_if(key.begin(), key.end(), [](char c) { return std::isspace((unsigned char)c); }),
            key.end());
        // emplace keeps the first value when a tag repeats an attribute.
        attributes.emplace(key, unescape(tag.substr(quote + 1, close - quote - 1)));
        i = close + 1;
    }
    return attributes;
}

// "W,H" as whole points, zero when it is no size.
std::pair<unsigned, unsigned> sizeOf(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return {0, 0};
    }
    // stod throws when there is no number or it is out of range, and both count as no size.
    // Fractions round to the nearest point: "120.6,40" gives 121 and 40, while a side of 0.9 is
    // below 1 and gives 0.
    auto side = [](const std::string& s) -> unsigned {
        try {
            const double v = std::stod(s);
            return v >= 1.0 && v <= 1e6 ? static_cast<unsigned>(v + 0.5) : 0u;
        } catch (...) {
            return 0u;
        }
    };
    return {side(text.substr(0, comma)), side(text.substr(comma + 1))};
}

// The key "backgroundSpriteFrame|" is matched as a prefix because a further part follows the bar;
// kindOf tests the same prefix to tell a button.
bool isFrameAttribute(const std::string& key) {
    return key == "displayFrame" || key == "spriteFrame" || key == "normalSpriteFrame" ||
           key == "selectedSpriteFrame" || key == "disabledSpriteFrame" ||
           key.rfind("backgroundSpriteFrame|", 0) == 0;
}

// Used for frames whose node gives no full size. Icon shares the final return, so the function
// also returns a value for a Kind outside the cases.
std::pair<unsigned, unsigned> defaultSize(Kind kind) {
    switch (kind) {
        case Kind::Background:
            return {320, 160};
        case Kind::Button:
            return {120, 50};
        case Kind::Bar:
            return {200, 20};
        case Kind::Icon:
            break;
    }
    return {64, 64};
}

// One node being read: its own attributes (its <prop> and <attributes>
// children's included) and the frames they name.
struct OpenNode {
    // Filled with emplace, so the first value of a key stays: the node tag's own attributes come
    // before those of its children.
    std::map<std::string, std::string> attributes;
};

// Adds a frame to `out` once; a later naming with a size gives its size to
// an earlier one without.
void addFrame(const Wanted& w, std::vector<Wanted>* out, std::map<std::string, size_t>* seen) {
    const auto it = seen->find(w.name);
    if (it != seen->end()) {
        // The index in `seen` stays right because entries are only appended to `out` or changed in
        // place, never removed or reordered. Only the size is taken over; the kind stays that of
        // the first naming.
        Wanted& first = (*out)[it->second];
        if (!first.sized && w.sized) {
            first.width = w.width;
            first.height = w.height;
            first.sized = true;
        }
        return;
    }
    if (out->size() < kMaxFrames) {
        // The index is recorded before the push, when the size of `out` is still the position the
        // frame will get.
        seen->emplace(w.name, out->size());
        out->push_back(w);
    }
}

// Called once a node is complete, since class and size may come from children read after the
// frame's attribute. preferedSize wins over contentSize, and a size with either side zero counts
// as none. With neither given, a button frame gets 120 by 50 and stays unsized, so a later sized
// naming can still replace that.
void addFrames(const OpenNode& node, std::vector<Wanted>* out, std::map<std::string, size_t>* seen) {
    auto get = [&](const char* key) {
        const auto it = node.attributes.find(key);
        return it == node.attributes.end() ? std::string() : it->second;
    };
    const std::string nodeClass = get("class");
    std::pair<unsigned, unsigned> size = sizeOf(get("preferedSize"));
    if (size.first == 0 || size.second == 0) {
        size = sizeOf(get("contentSize"));
    }
    const bool sized = size.first != 0 && size.second != 0;
    // The map runs in key order, so when one node names a frame under two attributes, the
    // alphabetically first key decides its kind.
    for (const auto& [key, value] : node.attributes) {
        if (!isFrameAttribute(key) || !isFrameName(value)) {
            continue;
        }
        Wanted w;
        w.name = value;
        w.kind = kindOf(value, key, nodeClass, get("customClass"), get("memberName"), size.first);
        const auto fallback = defaultSize(w.kind);
        w.width = sized ? size.first : fallback.first;
        w.height = sized ? size.second : fallback.second;
        w.sized = sized;
        addFrame(w, out, seen);
    }
}

void put(std::vector<uint8_t>& pixels, unsigned sheetWidth, unsigned x, unsigned y, const uint8_t* rgba) {
    // The row offset is computed as size_t so it cannot wrap in unsigned. In a sheet 100 wide, x 3
    // and y 2 give pixel 203 and byte 812.
    std::copy(rgba, rgba + 4, pixels.begin() + (size_t(y) * sheetWidth + x) * 4);
}

}  // namespace

// The tints are static, so the returned reference stays valid for the whole run.
const Tint& tintOf(Kind kind) {
    static const Tint kBackground{{40, 64, 96, 150}, {96, 144, 208, 255}};
    static const Tint kButton{{150, 92, 30, 210}, {245, 176, 66, 255}};
    static const Tint kIcon{{48, 112, 56, 200}, {120, 224, 128, 255}};
    static const Tint kBar{{112, 40, 120, 210}, {224, 112, 232, 255}};
    switch (kind) {
        case Kind::Background:
            return kBackground;
        case Kind::Button:
            return kButton;
        case Kind::Bar:
            return kBar;
        case Kind::Icon:
            break;
    }
    return kIcon;
}

const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::Background:
            return "background";
        case Kind::Button:
            return "button";
        case Kind::Bar:
            return "bar";
        case Kind::Icon:
            break;
    }
    return "icon";
}

// The file name's words decide first, then the node's class and attribute, then its custom class
// and member name, and last the width. The order of the word tests settles names that fit several:
// "btn_bg.png" is a button and "exp_bar_bg.png" a bar. Directories are cut off first, so
// "bar/index_btn_01.png" is a button.
Kind kindOf(const std::string& frame, const std::string& attribute, const std::string& nodeClass,
            const std::string& customClass, const std::string& memberName, unsigned width) {
    const std::vector<std::string> words = wordsOf(fs::path(frame).filename().string());
    if (hasWord(words, {"bar", "jindu", "jindutiao", "progress", "exp", "hp", "xuetiao"})) {
        return Kind::Bar;
    }
    if (hasWord(words, {"btn", "button", "anniu", "botton"})) {
        return Kind::Button;
    }
    if (hasWord(words, {"icon", "tubiao", "touxiang", "head", "tou"})) {
        return Kind::Icon;
    }
    if (hasWord(words, {"bg", "bkg", "di", "beijing", "back", "background", "kuang"})) {
        return Kind::Background;
    }
    if (attribute.rfind("backgroundSpriteFrame|", 0) == 0 || nodeClass == "CCControlButton" ||
        nodeClass == "CCMenuItemImage") {
        return Kind::Button;
    }
    if (contains(customClass, {"bar", "progress"}) || contains(memberName, {"bar", "progress", "jindu"})) {
        return Kind::Bar;
    }
    // An unsized node normally passes width 0 and so ends as an icon; a plain node 300 or more
    // points wide counts as a background.
    return width >= 300 ? Kind::Background : Kind::Icon;
}

// Accepted names are joined to the data directory, so absolute paths, backslashes and any ".." are
// refused, even inside a name such as "a..b.png". Control characters are refused too, as names are
// written into the list's XML.
bool isFrameName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name[0] == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos) {
        return false;
    }
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    const std::string l = lower(name);
    auto endsWith = [&](const char* tail) {
        const size_t n = std::char_traits<char>::length(tail);
        // The strict comparison wants something before the extension, so ".png" alone is no frame
        // name.
        return l.size() > n && l.compare(l.size() - n, n, tail) == 0;
    };
    return endsWith(".png") || endsWith(".jpg");
}

// Scans tags with a stack of open nodes, so a <prop> or <attributes> goes to the innermost one. A
// node's frames are added when it closes, so a child's come before its parent's, and a node that
// never closes adds none. The result holds each name once.
std::vector<Wanted> framesOfLayout(const std::string& text) {
    std::vector<Wanted> out;
    std::map<std::string, size_t> seen;
    std::vector<OpenNode> open;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        // Comments are skipped whole, so tags inside them do not count; an unterminated one ends
        // the scan.
        if (text.compare(i, 4, "<!--") == 0) {
            const size_t end = text.find("-->", i + 4);
            i = end == std::string::npos ? text.size() : end + 3;
            continue;
        }
        const size_t end = text.find('>', i);
        if (end == std::string::npos) {
            break;
        }
        const std::string tag = text.substr(i + 1, end - i - 1);
        i = end + 1;
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        // The character after "node" is checked so that a longer tag name starting with the same
        // letters does not open a node, which would shift the pairing with "/node".
        if (tag.rfind("node", 0) == 0 &&
            (tag.size() == 4 || std::isspace((unsigned char)tag[4]) != 0 || tag[4] == '/')) {
            open.push_back(OpenNode{attributesOf(tag.substr(4))});
            if (selfClosing) {
                addFrames(open.back(), &out, &seen);
                open.pop_back();
            }
        } else if (tag == "/node") {
            if (!open.empty()) {
                addFrames(open.back(), &out, &seen);
                open.pop_back();
            }
        } else if (!open.empty() && tag.rfind("prop", 0) == 0) {
            const auto prop = attributesOf(tag.substr(4));
            const auto name = prop.find("name");
            const auto value = prop.find("value");
            if (name != prop.end() && value != prop.end()) {
                open.back().attributes.emplace(name->second, value->second);
            }
        } else if (!open.empty() && tag.rfind("attributes", 0) == 0) {
            for (auto& [key, value] : attributesOf(tag.substr(10))) {
                open.back().attributes.emplace(key, value);
            }
        }
    }
    return out;
}

bool readFrameList(const std::string& text, const std::string& fileName, std::vector<Wanted>* out,
                   std::string* error) {
    // Names must be unique over the whole file, not just within one sheet, since frames are later
    // looked up by name alone.
    std::set<std::string> names;
    // A "sheet" line holds for the frame lines after it until the next one; frames before the
    // first such line go to the main sheet.
    std::string sheet = kMainSheet;
    size_t lineNo = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(at, end - at);
        // Steps past the newline. For a last line without one this is one past the end of the
        // text, which ends the loop.
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        // Puts the file name and line number before the reason and returns false, so callers can
        // return its result directly. Entries read before the bad line stay in `out`.
        auto fail = [&](const std::string& why) {
            *error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        std::vector<std::string> fields;
        for (size_t i = first; i < line.size();) {
            const size_t stop = line.find_first_of(" \t", i);
            fields.push_back(line.substr(i, stop == std::string::npos ? std::string::npos : stop - i));
            i = stop == std::string::npos ? line.size() : line.find_first_not_of(" \t", stop);
            if (i == std::string::npos) {
                break;
            }
        }
        if (fields[0] == "sheet") {
            if (fields.size() != 2 || !isSheetName(fields[1])) {
                return fail("wants sheet NAME (1 to 64 of a-z, 0-9 and _)");
            }
            sheet = fields[1];
            continue;
        }
        // Fields are split at blanks, so a frame name cannot contain one, and a remark after the
        // name counts as an extra field and fails.
        if (fields.size() != 4) {
            return fail("wants KIND WIDTH HEIGHT NAME");
        }
        Wanted w;
        static const std::pair<const char*, Kind> kKinds[] = {{"background", Kind::Background},
                                                              {"button", Kind::Button},
                                                              {"icon", Kind::Icon},
                                                              {"bar", Kind::Bar}};
        bool known = false;
        for (const auto& [name, kind] : kKinds) {
            if (fields[0] == name) {
                w.kind = kind;
                known = true;
            }
        }
        if (!known) {
            return fail("unknown kind \"" + fields[0] + "\"");
        }
        auto side = [](const std::string& s, unsigned* v) {
            // At most four digits reach stoul, so it can neither throw nor overflow. "0040" is
            // read as 40, while "12a" and "10000" are refused.
            if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) {
                return false;
            }
            *v = static_cast<unsigned>(std::stoul(s));
            return *v >= 1 && *v <= kMaxSide;
        };
        if (!side(fields[1], &w.width) || !side(fields[2], &w.height)) {
            return fail("a side is no whole number in 1.." + std::to_string(kMaxSide));
        }
        if (!isFrameName(fields[3])) {
            return fail("\"" + fields[3] + "\" is no frame name");
        }
        if (!names.insert(fields[3]).second) {
            return fail("\"" + fields[3] + "\" is listed twice");
        }
        if (out->size() >= kMaxFrames) {
            return fail("more than " + std::to_string(kMaxFrames) + " frames");
        }
        w.name = fields[3];
        w.sized = true;
        w.sheet = sheet;
        out->push_back(std::move(w));
    }
    return true;
}

// Collects the names that real lists already provide. A missing directory gives an empty set, an
// unreadable list is skipped, and an error while walking ends the walk with the names found so
// far.
std::set<std::string> framesOfLists(const std::string& dataDir) {
    std::set<std::string> names;
    std::error_code ec;
    const fs::path lists = fs::path(dataDir) / "sceneplist";
    if (!fs::is_directory(lists, ec)) {
        return names;
    }
    for (fs::recursive_directory_iterator it(lists, ec), end; !ec && it != end; it.increment(ec)) {
        // The placeholders' own lists (of an earlier run) hold no art.
        if (!it->is_regular_file() || it->path().extension() != ".plist" ||
            it->path().filename() == "placeholders.plist") {
            continue;
        }
        std::string text;
        if (!readFile(it->path(), &text) || isPlaceholderList(text)) {
            continue;
        }
        // Every key naming a picture is a frame of the list.
        for (size_t at = 0; (at = text.find("<key>", at)) != std::string::npos;) {
            const size_t close = text.find("</key>", at);
            if (close == std::string::npos) {
                break;
            }
            // Unescaped so that it compares equal to the layouts' names, which attributesOf
            // unescapes as well. Structural keys such as "frames" fail isFrameName for want of an
            // extension.
            const std::string key = unescape(text.substr(at + 5, close - at - 5));
            if (isFrameName(key)) {
                names.insert(key);
            }
            at = close;
        }
    }
    return names;
}

// Fills rows from left to right with no gap between frames. A row is as high as its tallest frame,
// so after a row whose tallest is 90 the next starts 90 lower. The entries of `places` and
// `frames` correspond by index, which drawSheet and frameList rely on.
Sheet pack(const std::vector<Wanted>& frames) {
    Sheet sheet;
    unsigned x = 0;
    unsigned y = 0;
    unsigned rowHeight = 0;
    // The tallest first, so a row's frames are of about its height: a row of
    // tabs under one portrait would leave most of the row empty.
    std::vector<Wanted> sorted = frames;
    // Clamped before sorting, because the order and the row heights must follow the sizes really
    // drawn. The minimum of 4 leaves a 2 by 2 fill inside the one-pixel border.
    for (Wanted& w : sorted) {
        w.width = std::clamp(w.width, 4u, kMaxSide);
        w.height = std::clamp(w.height, 4u, kMaxSide);
    }
    // Stable, so frames of equal height keep their given order and the same input packs the same
    // way.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Wanted& a, const Wanted& b) { return a.height > b.height; });
    for (const Wanted& w : sorted) {
        if (x + w.width > kSheetWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        if (y + w.height > kMaxSheetHeight) {
            // Later frames are no taller, so a shorter one may still fit in this row; skipping
            // instead of stopping gives it the chance. Callers find the number left out by
            // comparing the counts.
            continue;  // no room left under the limit
        }
        sheet.places.emplace_back(x, y);
        sheet.frames.push_back(w);
        x += w.width;
        rowHeight = std::max(rowHeight, w.height);
        sheet.width = std::max(sheet.width, x);
        sheet.height = std::max(sheet.height, y + w.height);
    }
    return sheet;
}

std::vector<uint8_t> drawSheet(const Sheet& sheet) {
    // Starts as all zero, so any area that no frame covers stays fully transparent.
    std::vector<uint8_t> pixels(size_t(sheet.width) * sheet.height * 4, 0);
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const Wanted& w = sheet.frames[i];
        const Tint& tint = tintOf(w.kind);
        // A two-pixel border would leave no fill in a box 4 pixels high, so a box with a side
        // under 8 gets one pixel.
        const unsigned border = std::min(w.width, w.height) < 8 ? 1 : 2;
        const auto [left, top] = sheet.places[i];
        for (unsigned y = 0; y < w.height; ++y) {
            for (unsigned x = 0; x < w.width; ++x) {
                const bool edge = x < border || y < border || x >= w.width - border || y >= w.height - border;
                put(pixels, sheet.width, left + x, top + y, edge ? tint.border : tint.fill);
            }
        }
    }
    return pixels;
}

// Searches for the mark as exact text, so the lists already written are recognised only while
// kListMark keeps its spelling and frameList writes it in one piece.
bool isPlaceholderList(const std::string& text) {
    return text.find(kListMark) != std::string::npos;
}

std::string frameList(const Sheet& sheet, const std::string& name) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n"
        "  <dict>\n";
    auto integer = [](const char* key, unsigned v) {
        return std::string("<key>") + key + "</key><integer>" + std::to_string(v) + "</integer>";
    };
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const Wanted& w = sheet.frames[i];
        // The original size equals the packed size because the boxes are drawn whole, with nothing
        // trimmed. Names are escaped here and unescaped again when framesOfLists reads a list.
        out += "    <key>" + escape(w.name) + "</key>\n    <dict>" + integer("x", sheet.places[i].first) +
               integer("y", sheet.places[i].second) + integer("width", w.width) +
               integer("height", w.height) + integer("originalWidth", w.width) +
               integer("originalHeight", w.height) + "</dict>\n";
    }
    out +=
        "  </dict>\n  <key>metadata</key>\n  <dict><key>format</key><integer>0</integer>"
        "<key>textureFileName</key><string>" +
        escape(name) + ".png</string>" + kListMark + "</dict>\n</dict>\n</plist>\n";
    return out;
}

bool writePlaceholders(const std::string& dataDir, std::string* summary, std::string* error,
                       const std::string& listFile) {
    const fs::path data(dataDir);
    std::error_code ec;
    std::vector<fs::path> layouts;
    for (fs::recursive_directory_iterator it(data / "layout", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".ccbi") {
            layouts.push_back(it->path());
        }
    }
    // Checked after the loop because opening the directory and each increment report through the
    // same code; a missing layout directory ends here too.
    if (ec) {
        *error = "cannot list " + (data / "layout").string() + ": " + ec.message();
        return false;
    }
    std::sort(layouts.begin(), layouts.end());  // the same sheet from the same files
    std::vector<Wanted> named;
    std::map<std::string, size_t> seen;
    for (const fs::path& layout : layouts) {
        std::string text;
        if (!readFile(layout, &text)) {
            *error = "cannot read " + layout.string();
            return false;
        }
        for (const Wanted& w : framesOfLayout(text)) {
            // The map spans all layouts, so a size given in a later layout still reaches a frame
            // that an earlier one named without a size.
            addFrame(w, &named, &seen);
        }
    }
    const size_t byLayouts = named.size();
    if (!listFile.empty()) {
        std::string text;
        std::vector<Wanted> listed;
        if (!readFile(listFile, &text)) {
            *error = "cannot read " + listFile;
            return false;
        }
        if (!readFrameList(text, listFile, &listed, error)) {
            return false;
        }
        // The list's kind and size are meant: they stand over a layout's (a
        // nine-slice stretched to each window needs no box of each size).
        for (const Wanted& w : listed) {
            const auto it = seen.find(w.name);
            if (it != seen.end()) {
                // Replaces the whole entry, its sheet included, but in the same place, so the
                // indexes in `seen` stay right and the count of named frames does not grow.
                named[it->second] = w;
            } else {
                addFrame(w, &named, &seen);
            }
        }
    }
    // The sheets in the order the list first names them, the main one first;
    // each is written anew (or removed) even when it draws nothing now.
    std::vector<std::string> sheetNames{kMainSheet};
    // Taken from all named frames before the present ones are dropped, so a sheet whose frames
    // have all since arrived still gets its old files removed. It must also run before the loop
    // below moves entries out of `named`.
    for (const Wanted& w : named) {
        if (std::find(sheetNames.begin(), sheetNames.end(), w.sheet) == sheetNames.end()) {
            sheetNames.push_back(w.sheet);
        }
    }
    const std::set<std::string> held = framesOfLists(dataDir);
    std::vector<Wanted> wanted;
    for (Wanted& w : named) {
        // A frame counts as present when a real list holds it or a loose file lies under the data
        // directory or its images directory. A failed file check counts as absent.
        if (held.count(w.name) == 0 && !fs::is_regular_file(data / w.name, ec) &&
            !fs::is_regular_file(data / "images" / w.name, ec)) {
            wanted.push_back(std::move(w));
        }
    }
    std::map<std::string, std::vector<Wanted>> bySheet;
    for (Wanted& w : wanted) {
        bySheet[w.sheet].push_back(std::move(w));
    }
    // Indexed by the value of Kind, and the summary reads the slots as background, button, icon
    // and bar, so the enumeration must number them 0 to 3 in that order.
    size_t kinds[4] = {};
    size_t drawn = 0;
    size_t leftOut = 0;
    std::string sizes;
    for (const std::string& name : sheetNames) {
        const fs::path picture = data / "images" / (name + ".png");
        const fs::path list = data / "sceneplist" / "images" / (name + ".plist");
        std::string old;
        // A list that exists under a chosen sheet name may be replaced only if it carries the
        // mark; one that cannot be read is treated as the set's own. This must come before the
        // removals below.
        if (name != kMainSheet && fs::exists(list, ec) &&
            (!readFile(list, &old) || !isPlaceholderList(old))) {
            *error = "the sheet \"" + name + "\" would replace the set's own " + list.string();
            return false;
        }
        fs::remove(picture, ec);
        fs::remove(list, ec);
        // operator[] adds an empty group for a sheet with nothing missing, which packs to an empty
        // sheet and is skipped after its old files are gone.
        const std::vector<Wanted>& frames = bySheet[name];
        const Sheet sheet = pack(frames);
        for (const Wanted& w : sheet.frames) {
            ++kinds[static_cast<int>(w.kind)];
        }
        drawn += sheet.frames.size();
        leftOut += frames.size() - sheet.frames.size();
        if (sheet.frames.empty()) {
            continue;  // nothing missing: no sheet at all
        }
        std::vector<uint8_t> pixels = drawSheet(sheet);
        auto* image = new engine::Image();
        std::string png;
        const bool encoded =
            image->initWithRawData(pixels.data(), sheet.width, sheet.height) && image->encodePng(&png);
        // Released before the result is checked, so the failing path gives the image up as well;
        // the encoded bytes are already in `png`.
        image->release();
        if (!encoded) {
            *error = "the placeholder sheet " + name + " could not be encoded";
            return false;
        }
        // Errors here are not checked on their own: without the directory the streams below fail
        // to open, and the check after the writes reports it.
        fs::create_directories(picture.parent_path(), ec);
        fs::create_directories(list.parent_path(), ec);
        std::ofstream pictureOut(picture, std::ios::binary | std::ios::trunc);
        pictureOut << png;
        std::ofstream listOut(list, std::ios::binary | std::ios::trunc);
        listOut << frameList(sheet, name);
        if (!pictureOut || !listOut) {
            *error = "cannot write " + picture.string() + " or " + list.string();
            return false;
        }
        // Sheets are finished one at a time, so if a later one fails, those noted here are already
        // on disk, while the summary is set only when all succeed.
        sizes += std::string(sizes.empty() ? "" : ", ") +
                 (name == kMainSheet ? "sheet " : "sheet " + name + " ") + std::to_string(sheet.width) + "x" +
                 std::to_string(sheet.height);
    }
    *summary = std::to_string(byLayouts) + " frame(s) named by " + std::to_string(layouts.size()) +
               " layout(s), " +
               (listFile.empty() ? std::string()
                                 : std::to_string(named.size() - byLayouts) + " more by the list, ") +
               std::to_string(drawn) + " missing drawn as placeholders (" + std::to_string(kinds[0]) +
               " background, " + std::to_string(kinds[1]) + " button, " + std::to_string(kinds[2]) +
               " icon, " + std::to_string(kinds[3]) + " bar)" +
               (leftOut != 0 ? ", " + std::to_string(leftOut) + " left out (no room)" : std::string()) +
               (sizes.empty() ? std::string() : ", " + sizes);
    return true;
}

}  // namespace sampleassets
