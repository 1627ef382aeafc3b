// The count over several runs' built lists (scripts/built-count): a panel
// counts as built when any run built it and as the game's when any run's game
// code did; each registered panel no run built is named with its kind and
// reason. A reason turned false fails it: an "other run" row whose panel the
// run it names did not build by the game's own routes, a row of another kind
// whose panel a run's game code built; so does a panel only the host's acts
// built that has no row. A list that holds no built list is refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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
          "NewCard (sample lacks): no new card in the world\n"
          "MemTest (opener unreached): no button of its tag shows\n");
    // The tour built GameMainUi by its route and RoleInfo and MemTest only by
    // name; the rob mode built RobFightEnd and RoleInfo by the game's route.
    const std::string tour = dir.path() + "tour.built";
    write(tour,
          "# the registered panels of one run\nGameMainUi route\nRoleInfo name\nRobFightEnd none\n"
          "NewCard none\nMemTest name\nFreqTips none\n");
    const std::string rob = dir.path() + "mode-rob.built";
    write(rob,
          "GameMainUi route\nRoleInfo route\nRobFightEnd route\nNewCard none\nMemTest none\nFreqTips none\n");
    int status = -1;
    const std::string out = run("'the tour and the rob' " + reasons + " " + tour + " " + rob, &status);
    EXPECT_EQ(0, status) << out;
    EXPECT_EQ(
        "ci: opened by name only (1): MemTest\n"
        "ci: built 4 of 6 registered panels over the tour and the rob, 3 of them by the game's own routes\n"
        "  NewCard (sample lacks): no new card in the world\n"
        "  FreqTips: no reason written down\n",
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

// A reason that has turned false fails the count: an "other run" panel that
// no run built, or that only another run than the one it names built, or
// that the run it names built only by the host's acts, and a panel of another
// kind that a run's game code built. A panel that only the host's acts built
// in every run fails it when no row says why.
TEST(BuiltCount, AReasonTurnedFalseFailsTheCount) {
    TempDir dir;
    const std::string reasons = dir.path() + "unbuilt";
    write(reasons,
          "RobFightEnd (other run): shown by ./scripts/run --mode=rob\n"
          "CreateRoleLayer (other run): role creation (./scripts/run --create-role walks it)\n"
          "NewCard (sample lacks): no new card in the world\n"
          "ViewMain (step not taken): the tour asks for the profile itself\n");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> lists;  // file name, text
        std::string failure;                                     // the count's last line
    };
    const std::vector<Case> cases = {
        {"no run built RobFightEnd",
         {{"tour.built", "RobFightEnd none\nCreateRoleLayer none\nNewCard none\n"},
          {"mode-rob.built", "RobFightEnd none\nCreateRoleLayer none\nNewCard none\n"},
          {"createrole.built", "RobFightEnd none\nCreateRoleLayer route\nNewCard none\n"}},
         "ci: 'other run', but no run built: RobFightEnd\n"},
        {"the tour, not the rob mode, built RobFightEnd",
         {{"tour.built", "RobFightEnd name\nCreateRoleLayer none\nNewCard none\n"},
          {"mode-rob.built", "RobFightEnd none\nCreateRoleLayer none\nNewCard none\n"},
          {"createrole.built", "RobFightEnd none\nCreateRoleLayer route\nNewCard none\n"}},
         "ci: 'other run', but the run it names did not build it by the game's own routes: RobFightEnd "
         "(mode-rob)\n"},
        {"the rob mode built RobFightEnd only by the host's acts",
         {{"tour.built", "RobFightEnd none\nCreateRoleLayer none\nNewCard none\n"},
          {"mode-rob.built", "RobFightEnd name\nCreateRoleLayer none\nNewCard none\n"},
          {"createrole.built", "RobFightEnd none\nCreateRoleLayer route\nNewCard none\n"}},
         "ci: 'other run', but the run it names did not build it by the game's own routes: RobFightEnd "
         "(mode-rob)\n"},
        {"the role creation's list is not among them",
         {{"tour.built", "RobFightEnd none\nCreateRoleLayer route\nNewCard none\n"},
          {"mode-rob.built", "RobFightEnd route\nCreateRoleLayer none\nNewCard none\n"}},
         "ci: 'other run', but the run it names did not build it by the game's own routes: CreateRoleLayer "
         "(createrole)\n"},
        {"only the host's acts built RoleInfo and MemTest, which no row explains",
         {{"tour.built",
           "RobFightEnd none\nCreateRoleLayer none\nNewCard none\nRoleInfo name\nViewMain name\nMemTest "
           "name\n"},
          {"mode-rob.built",
           "RobFightEnd route\nCreateRoleLayer none\nNewCard none\nRoleInfo none\nViewMain none\nMemTest "
           "name\n"},
          {"createrole.built",
           "RobFightEnd none\nCreateRoleLayer route\nNewCard none\nRoleInfo none\nViewMain none\nMemTest "
           "none\n"}},
         "ci: opened by name only, with no reason in " + reasons + ": RoleInfo, MemTest\n"},
        {"a mode's game code built NewCard",
         {{"tour.built", "RobFightEnd none\nCreateRoleLayer none\nNewCard name\n"},
          {"mode-rob.built", "RobFightEnd route\nCreateRoleLayer none\nNewCard route\n"},
          {"createrole.built", "RobFightEnd none\nCreateRoleLayer route\nNewCard none\n"}},
         "ci: the game's own routes built NewCard, though " + reasons +
             " says (sample lacks): no new card in the world\n"},
    };
    for (const Case& c : cases) {
        std::string files;
        for (const auto& [name, text] : c.lists) {
            write(dir.path() + name, text);
            files += " " + dir.path() + name;
        }
        int status = -1;
        const std::string out = run("runs " + reasons + files, &status);
        EXPECT_EQ(1, status) << c.what << "\n" << out;
        ASSERT_GE(out.size(), c.failure.size()) << c.what << "\n" << out;
        EXPECT_EQ(c.failure, out.substr(out.size() - c.failure.size())) << c.what << "\n" << out;
        for (const auto& [name, text] : c.lists) {
            std::remove((dir.path() + name).c_str());
        }
    }
}
