#pragma once
// The host's pictures of the screen: PNG files of the frame in one folder
// and, when asked, the contact sheet "index.html" beside them, plain HTML
// without script that shows each picture under the step that took it,
// rewritten after every picture so that a run that stops half-way still
// leaves one. File names come from the command script: only plain names are
// taken (no folder, no ".."), and every file is opened without following a
// link, so nothing is written outside the folder.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Image;
}

namespace host {

class ScreenShots {
  public:
    static constexpr const char* kSheet = "index.html";

    // The folder (made when the first picture is written; empty: the working
    // directory); `sheet`: keep the contact sheet there.
    ScreenShots(std::string folder, bool sheet) : m_folder(std::move(folder)), m_sheet(sheet) {}

    // Writes the picture as PNG to FILE in the folder and lists it on the
    // sheet with the caption (a second picture of the same name replaces the
    // first). False, with why, when it cannot.
    bool write(const engine::Image& picture, const std::string& file, const std::string& caption,
               std::string* error);

    // The file name of the picture a step takes: its number and what it
    // names, "003-scene-LoginScene.png"; characters other than letters,
    // digits, '-' and '_' in the name become '_'.
    static std::string fileFor(size_t step, const std::string& verb, const std::string& name);
    // A name that stays in its folder: no '/' or '\', not "." or "..", no
    // control characters, not empty, at most 255 bytes.
    static bool isPlainName(const std::string& name);
    // Text made safe for HTML text and attribute values.
    static std::string escape(const std::string& text);
    // The sheet's text for the pictures (file, caption) in order.
    static std::string sheet(const std::vector<std::pair<std::string, std::string>>& pictures);

    // Where a picture of that name goes.
    std::string pathOf(const std::string& file) const;

  private:
    std::string m_folder;
    bool m_sheet;
    bool m_made = false;
    std::vector<std::pair<std::string, std::string>> m_pictures;  // file, caption
};

}  // namespace host
