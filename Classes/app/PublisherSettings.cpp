/*
 * Holds one process-wide set of publisher settings, made of values fixed at build time plus two
 * app keys read from a small text file. Loading builds a fresh set and then replaces the shared
 * one whole, so values from an earlier load or `setPublisherSettings` do not survive it.
 */
#include "PublisherSettings.h"

#include <fstream>

#ifndef ZOV_PLATFORM_APP_ID
// Each value can be defined by the build; without a definition it is empty and the code still
// compiles.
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

namespace app {

namespace {

PublisherSettings& settings() {
    static PublisherSettings s;
    return s;
}

// A key file is a few short lines: anything longer is not one.
constexpr size_t kMaxLine = 256;
constexpr int kMaxLines = 16;

}  // namespace

const PublisherSettings& publisherSettings() {
    return settings();
}

void setPublisherSettings(const PublisherSettings& s) {
    settings() = s;
}

bool loadPublisherSettings(const std::string& keyFilePath) {
    PublisherSettings s;
    s.platformAppId = ZOV_PLATFORM_APP_ID;
    s.chatAppId = ZOV_CHAT_APP_ID;
    s.offerId = s.platformAppId;  // the offer id is the platform app id
    s.payItemCode = ZOV_PAY_ITEM_CODE;
    s.payItemCompoundCode = ZOV_PAY_ITEM_COMPOUND_CODE;
    s.monthlyGiftName = ZOV_MONTHLY_GIFT_NAME;

    bool read = false;
    // Opening at the end makes `tellg` give the file size, which is checked against 256 * 16 =
    // 4096 bytes before any line is read.
    std::ifstream in(keyFilePath, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (in && size >= 0 && size <= static_cast<std::streamoff>(kMaxLine * kMaxLines)) {
        in.seekg(0);
        read = true;
        std::string line;
        for (int n = 0; n < kMaxLines && std::getline(in, line); ++n) {
            // One overlong line rejects the whole file: the result turns false and keys already
            // taken from earlier lines are cleared below.
            if (line.size() > kMaxLine) {
                read = false;
                break;
            }
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // Only the first `=` splits, so `chat_app_key=a=b` gives the value `a=b`. Spaces are
            // kept, and lines without `=` or with other names are skipped.
            const size_t eq = line.find('=');
            if (eq == std::string::npos) {
                continue;
            }
            const std::string key = line.substr(0, eq);
            const std::string value = line.substr(eq + 1);
            if (key == "platform_app_key") {
                s.platformAppKey = value;
            } else if (key == "chat_app_key") {
                s.chatAppKey = value;
            }
        }
        if (!read) {
            s.platformAppKey.clear();
            s.chatAppKey.clear();
        }
    }
    // The build's values take effect even when the file could not be read; false only says that
    // the keys are empty.
    settings() = s;
    return read;
}

}  // namespace app
