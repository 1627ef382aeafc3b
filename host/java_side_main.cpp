// The client's main job on the desktop: plays the phone's Java side around the
// library (DesktopHost) and runs its frames: the launch, the start-up scene
// with the update download, the login screen, the session. It prints each
// scene change, each connection state, the player's main record as the player
// data holds it, the feature stores' counts as the game's data reaches them
// (StoreCounts.h) and every heartbeat answer; the teardown prints its own
// steps. The command script's panel steps (open, close, show) go to the
// game's panel registry (RegistryPanels.h).
// Besides the Java side's options (DesktopHost::usage) it takes the job's own;
// every option takes its value as "--NAME VALUE" or "--NAME=VALUE":
//
//   --resources DIR   the packaged files (DIR/data is the base directory;
//                     default: the sample set the build laid)
//   --private DIR     the application's private folder: DIR/files/ is the
//                     writable folder at launch and the sample publisher key
//                     file is written to DIR/publisher.keys before it (a DIR
//                     laid there before keeps its mode and other files; a
//                     link, or a path through one such as "link/.", is
//                     refused; so is a DIR holding a files/ or publisher.keys
//                     the host did not make: it marks its own with
//                     DIR/zov_java_host.made); without it, a fresh temporary
//                     folder, removed at exit unless --keep-private
//   --update URL      the update server ("http://127.0.0.1:PORT")
//   --battle STAGE [--battle-inputs FILE] [--battle-timeout S]
//                     once running, enter the stage, play its battle headless
//                     (auto mode unless FILE gives the rounds), print the
//                     result and the server's answer, then end the run
//   --battle-mode MODE [--battle-target ID] [--battle-cards ID,ID]
//                     enter as that mode's feature does (guild, davozedi,
//                     arena, rob, solo, castle, season, treasure;
//                     HostBattle.h) and end the run once the mode's end
//                     screens were shown
//   --battle-quit     leave the battle as soon as it runs, through the
//                     HUD's menu button, the battle menu's exit and its
//                     quit prompt's leave button
//   --built-panels FILE
//                     after each frame note the panels the program holds; at
//                     the end print "tour: built N of M registered panels"
//                     and each registered panel the game's routes did not
//                     build with its reason from FILE (BuiltPanels.h); a
//                     reason for a panel they built fails the run, and so
//                     does a panel only the host's acts built that FILE
//                     gives no reason for
//   --built-list FILE note the panels likewise; at the end write each
//                     registered panel to FILE with how the run built it
//                     ("NAME route|name|none", BuiltPanels.h)
//   --quiet           the host's own lines alone: scenes, states, the main
//                     record, heartbeat answers, teardown steps and errors
//
// Unless --quiet it also prints each registered panel as it comes on the
// stage, shown ("panel CopyMainFun"), and the music and sounds the game
// starts, as the sound kit stand-in receives them ("sound: sound.prepareEvent
// load NAME", then its "sound: sound.postEvent #ID on 100"), in the frame
// they start.
//
// The device clock (GameTime's local clock and the device seconds the stage
// entry carries) and the battle clock read the host's clock: in a scripted
// run its virtual one, 1/30 s a frame, so the battle's times and every wait
// follow the frames the script saw (DesktopHost.h).
//
// Once the start-up has loaded the tables it prints how many the index listed
// and names those left empty or refused ("tables: ...", StartTables.h).
//
// The run succeeds when the launch built its first scene, no step timed out or
// failed, no panel step saw an "error" or "fail" line of the registry or the
// panels, the start (when it got that far) loaded every table its index
// listed, and at least one, and, unless the script asked for no session, the game ran and
// answered the heartbeat (with --battle: the result was answered), and the
// built list, when asked for, was written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BattleClock.h"
#include "BattleControl.h"
#include "BuiltPanels.h"
#include "CharacterMainData.h"
#include "CmdHandler.h"
#include "DesktopHost.h"
#include "GameScene.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "HostBattle.h"
#include "HttpDownloadService.h"
#include "Panel.h"
#include "PanelAnimation.h"
#include "RegistryPanels.h"
#include "RobCmds.h"
#include "SceneMainCharacter.h"
#include "SessionLog.h"
#include "Signal.h"
#include "StartTables.h"
#include "StoreCounts.h"
#include "Trace.h"
#include "ZovScene.h"
#include "ZovUtil.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/AnimationManager.h"
#include "platform/SoundKitRecorder.h"

namespace fs = std::filesystem;

