// What reaches the activity stores from outside: byte 0 picks the input, the
// rest is its bytes. 0: a reminder text and a place name (split at the first
// NUL), as downloaded table text; 1: a task update followed by the queries
// the panels make; 2: a month's sign-in records; 3: a treasure-hunt state and
// log lines. Each must stay within its bytes and answer without a crash; a
// reminder text is never used as a format.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CheckinManager.h"
#include "TaskManager.h"
#include "XunBaoManager.h"
#include "massive.pb.h"
#include "message.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: {
            const size_t nul = bytes.find('\0');
            const std::string push = bytes.substr(0, nul);
            const std::string place = nul == std::string::npos ? std::string() : bytes.substr(nul + 1);
            const std::string text = XunBaoManager::searchEndText(push, place);
            if (text.size() > XunBaoManager::kPushTextLimit) {
                __builtin_trap();
            }
            break;
        }
        case 1: {
            msg::MissionUpdate update;
            if (update.ParseFromString(bytes)) {
                TaskManager* tasks = TaskManager::instance();
                tasks->updateTask(update);
                tasks->updateTask(update);
                for (int kind = 0; kind <= 2; ++kind) {
                    const int shown = tasks->getShowTaskNum(kind);
                    for (int i = -1; i <= shown; ++i) {
                        (void)tasks->getTaskByIndexAndType(i, kind);
                    }
                }
                (void)tasks->goldFinsihBtnVis();
                if (update.infos_size() > 0) {
                    tasks->removeShowTask(update.infos(0).missionid());
                }
            }
            TaskManager::destroy();
            break;
        }
        case 2: {
            massive::ResponseSignInDataCmd month;
            if (month.ParseFromString(bytes)) {
                CheckinManager* checkin = CheckinManager::instance();
                checkin->initSignInDatas(month);
                for (int day = -1; day <= 32; ++day) {
                    (void)checkin->dayState(day);
                    (void)checkin->getSignInDataByIndex(day);
                }
            }
            CheckinManager::destroy();
            break;
        }
        default: {
            massive::SearchDataInfo state;
            massive::SearchNotify lines;
            const size_t half = bytes.size() / 2;
            if (state.ParseFromString(bytes.substr(0, half)) && lines.ParseFromString(bytes.substr(half))) {
                XunBaoManager* hunt = XunBaoManager::instance();
                hunt->initSearchData(state);
                hunt->initSearchStrData(lines);
                for (int i = 0; i < 3; ++i) {
                    hunt->updateTimeCold();
                }
                (void)hunt->getSearchDataByIndex(state.id_size());
            }
            XunBaoManager::destroy();
            break;
        }
    }
    return 0;
}
