/*
 * Turns two kinds of text table into fixture files: layout rows become XML layout files, picture
 * rows become PNG sheets, with a frame list or a bitmap font description beside them where needed.
 * walk() reads a table and hands the columns of a data row to a callback from writeLayoutTable()
 * or writePictureTable(). A layout row is parsed in full into Timeline and Member values before
 * text is built from them. Errors travel as text: the writers return an empty string for success,
 * while layoutText() returns empty text on failure and fills its error argument.
 */
#include "FixtureTables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "Placeholders.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/Image.h"

namespace layoutfixture {
namespace {

// Upper bound for timeline lengths and key frame times alike.
constexpr double kMaxSeconds = 1.0e6;
constexpr long kMaxCell = 256;
constexpr long kMaxRun = 64;  // tags a run such as "1-5" may stand for

// The carriage return is in the set so that tables with CRLF line ends read the same; text of
// blanks alone gives an empty string.
std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Keeps empty fields, which the column counts rely on. getline() yields nothing after a final
// separator, so "a|b|" would give two parts; the check after the loop adds the third. Empty text
// gives no parts at all.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(trim(part));
    }
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// A run of blanks counts as one separator, so unlike split() this never yields an empty word.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

// Letters, digits, '_', '-' and '.': nothing an XML attribute or a path
// would read otherwise.
bool plainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The unsigned type matters: isalnum() is undefined for negative values other than EOF, which
    // a plain char may hold.
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) {
            return false;
        }
    }
    return true;
}

// Stricter than plainName(): no dash, dot or leading digit. expandStep() depends on this to tell
// names from tags and runs.
bool identifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_')) {
            return false;
        }
    }
    return true;
}

// A relative path of plain names that stays under the directory.
bool safePath(const std::string& path) {
    if (!engine::FileUtils::isSafeRelativeName(path)) {
        return false;
    }
    // An empty part fails plainName(), so "a//b" and "a/" are rejected here at the latest.
    for (const std::string& part : split(path, '/')) {
        if (!plainName(part)) {
            return false;
        }
    }
    return true;
}

// The end pointer must reach the end of the text, so "1.5s" fails although strtod() reads 1.5 from
// it. The isfinite() test is needed for NaN, which would slip through both range comparisons. On
// failure out is left as it was.
bool seconds(const std::string& text, double* out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
        value > kMaxSeconds) {
        return false;
    }
    *out = value;
    return true;
}

// Digits only, so the signs and leading blanks that strtol() would accept are refused. The limit
// of nine digits keeps the value below 2^31, which fits a long of 32 bits. On failure out is left
// as it was.
bool whole(const std::string& text, long low, long high, long* out) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (unsigned char c : text) {
        if (!std::isdigit(c)) {
            return false;
        }
    }
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < low || value > high) {
        return false;
    }
    *out = value;
    return true;
}

// Uses the default stream format: up to six significant digits and no trailing zeros, so 2.50 is
// written as 2.5.
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    // create_directories() returns false for a directory that is already there, so the error code
    // is what tells a failure.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        return false;
    }
    // Binary mode keeps PNG bytes intact on platforms that translate line ends in text files.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// --- layouts --------------------------------------------------------------------

struct Timeline {
    std::string name;
    double length = 0.0;
    bool loop = false;
    std::vector<std::string> callbacks;  // written elements
};

// One member node and the nodes below it, in the order they were listed.
struct Member {
    std::string step;  // a tag or a member name
    std::string className;
    std::vector<Member> children;
};

// Compares the exact spelling of the step. The pointer leads into the vector, so it lasts only
// until that vector grows.
Member* findChild(std::vector<Member>& nodes, const std::string& step) {
    for (Member& node : nodes) {
        if (node.step == step) {
            return &node;
        }
    }
    return nullptr;
}

