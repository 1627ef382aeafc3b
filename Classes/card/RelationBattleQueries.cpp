/*
 * Keeps one replaceable pointer to the answerer; the pointer is borrowed, so an installed object
 * must outlive its use.
 */
#include "RelationBattleQueries.h"

namespace {
const RelationBattleQueries g_defaults;
const RelationBattleQueries* g_queries = &g_defaults;
}  // namespace

const RelationBattleQueries& relationBattleQueries() {
    return *g_queries;
}

void setRelationBattleQueries(const RelationBattleQueries* queries) {
    g_queries = queries == nullptr ? &g_defaults : queries;
}
