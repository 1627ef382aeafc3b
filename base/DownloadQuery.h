#pragma once
// The two questions between the resource manager and the update download,
// kept apart so that neither needs the other to build:
//  - the resource manager asks whether an image is still queued for download
//    (it then delivers the directory's default image in its place);
//  - the update download tells the resource manager about every file it stored,
//    so a placeholder image can be reloaded.
// Header only: both sides include it; whoever fills a slot keeps the object
// alive until it clears the slot again. Without an answerer the query says "no"
// and the notice goes nowhere.
#include <atomic>
#include <string>

namespace Zov {

// Answered by the update-download service.
class DownloadQuery {
  public:
    virtual ~DownloadQuery() = default;
    // True while a file of exactly this name is still queued for download.
    // Called from whichever thread reads an image.
    virtual bool IsFileNeedDownload(const std::string& name) = 0;
};

// Received by the resource manager.
class DownloadNotice {
  public:
    virtual ~DownloadNotice() = default;
    // Called on the download thread for every file stored.
    virtual void notifyImageFileDownloaded(const std::string& name) = 0;
};

namespace detail {
inline std::atomic<DownloadQuery*> gDownloadQuery{nullptr};
inline std::atomic<DownloadNotice*> gDownloadNotice{nullptr};
}  // namespace detail

inline void setDownloadQuery(DownloadQuery* query) {
    detail::gDownloadQuery.store(query);
}
inline void setDownloadNotice(DownloadNotice* notice) {
    detail::gDownloadNotice.store(notice);
}

// "No" until the update download installs its answer.
inline bool IsFileNeedDownload(const std::string& name) {
    DownloadQuery* query = detail::gDownloadQuery.load();
    return query != nullptr && query->IsFileNeedDownload(name);
}

inline void notifyImageFileDownloaded(const std::string& name) {
    if (DownloadNotice* notice = detail::gDownloadNotice.load()) {
        notice->notifyImageFileDownloaded(name);
    }
}

}  // namespace Zov
