// Every class that carries a type name, walked name by name: the class is
// made through the way the game makes it (the panel makers the shell gathers,
// the animation-node factory, or its own factory for the classes no loader
// builds) and answers its name from getTypeName and _isKindOf.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "AnimateNodeKinds.h"
#include "ArmyThingsCell.h"
#include "CCBIPanel.h"
#include "ExpandablePanel.h"
#include "FadeInAndOut.h"
#include "GuiManager.h"
#include "HeaderItemBig.h"
#include "JoyStick.h"
#include "ListTitle.h"
#include "OrgTeamsControl.h"
#include "PanelMakers.h"
#include "ShellUiServices.h"
#include "StateChooseLabel.h"
#include "SystemPanels.h"
#include "VipBagCell.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "support/EngineTestFixture.h"

namespace {

// What a class is derived from, as the list groups them.
enum Kind { kBase, kPanelChild, kAnimation, kTimeline, kCCBIPanelChild };

// One row of the walk. It serves twice: make() uses it to find how the object is built, and the
// test uses it to work out what the object must answer. A wrong kind can therefore fail even when
// the object is made correctly.
struct Entry {
    // Both the key for the lookups and the exact text expected from getTypeName. Spelling and case
    // count, so "Checkincell" and "chooseserviceTips" must stand just as the classes answer them.
    const char* name;
    // kTimeline and kAnimation pick a route of their own in make(); the three panel kinds share
    // the remaining one and differ just in the expected ancestors. If "JoyStick" were listed as
    // kCCBIPanelChild, it would still be made and named correctly, but the check for "CCBIPanel"
    // would fail.
    Kind kind;
};

// A class is checked once it has a row here. A new panel needs a name and a kind, and an entry in
// ownFactories() as well if no loader builds it. The name does not decide the kind:
// "MixAnimateNode" sits among the CCBIPanel children and must answer to "Panel", while
// "SkillAnimateNode" is an animation and must not.
const Entry kTypeNames[] = {
    {"Panel", kBase},
    {"CCBIPanel", kBase},
    {"JoyStick", kPanelChild},
    {"ActiveAnimateNode", kAnimation},
    {"AnimateNode", kAnimation},
    {"BattleAnimateNode", kAnimation},
    {"CardAnimateNode", kAnimation},
    {"CastleWarAnimate", kAnimation},
    {"DurationAnimateNode", kAnimation},
    {"EleCardAnimateNode", kAnimation},
    {"LabelAnimateNode", kAnimation},
    {"OpenCardAnimate", kAnimation},
    {"RelationAnimate", kAnimation},
    {"SkillActionAnimate", kAnimation},
    {"SkillAnimateNode", kAnimation},
    {"StrengthAnimate", kAnimation},
    {"BoneAnimation", kTimeline},
    {"AccountDiff", kCCBIPanelChild},
    {"ArmyCreateOrJoin", kCCBIPanelChild},
    {"ArmyCreateUi", kCCBIPanelChild},
    {"ArmyHelperAssignmentcell", kCCBIPanelChild},
    {"ArmyHelperChoose", kCCBIPanelChild},
    {"ArmyHelperConfirm", kCCBIPanelChild},
    {"ArmyHelperHint", kCCBIPanelChild},
    {"ArmyHelperHire", kCCBIPanelChild},
    {"ArmyHelperMainUI", kCCBIPanelChild},
    {"ArmyJoinUi", kCCBIPanelChild},
    {"ArmyJoinUiCell", kCCBIPanelChild},
    {"ArmyMainUi", kCCBIPanelChild},
    {"ArmyMercenarycell", kCCBIPanelChild},
    {"ArmyNoticeUi", kCCBIPanelChild},
    {"ArmyReward", kCCBIPanelChild},
    {"ArmyRuleView", kCCBIPanelChild},
    {"ArmyShopCellUI", kCCBIPanelChild},
    {"ArmyShopUi", kCCBIPanelChild},
    {"ArmyShopVerifyUI", kCCBIPanelChild},
    {"ArmyThingsCell", kCCBIPanelChild},
    {"ArtifactsCombine", kCCBIPanelChild},
    {"ArtifactsCombineHint", kCCBIPanelChild},
    {"BattleBetweenServerRank", kCCBIPanelChild},
    {"BattleEndCell", kCCBIPanelChild},
    {"BattleEndLayer", kCCBIPanelChild},
    {"BattleErrorLayer", kCCBIPanelChild},
    {"BattleHistoryRankICell", kCCBIPanelChild},
    {"BattleMenu", kCCBIPanelChild},
    {"BattleRankBigCell", kCCBIPanelChild},
    {"BattleRankInfo", kCCBIPanelChild},
    {"BattleRankRewardCell", kCCBIPanelChild},
    {"BattleRankSmallCell", kCCBIPanelChild},
    {"BattleSceneLayer", kCCBIPanelChild},
    {"BattleSkillCell", kCCBIPanelChild},
    {"BattleTogether", kCCBIPanelChild},
    {"BlackNameCell", kCCBIPanelChild},
    {"BlackNamePanel", kCCBIPanelChild},
    {"BuyStrength", kCCBIPanelChild},
    {"BuyVipBagTips", kCCBIPanelChild},
    {"CampChiBaoZi", kCCBIPanelChild},
    {"CampPanel", kCCBIPanelChild},
    {"CampXingBu", kCCBIPanelChild},
    {"CampXingBuEnd", kCCBIPanelChild},
    {"CampXingBuHead", kCCBIPanelChild},
    {"CampXingBuPay", kCCBIPanelChild},
    {"CampXingBuPlay", kCCBIPanelChild},
    {"CardExchangeLayer", kCCBIPanelChild},
    {"CardHandbookLayer", kCCBIPanelChild},
    {"CardHeadCell", kCCBIPanelChild},
    {"CardInfoGunDong", kCCBIPanelChild},
    {"CardInfoLayer", kCCBIPanelChild},
    {"CardInfoProperty", kCCBIPanelChild},
    {"CardInfoSkill", kCCBIPanelChild},
    {"CardInfoStarEffect", kCCBIPanelChild},
    {"CardStarAdjust", kCCBIPanelChild},
    {"CardStarAdjustSmall", kCCBIPanelChild},
    {"CardStarBtn", kCCBIPanelChild},
    {"CardStarCell", kCCBIPanelChild},
    {"CardStarPage", kCCBIPanelChild},
    {"CardStarPropAdd", kCCBIPanelChild},
    {"CardStarPropAddCell", kCCBIPanelChild},
    {"CardStarSamllCell", kCCBIPanelChild},
    {"CardStarTips", kCCBIPanelChild},
    {"CastleHeadLayer", kCCBIPanelChild},
    {"CastleRankList", kCCBIPanelChild},
    {"CastleRankListCell", kCCBIPanelChild},
    {"CastleRankListPlayerCell", kCCBIPanelChild},
    {"CastleWarBattleLayer", kCCBIPanelChild},
    {"CastleWarCarCreatedTips", kCCBIPanelChild},
    {"CastleWarDeadLayer", kCCBIPanelChild},
    {"CastleWarEndLayer", kCCBIPanelChild},
    {"CastleWarEnterLayer", kCCBIPanelChild},
    {"CastleWarEnterTipLayer", kCCBIPanelChild},
    {"CastleWarFarm", kCCBIPanelChild},
    {"CastleWarFarmLose", kCCBIPanelChild},
    {"CastleWarFarmMain", kCCBIPanelChild},
    {"CastleWarFarmPlay", kCCBIPanelChild},
    {"CastleWarFarmPlayerCell", kCCBIPanelChild},
    {"CastleWarMapLayer", kCCBIPanelChild},
    {"CastleWarPayTips", kCCBIPanelChild},
    {"CastleWarPlayerCell", kCCBIPanelChild},
    {"CastleWarTown", kCCBIPanelChild},
    {"CastleWarTownShop", kCCBIPanelChild},
    {"CastleWarTownShopBuy", kCCBIPanelChild},
    {"CastleWarTownShopCell", kCCBIPanelChild},
    {"CastleWarTownShopCreate", kCCBIPanelChild},
    {"CastleWarTownShopOrder", kCCBIPanelChild},
    {"CastleWarWaitLayer", kCCBIPanelChild},
    {"ChallengeCell", kCCBIPanelChild},
    {"ChangeHero", kCCBIPanelChild},
    {"ChargeClose", kCCBIPanelChild},
    {"ChatAniPanel", kCCBIPanelChild},
    {"ChatCell", kCCBIPanelChild},
    {"ChatMainPanel", kCCBIPanelChild},
    {"CheckInBegin", kCCBIPanelChild},
    {"CheckinBox", kCCBIPanelChild},
    {"Checkincell", kCCBIPanelChild},
    {"CheckinInstr", kCCBIPanelChild},
    {"CheckinLayer", kCCBIPanelChild},
    {"CheckinTipD", kCCBIPanelChild},
    {"CheicinVIP", kCCBIPanelChild},
    {"ChoosePass", kCCBIPanelChild},
    {"ChoosePassActive", kCCBIPanelChild},
    {"ChoosePasscell", kCCBIPanelChild},
    {"ChoosePasscellInLayer", kCCBIPanelChild},
    {"ChoosePassRewards", kCCBIPanelChild},
    {"ChoosePassTips", kCCBIPanelChild},
    {"chooseserviceTips", kCCBIPanelChild},
    {"choosezonecell", kCCBIPanelChild},
    {"CityGuanDi", kCCBIPanelChild},
    {"CityGuanDiTxT", kCCBIPanelChild},
    {"CitySmallControl", kCCBIPanelChild},
    {"CommonMaterialPanel", kCCBIPanelChild},
    {"ComplexSprite", kCCBIPanelChild},
    {"ConfirmSellPanel", kCCBIPanelChild},
    {"CopyFunEnum", kCCBIPanelChild},
    {"CopyMainFun", kCCBIPanelChild},
    {"CreateName", kCCBIPanelChild},
    {"CreateNameGM", kCCBIPanelChild},
    {"CreateRoleLayer", kCCBIPanelChild},
    {"DialogBox", kCCBIPanelChild},
    {"EatBunsGetLayer", kCCBIPanelChild},
    {"EatBunsLayer", kCCBIPanelChild},
    {"ElitePassCell", kCCBIPanelChild},
    {"ElitePassLayer", kCCBIPanelChild},
    {"EnterBattleTips", kCCBIPanelChild},
    {"EnterBattleTipsHero", kCCBIPanelChild},
    {"EnterGameLayer", kCCBIPanelChild},
    {"entergamevisitor", kCCBIPanelChild},
    {"EquipmentPanel", kCCBIPanelChild},
    {"EquipPromote", kCCBIPanelChild},
    {"EquipPromoteCell", kCCBIPanelChild},
    {"EquipPromotePart", kCCBIPanelChild},
    {"EquipTips", kCCBIPanelChild},
    {"EquipTipsCell", kCCBIPanelChild},
    {"EquipTipsCellSmall", kCCBIPanelChild},
    {"EquipTipsCombine", kCCBIPanelChild},
    {"EquipTipsMix", kCCBIPanelChild},
    {"EquipTipsSrc", kCCBIPanelChild},
    {"ExchangeCell", kCCBIPanelChild},
    {"ExchangeTips", kCCBIPanelChild},
    {"ExpandablePanel", kCCBIPanelChild},
    {"ExtraMaterialGetPanel", kCCBIPanelChild},
    {"FadeInAndOut", kCCBIPanelChild},
    {"FreqBuyTips", kCCBIPanelChild},
    {"FreqTips", kCCBIPanelChild},
    {"FriendBufferCell", kCCBIPanelChild},
    {"FriendGetCell", kCCBIPanelChild},
    {"FriendGetStrengthPanel", kCCBIPanelChild},
    {"FriendListCell", kCCBIPanelChild},
    {"FriendMainPanel", kCCBIPanelChild},
    {"FriendSendStrengthPanel", kCCBIPanelChild},
    {"GachaEnd", kCCBIPanelChild},
    {"gachaHintCash", kCCBIPanelChild},
    {"gachaHintFull", kCCBIPanelChild},
    {"gachaHintYuxi", kCCBIPanelChild},
    {"GachaList", kCCBIPanelChild},
    {"GachaPanel", kCCBIPanelChild},
    {"GachaQueRen", kCCBIPanelChild},
    {"gachaSoulGet", kCCBIPanelChild},
    {"GainFirstConsumeReward", kCCBIPanelChild},
    {"GameCity", kCCBIPanelChild},
    {"GameMainUi", kCCBIPanelChild},
    {"GameSetting", kCCBIPanelChild},
    {"GetItemPanel", kCCBIPanelChild},
    {"GetZhaoYunCell", kCCBIPanelChild},
    {"GetZhaoYunView", kCCBIPanelChild},
    {"GiveRewardPanel", kCCBIPanelChild},
    {"GuildApplyCell", kCCBIPanelChild},
    {"GuildApplyList", kCCBIPanelChild},
    {"GuildApplySet", kCCBIPanelChild},
    {"GuildMemberCell", kCCBIPanelChild},
    {"GuildMemberList", kCCBIPanelChild},
    {"GuildSmallControl", kCCBIPanelChild},
    {"GuildTips", kCCBIPanelChild},
    {"HandBookBtn", kCCBIPanelChild},
    {"HandBookCollectPanel", kCCBIPanelChild},
    {"HandBookGrid", kCCBIPanelChild},
    {"HandBookMainPanel", kCCBIPanelChild},
    {"HandBookPage", kCCBIPanelChild},
    {"HeaderItemBig", kCCBIPanelChild},
    {"HeaderItemSmall", kCCBIPanelChild},
    {"HeroHeader", kCCBIPanelChild},
    {"HeroInfoEquipCell", kCCBIPanelChild},
    {"HeroInfoLevelUp", kCCBIPanelChild},
    {"HeroInfoPanel", kCCBIPanelChild},
    {"HeroInfoTreasureCell", kCCBIPanelChild},
    {"HeroRebornPanel", kCCBIPanelChild},
    {"HeroSellPanel", kCCBIPanelChild},
    {"HintEnterCode", kCCBIPanelChild},
    {"HintEnterCodeOk", kCCBIPanelChild},
    {"HintGold", kCCBIPanelChild},
    {"HintJiangZhang", kCCBIPanelChild},
    {"HintWuHun", kCCBIPanelChild},
    {"HintZhiYan", kCCBIPanelChild},
    {"ItemBagPanel", kCCBIPanelChild},
    {"ItemBtnsPanel", kCCBIPanelChild},
    {"ItemChoosePanel", kCCBIPanelChild},
    {"ItemInfoPanel", kCCBIPanelChild},
    {"JiBanTipForTre", kCCBIPanelChild},
    {"JinjieHint", kCCBIPanelChild},
    {"LegionBattleCell", kCCBIPanelChild},
    {"LegionBattleEndLayer", kCCBIPanelChild},
    {"LegionBattleEnterLayer", kCCBIPanelChild},
    {"LegionBattleFailLayer", kCCBIPanelChild},
    {"LegionBattleLayer", kCCBIPanelChild},
    {"LegionBattleQuitLayer", kCCBIPanelChild},
    {"LegionPublishCell", kCCBIPanelChild},
    {"LegionPublishComfirmLayer", kCCBIPanelChild},
    {"LegionPublishLayer", kCCBIPanelChild},
    {"LegionRewardCell", kCCBIPanelChild},
    {"LegionRewardItemCell", kCCBIPanelChild},
    {"LegionRewardLayer", kCCBIPanelChild},
    {"LegionRuleLayer", kCCBIPanelChild},
    {"LegionTeasureEndLayer", kCCBIPanelChild},
    {"LegionTeasureQuitLayer", kCCBIPanelChild},
    {"LegionTreaEnterLayer", kCCBIPanelChild},
    {"LegionTreasurefailLayer", kCCBIPanelChild},
    {"LegionTreasureFindLayer", kCCBIPanelChild},
    {"LieAssitCell", kCCBIPanelChild},
    {"LieDeclareTips", kCCBIPanelChild},
    {"LieHeroHeader", kCCBIPanelChild},
    {"LieutenantGenerals", kCCBIPanelChild},
    {"LieutenantGeneralsCell", kCCBIPanelChild},
    {"LieutenantGeneralsInfo", kCCBIPanelChild},
    {"LieutenantGeneralsInfoCell", kCCBIPanelChild},
    {"ListTitle", kCCBIPanelChild},
    {"LoadingLayer", kCCBIPanelChild},
    {"LockedTips", kCCBIPanelChild},
    {"LoginRewardPanel", kCCBIPanelChild},
    {"LogoSceneLayer", kCCBIPanelChild},
    {"LoseBattleTip", kCCBIPanelChild},
    {"MailCell", kCCBIPanelChild},
    {"MailContent", kCCBIPanelChild},
    {"MailPanel", kCCBIPanelChild},
    {"MainHeroCell", kCCBIPanelChild},
    {"MainHeroLayer", kCCBIPanelChild},
    {"MainHeroList", kCCBIPanelChild},
    {"MakeMoneyTreePanel", kCCBIPanelChild},
    {"MakeMoneyTreeTips", kCCBIPanelChild},
    {"MapPass", kCCBIPanelChild},
    {"MemTest", kCCBIPanelChild},
    {"MirraVIPView", kCCBIPanelChild},
    {"MissionDaily", kCCBIPanelChild},
    {"MissionDailyBoxGet", kCCBIPanelChild},
    {"MissionDailyCell", kCCBIPanelChild},
    {"MissionDailyHuoYue", kCCBIPanelChild},
    {"MissionDailyReflashCash", kCCBIPanelChild},
    {"MissionDailyReflashFree", kCCBIPanelChild},
    {"MissionGoldFinishPanel", kCCBIPanelChild},
    {"MixAnimateNode", kCCBIPanelChild},
    {"MonDeveAniPanel", kCCBIPanelChild},
    {"MonDeveMainPanel", kCCBIPanelChild},
    {"MonDeveStartPanel", kCCBIPanelChild},
    {"MonDeveWarnPanel", kCCBIPanelChild},
    {"MonEvoAniPanel", kCCBIPanelChild},
    {"MonEvoAniPlayPanel", kCCBIPanelChild},
    {"MonEvoMainPanel", kCCBIPanelChild},
    {"MonEvoMaterialGetCell", kCCBIPanelChild},
    {"MonEvoMaterialGetPanel", kCCBIPanelChild},
    {"MonEvoMaterialInfo", kCCBIPanelChild},
    {"MonEvoMaterialSelectPanel", kCCBIPanelChild},
    {"MonEvoSmallAni", kCCBIPanelChild},
    {"MonEvoStartPanel", kCCBIPanelChild},
    {"MonEvoWarnPanel", kCCBIPanelChild},
    {"MonsterBag", kCCBIPanelChild},
    {"MonsterCardInfoPanel", kCCBIPanelChild},
    {"MonsterCell", kCCBIPanelChild},
    {"MonsterGrid", kCCBIPanelChild},
    {"MonsterUpgrade", kCCBIPanelChild},
    {"NewCard", kCCBIPanelChild},
    {"NewEquipCell", kCCBIPanelChild},
    {"NewEquipdef", kCCBIPanelChild},
    {"NewEquipGetPanel", kCCBIPanelChild},
    {"NewEquipHeroCell", kCCBIPanelChild},
    {"NewEquipInfoPanel", kCCBIPanelChild},
    {"NewEquipList", kCCBIPanelChild},
    {"NewEquipListCell", kCCBIPanelChild},
    {"NewEquipMainPanel", kCCBIPanelChild},
    {"NewEquipRefineCell", kCCBIPanelChild},
    {"NewEquipRefinePanel", kCCBIPanelChild},
    {"NewEquipStrengthPanel", kCCBIPanelChild},
    {"NewEvoMaterialPanel", kCCBIPanelChild},
    {"NewGMCell", kCCBIPanelChild},
    {"NewGMPanel", kCCBIPanelChild},
    {"NewPvpShopCell", kCCBIPanelChild},
    {"NewPvpShopPanel", kCCBIPanelChild},
    {"NextMapLayer", kCCBIPanelChild},
    {"NextMapReward", kCCBIPanelChild},
    {"NoMoneyBuyStr", kCCBIPanelChild},
    {"NoRewardView", kCCBIPanelChild},
    {"NoticeTips", kCCBIPanelChild},
    {"NoTimeBuyStr", kCCBIPanelChild},
    {"OneKeySellPanel", kCCBIPanelChild},
    {"OpenShopTip", kCCBIPanelChild},
    {"OrgTeams", kCCBIPanelChild},
    {"OrgTeamsControl", kCCBIPanelChild},
    {"PurchaseBag", kCCBIPanelChild},
    {"PVEList2", kCCBIPanelChild},
    {"PveListCell", kCCBIPanelChild},
    {"PvpHighGroup", kCCBIPanelChild},
    {"PvpHighRank", kCCBIPanelChild},
    {"PvpHintLayer", kCCBIPanelChild},
    {"PvpItemBuy", kCCBIPanelChild},
    {"PvpLose", kCCBIPanelChild},
    {"PvpMain", kCCBIPanelChild},
    {"PvpMatchList", kCCBIPanelChild},
    {"PvpMatchListBattle", kCCBIPanelChild},
    {"PvpMatchListCell", kCCBIPanelChild},
    {"PvpMatchListCellReport", kCCBIPanelChild},
    {"PvpRandLayer", kCCBIPanelChild},
    {"PvpRankCell", kCCBIPanelChild},
    {"PvpRankInfo", kCCBIPanelChild},
    {"PvpRewardList", kCCBIPanelChild},
    {"PvpRewardListCell", kCCBIPanelChild},
    {"PvpRightCell", kCCBIPanelChild},
    {"PvpRightPanel", kCCBIPanelChild},
    {"PvpShopCell", kCCBIPanelChild},
    {"PvpShopPanel", kCCBIPanelChild},
    {"PvpWin", kCCBIPanelChild},
    {"QuitGameLayer", kCCBIPanelChild},
    {"QuitTipLayer", kCCBIPanelChild},
    {"RebornGetPanel", kCCBIPanelChild},
    {"RebornTipPanel", kCCBIPanelChild},
    {"Recharge", kCCBIPanelChild},
    {"RechargeCell", kCCBIPanelChild},
    {"RecoverComfirm", kCCBIPanelChild},
    {"RecoverDes", kCCBIPanelChild},
    {"RecoverEquipResolve", kCCBIPanelChild},
    {"RecoverHunPoResolve", kCCBIPanelChild},
    {"RecoverMain", kCCBIPanelChild},
    {"RecoverMayGet", kCCBIPanelChild},
    {"RedBattleEndLayer", kCCBIPanelChild},
    {"RedBattleViewLayer", kCCBIPanelChild},
    {"RedCliffBattleReady", kCCBIPanelChild},
    {"RedCliffHeroCell", kCCBIPanelChild},
    {"RedCliffMapLayer", kCCBIPanelChild},
    {"RedCliffRank", kCCBIPanelChild},
    {"RedCliffRankCell", kCCBIPanelChild},
    {"RedCliffRankRewardCell", kCCBIPanelChild},
    {"RedRefreshTipLayer", kCCBIPanelChild},
    {"relationInfoLayer", kCCBIPanelChild},
    {"ReloadLogin", kCCBIPanelChild},
    {"RewardBenefitPanel", kCCBIPanelChild},
    {"RewardBtn", kCCBIPanelChild},
    {"RewardCode", kCCBIPanelChild},
    {"RewardMainPanel", kCCBIPanelChild},
    {"RobCityCell", kCCBIPanelChild},
    {"RobFightEnd", kCCBIPanelChild},
    {"RobHintLayer", kCCBIPanelChild},
    {"RobInfoLayer", kCCBIPanelChild},
    {"RobReportCell", kCCBIPanelChild},
    {"RobReportLayer", kCCBIPanelChild},
    {"RobTreasureCell", kCCBIPanelChild},
    {"RoleInfo", kCCBIPanelChild},
    {"RoleLevelUp", kCCBIPanelChild},
    {"SameArmyWarnning", kCCBIPanelChild},
    {"ScaleProgressBar", kCCBIPanelChild},
    {"SelectZoneLayer", kCCBIPanelChild},
    {"SellChipTip", kCCBIPanelChild},
    {"SellItemPanel", kCCBIPanelChild},
    {"ShareBaowu", kCCBIPanelChild},
    {"ShareChibaozi", kCCBIPanelChild},
    {"ShareGacha10", kCCBIPanelChild},
    {"ShareHero", kCCBIPanelChild},
    {"ShareMain", kCCBIPanelChild},
    {"ShareMap", kCCBIPanelChild},
    {"SharePvp", kCCBIPanelChild},
    {"ShareStar", kCCBIPanelChild},
    {"SingleGetItem", kCCBIPanelChild},
    {"SingleItemIcon", kCCBIPanelChild},
    {"SingleItemPanel", kCCBIPanelChild},
    {"SoloBattleCell", kCCBIPanelChild},
    {"SoloBattleEnd", kCCBIPanelChild},
    {"SoloBattleEnter", kCCBIPanelChild},
    {"SoloBattleLayer", kCCBIPanelChild},
    {"SoloFightBuyLayer", kCCBIPanelChild},
    {"SoloRankCell", kCCBIPanelChild},
    {"SoloRankLayer", kCCBIPanelChild},
    {"SoloReliveLayer", kCCBIPanelChild},
    {"SoloStarRewardLayer", kCCBIPanelChild},
    {"SortRule", kCCBIPanelChild},
    {"SpecialMaterialPanel", kCCBIPanelChild},
    {"StarRewardLayer", kCCBIPanelChild},
    {"StarShow", kCCBIPanelChild},
    {"StateChooseLabel", kCCBIPanelChild},
    {"StrengthTips", kCCBIPanelChild},
    {"SystemTest", kCCBIPanelChild},
    {"SystemWarning", kCCBIPanelChild},
    {"TalkerInfo", kCCBIPanelChild},
    {"TaskCell", kCCBIPanelChild},
    {"taskControlTipView", kCCBIPanelChild},
    {"TaskPanel", kCCBIPanelChild},
    {"TaskTips", kCCBIPanelChild},
    {"TeamEdit", kCCBIPanelChild},
    {"TreasureDown", kCCBIPanelChild},
    {"TreasureInfoPanel", kCCBIPanelChild},
    {"TreasureListLayer", kCCBIPanelChild},
    {"TreasureStrengthenPanel", kCCBIPanelChild},
    {"TreasureTongMing", kCCBIPanelChild},
    {"UnitFightBattleEndLayer", kCCBIPanelChild},
    {"UnitFightBattleLoseLayer", kCCBIPanelChild},
    {"UnitFightEnterCell", kCCBIPanelChild},
    {"UnitFightEnterLayer", kCCBIPanelChild},
    {"UnitFightFinishLayer", kCCBIPanelChild},
    {"UnitFightHintLayer", kCCBIPanelChild},
    {"UnitFightMainCell", kCCBIPanelChild},
    {"UnitFightMainLayer", kCCBIPanelChild},
    {"UnitFightRuleLayer", kCCBIPanelChild},
    {"UpgradeDirectly", kCCBIPanelChild},
    {"UseItemPanel", kCCBIPanelChild},
    {"ViewCardStarPropAdd", kCCBIPanelChild},
    {"ViewHero", kCCBIPanelChild},
    {"ViewHeroCell", kCCBIPanelChild},
    {"ViewHeroInfo", kCCBIPanelChild},
    {"ViewMain", kCCBIPanelChild},
    {"ViewMainCell", kCCBIPanelChild},
    {"VipBagCell", kCCBIPanelChild},
    {"VipBagPanel", kCCBIPanelChild},
    {"VipDailyRewardPanel", kCCBIPanelChild},
    {"VipGiftCell", kCCBIPanelChild},
    {"VipInfoCell", kCCBIPanelChild},
    {"VipInfoMainPanel", kCCBIPanelChild},
    {"VipLevelUpPanel", kCCBIPanelChild},
    {"VipRightDescCell", kCCBIPanelChild},
    {"XiaZhenConfirm", kCCBIPanelChild},
    {"XunBaoCell", kCCBIPanelChild},
    {"XunBaoDoing", kCCBIPanelChild},
    {"XunBaoDoingCell", kCCBIPanelChild},
    {"XunBaoGiveUp", kCCBIPanelChild},
    {"XunBaoMain", kCCBIPanelChild},
    {"XunBaoNotice", kCCBIPanelChild},
    {"XunBaoReflash", kCCBIPanelChild},
    {"XunBaoRewardGet", kCCBIPanelChild},
    {"YiJianBuQuanConfirm", kCCBIPanelChild},
    {"ZovCheckBox", kCCBIPanelChild},
};

// What a made object answers.
struct Answers {
    // A copy of the name, so it stays valid after the object itself is gone.
    std::string typeName;
    // Asks the object itself at the time of the call, so it may be used just as long as the object
    // lives. In a default-made Answers it is empty, and calling it then would throw
    // std::bad_function_call.
    std::function<bool(const std::string&)> kindOf;
};

// A template because the three families are asked through different static types: BoneAnimation,
// AnimateNode and Panel. For the last two the pointer is of the base type while the expected name
// is that of the derived class, so the answers depend on the calls reaching the derived class's
// own methods.
template <class T>
Answers answersOf(const T* made) {
    // The name is read at once, while the kind question is kept for later in a closure that
    // captures the bare pointer. The closure takes no reference on the object and does not keep it
    // alive, so `made` must be a live object now and stay one until the last kindOf call.
    return {made->getTypeName(), [made](const std::string& name) { return made->_isKindOf(name); }};
}

// A bare panel base, made as create() makes a class.
template <class T>
T* bare() {
    // Construction and init() are two steps, so that a failed init can be reported by a null
    // result. T needs a public default constructor and an init() that returns something testable
    // as a bool.
    T* made = new T();
    if (!made->init()) {
        // The object has not been handed to the autorelease pool yet, so it is deleted directly.
        // The null result travels through the factory to make(), which then reports that nothing
        // was made.
        delete made;
        return nullptr;
    }
    // From here the pool holds the object's release, so the caller must neither delete nor release
    // it. It lives until the pool is cleared, which the test does after the entry's last question.
    made->autorelease();
    return made;
}

// The classes no node loader of the panel family builds, by their own factories.
const std::map<std::string, std::function<Panel*()>>& ownFactories() {
    // Built on the first call and kept for the life of the process. Each lambda returns its own
    // class, which std::function converts to Panel*. The key has to equal the class's type name,
    // since make() searches by the listed name and the test then compares the object's answer with
    // it. "CCBIPanel" has no entry although it is a base like "Panel": it has to come from a
    // loader.
    static const std::map<std::string, std::function<Panel*()>> factories = {
        {"Panel", [] { return bare<Panel>(); }},
        {"JoyStick", [] { return JoyStick::create(); }},
        {"ArmyThingsCell", [] { return ArmyThingsCell::create(); }},
        {"ExpandablePanel", [] { return ExpandablePanel::create(); }},
        {"FadeInAndOut", [] { return FadeInAndOut::create(); }},
        {"HeaderItemBig", [] { return HeaderItemBig::create(); }},
        {"ListTitle", [] { return ListTitle::create(); }},
        {"OrgTeamsControl", [] { return OrgTeamsControl::create(); }},
        {"StateChooseLabel", [] { return StateChooseLabel::create(); }},
        {"SystemTest", [] { return SystemTest::create(); }},
        {"SystemWarning", [] { return SystemWarning::create(); }},
        {"VipBagCell", [] { return VipBagCell::create(); }},
    };
    // Returned by reference so that the find() and end() calls in make() work on the same map;
    // iterators from two copies could not be compared.
    return factories;
}

// Sets up the same registries for the walk that the shell fills, so that make() can look classes
// up by name. Both the panel registry and the animation kinds have to be in place before make() is
// called.
class ClassTypeNames : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_registry = GuiManager::instance();
        // The makers are added before init() runs on the manager. make() later consults both this
        // collection and the manager's loader library, because a class may have a maker without
        // being registered in the library.
        app::addAllPanelMakers(m_registry->panelMakers());
        m_registry->init();
        // Fills what the kAnimation route depends on: without it getKindLoader() would have no
        // loader to give for names such as "CardAnimateNode".
        app::installAnimateNodes();
    }
    void TearDown() override {
        // Objects still waiting in the pool go first, while the manager and the animation kinds
        // they were made through still exist. There can be some left over when the test's
        // ASSERT_TRUE fails, since that returns from the test body before the loop's own clear.
        engine::AutoreleasePool::getCurrent()->clear();
        app::releaseAnimateNodes();
        GuiManager::destroy();
        // A second clear, for objects that the two steps above may themselves have put into the
        // pool. It has to run before the base fixture takes the engine down.
        engine::AutoreleasePool::getCurrent()->clear();
        EngineTestFixture::TearDown();
    }

    // Makes the named class the way the game makes it; false when nothing does.
    bool make(const Entry& entry, Answers* answers) {
        const std::string name = entry.name;
        // This route ignores the name and makes a BoneAnimation, which fits because the table has
        // a single kTimeline row. A second class of this kind would need its own branch, or it
        // would be handed a BoneAnimation and fail the name check.
        if (entry.kind == kTimeline) {
            BoneAnimation* bone = BoneAnimation::create();
            *answers = answersOf(bone);
            return bone != nullptr;
        }
        if (entry.kind == kAnimation) {
            // The loader is found by the listed name, so a kind that was not installed gives null
            // here and the function returns false. The dynamic_cast does the same for a loader
            // that builds something other than an AnimateNode. Either way the test stops with
            // "nothing makes" and the class's name.
            TypeLoader* loader = AnimateActionManager::instance()->getKindLoader(name);
            auto* node =
                loader != nullptr ? dynamic_cast<AnimateNode*>(loader->loadNode(nullptr, nullptr)) : nullptr;
            if (node != nullptr) {
                *answers = answersOf(node);
            }
            return node != nullptr;
        }
        // Stays null unless one of the three routes below sets it. Their order matters: the
        // class's own factory comes first, then the loader library, then the bare makers, so a
        // class that is both registered and has a maker is made through its registered loader.
        Panel* panel = nullptr;
        const ui::PanelMakers& makers = m_registry->panelMakers();
        const auto own = ownFactories().find(name);
        if (own != ownFactories().end()) {
            // Keeps the exception list honest. If "ListTitle", for example, were later given a
            // maker or a registered loader, these two checks would fail and show that its entry in
            // ownFactories() is out of date. They do not stop the function, so the object is still
            // made and its answers are still checked.
            EXPECT_EQ(nullptr, makers.find(name)) << name << " has no loader";
            EXPECT_EQ(nullptr, m_registry->getLoaderLibrary()->getNodeLoader(name))
                << name << " has no loader";
            panel = own->second();
        } else if (engine::NodeLoader* registered = m_registry->getLoaderLibrary()->getNodeLoader(name)) {
            // A registry row or a widget named inside layouts.
            auto* loader = dynamic_cast<TypeLoader*>(registered);
            // An EXPECT and not an ASSERT, because googletest's fatal assertions can be used just
            // in functions returning void and this one returns bool. The failure does not end the
            // function, hence the null test that follows. If the registered loader is no
            // TypeLoader, panel stays null and the caller's ASSERT_TRUE ends the walk.
            EXPECT_NE(nullptr, loader);
            if (loader != nullptr) {
                // Compares the loader's own class name with the key it was found under. This is a
                // separate question from the panel's answer: if "MailCell" were registered with
                // the loader of "MailPanel", the failure here would point at the registration
                // rather than at the class.
                EXPECT_EQ(name, loader->getClassTypename());
                // The loader is borrowed from the library and must not be released here, unlike
                // the one a maker returns in the next branch. The dynamic_cast turns a node that
                // is no Panel into null, which counts as not made.
                panel = dynamic_cast<Panel*>(loader->loadNode(nullptr, nullptr));
            }
        } else if (const ui::PanelMakers::Maker maker = makers.find(name)) {
            // A maker without a registry row.
            TypeLoader* loader = maker();
            // The maker is called directly, so this checks that the name it is filed under agrees
            // with the loader it builds, as the library branch does for registered loaders.
            EXPECT_EQ(name, loader->getClassTypename());
            panel = dynamic_cast<Panel*>(loader->loadNode(nullptr, nullptr));
            // The loader came from calling the maker and is held by nobody else here, so it is
            // released once it has done its work; leaving this out would leak one loader for each
            // class that takes this branch. The panel is still questioned afterwards, so it must
            // not need its loader any more.
            loader->release();
        }
        // The answers are filled in just for an object that exists. Otherwise they keep their
        // empty state and the false result tells the caller not to use them.
        if (panel != nullptr) {
            *answers = answersOf(panel);
        }
        return panel != nullptr;
    }

    // Borrowed from the singleton: set in SetUp and invalid once TearDown has called
    // GuiManager::destroy(). Nothing here deletes it.
    GuiManager* m_registry = nullptr;
};

