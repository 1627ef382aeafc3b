#include "PublisherSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Trace.h"

#ifndef ZOV_PLATFORM_APP_ID
#define ZOV_PLATFORM_APP_ID ""
#endif
#ifndef ZOV_CHAT_APP_ID
#define ZOV_CHAT_APP_ID ""
#endif
#ifndef ZOV_PAY_ITEM_CODE
#define ZOV_PAY_ITEM_CODE ""
#endif
#ifndef ZOV_PAY_ITEM_COMPOUND_CODE
#define ZOV_PAY_ITEM_COMPOUND_CODE ""
#endif
#ifndef ZOV_MONTHLY_GIFT_NAME
#define ZOV_MONTHLY_GIFT_NAME ""
#endif
#ifndef ZOV_GAME_CENTER_URL
#define ZOV_GAME_CENTER_URL ""
#endif
#ifndef ZOV_FORUM_URL
#define ZOV_FORUM_URL ""
#endif
#ifndef ZOV_FORUM_BOARD_ID
#define ZOV_FORUM_BOARD_ID ""
#endif
#ifndef ZOV_CLUB_URL
#define ZOV_CLUB_URL ""
#endif
#ifndef ZOV_CLUB_GAME_ID
#define ZOV_CLUB_GAME_ID ""
#endif

namespace app {

namespace {

PublisherSettings& settings() {
    static PublisherSettings s;
    return s;
}

// A key file is a few short lines: anything longer is not one.
constexpr size_t kMaxLine = 256;
constexpr size_t kMaxLines = 16;
constexpr size_t kMaxFile = kMaxLine * kMaxLines;

}  // namespace

const PublisherSettings& publisherSettings() {
    return settings();
}

void setPublisherSettings(const PublisherSettings& s) {
    settings() = s;
}

bool parsePublisherKeys(const std::string& text, PublisherSettings* out) {
    out->platformAppKey.clear();
    out->chatAppKey.clear();
    if (text.size() > kMaxFile) {
        return false;
    }
    std::string platformKey;
    std::string chatKey;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() > kMaxLine) {
            return false;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, eq);
        if (key == "platform_app_key") {
            platformKey = line.substr(eq + 1);
        } else if (key == "chat_app_key") {
            chatKey = line.substr(eq + 1);
        }
    }
    out->platformAppKey = platformKey;
    out->chatAppKey = chatKey;
    return true;
}

bool loadPublisherSettings(const std::string& keyFilePath) {
    PublisherSettings s;
    s.platformAppId = ZOV_PLATFORM_APP_ID;
    s.chatAppId = ZOV_CHAT_APP_ID;
    s.offerId = s.platformAppId;  // the offer id is the platform app id
    s.payItemCode = ZOV_PAY_ITEM_CODE;
    s.payItemCompoundCode = ZOV_PAY_ITEM_COMPOUND_CODE;
    s.monthlyGiftName = ZOV_MONTHLY_GIFT_NAME;
    s.gameCenterUrl = ZOV_GAME_CENTER_URL;
    s.forumUrl = ZOV_FORUM_URL;
    s.forumBoardId = ZOV_FORUM_BOARD_ID;
    s.clubUrl = ZOV_CLUB_URL;
    s.clubGameId = ZOV_CLUB_GAME_ID;

    bool read = false;
    const int fd = ::open(keyFilePath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // The keys are secrets: a file others may read is narrowed, as the
        // protected store does with its key. The line names the file, never
        // what it holds.
        if ((st.st_mode & 077) != 0) {
            TRACE("publisher settings: key file %s had mode %03o, open to others; narrowed to 0600",
                  keyFilePath.c_str(), static_cast<unsigned>(st.st_mode & 0777));
            ::fchmod(fd, 0600);
        }
        if (st.st_size <= static_cast<off_t>(kMaxFile)) {
            std::string text(static_cast<size_t>(st.st_size), '\0');
            size_t done = 0;
            while (done < text.size()) {
                const ssize_t n = ::read(fd, &text[done], text.size() - done);
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    break;
                }
                done += static_cast<size_t>(n);
            }
            read = done == text.size() && parsePublisherKeys(text, &s);
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    settings() = s;
    return read;
}

}  // namespace app
