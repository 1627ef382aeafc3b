#include "SocialPanelClasses.h"

#include "FriendMainPanel.h"
#include "MailContent.h"
#include "MailPanel.h"

namespace social {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<FriendMainPanel>();
    makers.add<MailPanel>();
    makers.add<MailContent>();
#define ZOV_PANEL_CLASS(Class) makers.add<Class>();
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS
}

}  // namespace social
