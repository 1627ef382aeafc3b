// The launch's application-update check on real files in a temp writable
// path: which starts empty it, what stays (the SDK's "trel" files, folders,
// whatever a link points to), the cleared login cache, the stored keys, and a
// file that cannot be removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "LoginSecretStore.h"
#include "MovraThirdPlatform.h"
#include "VersionCompare.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "gameconfig.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"
#include "userLogoManager.h"

namespace {

namespace fs = std::filesystem;

// The files an old installation left; those with "trel" in any case stay.
const char* const kRemoved[] = {"update/a.fo", "update/sub/b.lua", "config.xml", ".hidden"};
// The first name is kept for its folder alone, so the rule looks at the path and not just the file
// name; the second has the letters mid-name in mixed case.
const char* const kKept[] = {"TrelSDK/session.dat", "logs/atReLx.bin", "trel.txt"};

// Makes one file impossible to remove for this process: a read-only folder
// for an ordinary user, the immutable flag for root. Undone by `undo`.
class Undeletable {
  public:
    // File and folder are noted before anything is tried, so undo knows what to put back even if
    // this fails.
    bool make(const std::string& file) {
        _file = file;
        _folder = fs::path(file).parent_path().string();
        if (geteuid() != 0) {
            // Removing a name needs write permission on its folder, not on the file. Root is not
            // held by that permission, hence the other way below.
            _byFolder = ::chmod(_folder.c_str(), 0555) == 0;
            return _byFolder;
        }
        return setImmutable(true);
    }
    // Does nothing when make was never called, as the file name is then still empty; TearDown
    // relies on that.
    void undo() {
        if (_byFolder) {
            ::chmod(_folder.c_str(), 0755);
        } else if (!_file.empty()) {
            setImmutable(false);
        }
    }

  private:
    // Reads the file's flags and writes them back with just the immutable bit changed, so the
    // others survive. A file system without such flags, or a process without the right to set this
    // one, gives false.
    bool setImmutable(bool on) {
        const int fd = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    std::string _file;
    std::string _folder;
    bool _byFolder = false;
};

// Each test gets a fresh writable path holding the removable files, the kept ones and an empty
// folder. A test that calls installed without stored plays a first start.
class VersionCompareTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // Lowered before the search because the rule for kept files ignores case, so a temp name
        // with "TReL" in it would match too.
        std::string lower = _dir.path();
        // Takes the character as unsigned char, since tolower is undefined for negative values
        // other than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        ASSERT_EQ(std::string::npos, lower.find("trel"))
            << "the temp folder's own name must not keep everything";
        engine::FileUtils::getInstance()->setWritablePath(_dir.path());
        for (const char* name : kRemoved) {
            write(name);
        }
        for (const char* name : kKept) {
            write(name);
        }
        fs::create_directories(_dir.path() + "empty/folder");
    }
    void TearDown() override {
        // Must come before the temp folder is deleted with the fixture, or the protected file
        // could not be removed with it.
        _undeletable.undo();
        userLogoManager::destroy();
        gameconfig::destroy();
        LoginSecretStore::destroyInstance();
        EngineTestFixture::TearDown();
    }
    // The name is joined to the base without a separator, so a base has to end in a slash. Parent
    // folders are made first because ofstream does not create them.
    void write(const std::string& name, const std::string& base = std::string()) {
        const std::string path = (base.empty() ? _dir.path() : base) + name;
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "bytes of " << name;
    }
    bool exists(const std::string& name) const {
        std::error_code ec;
        // Looks at the entry itself and does not follow links. A plain exists would call a
        // dangling link missing, and the link test would then pass with the link still there.
        return fs::exists(fs::symlink_status(_dir.path() + name, ec));
    }
    // Starts from the current info and changes two fields, so the rest of it stays as it was.
    static void installed(const std::string& name, const std::string& code) {
        AppSysInfo info = MovraThirdPlatform::appSysInfo();
        info.versionName = name;
        info.versionCode = code;
        MovraThirdPlatform::setAppSysInfo(info);
    }
    static void stored(const std::string& name, const std::string& code) {
        engine::UserDefault::getInstance()->setStringForKey("app_version", name);
        engine::UserDefault::getInstance()->setStringForKey("app_code", code);
    }
    static void cacheALogin() {
        userLogoManager::instance()->addThirdPlatdata(7, "player-one", 2, 99, "mac", "act", 1, "tok", "phone",
                                                      "imei", "1.2.3.4");
        // A failure here ends this helper only; the calling test goes on.
        ASSERT_EQ("player-one", userLogoManager::instance()->account());
    }
    // Stored keys as the next start reads them.
    static std::string storedKey(const char* key) {
        // Dropping the instance forces a fresh read. A key that was set but not saved would come
        // back as "(none)", which no test expects.
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance()->getStringForKey(key, "(none)");
    }

    TempDir _dir;
    Undeletable _undeletable;
};

