/*
 * Drives the update as a small state machine that a worker thread advances pass by pass: the zone
 * file, then the file list, then one queued file per pass. HttpDownloader runs a completion before
 * its call returns, and the completion stores, checks and counts the bytes within that same pass.
 * Two atomic states decide what the next pass does, while mMutex guards the queues and the
 * progress sizes. Initial must come before a worker is started, because it sets the paths and the
 * checker the completions use. A second worker fetches the zone's CRC text.
 */
#include "HttpDownloadService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

#include "Config.h"
#include "HttpDownloader.h"
#include "ResourceManager.h"
#include "SystemUtil.h"
#include "Trace.h"
#include "UpdateInflate.h"
#include "ZovPackArchive.h"
#include "core.h"
#include "gameconfig.h"

namespace Zov {

namespace {

// The names are the keys under which the thread group finds, starts and stops the workers, so they
// must differ from each other.
const char kDownloadThread[] = "DownloadThread";
const char kCrcThread[] = "DownloadThreadCrc";

void waitOneSecond() {
    usleep(1000 * 1000);
}

// Compares against the room left instead of adding first, so the test itself cannot wrap. With a =
// 4294967290 and b = 10 the room is 5, so the result is UINT32_MAX and not 4.
uint32_t addSaturated(uint32_t a, uint32_t b) {
    return b > UINT32_MAX - a ? UINT32_MAX : a + b;
}

// Opens a new temporary file beside `leaf` in the folder `dir` and names it in
// `temp`; -1 when none could be made. The name is made unique at open (the
// process and a serial, another serial while one is taken) and is at least
// FileVersion::kNameSize bytes long, longer than any name a list record can
// hold: no list entry, file or folder, can ever stand where a temporary goes.
int openTemporary(int dir, const std::string& leaf, std::string& temp) {
    // Shared by every call in the process, so two calls never try the same serial, even from
    // different threads.
    static std::atomic<uint64_t> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char unique[64];
        std::snprintf(unique, sizeof unique, ".part.%ld.%llu", long(getpid()),
                      static_cast<unsigned long long>(serial.fetch_add(1)));
        temp = "." + leaf + unique;
        if (temp.size() < FileVersion::kNameSize) {
            temp.append(FileVersion::kNameSize - temp.size(), '_');
        }
        const int fd =
            ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a taken name is worth another serial. Any other error, such as a full disk or a
        // missing permission, would come back each time and is returned at once as -1.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

// One named worker of the group and the flag with which it ends itself.
struct HttpDownloadService::Worker {
    Worker(const char* n, std::function<void()> s) : name(n), step(std::move(s)) {}
    std::string name;
    // Runs once per pass and is called again until the thread stops, so a step that cannot go on
    // yet just returns.
    std::function<void()> step;
    std::atomic<Thread*> thread{nullptr};  // set by the driver once started
    std::atomic<bool> stopSelf{false};
};

// Only builds the two worker records. No thread exists until startWorker is called.
HttpDownloadService::HttpDownloadService()
    : mDownloadWorker(std::make_unique<Worker>(kDownloadThread, [this] { DownloadFileThread(); })),
      mCrcWorker(std::make_unique<Worker>(kCrcThread, [this] { startDownLoadCrcFile(); })) {
    mEndpoints.primaryConfigUrl = "http://127.0.0.1/jadri/getzov/getzov.php";
    mEndpoints.fallbackConfigUrl = "http://127.0.0.1/jadri/getzov/getzov.php";
    mEndpoints.crcUrl = "http://127.0.0.1/jadri/getzov/getcrc.php";
}

HttpDownloadService::~HttpDownloadService() {
    // The workers use every field below; they end before anything goes.
    stopWorker(*mDownloadWorker);
    stopWorker(*mCrcWorker);
    stopAll();
    setDownloadQuery(nullptr);
}

void HttpDownloadService::startWorker(Worker& worker) {
    Thread* running = getThread(worker.name);
    // A thread that still runs and has not been asked to end is kept, which makes repeated starts
    // harmless. One that has set stopSelf counts as finished even while its thread is alive, and
    // is joined and replaced.
    if (running != nullptr && running->alive() && !running->final() && !worker.stopSelf.load()) {
        return;
    }
    stopWorker(worker);
    // Cleared only after stopWorker has joined the old thread. Done earlier, the old thread could
    // miss its own stop request and carry on.
    worker.stopSelf.store(false);
    Worker* w = &worker;
    start(worker.name, [w] {
        if (!w->stopSelf.load()) {
            w->step();
        }
        // During the first pass the pointer may still be null, because startWorker stores it after
        // the thread has begun. The flag stays set, so the next pass skips the step and tries the
        // stop again.
        if (w->stopSelf.load()) {
            if (Thread* self = w->thread.load()) {
                self->stop();
            }
        }
    });
    worker.thread.store(getThread(worker.name));
}

void HttpDownloadService::stopWorker(Worker& worker) {
    // Cleared before the join, so a step that ends meanwhile finds null rather than a Thread the
    // group is about to drop.
    worker.thread.store(nullptr);
    stop(worker.name);  // joins: the step in progress finishes first
}

// Only raises the flag. The rest of the current step still runs, and the thread's loop function
// acts on the flag once the step has returned, so callers must return by themselves.
void HttpDownloadService::requestStop(Worker& worker) {
    worker.stopSelf.store(true);
}

bool HttpDownloadService::isDownloadThreadRunning() {
    Thread* t = getThread(kDownloadThread);
    return t != nullptr && t->alive() && !t->final() && !mDownloadWorker->stopSelf.load();
}

void HttpDownloadService::setEndpoints(const UpdateEndpoints& endpoints) {
    mEndpoints = endpoints;
}

void HttpDownloadService::Initial(HttpStatusCallback* callback) {
    // Both workers must be at rest here: the paths, the list, the checker and the callback below
    // are plain fields which the steps read without a lock.
    stopWorker(*mDownloadWorker);
    stopWorker(*mCrcWorker);
    mCallback = callback;
    mZoneFileState.store(0);
    mFileListState.store(0);
    mDownloadAllowed.store(false);
    mFileList.reset();
    mFlistUrl.clear();
    mBasePath = ResourceManager::instance()->baseResourcePath();
    mUpdatePath = ResourceManager::instance()->updateResourcePath();
    {
        MutexLock lock(mMutex);
        mFromMustQueue = true;
    }
    // Built after both paths are read, since it is given them here.
    mCheck = std::make_unique<LocalVersionCheck>(mUpdatePath, mBasePath);
    // These two calls fill the caches early on the caller's thread. A value that is still empty is
    // asked for again by each pass of the worker.
    getSysVer();
    getStrChannel();
    HttpDownloader::Initial();
    HttpDownloader::setLocationHook(&core::openLocationUrl);
    setDownloadQuery(this);
}

void HttpDownloadService::Uninitial() {
    // The steps call into HttpDownloader, so they have to end before it is released below.
    stopWorker(*mDownloadWorker);
    stopWorker(*mCrcWorker);
    HttpDownloader::setLocationHook(nullptr);
    HttpDownloader::Uninitial();
    mFileList.reset();
    setDownloadQuery(nullptr);
}

void HttpDownloadService::redownloadZovxml() {
    // The worker is halted first so that nothing it reads changes under it.
    stopWorker(*mDownloadWorker);
    // With both states back at 0 the next pass starts over from the zone file. mZoneFileFailures
    // is kept on purpose of the retry limit: it counts failures across these restarts.
    mZoneFileState.store(0);
    mFileListState.store(0);
    mDownloadAllowed.store(false);
    mFileList.reset();
    // The address depends on the zone, so the cached one is dropped before the new zone id is
    // taken.
    mFlistUrl.clear();
    mZoneId.store(gameconfig::instance()->getzone());
    startWorker(*mDownloadWorker);
}

// Resets no state, so the worker picks up where the states stand, for example at the next queued
// file after a pause.
void HttpDownloadService::wakeupDownloadThread() {
    startWorker(*mDownloadWorker);
}

void HttpDownloadService::pauseDownloadThread() {
    // Blocks the caller until the current pass is over, which can include a whole transfer and its
    // retry.
    stopWorker(*mDownloadWorker);
}

void HttpDownloadService::stopDownloadThread() {
    stopWorker(*mDownloadWorker);
}

std::string HttpDownloadService::getSysVer() {
    MutexLock lock(mMutex);
    // Only a non-empty answer is cached. An empty one is asked for again at the next call.
    if (mSysVer.empty()) {
        mSysVer = core::getClientVersion();
    }
    return mSysVer;
}

std::string HttpDownloadService::getStrChannel() {
    MutexLock lock(mMutex);
    if (mChannel.empty()) {
        mChannel = core::getChannel();
    }
    return mChannel;
}

// Copies the sizes and the file name under the lock and derives the code from the atomic states.
// The order of the tests is the rule: a failed list (6) hides everything else, and the permission
// to download (4) hides the zone and list phases. With zone 2 and list 2 the code is 3 until the
// download is allowed, then 4.
DownloadingState HttpDownloadService::GetDownloadingState() {
    DownloadingState s;
    {
        MutexLock lock(mMutex);
        s = mProgress;
    }
    const uint8_t zone = mZoneFileState.load();
    const uint8_t list = mFileListState.load();
    if (list == 3) {
        s.state = 6;
    } else if (mDownloadAllowed.load()) {
        s.state = 4;
    } else if (zone == 4) {
        s.state = 5;
    } else if (zone == 1) {
        s.state = 0;
    } else if (zone == 3) {
        s.state = 1;
    } else if (list == 1) {
        s.state = 2;
    } else if (list == 2) {
        s.state = 3;
    } else {
        s.state = 0;
    }
    return s;
}

// Looks at the must queue only. After a failure the list state is 3, so this stays false even when
// that queue has become empty.
bool HttpDownloadService::IsMustDataDone() {
    MutexLock lock(mMutex);
    return mZoneFileState.load() == 2 && mFileListState.load() == 2 && mMustQueue.empty();
}

// Polls once a second and blocks the caller. It also returns when the list state is not 2, thus at
// once before the list is in and soon after a failure, so a return alone does not prove that the
// files arrived.
void HttpDownloadService::waitForDone(bool withOnDemand) {
    while (mFileListState.load() == 2) {
        {
            MutexLock lock(mMutex);
            if (mMustQueue.empty() && (!withOnDemand || mOnDemandQueue.empty())) {
                return;
            }
        }
        waitOneSecond();
    }
}

bool HttpDownloadService::IsFileNeedDownload(const std::string& name) {
    MutexLock lock(mMutex);
    return std::any_of(mOnDemandQueue.begin(), mOnDemandQueue.end(),
                       [&](const FileVersion& r) { return r.name() == name; });
}

// Moves the named record to the head of the on-demand queue, so it is next once the must queue is
// empty. A name that is not queued is ignored.
void HttpDownloadService::DownloadFile(const std::string& name) {
    MutexLock lock(mMutex);
    auto it = std::find_if(mOnDemandQueue.begin(), mOnDemandQueue.end(),
                           [&](const FileVersion& r) { return r.name() == name; });
    if (it == mOnDemandQueue.end()) {
        return;
    }
    const FileVersion record = *it;
    mOnDemandQueue.erase(it);
    // A record of size 0 is taken out and not put back.
    if (record.size != 0) {
        mOnDemandQueue.push_front(record);
    }
}

void HttpDownloadService::DownloadFileThread() {
    const std::string sysVer = getSysVer();
    const std::string channel = getStrChannel();
    if (sysVer.empty() || channel.empty()) {
        return;  // the platform has not reported both yet
    }
    // State 4 means the zone file was given up, so the worker ends instead of idling.
    if (mZoneFileState.load() == 4) {
        requestStop(*mDownloadWorker);
        return;
    }
    if (zoneFileReady(sysVer, channel) && fileListReady()) {
        downloadNextFile();
    }
}

bool HttpDownloadService::zoneFileReady(const std::string& sysVer, const std::string& channel) {
    using namespace std::placeholders;
    if (mZoneFileState.load() == 0) {
        // Leaving 0 before the fetch makes this block run once. Only a reset to 0 brings another
        // attempt.
        mZoneFileState.store(1);
        {
            MutexLock lock(mMutex);
            mProgress.currentFile = kZoneFile;
        }
        // The platform's texts are escaped so they cannot add query fields.
        char query[512];
        std::snprintf(query, sizeof query, "?channel=%s&sysver=%s&pfid=%s&testtag=%d",
                      HttpDownloader::escapeComponent(channel, false).c_str(),
                      HttpDownloader::escapeComponent(sysVer, false).c_str(), "and", -1);
        const std::string primary = mEndpoints.primaryConfigUrl + query;
        const std::string fallback = mEndpoints.fallbackConfigUrl + query;
        TRACE("ZOV_URL%s", primary.c_str());
        TRACE("ZOV_IP_URL%s", fallback.c_str());
        const auto done = std::bind(&HttpDownloadService::OnZoneInfoDownloaded, this, _1, _2, _3);
        // The fallback is asked only when the primary fails, since || stops at the first success.
        const bool ok =
            HttpDownloader::DownloadFile(primary, 0, done) || HttpDownloader::DownloadFile(fallback, 0, done);
        if (!ok) {
            TRACE("DownloadFile failed : %s", kZoneFile);
            const uint8_t before = mZoneFileFailures.load();
            // The first three failures (before = 0, 1, 2) give state 3, after which
            // redownloadZovxml can try again. The fourth (before = 3) gives 4, which ends the
            // worker.
            mZoneFileState.store(before < 3 ? 3 : 4);
            // Sticks at 255, because wrapping to 0 would open the retries again.
            mZoneFileFailures.store(before == UINT8_MAX ? before : uint8_t(before + 1));
            return false;
        }
        // Set after the completion has run, so getFlistUrl finds the zone data already loaded.
        mZoneFileState.store(2);
        TRACE("DownloadFile succ : %s", kZoneFile);
    }
    return mZoneFileState.load() == 2;
}

bool HttpDownloadService::fileListReady() {
    using namespace std::placeholders;
    const auto onFile = std::bind(&HttpDownloadService::OnFileDownloaded, this, _1, _2, _3);
    if (mFileListState.load() == 0) {
        mFileListState.store(1);
        {
            MutexLock lock(mMutex);
            mProgress.currentFile = kFileList;
        }
        const std::string url = getFlistUrl();
        if (!HttpDownloader::DownloadFile(url, 0, onFile)) {
            TRACE("DownloadFile failed 1 : %s", url.c_str());
            waitOneSecond();
            // One more try after a second. A second failure is final for this run and stops the
            // worker.
            if (!HttpDownloader::DownloadFile(url, 0, onFile)) {
                TRACE("DownloadFile failed 2 : %s", url.c_str());
                failFiles();
                return false;
            }
        }
        // The transfer can succeed while its completion fails and stores 3. This must be tested
        // before 2 is stored below, or the failure would be overwritten.
        if (mFileListState.load() == 3) {
            requestStop(*mDownloadWorker);  // the list did not inflate or could not be stored
            return false;
        }
        mFileListState.store(2);
        return true;
    }
    // A state of 3 keeps returning false here, so waking the worker alone does not resume after a
    // failure; the state has to be reset first.
    return mFileListState.load() == 2;
}

void HttpDownloadService::downloadNextFile() {
    bool handled = false;
    const auto onFile = [this, &handled](const std::string& url, const unsigned char* data, size_t length) {
        // Tells a transfer that delivered data from one that succeeded without any. Capturing the
        // local by reference works because the completion runs before DownloadFile returns.
        handled = true;
        OnFileDownloaded(url, data, length);
    };
    FileVersion record;
    {
        MutexLock lock(mMutex);
        if (mMustQueue.empty() && mOnDemandQueue.empty()) {
            requestStop(*mDownloadWorker);
            return;
        }
        // Nothing is taken while the download is not allowed. The worker stays alive and looks
        // again at the next pass.
        if (!mDownloadAllowed.load()) {
            return;
        }
        // Remembers which queue the record came from, so that PopDownloadFile and
        // UpdateDownloaingState remove it from the same one.
        mFromMustQueue = !mMustQueue.empty();
        // A copy: the record stays at the head of its queue until its completion removes it, so a
        // poller never sees an empty queue during the transfer.
        record = mFromMustQueue ? mMustQueue.front() : mOnDemandQueue.front();
        mCurrentRecord = record;
        mProgress.currentFile = record.name();
    }
    const std::string name = record.name();
    std::string url = mBaseUrl + HttpDownloader::escapeComponent(name, true);
    if (FilePack::getCompressType(name) == 0) {
        url += ".co";
    }
    // The list CRC goes into the address in decimal. A file "a.png" of compress type 0 with CRC
    // 1234 is asked for as "a.png.co.1234", and one of another type as "a.png.1234".
    url += "." + std::to_string(record.crc);
    TRACE("start download upres 2 ");
    bool ok = HttpDownloader::DownloadFile(url, record.size, onFile);
    if (!ok) {
        waitOneSecond();
        ok = HttpDownloader::DownloadFile(url, record.size, onFile);
        if (!ok) {
            TRACE("DownloadFile failed : %s", url.c_str());
            failFiles();
        }
    }
    if (ok && !handled) {
        // A redirect is success without data, and the record is still at the
        // head of its queue: going on would ask for it again at the next step,
        // and show the redirect again, without end. It fails as a file that
        // could not be fetched does.
        TRACE("DownloadFile redirected : %s", url.c_str());
        failFiles();
    }
    TRACE("DownloadFile end: %s", url.c_str());
}

void HttpDownloadService::OnZoneInfoDownloaded(const std::string& url, const unsigned char* data,
                                               size_t length) {
    TRACE("文件下载完毕：%s", url.c_str());
    // A failed store is only traced. The load below then reads whatever copy the resource manager
    // finds.
    if (!storeFile(kZoneFile, data, length)) {
        TRACE("write %s error", kZoneFile);
    }
    onZoneInfoReady();
}

void HttpDownloadService::onZoneInfoReady() {
    config::init([](config::Doc& doc, const char* fileName) -> config::Node {
        // Only the zone file is read here; every other file stays as it was.
        // Through the resource manager, so the copy just stored wins.
        if (std::string(fileName) != kZoneFile) {
            return nullptr;
        }
        size_t size = 0;
        int flag = 0;
        std::unique_ptr<unsigned char[]> bytes(ResourceManager::instance()->getFileData(
            kZoneFile, "rt", &size, &flag, 0, ResourceManager::WHOLE_FILE));
        if (!bytes) {
            return nullptr;
        }
        return config::parse_document(doc, reinterpret_cast<const char*>(bytes.get()), size);
    });
    const char* entry = "UpdateResURL_android";
    // Without the entry mBaseUrl keeps its former value.
    if (config::zov()->findUrl(entry) == nullptr) {
        TRACE("find %s error", entry);
        return;
    }
    mBaseUrl = config::zov()->urlLink(entry).str();
}

std::string HttpDownloadService::getFlistUrl() {
    // The result is cached, and OnFileDownloaded relies on that: it recognises the list by
    // comparing its address with this one, so the text must not change during a transfer.
    if (!mFlistUrl.empty()) {
        return mFlistUrl;
    }
    const char* entry = "FlistURL_android";
    if (config::zov()->findUrl(entry) == nullptr) {
        TRACE("find %s error", entry);
    } else {
        mFlistUrl = config::zov()->urlLink(entry).str();
    }
    const int zoneId = mZoneId.load();
    // A negative id is caught before the cast, which would turn -1 into 4294967295.
    const config::zov_t::zone_t* zone = zoneId < 0 ? nullptr : config::zov()->findZone(unsigned(zoneId));
    // An unknown zone falls back to the default list address, and the zone's tag is not passed on.
    if (zone == nullptr) {
        TRACE("NO ZONE INFO zoneid:%d mapsize:%d", zoneId, int(config::zov()->zone.size()));
        return mFlistUrl;
    }
    const std::string tag = zone->statenew.str();
    const size_t dot = mFlistUrl.rfind('.');
    if (!mFlistUrl.empty() && !tag.empty() && dot != std::string::npos) {
        TRACE("DEFAULT FLIST :%s", mFlistUrl.c_str());
        // Replaces what follows the last dot with the zone's tag: a default ending in "flist.10"
        // and the tag "12" give "flist.12".
        mFlistUrl = mFlistUrl.substr(0, dot + 1) + HttpDownloader::escapeComponent(tag, false);
        TRACE("ZONE FLIST :%s", mFlistUrl.c_str());
    }
    gameconfig::instance()->setZovCrc(tag);
    return mFlistUrl;
}

void HttpDownloadService::OnFileDownloaded(const std::string& url, const unsigned char* data, size_t length) {
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    TRACE("文件下载完毕：%s 时间：Min %u Sec %u", url.c_str(), unsigned(local.tm_min),
          unsigned(local.tm_sec));
    // The list and the queued files share this completion, and the address tells them apart.
    if (url == getFlistUrl()) {
        onFlistDownloaded(data, length);
        return;
    }
    FileVersion record;
    {
        // The record was put here by downloadNextFile just before the transfer, so its size and
        // CRC belong to these bytes.
        MutexLock lock(mMutex);
        record = mCurrentRecord;
    }
    onRecordDownloaded(record, data, length);
}

void HttpDownloadService::onFlistDownloaded(const unsigned char* data, size_t length) {
    std::vector<unsigned char> list;
    // The list arrives compressed with no known size, so the output grows as needed up to
    // kMaxFileListBytes.
    if (!inflateGrowing(data, length, kMaxFileListBytes, list)) {
        TRACE("inflate %s error", kFileList);
        mFileListState.store(3);
        return;
    }
    // Must succeed before the check, which loads the list from this stored file and not from
    // memory.
    if (!storeFile(kFileList, list.data(), list.size())) {
        TRACE("write %s error", kFileList);
        mFileListState.store(3);
        return;
    }
    CheckNeedUpdateFiles();
}

void HttpDownloadService::onRecordDownloaded(const FileVersion& record, const unsigned char* data,
                                             size_t length) {
    const std::string name = record.name();
    std::string pack;
    std::string member;
    mCheck->GetFileInfoFromFilePath(name, pack, member);
    TRACE("PAKINFO relativeFilePath:%s \n pakName:%s \n filename:%s", name.c_str(), pack.c_str(),
          member.c_str());

    std::vector<unsigned char> inflated;
    // A non-empty pack name means the record is a member of a pack; otherwise it is a loose file.
    if (!pack.empty()) {
        ObjHead head;
        std::snprintf(head.fileName, sizeof head.fileName, "%s", member.c_str());
        head.size = record.size;
        head.orginalSize = record.unpackedSize;
        head.crc = record.crc;
        head.compressType = record.compressType;
        uint32_t crc = 0;
        // What the CRC covers depends on the type: for a non-zero compressType the bytes as
        // received, for 0 the contents after inflating to exactly unpackedSize.
        if (record.compressType != 0) {
            crc = SystemUtil::GeneratorCRC32(data, length);
        } else if (inflateExact(data, length, record.unpackedSize, inflated)) {
            crc = SystemUtil::GeneratorCRC32(inflated.data(), inflated.size());
        }
        if (crc != record.crc) {
            TRACE("CRC DownLoadCRC:%u size:%lu FileCRC:%u fileVersion.size:%u ", crc, (unsigned long)length,
                  record.crc, record.size);
            TRACE("DownloadFile CRC CHECK ERROR : %s", member.c_str());
            failFiles();
            PopDownloadFile();  // dropped, not fetched again
            return;
        }
        // Cuts the last three characters, so a pack name of 12 characters gives an archive name of
        // 9.
        const std::string archiveName = pack.substr(0, pack.size() - 3);
        Archive* archive =
            ResourceManager::instance()->getArchive(archiveName, ResourceManager::UPDATE_RESOURCE_GROUP_NAME);
        // The type is compared before the static_cast, which makes no check of its own.
        if (archive != nullptr && archive->getType() == "ZovPack") {
            TRACE("合包 %s %s", archiveName.c_str(), member.c_str());
            // The pack gets the bytes as they were received. The inflated copy served only for the
            // CRC, and head describes both sizes.
            if (!static_cast<ZovPackArchive*>(archive)->create(member, data, uint32_t(length), head)) {
                TRACE("合包 %s %s错误", archiveName.c_str(), member.c_str());
                // Not in the pack, so not downloaded: the CRC mismatch's path, and the
                // next check finds the member missing and fetches it again.
                failFiles();
                PopDownloadFile();
                return;
            }
        }
        UpdateDownloaingState(name, length);
        return;
    }

    const unsigned char* contents = data;
    size_t contentLength = length;
    if (FilePack::getCompressType(name) == 0) {
        // Served as a ".co" zlib stream: stored inflated. One that does not
        // inflate to its listed size stores nothing and stops nothing; the
        // old copy stays and the next check asks for the file again.
        if (!inflateExact(data, length, record.unpackedSize, inflated)) {
            TRACE("inflate %s error", name.c_str());
            UpdateDownloaingState(name, length);
            return;
        }
        // Points into the vector, which therefore has to live until storeFile is done.
        contents = inflated.data();
        contentLength = inflated.size();
    }
    // Checked before the store, so a mismatch leaves the old copy untouched.
    const uint32_t crc = SystemUtil::GeneratorCRC32(contents, contentLength);
    if (crc != record.crc) {
        TRACE("CRC DownLoadCRC:%u size:%lu FileCRC:%u fileVersion.size:%u ", crc, (unsigned long)length,
              record.crc, record.size);
        TRACE("DownloadFile CRC CHECK ERROR : %s", name.c_str());
        failFiles();
        PopDownloadFile();
        return;
    }
    if (!storeFile(name, contents, contentLength)) {
        TRACE("write %s error", name.c_str());
        failFiles();
        PopDownloadFile();
        return;
    }
    UpdateDownloaingState(name, length);
}

void HttpDownloadService::CheckNeedUpdateFiles() {
    {
        MutexLock lock(mMutex);
        mOnDemandQueue.clear();
    }
    mFileList = std::make_unique<FileVersionInfoList>(mUpdatePath + "/" + kFileList);
    mFileList->Load();
    mCheck->beginCheck();
    for (const FileVersion& record : mFileList->records()) {
        // The name is tested before anything uses it as a path. A refused record is skipped and
        // the rest of the list goes on.
        if (!LocalVersionCheck::isSafeName(record)) {
            TRACE("refused file name %s", record.name().c_str());
            continue;
        }
        // The download writes into the writable folder itself, beside the
        // client's own private files: none of them is ever the update's.
        if (LocalVersionCheck::isPrivateName(record.name())) {
            TRACE("refused private file %s", record.name().c_str());
            continue;
        }
        if (!mCheck->isNeeded(record)) {
            continue;
        }
        TRACE("%s 加入下载列表", record.name().c_str());
        // Locked per record and only around the queue and sizes, so pollers are not held up while
        // isNeeded runs.
        MutexLock lock(mMutex);
        mMustQueue.push_back(record);
        mProgress.mustSize = addSaturated(mProgress.mustSize, record.size);
        mProgress.totalSize = addSaturated(mProgress.totalSize, record.size);
    }
    // Set only after the queue is filled. Earlier, IsMustDataDone could see state 2 with an empty
    // queue and report the work as done.
    mFileListState.store(2);
    MutexLock lock(mMutex);
    if (mMustQueue.empty() && mOnDemandQueue.empty()) {
        requestStop(*mDownloadWorker);
    }
}

// Removes the head without counting bytes, which is how a failed record leaves its queue. An empty
// queue gives a default record.
FileVersion HttpDownloadService::PopDownloadFile() {
    MutexLock lock(mMutex);
    std::list<FileVersion>& queue = mFromMustQueue ? mMustQueue : mOnDemandQueue;
    if (queue.empty()) {
        return FileVersion();
    }
    FileVersion head = queue.front();
    queue.pop_front();
    return head;
}

void HttpDownloadService::UpdateDownloaingState(const std::string& name, size_t length) {
    DownloadingState progress;
    {
        // The record leaves its queue together with its count, so a poller
        // never sees the queue empty before the sizes are final.
        MutexLock lock(mMutex);
        std::list<FileVersion>& queue = mFromMustQueue ? mMustQueue : mOnDemandQueue;
        // pop_front on an empty list is undefined, hence the test.
        if (!queue.empty()) {
            queue.pop_front();
        }
        // Counts the bytes as transferred, to match the listed sizes summed in totalSize. The
        // length is clamped before the cast, which would otherwise turn 4294967301 into 5.
        mProgress.downloadedSize =
            addSaturated(mProgress.downloadedSize, uint32_t(std::min<size_t>(length, UINT32_MAX)));
        progress = mProgress;
    }
    // Called after the lock is released, so the callback may use methods that take mMutex. It runs
    // on the download worker's thread.
    if (mCallback != nullptr) {
        mCallback->onFileStored(name, progress);
    }
    notifyImageFileDownloaded(name);
}

// Leaves the queues alone; a caller that gives up on a record removes it itself.
void HttpDownloadService::failFiles() {
    mFileListState.store(3);
    requestStop(*mDownloadWorker);
}

bool HttpDownloadService::storeFile(const std::string& name, const unsigned char* data, size_t length) {
    // The update folder is the writable folder, beside the client's private
    // files: below it no link is followed, so an entry "lnk/protected.key"
    // with a link lnk -> . cannot reach the key. Each folder is made when
    // missing and opened by its descriptor, never by a path a link could
    // redirect between the check and the write.
    SystemUtil::makeDir(mUpdatePath + "/");
    int dir = ::open(mUpdatePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t start = 0;
    // Walks the folders one segment at a time, holding one descriptor. For "a/b/c.png" it opens
    // "a", then "b" below it, and leaves "c.png" as the leaf. A refused segment sets dir to -1 and
    // ends the loop.
    for (size_t slash = name.find('/'); dir >= 0 && slash != std::string::npos;
         slash = name.find('/', start)) {
        const std::string segment = name.substr(start, slash - start);
        start = slash + 1;
        int next = -1;
        // EEXIST is accepted because the folder is usually there already. If a file or a link
        // holds the name instead, the openat below refuses it.
        if (!segment.empty() && segment != "." && segment != ".." &&
            (::mkdirat(dir, segment.c_str(), 0775) == 0 || errno == EEXIST)) {
            next = ::openat(dir, segment.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        ::close(dir);
        dir = next;
    }
    const std::string leaf = name.substr(start);
    if (dir < 0 || leaf.empty() || leaf == "." || leaf == "..") {
        if (dir >= 0) {
            ::close(dir);
        }
        return false;
    }
    // Through a temporary file and a rename, so an older copy is replaced only
    // by a complete new one. The rename replaces a link standing at the name
    // itself, never what it points to.
    std::string temp;
    const int fd = openTemporary(dir, leaf, temp);
    bool ok = fd >= 0;
    // A write may take only part of the bytes, so it goes on from done. An interrupted call is
    // repeated, while a result of 0 counts as failure, as it would otherwise loop forever. A
    // length of 0 gives an empty file.
    for (size_t done = 0; ok && done < length;) {
        const ssize_t n = ::write(fd, data + done, length - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    if (fd >= 0) {
        // close stands first so that it runs even after a failed write. Its own error counts too,
        // since it can report a write that failed late.
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && ::renameat(dir, temp.c_str(), dir, leaf.c_str()) == 0;
    // Removes the temporary only if this call created one.
    if (!ok && fd >= 0) {
        ::unlinkat(dir, temp.c_str(), 0);
    }
    ::close(dir);
    return ok;
}

void HttpDownloadService::startDownLoadThread() {
    // Allows one new fetch. The CRC worker does not end itself, so one that still runs picks this
    // up at its next pass.
    mCrcStarted.store(false);
    const int zoneId = gameconfig::instance()->getzone();
    mZoneId.store(zoneId);
    if (zoneId < 0 || config::zov()->findZone(unsigned(zoneId)) == nullptr) {
        TRACE("ERROR NO ZONE ID ");
        mCrcState.store(CRC_NO_ZONE);
        return;
    }
    // Stored before the start, because afterwards it could overwrite a result the worker has
    // already set.
    mCrcState.store(CRC_FETCHING);
    startWorker(*mCrcWorker);
}

void HttpDownloadService::stopDownloadCrcThread() {
    stopWorker(*mCrcWorker);
}

void HttpDownloadService::startDownLoadCrcFile() {
    // exchange makes one pass do the fetch; later passes return here until startDownLoadThread
    // clears the flag.
    if (mCrcStarted.exchange(true)) {
        return;
    }
    const std::string url = mEndpoints.crcUrl + "?zoneid=" + std::to_string(mZoneId.load());
    TRACE("DownLoadCrc %s", url.c_str());
    bool handled = false;
    const bool ok = HttpDownloader::DownloadFile(
        url, 0, [this, &handled](const std::string& u, const unsigned char* data, size_t length) {
            handled = true;
            OnCrcFileDownloaded(u, data, length);
        });
    // A redirect brings no text: the state would stay "fetching" and the main
    // screen would wait for it for good, so it fails as a failed fetch does.
    if (!ok || !handled) {
        TRACE("CRC ERROR");
        mCrcState.store(CRC_FAILED);
    }
}

void HttpDownloadService::OnCrcFileDownloaded(const std::string& /*url*/, const unsigned char* data,
                                              size_t length) {
    const size_t limit = data == nullptr ? 0 : std::min<size_t>(length, 127);
    // An empty body may come without a buffer, which memchr must not be given.
    const void* zero = limit == 0 ? nullptr : std::memchr(data, 0, limit);
    // The text ends at the first zero byte or after 127 bytes. A body of "abc", a zero and more
    // gives 3 characters, and 300 bytes without a zero give 127.
    const size_t n = zero == nullptr ? limit : size_t(static_cast<const unsigned char*>(zero) - data);
    const std::string text(reinterpret_cast<const char*>(data), n);
    TRACE("pData %s", text.c_str());
    gameconfig::instance()->setDownLoadCrc(text);
    // Set last, so whoever sees CRC_FETCHED finds the text already in gameconfig. An empty body
    // ends here too, with an empty text.
    mCrcState.store(CRC_FETCHED);
}

}  // namespace Zov