namespace {

const char* const kName = "zov_java_host";
const char* const kJobUsage =
    "the main job's options:\n"
    "  --resources DIR     the packaged files (DIR/data is the base directory; default: the build's\n"
    "                      sample set)\n"
    "  --private DIR       the application's private folder (default: a fresh temporary folder);\n"
    "                      a files/ or publisher.keys in it that this host did not make is refused\n"
    "  --keep-private      keep that temporary folder at exit\n"
    "  --update URL        the update server, http://127.0.0.1:PORT\n"
    "  --battle STAGE      once running, enter the stage and play its battle\n"
    "  --battle-inputs FILE    the player's rounds (default: auto mode)\n"
    "  --battle-timeout S      seconds the battle may take once running (default 20)\n"
    "  --battle-mode MODE      enter as the mode's feature does: stage, guild, davozedi, arena,\n"
    "                          rob, solo, castle, season, treasure; the run ends at the mode's end\n"
    "                          screens\n"
    "  --battle-quit           leave the battle as it starts, through the battle menu's quit prompt\n"
    "  --battle-target ID      the guild copy, the opponent, or Dav Ozedi's stage node\n"
    "  --battle-cards ID,...   Dav Ozedi's line-up, slot by slot\n"
    "  --built-panels FILE the registered panels the run built, and why not, from FILE\n"
    "  --built-list FILE   writes each registered panel with how the run built it (route, name, none)\n";

// The sample key file: the two publisher keys the launch reads. Sample
// values, not secrets of any real service.
const char* const kSampleKeys =
    "platform_app_key=desktop-sample-platform-key\n"
    "chat_app_key=desktop-sample-chat-key\n";

void printTrace(const char* text) {
    std::fprintf(host::DesktopHost::output(), "%s\n", text);
}

void dropLine(const char* /*text*/) {}

const char* stateName(GameState::State s) {
    switch (s) {
        case GameState::Null:
            return "1 no connection";
        case GameState::FlServer:
            return "2 login server";
        case GameState::GateInfo:
            return "3 gateway info received";
        case GameState::GateLogin:
            return "4 gateway log-in sent";
        case GameState::Run:
            return "6 running";
    }
    return "?";
}

void printState(GameState::State /*from*/, GameState::State to) {
    std::fprintf(host::DesktopHost::output(), "state %s\n", stateName(to));
    std::fflush(host::DesktopHost::output());
}

struct JobOptions {
    std::string resources = ZOV_SAMPLE_ROOT;
    std::string privateDir;
    bool keepPrivate = false;
    std::string update;
    long battleStage = 0;
    std::string battleInputs;
    double battleTimeout = 20.0;
    host::HostBattle::Entry battleEntry = host::HostBattle::Entry::Stage;
    uint64_t battleTarget = 0;
    std::vector<uint64_t> battleCards;
    bool battleQuit = false;
    std::string builtReasons;  // --built-panels: the reasons file, empty without it
    std::string builtList;     // --built-list: the file the built panels go to, empty without it
};

std::string badValue(const char* name, const std::string& value, const char* what) {
    return std::string(name) + " takes " + what + ", not '" + value + "'";
}

// A path as lstat must see it: a trailing '/' would make it follow a link.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Whether the folder a path names is a link, or is reached through one that
// stands at its own place: "link", "link/", "link/." and "link/sub/.." all
// name what the link points to, though lstat sees a folder for the last two.
// Links among the folders above its own place (a home under a linked /home)
// are no matter. A path that names nothing yet is no link: the host makes it.
bool reachedThroughLink(const std::string& given) {
    std::error_code ec;
    fs::path named = fs::absolute(given, ec).lexically_normal();
    if (ec) {
        return false;
    }
    if (!named.has_filename() && named.has_relative_path()) {
        named = named.parent_path();  // "/a/b/" is "/a/b"
    }
    struct stat st;
    if (::lstat(named.c_str(), &st) != 0) {
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        return true;
    }
    const fs::path resolved = fs::canonical(given, ec);
    if (ec) {
        return false;
    }
    const fs::path place = fs::canonical(named.parent_path(), ec);
    return !ec && place / named.filename() != resolved;
}

std::vector<host::DesktopHost::ExtraOption> jobOptions(JobOptions* job) {
    using Error = std::string*;
    return {
        {"--resources", true,
         [job](const std::string& value, Error error) {
             std::error_code ec;
             if (value.empty() || !fs::is_directory(fs::path(value) / "data", ec)) {
                 *error = badValue("--resources", value, "a folder holding the packaged data/ folder");
                 return false;
             }
             job->resources = value;
             return true;
         }},
        {"--private", true,
         [job](const std::string& value, Error error) {
             if (value.empty()) {
                 *error = badValue("--private", value, "a folder");
                 return false;
             }
             if (reachedThroughLink(value)) {
                 *error = badValue("--private", value, "a folder that is not a link");
                 return false;
             }
             // The folder the path names, without its "." and ".." steps:
             // "new/." is "new", made when missing (a mkdir of "new/." fails
             // once its parent "new" is made). An existing path names the
             // same folder either way, unless a link stands on the way, which
             // is refused above.
             job->privateDir = withoutTrailingSlash(fs::path(value).lexically_normal().string());
             return true;
         }},
        {"--keep-private", false,
         [job](const std::string&, Error) {
             job->keepPrivate = true;
             return true;
         }},
        {"--update", true,
         [job](const std::string& value, Error error) {
             if (value.rfind("http://", 0) != 0) {
                 *error = badValue("--update", value, "http://HOST:PORT");
                 return false;
             }
             job->update = value;
             return true;
         }},
        {"--battle", true,
         [job](const std::string& value, Error error) {
             char* end = nullptr;
             errno = 0;
             const long stage = std::strtol(value.c_str(), &end, 10);
             if (value.empty() || *end != '\0' || errno == ERANGE || stage <= 0 || stage > 0x7FFFFFFF) {
                 *error = badValue("--battle", value, "a stage number");
                 return false;
             }
             job->battleStage = stage;
             return true;
         }},
        {"--battle-mode", true,
         [job](const std::string& value, Error error) {
             if (!host::HostBattle::entryNamed(value, &job->battleEntry)) {
                 *error = badValue("--battle-mode", value,
                                   "stage, guild, davozedi, arena, rob, solo, castle, season or treasure");
                 return false;
             }
             return true;
         }},
        {"--battle-target", true,
         [job](const std::string& value, Error error) {
             char* end = nullptr;
             errno = 0;
             const unsigned long long id = std::strtoull(value.c_str(), &end, 10);
             if (value.empty() || value[0] == '-' || *end != '\0' || errno == ERANGE) {
                 *error = badValue("--battle-target", value, "an id");
                 return false;
             }
             job->battleTarget = id;
             return true;
         }},
        {"--battle-cards", true,
         [job](const std::string& value, Error error) {
             job->battleCards.clear();
             // Nothing, or nothing after the last comma, names no card.
             if (value.empty() || value.back() == ',') {
                 *error = badValue("--battle-cards", value, "one to four card ids, comma-separated");
                 return false;
             }
             std::stringstream list(value);
             std::string item;
             while (std::getline(list, item, ',')) {
                 char* end = nullptr;
                 errno = 0;
                 const unsigned long long id = std::strtoull(item.c_str(), &end, 10);
                 if (item.empty() || item[0] == '-' || *end != '\0' || errno == ERANGE ||
                     job->battleCards.size() == 4) {
                     *error = badValue("--battle-cards", value, "one to four card ids, comma-separated");
                     return false;
                 }
                 job->battleCards.push_back(id);
             }
             return true;
         }},
        {"--battle-quit", false,
         [job](const std::string&, Error) {
             job->battleQuit = true;
             return true;
         }},
        {"--battle-inputs", true,
         [job](const std::string& value, Error) {
             job->battleInputs = value;
             return true;
         }},
        {"--battle-timeout", true,
         [job](const std::string& value, Error error) {
             char* end = nullptr;
             const double seconds = std::strtod(value.c_str(), &end);
             if (value.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0) {
                 *error = badValue("--battle-timeout", value, "a number of seconds above 0");
                 return false;
             }
             job->battleTimeout = seconds;
             return true;
         }},
        {"--built-panels", true,
         [job](const std::string& value, Error error) {
             if (value.empty()) {
                 *error = badValue("--built-panels", value, "a reasons file");
                 return false;
             }
             job->builtReasons = value;
             return true;
         }},
        {"--built-list", true,
         [job](const std::string& value, Error error) {
             if (value.empty()) {
                 *error = badValue("--built-list", value, "a file to write");
                 return false;
             }
             job->builtList = value;
             return true;
         }},
    };
}

// The launch reads the key file from the folder holding the writable one, out
// of reach of the update download, which writes only below the writable one.
const char* const kKeyFile = "publisher.keys";
const char* const kWritableFolder = "files/";
// Written into the private folder before the host makes either of the two
// above: they are the host's own only where it lies beside them.
const char* const kMadeMark = "zov_java_host.made";

// Narrows the writable folder and what lies in it to its owner: folders 0700,
// files 0600; all of it is the client's own writing. Links are not followed
// (a link is narrowed nowhere), and the walk stays in the folder; its depth is
// bounded by what the file system holds.
void narrowWritableTree(const fs::path& dir) {
    std::error_code ec;
    ::chmod(dir.c_str(), 0700);
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        struct stat st;
        if (::lstat(it->path().c_str(), &st) != 0) {
            continue;
        }
        if (S_ISDIR(st.st_mode) && (st.st_mode & 0777) != 0700) {
            ::chmod(it->path().c_str(), 0700);
        } else if (S_ISREG(st.st_mode) && (st.st_mode & 0777) != 0600) {
            ::chmod(it->path().c_str(), 0600);
        }
    }
}