TEST_F(VersionCompareTest, StartsThatEmptyTheWritableFiles) {
    struct Case {
        const char* what;
        const char* storedName;
        const char* storedCode;
        const char* name;
        const char* code;
        bool empties;
    } cases[] = {
        {"first start", "", "", "1.2.0", "120", true},
        {"a new code under the same name", "1.2.0", "119", "1.2.0", "120", true},
        {"a new name under the same code", "1.1.9", "120", "1.2.0", "120", true},
        {"unchanged", "1.2.0", "120", "1.2.0", "120", false},
        {"no installed code", "1.2.0", "", "1.2.0", "", true},
        {"no installed name", "", "120", "", "120", true},
        {"a name that differs only in case", "1.2.0-RC", "120", "1.2.0-rc", "120", true},
    };
    // A start leaves the files alone only if name and code both equal the stored ones and neither
    // is empty. Code 119 against 120 empties under the same name, and so does an empty code on
    // both sides, although the two are equal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each case, since an emptying case before it has removed them.
        for (const char* name : kRemoved) {
            write(name);
        }
        stored(c.storedName, c.storedCode);
        installed(c.name, c.code);
        cacheALogin();
        EXPECT_EQ(c.empties, app::versionCompare());
        for (const char* name : kRemoved) {
            EXPECT_EQ(!c.empties, exists(name)) << name;
        }
        for (const char* name : kKept) {
            EXPECT_TRUE(exists(name)) << name;
        }
        EXPECT_TRUE(fs::is_directory(_dir.path() + "empty/folder")) << "folders stay";
        EXPECT_TRUE(fs::is_directory(_dir.path() + "update/sub"));
        EXPECT_EQ(c.empties ? "" : "player-one", userLogoManager::instance()->account());
        // Login and files go together: the unchanged start must keep both, the others must lose
        // both.
        EXPECT_EQ(!c.empties, userLogoManager::instance()->isCacheUnAndPw());
        EXPECT_EQ(c.name, storedKey("app_version"));
        EXPECT_EQ(c.code, storedKey("app_code"));
    }
}

TEST_F(VersionCompareTest, AFirstStartClearsTheLoginCacheAndStoresBothKeys) {
    installed("2.0.1", "201");
    cacheALogin();
    ASSERT_TRUE(userLogoManager::instance()->isCacheUnAndPw());
    EXPECT_TRUE(app::versionCompare());
    EXPECT_FALSE(userLogoManager::instance()->isCacheUnAndPw());
    EXPECT_EQ(0, userLogoManager::instance()->accid());
    EXPECT_TRUE(logged("mUpdateResourcePath:" + _dir.path()));
    EXPECT_EQ("2.0.1", storedKey("app_version"));
    EXPECT_EQ("201", storedKey("app_code"));
    // The next start finds the keys and deletes nothing.
    write("config.xml");
    EXPECT_FALSE(app::versionCompare());
    EXPECT_TRUE(exists("config.xml"));
}

TEST_F(VersionCompareTest, LinksGoAsLinksAndWhatTheyPointToStaysWhole) {
    // The targets lie in a second temp folder outside the writable path, so a removal that went
    // through a link would show there.
    TempDir outside;
    write("folder/keep.dat", outside.path());
    write("lone.dat", outside.path());
    fs::create_symlink(outside.path() + "folder", _dir.path() + "update/linked_folder");
    fs::create_symlink(outside.path() + "lone.dat", _dir.path() + "linked_file");
    // The target is never written, so a walk that asked about the target instead of the link would
    // pass this entry by.
    fs::create_symlink(outside.path() + "gone.dat", _dir.path() + "dangling");
    // A folder linked into itself: a walk that followed links would not end.
    fs::create_directories(_dir.path() + "loop");
    fs::create_symlink(_dir.path() + "loop", _dir.path() + "loop/again");
    installed("1.0", "100");

    EXPECT_TRUE(app::versionCompare());
    EXPECT_TRUE(fs::exists(outside.path() + "folder/keep.dat")) << "the linked folder stays whole";
    EXPECT_TRUE(fs::exists(outside.path() + "lone.dat")) << "a linked file's target stays";
    for (const char* link : {"update/linked_folder", "linked_file", "dangling", "loop/again"}) {
        EXPECT_FALSE(exists(link)) << link << " is removed as a link";
    }
    // Just the link inside goes; the folder that held it stays like the other folders.
    EXPECT_TRUE(fs::is_directory(_dir.path() + "loop"));
}

TEST_F(VersionCompareTest, AFileThatCannotBeRemovedIsLoggedAndTheWalkGoesOn) {
    write("stuck/first.dat");
    // What becomes of this one depends on the means used: a read-only folder holds it too, the
    // immutable flag holds first.dat alone. So nothing is expected of it below.
    write("stuck/second.dat");
    write("zzz/after.dat");
    if (!_undeletable.make(_dir.path() + "stuck/first.dat")) {
        GTEST_SKIP() << "this machine lets no file be made undeletable";
    }
    installed("1.0", "100");
    // True although a file stayed behind: the answer says that this start counted as an update,
    // not that every removal worked.
    EXPECT_TRUE(app::versionCompare());
    EXPECT_TRUE(logged("Error: " + _dir.path() + "stuck/first.dat \r\n"));
    EXPECT_TRUE(exists("stuck/first.dat"));
    EXPECT_FALSE(exists("zzz/after.dat")) << "the loop went on";
    // Directory order is not fixed, so files in several places are checked; zzz/after.dat may well
    // be visited before the stuck one.
    for (const char* name : kRemoved) {
        EXPECT_FALSE(exists(name)) << name;
    }
    EXPECT_EQ("100", storedKey("app_code")) << "the keys are written all the same";
}

TEST_F(VersionCompareTest, OnlyRegularFilesAndLinksAreRemoved) {
    // A pipe is neither a regular file nor a link. The removed a.fo beside it shows that the walk
    // did reach this folder.
    ASSERT_EQ(0, ::mkfifo((_dir.path() + "update/pipe").c_str(), 0600));
    app::removeInstalledFiles(_dir.path());
    EXPECT_TRUE(exists("update/pipe"));
    EXPECT_FALSE(exists("update/a.fo"));
    // A missing folder is no error.
    app::removeInstalledFiles(_dir.path() + "missing");
}

}  // namespace
