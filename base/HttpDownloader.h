#pragma once
// Fetches one URL at a time into memory over HTTP (libcurl's easy interface)
// and hands the body to a completion function on the calling thread. All state
// is process-wide, so transfers from several threads run one after another.
//
// A transfer that does not complete (time-out, connection, resolution, a
// redirect to another scheme, more hops than kMaxRedirects) is a failure,
// whatever the chain held. A completed transfer with a redirect (a 3xx
// response with a Location anywhere in the chain) counts as success without
// data: the transfer reports true and never calls the completion function,
// and the first absolute http or https Location is handed to the location
// hook (the platform opens it in a web view). A caller that needs the bytes
// tells the two apart by whether its completion ran.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "HttpHeadInfo.h"

namespace Zov {

class HttpDownloader {
  public:
    // (URL as passed, body bytes, body length); the bytes live only for the call.
    using Completion = std::function<void(const std::string& url, const unsigned char* data, size_t length)>;
    // (URL as passed, bytes received so far, expected byte count or 0).
    using Progress = std::function<void(const std::string& url, size_t received, uint32_t expected)>;
    using LocationHook = std::function<void(const std::string& location)>;

    static constexpr long kDefaultTimeoutMs = 30000;
    static constexpr long kMaxRedirects = 5;
    // The cap of a body whose size the caller does not know (expected size 0).
    static constexpr size_t kMaxUnsizedBody = 64u << 20;

    // Global libcurl set-up and the easy handle; true when the handle exists.
    static bool Initial();
    static void Uninitial();

    // One blocking GET. True for a 200 whose body is within the expected size
    // (0: any size up to kMaxUnsizedBody) and equal to it when one was given;
    // completion then runs before the return. True as well, without the
    // completion, for a redirected transfer that completed. Every failure,
    // a transfer error first of all, is false and calls neither the
    // completion nor the location hook.
    static bool DownloadFile(const std::string& url, uint32_t expectedSize, const Completion& completion,
                             const Progress& progress = Progress());

    // Whole-transfer time-out (30 s unless changed; tests shorten it).
    static void setTimeoutMs(long ms);
    // The receiver of redirect targets (null: none).
    static void setLocationHook(LocationHook hook);

    // The URL as it goes to libcurl: bytes that may never appear raw in a URL
    // (space, controls, non-ASCII, and " < > \ ^ ` { | }) become %XX; '%' and
    // the reserved characters stay, so escaped names are not escaped twice.
    static std::string escapeUrl(const std::string& url);
    // One path segment or query value with everything but unreserved
    // characters escaped (RFC 3986); '/' is kept when keepSlash is set.
    static std::string escapeComponent(const std::string& text, bool keepSlash);

    // The head of the last response of the last transfer.
    static HttpHeadInfo headInfo();

  private:
    static bool setUpTransfer(void* handle, const std::string& url);
    static bool judgeHeads(std::string& redirectTarget);
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);

    static std::mutex msMutex;
    static void* urlObject;  // the CURL easy handle
    static std::vector<unsigned char> msFileContents;
    static std::string msResponesHead;
    static uint32_t msFileSize;
    static size_t msBodyLimit;
    static bool msBodyJudged;  // the first body byte has come
    static bool msBodyIsData;  // the body is the response's own, not a redirect target's
    static Progress msDownloadingCallBack;
    static std::string msFilename;
    static HttpHeadInfo msHeadInfo;
    static long msTimeoutMs;
    static LocationHook msLocationHook;
};

}  // namespace Zov
