#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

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
    store.set("k", "v");
    EXPECT_NE(first, readFile(store.dataPath()));
    store.remove("k");
    store.set("other", "x");
    ProtectedStore again(dir.path());
    EXPECT_FALSE(again.has("k"));
    EXPECT_EQ("x", again.get("other"));
    again.clear();
    EXPECT_FALSE(ProtectedStore(dir.path()).has("other"));
}

TEST(ProtectedStore, DamagedOrForeignFilesReadAsEmpty) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& data, const std::string& key);
    };
    const Case cases[] = {
        {"a flipped ciphertext byte",
         [](const std::string& data, const std::string&) {
             std::string s = readFile(data);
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

}  // namespace