// The steps a path step stands for: a tag, each tag of a run, or a name.
bool expandStep(const std::string& step, std::vector<std::string>* out) {
    long tag = 0;
    // Tested first, as a tag is all digits. A number too long for whole() falls through and fails
    // as an identifier because of its leading digit.
    if (whole(step, 0, 99999999, &tag)) {
        out->push_back(step);
        return true;
    }
    // identifier() allows no dash, so a step holding one can only be a run. The span test admits
    // "1-64" (63 < 64) and refuses "1-65"; "5-5" is a run of one tag.
    const size_t dash = step.find('-');
    if (dash != std::string::npos) {
        long first = 0;
        long last = 0;
        if (!whole(step.substr(0, dash), 0, 99999999, &first) ||
            !whole(step.substr(dash + 1), 0, 99999999, &last) || last < first || last - first >= kMaxRun) {
            return false;
        }
        for (long t = first; t <= last; ++t) {
            out->push_back(std::to_string(t));
        }
        return true;
    }
    if (!identifier(step)) {
        return false;
    }
    out->push_back(step);
    return true;
}

// Adds the nodes of one path under every parent the earlier steps name.
bool addMember(std::vector<Member>& roots, const std::vector<std::string>& steps, size_t at,
               const std::string& className, std::string* error) {
    // Each call handles the step at index at and recurses into the children for the next one. With
    // "1-2/5" the first level yields tags 1 and 2, and each gets its own node 5; both parents must
    // come from earlier items.
    std::vector<std::string> expanded;
    if (!expandStep(steps[at], &expanded)) {
        *error = "member step \"" + steps[at] + "\" is neither a tag, a run of tags nor a name";
        return false;
    }
    for (const std::string& step : expanded) {
        Member* node = findChild(roots, step);
        // Only the last step creates a node; a sibling with the same step is an error, not a
        // merge.
        if (at + 1 == steps.size()) {
            if (node != nullptr) {
                *error = "member \"" + step + "\" listed twice";
                return false;
            }
            roots.push_back(Member{step, className, {}});
            continue;
        }
        if (node == nullptr) {
            *error = "member step \"" + step + "\" has no node listed before it";
            return false;
        }
        // node stays valid through the recursion: deeper calls grow node->children, while roots
        // grows only on the last step, where node is no longer used.
        if (!addMember(node->children, steps, at + 1, className, error)) {
            return false;
        }
    }
    return true;
}

// depth counts indents of two spaces, and layoutText() starts at 2, one level below the root node.
// Steps and classes go in unescaped, which works because expandStep() and readMembers() let only
// digits, letters and underscores through.
void writeMembers(const std::vector<Member>& nodes, int depth, std::string* out) {
    for (const Member& node : nodes) {
        out->append(static_cast<size_t>(depth) * 2, ' ');
        out->append("<node class=\"" + node.className + "\"");
        long tag = 0;
        // Same test and range as in expandStep(), so a step taken as a tag there is written as a
        // tag here.
        if (whole(node.step, 0, 99999999, &tag)) {
            out->append(" tag=\"" + node.step + "\"");
        } else {
            out->append(" memberName=\"" + node.step + "\"");
        }
        if (node.children.empty()) {
            out->append("/>\n");
            continue;
        }
        out->append(">\n");
        writeMembers(node.children, depth + 1, out);
        out->append(static_cast<size_t>(depth) * 2, ' ');
        out->append("</node>\n");
    }
}

// --- pictures ---------------------------------------------------------------------

