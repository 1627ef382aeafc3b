// Fuzzes the table loader with a hostile index and hostile table files. The
// input is an index document ("datas/tbx/tbx.xml"), then optionally a NUL byte
// and the bytes that every table file the index names will hold. The loader
// must never hand the reader a path that leaves the table directory, and every
// table it fills must answer lookups and walks.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "TableCatalogue.h"
#include "TableMgr.h"
#include "TableSchemas.h"
#include "XMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        google::protobuf::SetLogHandler(nullptr);  // missing required fields are expected here
        return true;
    }();
    (void)quiet;
    const char* text = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(data, 0, size);
    const size_t xmlSize = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
    const std::string file = nul ? std::string(text + xmlSize + 1, size - xmlSize - 1) : std::string();

    Zov::XMLParser doc;
    doc.load_from_memory(text, xmlSize);
    tbx::mgr loader;
    loader.init(doc, [&file](const std::string& path, unsigned char*& buffer, int& length) {
        const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
        if (normal.has_root_path() || (!normal.empty() && *normal.begin() == "..")) {
            __builtin_trap();
        }
        buffer = new unsigned char[file.size() + 1];  // never a zero-sized new[]
        std::memcpy(buffer, file.data(), file.size());
        length = static_cast<int>(file.size());
    });

    size_t seen = 0;
    tbx::unitdata().for_each([&seen](const pb::unitdata_data& row) {
        seen += row.name().size();
        return true;
    });
    for (const auto& [id, row] : tbx::mapdata().index()) {
        if (&tbx::mapdata(id) != row && id != 0) {
            __builtin_trap();
        }
    }
    return static_cast<int>(seen & 0);
}
