#include "SocialPanelClasses.h"

#include "FriendMainPanel.h"

namespace social {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<FriendMainPanel>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace social
