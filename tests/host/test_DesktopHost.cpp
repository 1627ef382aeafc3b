/*
 * Drives DesktopHost in two ways and checks what comes out. In-process tests fill an Options,
 * register natives on a FakeJvm in setup, run the host and compare the Outcome with what the
 * natives and callbacks recorded. Binary tests start the built program as a child, through a shell
 * or by fork and exec, and check its output, its exit status and the files it leaves. The natives
 * share one event log and one back-key flag, which the fixture resets before each test. Callbacks
 * without captures reach their test through static locals, so those tests reset their statics
 * before they run the host.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DesktopHost.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/labels/TrueTypeFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/Image.h"
#include "engine/ui/ControlButton.h"
#include "platform/FakeJvm.h"
#include "platform/JniSupport.h"
#include "support/TempDir.h"

using host::DesktopHost;
using host::PanelSteps;

namespace {

// Guards g_events. It is not recursive and note() takes it inside the natives, so a test must not
// hold it across run(): lock after the run has returned, or in a block that closes before it
// starts.
std::mutex g_mutex;
// One entry per recorded native call, in the order of the calls. SetUp clears it once per test, so
// a test that runs several hosts sees the events of all its runs in one list unless it clears the
// log itself.
std::vector<std::string> g_events;
// The answer nativeKeyDown gives. False means the key was not handled, and the host then ends the
// run at a back key. Set it before run(), since the key native reads it while the run is going on.
bool g_handleBack = false;

// The natives below that log go through here, so they hold the lock just for the append. Calling
// it while g_mutex is already held would block forever.
void note(const std::string& e) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_events.push_back(e);
}

// Logs the window size in one string, such as "init 768x1024", so a single comparison checks both
// the size passed in and the place of the call among the others. It also asks the director for 30
// frames a second.
void nativeInit(jni::JNIEnv*, jni::jclass, jni::jint w, jni::jint h) {
    note("init " + std::to_string(w) + "x" + std::to_string(h));
    engine::Director::getInstance()->setAnimationInterval(1.0 / 30);
}
// Logs the key code first, so a key shows in the log even when it is refused. The return value
// then steers the host: JNI_FALSE for the back key ends the run with the reason "back", JNI_TRUE
// lets the frames go on.
jni::jboolean nativeKeyDown(jni::JNIEnv*, jni::jclass, jni::jint key) {
    note("key " + std::to_string(key));
    return g_handleBack ? jni::JNI_TRUE : jni::JNI_FALSE;
}
// The coordinates are cut to whole numbers, so a touch at 100.0, 200.0 with id 0 reads "down 0
// 100,200" and the expected strings need no decimals.
void touchBegin(jni::JNIEnv*, jni::jclass, jni::jint id, jni::jfloat x, jni::jfloat y) {
    note("down " + std::to_string(id) + " " + std::to_string(static_cast<int>(x)) + "," +
         std::to_string(static_cast<int>(y)));
}
// Logs neither id nor point: the tests that look at touches check where the finger went down and,
// for the lift, just that it came and when.
void touchEnd(jni::JNIEnv*, jni::jclass, jni::jint, jni::jfloat, jni::jfloat) {
    note("up");
}
void onPause(jni::JNIEnv*, jni::jclass) {
    note("pause");
}
void onResume(jni::JNIEnv*, jni::jclass) {
    note("resume");
}
// A single native serves both directions, so the flag becomes two different words; a swapped flag
// would then show as a wrong entry instead of a missing one.
void onFocus(jni::JNIEnv*, jni::jclass, jni::jboolean hasFocus) {
    note(hasFocus != jni::JNI_FALSE ? "focus" : "blur");
}
void onLowMemory(jni::JNIEnv*, jni::jclass) {
    note("lowmem");
}
void onDestroy(jni::JNIEnv*, jni::jclass) {
    note("destroy");
}
// Takes eight strings and a flag after the class, and logs the first and third strings alone. The
// unnamed parameters must stay: the function is registered as a bare pointer, so its list has to
// match the arguments of the call.
void systemInfo(jni::JNIEnv* env, jni::jclass, jni::jstring channel, jni::jstring, jni::jstring name,
                jni::jstring, jni::jstring, jni::jstring, jni::jstring, jni::jstring, jni::jboolean) {
    note("systemInfo " + platform::JniSupport::jstringToString(env, channel) + " " +
         platform::JniSupport::jstringToString(env, name));
}

// Registers the recording natives as a library would offer them. Casting to void* drops the
// signatures, so the compiler cannot catch a parameter list that differs from what the Java side
// passes; change a native and its call together. A test that leaves this out runs the host against
// a library without natives, which the host must cope with too.
void registerAll(platform::FakeJvm& jvm) {
    const char* cls = DesktopHost::kRendererClass;
    jvm.registerNative(cls, "nativeInit", reinterpret_cast<void*>(&nativeInit));
    jvm.registerNative(cls, "nativeKeyDown", reinterpret_cast<void*>(&nativeKeyDown));
    jvm.registerNative(cls, "nativeTouchesBegin", reinterpret_cast<void*>(&touchBegin));
    jvm.registerNative(cls, "nativeTouchesEnd", reinterpret_cast<void*>(&touchEnd));
    jvm.registerNative(cls, "nativeOnPause", reinterpret_cast<void*>(&onPause));
    jvm.registerNative(cls, "nativeOnResume", reinterpret_cast<void*>(&onResume));
    jvm.registerNative(cls, "nativeOnWindowFocusChanged", reinterpret_cast<void*>(&onFocus));
    jvm.registerNative(cls, "nativeOnLowMemory", reinterpret_cast<void*>(&onLowMemory));
    jvm.registerNative(cls, "nativeOnDestroy", reinterpret_cast<void*>(&onDestroy));
    jvm.registerNative("nulbix/com/Platform", "systemInfo", reinterpret_cast<void*>(&systemInfo));
}

// Base of the tests here, wanted for its SetUp alone: the log and the flag are globals that would
// otherwise carry over from one test to the next in the same process.
class DesktopHostTest : public ::testing::Test {
  protected:
    // Resets the flag as well as the log. PlaysTheJavaSideInOrderAndMapsKeys leaves it true, and
    // with that value UnhandledBackKeyEndsTheRunCleanly would run on to its 100 frames instead of
    // stopping at 3.
    void SetUp() override {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_events.clear();
        g_handleBack = false;
    }
};

// No setup is given, so no native is registered at all. The run must still count its frames and
// end by the limit, with no Java call recorded.
TEST_F(DesktopHostTest, ReachesItsFramesWithAnEmptyLibrary) {
    DesktopHost::Options options;
    options.frames = 5;
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ(5, out.frames);
    EXPECT_EQ("frames", out.reason);
    EXPECT_TRUE(out.javaCalls.empty());
}

// The script is keyed by frame and has eight commands, but the touch logs two events, a down and
// an up. With systemInfo and init in front and destroy at the end, twelve entries are expected.
// The back key comes as code 4 and the menu key as 82, the Android key codes. The window size is
// set to something other than the default, so the init entry proves that the options reach the
// native.
TEST_F(DesktopHostTest, PlaysTheJavaSideInOrderAndMapsKeys) {
    DesktopHost::Options options;
    options.frames = 20;
    options.width = 768;
    options.height = 1024;
    options.setup = registerAll;
    options.script = {{2, "touch 100 200"}, {3, "blur"},   {4, "bg"},   {5, "fg"},
                      {6, "focus"},         {7, "lowmem"}, {8, "menu"}, {9, "back"}};
    g_handleBack = true;  // the library shows its quit dialog instead
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ(20, out.frames);
    // Taken after run() has returned; the natives lock the same mutex while the host runs.
    std::lock_guard<std::mutex> lock(g_mutex);
    EXPECT_EQ(
        (std::vector<std::string>{"systemInfo desktop 0.1.0", "init 768x1024", "down 0 100,200", "up", "blur",
                                  "pause", "resume", "focus", "lowmem", "key 82", "key 4", "destroy"}),
        g_events);
}

// The publisher's wake-up as the library's observer native receives it.
void onWakeup(jni::JNIEnv* env, jni::jobject, jni::jobject ret) {
    // The two numbers travel as int fields of a Java object, not as arguments, so they are looked
    // up by name with the signature "I". The class reference serves just for these lookups and is
    // given back before the entry is logged.
    jni::jclass cls = env->GetObjectClass(ret);
    const jni::jint flag = env->GetIntField(ret, env->GetFieldID(cls, "flag", "I"));
    const jni::jint platform = env->GetIntField(ret, env->GetFieldID(cls, "platform", "I"));
    env->DeleteLocalRef(cls);
    note("wakeup " + std::to_string(flag) + " " + std::to_string(platform));
}

// The two commands run at different frames with different values, so swapped fields or a value
// kept from the first wake-up would show. "wakeup 3003 2" must arrive as flag 3003 and platform 2.
TEST_F(DesktopHostTest, WakeupCommandHasThePublisherWakeTheGame) {
    DesktopHost::Options options;
    options.frames = 10;
    options.setup = [](platform::FakeJvm& jvm) {
        registerAll(jvm);
        jvm.registerNative("com/velmora/trel/api/ObPlatformObserverForSO", "OnWakeupNotify",
                           reinterpret_cast<void*>(&onWakeup));
    };
    options.script = {{2, "wakeup 3003 2"}, {3, "wakeup 3001 1"}};
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ(10, out.frames);
    std::lock_guard<std::mutex> lock(g_mutex);
    // The log also holds the start-up and shutdown events of registerAll's natives, so the
    // wake-ups are filtered out first. rfind with position 0 can match at the start of the string
    // alone, which makes it a prefix test.
    const std::vector<std::string> woken = [] {
        std::vector<std::string> only;
        std::copy_if(g_events.begin(), g_events.end(), std::back_inserter(only),
                     [](const std::string& e) { return e.rfind("wakeup ", 0) == 0; });
        return only;
    }();
    EXPECT_EQ((std::vector<std::string>{"wakeup 3003 2", "wakeup 3001 1"}), woken);
}

// g_handleBack is false here, so the back at frame 3 ends the run with the count at exactly 3, far
// below the limit of 100. The library must still see its destroy, as the last call.
TEST_F(DesktopHostTest, UnhandledBackKeyEndsTheRunCleanly) {
    DesktopHost::Options options;
    options.frames = 100;
    options.setup = registerAll;
    options.script = {{3, "back"}};
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ(3, out.frames);
    EXPECT_EQ("back", out.reason);
    std::lock_guard<std::mutex> lock(g_mutex);
    EXPECT_EQ("destroy", g_events.back());
}

// Each case is a whole command line with "h" as the program name, since parsing starts after
// argv[0]. Bad values come in several shapes, because a plain number conversion would let some
// through: an empty text, a number too large for its type, "nan", and trailing text as in
// 600x1024junk. The bounds are tested from both sides: 8192 is the largest window side taken and
// 8193 is refused, for width and height alike.
TEST_F(DesktopHostTest, ParsesItsOptions) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    for (const Case& c :
         {Case{{"h", "--frames", "30"}, true}, Case{{"h", "--frames", "-1"}, false},
          Case{{"h", "--seconds", "2.5", "--size", "600x1024"}, true}, Case{{"h", "--size", "600"}, false},
          Case{{"h", "--at", "30:back"}, true}, Case{{"h", "--at", "back"}, false},
          Case{{"h", "--frames"}, false}, Case{{"h", "--what"}, false},
          // Numbers that are empty, out of range or followed by more text.
          Case{{"h", "--frames", ""}, false}, Case{{"h", "--frames", "99999999999999999999"}, false},
          Case{{"h", "--seconds", ""}, false}, Case{{"h", "--seconds", "nan"}, false},
          Case{{"h", "--size", "99999999999x100"}, false}, Case{{"h", "--size", "600x99999999999"}, false},
          Case{{"h", "--size", "600x1024junk"}, false}, Case{{"h", "--size", "0x1024"}, false},
          Case{{"h", "--at", ":back"}, false},
          // Window sides are bounded; scripted commands must be known ones.
          Case{{"h", "--size", "8192x8192"}, true}, Case{{"h", "--size", "8193x100"}, false},
          Case{{"h", "--size", "100x8193"}, false}, Case{{"h", "--at", "3:jump"}, false},
          Case{{"h", "--at", "3:touch 1"}, false}, Case{{"h", "--at", "3:touch 1 2 3"}, false},
          Case{{"h", "--at", "3:back now"}, false}, Case{{"h", "--at", "3:touch 1 2"}, true},
          Case{{"h", "--at", "3:"}, false}, Case{{"h", "--help"}, true},
          // Every value may follow an '=' as well; flags take none.
          Case{{"h", "--frames=30"}, true}, Case{{"h", "--seconds=2.5", "--size=600x1024"}, true},
          Case{{"h", "--at=3:touch 1 2"}, true}, Case{{"h", "--do=wait 1"}, true},
          Case{{"h", "--wait-timeout=4"}, true}, Case{{"h", "--seconds="}, false},
          Case{{"h", "--frames=x"}, false}, Case{{"h", "--wait-timeout=0"}, false},
          Case{{"h", "--stdin=1"}, false}, Case{{"h", "--help=yes"}, false}, Case{{"h", "--quiet"}, true},
          Case{{"h", "--what=1"}, false}}) {
        DesktopHost::Options options;
        std::string error;
        std::vector<char*> argv;
        for (const char* a : c.args) {
            // parseArgs takes the argument list in main's form, hence the cast. The strings are
            // literals, so the parser must not write into them.
            argv.push_back(const_cast<char*>(a));
        }
        // Options and error are fresh for each case, so a value from an earlier command line
        // cannot help a later one pass. args[1] names the failing case, which is why each case
        // must hold at least two entries.
        EXPECT_EQ(c.ok, DesktopHost::parseArgs(static_cast<int>(argv.size()), argv.data(), &options, &error))
            << c.args[1] << " " << error;
    }
}

TEST_F(DesktopHostTest, ParsedOptionsKeepTheirValues) {
    const char* args[] = {"h",      "--frames", "30",   "--seconds",  "2.5",
                          "--size", "600x1024", "--at", "7:touch 1 2"};
    DesktopHost::Options options;
    std::string error;
    // The 9 is the length of args: the program name and four options with a value each. Change it
    // with the array, as a larger number would have the parser read past the end.
    ASSERT_TRUE(DesktopHost::parseArgs(9, const_cast<char**>(args), &options, &error)) << error;
    EXPECT_EQ(30, options.frames);
    EXPECT_DOUBLE_EQ(2.5, options.seconds);
    EXPECT_EQ(600, options.width);
    EXPECT_EQ(1024, options.height);
    // The script maps a frame number to a command, so "7:touch 1 2" becomes key 7 with the text
    // "touch 1 2", its spaces kept. Being a multimap, it can hold several commands for one frame.
    EXPECT_EQ((std::multimap<long, std::string>{{7, "touch 1 2"}}), options.script);
}

// Both forms of every option give the same options.
TEST_F(DesktopHostTest, BothOptionFormsKeepTheSameValues) {
    // The same options twice, once as separate words and once joined by '='. --quiet is a flag
    // without a value and so looks alike in both. An option added to one list belongs in the other
    // as well, since both are checked against the same values below.
    const std::vector<std::vector<const char*>> forms = {
        {"h", "--frames", "30", "--seconds", "2.5", "--size", "600x1024", "--at", "7:touch 1 2", "--do",
         "wait 1", "--wait-timeout", "4", "--quiet"},
        {"h", "--frames=30", "--seconds=2.5", "--size=600x1024", "--at=7:touch 1 2", "--do=wait 1",
         "--wait-timeout=4", "--quiet"}};
    for (const std::vector<const char*>& form : forms) {
        SCOPED_TRACE(form[1]);
        std::vector<char*> argv;
        for (const char* a : form) {
            argv.push_back(const_cast<char*>(a));
        }
        DesktopHost::Options options;
        std::string error;
        ASSERT_TRUE(DesktopHost::parseArgs(static_cast<int>(argv.size()), argv.data(), &options, &error))
            << error;
        EXPECT_EQ(30, options.frames);
        EXPECT_DOUBLE_EQ(2.5, options.seconds);
        EXPECT_EQ(600, options.width);
        EXPECT_EQ(1024, options.height);
        EXPECT_EQ((std::multimap<long, std::string>{{7, "touch 1 2"}}), options.script);
        EXPECT_EQ(std::vector<std::string>{"wait 1"}, options.steps);
        EXPECT_DOUBLE_EQ(4.0, options.waitTimeout);
        EXPECT_TRUE(options.quiet);
    }
}

// A refused value is named with its option; an option of the program around
// the host is read in both forms too and may refuse its own values.
TEST_F(DesktopHostTest, ARefusedValueNamesItsOptionAndItself) {
    // Filled by the option's reader below, so the test can see that an accepted value truly
    // arrived and did not merely pass the parser.
    std::string kept;
    // An extra option brings its name, whether it takes a value, and a reader. The reader returns
    // false and writes the message itself, and parseArgs must hand that text on unchanged. A
    // missing value never gets as far as the reader: "--colour needs a value" is the parser's own
    // message.
    const std::vector<DesktopHost::ExtraOption> extra = {
        {"--colour", true, [&kept](const std::string& value, std::string* error) {
             if (value != "red" && value != "blue") {
                 *error = "--colour takes red or blue, not '" + value + "'";
                 return false;
             }
             kept = value;
             return true;
         }}};
    struct Case {
        std::vector<const char*> args;
        // One field says both things: an empty text expects success and no message, any other text
        // expects a refusal with exactly these words.
        const char* error;  // empty: accepted
    };
    for (const Case& c : {Case{{"h", "--seconds=abc"}, "--seconds takes a number of seconds, not 'abc'"},
                          Case{{"h", "--seconds", "abc"}, "--seconds takes a number of seconds, not 'abc'"},
                          Case{{"h", "--seconds=-1"},
                               "--seconds takes 0 (no limit) or a number of seconds above it, not '-1'"},
                          Case{{"h", "--seconds", "-0.5"},
                               "--seconds takes 0 (no limit) or a number of seconds above it, not '-0.5'"},
                          Case{{"h", "--seconds", "0"}, ""},
                          Case{{"h", "--size=9x"}, "--size takes WIDTHxHEIGHT, each 1 to 8192, not '9x'"},
                          Case{{"h", "--frames"}, "--frames needs a value"},
                          Case{{"h", "--stdin=on"}, "--stdin takes no value"},
                          Case{{"h", "--colour=green"}, "--colour takes red or blue, not 'green'"},
                          Case{{"h", "--colour"}, "--colour needs a value"}, Case{{"h", "--colour=red"}, ""},
                          Case{{"h", "--colour", "blue"}, ""}}) {
        SCOPED_TRACE(c.args[1]);
        std::vector<char*> argv;
        for (const char* a : c.args) {
            argv.push_back(const_cast<char*>(a));
        }
        DesktopHost::Options options;
        std::string error;
        // The expected result is derived from the message: an empty one gives true, so the two
        // cannot contradict each other in the table.
        EXPECT_EQ(*c.error == '\0', DesktopHost::parseArgs(static_cast<int>(argv.size()), argv.data(),
                                                           &options, &error, extra));
        EXPECT_EQ(c.error, error);
    }
    // Red is accepted in the joined form and blue, the last case, as a separate word. Blue at the
    // end shows that the second form reached the reader too, and that the refused green was not
    // kept.
    EXPECT_EQ("blue", kept);
}

// Help makes parseArgs succeed and sets a flag, leaving it to the caller to print the usage. The
// list below ties the usage text to the options and to the largest window side, 8192, so it has to
// follow when one of them changes.
TEST_F(DesktopHostTest, HelpIsAskedForNotAnError) {
    const char* args[] = {"h", "--help"};
    DesktopHost::Options options;
    std::string error;
    ASSERT_TRUE(DesktopHost::parseArgs(2, const_cast<char**>(args), &options, &error));
    EXPECT_TRUE(options.help);
    const std::string text = DesktopHost::usage("zov_java_host");
    for (const char* option : {"usage: zov_java_host", "--frames", "--seconds", "--size", "--at", "--stdin",
                               "--no-auto-login", "--help", "8192"}) {
        EXPECT_NE(std::string::npos, text.find(option)) << option;
    }
}

namespace {
// Stands in for a game's handler of the back key. Being on the dispatcher is what makes the key
// count as handled; the count shows that it was called once and not twice.
class BackCounter : public engine::KeypadDelegate {
  public:
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};
}  // namespace

// Without a key native in the library the back key still reaches the
// engine's keypad dispatcher: handled there, the run goes on.
TEST_F(DesktopHostTest, BackGoesThroughTheKeypadDispatcherWithoutAKeyNative) {
    // Static, because the captureless setup needs it and because the dispatcher is given its
    // address while this test never takes it off again. The count is set back by hand, since the
    // object outlives the test.
    static BackCounter counter;
    counter.backs = 0;
    DesktopHost::Options options;
    options.frames = 8;
    options.script = {{3, "back"}};
    options.setup = [](platform::FakeJvm&) {
        engine::Director::getInstance()->getKeypadDispatcher()->addDelegate(&counter);
    };
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ(1, counter.backs);
    // With no key native the back at frame 3 could have ended the run; the reason "frames" with
    // all 8 frames counted shows that the delegate's handling was enough to keep it going.
    EXPECT_EQ("frames", out.reason);
    EXPECT_EQ(8, out.frames);
}

// A launch the program refuses after the native init runs no frame, and the
// Java side still shuts the library down.
TEST_F(DesktopHostTest, ARefusedLaunchRunsNoFrameAndStillShutsDown) {
    DesktopHost::Options options;
    options.frames = 50;
    options.setup = registerAll;
    int frames = 0;
    // Counts on its own, next to the host's count: both must stay 0, so the callback is not run
    // for a launch that was refused either.
    options.afterFrame = [&frames] { ++frames; };
    // afterInit reports by its string: an empty one lets the run go on, any other is the reason
    // for refusing the launch and comes back as Outcome::failure with the reason "launch".
    options.afterInit = [] { return std::string("no first scene"); };
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ("launch", out.reason);
    EXPECT_EQ("no first scene", out.failure);
    EXPECT_EQ(0, out.frames);
    EXPECT_EQ(0, frames);
    std::lock_guard<std::mutex> lock(g_mutex);
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ("destroy", g_events.back());
}

// The binary: --help prints the options and exits 0; a bad option of the
// Java side or of the main job names the program and exits 2.
TEST_F(DesktopHostTest, BinaryAnswersHelpAndRefusesBadOptionsByName) {
    struct Case {
        const char* binary;
        const char* name;
    };
    for (const Case& c : {Case{ZOV_HOST_BINARY, "zov_java_host"}}) {
        // Bad options of several kinds in one list: unknown ones, refused values in both forms,
        // and a value given to a flag. /dev/zero stands for a script without an end and "/" for
        // one that is a folder. The checks below take each entry apart as text, so an added entry
        // must be one option with at most one value.
        for (const char* option : {"--help", "--bogus", "--bogus=1", "--battle=x", "--update=ftp://a",
                                   "--battle x", "--seconds=abc", "--seconds abc", "--resources=/nonexistent",
                                   "--resources /nonexistent", "--keep-private=1", "--script /",
                                   "--script=/dev/zero", "--battle-cards=", "--battle-cards 7,"}) {
            // popen hands the line to a shell, so "--battle x" arrives as two arguments and
            // "--battle=x" as one. The redirection puts the messages on stderr into the same text
            // as the usage.
            const std::string command = std::string(c.binary) + " " + option + " 2>&1";
            FILE* pipe = popen(command.c_str(), "r");
            ASSERT_NE(nullptr, pipe);
            std::string text;
            char buf[512];
            size_t n = 0;
            while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
                text.append(buf, n);
            }
            const int status = pclose(pipe);
            ASSERT_TRUE(WIFEXITED(status)) << command;
            // pclose returns a wait status, so the exit code is taken out of it after checking
            // that the program exited by itself. Help gives 0; every other entry of the list gives
            // 2.
            EXPECT_EQ(option == std::string("--help") ? 0 : 2, WEXITSTATUS(status)) << command;
            EXPECT_NE(std::string::npos, text.find(std::string("usage: ") + c.name)) << text;
            if (option != std::string("--help")) {
                EXPECT_NE(std::string::npos, text.find(std::string(c.name) + ": ")) << text;
            }
            // A refused value is named with its option.
            const std::string given = option;
            const size_t cut = given.find_first_of("= ");
            // These have no refused value to look for: --help is accepted, the --bogus forms are
            // unknown options, and --keep-private is a flag that takes no value.
            if (given != "--help" && given.rfind("--bogus", 0) != 0 && given != "--keep-private=1") {
                const std::string value = given.substr(cut + 1);
                EXPECT_NE(std::string::npos, text.find(given.substr(0, cut) + " takes ")) << text;
                EXPECT_NE(std::string::npos, text.find("not '" + value + "'")) << text;
            }
        }
    }
}

// A file's bytes (empty when it cannot be read).
std::string contents(const std::string& path) {
    // Opened in binary mode because it reads pictures as well as text. A missing file gives an
    // empty string, so a comparison with expected text fails without a special case.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the host binary with `args` in the folder `cwd`, with the variables
// `env` ("NAME=value") set besides the test's own; its output (both streams)
// and its exit status.
std::string runBinaryIn(const std::string& cwd, const std::vector<std::string>& args, int* status,
                        const std::vector<std::string>& env = {}) {
    // Output and errors go through one pipe, so the text keeps them in the order in which the
    // child wrote them.
    int out[2];
    if (pipe(out) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork";
        return {};
    }
    // The child leaves by execv or by _exit, never by a return: returning would run the rest of
    // the tests a second time in the copied process. _exit also skips the parent's exit handlers
    // and its unflushed output. Status 126 means the folder could not be entered and 127 that the
    // program could not be started, as in a shell.
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        if (chdir(cwd.c_str()) != 0) {
            _exit(126);
        }
        for (const std::string& variable : env) {
            // Split at the first '=', because a value may hold more of them:
            // "ASAN_OPTIONS=verify_asan_link_order=0" sets ASAN_OPTIONS to
            // "verify_asan_link_order=0". Set in the child alone, so the test's own environment
            // does not change.
            const size_t eq = variable.find('=');
            setenv(variable.substr(0, eq).c_str(), variable.substr(eq + 1).c_str(), 1);
        }
        // The array holds pointers into the strings of args, which live until execv replaces the
        // process, and has to end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(ZOV_HOST_BINARY)};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(ZOV_HOST_BINARY, argv.data());
        _exit(127);
    }
    // The parent must give up its copy of the write end, or the read loop below would never see
    // the end of the output.
    close(out[1]);
    char buf[4096];
    std::string text;
    ssize_t n;
    // Reads to the end before waiting for the child. The other way round, a child that prints more
    // than the pipe holds would block on its write while the parent waits for it to exit.
    while ((n = read(out[0], buf, sizeof buf)) > 0) {
        text.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    int raw = 0;
    // Collects the child and its wait status, which is then reduced to the exit code, or to -1
    // when a signal ended the process; no expected exit code can match that.
    EXPECT_EQ(pid, waitpid(pid, &raw, 0));
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return text;
}

// The folder a "private folder PATH (...)" line names, or empty.
std::string privateFolderOf(const std::string& text) {
    // The slash is part of the search, so just a line with an absolute path matches; "private
    // folder kept: ..." does not.
    const size_t at = text.find("private folder /");
    if (at == std::string::npos) {
        return {};
    }
    // "private folder " is 15 characters long, so start lands on the slash. The path runs up to
    // the next space, so this works for folders without a space in their name.
    const size_t start = at + 15;
    return text.substr(start, text.find(' ', start) - start);
}

// Both forms of an option run the same; a run without --private uses a fresh
// temporary folder, says which once and removes it, and writes nothing into
// the folder it runs in.
TEST_F(DesktopHostTest, BinaryRunsWithEitherFormInATemporaryPrivateFolder) {
    // One second is the only limit given, so the reason "(seconds)" in the output shows that the
    // value was read in both forms.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--seconds=1"}, std::vector<std::string>{"--seconds", "1"}}) {
        SCOPED_TRACE(args[0]);
        TempDir cwd;
        int status = -1;
        const std::string text = runBinaryIn(cwd.str(), args, &status);
        EXPECT_EQ(0, status) << text;
        EXPECT_NE(std::string::npos, text.find("scene LoginScene")) << text;
        EXPECT_NE(std::string::npos, text.find("(seconds)")) << text;
        const std::string folder = privateFolderOf(text);
        ASSERT_FALSE(folder.empty()) << text;
        // The first and the last place of the text are the same exactly when it occurs once.
        EXPECT_EQ(text.find("private folder /"), text.rfind("private folder /")) << "printed once";
        // Checked after runBinaryIn has waited for the child, so the removal, if it happens, is
        // over by now.
        EXPECT_FALSE(std::filesystem::exists(folder)) << "removed at exit";
        // The child runs in a folder of its own that starts empty, so any file it wrote by a
        // relative path would show here.
        EXPECT_TRUE(std::filesystem::is_empty(cwd.str())) << "nothing in the folder it ran in";
    }
}

// Kept, the folder shows what the run left: the key file readable by its
// owner alone, in a folder only its owner may enter.
TEST_F(DesktopHostTest, BinaryKeepsThePrivateFolderWhenAskedWithTheKeyFileNarrow) {
    TempDir cwd;
    int status = -1;
    const std::string text = runBinaryIn(cwd.str(), {"--frames", "3", "--keep-private"}, &status);
    EXPECT_EQ(0, status) << text;
    const std::string folder = privateFolderOf(text);
    ASSERT_FALSE(folder.empty()) << text;
    EXPECT_NE(std::string::npos, text.find("private folder kept: " + folder)) << text;
    struct stat st;
    ASSERT_EQ(0, ::stat(folder.c_str(), &st)) << folder;
    // The mask leaves out the bits for the file type, so the permissions can be compared by
    // themselves.
    EXPECT_EQ(0700u, st.st_mode & 0777u);
    ASSERT_EQ(0, ::stat((folder + "/publisher.keys").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/files"));
    EXPECT_EQ(std::string::npos, text.find("desktop-sample-platform-key")) << "no key reaches the output";
    std::error_code ec;
    // --keep-private leaves the folder behind, so the test removes it. With an error code given, a
    // failed removal does not throw and does not hide the checks.
    std::filesystem::remove_all(folder, ec);
    EXPECT_TRUE(std::filesystem::is_empty(cwd.str()));
}

// A folder named with --private that was there before may be any folder: it
// and what else it holds stay as found, and one line says so; only the host's
// own part, its writable folder with all below it and its key file, is
// narrowed, on every start. A folder named through a link is refused before
// anything is touched, however the path reaches it.
TEST_F(DesktopHostTest, BinaryNarrowsOnlyItsOwnPartOfAPrivateFolderLaidBefore) {
    // Lays out a folder with two entries of someone else's, run.sh and sub, both outside the
    // host's part. The modes are set by chmod after creation, as the umask would otherwise decide
    // them.
    TempDir cwd;
    const std::string folder = cwd.str() + "/mine";
    std::filesystem::create_directories(folder + "/sub");
    std::ofstream(folder + "/run.sh") << "#!/bin/sh\n";
    ::chmod(folder.c_str(), 0755);
    ::chmod((folder + "/run.sh").c_str(), 0755);
    const std::string link = cwd.str() + "/link";
    ASSERT_EQ(0, ::symlink(folder.c_str(), link.c_str()));
    // Uses lstat, so a link would be looked at itself and not followed. A path that is missing
    // gives 01000, a value the mask can never produce, so it fails any comparison with a real
    // mode.
    auto mode = [](const std::string& path) {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 01000u;
    };

    int status = -1;
    // Different spellings of the same link. A trailing slash or "/." makes the system follow the
    // link, so looking at the last name alone would miss it; "link/." is relative to the child's
    // folder, and the last one goes through the real folder and back up before it reaches the
    // link.
    for (const std::string& named : {link, link + "/", link + "/.", link + "/./", link + "/sub/..",
                                     std::string("link/."), cwd.str() + "/mine/sub/../../link/."}) {
        const std::string refused = runBinaryIn(cwd.str(), {"--frames", "1", "--private", named}, &status);
        EXPECT_EQ(2, status) << named << "\n" << refused;
        EXPECT_NE(std::string::npos,
                  refused.find("--private takes a folder that is not a link, not '" + named))
            << refused;
    }
    // Checked after all the spellings: the link leads to this folder, so a refusal that came too
    // late would have left a key file or a files folder in it.
    EXPECT_FALSE(std::filesystem::exists(folder + "/publisher.keys")) << "nothing written through the link";
    EXPECT_FALSE(std::filesystem::exists(folder + "/files"));

    const std::string text = runBinaryIn(cwd.str(), {"--frames", "3", "--private", folder}, &status);
    EXPECT_EQ(0, status) << text;
    // The two other entries are sub and run.sh. The host's own files/ and publisher.keys are named
    // separately and not counted, and 0755 is the mode the test gave the folder.
    EXPECT_NE(std::string::npos, text.find("private folder " + folder +
                                           " left as found (mode 0755, 2 other entries); narrowed: files/, "
                                           "publisher.keys\n"))
        << text;
    EXPECT_EQ(0755u, mode(folder)) << "the folder as found";
    EXPECT_EQ(0755u, mode(folder + "/run.sh")) << "still runnable";
    EXPECT_EQ(0600u, mode(folder + "/publisher.keys"));
    EXPECT_EQ(0700u, mode(folder + "/files"));

    // The host's own part, widened since, is narrowed again at the next start.
    std::filesystem::create_directories(folder + "/files/old");
    ::chmod((folder + "/files").c_str(), 0755);
    ::chmod((folder + "/files/old").c_str(), 0755);
    // The host made files/ at the last start, so it is taken as its own again although its mode
    // has changed. files/old was put there by the test, and being below the writable folder is
    // enough for it to be narrowed.
    const std::string again = runBinaryIn(cwd.str(), {"--frames", "3", "--private", folder}, &status);
    EXPECT_EQ(0, status) << again;
    EXPECT_EQ(0700u, mode(folder + "/files"));
    EXPECT_EQ(0700u, mode(folder + "/files/old")) << "narrowed below too";

    // Once all is the host's own, nothing is left as found and no line is printed.
    ::chmod(folder.c_str(), 0700);
    // With both foreign entries gone and the folder itself at 0700, nothing is left for the line
    // to tell. Each of the three changes is needed: the line gives the mode and the count of other
    // entries.
    std::filesystem::remove(folder + "/run.sh");
    std::filesystem::remove(folder + "/sub");
    const std::string own = runBinaryIn(cwd.str(), {"--frames", "3", "--private", folder}, &status);
    EXPECT_EQ(0, status) << own;
    EXPECT_EQ(std::string::npos, own.find("left as found")) << own;
}

// A new private folder is made on the first start however its path is
// spelled: a path ending in "." or going through ".." names the folder
// without those steps, made 0700 with the host's own part in it; the next
// start uses it as the host's.
TEST_F(DesktopHostTest, BinaryMakesANewPrivateFolderOnItsFirstStartHoweverItIsSpelled) {
    TempDir cwd;
    // As in the test before: 01000 stands for a missing path, so a folder that was not made cannot
    // pass as one with the right mode.
    auto mode = [](const std::string& path) {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 01000u;
    };
    // The path as given to --private, and the folder it should lead to below the child's working
    // folder. The relative ones work because the child runs in cwd.
    struct Case {
        std::string named;
        std::string made;  // below cwd
    };
    // Between them these end in "/.", need parents that do not exist yet, and go through a folder
    // that is not there: "abs/sub/.." has to mean abs without sub ever being made.
    const Case cases[] = {
        {"new/.", "new"},
        {"deep/er/new/./", "deep/er/new"},
        {cwd.str() + "/abs/sub/..", "abs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const std::string folder = cwd.str() + "/" + c.made;
        // The first start makes the folder, the second finds it. Neither may print "left as
        // found": a folder the host made itself must be recognised as its own, or each later start
        // would treat it as foreign.
        for (int start = 1; start <= 2; ++start) {
            int status = -1;
            const std::string text = runBinaryIn(cwd.str(), {"--frames", "3", "--private", c.named}, &status);
            EXPECT_EQ(0, status) << "start " << start << "\n" << text;
            EXPECT_EQ(std::string::npos, text.find("left as found")) << text;
        }
        EXPECT_EQ(0700u, mode(folder));
        EXPECT_EQ(0700u, mode(folder + "/files"));
        EXPECT_EQ(0600u, mode(folder + "/publisher.keys"));
    }
    EXPECT_FALSE(std::filesystem::exists(cwd.str() + "/abs/sub")) << "only the folder named is made";
}

// A writable folder or key file that the host did not make is someone else's:
// the launch would empty such a writable folder on its first start, and the
// key file is written at every start. The folder is refused, naming it,
// before anything is touched.
TEST_F(DesktopHostTest, BinaryRefusesAWritableFolderOrKeyFileItDidNotMake) {
    TempDir cwd;
    // held is the entry as the message spells it, with a slash for the folder; lay prepares that
    // state in a folder path that does not exist yet.
    struct Case {
        const char* held;
        std::function<void(const std::string&)> lay;
    };
    // A files folder with something in it, a plain file where the folder should be, and a key
    // file. The checks after the loop name laid0, laid1 and laid2 by this order, so a new case
    // belongs at the end.
    const Case cases[] = {
        {"files/",
         [](const std::string& folder) {
             std::filesystem::create_directories(folder + "/files");
             std::ofstream(folder + "/files/left.lua") << "-- someone's";
         }},
        {"files/",
         [](const std::string& folder) {
             std::filesystem::create_directories(folder);
             std::ofstream(folder + "/files") << "a file";
         }},
        {"publisher.keys",
         [](const std::string& folder) {
             std::filesystem::create_directories(folder);
             std::ofstream(folder + "/publisher.keys") << "mine\n";
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = cwd.str() + "/laid" + std::to_string(n++);
        c.lay(folder);
        int status = -1;
        const std::string text = runBinaryIn(cwd.str(), {"--frames", "3", "--private", folder}, &status);
        // Exit 1 and not 2: the option itself is well formed, and it is what the folder holds that
        // stops the start.
        EXPECT_EQ(1, status) << text;
        EXPECT_NE(std::string::npos,
                  text.find("zov_java_host: the private folder " + folder + " holds " + c.held +
                            ", which this host did not make; name a new folder, or one without files/ and "
                            "publisher.keys\n"))
            << text;
        EXPECT_EQ(std::string::npos, text.find("scene LoginScene")) << "no launch";
    }
    // What was laid must be unchanged, and the part that was not there must not have been added:
    // no key file next to the foreign files/, and no files/ next to the foreign key file. This
    // shows that both parts are checked before either is written.
    EXPECT_EQ("-- someone's", contents(cwd.str() + "/laid0/files/left.lua"));
    EXPECT_FALSE(std::filesystem::exists(cwd.str() + "/laid0/publisher.keys"));
    EXPECT_EQ("a file", contents(cwd.str() + "/laid1/files"));
    EXPECT_EQ("mine\n", contents(cwd.str() + "/laid2/publisher.keys"));
    EXPECT_FALSE(std::filesystem::exists(cwd.str() + "/laid2/files"));
}

// A launch that cannot build its first scene (packaged files without the
// start-up scene's layout) ends at once, non-zero, with the reason.
TEST_F(DesktopHostTest, BinaryFailsWithTheReasonWhenTheFirstSceneCannotBeBuilt) {
    TempDir cwd;
    TempDir resources;
    // The folder exists with an empty data folder in it, so --resources itself is accepted and the
    // failure comes later, when the launch looks for the scene's layout. A folder that does not
    // exist would be refused as an option, with exit 2.
    std::filesystem::create_directories(resources.str("data"));
    int status = -1;
    const std::string text =
        runBinaryIn(cwd.str(), {"--resources=" + resources.str(), "--seconds", "20", "--quiet"}, &status);
    EXPECT_EQ(1, status) << text;
    EXPECT_NE(std::string::npos,
              text.find("run failed: the launch could not build its first scene LoginScene"))
        << text;
    EXPECT_NE(std::string::npos, text.find("(launch)")) << text;
    EXPECT_NE(std::string::npos, text.find("uninit 20: card store")) << "the teardown still runs";
    // The line break matters: the failure message holds "scene LoginScene" as well, but with more
    // text after it, while the line for a scene that came up ends there.
    EXPECT_EQ(std::string::npos, text.find("scene LoginScene\n")) << "no frame ran";
}

// The command script: each step in turn, a scene step waiting for its scene,
// a button step for its button; the script's end ends the run.
TEST_F(DesktopHostTest, TheCommandScriptWaitsForScenesAndButtons) {
    // Static so that the captureless callbacks below can reach them, and set back to 0 because
    // they keep their values if the test runs again in the same process.
    static int frames = 0;
    static int presses = 0;
    frames = 0;
    presses = 0;
    DesktopHost::Options options;
    options.frames = 200;
    options.setup = registerAll;
    // There is no "quit" at the end, so the run must end when the list does, with the reason
    // "steps". The 200 frames are a bound that is not meant to be reached.
    options.steps = {"scene Second", "button 105", "bg", "wait 0", "fg"};
    // The name changes once five frames are done, so the first step has to wait although a scene
    // is running from the start.
    options.sceneName = [] { return std::string(frames < 5 ? "First" : "Second"); };
    options.afterFrame = [] {
        ++frames;
        // The button appears a few frames after the scene, hidden at first.
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The button is there but hidden from frame 8 and visible from frame 10. A step that
        // looked for the tag alone would press at once, before frame 10, and fail the check on
        // frames below.
        if (frames == 8) {
            engine::ControlButton* button = engine::ControlButton::create();
            button->setTag(105);
            button->setVisible(false);
            button->addTargetWithActionForControlEvents(
                nullptr, [](engine::Ref*, unsigned) { ++presses; }, engine::Control::TOUCH_UP_INSIDE);
            scene->addChild(button);
        } else if (frames == 10) {
            scene->getChildByTag(105)->setVisible(true);
        }
    };
    options.afterInit = [] {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return std::string();
    };
    const DesktopHost::Outcome out = DesktopHost(options).run();
    // An end by the frame limit would read "frames" and a wait that ran out "timeout", so this
    // proves that all five steps were done.
    EXPECT_EQ("steps", out.reason);
    EXPECT_TRUE(out.failure.empty()) << out.failure;
    EXPECT_EQ(1, presses);
    EXPECT_GE(frames, 10) << "the press waited for the visible button";
    std::lock_guard<std::mutex> lock(g_mutex);
    // The touch native is registered, yet the log has no "down" or "up": the button step works on
    // the control itself and does not send a touch through the library. "bg" and "fg" are seen as
    // pause and resume.
    EXPECT_EQ(
        (std::vector<std::string>{"systemInfo desktop 0.1.0", "init 720x1280", "pause", "resume", "destroy"}),
        g_events);
}

// No scene gets the name and no button has the tag, so both steps can end just by the wait limit.
// If the step were skipped, the "quit" behind it would give another reason; if the limit were
// ignored, the run would go on to its 1000 frames, which the bound of 100 rules out.
TEST_F(DesktopHostTest, AStepThatWaitsTooLongFailsTheRun) {
    for (const char* step : {"scene Never", "button 7"}) {
        SCOPED_TRACE(step);
        DesktopHost::Options options;
        options.frames = 1000;
        options.waitTimeout = 0.2;
        options.steps = {step, "quit"};
        options.sceneName = [] { return std::string("Running"); };
        const DesktopHost::Outcome out = DesktopHost(options).run();
        EXPECT_EQ("timeout", out.reason);
        EXPECT_NE(std::string::npos, out.failure.find(step)) << out.failure;
        EXPECT_LT(out.frames, 100);
    }
}

TEST_F(DesktopHostTest, CommandScriptsAreReadAndChecked) {
    // One row per form of a step and per way to get it wrong: missing or extra words, numbers that
    // are no number, and values out of range. For "hold" the last word is the time and what stands
    // between it and the panel is the caption, so "一键 升级 2" holds "一键 升级" for 2 seconds, while
    // "hold HeroInfoLevelUp 1.3" has no caption left. A drag takes 1 to 1000 moves.
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"scene EnterGame", true},
        {"scene", false},
        {"scene A B", false},
        {"button 105", true},
        {"button -3", true},
        {"button", false},
        {"button x", false},
        {"button 99999999999", false},
        {"wait 2.5", true},
        {"wait -1", false},
        {"wait nan", false},
        {"wait", false},
        {"touch 1 2", true},
        {"quit", true},
        {"jump", false},
        {"open MailPanel", true},
        {"open HeroInfoPanel card=1001", true},
        {"open", false},
        {"open A card", false},
        {"open A =1", false},
        {"close", true},
        {"close now", false},
        {"show MailPanel", true},
        {"show", false},
        {"show A B", false},
        {"shot start.png", true},
        {"shot", false},
        {"shot a.png b.png", false},
        // A picture's name stays in its folder.
        {"shot ../up.png", false},
        {"shot ..", false},
        {"shot .", false},
        {"shot /tmp/x.png", false},
        {"shot sub/x.png", false},
        {"shot sub\\x.png", false},
        {"drag 10 20 30.5 40 6", true},
        {"drag 10 20 30 40 1000", true},
        {"drag 10 20 30 40 0", false},
        {"drag 10 20 30 40 1001", false},
        {"drag 10 20 30 40", false},
        {"drag 10 20 30 nan 5", false},
        {"drag 10 20 30 40 5 6", false},
        {"drag-tiles 1 2 3 4 6", true},
        {"drag-tiles 1 2 3 4", false},
        {"drag-unit 501 3 4 6", true},
        {"drag-unit 0 3 4 6", false},
        {"drag-unit x 3 4 6", false},
        {"drag-unit 501 3 4", false},
        {"wait-panel EnterBattleTips", true},
        {"wait-panel", false},
        {"wait-panel A B", false},
        {"wait-idle", true},
        {"wait-idle now", false},
        {"expect MailPanel \"3/10\"", true},
        {"expect MailPanel 领取 成功", true},
        {"expect MailPanel", false},
        {"expect MailPanel ", false},
        {"expect", false},
        {"expect-not scene LoginRewardPanel tag", true},
        {"expect-not MailPanel", false},
        {"tap MailPanel 领取", true},
        {"tap MailPanel", false},
        {"tap", false},
        {"hold HeroInfoLevelUp 升级 1.3", true},
        {"hold HeroInfoLevelUp 一键 升级 2", true},
        {"hold HeroInfoLevelUp 升级", false},
        {"hold HeroInfoLevelUp 1.3", false},
        {"hold HeroInfoLevelUp 升级 0", false},
        {"hold HeroInfoLevelUp 升级 -1", false},
        {"hold HeroInfoLevelUp 升级 nan", false},
        {"hold HeroInfoLevelUp 升级 1s", false},
        {"hold", false},
        {"wakeup 3003 2", true},
        {"wakeup 3003", false},
        {"wakeup 3003 2 1", false},
        {"wakeup x 2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ok, DesktopHost::isStep(c.line)) << c.line;
    }
    // Steps include the commands and more: waiting for a scene makes sense in a script that runs
    // step by step, but not as a single command at a given frame.
    EXPECT_FALSE(DesktopHost::isCommand("scene A")) << "a scene step is no command of its own";
    EXPECT_TRUE(DesktopHost::isCommand("button 4"));

    TempDir dir;
    const std::string good = dir.path() + "good.txt";
    // Holds a comment, an empty line, a Windows line ending and an indented step. None of these
    // may show in the result: the three steps come out trimmed and in order.
    std::ofstream(good) << "# the road\n\nscene LoginScene\r\n  button 300\nquit\n";
    std::vector<std::string> steps;
    std::string error;
    ASSERT_TRUE(DesktopHost::readSteps(good, &steps, &error)) << error;
    EXPECT_EQ((std::vector<std::string>{"scene LoginScene", "button 300", "quit"}), steps);
    const std::string bad = dir.path() + "bad.txt";
    std::ofstream(bad) << "scene A\nfly away\n";
    EXPECT_FALSE(DesktopHost::readSteps(bad, &steps, &error));
    // The line number counts from 1 and names the line at fault, here the second; the valid first
    // line does not save the script.
    EXPECT_NE(std::string::npos, error.find(":2: unknown step fly away")) << error;
    EXPECT_FALSE(DesktopHost::readSteps(dir.path() + "absent.txt", &steps, &error));
    // A folder opens but cannot be read: refused, not taken as an empty script.
    error.clear();
    // The error is cleared first, as the string still holds the message about the missing file and
    // the comparison below needs this call's own.
    EXPECT_FALSE(DesktopHost::readSteps(dir.path(), &steps, &error));
    EXPECT_EQ("cannot read the command script " + dir.path(), error);
}

// A script is bounded: a line of at most 4096 bytes, a file of at most 4 MiB
// (4194304 bytes). A larger file, even one without a line break, is refused
// with a message and never read whole.
TEST_F(DesktopHostTest, ACommandScriptIsBoundedInLineAndSize) {
    TempDir dir;
    // error is null for a script that must be read; otherwise it is the end of the expected
    // message, completed below with the path.
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // null: read
    };
    const std::string wait = "wait 0";
    // Comment lines of 1024 bytes and a last step, `total` bytes in all.
    const auto sized = [](size_t total) {
        // One '#', 1022 letters and the line break make 1024 bytes, well below the limit for a
        // line, so a script from here can fail by its size alone.
        const std::string line = "#" + std::string(1022, 'x') + "\n";
        std::string text;
        while (text.size() + line.size() + 5 <= total) {
            text += line;
        }
        // The closing part is '#', the padding and the six bytes of "\nquit\n", so the padding is
        // what is left less 7. For 4194304 bytes the loop adds 4095 lines, 4193280 bytes; 1024
        // remain, filled by '#', 1017 letters and those six bytes.
        return text + "#" + std::string(total - text.size() - 7, 'x') + "\nquit\n";
    };
    // Both limits are tested at the last value taken and the first one refused. The 4096-byte
    // comment ends in a carriage return and a line break, so neither counts towards its length.
    // Comments are held to the limit like steps. The 8 MiB text breaks both limits, and the
    // message about the size is the one expected.
    const Case cases[] = {
        {"a step of 4096 bytes", wait + std::string(4096 - wait.size(), ' ') + "\nquit\n", nullptr},
        {"a comment of 4096 bytes", "#" + std::string(4095, 'x') + "\r\nquit\n", nullptr},
        {"a step of 4097 bytes", wait + std::string(4097 - wait.size(), ' ') + "\nquit\n",
         ":1: a line over 4096 bytes"},
        {"a comment of 4097 bytes", "quit\n#" + std::string(4096, 'x'), ":2: a line over 4096 bytes"},
        {"4194304 bytes", sized(4194304), nullptr},
        {"4194305 bytes", sized(4194305), " is over 4194304 bytes"},
        {"no line break", std::string(8u << 20, 'x'), " is over 4194304 bytes"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = dir.path() + "script" + std::to_string(n++) + ".txt";
        std::ofstream(path, std::ios::binary) << c.text;
        std::vector<std::string> steps;
        std::string error;
        const bool read = DesktopHost::readSteps(path, &steps, &error);
        EXPECT_EQ(c.error == nullptr, read) << c.what << ": " << error;
        if (c.error == nullptr) {
            // The valid scripts end with "quit", so finding it last shows that they were read to
            // the end and not cut at a limit.
            EXPECT_EQ("quit", steps.back()) << c.what;
        } else {
            // A message that starts with ':' follows the bare path and gives a line number, as in
            // "PATH:1: a line over 4096 bytes"; the others are about the whole file and begin with
            // "the command script ".
            const std::string want = (c.error[0] == ':' ? path : "the command script " + path) + c.error;
            EXPECT_EQ(want, error) << c.what;
        }
    }
    // The program names the script and stops before its launch.
    int status = -1;
    // script6.txt is the seventh case, the one without a line break; moving the cases changes
    // which file this names. The exit status is 2, as for other refused options.
    const std::string text =
        runBinaryIn(dir.path(), {"--frames", "1", "--script", dir.path() + "script6.txt"}, &status);
    EXPECT_EQ(2, status) << text;
    EXPECT_NE(std::string::npos, text.find("zov_java_host: the command script " + dir.path() +
                                           "script6.txt is over 4194304 bytes"))
        << text;
}

// A panel registry of the test's own: it records the steps and builds a tree for "show".
class FakePanels : public host::PanelSteps {
  public:
    // Records the name and the key=value pairs as one line before it decides anything, so a
    // refused open shows in calls as well. An empty string means success, any other text is the
    // reason with which the host fails the step.
    std::string open(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& subject) override {
        std::string call = "open " + name;
        for (const auto& [key, value] : subject) {
            call += " " + key + "=" + value;
        }
        calls.push_back(call);
        if (name == "Broken") {
            return "the registry could not build it";
        }
        // Built at the first successful open and kept after that. It holds a reference of its own
        // because the panel is never put on a scene here; the destructor gives it back.
        if (!panel) {
            panel = engine::Node::create();
            panel->retain();
            panel->setContentSize(engine::Size(640, 960));
            engine::LabelTTF* title = engine::LabelTTF::create("邮件", "", 20);
            title->setTag(3);
            title->setPosition(10, 20);
            panel->addChild(title);
            // The label itself stays visible and just its parent is hidden, so "show" must skip
            // whole branches and not merely test each node by itself.
            engine::Node* hidden = engine::Node::create();
            hidden->setVisible(false);
            hidden->addChild(engine::LabelTTF::create("never shown", "", 20));
            panel->addChild(hidden);
        }
        return std::string();
    }
    // Reports success without dropping the tree, so a later step could still find the panel. The
    // tests look at the recorded call, not at its effect.
    std::string close() override {
        calls.push_back("close");
        return std::string();
    }
    // Knows one name. For others it returns null, which the host reports as "no panel ... is
    // open"; for MailPanel the result is null too until an open has built the tree.
    engine::Node* shown(const std::string& name) override {
        calls.push_back("shown " + name);
        return name == "MailPanel" ? panel : nullptr;
    }
    ~FakePanels() override {
        if (panel) {
            panel->release();
        }
    }
    std::vector<std::string> calls;
    engine::Node* panel = nullptr;
};

// The panel steps: each goes to the registry one a frame, "show" prints the
// visible tree, and a step the registry cannot do fails the run with its reason.
TEST_F(DesktopHostTest, PanelStepsOpenShowAndCloseThroughTheRegistry) {
    TempDir dir;
    const std::string shown = dir.path() + "out.txt";
    FILE* out = std::fopen(shown.c_str(), "w");
    ASSERT_NE(nullptr, out);
    // Sends the host's printed lines into a file of the test. It has to be set back before the
    // file is closed, or later output would go to a closed stream, and the close comes before the
    // reading so that the text has been written out.
    DesktopHost::setOutput(out);
    FakePanels panels;
    DesktopHost::Options options;
    options.frames = 100;
    options.panels = &panels;
    options.steps = {"open MailPanel mail=5", "show MailPanel", "close", "quit"};
    const DesktopHost::Outcome ran = DesktopHost(options).run();
    DesktopHost::setOutput(nullptr);
    std::fclose(out);
    EXPECT_EQ("quit", ran.reason);
    EXPECT_TRUE(ran.failure.empty()) << ran.failure;
    // The subject "mail=5" arrives as a pair and is joined again by open(). The three calls come
    // in the order of the steps, and "quit" does not reach the registry.
    EXPECT_EQ((std::vector<std::string>{"open MailPanel mail=5", "shown MailPanel", "close"}), panels.calls);
    std::ifstream in(shown);
    // The extra parentheses around the first iterator are needed: without them C++ would read this
    // line as the declaration of a function named text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two spaces for the step's root and two more for each level below. The comparison stops after
    // "size " for the label, as its size depends on the font in use.
    EXPECT_NE(std::string::npos, text.find("show MailPanel\n"
                                           "  engine::Node tag -1 at (0, 0) size 640x960\n"
                                           "    engine::LabelTTF tag 3 at (10, 20) size "))
        << text;
    EXPECT_NE(std::string::npos, text.find(" \"邮件\"\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("never shown"))
        << "an invisible node and its children are left out";

    struct Case {
        std::vector<std::string> steps;
        PanelSteps* panels;
        std::string failure;
    };
    // Three ways to fail: the registry's own reason is passed on, a panel that is not open is
    // named, and without a registry the step fails instead of crashing. The first two use the
    // registry from above, whose MailPanel is already built.
    const Case cases[] = {
        {{"open Broken", "quit"}, &panels, "the step 'open Broken' failed: the registry could not build it"},
        {{"show Absent", "quit"}, &panels, "the step 'show Absent' failed: no panel Absent is open"},
        {{"open MailPanel", "quit"}, nullptr, "the step 'open MailPanel' failed: no panel registry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.front());
        DesktopHost::Options failing;
        failing.frames = 100;
        failing.panels = c.panels;
        failing.steps = c.steps;
        const DesktopHost::Outcome outcome = DesktopHost(failing).run();
        EXPECT_EQ("panel", outcome.reason);
        EXPECT_EQ(c.failure, outcome.failure);
        // The limit is 100 frames and a "quit" stands behind the step, so a low count together
        // with the reason "panel" shows that the failure itself stopped the run.
        EXPECT_LT(outcome.frames, 5) << "the run ends at the failed step";
    }
}

// A finger of the test's own on the touch dispatcher: each event with its frame and design point.
class TouchLog : public engine::TouchDelegate {
  public:
    // Returning true claims the touch; a targeted delegate that returns false gets neither the
    // moves nor the end of it.
    bool ccTouchBegan(engine::Touch* touch) override {
        note("began", touch);
        return true;
    }
    void ccTouchMoved(engine::Touch* touch) override { note("moved", touch); }
    void ccTouchEnded(engine::Touch* touch) override { note("ended", touch); }
    // Hides the file's own note() inside this class and writes to the object's list. The frame
    // number is the count of finished frames, as afterFrame raises it, so an event during the
    // first frame is stamped 0.
    void note(const char* what, engine::Touch* touch) {
        const engine::Vec2 at = touch->getLocation();
        events.push_back(std::to_string(*frames) + " " + what + " " + std::to_string(static_cast<int>(at.x)) +
                         "," + std::to_string(static_cast<int>(at.y)));
    }
    // Points to the counter of the test. Assigning a fresh TouchLog sets it back to null, so it
    // has to be set again after each reset and before the run.
    int* frames = nullptr;
    std::vector<std::string> events;
};

// A drag is one touch through the engine's dispatcher, one event a frame:
// down at the first point, STEPS even moves, up at the second.
TEST_F(DesktopHostTest, ADragMovesOneTouchThroughTheDispatcherAFrameAtATime) {
    static int frames = 0;
    frames = 0;
    static TouchLog finger;
    finger = TouchLog();
    finger.frames = &frames;
    DesktopHost::Options options;
    options.frames = 100;
    // Three moves from (100, 200) to (160, 260) in window pixels. The touch behind the drag shows
    // that the drag ends before the next step starts, and that a touch needs the natives, which
    // are not registered here.
    options.steps = {"drag 100 200 160 260 3", "touch 5 5", "quit"};
    options.afterFrame = [] { ++frames; };
    options.afterInit = [] {
        // Registered after the native init and taken off in beforeDestroy, so the dispatcher keeps
        // no pointer to the finger once the run is over.
        engine::TouchDispatcher::getInstance()->addTargetedDelegate(&finger, 0, true);
        return std::string();
    };
    options.beforeDestroy = [] { engine::TouchDispatcher::getInstance()->removeDelegate(&finger); };
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ("quit", out.reason);
    const engine::Vec2 from = engine::TouchDispatcher::frameToDesign(100, 200);
    const engine::Vec2 to = engine::TouchDispatcher::frameToDesign(160, 260);
    auto at = [](int frame, const char* what, float x, float y) {
        return std::to_string(frame) + " " + what + " " + std::to_string(static_cast<int>(x)) + "," +
               std::to_string(static_cast<int>(y));
    };
    // A third of the way in design units, since there are three moves. For x the points between
    // are written out as 120 and 140, 20 apart, which holds as long as the conversion leaves x
    // unscaled.
    const float dy = (to.y - from.y) / 3;
    // Five events for three moves: down in frame 0, a move in each of frames 1 to 3, and up in
    // frame 4. The last move already lands on the target, so the lift happens there without a
    // jump.
    EXPECT_EQ((std::vector<std::string>{at(0, "began", from.x, from.y), at(1, "moved", 120, from.y + dy),
                                        at(2, "moved", 140, from.y + 2 * dy), at(3, "moved", to.x, to.y),
                                        at(4, "ended", to.x, to.y)}),
              finger.events)
        << "the touch step after it has no natives here, so it adds nothing";
}

// A registry of the test's own: its panel is the one the test puts on the
// stage, and its battle goes idle at a frame.
class WaitingPanels : public host::PanelSteps {
  public:
    std::string open(const std::string&, const std::vector<std::pair<std::string, std::string>>&) override {
        return std::string();
    }
    std::string close() override { return std::string(); }
    // Reads through a pointer to the test's pointer, so the panel may be made, changed or set to
    // null while the run goes on. The answer says nothing about the stage; the host has to check
    // that itself.
    engine::Node* shown(const std::string& name) override {
        return name == "EnterBattleTips" ? *panel : nullptr;
    }
    // Turns true once enough frames are done. With the default idleAt of 0 the queue counts as
    // idle from the start.
    bool idle() override { return *frames >= idleAt; }
    int* frames = nullptr;
    engine::Node** panel = nullptr;
    int idleAt = 0;
};

// "wait-panel" waits for the registry's panel on the stage and visible,
// "wait-idle" for the program's idle battle queue; each times out like any wait.
TEST_F(DesktopHostTest, WaitStepsWaitForThePanelAndTheIdleQueue) {
    static int frames = 0;
    static int touchedAt = 0;  // the frame after which the touch behind the wait-panel was seen
    static engine::Node* panel = nullptr;
    frames = 0;
    touchedAt = 0;
    panel = nullptr;
    WaitingPanels panels;
    panels.frames = &frames;
    panels.panel = &panel;
    // Later than the panel, which shows from frame 8, so the two waits can be told apart by the
    // frame at which each one ends.
    panels.idleAt = 12;
    DesktopHost::Options options;
    options.frames = 200;
    options.panels = &panels;
    options.steps = {"wait-panel EnterBattleTips", "touch 1 1", "wait-idle", "quit"};
    options.setup = registerAll;
    options.afterInit = [] {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return std::string();
    };
    options.afterFrame = [] {
        ++frames;
        // Three stages: known to the registry, then on the stage but hidden, then visible. A wait
        // that is content with one of the first two would let the touch through too early and make
        // touchedAt smaller than 9.
        if (frames == 2) {
            // Registered (off the stage) from frame 2, on the stage but hidden from 4, shown from 8.
            panel = engine::Node::create();
            panel->retain();
            panel->setVisible(false);
        } else if (frames == 4) {
            engine::Director::getInstance()->getRunningScene()->addChild(panel);
        } else if (frames == 8) {
            panel->setVisible(true);
        }
        std::lock_guard<std::mutex> lock(g_mutex);
        // Looks for the touch after each frame and keeps the first frame at which it is in the
        // log. The lock is needed and harmless here, as the natives are not running inside this
        // callback.
        if (touchedAt == 0 && std::find(g_events.begin(), g_events.end(), "down 0 1,1") != g_events.end()) {
            touchedAt = frames;
        }
    };
    // Gives back the reference taken at frame 2, and clears the pointer so that the registry no
    // longer hands out the panel.
    options.beforeDestroy = [] {
        panel->release();
        panel = nullptr;
    };
    {
        // A block of its own, so that the lock is released before run(), in which note() takes it
        // again.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_events.clear();
    }
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ("quit", out.reason);
    EXPECT_TRUE(out.failure.empty()) << out.failure;
    // The panel turns visible at the end of frame 8. In the next frame the wait is met and the
    // touch goes out as well, so the callback finds it with the count at 9.
    EXPECT_EQ(9, touchedAt)
        << "the touch behind the wait-panel came once the panel was on the stage and visible";
    EXPECT_GE(out.frames, 12) << "the quit waited for the idle queue";
    EXPECT_LE(out.frames, 13);

    for (const char* step : {"wait-panel Never", "wait-idle"}) {
        SCOPED_TRACE(step);
        WaitingPanels never;
        static engine::Node* none = nullptr;
        never.frames = &frames;
        never.panel = &none;
        // More frames than the run can reach, so "wait-idle" can end by its time limit alone; the
        // panel pointer stays null for "wait-panel" in the same way.
        never.idleAt = 1 << 30;
        DesktopHost::Options waiting;
        waiting.frames = 1000;
        waiting.waitTimeout = 0.2;
        waiting.panels = &never;
        waiting.steps = {step, "quit"};
        const DesktopHost::Outcome timedOut = DesktopHost(waiting).run();
        EXPECT_EQ("timeout", timedOut.reason);
        EXPECT_NE(std::string::npos, timedOut.failure.find(step)) << timedOut.failure;
    }
    // Without a registry there is nobody to ask, so the step fails at once with the reason "panel"
    // and does not wait for its time limit.
    DesktopHost::Options unregistered;
    unregistered.frames = 100;
    unregistered.steps = {"wait-idle", "quit"};
    const DesktopHost::Outcome none = DesktopHost(unregistered).run();
    EXPECT_EQ("panel", none.reason);
    EXPECT_EQ("the step 'wait-idle' failed: no panel registry", none.failure);
}

// "expect" waits until the panel's shown tree holds the text (a reply's new
// figure), "expect-not" until it no longer does (its row gone); a text that
// never comes, or a panel not open, fails the run with the step and why.
TEST_F(DesktopHostTest, ExpectStepsWaitForATextAndForItsEnd) {
    static int frames = 0;
    static engine::Node* panel = nullptr;
    static engine::LabelTTF* count = nullptr;
    frames = 0;
    panel = nullptr;
    WaitingPanels panels;
    panels.frames = &frames;
    panels.panel = &panel;
    TempDir dir;
    const std::string shown = dir.path() + "out.txt";
    FILE* out = std::fopen(shown.c_str(), "w");
    ASSERT_NE(nullptr, out);
    DesktopHost::setOutput(out);
    DesktopHost::Options options;
    options.frames = 200;
    options.panels = &panels;
    // The first text is there from the start, the second comes at frame 6 and is gone from frame
    // 12, so the steps test a text at hand, one waited for and one whose end is waited for.
    options.steps = {"expect EnterBattleTips \"3/10\"", "expect EnterBattleTips \"4/10\"",
                     "expect-not EnterBattleTips 4/10", "quit"};
    options.afterInit = [] {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        panel = engine::Node::create();
        panel->retain();
        count = engine::LabelTTF::create("3/10", "", 20);
        panel->addChild(count);
        return std::string();
    };
    // On the stage from the first frame; the reply's new count at frame 6,
    // its row hidden at frame 12.
    options.afterFrame = [] {
        ++frames;
        if (frames == 1) {
            engine::Director::getInstance()->getRunningScene()->addChild(panel);
        } else if (frames == 6) {
            count->setString("4/10");
        } else if (frames == 12) {
            // Hiding the label is enough, because invisible nodes are left out of the shown tree;
            // the label and its text still exist.
            count->setVisible(false);
        }
    };
    options.beforeDestroy = [] {
        panel->release();
        panel = nullptr;
    };
    const DesktopHost::Outcome ran = DesktopHost(options).run();
    DesktopHost::setOutput(nullptr);
    std::fclose(out);
    EXPECT_EQ("quit", ran.reason);
    EXPECT_TRUE(ran.failure.empty()) << ran.failure;
    // The label is hidden at the end of frame 12, so the last check cannot pass before that; the
    // upper bound of 14 shows that the run ends soon after and not by a time limit.
    EXPECT_GE(ran.frames, 12) << "the last check waited for the row to go";
    EXPECT_LE(ran.frames, 14);
    std::ifstream in(shown);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One line for each check that was met, in the order of the steps, with the quotes repeated as
    // the step wrote them. The word "gone" marks the end of a text.
    EXPECT_NE(std::string::npos, text.find("expected EnterBattleTips: \"3/10\"\n"
                                           "expected EnterBattleTips: \"4/10\"\n"
                                           "expected gone EnterBattleTips: 4/10\n"))
        << text;

    struct Case {
        std::string step;
        std::string failure;
    };
    // Each way of waiting in vain has its own words. A panel that is not open fails "expect-not"
    // as well: the text is not taken as gone just because there is no panel to look at. The limit
    // of 0.2 seconds is printed in whole seconds, hence "0 s".
    const Case cases[] = {
        {"expect EnterBattleTips \"5/10\"",
         "the step 'expect EnterBattleTips \"5/10\"' waited 0 s: the panel never showed it"},
        {"expect-not EnterBattleTips 3/10",
         "the step 'expect-not EnterBattleTips 3/10' waited 0 s: the panel still shows it"},
        {"expect Absent 3/10", "the step 'expect Absent 3/10' waited 0 s: no panel Absent is open"},
        {"expect-not Absent 3/10", "the step 'expect-not Absent 3/10' waited 0 s: no panel Absent is open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        static engine::Node* fixed = nullptr;
        WaitingPanels still;
        still.frames = &frames;
        still.panel = &fixed;
        DesktopHost::Options waiting;
        waiting.frames = 1000;
        waiting.waitTimeout = 0.2;
        waiting.panels = &still;
        waiting.steps = {c.step, "quit"};
        waiting.afterInit = [] {
            // Never added to the scene: these checks look at the tree the registry returns, so
            // unlike "wait-panel" they find their text without the panel being on the stage.
            fixed = engine::Node::create();
            fixed->retain();
            fixed->addChild(engine::LabelTTF::create("3/10", "", 20));
            return std::string();
        };
        waiting.beforeDestroy = [] {
            fixed->release();
            fixed = nullptr;
        };
        const DesktopHost::Outcome timedOut = DesktopHost(waiting).run();
        EXPECT_EQ("timeout", timedOut.reason);
        EXPECT_EQ(c.failure, timedOut.failure);
        EXPECT_LT(timedOut.frames, 20);
    }
}

// "tap" presses the button its caption names: the button holding the
// caption as its title (not a wider one laid over it), or the topmost one
// under a caption laid over its button; a caption over no button is touched
// at its centre instead; a caption not shown yet is waited for.
TEST_F(DesktopHostTest, ATapPressesTheButtonUnderItsCaption) {
    static int frames = 0;
    static engine::Node* panel = nullptr;
    static std::vector<std::string> pressed;
    frames = 0;
    panel = nullptr;
    pressed.clear();
    WaitingPanels panels;
    panels.frames = &frames;
    panels.panel = &panel;
    DesktopHost::Options options;
    options.frames = 400;
    // The last caption never shows, so the test always waits this long once; the captions that
    // come late need just a few frames.
    options.waitTimeout = 0.5;
    options.panels = &panels;
    options.setup = registerAll;
    options.steps = {"tap EnterBattleTips 领取", "tap EnterBattleTips 摇一摇", "tap EnterBattleTips 说明",
                     "tap EnterBattleTips 外面", "tap EnterBattleTips 稍后",   "quit"};
    options.afterInit = [] {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        panel = engine::Node::create();
        panel->retain();
        panel->setContentSize(engine::Size(640, 960));
        // Buttons are placed by their centres.
        const auto button = [](const char* name, float x, float y, float width, float height) {
            engine::ControlButton* made = engine::ControlButton::create();
            made->setContentSize(engine::Size(width, height));
            made->setPosition(x, y);
            made->addTargetWithActionForControlEvents(
                nullptr, [name](engine::Ref*, unsigned) { pressed.push_back(name); },
                engine::Control::TOUCH_UP_INSIDE);
            panel->addChild(made);
            return made;
        };
        // Covers x 350 to 450 and y 75 to 125 of the panel. Its title is a child placed at (50,
        // 25), the middle of the button, so the caption belongs to the button and is not merely
        // lying over it.
        engine::ControlButton* claim = button("claim", 400, 100, 100, 50);
        engine::LabelTTF* title = engine::LabelTTF::create("领取", "", 20);
        title->setPosition(50, 25);
        claim->addChild(title);
        // As large as the panel and added after the claim button, so it lies over it. A tap that
        // took the topmost button under the caption would press this one; the parent of the
        // caption has to win.
        button("cover", 320, 480, 640, 960);
        // Added after the cover, so it is on top where the two overlap, at x 50 to 150 and y 275
        // to 325. Its caption at (110, 305) is a child of the panel, so here the button is found
        // by the point alone.
        button("shake", 100, 300, 100, 50);
        engine::LabelTTF* caption = engine::LabelTTF::create("摇一摇", "", 20);
        caption->setPosition(110, 305);
        panel->addChild(caption);
        return std::string();
    };
    // On the stage from the first frame; at frame 6, a caption over the cover
    // alone and one outside every button.
    options.afterFrame = [] {
        ++frames;
        if (frames == 1) {
            engine::Director::getInstance()->getRunningScene()->addChild(panel);
        } else if (frames == 6) {
            engine::Node* holder = engine::Node::create();
            engine::LabelTTF* note = engine::LabelTTF::create("说明", "", 20);
            note->setPosition(320, 480);
            holder->addChild(note);
            engine::LabelTTF* outside = engine::LabelTTF::create("外面", "", 20);
            outside->setPosition(700, 1000);
            holder->addChild(outside);
            panel->addChild(holder);
        }
    };
    options.beforeDestroy = [] {
        panel->release();
        panel = nullptr;
    };
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_events.clear();
    }
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ("timeout", out.reason) << "no caption 稍后 ever shows";
    EXPECT_NE(std::string::npos, out.failure.find("tap EnterBattleTips 稍后")) << out.failure;
    // Three presses for four taps that were carried out: the caption outside gives a touch event
    // and no press, and the last tap never finds its caption.
    EXPECT_EQ((std::vector<std::string>{"claim", "shake", "cover"}), pressed);
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto touched = std::find_if(g_events.begin(), g_events.end(),
                                      [](const std::string& e) { return e.rfind("down 0 ", 0) == 0; });
    EXPECT_NE(g_events.end(), touched) << "the caption over no button was touched";
}

// "hold" puts a finger on the button under the caption through the
// control's own touch handling and lifts it after that many seconds of the
// run's clock: a long-touch button repeats its click while held (and adds
// none at the lift), a plain one is pressed once, at the lift; a caption
// with no button under it fails the run once the wait is over.
TEST_F(DesktopHostTest, AHoldKeepsAFingerOnTheButtonForItsSeconds) {
    static int frames = 0;
    static engine::Node* panel = nullptr;
    static std::vector<std::string> seen;
    frames = 0;
    panel = nullptr;
    seen.clear();
    WaitingPanels panels;
    panels.frames = &frames;
    panels.panel = &panel;
    DesktopHost::Options options;
    options.frames = 400;
    options.waitTimeout = 0.5;
    options.panels = &panels;
    options.steps = {"hold EnterBattleTips 升级 1", "hold EnterBattleTips 领取 0.5",
                     "hold EnterBattleTips 说明 2", "quit"};
    options.afterInit = [] {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        panel = engine::Node::create();
        panel->retain();
        panel->setContentSize(engine::Size(640, 960));
        // Registers for the finger going down and for its lift on the button, and puts the caption
        // in as the button's own title. Each entry begins with the count of finished frames, which
        // the checks below read back.
        const auto button = [](const char* name, const char* caption, float x, float y) {
            engine::ControlButton* made = engine::ControlButton::create();
            made->setContentSize(engine::Size(100, 50));
            made->setPosition(x, y);
            for (unsigned event : {engine::Control::TOUCH_DOWN, engine::Control::TOUCH_UP_INSIDE}) {
                made->addTargetWithActionForControlEvents(
                    nullptr,
                    [name](engine::Ref*, unsigned what) {
                        // One handler serves both events and tells them apart by the event it is
                        // given, so a repeated click of the long-touch button reads " up" just
                        // like the click at a lift.
                        seen.push_back(std::to_string(frames) + " " + name +
                                       (what == engine::Control::TOUCH_DOWN ? " down" : " up"));
                    },
                    event);
            }
            engine::LabelTTF* title = engine::LabelTTF::create(caption, "", 20);
            title->setPosition(50, 25);
            made->addChild(title);
            panel->addChild(made);
            return made;
        };
        button("level", "升级", 400, 100)->setLongTouchMode(true);
        button("claim", "领取", 100, 300);
        engine::LabelTTF* note = engine::LabelTTF::create("说明", "", 20);
        note->setPosition(320, 700);
        panel->addChild(note);
        return std::string();
    };
    options.afterFrame = [] {
        // The panel comes onto the stage after the first frame, so the first hold acts in the
        // second one and its event is stamped 1.
        if (++frames == 1) {
            engine::Director::getInstance()->getRunningScene()->addChild(panel);
        }
    };
    options.beforeDestroy = [] {
        panel->release();
        panel = nullptr;
    };
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ("timeout", out.reason) << "no button lies under 说明";
    EXPECT_EQ("the step 'hold EnterBattleTips 说明 2' waited 0 s: no button under \"说明\" took the finger",
              out.failure);
    // The level button goes down at frame 1, repeats from 0.8 s on (frame
    // 24 or 25) every 0.05 s until the finger lifts one second later (frame 31).
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ("1 level down", seen.front());
    // Takes off the first entry, the level button going down, and the last two, which belong to
    // the claim button. What is left must be the repeats; an extra click at the lift would be
    // counted among them.
    const std::vector<std::string> repeats(seen.begin() + 1, seen.end() - 2);
    // From 0.8 to 1 second there is room for about four repeats 0.05 seconds apart, and where they
    // fall between frames can shift this by one, hence 3 to 5.
    EXPECT_GE(repeats.size(), 3u);
    EXPECT_LE(repeats.size(), 5u);
    for (const std::string& each : repeats) {
        EXPECT_NE(std::string::npos, each.find(" level up")) << each;
        // stoi stops at the first character that is no digit, so "24 level up" gives frame 24.
        const int at = std::stoi(each);
        EXPECT_GE(at, 24) << each;
        EXPECT_LE(at, 31) << each;
    }
    // The claim button: down the frame after the lift, clicked once as the
    // finger lifts 0.5 s (15 frames) later.
    EXPECT_EQ((std::vector<std::string>{"32 claim down", "47 claim up"}),
              std::vector<std::string>(seen.end() - 2, seen.end()));
}

// A registry whose battle field puts tile (c, r) at frame pixel (100 c + 50, 1000 - 100 r), or
// has no field.
class FieldPanels : public WaitingPanels {
  public:
    // False means that there is no field on screen, and x and y are then left alone. The row
    // counts upwards while the pixels count downwards: tile (1, 2) is at (150, 800) and tile (3,
    // 2) at (350, 800).
    bool tileFrame(float column, float row, float* x, float* y) override {
        if (!field) {
            return false;
        }
        *x = 100 * column + 50;
        *y = 1000 - 100 * row;
        return true;
    }
    // Unit 501 stands on tile (1, 2).
    bool unitTile(uint32_t unit, float* column, float* row) override {
        // False for any unit but 501, and for that one too when there is no field. The host turns
        // it into its message about the missing unit.
        if (!field || unit != 501) {
            return false;
        }
        *column = 1;
        *row = 2;
        return true;
    }
    // Switches the field off for the failing case without needing another class.
    bool field = true;
};

// "drag-tiles" is a drag between the centres of two battle-field tiles, which
// the registry turns into frame pixels, and "drag-unit" one from the tile the
// unit stands on; without a field on screen, or the unit, each fails the run.
TEST_F(DesktopHostTest, ADragBetweenTilesIsADragBetweenTheirFramePoints) {
    static int frames = 0;
    frames = 0;
    static TouchLog finger;
    finger = TouchLog();
    finger.frames = &frames;
    FieldPanels panels;
    DesktopHost::Options options;
    options.frames = 100;
    options.panels = &panels;
    // From tile (1, 2) to tile (3, 2) in two moves. The frame points are (150, 800) and (350,
    // 800), so the first move is expected halfway, at (250, 800).
    options.steps = {"drag-tiles 1 2 3 2 2", "quit"};
    options.afterFrame = [] { ++frames; };
    options.afterInit = [] {
        engine::TouchDispatcher::getInstance()->addTargetedDelegate(&finger, 0, true);
        return std::string();
    };
    options.beforeDestroy = [] { engine::TouchDispatcher::getInstance()->removeDelegate(&finger); };
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ("quit", out.reason);
    const engine::Vec2 from = engine::TouchDispatcher::frameToDesign(150, 800);
    const engine::Vec2 mid = engine::TouchDispatcher::frameToDesign(250, 800);
    const engine::Vec2 to = engine::TouchDispatcher::frameToDesign(350, 800);
    auto at = [](int frame, const char* what, const engine::Vec2& p) {
        return std::to_string(frame) + " " + what + " " + std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(p.y));
    };
    EXPECT_EQ((std::vector<std::string>{at(0, "began", from), at(1, "moved", mid), at(2, "moved", to),
                                        at(3, "ended", to)}),
              finger.events);

    FieldPanels none;
    // The options of this run have no finger on the dispatcher, as the step has to fail before any
    // touch begins.
    none.field = false;
    DesktopHost::Options off;
    off.frames = 100;
    off.panels = &none;
    off.steps = {"drag-tiles 1 2 3 2 2", "quit"};
    const DesktopHost::Outcome failed = DesktopHost(off).run();
    EXPECT_EQ("panel", failed.reason);
    EXPECT_EQ("the step 'drag-tiles 1 2 3 2 2' failed: no battle field on screen", failed.failure);

    // The same static finger and counter serve a second drag, so both start again from zero.
    // beforeDestroy has taken the finger off the dispatcher, and the copied options put it on
    // again.
    frames = 0;
    finger = TouchLog();
    finger.frames = &frames;
    DesktopHost::Options unit = options;
    // Unit 501 stands on tile (1, 2), so this drag must give the same events as the one between
    // the tiles; from, mid and to are used again for that.
    unit.steps = {"drag-unit 501 3 2 2", "quit"};
    EXPECT_EQ("quit", DesktopHost(unit).run().reason);
    EXPECT_EQ((std::vector<std::string>{at(0, "began", from), at(1, "moved", mid), at(2, "moved", to),
                                        at(3, "ended", to)}),
              finger.events)
        << "the unit's drag starts on its tile";
    // Copied from the failing options but with the registry that has a field, so the one thing
    // missing is the unit, and the message has to say so.
    DesktopHost::Options stranger = off;
    stranger.panels = &panels;
    stranger.steps = {"drag-unit 777 3 2 2", "quit"};
    const DesktopHost::Outcome missing = DesktopHost(stranger).run();
    EXPECT_EQ("panel", missing.reason);
    EXPECT_EQ("the step 'drag-unit 777 3 2 2' failed: no unit 777 on the battle field", missing.failure);
}

// The main job's registry: a panel name it does not know fails the run with
// that name and the registry's own line.
TEST_F(DesktopHostTest, BinaryFailsAnOpenOfAPanelTheRegistryDoesNotKnow) {
    TempDir cwd;
    int status = -1;
    // The 20 seconds are a bound in case the failure does not end the run; the reason "(panel)" in
    // the output shows that it did.
    const std::string text =
        runBinaryIn(cwd.str(), {"--do", "open NoSuchPanel", "--seconds", "20", "--quiet"}, &status);
    EXPECT_EQ(1, status) << text;
    EXPECT_NE(std::string::npos,
              text.find("run failed: the step 'open NoSuchPanel' failed: no panel NoSuchPanel is registered "
                        "(the registry: "))
        << text;
    EXPECT_NE(std::string::npos, text.find("(panel)")) << text;
}

// A subject id typed as a name (bytes above 127) is refused by name, each byte
// going to the digit test as an unsigned char: the binary runs with the checked
// digit test preloaded, which ends it on a negative byte.
TEST_F(DesktopHostTest, BinaryRefusesASubjectIdWrittenInChinese) {
    TempDir cwd;
    // Options already set for the sanitizer must be kept, since setting the variable in the child
    // replaces the whole value. The new one is added behind them with a colon.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The preloaded library comes before the sanitizer's runtime in the list.
    const std::string asanOptions = std::string("ASAN_OPTIONS=") +
                                    (asan != nullptr ? std::string(asan) + ":" : "") +
                                    "verify_asan_link_order=0";
    // The second subject starts with digits, so reading "12" and ignoring the rest would accept
    // it; the whole word has to be refused and named in full.
    struct Case {
        const char* step;
        const char* refusal;
    } cases[] = {
        {"open HeroInfoPanel card=张飞", "card takes an id, not '张飞'"},
        {"open HeroInfoPanel card=12关", "card takes an id, not '12关'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        int status = -1;
        const std::string text =
            runBinaryIn(cwd.str(), {"--do", c.step, "--seconds", "20", "--quiet"}, &status,
                        {std::string("LD_PRELOAD=") + ZOV_CHECKED_CTYPE, asanOptions});
        EXPECT_EQ(1, status) << text;
        EXPECT_NE(std::string::npos, text.find(c.refusal)) << text;
        // Both signs are checked: the refusal shows that the step got as far as reading the id,
        // and the missing complaint that no negative value was passed to the digit test on the
        // way.
        EXPECT_EQ(std::string::npos, text.find("isdigit called with")) << text;
    }
}

// The real binary: started with no limit, it stops on SIGTERM and on SIGINT.
TEST_F(DesktopHostTest, BinaryShutsDownCleanlyOnASignal) {
    for (int sig : {SIGTERM, SIGINT}) {
        int out[2];
        ASSERT_EQ(0, pipe(out));
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            // Zero seconds means no limit, so the signal alone can end this run. The closing null
            // is cast because execl has a variable argument list, where a bare nullptr is not sure
            // to be passed as a char pointer.
            execl(ZOV_HOST_BINARY, ZOV_HOST_BINARY, "--seconds", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // Wait for the start line before signalling.
        char buf[4096];
        std::string text;
        while (text.find("started") == std::string::npos) {
            const ssize_t n = read(out[0], buf, sizeof buf);
            // A read of 0 or less means that the child is gone before it printed the line; the
            // test fails here instead of looping for ever.
            ASSERT_GT(n, 0);
            text.append(buf, static_cast<size_t>(n));
        }
        // Leaves the child a moment to get from its start line into its frames, so the signal
        // meets a running loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(pid, sig);
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) {
            text.append(buf, static_cast<size_t>(n));
        }
        close(out[0]);
        int status = 0;
        ASSERT_EQ(pid, waitpid(pid, &status, 0));
        // A process killed by the signal would not count as exited. Status 0 together with
        // "(signal)" shows that the host caught it and shut down the normal way.
        EXPECT_TRUE(WIFEXITED(status)) << sig;
        EXPECT_EQ(0, WEXITSTATUS(status)) << sig;
        EXPECT_NE(std::string::npos, text.find("(signal)")) << text;
    }
}

// Commands piped in at once all arrive, the last one included, after the
// writer has closed its end.
// Runs the host binary with --stdin, writes `commands` in one go, closes the
// pipe and returns what the host printed; `status` gets its wait status.
std::string runWithPipedCommands(const std::string& commands, int* status) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork";
        return {};
    }
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // The child must close its copy of the write end of its own input, or it would never see
        // the end of the commands after the parent has closed its side.
        close(in[1]);
        close(out[0]);
        execl(ZOV_HOST_BINARY, ZOV_HOST_BINARY, "--stdin", "--seconds", "20", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // Written in one go before any output is read, so the commands and the answers to them must
    // fit into the pipes; a much larger text could leave both sides waiting for each other. The
    // few kilobytes used here do fit.
    EXPECT_EQ(static_cast<ssize_t>(commands.size()), write(in[1], commands.data(), commands.size()));
    close(in[1]);
    char buf[4096];
    std::string text;
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) {
        text.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    // Passes on the raw wait status, unlike runBinaryIn, so callers have to use WIFEXITED and
    // WEXITSTATUS on it.
    EXPECT_EQ(pid, waitpid(pid, status, 0));
    return text;
}

TEST_F(DesktopHostTest, BinaryReadsEveryPipedCommand) {
    int status = 0;
    // The unknown command in the middle is reported and passed over: the "quit" behind it still
    // ends the run, with exit status 0.
    const std::string text = runWithPipedCommands("touch 10 20\nbogus\nquit\n", &status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_NE(std::string::npos, text.find("unknown command bogus")) << text;
    EXPECT_NE(std::string::npos, text.find("(quit)")) << text;
}

// A burst of input is spread over frames: the frames go on while it is read,
// and every line is still handled.
TEST_F(DesktopHostTest, BinarySpreadsABurstOfCommandsOverFrames) {
    std::string commands;
    // The lines are numbered, so finding the last one, bogus299, in the output shows that the
    // burst was handled to its end.
    for (int i = 0; i < 300; ++i) {
        commands += "bogus" + std::to_string(i) + "\n";
    }
    commands += "quit\n";
    int status = 0;
    const std::string text = runWithPipedCommands(commands, &status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(std::string::npos, text.find("unknown command bogus299")) << text;
    const size_t at = text.find("stopped after ");
    ASSERT_NE(std::string::npos, at) << text;
    // "stopped after " is 14 characters long, so atol starts at the frame count and stops at the
    // first character that is no digit. Four frames take at most 256 of the 300 lines, so the
    // "quit" behind them cannot be reached before four frames are done.
    EXPECT_GE(std::atol(text.c_str() + at + 14), 4) << text;  // 300 lines, at most 64 a frame
    EXPECT_NE(std::string::npos, text.find("(quit)")) << text;
}

// A line past the length limit is cut: its first part is one command and the
// rest of it is dropped, never run as a command of its own.
TEST_F(DesktopHostTest, BinaryDropsTheRestOfAnOverlongLine) {
    int status = 0;
    // "bogus" and 4091 letters make 4096 bytes, so the "quit" on the same line begins just past
    // the limit. If it ran as a command of its own, the run would end before the next line, and
    // "bogusafter" would not be reported.
    const std::string text =
        runWithPipedCommands("bogus" + std::string(4091, 'a') + "quit\nbogusafter\nquit\n", &status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(std::string::npos, text.find("unknown command bogusaaa")) << text;
    EXPECT_NE(std::string::npos, text.find("unknown command bogusafter")) << text;
    EXPECT_NE(std::string::npos, text.find("(quit)")) << text;
}

}  // namespace

// --- pictures of the screen ------------------------------------------------------------

namespace {

// A renderer that sets the frame size and shows one green layer over it.
void pictureInit(jni::JNIEnv*, jni::jclass, jni::jint w, jni::jint h) {
    // Sets the frame size itself, since a picture needs one to be drawn. The layer covers the left
    // half: at 64 by 48 it reaches to x 32, which leaves the clear colour to the right of it.
    engine::Director* director = engine::Director::getInstance();
    director->getOpenGLView()->setFrameSize(float(w), float(h));
    director->setAnimationInterval(1.0 / 30);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(10, 200, 30, 255), float(w) / 2, float(h)));
    director->runWithScene(scene);
}

DesktopHost::Options pictureOptions(const std::vector<std::string>& steps) {
    DesktopHost::Options options;
    options.frames = 200;
    options.width = 64;
    options.height = 48;
    options.steps = steps;
    options.setup = [](platform::FakeJvm& jvm) {
        jvm.registerNative(DesktopHost::kRendererClass, "nativeInit", reinterpret_cast<void*>(&pictureInit));
    };
    // Empty until a scene is running, so "scene Pic" waits for the scene the renderer sets up and
    // a picture is not taken before there is something to draw.
    options.sceneName = [] {
        return engine::Director::getInstance()->getRunningScene() != nullptr ? std::string("Pic")
                                                                             : std::string();
    };
    return options;
}

}  // namespace

// With a pictures folder every scene and open step leaves a picture named by
// its number and name, shot steps leave theirs, and the contact sheet lists
// them all in order.
TEST_F(DesktopHostTest, PicturesFollowTheStepsIntoTheFolderWithTheirContactSheet) {
    TempDir dir;
    FakePanels panels;
    DesktopHost::Options options =
        pictureOptions({"scene Pic", "shot first.png", "open MailPanel mail=5", "quit"});
    options.panels = &panels;
    options.shotsDir = dir.path() + "shots";
    const DesktopHost::Outcome out = DesktopHost(options).run();
    EXPECT_EQ("quit", out.reason);
    EXPECT_TRUE(out.failure.empty()) << out.failure;
    const std::string shots = dir.path() + "shots/";
    // The number is that of the step, not of the picture: "shot" is step 2 and keeps the name it
    // was given, so the next one is 003. The subject mail=5 does not go into the file name.
    EXPECT_EQ((std::vector<std::string>{shots + "001-scene-Pic.png", shots + "first.png",
                                        shots + "003-open-MailPanel.png"}),
              out.pictures);
    for (const std::string& path : out.pictures) {
        const std::string png = contents(path);
        engine::Image image;
        // Decodes the file with the engine's own reader, so the picture must be complete and
        // valid, not just there.
        ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()))
            << path;
        EXPECT_EQ(64u, image.getWidth());
        EXPECT_EQ(48u, image.getHeight());
        // x 10 is inside the layer, which ends at 32, and x 50 is outside it; two points are
        // enough to see that the picture is neither empty nor stretched.
        EXPECT_EQ(engine::Color4B(10, 200, 30, 255), image.getPixel(10, 24)) << "the layer, left half";
        EXPECT_EQ(engine::Color4B(0, 0, 0, 255), image.getPixel(50, 24)) << "the clear colour, right half";
    }
    const std::string sheet = contents(shots + "index.html");
    const size_t first = sheet.find("<img src=\"001-scene-Pic.png\"");
    const size_t second = sheet.find("<img src=\"first.png\"");
    const size_t third = sheet.find("<img src=\"003-open-MailPanel.png\"");
    ASSERT_NE(std::string::npos, first) << sheet;
    // Compares where the entries stand in the text, which gives their order without fixing the
    // markup around them.
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_NE(std::string::npos, sheet.find("<figcaption>3: open MailPanel mail=5</figcaption>")) << sheet;
    EXPECT_EQ(std::string::npos, sheet.find("<script")) << "plain HTML";
}

// Without a folder, only shot steps take pictures, into the working directory.
TEST_F(DesktopHostTest, WithoutAFolderOnlyShotStepsTakePictures) {
    TempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    // The host writes to the working directory of the process, which here is the test's own. It is
    // changed to the temporary folder for the run and set back before the checks, so later tests
    // are not affected.
    std::filesystem::current_path(dir.path());
    const DesktopHost::Outcome out =
        DesktopHost(pictureOptions({"scene Pic", "shot here.png", "quit"})).run();
    std::filesystem::current_path(before);
    EXPECT_TRUE(out.failure.empty()) << out.failure;
    EXPECT_EQ((std::vector<std::string>{"here.png"}), out.pictures);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "here.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "index.html"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "001-scene-Pic.png"));
}

// A picture that cannot be written fails the run with its name and why; a
// link planted under a picture's name is not followed.
TEST_F(DesktopHostTest, APictureThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    const std::string outside = dir.path() + "outside.txt";
    std::ofstream(outside) << "kept";
    std::filesystem::create_directories(dir.path() + "shots");
    // The link has the name the second step wants to write and leads to a file outside the folder.
    // Following it would replace the text "kept" there, which is checked after the run.
    std::filesystem::create_symlink(outside, dir.path() + "shots/linked.png");
    DesktopHost::Options options = pictureOptions({"scene Pic", "shot linked.png", "quit"});
    options.shotsDir = dir.path() + "shots";
    const DesktopHost::Outcome linked = DesktopHost(options).run();
    EXPECT_EQ("shot", linked.reason);
    // The message names the picture as well as the number and text of the step, so a long script
    // shows where it stopped.
    EXPECT_NE(std::string::npos,
              linked.failure.find("the picture linked.png (step 2: shot linked.png) was not written"))
        << linked.failure;
    EXPECT_EQ("kept", contents(outside));

    // No renderer: the frame has no size to draw.
    DesktopHost::Options bare;
    bare.frames = 50;
    bare.steps = {"shot none.png", "quit"};
    const DesktopHost::Outcome unsized = DesktopHost(bare).run();
    EXPECT_EQ("shot", unsized.reason);
    EXPECT_NE(std::string::npos, unsized.failure.find("no size")) << unsized.failure;
}

TEST_F(DesktopHostTest, TheContactSheetEscapesWhatTheStepsWrote) {
    // The captions hold each of the characters that mean something in HTML, and the second file
    // name those that mean something in an address: left as they are, '#' would start a fragment
    // and '?' a query, and the link would lead to another file.
    const std::string html = host::ScreenShots::sheet(
        {{"001-scene-_b_.png", "1: scene <b>&\"x'"}, {"a b#?.png", "2: shot a<script>alert(1)</script>"}});
    EXPECT_NE(std::string::npos, html.find("<figcaption>1: scene &lt;b&gt;&amp;&quot;x&#39;</figcaption>"))
        << html;
    EXPECT_NE(std::string::npos, html.find("alt=\"1: scene &lt;b&gt;&amp;&quot;x&#39;\"")) << html;
    EXPECT_NE(std::string::npos, html.find("href=\"a%20b%23%3F.png\"")) << html;
    EXPECT_EQ(std::string::npos, html.find("<script")) << html;
    EXPECT_EQ(std::string::npos, html.find("<b>")) << html;
    // Characters that could leave the folder or split the name become underscores, one for one:
    // the slash after Hero gives one, and the two dots and the slash at the end give three.
    EXPECT_EQ("012-open-Hero_Panel___.png", host::ScreenShots::fileFor(12, "open", "Hero/Panel../"));
    // The number is filled up to three digits so that names sort in the order of the steps, and a
    // longer one is not cut.
    EXPECT_EQ("1234-scene-Main.png", host::ScreenShots::fileFor(1234, "scene", "Main"));
}

// The labels' font is opened at start-up: the Debian one, or the one named;
// a font that cannot be opened draws no text and never fails the run.
TEST_F(DesktopHostTest, TheLabelsFontIsOpenedAtStartUp) {
    struct Case {
        std::string font;
        engine::TrueTypeFont::State want;
    };
    // An empty name stands for the default font, so this case needs that font on the machine. A
    // file that is missing must be told apart as UNUSABLE, not as a font never asked for.
    for (const Case& c : {Case{"", engine::TrueTypeFont::State::OPEN},
                          Case{"/nonexistent/none.ttc", engine::TrueTypeFont::State::UNUSABLE}}) {
        DesktopHost::Options options;
        options.frames = 2;
        options.font = c.font;
        // Starts as NONE, which is neither of the expected states, so a callback that was never
        // called fails the check as well.
        engine::TrueTypeFont::State seen = engine::TrueTypeFont::State::NONE;
        options.afterInit = [&seen] {
            seen = engine::TrueTypeFont::state();
            return std::string();
        };
        const DesktopHost::Outcome out = DesktopHost(options).run();
        EXPECT_EQ(c.want, seen) << c.font;
        EXPECT_TRUE(out.failure.empty()) << out.failure;
        // The state belongs to the whole process, so it must be back at NONE here, or the next
        // case would begin with the font of the one before.
        EXPECT_EQ(engine::TrueTypeFont::State::NONE, engine::TrueTypeFont::state()) << "closed at the end";
    }
    DesktopHost::Options options;
    std::string error;
    std::vector<const char*> args = {"h", "--font=/x/y.ttf", "--font-advance", "--shots", "pics"};
    ASSERT_TRUE(DesktopHost::parseArgs(int(args.size()), const_cast<char**>(args.data()), &options, &error))
        << error;
    EXPECT_EQ("/x/y.ttf", options.font);
    EXPECT_TRUE(options.fontAdvance);
    EXPECT_EQ("pics", options.shotsDir);
    // Empty values for both options, a value given to a flag, and an option at the end of the line
    // with its value missing. Each one gets fresh options and must be refused by itself.
    for (std::vector<const char*> bad : {std::vector<const char*>{"h", "--shots="},
                                         {"h", "--font="},
                                         {"h", "--font-advance=1"},
                                         {"h", "--shots"}}) {
        DesktopHost::Options refused;
        EXPECT_FALSE(
            DesktopHost::parseArgs(int(bad.size()), const_cast<char**>(bad.data()), &refused, &error))
            << bad[1];
    }
}
