#include "HttpDownloader.h"

#include <curl/curl.h>

#include <cstring>

#include "StringUtil.h"

namespace Zov {

std::mutex HttpDownloader::msMutex;
void* HttpDownloader::urlObject = nullptr;
std::vector<unsigned char> HttpDownloader::msFileContents;
std::string HttpDownloader::msResponesHead;
uint32_t HttpDownloader::msFileSize = 0;
size_t HttpDownloader::msBodyLimit = 0;
bool HttpDownloader::msBodyJudged = false;
bool HttpDownloader::msBodyIsData = true;
HttpDownloader::Progress HttpDownloader::msDownloadingCallBack;
std::string HttpDownloader::msFilename;
HttpHeadInfo HttpDownloader::msHeadInfo;
long HttpDownloader::msTimeoutMs = HttpDownloader::kDefaultTimeoutMs;
HttpDownloader::LocationHook HttpDownloader::msLocationHook;

namespace {

// Splits the collected header lines into the heads of the responses of a
// redirect chain: every status line starts a new head.
std::vector<std::string> splitHeads(const std::string& all) {
    std::vector<std::string> heads;
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        end = end == std::string::npos ? all.size() : end + 1;
        const std::string line = all.substr(pos, end - pos);
        if (line.compare(0, 5, "HTTP/") == 0 || heads.empty()) {
            heads.emplace_back();
        }
        heads.back() += line;
        pos = end;
    }
    return heads;
}

const char kHex[] = "0123456789ABCDEF";

void appendEscaped(std::string& out, unsigned char c) {
    out.push_back('%');
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
}

}  // namespace

bool HttpDownloader::Initial() {
    std::lock_guard<std::mutex> lock(msMutex);
    if (urlObject == nullptr) {
        curl_global_init(CURL_GLOBAL_ALL);
        urlObject = curl_easy_init();
    }
    return urlObject != nullptr;
}

void HttpDownloader::Uninitial() {
    std::lock_guard<std::mutex> lock(msMutex);
    if (urlObject != nullptr) {
        curl_easy_cleanup(static_cast<CURL*>(urlObject));
        urlObject = nullptr;
        curl_global_cleanup();
    }
}

void HttpDownloader::setTimeoutMs(long ms) {
    std::lock_guard<std::mutex> lock(msMutex);
    msTimeoutMs = ms > 0 ? ms : kDefaultTimeoutMs;
}

void HttpDownloader::setLocationHook(LocationHook hook) {
    std::lock_guard<std::mutex> lock(msMutex);
    msLocationHook = std::move(hook);
}

HttpHeadInfo HttpDownloader::headInfo() {
    std::lock_guard<std::mutex> lock(msMutex);
    return msHeadInfo;
}

std::string HttpDownloader::escapeUrl(const std::string& url) {
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c) != nullptr) {
            appendEscaped(out, c);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string HttpDownloader::escapeComponent(const std::string& text, bool keepSlash) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || (keepSlash && c == '/')) {
            out.push_back(static_cast<char>(c));
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

size_t HttpDownloader::onBody(char* data, size_t size, size_t count, void* /*user*/) {
    const size_t n = size * count;
    // The body of a redirected chain (the page at its target) is never data:
    // it is neither kept nor held to the caller's size, so a redirect that
    // completes stays a redirect. The heads are all in by the first byte.
    if (!msBodyJudged) {
        msBodyJudged = true;
        std::string target;
        msBodyIsData = !judgeHeads(target);
    }
    if (!msBodyIsData) {
        return n;
    }
    // Cut off a body that runs past what the caller expects: returning less
    // than n makes libcurl end the transfer with an error.
    if (n > msBodyLimit - msFileContents.size()) {
        return 0;
    }
    msFileContents.insert(msFileContents.end(), data, data + n);
    if (msDownloadingCallBack) {
        msDownloadingCallBack(msFilename, msFileContents.size(), msFileSize);
    }
    return n;
}

size_t HttpDownloader::onHeader(char* data, size_t size, size_t count, void* /*user*/) {
    const size_t n = size * count;
    // Heads are small; a server that keeps sending header lines is cut off.
    if (msResponesHead.size() + n > (1u << 20)) {
        return 0;
    }
    msResponesHead.append(data, n);
    return n;
}

// The easy handle set for one transfer of the URL: the callbacks, the time
// limit and redirects within http and https. False when the handle refuses
// an option.
bool HttpDownloader::setUpTransfer(void* handle, const std::string& url) {
    CURL* curl = static_cast<CURL*>(handle);
    const std::string target = escapeUrl(url);
    using WriteFn = size_t (*)(char*, size_t, size_t, void*);
    const WriteFn bodyFn = &HttpDownloader::onBody;
    const WriteFn headFn = &HttpDownloader::onHeader;
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, target.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, bodyFn) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, headFn) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, msTimeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // No CURLOPT_MAXFILESIZE: it would refuse the page at a redirect's target
    // too. onBody cuts a body past the expected size once its bytes come.
    return ok;
}

