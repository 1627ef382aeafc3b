// Hostile file lists: whatever the server (or a damaged disk) put in
// flist.dat must load, sort, look up and save without reading out of bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "FileVersionInfoList.h"

namespace {

std::string scratchPath(const char* tag) {
    return "/tmp/zov-fuzz-flist-" + std::to_string(getpid()) + "-" + tag;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = scratchPath("in");
    const std::string out = scratchPath("out");
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        if (size != 0) {
            std::fwrite(data, 1, size, f);
        }
        std::fclose(f);
    }
    std::remove(out.c_str());
    size_t loaded = 0;
    {
        Zov::FileVersionInfoList list(in);
        list.Load();
        loaded = list.count();
        if (loaded > size / 4 + 1) {
            __builtin_trap();  // more records than the bytes could hold
        }
        for (const Zov::FileVersion& r : list.records()) {
            const std::string name = r.name();
            if (name.size() > Zov::FileVersion::kNameSize || list.GetFileVersionRecord(name) == nullptr) {
                __builtin_trap();
            }
        }
        list.Sort();
        Zov::FileVersionInfoList copy(out);
        for (const Zov::FileVersion& r : list.records()) {
            copy.AddFileVersionRecord(r);
        }
        copy.Save();
        if (!list.IsEmpty()) {
            list.RemoveFileVersionRecord(list.records().front().name());
        }
    }
    {
        Zov::FileVersionInfoList again(out);
        again.Load();
        if (again.count() > loaded) {
            __builtin_trap();
        }
    }
    std::remove(in.c_str());
    std::remove(out.c_str());
    return 0;
}
