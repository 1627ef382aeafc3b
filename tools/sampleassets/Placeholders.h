#pragma once
// Placeholder art for the sample set: every sprite frame and image the
// layouts name that the set does not hold gets a flat box of the frame's size
// (the size the naming node gives it, else its kind's), filled with its
// kind's tint and framed by its kind's border, so a picture of a screen shows
// where its pieces are. The boxes go into one frame sheet,
// "images/placeholders.png", with its frame list under
// "sceneplist/images/placeholders.plist", where the frame index finds a frame
// by name; art the set has (a file of that name under the data folder, or a
// frame of any of its frame lists) is never replaced. The frames the code
// names (not the layouts) come from a list file of names with kind and size.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sampleassets {

enum class Kind { Background, Button, Icon, Bar };

// What a kind is drawn with: its fill (translucent, so what lies under a box
// still shows) and its opaque border.
struct Tint {
    uint8_t fill[4];
    uint8_t border[4];
};
const Tint& tintOf(Kind kind);
const char* nameOf(Kind kind);

// The sheet every box goes to unless its list names another.
inline const char* const kMainSheet = "placeholders";

struct Wanted {
    std::string name;
    Kind kind = Kind::Icon;
    unsigned width = 0;
    unsigned height = 0;
    bool sized = false;  // the size is the naming node's (or the list's), not the kind's
    // The sheet the box goes to: kMainSheet, or a sheet of its own that a
    // test may replace with its own art under the same name.
    std::string sheet = kMainSheet;
};

// The frame a node names and what it is: the kind from the name first
// ("bg", "btn", "icon", "bar" and their usual spellings), then from the
// node (a button's or menu item's frame, a bar's, a sprite at least 300
// points wide a background); the size from the node's preferred or content
// size, else the kind's own.
Kind kindOf(const std::string& frame, const std::string& attribute, const std::string& nodeClass,
            const std::string& customClass, const std::string& memberName, unsigned width);

// The frames a layout file's text names (each once, in the order they
// appear): the first naming node gives the kind, the first one with a size
// gives the size (else the kind's).
std::vector<Wanted> framesOfLayout(const std::string& text);

// The frames of a list file's text: one a line, "KIND WIDTH HEIGHT NAME"
// (kind "background", "button", "icon" or "bar"; sides 1..kMaxSide; NAME a
// frame name), blank lines and lines starting '#' skipped. A line
// "sheet SHEET" (1 to 64 of a-z, 0-9 and '_') puts the frames after it into
// that sheet, until the next such line; before the first, kMainSheet. A bad
// line, a name listed twice or more than 10,000 frames fail the read,
// `error` saying "FILE:LINE: why".
bool readFrameList(const std::string& text, const std::string& fileName, std::vector<Wanted>* out,
                   std::string* error);

// A frame name that may be written: relative, no "..", no control
// characters or '\\', at most 255 bytes, ending ".png" or ".jpg".
bool isFrameName(const std::string& name);

// The names a data folder already holds: every frame of the frame lists
// under sceneplist/, and (asked per name) files under the folder.
std::set<std::string> framesOfLists(const std::string& dataDir);

struct Sheet {
    std::vector<Wanted> frames;                         // placed, in order
    std::vector<std::pair<unsigned, unsigned>> places;  // each frame's top-left in the sheet
    unsigned width = 0;
    unsigned height = 0;
};
// Packs the frames, the tallest first, in rows of at most kSheetWidth
// pixels; sides are clamped to 4..kMaxSide. Frames that do not fit under the
// sheet's height limit are left out (the summary counts them).
static constexpr unsigned kSheetWidth = 2048;
static constexpr unsigned kMaxSide = 1024;
static constexpr unsigned kMaxSheetHeight = 8192;
Sheet pack(const std::vector<Wanted>& frames);
// The sheet's RGBA pixels (top row first): each box filled with its tint and
// bordered (2 pixels; 1 on a side under 8).
std::vector<uint8_t> drawSheet(const Sheet& sheet);
// The frame list of the sheet, for the texture "NAME.png" beside it; its
// metadata marks it as this step's, so a later run knows it holds no art.
std::string frameList(const Sheet& sheet, const std::string& name = kMainSheet);
// Whether a frame list's text is one this step wrote.
bool isPlaceholderList(const std::string& text);

// The whole step over a data folder: reads every layout under layout/ and,
// when `listFile` is given, the frames it lists (the code's, and the
// layouts' whose size is not their node's: the list's kind and size stand
// over a layout's), keeps the frames the folder lacks
// and writes each sheet, "images/SHEET.png", and its list,
// "sceneplist/images/SHEET.plist". A sheet whose list the folder holds and
// this step did not write is refused. Returns false with why when it cannot;
// `summary` says what it wrote.
bool writePlaceholders(const std::string& dataDir, std::string* summary, std::string* error,
                       const std::string& listFile = std::string());

}  // namespace sampleassets
