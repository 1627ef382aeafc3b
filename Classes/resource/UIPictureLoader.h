#pragma once
// Head and body pictures of heroes by file id: the frame list is the folder
// plus id / 1000, the frame the folder plus id % 1000, both with at least
// four digits (id 1023, "HEAD": uirolepic/roleface/0001.plist, frame
// uirolepic/roleface/0023.png).
#include <string>

#include "Singleton.h"

namespace engine {
class SpriteFrame;
}

class UIPictureLoader : public Zov::Singleton<UIPictureLoader> {
  public:
    // kind "HEAD" or "BODY"; anything else gives null.
    engine::SpriteFrame* getFrameByFileID(int id, const std::string& kind);

    // The frame list and frame names of an id; false for an unknown kind.
    static bool namesFor(int id, const std::string& kind, std::string& plist, std::string& frame);
};