// One frame's cell drawn as the sample set's placeholder of its kind (the
// kind read from the frame's name): its tint inside and its border round it,
// so a picture of a screen shows where each piece lies and what it is. A
// font's glyphs are white outlines, clear inside, so a label's colour tints
// them and its characters stay apart.
void drawCell(std::vector<uint8_t>& pixels, size_t sheetWidth, size_t left, size_t side,
              const std::string& frame, bool glyph) {
    static const uint8_t kWhite[4] = {255, 255, 255, 255};
    static const uint8_t kClear[4] = {0, 0, 0, 0};
    const sampleassets::Tint& tint =
        sampleassets::tintOf(sampleassets::kindOf(frame, "", "", "", "", static_cast<unsigned>(side)));
    const uint8_t* border = glyph ? kWhite : tint.border;
    const uint8_t* fill = glyph ? kClear : tint.fill;
    // Small cells get a thinner border to leave room for the fill: side 4 has 2 by 2 pixels
    // inside, side 8 has 4 by 4. A side of 1 or 2 is all border.
    const size_t edge = side < 8 ? 1 : 2;
    for (size_t y = 0; y < side; ++y) {
        for (size_t x = 0; x < side; ++x) {
            const bool onEdge = x < edge || y < edge || x >= side - edge || y >= side - edge;
            const uint8_t* rgba = onEdge ? border : fill;
            // Rows span the whole sheet, not the cell. In a sheet 64 wide, pixel x 3, y 1 of the
            // cell at left 32 has index 1 * 64 + 32 + 3 = 99 and starts at byte 396.
            std::copy(rgba, rgba + 4,
                      pixels.begin() + static_cast<std::ptrdiff_t>((y * sheetWidth + left + x) * 4));
        }
    }
}

// The sheet of `cells` square cells of `side` pixels, left to right, each
// named by `names` (a picture without frames is one cell of its own name).
std::string pngOf(const std::vector<std::string>& names, size_t cells, size_t side, bool glyphs) {
    const size_t width = cells * side;
    std::vector<uint8_t> pixels(width * side * 4, 0);
    for (size_t i = 0; i < cells; ++i) {
        // The index is clamped because a font passes one name, its file, for many glyph cells.
        // names must hold at least one entry, or the subtraction wraps.
        drawCell(pixels, width, i * side, side, names[std::min(i, names.size() - 1)], glyphs);
    }
    engine::Image* image = new engine::Image();
    std::string png;
    if (!image->initWithRawData(pixels.data(), static_cast<unsigned>(width), static_cast<unsigned>(side)) ||
        !image->encodePng(&png)) {
        // writePicture() takes an empty result as failure. Clearing instead of returning here lets
        // release() run in both cases.
        png.clear();
    }
    image->release();
    return png;
}

// The x values must match where pngOf() drew the cells: with cell 32, the third frame has x 64.
// The original size equals the cell because nothing is trimmed off. Frame names become keys
// without escaping, so they must have passed plainName().
std::string frameList(const std::vector<std::string>& frames, long cell, const std::string& texture) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  "
        "<key>frames</key>\n  <dict>\n";
    const std::string side = std::to_string(cell);
    for (size_t i = 0; i < frames.size(); ++i) {
        text += "    <key>" + frames[i] + "</key>\n    <dict>";
        text += "<key>x</key><integer>" + std::to_string(static_cast<long>(i) * cell) + "</integer>";
        text += "<key>y</key><integer>0</integer>";
        text += "<key>width</key><integer>" + side + "</integer>";
        text += "<key>height</key><integer>" + side + "</integer>";
        text += "<key>originalWidth</key><integer>" + side + "</integer>";
        text += "<key>originalHeight</key><integer>" + side + "</integer>";
        text += "</dict>\n";
    }
    text +=
        "  </dict>\n  <key>metadata</key>\n  <dict><key>format</key><integer>0</integer>"
        "<key>textureFileName</key><string>" +
        texture + "</string></dict>\n</dict>\n</plist>\n";
    return text;
}

// Describes the glyphs side by side, as pngOf() draws them. For "AB" and cell 16, scaleW is 32 and
// B is written as id 66 with x 16. The ids are byte values, which suffices since writePicture()
// admits only ASCII characters.
std::string fontText(const std::string& characters, long cell, const std::string& page) {
    const std::string side = std::to_string(cell);
    std::string text = "info face=\"fixture\" size=" + side + "\n";
    text += "common lineHeight=" + side + " base=" + side +
            " scaleW=" + std::to_string(cell * static_cast<long>(characters.size())) + " scaleH=" + side +
            " pages=1\n";
    text += "page id=0 file=\"" + page + "\"\n";
    text += "chars count=" + std::to_string(characters.size()) + "\n";
    for (size_t i = 0; i < characters.size(); ++i) {
        text += "char id=" + std::to_string(static_cast<unsigned char>(characters[i])) +
                " x=" + std::to_string(static_cast<long>(i) * cell) + " y=0 width=" + side +
                " height=" + side + " xoffset=0 yoffset=0 xadvance=" + side + " page=0\n";
    }
    return text;
}

