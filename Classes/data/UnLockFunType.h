#pragma once
// Ids of the features that open by player level, by a cleared dungeon stage or
// both, as the designers number them in the `open_new` column of
// `characterdata` and the `mapUnlockfunc` column of `mapdata`. Ids 6, 15, 17,
// 18, 31 and 32 have no client-side meaning.
enum UnLockFunType {
    UNLOCK_HERO_LEVELUP = 1,     // hero level-up and card development
    UNLOCK_HERO_STARUP = 2,      // hero star-up (evolution)
    UNLOCK_EQUIPMENT = 3,        // equipment panel and the gear tab of the hero details
    UNLOCK_RECRUIT = 4,          // recruit panel and the shop tab of the bottom bar
    UNLOCK_ELITE = 5,            // elite stages
    UNLOCK_ARENA = 7,            // arena; entry to the cross-server season main screen
    UNLOCK_CAMPAIGN_TAB = 8,     // campaign tab of the bottom bar
    UNLOCK_RECRUIT_FIRST = 9,    // single paid recruit
    UNLOCK_RECRUIT_SECOND = 10,  // single recruit, free when its countdown has run out
    UNLOCK_RECRUIT_THIRD = 11,   // third recruit option
    UNLOCK_DAILY_MISSION = 12,   // daily missions
    UNLOCK_CITY_TAB = 13,        // home city tab; opening the top-up panel by name
    UNLOCK_TEAM_EDIT = 14,       // line-up editing from the line-up screen
    UNLOCK_CITY_ROB = 16,        // city robbing
    UNLOCK_TEAM_HERO_INFO = 19,  // hero details opened from a line-up cell
    UNLOCK_AUTO_FIGHT = 20,      // automatic battle
    UNLOCK_FIGHT_SPEED = 21,     // battle speed change
    UNLOCK_DAV_OZEDI = 22,       // Dav Ozedi
    UNLOCK_TEAM_TAB = 23,        // line-up tab of the bottom bar
    UNLOCK_TARGET_TASK = 24,     // target tasks
    UNLOCK_HERO_BOND = 25,       // hero bonds
    UNLOCK_ACTIVITY = 26,        // city activity button
    UNLOCK_TEAM_SLOTS = 27,      // line-up position slots
    UNLOCK_SOLO_RIDE = 28,       // solo ride
    UNLOCK_ASSIST = 29,          // assist generals
    UNLOCK_NEW_EQUIP = 30,       // new equipment (wear and list)
    UNLOCK_RECYCLE = 33,         // recycling
    UNLOCK_CASTLE_WAR = 34,      // castle siege
    UNLOCK_EAT_BUNS = 35,        // bun eating (camp)
    UNLOCK_CHAT = 36,            // chat
    UNLOCK_GUILD = 37,           // guild
    UNLOCK_HANDBOOK = 38,        // hero handbook
    UNLOCK_HANDBOOK_STARS = 39,  // general stars of the handbook
    UNLOCK_ZHAOYUN = 40,         // hero-recruit event entry of the dungeon screen
    UNLOCK_SOUL_BOX = 41,        // soul-box tab of the recruit panel
    UNLOCK_PENALTY_BOSS = 42,    // penalty-boss event (camp)
    UNLOCK_NEXT_PREVIEW = 43,    // next-unlock preview in the level-up popup
    UNLOCK_SKIP_BATTLE = 44,     // skip battle
    UNLOCK_RECHARGE = 45,        // top-up
    UNLOCK_CROSS_SERVER = 46,    // cross-server season
};