// True when a response of the chain was a redirect with a location; the
// first absolute http or https one is noted in `redirectTarget`.
bool HttpDownloader::judgeHeads(std::string& redirectTarget) {
    bool redirected = false;
    for (const std::string& head : splitHeads(msResponesHead)) {
        HttpHeadInfo info;
        info.parseHead(head);
        const std::string* location = info.valueForHeader("location");
        if (info.status() >= 300 && info.status() < 400 && location != nullptr) {
            redirected = true;
            if (redirectTarget.empty() && (StringUtil::startsWith(*location, "http://") ||
                                           StringUtil::startsWith(*location, "https://"))) {
                redirectTarget = *location;
            }
        }
        msHeadInfo = info;
    }
    return redirected;
}

bool HttpDownloader::DownloadFile(const std::string& url, uint32_t expectedSize, const Completion& completion,
                                  const Progress& progress) {
    if (url.empty()) {
        return false;
    }
    std::string redirectTarget;
    LocationHook hook;
    {
        std::lock_guard<std::mutex> lock(msMutex);
        CURL* curl = static_cast<CURL*>(urlObject);
        if (curl == nullptr) {
            return false;
        }
        curl_easy_reset(curl);
        if (!setUpTransfer(curl, url)) {
            return false;
        }

        msFileContents.clear();
        msResponesHead.clear();
        msHeadInfo.clear();
        msFileSize = expectedSize;
        msBodyLimit = expectedSize != 0 ? expectedSize : kMaxUnsizedBody;
        msBodyJudged = false;
        msBodyIsData = true;
        msDownloadingCallBack = progress;
        msFilename = url;

        const CURLcode rc = curl_easy_perform(curl);
        msDownloadingCallBack = nullptr;

        // A transfer that did not complete (time-out, connection, resolution,
        // a redirect to a scheme not allowed, too many hops) is a failure
        // before anything else: a redirect counts only once its chain ended
        // in a response. Each response of the chain is then judged on its own
        // head; headInfo keeps the last one, whose body was received.
        if (rc != CURLE_OK) {
            return false;
        }
        if (!judgeHeads(redirectTarget)) {
            long code = 0;
            if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK) {
                return false;
            }
            if (code != 200 || (expectedSize != 0 && msFileContents.size() != expectedSize)) {
                return false;
            }
            if (completion) {
                completion(url, msFileContents.data(), msFileContents.size());
            }
            return true;
        }
        if (!redirectTarget.empty()) {
            hook = msLocationHook;
        }
    }
    // A redirect: the platform may show the target, but nothing was fetched.
    // The hook runs without the lock so that it may start a transfer itself.
    if (hook) {
        hook(redirectTarget);
    }
    return true;
}

}  // namespace Zov