// Finishes its checks and the encoding before the first write, so a row rejected by them leaves no
// file. A failed write can still leave behind a file written just before it, such as the sheet of
// a font.
std::string writePicture(const std::vector<std::string>& columns, const std::filesystem::path& directory) {
    if (columns.size() != 3) {
        return "a picture row has three columns: file | cell | frames";
    }
    const std::string& file = columns[0];
    if (!safePath(file)) {
        return "picture \"" + file + "\" is not a plain relative path";
    }
    long cell = 0;
    if (!whole(columns[1], 1, kMaxCell, &cell)) {
        return "cell \"" + columns[1] + "\" is not a side of 1 to " + std::to_string(kMaxCell) + " pixels";
    }
    const std::vector<std::string> frames = words(columns[2]);
    const std::filesystem::path path = directory / file;
    const bool font = path.extension() == ".fnt";
    // For a font this is the number of characters in its single word; no word or several words
    // give 0 and the error below. For a picture it is the number of frames, where 0 is valid and
    // means one plain cell.
    const size_t count = font ? (frames.size() == 1 ? frames[0].size() : 0) : frames.size();
    if (font && count == 0) {
        return "a font row names its characters as one word";
    }
    // Ten frames with cell 256 need a sheet 2560 pixels wide. The check comes before pngOf()
    // allocates that sheet.
    if (static_cast<long>(std::max<size_t>(count, 1)) * cell > static_cast<long>(engine::Image::MAX_SIDE)) {
        return "picture \"" + file + "\" would be wider than " + std::to_string(engine::Image::MAX_SIDE);
    }
    std::set<std::string> seen;
    for (const std::string& frame : frames) {
        // A frame name becomes a key of the frame list, so it must need no escaping and be unique.
        // A font skips this, as its word is a set of characters that may hold any printable sign.
        if (!font && (!plainName(frame) || !seen.insert(frame).second)) {
            return "frame \"" + frame + "\" is not a plain name or is listed twice";
        }
    }
    if (font) {
        for (unsigned char c : frames[0]) {
            // The set is still empty here, since the loop above inserts nothing for a font; it now
            // holds single characters, so "ABA" is refused at the second A.
            if (c < 0x21 || c > 0x7e || !seen.insert(std::string(1, static_cast<char>(c))).second) {
                return "font characters are printable ASCII, each once";
            }
        }
    }
    // Gives pngOf() at least one name in each case, as it requires.
    const std::vector<std::string> names = font || frames.empty() ? std::vector<std::string>{file} : frames;
    const std::string png = pngOf(names, std::max<size_t>(count, 1), static_cast<size_t>(cell), font);
    if (png.empty()) {
        return "picture \"" + file + "\" cannot be encoded";
    }
    if (font) {
        // "ui/a.fnt" gets its sheet as ui/a.png. The description names that sheet without a
        // directory, since both files lie side by side.
        std::filesystem::path page = path;
        page.replace_extension(".png");
        if (!writeFile(page, png) || !writeFile(path, fontText(frames[0], cell, page.filename().string()))) {
            return "font \"" + file + "\" cannot be written";
        }
        return std::string();
    }
    if (!writeFile(path, png)) {
        return "picture \"" + file + "\" cannot be written";
    }
    if (!frames.empty()) {
        std::filesystem::path list = path;
        list.replace_extension(".plist");
        if (!writeFile(list, frameList(frames, cell, path.filename().string()))) {
            return "frame list of \"" + file + "\" cannot be written";
        }
    }
    return std::string();
}