TEST_F(ClassTypeNames, EveryListedClassAnswersItsOwnName) {
    // Holds std::string and not const char*, so duplicates are found by their text and not by the
    // address of the literal.
    std::set<std::string> seen;
    for (const Entry& entry : kTypeNames) {
        // Adds the class's name to failures reported from inside make() too, whose own messages
        // mostly do not say which row was being worked on. The trace ends with the loop's turn.
        SCOPED_TRACE(entry.name);
        // insert() reports false in `second` when the name is already there. A duplicate row fails
        // the test but does not end it, so the remaining classes are still walked.
        EXPECT_TRUE(seen.insert(entry.name).second) << "listed once";
        // Declared inside the loop so that one class's answers cannot be mistaken for those of the
        // next.
        Answers answers;
        // Fatal on purpose of the lines below: without an object kindOf is empty and could not be
        // called. The first class that cannot be made therefore ends the walk, and the rows after
        // it go unchecked in that run.
        ASSERT_TRUE(make(entry, &answers)) << "nothing makes " << entry.name;
        EXPECT_EQ(entry.name, answers.typeName);
        EXPECT_TRUE(answers.kindOf(entry.name));
        // Guards against an answer that is true for everything or that compares just the length of
        // its own name. Several listed names begin with another one, such as "ViewHero" and
        // "ViewHeroCell", so a prefix match would confuse real classes. Here "ViewHero" is asked
        // about "ViewHeroX" and must refuse.
        EXPECT_FALSE(answers.kindOf(std::string(entry.name) + "X"));
        // True for the three panel kinds and false for kAnimation and kTimeline. The comparison
        // below works in both directions: "MailCell" must answer to "Panel", and "BoneAnimation"
        // must deny it.
        const bool panel = entry.kind == kBase || entry.kind == kPanelChild || entry.kind == kCCBIPanelChild;
        EXPECT_EQ(panel, answers.kindOf("Panel"));
        // kBase covers both bases, so the kind alone cannot decide this answer and "CCBIPanel" is
        // picked out by name. Traced through: "CCBIPanel" and "MailCell" expect true, while
        // "Panel", "JoyStick" and "SkillAnimateNode" expect false.
        EXPECT_EQ(entry.kind == kCCBIPanelChild || std::string(entry.name) == "CCBIPanel",
                  answers.kindOf("CCBIPanel"));
        // Has to come after the last kindOf call, because the closure points into the object that
        // may be freed here. Clearing on each turn also keeps the made panels from piling up over
        // the whole table.
        engine::AutoreleasePool::getCurrent()->clear();
    }
}

}  // namespace
