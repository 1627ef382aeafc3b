#include "ActivityDrawing.h"

#include <cstdlib>

#include "CharacterMainData.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "globalSettingSata.pb.h"
#include "itemlistdata.pb.h"

namespace activity {

namespace {
constexpr uint32_t kSuperMember = 1;
}

void showMembershipLine(engine::Node* line, engine::Node* memberTag, engine::Node* superTag,
                        engine::LabelTTF* count, engine::Sprite* icon, unsigned memberRow,
                        unsigned superRow) {
    ui::setShown(line, false);
    const SceneMainCharacter* player =
        SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
    const Cmd::CharacterMainData* main = player != nullptr ? player->GetMainData() : nullptr;
    if (player == nullptr || !player->getMirraVipOn() || main == nullptr) {
        return;
    }
    ui::setShown(line, true);
    ui::setShown(memberTag, false);
    ui::setShown(superTag, false);
    const bool super = main->mirraVipState == kSuperMember;
    ui::setShown(super ? superTag : memberTag, true);
    const std::vector<std::string> parts =
        splitKeepingEmpty(tbx::globalSettingSata(super ? superRow : memberRow).value(), ',');
    if (parts.size() != 2) {
        return;
    }
    ui::setText(count, parts[1]);
    const auto item = static_cast<unsigned>(std::strtoul(parts[0].c_str(), nullptr, 10));
    ui::showFrame(icon, tbx::itemlistdata(item).itempicspec());
}

std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

}  // namespace activity
