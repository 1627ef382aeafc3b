// The campaigns ./scripts/run --campaign=NAME plays (scripts/campaign): each
// one its refusal lists is accepted, with a stage the battle fixture has and
// the script and progress files it names; an unknown one is refused with that
// list.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the script through a shell and returns all it printed. The 2>&1 folds the error stream in,
// so a refusal is captured whichever stream it goes to. The arguments reach the shell as written,
// so a caller quotes any space or semicolon itself.
std::string run(const std::string& arguments, int* status) {
    const std::string command = std::string(ZOV_SOURCE_DIR) + "/scripts/campaign " + arguments + " 2>&1";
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
    // pclose gives a wait status, not an exit code. A script ended by a signal has no exit code
    // and reads as -1, which matches neither the 0 nor the 2 expected below.
    const int raw = pclose(pipe);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return text;
}

// A closing newline adds no empty entry: "a\nb\n" gives two lines and empty text gives none.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

TEST(RunCampaigns, EveryListedCampaignIsAcceptedWithTheFilesItNeeds) {
    int status = -1;
    const std::string refusal = run("nope", &status);
    EXPECT_EQ(2, status) << refusal;
    const std::string head = "run: no campaign 'nope' (campaigns: ";
    ASSERT_EQ(0u, refusal.find(head)) << refusal;
    // Takes what stands between the head and the closing parenthesis, so "101 101auto)" splits
    // into two names.
    std::istringstream listed(refusal.substr(head.size(), refusal.find(')') - head.size()));
    std::vector<std::string> names;
    for (std::string name; listed >> name;) {
        names.push_back(name);
    }
    // The comparison is exact and ordered: a campaign added to the script fails here until it is
    // listed here, and its settings belong in the table below.
    EXPECT_EQ((std::vector<std::string>{"101", "101auto"}), names);

    struct Want {
        const char* name;
        std::vector<std::string> settings;
    };
    const Want wants[] = {
        {"101", {"stage=101", "steps=host/campaign101.steps", "progress=host/campaign101.progress"}},
        {"101auto",
         {"stage=101", "steps=host/campaign101auto.steps", "progress=host/campaign101auto.progress",
          "server=--reward_star=2"}},
    };
    for (const Want& want : wants) {
        SCOPED_TRACE(want.name);
        const std::string out = run(want.name, &status);
        EXPECT_EQ(0, status) << out;
        EXPECT_EQ(want.settings, lines(out));
        for (const std::string& line : lines(out)) {
            // Splits at the first '=' only, so "server=--reward_star=2" keeps "--reward_star=2" as
            // its value.
            const std::string value = line.substr(line.find('=') + 1);
            if (line.rfind("stage=", 0) == 0) {
                EXPECT_TRUE(fs::exists(fs::path(ZOV_BATTLE_DATA) / ("stage" + value + ".txt"))) << line;
            } else if (line.rfind("server=", 0) != 0) {
                // Any setting but stage and server is taken as a path relative to the source tree
                // and must exist there.
                EXPECT_TRUE(fs::exists(fs::path(ZOV_SOURCE_DIR) / value)) << line;
            }
        }
    }
    // The inner quotes are for the shell: they deliver "101 " and "101;true" as single arguments.
    // The first entry is an empty C string, so the script gets no argument at all.
    for (const char* bad : {"", "'101 '", "'101;true'", "../101"}) {
        EXPECT_NE(std::string::npos, run(bad, &status).find("no campaign")) << bad;
        EXPECT_EQ(2, status) << bad;
    }
}

}  // namespace
