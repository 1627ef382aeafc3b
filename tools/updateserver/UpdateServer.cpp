/*
 * Builds the file list and the few replies an update client needs, and serves them over HTTP from
 * memory. start() walks the installed folder, turns each file into a fixed-size record and puts
 * the records behind a count. Just the changed file's bytes are kept for serving; for the others
 * the record is enough. Binding comes after the list is built, so a bad file or name fails the
 * start before a port is taken. The zone file comes last, because its links contain the address
 * the server got by binding.
 */
#include "UpdateServer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FilePack.h"
#include "FileVersionInfoList.h"
#include "SystemUtil.h"

namespace fs = std::filesystem;

namespace updateserver {

namespace {

bool readFile(const fs::path& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string deflated(const std::string& bytes) {
    std::vector<unsigned char> out;
    if (!Zov::SystemUtil::zlibCompress(bytes.data(), bytes.size(), out)) {
        return std::string();
    }
    return std::string(out.begin(), out.end());
}

// One record, and the bytes served for it: deflated unless the name's kind is
// stored as is.
Zov::FileVersion recordOf(const std::string& name, const std::string& contents, std::string* served) {
    Zov::FileVersion record;
    record.setName(name);
    // The CRC and unpackedSize describe the original contents, while size counts the bytes as
    // served. For a file stored as is the two sizes are equal.
    record.crc = Zov::SystemUtil::GeneratorCRC32(contents.data(), contents.size());
    record.unpackedSize = static_cast<uint32_t>(contents.size());
    record.compressType = Zov::FilePack::getCompressType(name);
    *served = record.compressType == 0 ? deflated(contents) : contents;
    record.size = static_cast<uint32_t>(served->size());
    return record;
}

// Appends the value lowest byte first, whatever the host's byte order: 258 gives the bytes 02 01
// 00 00.
void putLittle32(std::string* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Escapes what would end or break a double-quoted attribute value, which is where zoneXml puts the
// results. An apostrophe is harmless there and passes unchanged.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string UpdateServer::zoneXml(const Options& options, const std::string& base) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zov>\n  <clientver verid=\"" +
                      escapeXml(options.clientVersion) +
                      "\"/>\n  <gamemodel type=\"normal\"/>\n"
                      "  <reconn disconn_interval=\"1\" interval=\"1\" maxcount=\"3\"/>\n"
                      "  <map var=\"servers\" key=\"id\">\n";
    for (const LoginServer& s : options.loginServers) {
        xml += "    <server id=\"" + std::to_string(s.id) + "\" ip=\"127.0.0.1\" port=\"" +
               std::to_string(s.port) + "\"/>\n";
    }
    xml +=
        "  </map>\n  <map var=\"url\" key=\"name\">\n"
        "    <url name=\"UpdateResURL_android\" link=\"" +
        base + "/res/\"/>\n    <url name=\"FlistURL_android\" link=\"" + base +
        "/flist.dat\"/>\n    <url name=\"RegisteURL\" link=\"none\"/>\n    <url name=\"HttpURL\" link=\"" +
        base + "/update.html\"/>\n  </map>\n  <map var=\"zone\" key=\"id\">\n    <zone id=\"" +
        std::to_string(options.zoneId) + "\" name=\"一区\" noticeid=\"0\" state=\"0\" statenew=\"" +
        escapeXml(options.zoneTag) + "\"/>\n  </map>\n</zov>\n";
    return xml;
}

bool UpdateServer::start(const Options& options, std::string* error) {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path root(options.installedDir);
    // Listing errors arrive in ec instead of as exceptions. One from opening or advancing the
    // iterator ends the loop, and the check below it fails the start.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            // Names are relative to the root with forward slashes on every platform, so
            // changedName must be spelled that way to match.
            names.push_back(fs::relative(it->path(), root, ec).generic_string());
        }
    }
    if (ec) {
        *error = "cannot list " + options.installedDir + ": " + ec.message();
        return false;
    }
    if (!options.changedName.empty() &&
        std::find(names.begin(), names.end(), options.changedName) == names.end()) {
        names.push_back(options.changedName);  // a new file
    }
    // Directory iteration has no defined order; sorting makes the same folder give the same list.
    std::sort(names.begin(), names.end());

    std::string list;
    // The count leads the list and the records follow without separators, so three files give 4 +
    // 3 * kRecordSize bytes before deflating.
    putLittle32(&list, static_cast<uint32_t>(names.size()));
    m_changedPath.clear();
    for (const std::string& name : names) {
        // A name of exactly kNameSize bytes is refused too; the longest accepted one is a byte
        // shorter.
        if (name.size() >= Zov::FileVersion::kNameSize) {
            *error = "the name " + name + " does not fit a list record";
            return false;
        }
        const bool changed = name == options.changedName;
        std::string contents;
        // The changed file keeps its installed name but takes its contents from changedPath, so
        // its record differs from the installed copy's.
        if (!readFile(changed ? fs::path(options.changedPath) : root / name, &contents)) {
            *error = "cannot read " + (changed ? options.changedPath : name);
            return false;
        }
        std::string served;
        const Zov::FileVersion record = recordOf(name, contents, &served);
        unsigned char raw[Zov::FileVersion::kRecordSize];
        record.encode(raw);
        list.append(reinterpret_cast<const char*>(raw), sizeof raw);
        if (changed) {
            // The path carries the CRC of the unpacked contents. For example, "ui/a.xml" with CRC
            // 123 is served at "/res/ui/a.xml.co.123" when deflated and at "/res/ui/a.xml.123"
            // when stored.
            m_changedPath =
                "/res/" + name + (record.compressType == 0 ? ".co" : "") + "." + std::to_string(record.crc);
            m_http.set(m_changedPath, httpserver::Reply::ok(served));
        }
    }
    m_listed = names.size();
    if (!m_http.start()) {
        *error = "cannot bind 127.0.0.1";
        return false;
    }
    const std::string packed = deflated(list);
    m_http.set(kConfigPath, httpserver::Reply::ok(zoneXml(options, m_http.url())));
    m_http.set(kCrcPath, httpserver::Reply::ok(options.zoneTag));
    // The zone's tag replaces the link's ending; without a known zone the link is used as is.
    m_http.set("/flist.dat", httpserver::Reply::ok(packed));
    // With the tag "7" the same packed list is also found at "/flist.7".
    m_http.set("/flist." + options.zoneTag, httpserver::Reply::ok(packed));
    return true;
}

void UpdateServer::stop() {
    m_http.stop();
}

}  // namespace updateserver
