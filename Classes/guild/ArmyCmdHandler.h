#pragma once
// The guild replies: founding, joining, the guild list and ranking, members,
// offices, expulsion, leaving, the notice, the shop, welfare, mercenaries, the
// assist hero, the guild dungeons and the guild battle result. Its place in
// the registry order is fixed, and so is its registration table. It keeps no
// state: it writes the guild store, the card store's assist hero and the
// battle's action queue. The guild screens follow the store; a reply reaches
// a panel only to open, close or command it.
#include <memory>

#include "SubCmdHandler.h"

class stLegionBattleEnd;

namespace Union {
class create_union;
class union_require_list;
class union_apply;
class union_cancel_apply;
class union_publish;
class union_info;
class union_welfare_info_get;
class union_get_welfare;
class union_buy_good;
class union_id_info;
class union_member;
class union_apply_list;
class union_apply_set;
class union_appoint;
class union_quit;
class union_kick;
class union_rank;
class union_member_info;
class ResMercenary;
class resDisMercenary;
class resStopDispatch;
class ResMercenaryList;
class ResDisMerList;
class ResRedCliffMer;
class ResHireMercenary;
class union_apply_handle;
}  // namespace Union
namespace union_fb {
class union_copy;
class union_join_copy;
class union_battle_res;
class union_copy_publish;
class union_copy_share_list;
class union_copy_share;
}  // namespace union_fb

class ArmyCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    void on_create_union(const Union::create_union& message);
    void on_union_require_list(const Union::union_require_list& message);
    void on_union_apply(const Union::union_apply& message);
    void on_union_cancel_apply(const Union::union_cancel_apply& message);
    void on_union_publish(const Union::union_publish& message);
    void on_union_info(const Union::union_info& message);
    void on_union_welfare_info_get(const Union::union_welfare_info_get& message);
    void on_union_get_welfare(const Union::union_get_welfare& message);
    void on_union_buy_good(const Union::union_buy_good& message);
    void on_union_id_info(const Union::union_id_info& message);
    void on_union_member(const Union::union_member& message);
    void on_union_apply_list(const Union::union_apply_list& message);
    void on_union_apply_set(const Union::union_apply_set& message);
    void on_union_appoint(const Union::union_appoint& message);
    void on_union_quit(const Union::union_quit& message);
    void on_union_kick(const Union::union_kick& message);
    void on_union_rank(const Union::union_rank& message);
    void on_union_member_info(const Union::union_member_info& message);
    void on_union_copy(const union_fb::union_copy& message);
    void on_union_join_copy(const union_fb::union_join_copy& message);
    void on_union_battle_res(const union_fb::union_battle_res& message);
    void on_union_copy_publish(const union_fb::union_copy_publish& message);
    void on_union_copy_share_list(const union_fb::union_copy_share_list& message);
    void on_union_copy_share(const union_fb::union_copy_share& message);
    void on_ResMercenary(const Union::ResMercenary& message);
    void on_resDisMercenary(const Union::resDisMercenary& message);
    void on_resStopDispatch(const Union::resStopDispatch& message);
    void on_ResMercenaryList(const Union::ResMercenaryList& message);
    void on_ResDisMerList(const Union::ResDisMerList& message);
    void on_ResRedCliffMer(const Union::ResRedCliffMer& message);
    void on_ResHireMercenary(const Union::ResHireMercenary& message);
    void on_union_apply_handle(const Union::union_apply_handle& message);

    // The battle action of a guild battle result.
    static std::unique_ptr<stLegionBattleEnd> makeBattleEnd(const union_fb::union_battle_res& message);
};
