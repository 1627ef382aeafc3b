// The count over several runs' built lists (scripts/built-count): a panel
// counts as built when any run built it and as the game's when any run's game
// code did; each registered panel no run built is named with its kind and
// reason, and an "other run" row whose panel none of the runs built is
// called out. A list that holds no built list is refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

std::string run(const std::string& arguments, int* status) {
    const std::string command = std::string(ZOV_SOURCE_DIR) + "/scripts/built-count " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "popen";
        return {};
    }
    std::string text;
    char buf[1024];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
        text.append(buf, n);
    }
    const int raw = pclose(pipe);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return text;
}

void write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

}  // namespace

TEST(BuiltCount, ARunsBuildCountsAndTheRestAreNamedWithTheirReasons) {
    TempDir dir;
    const std::string reasons = dir.path() + "unbuilt";
    write(reasons,
          "# why not\n"
          "RobFightEnd (other run): shown by ./scripts/run --mode=rob\n"
          "LegionBattleEndLayer (other run): shown by ./scripts/run --mode=guild\n"
          "NewCard (sample lacks): no new card in the world\n");
    // The tour built GameMainUi by its route and RoleInfo only by name; the
    // rob mode built RobFightEnd and RoleInfo by the game's route.
    const std::string tour = dir.path() + "tour.built";
    write(tour,
          "# the registered panels of one run\nGameMainUi route\nRoleInfo name\nRobFightEnd none\n"
          "LegionBattleEndLayer none\nNewCard none\nMemTest name\nFreqTips none\n");
    const std::string rob = dir.path() + "mode-rob.built";
    write(rob,
          "GameMainUi route\nRoleInfo route\nRobFightEnd route\nLegionBattleEndLayer none\nNewCard none\n"
          "MemTest none\nFreqTips none\n");
    int status = -1;
    const std::string out = run("'the tour and the rob' " + reasons + " " + tour + " " + rob, &status);
    EXPECT_EQ(0, status) << out;
    EXPECT_EQ(
        "ci: opened by name only (1): MemTest\n"
        "ci: built 4 of 7 registered panels over the tour and the rob, 3 of them by the game's own routes\n"
        "  LegionBattleEndLayer (other run): shown by ./scripts/run --mode=guild\n"
        "  NewCard (sample lacks): no new card in the world\n"
        "  FreqTips: no reason written down\n"
        "ci: 'other run', but no run built: LegionBattleEndLayer\n",
        out);

    // A file that is no built list, or none at all, is refused.
    const std::string empty = dir.path() + "empty.built";
    write(empty, "# nothing\n");
    for (const std::string& bad : {empty, dir.path() + "missing.built"}) {
        const std::string refused = run("x " + reasons + " " + tour + " " + bad, &status);
        EXPECT_EQ(2, status) << refused;
        EXPECT_NE(std::string::npos, refused.find(bad + " holds no built list")) << refused;
    }
}
