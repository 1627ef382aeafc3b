// Conformance of every wire schema file (the core gameplay files and the battle,
// dungeon, cross-server, equipment, friend, guild and activity files), checked
// through the generated descriptor pool and factory only. No generated header is
// included: the dispatcher and the script bridge find types by name, so this
// test fails if a file does not register itself when nothing names its classes.
// The feature files' own rules are in test_FeatureSchemas.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProtoReflect.h"

namespace {

using ZovTest::fromHex;
using ZovTest::fromText;
using ZovTest::newMessage;

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::Reflection;
using google::protobuf::TextFormat;
using google::protobuf::util::MessageDifferencer;

// The name field of the protobuf carrier command: 32 characters and a zero.
constexpr size_t kCarrierNameField = 33;

// Generated code registers its schema files in this pool at program start, so a linked schema can
// be found here by name although no header of it is included.
const DescriptorPool* pool() {
    return DescriptorPool::generated_pool();
}

// Wire bytes in the protocol notes' upper-case hex.
std::string toHex(const std::string& bytes) {
    // The tables below compare hex as text, so the digit case has to match theirs: 2a would not
    // equal 2A.
    return ZovTest::toHex(bytes, ZovTest::HexDigits::Upper);
}

// Splits on any run of whitespace. The long name lists are built from adjacent string literals
// that the compiler joins without a separator, so each literal that is followed by another must
// end in a space. Without it, the last name of one and the first of the next would fuse into a
// single word and the message count would be one short.
std::vector<std::string> words(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// One table of expectations per schema file.
struct FileExpectation {
    // The name the file is registered under, without a directory. Entries in imports use the same
    // form, so both go through the same lookup.
    const char* file;
    const char* package;
    std::vector<std::string> imports;   // in declaration order
    std::vector<std::string> messages;  // in declaration order
    size_t descriptorBytes;             // 0 where no size is stated
    // Counted with the package and its dot: card.ResponsePurpleCollect is 4 + 1 + 21 = 26
    // characters.
    const char* longestName;            // the longest full message name
    // The last two members have defaults and may be left off a row. Rows are positional, though,
    // so activityconf.proto has to spell out 0 enumerations in order to reach rowTables.
    int enums = 0;                      // enumerations at file level
    bool rowTables = false;             // each message nests its one row type
};

const std::vector<FileExpectation>& fileExpectations() {
    // Built once, on the first call, and shared by the tests that walk the files. Names are in
    // declaration order because the tests compare them by index, so a message added to a schema
    // must be added here at the same position. Five of the fifteen files state a descriptor size;
    // the others hold 0, which makes the size test skip them.
    static const std::vector<FileExpectation> files = {
        {"card.proto",
         "card",
         {},
         {"CardData",
          "RefreshCardList",
          "CardTeam",
          "RefreshCardTeam",
          "CardLevelUpInfo",
          "EquipJibanUpdate",
          "ExchangeCard",
          "SaleCardSoul",
          "SaleCardResult",
          "ChiBiReqEnemyCard",
          "CardBaseInfo",
          "TeamEquipInfo",
          "SingleTeamInfo",
          "TeamInfo",
          "ChangeAssistInfo",
          "AutoAssist",
          "CardNumber",
          "RequestBlueCollect",
          "ResponseBlueCollect",
          "RequestPurpleCollect",
          "ResponsePurpleCollect",
          "CardStar",
          "ResponseCardStar",
          "RequestIllumeCard",
          "ResponseIllumeCard",
          "RequestClearNewCard",
          "EquipRed",
          "EquipRedPoint",
          "AddObjEquRed"},
         0,
         "card.ResponsePurpleCollect"},
        {"message.proto",
         "msg",
         {"card.proto"},
         {"t_NpcDropData",
          "t_NpcData",
          "t_AreaData",
          "t_BattleCardData",
          "RefreshMapData",
          "t_BattleEnemyData",
          "RefreshPvpMapData",
          "EquipPtData",
          "t_Object",
          "RefreshObject",
          "RemoveObject",
          "t_GuideUnit",
          "GuideInfo",
          "RecruitData",
          "RecruitReq",
          "RecruitCardInfo",
          "RecruitRes",
          "SaleItem",
          "UseItem",
          "t_MapStarReward",
          "t_MapPhaseReward",
          "MapPhaseRewardInfo",
          "GetMapPhaseReward",
          "GiftBagOpenRes",
          "EquipLevelup",
          "EquipItem",
          "EquipItemAuto",
          "UnequipItem",
          "stGetNewCardNotify",
          "ExchangeHero",
          "ReqPvpShopInfo",
          "RefreshPvpShopInfo",
          "ShopGoods",
          "PvpShopInfo",
          "BuyPvpItem",
          "CopyOpenShop",
          "MissionInfo",
          "MissionUpdate",
          "MissionFinish",
          "MissionFinishRes",
          "CombAttackUpdate",
          "RechargeInfo",
          "RechargeFirstGift",
          "CompositeXZB",
          "WearXZB",
          "levelupXZB",
          "EquipEnhance"},
         4136,
         "msg.MapPhaseRewardInfo"},
        {"massive.proto",
         "massive",
         {"message.proto", "card.proto"},
         {"charge_success",
          "auto_levelxzb",
          "CommNetConnectRet",
          "BuyGrowthFund",
          "GetActivityAward",
          "ReqVitalityInfo",
          "RefreshVitalityInfo",
          "RefreshDailyMission",
          "RefreshDailyMissionCold",
          "GetVitalityReward",
          "RefreshDailyMissionLeft",
          "ClientEventLog",
          "RemoveMission",
          "ReqSearchData",
          "SearchDataInfo",
          "SearchNotify",
          "StartSearch",
          "StopSearch",
          "GetSearchReward",
          "SearchRewardObj",
          "ReqSearchRewardInfo",
          "RetSearchReward",
          "RefreshSearch",
          "ChangeRoleName",
          "ReqLevyInfo",
          "RefreshPvpOneTarget",
          "ReqGoldInfo",
          "ChargeReqGoldInfo",
          "RetGoldInfo",
          "UseActivationCode",
          "autoobj_levelxzb",
          "CommonSuccessRet",
          "DailyVipAward",
          "GetDailyVipAward",
          "VipGiftBagInfo",
          "GetVipGiftBag",
          "RequestSignInInfoCmd",
          "SignInCmd",
          "RefreshSignInCmd",
          "ResponseSignInDataCmd",
          "SignInData",
          "RequestSignInTimesCmd",
          "ResponseSignInTimesCmd",
          "BoxTimes",
          "RequestGetBoxCmd",
          "ResponseVipGetRewardCmd",
          "GetOtherUserInfo",
          "UserMainData",
          "UserCardData",
          "UserTeamData",
          "RetOtherUserInfo",
          "QudaoInfo",
          "RetRobotCmdInfo"},
         0,
         // Three names share the longest length of 31; the first declared is kept.
         "massive.RefreshDailyMissionCold"},
        {"newmassive.proto",
         "newmassive",
         {"message.proto", "massive.proto"},
         {"KickUserOff",
          "SendHdMediaID",
          "ReqParade",
          "InviteNotifyServer",
          "ZhaoyunInfo",
          "ZeroInfo",
          "ReqBuyMonthCard",
          "FuncData",
          "FuncAllForbidInfo",
          "FuncForbidInfo",
          "ZhaoyunMissionState",
          "FinishMission",
          "JubaopenInfo",
          "ReqRefreshPayToken",
          "RetRefreshPayToken",
          "RetForbidInfo",
          "RetAddBattleNum",
          "ReqExpeditionPoint",
          "ResExpeditionPoint",
          "ReqPenaltyList",
          "ResPenaltyList",
          "ReqStartPunish",
          "ResStartPunish",
          "ReqQianliRankList",
          "QianLiRankData",
          "RetQianliRankList",
          "ReqNormalRebirth",
          "ReqHighRebirth",
          "ResRebirth",
          "ReqFreshMirraVipState",
          "FuncInfo",
          "QuorinState",
          "KickUserToUpdate",
          "CaiwenjiInfo",
          "ReqGetRegReward",
          "ResResult",
          "RunningManNew",
          "ThousandMilesNew",
          "CompetitionNew",
          "UnderCoverNew",
          "RedCliffNew",
          "NotifyClientMessage",
          "ServerBattleNew",
          "ReqRakeEliteSection"},
         0,
         "newmassive.ReqFreshMirraVipState"},
        {"serialize.proto",
         "Proto",
         {"message.proto"},
         {"MainUserData", "CounterMember", "BaseData", "embattleInfo", "battleSeq", "battleInfo",
          "Serialize"},
         0,
         "Proto.CounterMember"},
        {"battle.proto",
         "battle",
         {"message.proto", "card.proto"},
         words("EntryPos BattleEntryInfo BattleRoundData BattleData SkillReleaseData BattleRoundAction "
               "OstraBattleInfo VerifyAttackSingleData VerifyAttackData VerifyMoveData VerifyExchangeData "
               "VerifySkillEffectData VerifySkillEffect VerifyEffectSingleData VerifyEffectData ReqLeaveMap "
               "RobotReqLeaveMap BattleVerifyFail ChibiMap ChibiMapData ChibiBattleCardInfo "
               "ChibiBattleDetailInfo "
               "StartChibiBattle RewardData ChibiBattleResult ChibiReset ChibiBattleClientRes BattleRoundLog "
               "CardRelive CityBattleEnemyData CityBattleCardData VehicleData BuyBuffData "
               "ServerCityBatteUserData "
               "CityBattleUserData AttackCD CityState CityBattleBuffInfo CityBattleCityData "
               "CityBattleSceneData "
               "GetCityBattleInfo EnterCityBattle EnterScene LeaveScene AttackEnemy CityBattlePlayerDead "
               "CityBattlePlayerRelive StartFarm StopFarm MakeVehicle BuyBuff GetRank RankInfo RankRet "
               "CityBattleEnd CityBattleAttackRetData CityBattleAttackRet CityBattleWood CityBattleResetWood "
               "CityBattleOpen CityBattleClose SkipBattle SkillBattleRet"),
         0,
         "battle.ServerCityBatteUserData"},
        {"copy.proto",
         "copy",
         {},
         words("PassMapData PassMapList RaidNextTime EliteMapCountData EliteMapCount DataMapScreenInfo "
               "BuyEliteMapCount BuyEliteMapSuc QianLiPassData QianLiPassList QianLiInfo QianLiBuy "
               "QianLiRewardItem QianLiGetThree QianLiReward QianLiRaid ReqCopyCompetition CopyCompetition "
               "CopyCompetitor ReqEliteMapData"),
         0,
         "copy.ReqCopyCompetition"},
        {"CrossServerBattle.proto",
         "csvrBattle",
         {"massive.proto", "message.proto"},
         words("CSvrCheckInSync CSvrUserInfo CardBaseInfo AwardInfo EnemyInfo EnterCSvrBattle BattleMainInfo "
               "StartBattle BattleResult RefreshEnemy BuyBattleTime GetCurRank GetPreviousRankInfo "
               "UserRankInfo "
               "OnceRaceInfo RetCurRank PreviousRankInfo GetObserveInfo RetObserveInfo ActivityEnd "
               "RaceRankInfo"),
         0,
         "csvrBattle.GetPreviousRankInfo"},
        {"equip.proto",
         "equip",
         {},
         words("NewEquipEnhance NewEquipAutoEnhance NewEquipCompose NewEquipWear NewEquipAutoWear "
               "NewEquipUnwear "
               "NewEquipItemData NewEquipIndexData NewEquipData NewEquipExchangeDef DecomposeEquipCmd "
               "RequestPreCardCmd ResponsePreCardCmd RequestPreEquipCmd ResponsePreEquipCmd "
               "ResponseDecomposeCmd "
               "NewEquipRefine"),
         0,
         "equip.ResponseDecomposeCmd"},
        {"friend.proto",
         "friends",
         {"massive.proto"},
         words("ReqFriendInfo RetFriendInfo ReqFriendEnergy ResFriendEnergy ReqEnergyList ResEnergyList "
               "EnergyData "
               "ReqGetEnergy ReqGetAllEnergy ResGetEnergy ReqEneAchieve EnergyAchieve debugFriends"),
         0,
         "friends.ReqFriendEnergy"},
        // 3,220 bytes follow from the fields as declared; a figure of 3,211 seen for this file does not
        // (test_WireManifest rebuilds the descriptor from the manifest alone and gets 3,220).
        {"union.proto",
         "Union",
         {"massive.proto"},
         words(
             "create_union union_apply_info union_copy_enter_info union_member_info union_info union_id_info "
             "union_require union_require_list union_apply union_cancel_apply union_apply_list "
             "union_apply_handle union_kick union_quit union_disband union_apply_set union_publish "
             "union_member "
             "union_welfare_info union_welfare_info_get union_get_welfare union_buy_good union_mirra_bind "
             "union_appoint ReqMercenaryList ResMercenaryList mercenaryList reqMercenary ResMercenary "
             "unionMercenary ReqDisMerList ResDisMerList reqDisMercenary resDisMercenary reqStopDispatch "
             "resStopDispatch reqHireMercenary ResHireMercenary mercenarySerialize union_rank reqUnbindGroup "
             "ReqRedCliffMer ResRedCliffMer"),
         3220,
         "Union.union_welfare_info_get"},
        {"union_fb.proto",
         "union_fb",
         {"message.proto"},
         words("union_copy_drop_item union_copy_user_info union_copy_level_info union_copy_info "
               "union_copy_find "
               "union_copy union_join_copy union_copy_publish union_copy_share_info union_copy_share "
               "union_battle_res_item union_battle_res union_copy_req union_copy_share_member "
               "union_copy_share_list union_copy_sign"),
         1769,
         "union_fb.union_copy_share_member"},
        {"activity.proto",
         "activity",
         {"activitynew.proto"},
         words("ReqActivityConf xsShopSaveData XSShopGoods XSShopInfo BuyXSShopItem TotalRecharge "
               "Participation "
               "AwardGot GrowthFund LevelupActivity CardRecruitActivity QzLogin PvpActivityRank PvpActivity "
               "MonthCardActivity ContLoginActivity BaoPenHistory BaoPenActivity ActivityGeneralInfo "
               "ActivityInfo "
               "ActivityInfoSend"),
         3483,
         "activity.CardRecruitActivity",
         1},
        {"activitynew.proto",
         "activitynew",
         {},
         words("ActivityAward DailyPayActivity DianJiangRank DianJiangAward DianJiangShopItem DianJiangShop "
               "DJBuyTimes DianJiangActivity DianJiangShopBuy GetDianJiangAward MoneyTree ReqMoneyTreeAward "
               "ResMoneyTreeAward BuyGoods RemainByTimes JuHuaSuanInfo QiangGouInfo ActivityRedPoint "
               "ActivityRedPoints ClickActivityRed Seckill SeckillPerson"),
         1690,
         "activitynew.DianJiangShopItem"},
        {"activityconf.proto",
         "activityconf",
         {},
         words("activity_main activity_ChongJi activity_JiJin activity_PKreward activity_PKscore "
               "activity_MoonCard "
               "activity_ZhaoMu activity_ChongZhi activity_XSShop activity_CanYu activity_DiaoLuo "
               "activity_BaoPen "
               "activity_ShenJiang activity_DailyPay activity_DianJiang activity_settings activity_ContLogin "
               "activity_YaoQian activity_QiangGou activity_JuHuaSuan activity_MiaoShaPla activity_MiaoSha"),
         0,
         "activityconf.activity_MiaoShaPla",
         0,
         true},
    };
    return files;
}

// Callers must check for a null result before using it, since a file that did not register itself
// is one of the things under test.
const FileDescriptor* findFile(const char* name) {
    return ZovTest::fileByName(name);
}

// Checks what is declared at file level: name, package, syntax, imports and the absence of
// services, extensions and options. Messages are left to the tests that follow.
TEST(ProtoConformance, EveryFileIsRegisteredWithItsImportsInOrder) {
    for (const FileExpectation& e : fileExpectations()) {
        SCOPED_TRACE(e.file);
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(e.file, f->name());
        EXPECT_EQ(e.package, f->package());
        // The later tests depend on proto2 rules: required fields, a presence bit for singular
        // scalars even at 0 or false, and enum numbers outside the declared list being set aside
        // as unknown.
        EXPECT_EQ(FileDescriptor::SYNTAX_PROTO2, f->syntax());
        // Fatal, because the loop uses the expected count to index the dependencies, and an index
        // beyond dependency_count is not valid.
        ASSERT_EQ(e.imports.size(), static_cast<size_t>(f->dependency_count()));
        for (size_t i = 0; i < e.imports.size(); ++i) {
            EXPECT_EQ(e.imports[i], f->dependency(static_cast<int>(i))->name());
            // The import is the very file registered under its bare name.
            EXPECT_EQ(findFile(e.imports[i].c_str()), f->dependency(static_cast<int>(i)));
        }
        // A public import would let files that import this one see the imported types as well.
        // None of the schemas relies on that.
        EXPECT_EQ(0, f->public_dependency_count());
        EXPECT_EQ(0, f->service_count());
        EXPECT_EQ(0, f->extension_count());
        // Counts enumerations declared directly in the file. Those inside a message, such as the
        // two in massive.proto, belong to their message and are not included, so that file expects
        // 0.
        EXPECT_EQ(e.enums, f->enum_type_count());
        FileDescriptorProto proto;
        // The copy is the schema in message form, where options are present as a sub-message just
        // when the file sets some. Testing for presence therefore catches an option of any kind
        // without listing them.
        f->CopyTo(&proto);
        EXPECT_FALSE(proto.has_options()) << "no file options";
    }
}

TEST(ProtoConformance, MessageCountAndDeclarationOrder) {
    for (const FileExpectation& e : fileExpectations()) {
        SCOPED_TRACE(e.file);
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        // A count that differs ends the test here, before the loop can index past the file's last
        // message. The order then matters as much as the set of names: swapping two messages fails
        // at both positions.
        ASSERT_EQ(e.messages.size(), static_cast<size_t>(f->message_type_count()));
        for (size_t i = 0; i < e.messages.size(); ++i) {
            const Descriptor* d = f->message_type(static_cast<int>(i));
            EXPECT_EQ(e.messages[i], d->name()) << "position " << i + 1;
            // This is the string by which the type is looked up and which goes into the carrier's
            // name field, so the package is as much a part of the contract as the message name.
            EXPECT_EQ(std::string(e.package) + "." + e.messages[i], d->full_name());
            // Nested enumerations are not nested types and do not count here. Map fields and
            // groups would, since each of them creates a nested message, so a 0 rules those out
            // too.
            EXPECT_EQ(e.rowTables ? 1 : 0, d->nested_type_count()) << d->full_name();
            EXPECT_EQ(0, d->extension_count()) << d->full_name();
            EXPECT_EQ(0, d->oneof_decl_count()) << d->full_name();
        }
    }
}

// The size acts as a cheap fingerprint of the whole schema. It changes when a name gets longer or
// shorter or a field is added or dropped, but not when two names of equal length trade places, so
// the order and numbering tests are still needed.
TEST(ProtoConformance, SerialisedDescriptorSizeWhereStated) {
    for (const FileExpectation& e : fileExpectations()) {
        if (e.descriptorBytes == 0)
            continue;
        SCOPED_TRACE(e.file);
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        FileDescriptorProto proto;
        // CopyTo leaves out source positions and comments, so editing a comment in a schema does
        // not change the size.
        f->CopyTo(&proto);
        EXPECT_EQ(e.descriptorBytes, proto.ByteSizeLong());
    }
}

TEST(ProtoConformance, EveryFullNameFitsTheCarrierNameField) {
    for (const FileExpectation& e : fileExpectations()) {
        SCOPED_TRACE(e.file);
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        std::string longest;
        // Walks top-level messages and leaves nested rows out. A row's full name may be longer
        // than the field: activityconf.activity_MiaoShaPla.MiaoShaPlan has 44 characters. The
        // table that holds it has exactly 32.
        for (int i = 0; i < f->message_type_count(); ++i) {
            const Descriptor* d = f->message_type(i);
            const std::string& name = d->full_name();
            // The strict comparison keeps the first of several equally long names. With >=,
            // massive.proto would report a later 31-character name instead of
            // RefreshDailyMissionCold.
            if (name.size() > longest.size())
                longest = name;
            // Must be fatal and must come before the copy. The limit is 33 - 1 = 32 characters; a
            // 33rd would take the place of the terminating zero, and anything longer would make
            // memcpy write past the buffer.
            ASSERT_LE(name.size(), kCarrierNameField - 1) << name;
            // Through the fixed field and back, the way the carrier takes it.
            char field[kCarrierNameField];
            // memcpy below copies the characters without a terminator. The zeros written here
            // supply it, and the lookup that reads the field as a C string depends on that.
            std::memset(field, 0, sizeof field);
            std::memcpy(field, name.data(), name.size());
            ASSERT_LT(strnlen(field, sizeof field), sizeof field) << name << ": no room for the zero";
            // Comparing with the descriptor at hand, and not just with null, shows that the name
            // read back from the field leads to this same type and was not cut to the name of
            // another one.
            EXPECT_EQ(d, pool()->FindMessageTypeByName(field)) << name;
        }
        EXPECT_EQ(e.longestName, longest);
    }
    // The longest names of all fill the field exactly, terminator included.
    for (const char* name : {"newmassive.ReqFreshMirraVipState", "union_fb.union_copy_share_member",
                             "activityconf.activity_MiaoShaPla"}) {
        EXPECT_EQ(32u, std::strlen(name));
        EXPECT_NE(nullptr, pool()->FindMessageTypeByName(name)) << name;
    }
    // These two leave two characters to spare. The length is pinned along with the lookup, so a
    // rename that still fits the field is noticed as well.
    for (const char* name : {"newmassive.ZhaoyunMissionState", "newmassive.ReqRakeEliteSection"}) {
        EXPECT_EQ(30u, std::strlen(name));
        EXPECT_NE(nullptr, pool()->FindMessageTypeByName(name)) << name;
    }
}

// Field numbers run 1..n in declaration order, except in the messages listed below.
TEST(ProtoConformance, FieldNumbersFollowDeclarationOrder) {
    // SignInData skips number 2, and Serialize starts at 2 and runs to 8. Both are fixed by data
    // already in this format: closing the gap or starting at 1 would make existing bytes decode
    // into the wrong fields.
    const std::map<std::string, std::vector<int>> exceptions = {
        {"massive.SignInData", {1, 3, 4}},
        {"Proto.Serialize", {2, 3, 4, 5, 6, 7, 8}},
    };
    for (const FileExpectation& e : fileExpectations()) {
        const FileDescriptor* f = findFile(e.file);
        ASSERT_NE(nullptr, f);
        for (int i = 0; i < f->message_type_count(); ++i) {
            const Descriptor* d = f->message_type(i);
            std::vector<int> numbers;
            // Declaration order is what field(k) follows, not numeric order, so two fields written
            // in swapped order in the schema give 2, 1 here and fail.
            for (int k = 0; k < d->field_count(); ++k) numbers.push_back(d->field(k)->number());
            std::vector<int> want;
            auto it = exceptions.find(d->full_name());
            if (it != exceptions.end()) {
                want = it->second;
            } else {
                for (int k = 1; k <= d->field_count(); ++k) want.push_back(k);
            }
            // Whole lists are compared, so a failure prints both sequences and shows where the
            // numbering departs. Rows nested in the activity tables are not visited; their
            // numbering is checked in test_FeatureSchemas.
            EXPECT_EQ(want, numbers) << d->full_name();
        }
    }
}

// Labels, defaults, packing and the rarely used types, per file.
TEST(ProtoConformance, FieldConventions) {
    // Pins where an uncommon type may appear. The set has to match exactly in both directions: a
    // field of the type that is not listed fails, and so does a listed field that has another
    // type.
    struct RareType {
        FieldDescriptor::Type type;
        std::set<std::string> fields;  // the only "Message.field" of that type in the file
    };
    // An empty set means that the file must not use the type at all. Types without an entry are
    // not restricted: serialize.proto lists just INT32 and ENUM, so a float there would pass this
    // test.
    const std::map<std::string, std::vector<RareType>> rare = {
        {"card.proto",
         {{FieldDescriptor::TYPE_DOUBLE,
           {"CardLevelUpInfo.attack", "CardLevelUpInfo.defence", "CardLevelUpInfo.maxhp",
            "CardLevelUpInfo.attack_grow", "CardLevelUpInfo.defence_grow", "CardLevelUpInfo.maxhp_grow"}},
          {FieldDescriptor::TYPE_INT32, {}},
          {FieldDescriptor::TYPE_FLOAT, {}},
          {FieldDescriptor::TYPE_ENUM, {}}}},
        {"message.proto",
         {{FieldDescriptor::TYPE_FLOAT, {"RefreshPvpMapData.ratio"}},
          {FieldDescriptor::TYPE_INT32,
           {"RefreshMapData.card_star_buff", "RefreshPvpMapData.card_star_buff"}},
          {FieldDescriptor::TYPE_STRING, {}},
          {FieldDescriptor::TYPE_DOUBLE, {}},
          {FieldDescriptor::TYPE_ENUM, {}}}},
        {"massive.proto",
         {{FieldDescriptor::TYPE_INT32, {"RetGoldInfo.retcode", "RequestGetBoxCmd.id"}},
          {FieldDescriptor::TYPE_ENUM, {"CommNetConnectRet.result", "CommonSuccessRet.result"}},
          {FieldDescriptor::TYPE_FLOAT, {}},
          {FieldDescriptor::TYPE_DOUBLE, {}},
          {FieldDescriptor::TYPE_BYTES, {}}}},
        {"newmassive.proto",
         {{FieldDescriptor::TYPE_INT32, {}},
          {FieldDescriptor::TYPE_FLOAT, {}},
          {FieldDescriptor::TYPE_DOUBLE, {}},
          {FieldDescriptor::TYPE_ENUM, {}}}},
        {"serialize.proto", {{FieldDescriptor::TYPE_INT32, {}}, {FieldDescriptor::TYPE_ENUM, {}}}},
    };
    // The core files; the feature files' labels and defaults are test_FeatureSchemas'.
    for (const auto& [file, rareTypes] : rare) {
        SCOPED_TRACE(file);
        const FileDescriptor* f = findFile(file.c_str());
        ASSERT_NE(nullptr, f);
        std::map<FieldDescriptor::Type, std::set<std::string>> byType;
        for (int i = 0; i < f->message_type_count(); ++i) {
            const Descriptor* d = f->message_type(i);
            for (int k = 0; k < d->field_count(); ++k) {
                const FieldDescriptor* fd = d->field(k);
                // The package is left out of the key, which is enough because the map is filled
                // anew for each file and message names are unique within one.
                const std::string where = d->name() + "." + fd->name();
                byType[fd->type()].insert(where);
                // False here means that the schema declares no default of its own. The field still
                // reads as 0, false or empty when unset; for an enum it is the first declared
                // value.
                EXPECT_FALSE(fd->has_default_value()) << where;
                // Unpacked lists put a tag before each element, which fixes the bytes that go out.
                // Were a list marked packed, RemoveObject with ids 1 and 2 would be written 0A 02
                // 01 02 and no longer 08 01 08 02.
                EXPECT_FALSE(fd->is_packed()) << where;
                EXPECT_NE(FieldDescriptor::TYPE_GROUP, fd->type()) << where;
                // In these five files maindata is the single required field. Adding another would
                // make receivers reject messages from senders that do not set it, so the list of
                // exceptions is deliberately narrow: one name.
                const bool mayBeRequired = where == "Serialize.maindata";
                EXPECT_EQ(mayBeRequired, fd->is_required()) << where;
            }
        }
        for (const RareType& r : rareTypes) {
            // Indexing with [] creates an empty set for a type the file does not use, and that
            // equals the empty set in the table. A find or at would need a separate branch for
            // this case.
            EXPECT_EQ(r.fields, byType[r.type]) << "type " << FieldDescriptor::TypeName(r.type);
        }
    }
}

// Fills every field with a value that differs from its default, so that a
// round trip that drops or mixes up any field is seen.
void fill(Message* m) {
    ZovTest::FillRules rules;
    rules.maxDepth = 6;
    rules.setEmptyAtMaxDepth = true;
    // The return type is spelled out because the branches yield different C++ types, which a
    // lambda could not deduce to one. The type of each value has to match the field's C++ type,
    // hence the explicit int32_t, int64_t and uint64_t.
    rules.value = [](const FieldDescriptor* fd, int c, int v) -> ZovTest::FieldValue {
        switch (fd->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                // Negative on purpose of the wire form: an int32 below zero is sign-extended to 64
                // bits and takes ten bytes, so a reader or writer that handled just the short form
                // would be noticed.
                return int32_t{-v};
            case FieldDescriptor::CPPTYPE_INT64:
                // For v = 1 this is -34359738369. Cut to 32 bits it would become -1, so a
                // truncated value cannot pass for the original.
                return -(int64_t{1} << 35) - v;  // beyond 32 bits
            case FieldDescriptor::CPPTYPE_UINT32:
                return 4294967000u + 1000u * v;  // past 2^31, so a sign slip shows
            case FieldDescriptor::CPPTYPE_UINT64:
                // For v = 1 this is 1099511627777; keeping just the low 32 bits would leave 1.
                return (uint64_t{1} << 40) + v;  // beyond 32 bits
            case FieldDescriptor::CPPTYPE_DOUBLE:
                // A quarter, like the half used for floats, has an exact binary form, so the value
                // comes back equal from the text form as well as from the bytes.
                return v + 0.25;
            case FieldDescriptor::CPPTYPE_FLOAT:
                return v + 0.5f;
            case FieldDescriptor::CPPTYPE_BOOL:
                // The first element of a list is true and the next false, so a swap of the two
                // shows. A singular field gets true, since false equals its default.
                return fd->is_repeated() ? c == 0 : true;
            case FieldDescriptor::CPPTYPE_ENUM: {
                const EnumDescriptor* ed = fd->enum_type();
                // Counts back from the last declared value, and the remainder keeps the index in
                // range. CommNetConnectRet.Result has five values, so element 0 takes index 4,
                // which is REQ_INTO_MAP, and element 1 index 3. CommonSuccessRet.Result has a
                // single value, so the index is 0 whatever c is.
                return ed->value(ed->value_count() - 1 - (c % ed->value_count()));
            }
            case FieldDescriptor::CPPTYPE_STRING:
                // Covers bytes fields too, since both share this C++ type. The leading character
                // takes three bytes in UTF-8, so a length counted in characters instead of bytes
                // would break the round trip.
                return "名" + std::to_string(v);
            case FieldDescriptor::CPPTYPE_MESSAGE:
                break;
        }
        return false;  // not asked for sub-messages
    };
    ZovTest::fillByReflection(m, rules);
}

// Every message of every file, and the row types nested in them.
std::vector<const Descriptor*> everyMessageType() {
    std::vector<const Descriptor*> types;
    for (const FileExpectation& e : fileExpectations()) {
        for (const std::string& name : e.messages) {
            // Looks the type up by its full name instead of walking the file's descriptor, which
            // exercises the same route as a lookup by a received name.
            const Descriptor* d = pool()->FindMessageTypeByName(std::string(e.package) + "." + name);
            // ASSERT cannot be used here because it returns without a value and this function
            // returns a list. The failure is recorded, the null entry is skipped and the remaining
            // types are still collected.
            EXPECT_NE(nullptr, d) << e.package << "." << name;
            if (d == nullptr) {
                continue;
            }
            types.push_back(d);
            // Goes down one level, which is enough: the activity tables nest one row type each,
            // and the other files nest no messages.
            for (int j = 0; j < d->nested_type_count(); ++j) {
                types.push_back(d->nested_type(j));
            }
        }
    }
    return types;
}

// Takes each type through four trips: bytes, text form, copy and clear. Types come from
// descriptors alone, so a new message is covered as soon as its name is in the expectation table.
TEST(ProtoConformance, ReflectionRoundTripOfEveryMessage) {
    for (const Descriptor* d : everyMessageType()) {
        const std::string& full = d->full_name();
        SCOPED_TRACE(full);
        // The generated factory hands out prototypes just for types compiled into the program. The
        // prototype is owned by the factory and shared, so the test calls New for instances it can
        // change.
        const Message* proto = MessageFactory::generated_factory()->GetPrototype(d);
        ASSERT_NE(nullptr, proto);
        // The prototype is the generated default instance, not a dynamic stand-in.
        EXPECT_EQ(proto, MessageFactory::generated_factory()->GetPrototype(d));
        EXPECT_EQ(d, proto->GetDescriptor());
        EXPECT_EQ(full, proto->GetTypeName());
        // An untouched message takes no bytes, since nothing is written for fields that are not
        // set. Declared defaults, such as the 0 on the activity tables' id columns, are no
        // exception.
        EXPECT_EQ(0u, proto->ByteSizeLong());

        std::unique_ptr<Message> filled(proto->New());
        fill(filled.get());
        for (int k = 0; k < d->field_count(); ++k) {
            const FieldDescriptor* fd = d->field(k);
            if (fd->is_repeated()) {
                // Two elements are the least that can show a lost or reordered list entry, and the
                // value rules above vary the elements by position.
                EXPECT_EQ(2, filled->GetReflection()->FieldSize(*filled, fd)) << fd->name();
            } else {
                // Presence is asked for, not the value. In proto2 a field can be set to its
                // default and still count as present, which matters for a value such as the lone
                // one of CommonSuccessRet.Result.
                EXPECT_TRUE(filled->GetReflection()->HasField(*filled, fd)) << fd->name();
            }
        }
        // Holds just when the required fields are set at every depth, such as maindata in the
        // snapshot and the columns of the activity rows. Serialising below depends on it.
        EXPECT_TRUE(filled->IsInitialized());

        std::string bytes;
        ASSERT_TRUE(filled->SerializeToString(&bytes));
        EXPECT_EQ(filled->ByteSizeLong(), bytes.size());
        // Both directions count: a message without fields must give no bytes, and one with fields
        // must give some.
        EXPECT_EQ(d->field_count() == 0, bytes.empty());

        std::unique_ptr<Message> parsed(proto->New());
        ASSERT_TRUE(parsed->ParseFromString(bytes));
        EXPECT_TRUE(MessageDifferencer::Equals(*filled, *parsed));
        // The comparison above could not tell which side of the schema a value landed on in a
        // useful way; an empty set here states directly that the parser recognised each field by
        // number and wire type.
        EXPECT_TRUE(parsed->GetReflection()->GetUnknownFields(*parsed).empty());
        // Equal messages need not mean equal bytes. This also pins that writing the parsed copy
        // gives the same field order and the same encoding as the first time.
        EXPECT_EQ(bytes, parsed->SerializeAsString());

        // Text form, as the fixtures and logs use it, round-trips too.
        std::string text;
        ASSERT_TRUE(TextFormat::PrintToString(*filled, &text));
        // This local hides the helper of the same name for the rest of the loop body.
        std::unique_ptr<Message> fromText(proto->New());
        ASSERT_TRUE(TextFormat::ParseFromString(text, fromText.get()));
        EXPECT_TRUE(MessageDifferencer::Equals(*filled, *fromText));

        std::unique_ptr<Message> copy(proto->New());
        // The copy is made from the parsed message but compared with the filled one, so it is
        // checked against the start of the chain and not just against its source.
        copy->CopyFrom(*parsed);
        EXPECT_TRUE(MessageDifferencer::Equals(*filled, *copy));
        // Clear must drop the presence of fields as well as their values; a field left marked as
        // present would still cost at least a tag and show up in the size.
        copy->Clear();
        EXPECT_EQ(0u, copy->ByteSizeLong());
    }
}

// Byte encodings given as examples for these schemas.
TEST(ProtoConformance, ExampleEncodings) {
    // One message in two notations. The test encodes the text and expects the hex, then decodes
    // the hex and expects the message, so a row fails if either direction is off.
    struct Case {
        const char* type;
        const char* text;
        const char* hex;
    };
    // Reading the bytes: a tag is the field number times 8 plus the wire type. In "2A 02 10 03",
    // 2A is field 5 with a length, 02 the length, 10 field 2 as a varint and 03 its value. Varints
    // hold seven bits a byte, lowest first: 12033 = 94 * 128 + 1 gives 81 5E. From field 16 on the
    // tag needs two bytes, as in 88 01 for field 17. Fixed 32-bit values are little-endian: 1.5 is
    // 00 00 C0 3F.
    const Case cases[] = {
        // message.proto
        {"msg.t_Object", "num: 0", "18 00"},
        {"msg.RemoveObject", "ids: 1 ids: 2", "08 01 08 02"},
        {"msg.t_Object", "equipData { equiplevel: 3 }", "2A 02 10 03"},
        {"msg.RefreshMapData", "card_star_buff: -1", "48 FF FF FF FF FF FF FF FF FF 01"},
        {"msg.RefreshMapData", "random_value: 5 random_value: 7 random_value: 9", "20 05 20 07 20 09"},
        {"msg.RefreshPvpMapData", "ratio: 1.5", "6D 00 00 C0 3F"},
        {"msg.RecruitData", "leftTime: 0 recruitToken: 0 goldNum: 0", "08 00 10 00 18 00"},
        {"msg.GetMapPhaseReward", "mapid: 5 type: 1", "08 05 18 01"},
        {"msg.GetMapPhaseReward", "mapid: 5 star: 10 type: 0", "08 05 10 0A 18 00"},
        {"msg.GetMapPhaseReward", "mapid: 5 star: 10", "08 05 10 0A"},
        {"msg.MissionUpdate", "", ""},
        {"msg.ReqPvpShopInfo", "", ""},
        {"msg.RechargeFirstGift", "", ""},
        // massive.proto
        {"massive.RefreshDailyMission", "type: 0", "08 00"},
        {"massive.RefreshVitalityInfo", "have: 150 haveget: 5 haveget: 6", "08 96 01 10 05 10 06"},
        {"massive.RemoveMission", "id: 1 id: 4294967296", "08 01 08 80 80 80 80 10"},
        {"massive.RetSearchReward", "objs { id: 7 num: 2 }", "0A 04 08 07 10 02"},
        {"massive.SearchDataInfo", "state: 0", "10 00"},
        {"massive.SignInData", "id: 1 item_id: 3 number: 4", "08 01 18 03 20 04"},
        {"massive.SignInCmd", "day: 0", "08 00"},
        {"massive.RetGoldInfo", "gold: 100 retcode: -1", "08 64 10 FF FF FF FF FF FF FF FF FF 01"},
        {"massive.RequestGetBoxCmd", "id: 3", "08 03"},
        {"massive.GetOtherUserInfo", "type: 1 userid: 1 cardtbxid: 9", "08 01 10 01 18 09"},
        {"massive.UserCardData", "main_fight: 5", "88 01 05"},
        {"massive.RetOtherUserInfo", "card_star { }", "52 00"},
        {"massive.CommNetConnectRet", "result: REQ_LEAVE_MAP", "08 03"},
        {"massive.ChangeRoleName", "name: \"abc\"", "0A 03 61 62 63"},
        {"massive.ReqVitalityInfo", "", ""},
        {"massive.ReqSearchData", "", ""},
        {"massive.StopSearch", "", ""},
        {"massive.GetSearchReward", "", ""},
        {"massive.ReqSearchRewardInfo", "", ""},
        {"massive.RefreshSearch", "", ""},
        // newmassive.proto
        {"newmassive.ResRebirth", "item_id: 5 item_id: 7 item_num: 2 item_num: 1", "08 05 08 07 10 02 10 01"},
        {"newmassive.KickUserOff", "", ""},
        {"newmassive.ReqParade", "", ""},
        {"newmassive.InviteNotifyServer", "", ""},
        {"newmassive.ReqRefreshPayToken", "", ""},
        {"newmassive.ReqFreshMirraVipState", "", ""},
        {"newmassive.ReqExpeditionPoint", "", ""},
        {"newmassive.ReqPenaltyList", "", ""},
        {"newmassive.ReqStartPunish", "", ""},
        {"newmassive.ReqQianliRankList", "", ""},
        {"newmassive.ZhaoyunMissionState", "", ""},
        // card.proto
        {"card.RequestClearNewCard", "id: 0", "08 00"},
        {"card.RequestIllumeCard", "id: 12033", "08 81 5E"},
        {"card.ChangeAssistInfo", "card_id: 7 state: false team_id: 1", "08 07 10 00 18 01"},
        {"card.RequestBlueCollect", "", ""},
        {"card.RequestPurpleCollect", "", ""},
        {"card.ResponseBlueCollect", "", ""},
        {"card.ResponsePurpleCollect", "", ""},
        {"card.ResponseIllumeCard", "", ""},
        // serialize.proto: an empty main-data record is present on the wire
        {"Proto.Serialize", "maindata { }", "32 00"},
        // The feature files: field-less and empty messages travel as their type name alone.
        {"activity.ActivityInfo", "", ""},
        {"activitynew.MoneyTree", "", ""},
        {"copy.ReqEliteMapData", "", ""},
        {"copy.QianLiBuy", "", ""},
        {"equip.ResponseDecomposeCmd", "", ""},
        {"equip.DecomposeEquipCmd", "", ""},
        {"equip.RequestPreEquipCmd", "", ""},
        {"equip.RequestPreCardCmd", "", ""},
        {"friends.ResFriendEnergy", "", ""},
        {"friends.ReqEnergyList", "", ""},
        {"friends.ReqGetAllEnergy", "", ""},
        {"friends.ResGetEnergy", "", ""},
        {"friends.ReqEneAchieve", "", ""},
        {"activityconf.activity_ChongJi", "", ""},
        // Fields 16 to 19 of ActivityInfo take two-byte tags.
        {"activity.ActivityInfo", "juhuasuan {}", "82 01 00"},
        {"activity.ActivityInfo", "juhuasuan_last_set_time: 1", "88 01 01"},
        {"activity.ActivityInfo", "points {}", "92 01 00"},
        {"activity.ActivityInfo", "seckill_times: 2", "98 01 02"},
        // A present 0 or false is written; fields go out in number order.
        {"activity.ActivityInfo", "seckill_times: 0 is_first: false", "48 00 98 01 00"},
        // Signed knock-back offsets travel as their 32-bit two's complement.
        {"battle.VerifyAttackData", "m_offsetx: 4294967294 m_offsety: 4294967295",
         "18 FE FF FF FF 0F 20 FF FF FF FF 0F"},
        // Repeated numbers and bools are written unpacked, one tag per element.
        {"friends.RetFriendInfo", "energy: true energy: false", "18 01 18 00"},
        {"Union.mercenarySerialize", "charid: 1 charid: 2", "08 01 08 02"},
        {"Union.union_require_list", "apply_list: 5 apply_list: 6", "18 05 18 06"},
        {"union_fb.union_copy_info", "apply_members: 7 apply_members: 8", "48 07 48 08"},
        {"equip.NewEquipData", "defendindex: 0 defendindex: 3", "10 00 10 03"},
        // Table rows are field 1 (tag 0x0a); MiaoSha's lists use tags 0x10 and 0x28.
        {"activityconf.activity_MiaoSha", "datas { ID: 1 planID: 3 planID: 4 time: 2 num: 5 nextID: 9 }",
         "0A 0C 08 01 10 03 10 04 18 02 20 05 28 09"},
        {"activityconf.activity_settings",
         "datas { tbxid: 1 id: 0 name: \"a\" set_value: 2 set_value_2: \"\" }",
         "0A 0B 08 01 10 00 1A 01 61 20 02 2A 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " { " + c.text + " }");
        std::unique_ptr<Message> m = fromText(c.type, c.text);
        ASSERT_NE(nullptr, m);
        std::string bytes;
        ASSERT_TRUE(m->SerializeToString(&bytes));
        // An exact match on the text, so field order and presence count too: a singular 0 that was
        // set must appear, and one that was not set must not.
        EXPECT_EQ(c.hex, toHex(bytes));

        std::unique_ptr<Message> back = newMessage(c.type);
        // Parses the expected hex from the table and not the bytes just produced. An encoder and a
        // decoder that shared the same mistake would otherwise agree with each other.
        ASSERT_TRUE(back->ParseFromString(fromHex(c.hex)));
        EXPECT_TRUE(MessageDifferencer::Equals(*m, *back));
    }
}

// Received forms: packed lists, repeated singular fields, unknown fields and
// wire-type mismatches. `known` is what the declared fields hold afterwards;
// `rewritten` is what serialising the parsed message gives.
TEST(ProtoConformance, ParsingReceivedForms) {
    // The known text describes the message after unknown fields are dropped, while the rewritten
    // hex still includes them. That is why a row can have an empty known text and a non-empty
    // rewritten form.
    struct Case {
        const char* type;
        const char* hex;
        const char* known;
        // Refers to the top-level message alone. In the activity_DiaoLuo row the undeclared field
        // sits inside the nested row, so this is false even though the field survives.
        bool keepsUnknown;
        const char* rewritten;
    };
    // Whether a mismatched wire type is accepted depends on the field. 0A is field 1 with a
    // length: RemoveObject's ids are repeated numbers, so 0A 02 01 02 is read as a packed list,
    // while StartSearch's id is singular, so 0A 01 41 is set aside as unknown. A two-byte tag
    // decodes the same way as a short one: F8 01 is 248, which is field 31 as a varint, and 2A its
    // value 42.
    const Case cases[] = {
        // packed lists read like unpacked ones and go out unpacked
        {"msg.RemoveObject", "0A 02 01 02", "ids: 1 ids: 2", false, "08 01 08 02"},
        {"msg.RefreshMapData", "22 03 05 07 09", "random_value: 5 random_value: 7 random_value: 9", false,
         "20 05 20 07 20 09"},
        {"massive.RefreshVitalityInfo", "08 96 01 12 02 05 06", "have: 150 haveget: 5 haveget: 6", false,
         "08 96 01 10 05 10 06"},
        {"newmassive.ResRebirth", "0A 02 05 07 12 02 02 01", "item_id: 5 item_id: 7 item_num: 2 item_num: 1",
         false, "08 05 08 07 10 02 10 01"},
        {"card.SingleTeamInfo", "12 02 01 02 32 01 09", "card_id: 1 card_id: 2 card_star: 9", false,
         "10 01 10 02 30 09"},
        // the last value of a singular field wins; a nested message is merged
        {"msg.t_Object", "18 01 18 02", "num: 2", false, "18 02"},
        {"massive.StartSearch", "08 01 08 04", "id: 4", false, "08 04"},
        {"msg.t_Object", "2A 02 08 01 2A 02 10 03", "equipData { equipid: 1 equiplevel: 3 }", false,
         "2A 04 08 01 10 03"},
        // fields in any order are written back in ascending number
        {"msg.EquipItem", "10 02 08 01", "cardid: 1 equipid: 2", false, "08 01 10 02"},
        // a wire type that does not match leaves the field unset and is kept
        {"msg.t_Object", "12 01 41", "", true, "12 01 41"},
        {"massive.StartSearch", "0A 01 41", "", true, "0A 01 41"},
        // a number the schema lacks is kept and written after the known fields
        {"massive.SignInData", "10 05 08 01", "id: 1", true, "08 01 10 05"},
        {"newmassive.ZeroInfo", "F8 01 2A 08 05", "time: 5", true, "08 05 F8 01 2A"},
        {"card.EquipRedPoint", "58 07 0A 04 08 01 10 01 10 02",
         "show_equip_red { cardid: 1 position: true } status: 2", true, "0A 04 08 01 10 01 10 02 58 07"},
        {"msg.RechargeFirstGift", "08 01", "", true, "08 01"},
        {"Proto.Serialize", "48 01 32 00", "maindata { }", true, "32 00 48 01"},
        // The feature files. Packed lists read like unpacked ones and go back unpacked.
        {"equip.DecomposeEquipCmd", "0A 02 01 02", "this_id: 1 this_id: 2", false, "08 01 08 02"},
        {"equip.NewEquipData", "12 02 00 03", "defendindex: 0 defendindex: 3", false, "10 00 10 03"},
        {"friends.RetFriendInfo", "1A 02 01 00", "energy: true energy: false", false, "18 01 18 00"},
        {"friends.EnergyAchieve", "12 02 01 01", "achieve: true achieve: true", false, "10 01 10 01"},
        {"Union.union_require_list", "1A 02 05 06", "apply_list: 5 apply_list: 6", false, "18 05 18 06"},
        {"Union.mercenarySerialize", "0A 02 01 02", "charid: 1 charid: 2", false, "08 01 08 02"},
        {"union_fb.union_copy_info", "4A 02 07 08", "apply_members: 7 apply_members: 8", false,
         "48 07 48 08"},
        {"activityconf.activity_MiaoSha", "0A 0A 08 01 12 02 03 04 18 02 20 05",
         "datas { ID: 1 planID: 3 planID: 4 time: 2 num: 5 }", false, "0A 0A 08 01 10 03 10 04 18 02 20 05"},
        // A nonzero bool reads true and goes back as 1.
        {"activity.ActivityInfo", "48 05", "is_first: true", false, "48 01"},
        // Declared fields in any order are written back in number order.
        {"activitynew.GetDianJiangAward", "20 04 08 01 18 03 10 02",
         "firstidx: 1 firstId: 2 secondidx: 3 secondId: 4", false, "08 01 10 02 18 03 20 04"},
        // Undeclared field numbers stay with the message, after the declared fields.
        {"activitynew.Seckill", "38 05 08 01", "id: 1", true, "08 01 38 05"},
        // A declared number with the wrong wire type is kept aside; the field stays absent.
        {"activitynew.Seckill", "0A 01 41", "", true, "0A 01 41"},
        // ActivityInfo's fields 13 to 19 are undeclared for ActivityInfoSend and survive it.
        {"activity.ActivityInfoSend", "48 01 88 01 07 98 01 03", "is_first: true", true,
         "48 01 88 01 07 98 01 03"},
        {"activity.ActivityInfo", "48 01", "is_first: true", false, "48 01"},
        // A row field with a number the schema lacks survives too, inside its row.
        {"activityconf.activity_DiaoLuo", "0A 0A 08 01 10 02 18 03 20 04 30 09",
         "datas { tbxid: 1 id: 2 type: 3 plan: 4 }", false, "0A 0A 08 01 10 02 18 03 20 04 30 09"},
        // Strings are bytes: no character-set check.
        {"activitynew.DianJiangRank", "12 02 FF FE", "name: \"\\377\\376\"", false, "12 02 FF FE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.hex);
        std::unique_ptr<Message> m = newMessage(c.type);
        ASSERT_NE(nullptr, m);
        // Unknown numbers and mismatched wire types are not errors. The parse succeeds and the odd
        // field is kept, which lets two ends with different schema versions exchange messages.
        ASSERT_TRUE(m->ParseFromString(fromHex(c.hex)));
        EXPECT_EQ(c.keepsUnknown, !m->GetReflection()->GetUnknownFields(*m).empty());
        std::string bytes;
        // Must run before the unknown fields are discarded below, because the rewritten form has
        // to include them.
        ASSERT_TRUE(m->SerializeToString(&bytes));
        EXPECT_EQ(c.rewritten, toHex(bytes));

        std::unique_ptr<Message> want = fromText(c.type, c.known);
        ASSERT_NE(nullptr, want);
        // Works through sub-messages as well. The comparison takes unknown fields into account, so
        // without this step rows that kept some would differ from the text, including
        // activity_DiaoLuo, whose extra field is inside its row.
        m->DiscardUnknownFields();
        EXPECT_TRUE(MessageDifferencer::Equals(*want, *m)) << m->ShortDebugString();
    }
}

TEST(ProtoConformance, MalformedInputFailsToParse) {
    struct Case {
        const char* type;
        const char* hex;
    };
    // Each row breaks off or overruns at the level of the encoding itself. In the first, the
    // nested record claims 5 bytes and 2 remain. In the third, ten bytes carry a continuation bit
    // and an eleventh follows, while a 64-bit varint ends by the tenth.
    const Case cases[] = {
        {"msg.t_Object", "2A 05 10 03"},                              // nested length beyond the end
        {"msg.t_Object", "18"},                                       // value missing
        {"msg.RemoveObject", "08 FF FF FF FF FF FF FF FF FF FF 01"},  // varint longer than ten bytes
        {"massive.ChangeRoleName", "0A 05 61 62"},                    // string shorter than its length
        {"msg.RefreshPvpMapData", "6D 00 00 C0"},                     // float cut short
        {"card.CardLevelUpInfo", "11 00 00 00 00"},                   // double cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.hex);
        std::unique_ptr<Message> m = newMessage(c.type);
        ASSERT_NE(nullptr, m);
        // None of these types has a required field, so a false result comes from the bytes and not
        // from an incomplete message.
        EXPECT_FALSE(m->ParseFromString(fromHex(c.hex)));
    }
}

TEST(ProtoConformance, NestedEnums) {
    struct EnumCase {
        const char* enumName;
        // Pairs of name and number, compared by position. The first entry matters most, because an
        // unset field of the enum reads as that value.
        std::vector<std::pair<std::string, int>> values;  // in declaration order
    };
    const EnumCase enums[] = {
        {"massive.CommNetConnectRet.Result",
         {{"ENTER_BATTLE_ROB", 0},
          {"ENTER_BATTLE_PVP", 1},
          {"ENTER_BATTLE_CHIBI", 2},
          {"REQ_LEAVE_MAP", 3},
          {"REQ_INTO_MAP", 4}}},
        {"massive.CommonSuccessRet.Result", {{"ENUM_RESULT_AUTOOBJ", 1}}},
    };
    for (const EnumCase& e : enums) {
        SCOPED_TRACE(e.enumName);
        // A nested enum is addressed through its message, as package, message, enum. The two enums
        // can both be called Result because of that.
        const EnumDescriptor* ed = pool()->FindEnumTypeByName(e.enumName);
        ASSERT_NE(nullptr, ed);
        // Fatal so that the loop cannot index past the enum's values when it has fewer than
        // expected.
        ASSERT_EQ(static_cast<int>(e.values.size()), ed->value_count());
        for (size_t i = 0; i < e.values.size(); ++i) {
            EXPECT_EQ(e.values[i].first, ed->value(static_cast<int>(i))->name());
            EXPECT_EQ(e.values[i].second, ed->value(static_cast<int>(i))->number());
        }
    }
    // Only the two messages of massive.proto carry a nested enum.
    for (const FileExpectation& f : fileExpectations()) {
        const FileDescriptor* fd = findFile(f.file);
        for (int i = 0; i < fd->message_type_count(); ++i) {
            const Descriptor* d = fd->message_type(i);
            // Just enums declared inside a message count here. The activity type enumeration
            // stands at file level, so the messages of activity.proto expect 0 like the rest.
            const bool carries =
                d->full_name() == "massive.CommNetConnectRet" || d->full_name() == "massive.CommonSuccessRet";
            EXPECT_EQ(carries ? 1 : 0, d->enum_type_count()) << d->full_name();
        }
    }
}

// An unset enum field reads its first value; a number outside the enum leaves
// the field unset, sits among the unrecognised fields and goes out again.
TEST(ProtoConformance, EnumFieldValues) {
    // Two separate questions per input: whether the field counts as set, and what a reader gets
    // from it. For an undeclared number the answers are no and the default.
    struct Case {
        const char* type;
        const char* hex;
        bool has;
        int reads;
    };
    // CommNetConnectRet's first value is 0, while CommonSuccessRet's lone value is 1. For the
    // second, an input of 08 00 is therefore outside the enum, and the field reads 1 although the
    // bytes said 0. Code that must tell a received 1 from a default has to ask for presence.
    const Case cases[] = {
        {"massive.CommNetConnectRet", "", false, 0},
        {"massive.CommNetConnectRet", "08 00", true, 0},
        {"massive.CommNetConnectRet", "08 03", true, 3},
        {"massive.CommNetConnectRet", "08 04", true, 4},
        {"massive.CommNetConnectRet", "08 05", false, 0},
        {"massive.CommNetConnectRet", "08 FF FF FF FF FF FF FF FF FF 01", false, 0},
        {"massive.CommonSuccessRet", "", false, 1},
        {"massive.CommonSuccessRet", "08 01", true, 1},
        {"massive.CommonSuccessRet", "08 00", false, 1},
        {"massive.CommonSuccessRet", "08 02", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.hex);
        std::unique_ptr<Message> m = newMessage(c.type);
        ASSERT_NE(nullptr, m);
        ASSERT_TRUE(m->ParseFromString(fromHex(c.hex)));
        // Both message types name their enum field "result", so a single lookup serves the whole
        // table.
        const FieldDescriptor* result = m->GetDescriptor()->FindFieldByName("result");
        ASSERT_NE(nullptr, result);
        const Reflection* r = m->GetReflection();
        EXPECT_EQ(c.has, r->HasField(*m, result));
        EXPECT_EQ(c.reads, r->GetEnumValue(*m, result));
        // Whatever arrives, the number a reader sees is one the enum declares, since the field
        // falls back to a declared value and does not expose the foreign one.
        const bool valid = result->enum_type()->FindValueByNumber(c.reads) != nullptr;
        EXPECT_TRUE(valid);
        // Known or not, the value travels on unchanged.
        std::string bytes;
        ASSERT_TRUE(m->SerializeToString(&bytes));
        EXPECT_EQ(c.hex, toHex(bytes));
        // An unset field with bytes to write means that the number was set aside, so the unknown
        // set must hold it. With empty input there is nothing to hold, and a declared number sits
        // in the field itself; in both cases the set is empty.
        EXPECT_EQ(!c.has && bytes.size() > 0, !r->GetUnknownFields(*m).empty());
    }
}

// The snapshot's one required field decides whether a save file reads back.
TEST(ProtoConformance, SnapshotRequiresMainData) {
    struct Case {
        const char* hex;
        bool parses;
    };
    // The required field has number 6, so its tag is 32; base values are field 4 with tag 22. The
    // second row shows that presence is what counts: 32 00 is a record of length 0, and it
    // satisfies the rule. The last row has field 6 ahead of field 4, and the order makes no
    // difference to the reader.
    const Case cases[] = {
        {"", false},                                           // an empty file
        {"32 00", true},                                       // an empty main-data record
        {"22 05 08 01 12 01 61 22 05 08 02 12 01 62", false},  // two base values, no main data
        {"32 03 0A 01 61 22 05 08 01 12 01 61", true},         // main data first, then a base value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        std::unique_ptr<Message> m = newMessage("Proto.Serialize");
        ASSERT_NE(nullptr, m);
        // Decoding succeeds for each of these inputs; the result turns false in the check for
        // required fields that follows it. Empty input is the plainest case: there is nothing to
        // decode, and maindata is absent.
        EXPECT_EQ(c.parses, m->ParseFromString(fromHex(c.hex)));
        // Whatever the outcome, the partial parse keeps what was decoded.
        std::unique_ptr<Message> partial = newMessage("Proto.Serialize");
        // The partial form skips the check for required fields, so it shows that the bytes
        // themselves are well formed, including those the full parse turns down.
        ASSERT_TRUE(partial->ParsePartialFromString(fromHex(c.hex)));
        // Ties the two calls together: the full parse succeeds exactly where the partially parsed
        // message has its required field. Code that reads a snapshot with the partial form has to
        // ask IsInitialized itself.
        EXPECT_EQ(c.parses, partial->IsInitialized());
    }
}

}  // namespace
