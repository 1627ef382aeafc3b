// Received records of the player and session data: byte 0 picks the record
// (0 the resident list 2167, 1 one resident 2169 after a three-resident list,
// 2 the main-data command 2142), the rest is the command as it arrived. Each
// must be read within its length, an index outside the list refused, and the
// countdown steps over whatever was stored.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CharacterMainData.h"
#include "SceneMainCharacter.h"
#include "gamedata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t kind = data[0];
    const std::string cmd(reinterpret_cast<const char*>(data + 1), size - 1);
    gamedata* session = gamedata::instance();
    switch (kind % 3) {
        case 0:
            session->initResidentData(cmd.data(), cmd.size());
            break;
        case 1: {
            // Three residents: state 2, 1 and 2 with 5, 0 and 9 seconds left.
            const unsigned char list[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 5,
                                          0, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 9, 0, 0, 0};
            session->initResidentData(list, sizeof(list));
            session->updateResidentDataOne(cmd.data(), cmd.size());
            break;
        }
        default: {
            Cmd::CharacterMainData record;
            if (Cmd::stDataCharacterMain::read(cmd.data(), cmd.size(), record)) {
                SceneMainCharacter::instance()->SetMainData(&record);
                SceneMainCharacter::instance()->initCharacterData();
                (void)record.nameText();
            }
            break;
        }
    }
    for (int i = 0; i < 3; ++i) {
        session->updateTimeCount(1.0f);
    }
    gamedata::destroy();
    SceneMainCharacter::destroy();
    return 0;
}
