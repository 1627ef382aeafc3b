/*
 * Tests an encrypted name-value store on disk by writing values, changing its files directly and
 * opening a second store on the same folder to see what was kept. Two outcomes must stay apart:
 * content that fails its checks reads as empty and the store stays usable, while a key or data
 * file that cannot be opened leaves the store closed and the file in place. Small helpers read,
 * write and stat the files without going through the store. sealed() forges a data file with a
 * valid tag, so that a test can reach the record parser behind the authentication.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ProtectedStore.h"
#include "support/TempDir.h"

using platform::ProtectedStore;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

unsigned modeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(ProtectedStore, ValuesSurviveARestartAndAreNotReadableAtRest) {
    TempDir dir;
    const std::string token = "MIRRA-PAY-TOKEN-0123456789abcdef";
    {
        ProtectedStore store(dir.path() + "secure");
        ASSERT_TRUE(store.isOpen());
        EXPECT_TRUE(store.set("userLogoManager_paytoken", token));
        EXPECT_TRUE(store.set("userLogoManager_openid", "OPEN-42"));
        EXPECT_TRUE(store.set("empty", ""));
    }
    ProtectedStore again(dir.path() + "secure");
    EXPECT_EQ(token, again.get("userLogoManager_paytoken"));
    EXPECT_EQ("OPEN-42", again.get("userLogoManager_openid"));
    // get() without a fallback gives an empty string both for a stored empty value and for a
    // missing name, so only has() tells them apart.
    EXPECT_TRUE(again.has("empty"));
    EXPECT_EQ("fallback", again.get("missing", "fallback"));

    const std::string stored = readFile(again.dataPath());
    EXPECT_EQ(std::string::npos, stored.find(token));
    EXPECT_EQ(std::string::npos, stored.find("OPEN-42"));
    EXPECT_EQ(std::string::npos, stored.find("paytoken"));  // names are hidden too
    EXPECT_EQ(0600u, modeOf(again.dataPath()));
    EXPECT_EQ(0600u, modeOf(again.keyPath()));
    EXPECT_EQ(0700u, modeOf(dir.path() + "secure"));
    EXPECT_EQ(ProtectedStore::kKeySize, readFile(again.keyPath()).size());
}

TEST(ProtectedStore, RewritesUseFreshNoncesAndRemovalsPersist) {
    TempDir dir;
    ProtectedStore store(dir.path());
    store.set("k", "v");
    const std::string first = readFile(store.dataPath());
    // The same name and value under the same key would encrypt to identical bytes if the nonce
    // repeated, so a changed file shows a new nonce. In GCM a repeated nonce under one key exposes
    // the XOR of the two plaintexts and lets tags be forged.
    store.set("k", "v");
    EXPECT_NE(first, readFile(store.dataPath()));
    store.remove("k");
    store.set("other", "x");
    ProtectedStore again(dir.path());
    EXPECT_FALSE(again.has("k"));
    EXPECT_EQ("x", again.get("other"));
    again.clear();
    // `again` is still alive here, so the clearing must already be on disk and cannot wait for its
    // destructor.
    EXPECT_FALSE(ProtectedStore(dir.path()).has("other"));
}

TEST(ProtectedStore, DamagedOrForeignFilesReadAsEmpty) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& data, const std::string& key);
    };
    // Cutting the file to 20 bytes leaves the magic, the nonce and 4 more bytes, less than a
    // 16-byte tag. The replacement key of 32 bytes has the size AES-256 needs, so only the tag
    // check can catch it, whereas "short" already fails on its size.
    const Case cases[] = {
        {"a flipped ciphertext byte",
         [](const std::string& data, const std::string&) {
             std::string s = readFile(data);
             // The layout is 4 bytes of magic, a 12-byte nonce, the ciphertext and a 16-byte tag,
             // so index 20 is the fifth ciphertext byte (4 + 12 + 4).
             s[20] ^= 1;
             writeFile(data, s);
         }},
        {"a flipped tag byte",
         [](const std::string& data, const std::string&) {
             std::string s = readFile(data);
             s.back() ^= 0x80;
             writeFile(data, s);
         }},
        {"truncated",
         [](const std::string& data, const std::string&) { writeFile(data, readFile(data).substr(0, 20)); }},
        {"another magic",
         [](const std::string& data, const std::string&) {
             std::string s = readFile(data);
             s[0] = 'X';
             writeFile(data, s);
         }},
        {"another install's key",
         [](const std::string&, const std::string& key) { writeFile(key, std::string(32, '\x5a')); }},
        {"a key of the wrong size",
         [](const std::string&, const std::string& key) { writeFile(key, "short"); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string data;
        std::string key;
        {
            ProtectedStore store(dir.path());
            store.set("token", "secret-value");
            data = store.dataPath();
            key = store.keyPath();
        }
        c.damage(data, key);
        ProtectedStore reopened(dir.path());
        EXPECT_TRUE(reopened.isOpen()) << c.what;
        EXPECT_FALSE(reopened.has("token")) << c.what;
        // The store still works afterwards.
        EXPECT_TRUE(reopened.set("token", "new")) << c.what;
        EXPECT_EQ("new", ProtectedStore(dir.path()).get("token")) << c.what;
    }
}

// A store file for `plain` under `key`, laid out as the store writes it.
std::string sealed(const std::string& key, const std::string& plain) {
    const std::string magic = "ZPS1";
    const std::string nonce(12, '\x07');
    std::vector<unsigned char> cipher(plain.size() + 16);
    unsigned char tag[16];
    int n = 0;
    int total = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // The cipher is chosen first, and the key and nonce follow in a second call. OpenSSL's default
    // nonce length for GCM is 12 bytes, as used here, so none has to be set.
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(nonce.data()));
    // With a null output buffer the bytes are authenticated but not encrypted. This puts the magic
    // under the tag and has to come before the plaintext. It sets n to 4, which the next call
    // overwrites.
    EVP_EncryptUpdate(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(magic.data()),
                      static_cast<int>(magic.size()));
    EVP_EncryptUpdate(ctx, cipher.data(), &n, reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    total = n;
    // GCM works without padding, so this call adds no bytes and total stays at the plaintext size.
    // It is still needed because it completes the tag, which can be fetched only afterwards.
    EVP_EncryptFinal_ex(ctx, cipher.data() + total, &n);
    total += n;
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, sizeof tag, tag);
    EVP_CIPHER_CTX_free(ctx);
    return magic + nonce +
           std::string(reinterpret_cast<const char*>(cipher.data()), static_cast<size_t>(total)) +
           std::string(reinterpret_cast<const char*>(tag), sizeof tag);
}

std::string le32(uint32_t n) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(n >> (8 * i));
    }
    return out;
}

// Authentic files whose records claim more than is there read as empty.
TEST(ProtectedStore, RecordLengthsBeyondTheFileReadAsEmpty) {
    const std::string good = le32(1) + "a" + le32(1) + "b";
    struct Case {
        const char* what;
        std::string plain;
        bool readable;
    };
    // The name case claims 100 bytes where 3 follow. In the 4 GiB case the value would begin at
    // offset 19 of a 19-byte plaintext, and a 32-bit sum of 19 + 0xffffffff wraps to 18, which
    // would pass a bounds check made on that sum.
    const Case cases[] = {
        {"whole records", good, true},
        {"a name longer than the rest", good + le32(100) + "abc", false},
        {"a value length of 4 GiB", good + le32(1) + "c" + le32(0xffffffffu), false},
        {"a cut length", good + "\x01\x00", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string data;
        std::string key;
        {
            ProtectedStore store(dir.path());
            ASSERT_TRUE(store.set("x", "y"));
            data = store.dataPath();
            key = store.keyPath();
        }
        // Sealing under the store's own key makes the tag valid, so a refusal can only come from
        // reading the records.
        writeFile(data, sealed(readFile(key), c.plain));
        ProtectedStore reopened(dir.path());
        // One bad record discards the whole file: "a" is complete in every case, yet it is
        // expected only when all the records fit.
        EXPECT_EQ(c.readable ? "b" : "", reopened.get("a")) << c.what;
        EXPECT_FALSE(reopened.has("x")) << c.what;
        EXPECT_FALSE(reopened.has("c")) << c.what;
    }
}

TEST(ProtectedStore, KeyFileReadableByOthersIsNarrowed) {
    TempDir dir;
    std::string key;
    {
        ProtectedStore store(dir.path());
        store.set("a", "b");
        key = store.keyPath();
    }
    ::chmod(key.c_str(), 0644);
    ProtectedStore store(dir.path());
    EXPECT_EQ("b", store.get("a"));
    EXPECT_EQ(0600u, modeOf(key));
}

// A folder made before the store, open to others, is narrowed as the key file is.
TEST(ProtectedStore, AFolderMadeBeforeIsNarrowed) {
    TempDir dir;
    const std::string folder = dir.path() + "files";
    // mkdir() applies the umask to its mode, so the chmod() below makes the folder exactly 0755
    // whatever the umask is.
    ASSERT_EQ(0, ::mkdir(folder.c_str(), 0755));
    ::chmod(folder.c_str(), 0755);
    ProtectedStore store(folder);
    EXPECT_TRUE(store.set("a", "b"));
    EXPECT_EQ(0700u, modeOf(folder));
    EXPECT_EQ(0600u, modeOf(store.dataPath()));
}

// Puts a socket where the file was: open() refuses a socket (ENXIO), for root
// as for anyone. Returns the bound socket, or -1.
int socketAt(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // bind() creates the socket file and fails if the name is taken, so the caller must move the
    // old file away first. Closing the descriptor does not remove the file; the caller has to
    // unlink it.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A key or data file that is there but cannot be read now (a loop of links or
// a socket here; a lost permission or an I/O error alike) must not be replaced:
// a new key or an empty store written over it would lose every value for good.
TEST(ProtectedStore, FilesThatCannotBeReadAreNeverReplaced) {
    enum class Block { LinkLoop, Socket };
    for (const Block block : {Block::LinkLoop, Block::Socket}) {
        for (const bool keyFile : {true, false}) {
            SCOPED_TRACE(testing::Message() << (block == Block::LinkLoop ? "link loop" : "socket")
                                            << (keyFile ? ", key file" : ", data file"));
            TempDir dir;
            std::string path;
            {
                ProtectedStore store(dir.path());
                ASSERT_TRUE(store.set("token", "secret-value"));
                path = keyFile ? store.keyPath() : store.dataPath();
            }
            const std::string aside = path + ".aside";
            ASSERT_EQ(0, ::rename(path.c_str(), aside.c_str()));
            int socket = -1;
            if (block == Block::LinkLoop) {
                ASSERT_EQ(0, ::symlink(path.c_str(), path.c_str()));
            } else {
                socket = socketAt(path);
                ASSERT_GE(socket, 0);
            }
            {
                ProtectedStore blocked(dir.path());
                EXPECT_FALSE(blocked.isOpen());
                EXPECT_FALSE(blocked.set("other", "x"));
            }
            struct stat st;
            // lstat() looks at the entry itself, where stat() would follow the link loop and fail.
            // A rename() onto this name would replace a link or a socket, so the type check shows
            // that no new file was put there.
            ASSERT_EQ(0, ::lstat(path.c_str(), &st));
            EXPECT_TRUE(block == Block::LinkLoop ? S_ISLNK(st.st_mode) : S_ISSOCK(st.st_mode));
            if (socket >= 0) {
                ::close(socket);
            }
            ASSERT_EQ(0, ::unlink(path.c_str()));
            ASSERT_EQ(0, ::rename(aside.c_str(), path.c_str()));
            EXPECT_EQ("secret-value", ProtectedStore(dir.path()).get("token"));
        }
    }
}

// Lowers the open-file limit to the lowest free descriptor, so that the next
// open() fails with EMFILE, for root as for anyone, until lifted.
class OpenFileLimit {
  public:
    // open() returns the lowest free number, and the soft limit is one above the highest number
    // allowed. With 0, 1 and 2 in use, lowest is 3, and a limit of 3 leaves no number to give out.
    // If a step fails, m_active stays false, so the caller must check active().
    OpenFileLimit() {
        if (::getrlimit(RLIMIT_NOFILE, &m_saved) != 0) {
            return;
        }
        const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (lowest < 0) {
            return;
        }
        ::close(lowest);
        rlimit tight = m_saved;
        // Only the soft limit changes. With the hard limit kept, a process without privileges can
        // raise it again in lift().
        tight.rlim_cur = static_cast<rlim_t>(lowest);
        m_active = ::setrlimit(RLIMIT_NOFILE, &tight) == 0;
    }
    ~OpenFileLimit() { lift(); }
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

    bool active() const { return m_active; }
    void lift() {
        if (m_active) {
            ::setrlimit(RLIMIT_NOFILE, &m_saved);
            m_active = false;
        }
    }

  private:
    rlimit m_saved{};
    bool m_active = false;
};

// A key file that is intact but cannot be opened for now (here no descriptor is
// free; a lost read permission alike) is kept, and the store stays refused
// even once the cause has gone: a new key would lose every value for good.
TEST(ProtectedStore, KeyFileThatCannotBeOpenedNowIsKept) {
    TempDir dir;
    std::string key;
    {
        ProtectedStore store(dir.path());
        ASSERT_TRUE(store.set("token", "secret-value"));
        key = store.keyPath();
    }
    const std::string keyBytes = readFile(key);
    ASSERT_FALSE(keyBytes.empty());
    {
        OpenFileLimit limit;
        ASSERT_TRUE(limit.active());
        ASSERT_EQ(-1, ::open(key.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(EMFILE, errno);
        ProtectedStore blocked(dir.path());
        // Lifted before the checks, so they show that the refusal made at opening lasts although
        // descriptors are free again.
        limit.lift();
        EXPECT_FALSE(blocked.isOpen());
        EXPECT_FALSE(blocked.set("other", "x"));
        EXPECT_EQ("", blocked.get("token"));
    }
    EXPECT_EQ(keyBytes, readFile(key));
    ProtectedStore again(dir.path());
    EXPECT_EQ("secret-value", again.get("token"));
    EXPECT_FALSE(again.has("other"));
}

// A value the store could not read back is refused, and it neither stays in
// memory nor blocks the writes after it.
TEST(ProtectedStore, ValuesTooLargeToReadBackAreRefused) {
    TempDir dir;
    ProtectedStore store(dir.path());
    ASSERT_TRUE(store.set("token", "old"));
    // Replacing a value and adding a name are undone differently: the first must bring "old" back,
    // the second must leave no entry.
    EXPECT_FALSE(store.set("token", std::string(17 * 1024 * 1024, 'x')));
    EXPECT_FALSE(store.set("huge", std::string(17 * 1024 * 1024, 'x')));
    EXPECT_EQ("old", store.get("token"));
    EXPECT_FALSE(store.has("huge"));
    EXPECT_TRUE(store.set("next", "v"));
    ProtectedStore again(dir.path());
    EXPECT_EQ("old", again.get("token"));
    EXPECT_EQ("v", again.get("next"));
}

// A removal that cannot be written (here the temp file's name is taken by a
// directory) leaves the secret where it was and says so.
TEST(ProtectedStore, RemovalsThatCannotBeWrittenKeepTheValues) {
    TempDir dir;
    ProtectedStore store(dir.path());
    ASSERT_TRUE(store.set("token", "secret-value"));
    ASSERT_TRUE(store.set("other", "x"));
    // Opening a directory for writing fails, so as long as this one exists the store cannot write
    // its temp file.
    const std::string blocker = store.dataPath() + ".tmp";
    ASSERT_EQ(0, ::mkdir(blocker.c_str(), 0700));
    EXPECT_FALSE(store.remove("token"));
    EXPECT_FALSE(store.clear());
    EXPECT_EQ("secret-value", store.get("token"));
    EXPECT_EQ("x", store.get("other"));
    EXPECT_EQ("secret-value", ProtectedStore(dir.path()).get("token"));
    ASSERT_EQ(0, ::rmdir(blocker.c_str()));
    EXPECT_TRUE(store.remove("absent")) << "nothing to remove";
    EXPECT_TRUE(store.remove("token"));
    EXPECT_FALSE(ProtectedStore(dir.path()).has("token"));
    EXPECT_EQ("x", ProtectedStore(dir.path()).get("other"));
}

}  // namespace
