/*
 * Turns a frame into a PNG on disk and keeps an HTML page of the pictures taken so far. The write
 * method runs the chain: it checks the name, makes the folder once, encodes, writes the file, then
 * records the caption and rebuilds the whole page from the recorded list. That list lives in
 * memory alone, so a new object starts its page afresh.
 */
#include "ScreenShots.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/textures/Image.h"

namespace host {
namespace {

// Writes the bytes to the path, never through a link planted there.
bool writeFile(const std::string& path, const std::string& bytes, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // One call may take fewer bytes than asked, so the loop goes on from done: with 10 bytes and a
    // first call taking 6, the second starts at offset 6 with 4 left. Empty input skips the loop
    // and leaves an empty file.
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A return of zero counts as a failure, since repeating the call could loop forever.
        ok = n > 0;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    // The close stands first in the test so that the descriptor is released after a failed write
    // too.
    if (::close(fd) != 0 || !ok) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

// A file name as a relative URL: bytes other than letters, digits and "-._" percent-encoded.
std::string urlOf(const std::string& file) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up non-negative, as isalnum and the index into kHex
    // need. A space (0x20) becomes "%20".
    for (unsigned char c : file) {
        if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool ScreenShots::write(const engine::Image& picture, const std::string& file, const std::string& caption,
                        std::string* error) {
    if (!isPlainName(file)) {
        *error = "the picture name '" + file + "' is not a plain file name";
        return false;
    }
    if (!m_made && !m_folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_folder, ec);
        if (ec) {
            *error = "cannot make the pictures folder " + m_folder + ": " + ec.message();
            return false;
        }
        // Set only on success, so a folder that could not be made is tried again with the next
        // picture.
        m_made = true;
    }
    std::string png;
    // Encoding comes before the file is opened, so a failure here leaves an earlier picture of
    // that name untouched.
    if (!picture.encodePng(&png)) {
        *error = "the picture " + file + " could not be encoded";
        return false;
    }
    if (!writeFile(pathOf(file), png, error)) {
        return false;
    }
    if (!m_sheet) {
        return true;
    }
    auto same =
        std::find_if(m_pictures.begin(), m_pictures.end(),
                     [&file](const std::pair<std::string, std::string>& p) { return p.first == file; });
    // A repeated name keeps its place on the page and takes the new caption.
    if (same != m_pictures.end()) {
        same->second = caption;
    } else {
        m_pictures.emplace_back(file, caption);
    }
    return writeFile(pathOf(kSheet), sheet(m_pictures), error);
}

std::string ScreenShots::pathOf(const std::string& file) const {
    return m_folder.empty() || m_folder.back() == '/' ? m_folder + file : m_folder + "/" + file;
}

std::string ScreenShots::fileFor(size_t step, const std::string& verb, const std::string& name) {
    char number[32];
    std::snprintf(number, sizeof number, "%03zu", step);
    std::string safe;
    // Works on bytes, at most the first 100, so a three-byte UTF-8 character turns into three
    // underscores.
    for (unsigned char c : name.substr(0, 100)) {
        safe += std::isalnum(c) != 0 || c == '-' || c == '_' ? static_cast<char>(c) : '_';
    }
    return std::string(number) + "-" + verb + "-" + safe + ".png";
}

bool ScreenShots::isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") {
        return false;
    }
    // Without the cast, UTF-8 bytes would be negative where char is signed and would be refused as
    // control characters.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

std::string ScreenShots::escape(const std::string& text) {
    std::string out;
    // A single pass over the input, so the '&' of an entity just added is not escaped again.
    for (char c : text) {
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
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string ScreenShots::sheet(const std::vector<std::pair<std::string, std::string>>& pictures) {
    std::string html =
        "<!DOCTYPE html>\n"
        "<html lang=\"en\">\n"
        "<head><meta charset=\"utf-8\"><title>Pictures of the screens</title></head>\n"
        "<body>\n"
        "<h1>Pictures of the screens</h1>\n";
    for (const auto& picture : pictures) {
        const std::string url = escape(urlOf(picture.first));
        const std::string caption = escape(picture.second);
        html += "<figure style=\"display:inline-block\"><a href=\"" + url + "\"><img src=\"" + url +
                "\" width=\"240\" alt=\"" + caption + "\"></a><figcaption>" + caption +
                "</figcaption></figure>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace host
