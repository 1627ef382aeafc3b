#pragma once
// Fixture layouts and pictures written from readable tables, so that tests
// keep no binary files and every layout they read is one row of one table.
//
// A layout table has one row per layout, five columns split by '|':
//   name | root class | timelines | key frames | members
//   - timelines: "NAME LENGTH [auto] [loop]", split by ','; "auto" plays it
//     when the file is read (the first one marked wins), "loop" chains it to
//     itself;
//   - key frames: "TIMELINE TIME SELECTOR", split by ','; the root resolves
//     the selector;
//   - members: "PATH CLASS", split by ','. A path is steps split by '/', each
//     a tag ("3"), a run of tags ("1-5": one node per tag) or a member name
//     ("defaultSprite"); every step but the last must have been listed
//     before. The class is a base class of the layout reader ("CCNode",
//     "CCSprite", "CCLabelBMFont", ...).
// The root is a "CCNode" of the root class. Blank lines and lines starting
// with '#' are skipped.
//
// A picture table has one row per picture, three columns split by '|':
//   file | cell | frames
//   - file: the picture's name under the directory (any extension; the bytes
//     are PNG), or a bitmap font ("NAME.fnt", its page "NAME.png" beside it);
//   - cell: the side of one frame's square, in pixels;
//   - frames: frame names split by blanks, laid out left to right; a frame
//     list of them ("NAME.plist" beside the picture) is written when there is
//     one. For a font: one word of the characters it holds.
// Every frame is drawn as the sample set's placeholder of its kind (the tint
// and border tools/sampleassets gives a frame of that name: background,
// button, icon or bar), a picture without frames as one of its own name; a
// font's characters are white outlines, clear inside.
#include <string>
#include <vector>

namespace layoutfixture {

// The error of the first row that cannot be written ("FILE:LINE: why"), or
// empty when every row was written under the directory (layouts go to
// DIRECTORY/layout/NAME.ccbi).
std::string writeLayoutTable(const std::string& tablePath, const std::string& directory);
std::string writePictureTable(const std::string& tablePath, const std::string& directory);

// The text of one layout row (its five columns), or empty with the reason in
// `error`.
std::string layoutText(const std::vector<std::string>& columns, std::string* error);

}  // namespace layoutfixture