// Calls `row` with the columns of every row; the first error, prefixed with
// the table's name and line, ends the walk.
template <class Row>
std::string walk(const std::string& tablePath, Row row) {
    std::ifstream table(tablePath);
    if (!table) {
        return tablePath + ": cannot be read";
    }
    std::string line;
    int number = 0;
    int rows = 0;
    while (std::getline(table, line)) {
        // Counts blank and comment lines too, so the reported number matches the line in the file.
        // rows counts data lines only, and a table with none is an error.
        ++number;
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        ++rows;
        // The callback returns an empty string for success. Files written for earlier rows stay
        // when a later row fails.
        const std::string error = row(split(text, '|'));
        if (!error.empty()) {
            return tablePath + ":" + std::to_string(number) + ": " + error;
        }
    }
    return rows == 0 ? tablePath + ": no rows" : std::string();
}

// The timelines column: NAME LENGTH [auto] [loop], comma-separated; the first
// marked auto plays on load.
bool readTimelines(const std::string& column, std::vector<Timeline>& timelines, int& autoPlay,
                   std::string* error) {
    // A trailing comma makes split() return an empty last item, which then fails for want of
    // words.
    for (const std::string& item : split(column, ',')) {
        const std::vector<std::string> parts = words(item);
        Timeline timeline;
        if (parts.size() < 2 || !plainName(parts[0]) || !seconds(parts[1], &timeline.length)) {
            *error = "timeline \"" + item + "\" is not NAME LENGTH [auto] [loop]";
            return false;
        }
        timeline.name = parts[0];
        for (size_t i = 2; i < parts.size(); ++i) {
            if (parts[i] == "auto" && autoPlay < 0) {
                // This is the index the timeline gets when it is pushed below. A later auto is
                // accepted and changes nothing.
                autoPlay = static_cast<int>(timelines.size());
            } else if (parts[i] == "loop") {
                timeline.loop = true;
            } else if (parts[i] != "auto") {
                *error = "timeline \"" + item + "\": unknown flag \"" + parts[i] + "\"";
                return false;
            }
        }
        for (const Timeline& other : timelines) {
            if (other.name == timeline.name) {
                *error = "timeline \"" + timeline.name + "\" listed twice";
                return false;
            }
        }
        timelines.push_back(timeline);
    }
    return true;
}

// The key frames column: TIMELINE TIME SELECTOR, each a callback of its
// timeline.
bool readKeyFrames(const std::string& column, std::vector<Timeline>& timelines, std::string* error) {
    for (const std::string& item : split(column, ',')) {
        const std::vector<std::string> parts = words(item);
        double time = 0.0;
        if (parts.size() != 3 || !seconds(parts[1], &time) || !identifier(parts[2])) {
            *error = "key frame \"" + item + "\" is not TIMELINE TIME SELECTOR";
            return false;
        }
        // The timelines must have been read before this. Their names are unique by then, so the
        // scan finds at most one owner although it does not stop at the first match.
        Timeline* owner = nullptr;
        for (Timeline& timeline : timelines) {
            if (timeline.name == parts[0]) {
                owner = &timeline;
            }
        }
        // The end counts as inside: time 1.5 fits a timeline of length 1.5.
        if (owner == nullptr || time > owner->length) {
            *error = "key frame \"" + item + "\" is not within a timeline of the row";
            return false;
        }
        // Stored as finished XML, indented for its place inside a sequence. Callbacks keep the
        // order of the table and are not sorted by time.
        owner->callbacks.push_back("    <callback time=\"" + number(time) + "\" selector=\"" + parts[2] +
                                   "\" target=\"root\"/>\n");
    }
    return true;
}

// The members column: PATH CLASS, each node on the path made once.
bool readMembers(const std::string& column, std::vector<Member>& members, std::string* error) {
    for (const std::string& item : split(column, ',')) {
        const std::vector<std::string> parts = words(item);
        if (parts.size() != 2 || !identifier(parts[1])) {
            *error = "member \"" + item + "\" is not PATH CLASS";
            return false;
        }
        // parts[0] is a word and so not empty, which guarantees addMember() the first step it
        // reads without a check.
        const std::vector<std::string> steps = split(parts[0], '/');
        // addMember() reports on a single step, so the whole item is put in front of its message.
        // Nodes added before the failure stay in members, which layoutText() then drops.
        if (!addMember(members, steps, 0, parts[1], error)) {
            *error = "member \"" + item + "\": " + *error;
            return false;
        }
    }
    return true;
}

}  // namespace

