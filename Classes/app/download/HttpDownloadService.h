#pragma once
// The update download before login. The "DownloadThread" worker fetches the
// zone configuration "zov.xml" (primary endpoint, then the fallback), loads
// it, fetches the zone's file list "flist.dat", compares every listed file
// with the local copies and pack members, and downloads what is stale or
// missing: loose files into the update directory, pack members into the packs
// of the "Update" group. Every file is checked against its list CRC-32 before
// it replaces anything. The start-up screen polls GetDownloadingState once a
// second. After login the "DownloadThreadCrc" worker fetches the zone's CRC
// text, with which the main screen notices resources changed on the server.
//
// The channel is plain HTTP and CRC-32 is the only check, as the update
// servers speak: nothing proves where an update came from.
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "DownloadQuery.h"
#include "FileVersionInfoList.h"
#include "LocalVersionCheck.h"
#include "Mutex.h"
#include "Singleton.h"
#include "Thread.h"

namespace Zov {

enum CrcDownloadStates : uint8_t {
    CRC_NOT_STARTED = 0,
    CRC_FETCHING = 1,
    CRC_FAILED = 2,
    CRC_NO_ZONE = 3,  // the selected zone is not in the zone list
    CRC_FETCHED = 4,
};

// The progress record the start-up screen polls.
struct DownloadingState {
    int state = 0;  // progress code, see GetDownloadingState
    uint32_t totalSize = 0;
    uint32_t mustSize = 0;
    uint32_t downloadedSize = 0;
    std::string currentFile;  // "zov.xml", "flist.dat" or the file in transfer
};

// Told after every stored file. The application installs none.
class HttpStatusCallback {
  public:
    virtual ~HttpStatusCallback() = default;
    virtual void onFileStored(const std::string& name, const DownloadingState& progress) = 0;
};

// The endpoints are deployment settings.
struct UpdateEndpoints {
    std::string primaryConfigUrl;   // http:// + host + "/jadri/getzov/getzov.php"
    std::string fallbackConfigUrl;  // http:// + address + "/jadri/getzov/getzov.php"
    std::string crcUrl;             // http:// + host + "/jadri/getzov/getcrc.php"
};

class HttpDownloadService : public ThreadGroup, public Singleton<HttpDownloadService>, public DownloadQuery {
  public:
    // The service's own files in the update folder: the zone configuration
    // and the file list as stored.
    static constexpr const char* kZoneFile = "zov.xml";
    static constexpr const char* kFileList = "flist.dat";

    HttpDownloadService();
    ~HttpDownloadService() override;

    // Set-up (start-up, after the resource manager's init): stores the
    // callback, resets the states, copies the resource manager's base and
    // update paths, initialises the HTTP downloader and answers the resource
    // manager's download query.
    void Initial(HttpStatusCallback* callback);
    // Releases the HTTP downloader and the file list; stops the workers.
    void Uninitial();
    void setEndpoints(const UpdateEndpoints& endpoints);

    // Start-up screen side (main thread).
    void redownloadZovxml();
    void wakeupDownloadThread();
    void pauseDownloadThread();
    void stopDownloadThread();
    void setDownloadAllowed(bool allowed) { mDownloadAllowed.store(allowed); }
    DownloadingState GetDownloadingState();
    bool IsMustDataDone();
    void waitForDone(bool withOnDemand);
    bool IsFileNeedDownload(const std::string& name) override;
    void DownloadFile(const std::string& name);
    void setDownloadingState(uint8_t state) { mFileListState.store(state); }
    std::string getSysVer();
    std::string getStrChannel();
    // True while the "DownloadThread" worker runs and has not stopped itself.
    bool isDownloadThreadRunning();

    // Main screen side: the CRC text of the zone.
    void startDownLoadThread();
    void stopDownloadCrcThread();
    CrcDownloadStates getCrcDownLoadState() const { return CrcDownloadStates(mCrcState.load()); }
    void setCrcDownLoadState(CrcDownloadStates state) { mCrcState.store(state); }

  private:
    struct Worker;

    // Steps and completions of the workers.
    void DownloadFileThread();
    // The steps of one pass: the zone file fetched once, then the file list,
    // each true once it is in; then the next file of the queues.
    bool zoneFileReady(const std::string& sysVer, const std::string& channel);
    bool fileListReady();
    void downloadNextFile();
    void OnZoneInfoDownloaded(const std::string& url, const unsigned char* data, size_t length);
    void onZoneInfoReady();
    std::string getFlistUrl();
    void OnFileDownloaded(const std::string& url, const unsigned char* data, size_t length);
    void onFlistDownloaded(const unsigned char* data, size_t length);
    void onRecordDownloaded(const FileVersion& record, const unsigned char* data, size_t length);
    void CheckNeedUpdateFiles();
    FileVersion PopDownloadFile();
    // Takes the handled record out of its queue and counts its bytes.
    void UpdateDownloaingState(const std::string& name, size_t length);
    void startDownLoadCrcFile();
    void OnCrcFileDownloaded(const std::string& url, const unsigned char* data, size_t length);

    // A record failed for good (or its fetch was redirected, which brings no
    // bytes): the progress code becomes 6 and the worker stops.
    void failFiles();
    // Writes bytes to mUpdatePath + "/" + name through a temporary file, so an
    // older copy is replaced only by a complete new one; the temporary's name
    // is one no list entry can hold. No link below mUpdatePath is followed: a
    // name that passes through one is not stored.
    bool storeFile(const std::string& name, const unsigned char* data, size_t length);

    // Worker control. Only the driver's thread starts and stops workers; a
    // worker ends itself through requestStop, which never touches the group.
    void startWorker(Worker& worker);
    void stopWorker(Worker& worker);
    static void requestStop(Worker& worker);

    std::atomic<uint8_t> mZoneFileState{0};
    std::atomic<uint8_t> mFileListState{0};
    std::atomic<bool> mDownloadAllowed{false};
    std::string mBasePath;
    std::string mUpdatePath;
    std::string mBaseUrl;  // download worker only
    Mutex mMutex;          // the queues, sizes, current file and record
    std::list<FileVersion> mOnDemandQueue;
    std::list<FileVersion> mMustQueue;
    std::unique_ptr<FileVersionInfoList> mFileList;  // download worker only
    DownloadingState mProgress;
    HttpStatusCallback* mCallback = nullptr;
    bool mFromMustQueue = true;
    FileVersion mCurrentRecord;  // the record in transfer (under mMutex)
    std::string mFlistUrl;       // download worker only
    std::string mSysVer;         // under mMutex
    std::string mChannel;        // under mMutex
    std::atomic<uint8_t> mZoneFileFailures{0};
    std::atomic<uint8_t> mCrcState{CRC_NOT_STARTED};
    std::atomic<bool> mCrcStarted{false};
    std::atomic<int> mZoneId{0};  // the selected zone, read on the main thread
    UpdateEndpoints mEndpoints;   // set before the workers run
    std::unique_ptr<LocalVersionCheck> mCheck;
    std::unique_ptr<Worker> mDownloadWorker;
    std::unique_ptr<Worker> mCrcWorker;
};

}  // namespace Zov