// Claims the host's part of the private folder `dir`: true when the mark says
// the host made it, or when neither part is there and the mark is written
// now, before either is made. A writable folder or key file that the host did
// not make is someone else's: the launch empties a writable folder with no
// stored version (a first start), and the key file is rewritten at every
// start, so they are refused by name before anything is touched.
bool claimPrivateFolder(const std::string& dir, const std::string& given, std::string* error) {
    const std::string mark = (fs::path(dir) / kMadeMark).string();
    struct stat st;
    if (::lstat(mark.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        return true;
    }
    for (const char* own : {kWritableFolder, kKeyFile}) {
        if (::lstat(withoutTrailingSlash((fs::path(dir) / own).string()).c_str(), &st) == 0) {
            *error = "the private folder " + given + " holds " + own +
                     ", which this host did not make; name a new folder, or one without " + kWritableFolder +
                     " and " + kKeyFile;
            return false;
        }
    }
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    static const char kText[] = "files/ and publisher.keys beside this file were made by zov_java_host\n";
    const bool written = fd >= 0 && ::write(fd, kText, sizeof kText - 1) == ssize_t(sizeof kText - 1);
    if (fd < 0 || ::close(fd) != 0 || !written) {
        *error = "cannot mark the private folder " + given + " as the host's: " + mark;
        return false;
    }
    return true;
}

// The private folder, made 0700 when missing. One that was there before may
// be any folder the user named, so it and what else it holds stay as found
// (one line says so); only the host's own part is narrowed: the writable
// folder with all below it here, the key file when it is written. A folder
// given as a link, or reached through one, is refused: what it points to is
// not known to be private. So is one holding a writable folder or key file
// the host did not make (claimPrivateFolder).
bool makePrivateFolder(const std::string& given, std::string* error) {
    const std::string dir = withoutTrailingSlash(given);
    struct stat st;
    if (reachedThroughLink(given)) {
        *error = "the private folder " + given + " is a link; name the folder itself";
        return false;
    }
    bool found = ::lstat(dir.c_str(), &st) == 0;
    if (found && !S_ISDIR(st.st_mode)) {
        *error = "the private folder " + given + " is not a folder";
        return false;
    }
    if (!found) {
        std::error_code ec;
        const fs::path parent = fs::path(dir).parent_path();
        if (!parent.empty()) {
            fs::create_directories(parent, ec);
        }
        if (::mkdir(dir.c_str(), 0700) != 0) {
            *error = "cannot make the private folder " + given + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!claimPrivateFolder(dir, given, error)) {
        return false;
    }
    const std::string writable = (fs::path(dir) / kWritableFolder).string();
    struct stat w;
    if (::lstat(withoutTrailingSlash(writable).c_str(), &w) != 0) {
        if (::mkdir(writable.c_str(), 0700) != 0) {
            *error = "cannot make the writable folder in " + given + ": " + std::strerror(errno);
            return false;
        }
    } else if (!S_ISDIR(w.st_mode)) {
        *error = "the writable folder " + writable + " is not a folder";
        return false;
    }
    narrowWritableTree(writable);
    if (found) {
        size_t others = 0;
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            others += name + "/" != kWritableFolder && name != kKeyFile && name != kMadeMark ? 1 : 0;
        }
        if ((st.st_mode & 0777) != 0700 || others != 0) {
            std::fprintf(host::DesktopHost::output(),
                         "private folder %s left as found (mode %04o, %zu other entries); narrowed: %s, %s\n",
                         given.c_str(), unsigned(st.st_mode & 0777), others, kWritableFolder, kKeyFile);
        }
    }
    return true;
}

// The sample key file, readable by its owner alone from its first byte on.
bool writeKeyFile(const std::string& privateDir, std::string* error) {
    const std::string path = (fs::path(privateDir) / kKeyFile).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = "cannot write the key file " + path + ": " + std::strerror(errno);
        return false;
    }
    // A file laid there before keeps its mode through O_CREAT: narrowed here.
    bool ok = ::fchmod(fd, 0600) == 0;
    const size_t size = std::strlen(kSampleKeys);
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, kSampleKeys + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    if (::close(fd) != 0 || !ok) {
        *error = "cannot write the key file " + path;
        return false;
    }
    return true;
}