// The last three columns may be empty but must be present: "name | Root | | |" splits into five.
// Text is built only after the row has passed its checks, and success clears error.
std::string layoutText(const std::vector<std::string>& columns, std::string* error) {
    if (columns.size() != 5) {
        *error = "a layout row has five columns: name | root class | timelines | key frames | members";
        return std::string();
    }
    if (!plainName(columns[0])) {
        *error = "layout name \"" + columns[0] + "\" is not a plain file name";
        return std::string();
    }
    if (!identifier(columns[1])) {
        *error = "root class \"" + columns[1] + "\" is not a class name";
        return std::string();
    }
    std::vector<Timeline> timelines;
    int autoPlay = -1;
    std::vector<Member> members;
    // The order matters, as key frames look up the timelines read just before. The chain stops at
    // the first failure, so its message is not overwritten, and an empty column skips its reader.
    if ((!columns[2].empty() && !readTimelines(columns[2], timelines, autoPlay, error)) ||
        (!columns[3].empty() && !readKeyFrames(columns[3], timelines, error)) ||
        (!columns[4].empty() && !readMembers(columns[4], members, error))) {
        return std::string();
    }

    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout>\n";
    for (size_t i = 0; i < timelines.size(); ++i) {
        const Timeline& timeline = timelines[i];
        text += "  <sequence name=\"" + timeline.name + "\" duration=\"" + number(timeline.length) + "\"";
        if (static_cast<int>(i) == autoPlay) {
            text += " autoPlay=\"true\"";
        }
        if (timeline.loop) {
            // A loop is expressed as a sequence chained to itself.
            text += " chainedTo=\"" + timeline.name + "\"";
        }
        if (timeline.callbacks.empty()) {
            text += "/>\n";
            continue;
        }
        text += ">\n";
        for (const std::string& callback : timeline.callbacks) {
            text += callback;
        }
        text += "  </sequence>\n";
    }
    text += "  <node class=\"CCNode\" customClass=\"" + columns[1] + "\"";
    if (members.empty()) {
        text += "/>\n";
    } else {
        text += ">\n";
        writeMembers(members, 2, &text);
        text += "  </node>\n";
    }
    text += "</layout>\n";
    error->clear();
    return text;
}

// Repeats are looked for after layoutText() has accepted the row, which proves that columns[0]
// exists, and before the write, so a second row of the same name cannot overwrite the first one's
// file.
std::string writeLayoutTable(const std::string& tablePath, const std::string& directory) {
    std::set<std::string> names;
    return walk(tablePath, [&](const std::vector<std::string>& columns) -> std::string {
        std::string error;
        const std::string text = layoutText(columns, &error);
        if (text.empty()) {
            return error;
        }
        if (!names.insert(columns[0]).second) {
            return "layout \"" + columns[0] + "\" listed twice";
        }
        const std::filesystem::path file =
            std::filesystem::path(directory) / "layout" / (columns[0] + ".ccbi");
        return writeFile(file, text) ? std::string() : "layout \"" + columns[0] + "\" cannot be written";
    });
}

// files lives outside the callback so that it remembers the rows already seen. The file column is
// compared as spelled, before writePicture() checks the row, so a repeated name is reported as
// such even if the row has other errors.
std::string writePictureTable(const std::string& tablePath, const std::string& directory) {
    std::set<std::string> files;
    return walk(tablePath, [&](const std::vector<std::string>& columns) -> std::string {
        if (!columns.empty() && !files.insert(columns[0]).second) {
            return "picture \"" + columns[0] + "\" listed twice";
        }
        return writePicture(columns, std::filesystem::path(directory));
    });
}

}  // namespace layoutfixture
