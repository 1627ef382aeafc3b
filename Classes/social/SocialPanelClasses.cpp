/*
 * Registers the panel and cell classes of the friend, share, mail, black-name and chat screens
 * with the maker collection passed in. addPanelMakers runs straight through its list and stores
 * nothing here, so what it adds lives in the caller's object. Each add names its class as a
 * template argument, so a header included here must declare that class.
 */
#include "SocialPanelClasses.h"

#include "BlackNamePanel.h"
#include "ChatAniPanel.h"
#include "ChatCell.h"
#include "ChatMainPanel.h"
#include "FriendBufferCell.h"
#include "FriendGetCell.h"
#include "FriendGetStrengthPanel.h"
#include "FriendListCell.h"
#include "FriendMainPanel.h"
#include "FriendSendStrengthPanel.h"
#include "MailCell.h"
#include "MailContent.h"
#include "MailPanel.h"
#include "ShareBaowu.h"
#include "ShareChibaozi.h"
#include "ShareGacha10.h"
#include "ShareHero.h"
#include "ShareMain.h"
#include "ShareMap.h"
#include "SharePvp.h"
#include "ShareStar.h"

namespace social {

// A class left out of this list gets no maker from this function, even if its header is included.
void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<FriendMainPanel>();
    makers.add<FriendListCell>();
    makers.add<FriendGetCell>();
    makers.add<FriendBufferCell>();
    makers.add<FriendSendStrengthPanel>();
    makers.add<FriendGetStrengthPanel>();
    makers.add<ShareMain>();
    makers.add<ShareHero>();
    makers.add<ShareBaowu>();
    makers.add<ShareChibaozi>();
    makers.add<ShareStar>();
    makers.add<ShareGacha10>();
    makers.add<ShareMap>();
    makers.add<SharePvp>();
    makers.add<MailPanel>();
    makers.add<MailCell>();
    makers.add<MailContent>();
    makers.add<BlackNamePanel>();
    makers.add<BlackNameCell>();
    makers.add<ChatAniPanel>();
    makers.add<ChatMainPanel>();
    makers.add<ChatCell>();
}

}  // namespace social
