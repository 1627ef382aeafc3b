/*
 * Answers resource lookups from two maps that a test fills beforehand: one from file name to
 * content, one from frame name to plist name. getFileData and getFileSize read the first,
 * getPlistByFramename the second. Only getFileData and getPlistByFramename leave a record, made
 * before the lookup, so misses show too.
 */
#pragma once
// A resource hook that serves files from memory and records what was asked,
// standing in for the game's resource manager in engine tests.
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/files/ResourceHook.h"

class RecordingResourceHook : public engine::ResourceHook {
  public:
    void addFile(const std::string& name, const std::string& content) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[name] = content;
    }
    void setFrameIndex(const std::string& frame, const std::string& plist) { m_frameIndex[frame] = plist; }

    unsigned char* getFileData(const char* name, const char*, size_t* size, int* flag, uint32_t,
                               uint32_t) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        requests.push_back(name);
        *size = 0;
        *flag = 0;
        auto it = m_files.find(name);
        if (it == m_files.end()) {
            return nullptr;
        }
        // The new[] array passes to the caller; the hook keeps no pointer to it. The closing NUL
        // is not counted: "abc" allocates 4 bytes and reports 3, and an empty file still gives a
        // non-null buffer.
        auto* data = new unsigned char[it->second.size() + 1];
        std::memcpy(data, it->second.data(), it->second.size());
        data[it->second.size()] = 0;
        *size = it->second.size();
        return data;
    }
    uint32_t getFileSize(const char* name) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_files.find(name);
        // 0 means either a missing file or an empty one.
        return it == m_files.end() ? 0 : static_cast<uint32_t>(it->second.size());
    }
    std::string getPlistByFramename(const char* frame) override {
        frameQueries.push_back(frame);
        auto it = m_frameIndex.find(frame);
        return it == m_frameIndex.end() ? std::string() : it->second;
    }

    std::vector<std::string> requests;
    std::vector<std::string> frameQueries;

  private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::map<std::string, std::string> m_frameIndex;
};
