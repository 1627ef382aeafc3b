#pragma once
// The role creation screen (the panel of the scene "CreateRole"), shown when
// the gateway reports that the account has no role in the chosen zone: the
// player types a name and the panel sends the create-role command. The
// gateway's answer belongs to the session. The name is tested for emptiness
// only; limits and forbidden words are the server's to refuse.
#include <string>

#include "CCBIPanel.h"
#include "NullCmd.h"

namespace engine {
class EditBox;
}

namespace Cmd {
#pragma pack(push, 1)
// Creates a role with the name (UTF-8, always terminated within its 33 bytes).
struct stCreateNewRoleUserCmd : CmdBase<6, 8> {
    char name[33];
};
#pragma pack(pop)
static_assert(sizeof(stCreateNewRoleUserCmd) == 43, "the create-role command is 43 bytes on the wire");
static_assert(stCreateNewRoleUserCmd::ID == 2054, "the create-role command's id");
}  // namespace Cmd

class CreateRoleLayer : public CCBIPanel {
    ZOV_PANEL(CreateRoleLayer, CCBIPanel)

  public:
    static constexpr const char* kEditBoxImage = "images/empty.png";
    static constexpr float kEditBoxWidth = 363.0f;
    static constexpr float kEditBoxHeight = 80.0f;
    static constexpr size_t kNameBytes = 32;

    CreateRoleLayer();

    // The name at most 32 bytes long, cut after the last whole UTF-8
    // character that fits, so the server never gets half a character.
    static std::string cutName(const std::string& name);

    // Creates the name box and places it; called once by the constructor.
    void layoutLayer();
    // A nine-slice background from the image with a box of that size over
    // it; null when the image cannot be loaded.
    engine::EditBox* createEditBox(const std::string& image, float width, float height);
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::EditBox* getEditBox() const { return _editBox; }

    void onEnter() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::EditBox* _editBox = nullptr;  // a child
};