// The temporary private folder of a run without --private: removed when the
// run ends, unless it is to be kept.
struct TemporaryFolder {
    std::string path;
    bool keep = false;
    ~TemporaryFolder() {
        if (path.empty()) {
            return;
        }
        if (keep) {
            std::fprintf(host::DesktopHost::output(), "private folder kept: %s\n", path.c_str());
            return;
        }
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

bool holdsPanel(const engine::Node* node) {
    if (node == nullptr) {
        return false;
    }
    if (node->getNodeKind() == engine::Node::KIND_PANEL) {
        return true;
    }
    for (const engine::Node* child : node->getChildren()) {
        if (holdsPanel(child)) {
            return true;
        }
    }
    return false;
}

// Why the launch left no first scene to run, or empty when it built one: the
// start-up scene holds its panel (without the packaged files it cannot be
// built, and nothing after it could run).
std::string firstSceneFailure(const std::string& resources) {
    if (!GuiManager::exists() || GuiManager::instance()->getCurSceneName().empty()) {
        return "the launch switched to no scene";
    }
    GuiManager* registry = GuiManager::instance();
    const std::string& name = registry->getCurSceneName();
    if (!holdsPanel(registry->getSceen(name))) {
        return "the launch could not build its first scene " + name +
               " (its panel is missing; are the "
               "packaged files in " +
               resources + "/data?)";
    }
    return std::string();
}

// The player data's main record, printed whenever the store says it changed.
void printMainRecord(uint32_t* lastLevel) {
    const SceneMainCharacter* player = getMainCharacter();
    const Cmd::CharacterMainData* record = player != nullptr ? player->GetMainData() : nullptr;
    if (record == nullptr) {
        return;
    }
    const uint32_t level = player->getUserLevel();
    std::string change;
    if (*lastLevel != 0 && *lastLevel != level) {
        change = " (level " + std::to_string(*lastLevel) + " -> " + std::to_string(level) + ")";
    }
    *lastLevel = level;
    std::fprintf(host::DesktopHost::output(),
                 "main record in SceneMainCharacter: name %s, level %u, money %u, VIP level %u%s\n",
                 record->nameText().c_str(), level, player->getUserMoney(), player->getUserVipLevel(),
                 change.c_str());
    std::fflush(host::DesktopHost::output());
}

// The game's clocks read the host's: a scripted run's virtual clock.
uint64_t hostMilliseconds() {
    return host::DesktopHost::virtualMilliseconds();
}
uint32_t hostSeconds() {
    return static_cast<uint32_t>(host::DesktopHost::virtualMilliseconds() / 1000);
}
// The registry's panel steps, with the timeline of a layout panel for "show".
class JobPanels : public host::RegistryPanels {
  public:
    using RegistryPanels::RegistryPanels;
    std::string timeline(const engine::Node* node) override {
        const auto* panel = dynamic_cast<const Panel*>(node);
        const PanelAnimation* animation = panel != nullptr ? panel->getPanelAnimation() : nullptr;
        const engine::AnimationManager* manager =
            animation != nullptr ? animation->GetAnimationMgr() : nullptr;
        if (manager == nullptr) {
            return std::string();
        }
        if (!manager->getRunningSequenceName().empty()) {
            return manager->getRunningSequenceName() + " running";
        }
        if (!manager->getLastCompletedSequenceName().empty()) {
            return manager->getLastCompletedSequenceName() + " done";
        }
        return std::string();
    }
};

bool makeBattle(const JobOptions& job, std::unique_ptr<host::HostBattle>* battle, std::string* error) {
    std::vector<HeadlessBattleDriver::Input> inputs;
    if (!job.battleInputs.empty() && !host::HostBattle::readInputs(job.battleInputs, inputs, *error)) {
        return false;
    }
    *battle = std::make_unique<host::HostBattle>(static_cast<uint32_t>(job.battleStage), job.battleEntry,
                                                 job.battleTarget, job.battleCards);
    (*battle)->setInputs(std::move(inputs));
    (*battle)->setQuit(job.battleQuit);
    return true;
}

// Where the host's lines and the client's own log go.
void routeOutput(bool quiet) {
    if (!quiet) {
        Zov::setTraceSink(&printTrace);
        return;
    }
    // The client writes to standard output too (its scripts' prints, a
    // line of its own): it gets /dev/null, the host keeps the real one.
    const int own = ::dup(STDOUT_FILENO);
    FILE* out = own >= 0 ? ::fdopen(own, "w") : nullptr;
    if (out != nullptr && std::freopen("/dev/null", "w", stdout) != nullptr) {
        std::setvbuf(out, nullptr, _IOLBF, 0);
        host::DesktopHost::setOutput(out);
    }
    // The client's own log stays out; the teardown's steps are the host's to show.
    Zov::setTraceSink(nullptr);
    net::setLogSink(&dropLine);
    engine::EngineLog::setSink([](const std::string& line) {
        if (line.rfind("uninit ", 0) == 0) {
            std::fprintf(host::DesktopHost::output(), "%s\n", line.c_str());
        }
    });
}

// A fresh temporary private folder for a job that names none; false (the
// complaint printed) when none can be made.
bool makeTemporaryPrivate(JobOptions* job, TemporaryFolder* temporary) {
    std::string pattern = (fs::temp_directory_path() / "zov_java_host.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "%s: cannot make a temporary private folder: %s\n", kName, std::strerror(errno));
        return false;
    }
    temporary->path = pattern;
    temporary->keep = job->keepPrivate;
    job->privateDir = pattern;
    std::fprintf(host::DesktopHost::output(), "private folder %s (%s)\n", pattern.c_str(),
                 job->keepPrivate ? "kept at exit" : "removed at exit; --keep-private keeps it");
    return true;
}

// The sound calls made since `*seen` (only those: the log grows all run).
void printNewSounds(size_t* seen) {
    for (const std::string& call : soundkit::SoundKitRecorder::instance().callsFrom(*seen)) {
        if (call.rfind("sound.postEvent ", 0) == 0 || call.rfind("sound.prepareEvent ", 0) == 0) {
            std::fprintf(host::DesktopHost::output(), "sound: %s\n", call.c_str());
        }
        ++*seen;
    }
}

// Each registered panel as it comes on the stage, shown; `up` holds those
// running and visible after the last frame.
void printNewPanels(std::set<std::string>* up) {
    std::set<std::string> now;
    if (GuiManager::exists()) {
        for (const auto& [name, panel] : GuiManager::instance()->getOpenPanels()) {
            if (panel != nullptr && panel->isRunning() && panel->isVisible()) {
                now.insert(name);
                if (up->count(name) == 0) {
                    std::fprintf(host::DesktopHost::output(), "panel %s\n", name.c_str());
                }
            }
        }
    }
    *up = std::move(now);
}

// The heartbeat answers handed to the socket (2/3) since `*seen`, not stamp changes.
void printNewHeartbeats(uint64_t* seen) {
    if (!GameTime::exists()) {
        return;
    }
    const uint64_t answers = GameTime::instance()->heartbeatAnswers();
    if (answers != *seen) {
        *seen = answers;
        std::fprintf(host::DesktopHost::output(), "heartbeat answered (%llu)\n",
                     static_cast<unsigned long long>(*seen));
    }
}

// One frame of the job's battle, once the client runs: entered on the first,
// stepped on each, and its report printed and the run stopped once it ends,
// fails or runs out of time.
void stepBattle(const JobOptions& job, std::chrono::steady_clock::time_point runningSince,
                std::unique_ptr<host::HostBattle>& battle, bool* started, bool* answered) {
    if (!*started) {
        *started = true;
        std::fprintf(host::DesktopHost::output(), "battle: entering stage %ld (%s)\n", job.battleStage,
                     host::HostBattle::entryName(job.battleEntry));
        if (!battle->start()) {
            std::fprintf(host::DesktopHost::output(), "battle: the session refused the stage entry\n");
            battle.reset();
            host::DesktopHost::requestStop();
            return;
        }
    }
    battle->step();
    const host::HostBattle::Phase phase = battle->phase();
    // A mode's battle ends at its end screens, a stage's at its answer.
    const bool done = battle->entry() == host::HostBattle::Entry::Stage
                          ? phase == host::HostBattle::Phase::Answered
                          : phase == host::HostBattle::Phase::Ended;
    if (done || phase == host::HostBattle::Phase::Failed ||
        (phase == host::HostBattle::Phase::Answered && battle->refused()) ||
        std::chrono::steady_clock::now() - runningSince >= std::chrono::duration<double>(job.battleTimeout)) {
        for (const std::string& line : battle->report()) {
            std::fprintf(host::DesktopHost::output(), "%s\n", line.c_str());
        }
        *answered = done;
        battle.reset();  // the driver holds the battle scene, which the teardown deletes
        host::DesktopHost::requestStop();
    }
}

// The run's verdict, printed: its failure, the panels' faults, the start-up
// tables' failure, then the battle's answer or the log-in road's heartbeats.
bool judgeRun(const host::DesktopHost::Outcome& outcome, const std::vector<std::string>& faults,
              const std::string& tablesFailure, bool battleJob, bool battleAnswered, bool ran,
              uint64_t beats) {
    FILE* out = host::DesktopHost::output();
    if (!outcome.failure.empty()) {
        std::fprintf(out, "run failed: %s\n", outcome.failure.c_str());
        return false;
    }
    if (!faults.empty()) {
        std::fprintf(
            out, "run failed: %zu error or failure line(s) of the registry or the panels, the first: %s\n",
            faults.size(), faults.front().c_str());
        return false;
    }
    if (!tablesFailure.empty()) {
        std::fprintf(out, "run failed: %s\n", tablesFailure.c_str());
        return false;
    }
    if (battleJob) {
        std::fprintf(out, battleAnswered ? "battle done: the result was answered\n"
                                         : "battle failed: the result was not answered\n");
        return battleAnswered;
    }
    if (!ran) {
        return true;
    }
    if (beats == 0) {
        std::fprintf(out, "log-in road failed: no heartbeat answer written while running\n");
        return false;
    }
    std::fprintf(out, "log-in road done: running with %llu heartbeat answer(s)\n",
                 static_cast<unsigned long long>(beats));
    return true;
}

// The job's look after each frame, and the figures of the run it gathers.
struct FrameWatch {
    FrameWatch(const JobOptions& job, bool quiet, host::StoreCounts& storeCounts,
               host::BuiltPanels& builtPanels, std::unique_ptr<host::HostBattle>& battle)
        : job(job), quiet(quiet), storeCounts(storeCounts), builtPanels(builtPanels), battle(battle) {}

    void afterFrame();

    const JobOptions& job;
    const bool quiet;
    host::StoreCounts& storeCounts;
    host::BuiltPanels& builtPanels;
    std::unique_ptr<host::HostBattle>& battle;
    uint64_t beats = 0;
    bool ran = false;
    bool battleStarted = false;
    bool battleAnswered = false;
    std::chrono::steady_clock::time_point runningSince{};
    size_t soundCalls = 0;           // the sound kit's calls read so far
    std::set<std::string> panelsUp;  // the registry's panels running and visible after the last frame
    host::SkillReleaseLines skillReleases;
    host::StartTables startTables;
    bool tablesRead = false;  // the start-up's table load ran and was judged
};

void FrameWatch::afterFrame() {
    if (!tablesRead && startTables.read()) {
        tablesRead = true;
        std::fprintf(host::DesktopHost::output(), "%s\n", startTables.line().c_str());
    }
    storeCounts.print(host::DesktopHost::output());
    if (!job.builtReasons.empty() || !job.builtList.empty()) {
        builtPanels.noteFrame();
    }
    if (!quiet) {
        printNewSounds(&soundCalls);
        printNewPanels(&panelsUp);
    }
    if (GameState::get() == GameState::Run && !ran) {
        ran = true;
        runningSince = std::chrono::steady_clock::now();
    }
    printNewHeartbeats(&beats);
    // Each skill the running battle released, as its rules logged it.
    GameScene* fight = BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
    for (const std::string& line : skillReleases.take(fight)) {
        std::fprintf(host::DesktopHost::output(), "%s\n", line.c_str());
    }
    if (battle && ran) {
        stepBattle(job, runningSince, battle, &battleStarted, &battleAnswered);
    }
}

// What was counted is written before the teardown closes the link.
void endSession() {
    if (CmdHandler::exists()) {
        for (int i = 0; i < 200 && CmdHandler::instance()->send_queue_read_reday(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::fprintf(host::DesktopHost::output(), "ending the session\n");
    std::fflush(host::DesktopHost::output());
}

class HostBattleClock : public BattleClock {
  public:
    time_point now() const override {
        return time_point(std::chrono::milliseconds(host::DesktopHost::virtualMilliseconds()));
    }
};

// The launch made the update service; it asks nothing before the start-up
// scene's entry. The launch's failure, or empty.
std::string afterLaunch(const JobOptions& job) {
    if (!job.update.empty()) {
        Zov::HttpDownloadService::instance()->setEndpoints({job.update + "/jadri/getzov/getzov.php",
                                                            job.update + "/jadri/getzov/getzov.php",
                                                            job.update + "/jadri/getzov/getcrc.php"});
    }
    return firstSceneFailure(job.resources);
}

// The client's clocks read the host's, which a script's run keeps virtual.
void useHostClocks() {
    static HostBattleClock battleClock;  // the battle controller keeps it past the run
    GameTime::setClock(&hostMilliseconds);
    rob::setDeviceClock(&hostSeconds);
    BattleControl::instance()->setBattleClock(&battleClock);
}

void printLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::fprintf(host::DesktopHost::output(), "%s\n", line.c_str());
    }
}

// The calls the library made into Java (unless quiet), and why the run stopped.
void printRunEnd(const host::DesktopHost::Outcome& outcome, bool quiet) {
    for (const std::string& call : quiet ? std::vector<std::string>() : outcome.javaCalls) {
        std::fprintf(host::DesktopHost::output(), "java call: %s\n", call.c_str());
    }
    std::fprintf(host::DesktopHost::output(), "zov client stopped after %ld frames (%s)\n", outcome.frames,
                 outcome.reason.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    JobOptions job;
    host::DesktopHost::Options options;
    options.versionName = ZOV_VERSION;
    std::string error;
    if (!host::DesktopHost::parseArgs(argc, argv, &options, &error, jobOptions(&job))) {
        std::fprintf(stderr, "%s: %s\n%s%s", kName, error.c_str(), host::DesktopHost::usage(kName).c_str(),
                     kJobUsage);
        return 2;
    }
    if (options.help) {
        std::fprintf(host::DesktopHost::output(), "%s%s", host::DesktopHost::usage(kName).c_str(), kJobUsage);
        return 0;
    }
    std::unique_ptr<host::HostBattle> battle;
    if (job.battleStage != 0 && !makeBattle(job, &battle, &error)) {
        std::fprintf(stderr, "%s: %s\n", kName, error.c_str());
        return 2;
    }
    host::BuiltPanels builtPanels;
    if (!job.builtReasons.empty() && !builtPanels.readReasons(job.builtReasons, &error)) {
        std::fprintf(stderr, "%s: %s\n", kName, error.c_str());
        return 2;
    }

    // Line by line, so the lines keep their order with the engine's log on stderr.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    routeOutput(options.quiet);
    // What the client writes (the stored settings, the update's files, the
    // session's secrets) is its owner's alone, as in the phone's private folder.
    ::umask(077);
    std::fprintf(host::DesktopHost::output(), "zov client %s started at %llu ms\n", ZOV_VERSION,
                 static_cast<unsigned long long>(xMstimeGetTime()));
    std::fflush(host::DesktopHost::output());

    TemporaryFolder temporary;
    if (job.privateDir.empty() && !makeTemporaryPrivate(&job, &temporary)) {
        return 1;
    }
    if (!makePrivateFolder(job.privateDir, &error) || !writeKeyFile(job.privateDir, &error)) {
        std::fprintf(stderr, "%s: %s\n", kName, error.c_str());
        return 1;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourcePath(job.resources);
    files->setWritablePath((fs::path(job.privateDir) / kWritableFolder).string());
    GameState::setObserver(printState);
    uint32_t lastLevel = 0;
    Zov::Connection record =
        SceneMainCharacter::signals().mainDataChanged.connect([&lastLevel] { printMainRecord(&lastLevel); });
    host::StoreCounts storeCounts;
    JobPanels panels(options.quiet);
    options.panels = &panels;
    panels.countInto(&builtPanels);

    options.afterInit = [&job] { return afterLaunch(job); };
    options.sceneName = [] {
        return GuiManager::exists() ? GuiManager::instance()->getCurSceneName() : std::string();
    };
    FrameWatch watch(job, options.quiet, storeCounts, builtPanels, battle);
    options.afterFrame = [&watch] { watch.afterFrame(); };
    options.beforeDestroy = &endSession;

    useHostClocks();

    host::DesktopHost::installSignalHandlers();
    host::DesktopHost::Outcome outcome = host::DesktopHost(options).run();
    GameState::setObserver(nullptr);
    record.disconnect();
    printRunEnd(outcome, options.quiet);
    const bool ok =
        judgeRun(outcome, panels.faults(), watch.tablesRead ? watch.startTables.failure() : std::string(),
                 job.battleStage != 0, watch.battleAnswered, watch.ran, watch.beats);
    // A reason that has turned false fails the run (the game's routes built
    // that panel), and so does a panel the host alone built without one.
    bool reasonsHold = true;
    if (!job.builtReasons.empty()) {
        printLines(builtPanels.report());
        const std::vector<std::string> falseReasons = builtPanels.falseReasons();
        printLines(falseReasons);
        reasonsHold = falseReasons.empty();
    }
    bool listed = true;
    if (!job.builtList.empty() && !builtPanels.writeList(job.builtList, &error)) {
        std::fprintf(stderr, "%s: %s\n", kName, error.c_str());
        listed = false;
    }
    Zov::setTraceSink(nullptr);
    net::setLogSink(nullptr);
    engine::EngineLog::setSink(nullptr);
    return ok && listed && reasonsHold ? 0 : 1;
}
