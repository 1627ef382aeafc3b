// The start-up check of the file list against the local copies: loose files
// and pack members in the update and base directories, in real temp dirs.
#include <gtest/gtest.h>

#include <string>

#include "FilePack.h"
#include "FileVersionInfoList.h"
#include "LocalVersionCheck.h"
#include "SystemUtil.h"
#include "support/TempDir.h"

namespace {

Zov::FileVersion record(const std::string& name, const std::string& content) {
    Zov::FileVersion r;
    r.setName(name);
    r.size = r.unpackedSize = static_cast<uint32_t>(content.size());
    r.crc = Zov::SystemUtil::GeneratorCRC32(content.data(), content.size());
    r.compressType = 9;
    return r;
}

void addMember(const std::string& packPath, const std::string& member, const std::string& content) {
    Zov::FilePack pack(packPath, true);
    Zov::ObjHead head;
    std::snprintf(head.fileName, sizeof head.fileName, "%s", member.c_str());
    head.size = head.orginalSize = static_cast<uint32_t>(content.size());
    head.crc = Zov::SystemUtil::GeneratorCRC32(content.data(), content.size());
    head.compressType = 9;
    ASSERT_TRUE(pack.packFile(member, content.data(), head.size, head)) << member;
}

}  // namespace

TEST(LocalVersionCheck, PackMembersAndLooseFilesInBothDirectories) {
    TempDir dir;
    const std::string update = dir.str("update");
    const std::string base = dir.str("base");
    dir.write("update/keep", "");
    dir.write("base/keep", "");
    addMember(base + "/p.fo", "ui/Icon.png", "icon");
    addMember(base + "/p.fo", "UI\\ICON.PNG", "other");  // the same member by another spelling
    addMember(base + "/p.fo", "ui/b.png", "bee");
    addMember(base + "/q.fo", "x.png", "ex");
    addMember(update + "/q.fo", "x.png", "stale");  // the update copy is asked first
    addMember(update + "/q.fo", "y.png", "why");
    addMember(base + "/q.fo", "y.png", "old");
    dir.write("base/loose/a.txt", "aaa");
    dir.write("update/loose/b.txt", "bad");
    dir.write("base/loose/b.txt", "bbb");
    dir.write("base/empty/z.txt", "");
    dir.write("update/empty/u.txt", "");

    Zov::LocalVersionCheck check(update, base);
    struct Case {
        Zov::FileVersion record;
        bool needed;
    } cases[] = {
        {record("p/ui/icon.png", "other"), false},  // case and slash do not matter
        {record("p/ui/b.png", "bee"), false},
        {record("q/x.png", "ex"), true},  // the update copy mismatches
        {record("p/ui/b.png", "bee!"), true},
        {record("q/y.png", "why"), false},  // found in the update pack
        {record("p/ui/none.png", "n"), true},
        {record("loose/a.txt", "aaa"), false},
        {record("loose/b.txt", "bbb"), true},  // the update copy mismatches
        {record("loose/c.txt", "c"), true},
        {record("empty/z.txt", ""), false},  // the last folder's empty file is compared: it is the listed one
        {record("empty/z.txt", "z"), true},  // and mismatches a listed file that is not empty
        {record("empty/u.txt", ""), true},   // the update folder's empty file is no copy; the base has none
        {record("r/ui/b.png", "bee"), true},  // no pack r: a loose file that is absent
    };
    for (int round = 0; round < 2; ++round) {  // the second round from the kept indexes
        for (const Case& c : cases) {
            EXPECT_EQ(c.needed, check.isNeeded(c.record)) << c.record.name() << " round " << round;
        }
    }

    // Packs changed since: a new check sees them after beginCheck.
    addMember(base + "/p.fo", "ui/none.png", "n");
    EXPECT_TRUE(check.isNeeded(record("p/ui/none.png", "n")));
    check.beginCheck();
    EXPECT_FALSE(check.isNeeded(record("p/ui/none.png", "n")));
    EXPECT_FALSE(check.isNeeded(record("p/UI/B.PNG", "bee")));
}

// The client's own private files, and the download's own files, share the
// writable folder the download writes into; a list entry never names one,
// however it is spelled, nor makes a folder at one's name or at the temporary
// name its owner writes through.
TEST(LocalVersionCheck, PrivateFilesOfTheWritableFolderAreKnownByName) {
    struct Case {
        const char* name;
        bool isPrivate;
    } cases[] = {
        {"protected.key", true},
        {"protected.dat", true},
        {"UserDefault.xml", true},
        {"PROTECTED.KEY", true},
        {"userdefault.XML", true},
        {"zone_5.dat", true},
        {"zone_-1.dat", true},
        {"zone_123456.dat", true},
        {"gamedata.dat", true},
        {"zone_.dat", false},
        {"zone_5a.dat", false},
        {"zone_5.dat.bak", false},
        {"zone_-.dat", false},
        {"protected.key2", false},
        {"images/protected.key", false},
        {"script/UserDefault.xml", false},
        {"zov.lua", false},
        {"protected", false},
        {"protected.dat.tmp/x", true},
        {"protected.dat/x", true},
        {"UserDefault.xml.tmp/x", true},
        {"protected.key/x", true},
        {"UserDefault.xml/x", true},
        {"protected.key.tmp", true},
        {"PROTECTED.DAT.TMP/a/b.png", true},
        {"zone_5.dat/x", true},
        {"protected.dat\\x", true},
        {"protected.dat.tmp2/x", false},
        {"protected.dat.part", false},
        {"images/protected.dat.tmp", false},
        {"zone_5.dat.tmp/x", false},
        // The download's own files, and the folder of the packaged packs' copies.
        {"flist.dat", true},
        {"flist.dat/x", true},
        {"FLIST.DAT/x", true},
        {"zov.xml", true},
        {"Zov.Xml/a/b.png", true},
        {"zov.xml\\x", true},
        {"Root/ui.fo.tmp/x", true},
        {"Root/ui.fo/x", true},
        {"ROOT/x.png", true},
        {"flist.dat.part/x", false},
        {"zov.xml.part/x", false},
        {"flist.5", false},
        {"images/flist.dat", false},
        {"script/zov.xml", false},
        {"Rooted/x", false},
        {"images/Root/x.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.isPrivate, Zov::LocalVersionCheck::isPrivateName(c.name)) << c.name;
    }
}
