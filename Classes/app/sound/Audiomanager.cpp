/*
 * Resolves unit and sound ids through the data tables and passes the result to one of two players.
 * Voice picks read a unit row's voice field and return a sound id, which playSound turns into an
 * event name for the sound system. The audio-type calls take the other path: they give file names
 * to SimpleAudioEngine and keep the effect ids it returns in _audioTypes, so a later pause or stop
 * can reach the same sounds.
 */
#include "Audiomanager.h"

#include <ctime>
#include <string>
#include <vector>

#include "KitSoundSystem.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "sounddata.pb.h"
#include "unitdata.pb.h"

namespace {

const std::string& soundFile(int soundId) {
    return tbx::sounddata(static_cast<unsigned int>(soundId)).filename();
}

const pb::unitdata_data& unit(int unitId) {
    return tbx::unitdata(static_cast<unsigned int>(unitId));
}

}  // namespace

Audiomanager::Audiomanager() : _random(static_cast<uint32_t>(std::time(nullptr))) {}

// ---- voices ------------------------------------------------------------------------

int Audiomanager::randomVoice(const std::string& field) {
    const std::vector<std::string> ids = tbx::listItems(field, ":");
    // The modulo below would divide by zero on an empty list. With "12:15:19" there are three
    // items, so a draw of 7 gives 7 % 3 = 1 and picks 15.
    if (ids.empty()) {
        return 0;
    }
    return tbx::itemInt(ids[_random() % ids.size()]);
}

int Audiomanager::getDefaultVoiceId(int unitId) {
    return randomVoice(unit(unitId).normalvoice());
}

int Audiomanager::getUseSkillVoiceId(int unitId) {
    return randomVoice(unit(unitId).skillvoice());
}

// Takes the first id instead of drawing one, so repeated calls agree and the random generator does
// not advance.
int Audiomanager::getUnitDefaultSoundId(int unitId) {
    const std::vector<std::string> ids = tbx::listItems(unit(unitId).normalvoice(), ":");
    return ids.empty() ? 0 : tbx::itemInt(ids.front());
}

int Audiomanager::getDeathVoiceId(int unitId) {
    return tbx::itemInt(unit(unitId).deathvoice());
}

// ---- playing -----------------------------------------------------------------------

void Audiomanager::playSound(int soundId, bool /*once*/) {
    getSoundSystem()->playEffect(KitSoundSystem::eventNameOfFile(soundFile(soundId)), 1);
}

void Audiomanager::stopAndStartNewVoice(int soundId) {
    if (soundId == kSelfTestSound) {
        kitSoundSystem()->test();
    }
    playSound(soundId, true);
}

void Audiomanager::stopAllMusic() {
    getSoundSystem()->pauseBackgroundMusic();
}

void Audiomanager::startAllMusic() {
    getSoundSystem()->resumeBackgroundMusic();
}

// ---- audio types -------------------------------------------------------------------

int Audiomanager::getAudioStatus(unsigned int type) const {
    // Looks up with find because operator[] would add an entry; a type never touched counts as
    // Playing.
    const auto it = _audioTypes.find(type);
    return it == _audioTypes.end() ? Playing : it->second.status;
}

void Audiomanager::playAudioType(unsigned int type) {
    _audioTypes[type].status = Playing;
    engine::SimpleAudioEngine* player = engine::SimpleAudioEngine::getInstance();
    for (unsigned int t : {0u, 1u, 2u}) {
        // Type 1 passes only t = 1, and kAllTypes passes all three. Another value, such as 7, has
        // its status recorded but plays nothing.
        if (type != t && type != kAllTypes) {
            continue;
        }
        auto& sounds = _audioTypes[t].sounds;
        for (auto& sound : sounds) {
            // The map is ordered by sound id, so with 30 and 12 listed it is 12 that plays. The
            // break leaves only the inner loop, and under kAllTypes the effects still follow.
            if (t == 0) {
                player->playBackgroundMusic(soundFile(sound.first), false);
                break;  // one music at a time: the first one
            }
            // Replaces the stored effect id, because pauseAudioType and stopAudioType address the
            // sound by it.
            sound.second = player->playEffect(soundFile(sound.first), false);
        }
    }
}

void Audiomanager::pauseAudioType(unsigned int type) {
    _audioTypes[type].status = Paused;
    engine::SimpleAudioEngine* player = engine::SimpleAudioEngine::getInstance();
    // The player-wide calls do not consult the lists, whereas a single type acts only on the
    // sounds listed under it.
    if (type == kAllTypes) {
        player->pauseBackgroundMusic();
        player->pauseAllEffects();
        return;
    }
    for (const auto& sound : _audioTypes[type].sounds) {
        if (type == 0) {
            player->pauseBackgroundMusic();
        } else {
            player->pauseEffect(sound.second);
        }
    }
}

void Audiomanager::stopAudioType(unsigned int type) {
    _audioTypes[type].status = Stopped;
    engine::SimpleAudioEngine* player = engine::SimpleAudioEngine::getInstance();
    if (type == kAllTypes) {
        player->stopAllEffects();
        player->stopBackgroundMusic(false);
        _audioTypes[1].sounds.clear();
        _audioTypes[2].sounds.clear();
        return;
    }
    auto& sounds = _audioTypes[type].sounds;
    for (const auto& sound : sounds) {
        if (type == 0) {
            player->stopBackgroundMusic(false);
        } else {
            player->stopEffect(sound.second);
        }
    }
    if (type != 0) {
        sounds.clear();  // the music's list stays, to be played again
    }
}

void Audiomanager::addAudioTypeSoundForTest(unsigned int type, int soundId, unsigned int effectId) {
    _audioTypes[type].sounds[soundId] = effectId;
}

unsigned int Audiomanager::audioTypeEffect(unsigned int type, int soundId) const {
    const auto it = _audioTypes.find(type);
    if (it == _audioTypes.end()) {
        return 0;
    }
    const auto sound = it->second.sounds.find(soundId);
    return sound == it->second.sounds.end() ? 0 : sound->second;
}

size_t Audiomanager::audioTypeSoundCount(unsigned int type) const {
    const auto it = _audioTypes.find(type);
    return it == _audioTypes.end() ? 0 : it->second.sounds.size();
}
