// A picture of the screen (Director::drawFrame, what the desktop host's
// pictures cost): the frame of a 720 × 1280 window drawn into an image, set
// against a bare fill of an image of the same size (Image::initWithColor)
// in the same iterations (BenchRatio.h). The figure is the counter
// "picture/fill".
//
// BM_FramePicture_MainScreen_Ratio: the main screen "GameMainUi" as the
// launch shows it over the sample set (the registry's real panel, the sample
// tables, the design height the application picks for the window, the
// desktop's font open); goal at most 25× (the counter "ms" says it is under
// 20 ms). The frame index is not read, so the city's buildings and the
// screen's pictures have no frames: this is the clear and the walk.
// BM_FramePicture_Busy_Ratio, what the compositor costs when a screen is
// full: a background picture over the whole design area, twenty nine-slice
// panels and a hundred labels (Chinese and digits) of the font; it has the
// main screen's line, at most 25× (and under 20 ms).
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `picture/fill` (`BM_FramePicture_MainScreen_Ratio`): baseline a bare `Image::initWithColor` of
//   720 × 1280 pixels, against `Director::drawFrame` of the main screen "GameMainUi" as the launch
//   shows it over the sample set in a 720 × 1280 window, the font open (the counter `ms` is the
//   picture's own time: goal under 20 ms); goal ≤ 25; last run 1.07 (0.11 ms).
// - `picture/fill` (`BM_FramePicture_Busy_Ratio`): baseline the same fill, against a full screen of
//   the engine's nodes: a background picture over the whole design area, twenty nine-slice panels
//   and a hundred labels (Chinese and digits) of the font; goal ≤ 25 (the main screen's line: `ms`
//   under 20 ms); last run 20.5 (3.1 ms). Before the compositor's upright path, in the same build
//   tree on the same loaded machine (load average 15 on 15 cores), 147 (54 ms); earlier runs gave
//   79 to 95 (45 to 60 ms).
// - The director draws a picture of the screen only when asked (`bench_framepicture`); the frame
//   without one must stay as cheap as it was. `BM_GameFrame_Running` of this tree against the tree
//   before the pictures, both in Release, run alternately twelve times each on the loaded machine:
//   medians of 11.6 and 9.4 ppm, minima of 6.9 and 6.6 ppm, the two modes of the shared machine (7
//   and 12 ppm) on both sides, so no difference shows in the times. Counted instead (`valgrind
//   --tool=callgrind` over `Director::advance`, exact and unmoved by the load): 2,322 instructions
//   per running frame against 2,295 before (+1.2 %: the notification node's check and the colour
//   layers' draw asking for a target), and 414 against 411 per bare frame.
// - The sample's main screen is a root-only layout: its picture is the clear and the walk, so its
//   ratio is near 1 (1.6 to 1.9 in the runs below). The busy screen was about 25 ns a pixel, nearly
//   all of it the per-pixel sampling and blending in floats (`Compositor::drawQuad`: perf put 91 %
//   of the picture there). Before the default blend had its own path and bytes were turned into
//   channels by a table, it was 108 ms; the fill, then a byte at a time, took 3.5 ms and is now 0.1
//   ms.
// - The upright path (`drawUpright` in Compositor.cpp: no rotation or skew, no mask or program,
//   the default blend; the sprites, labels and nine-slice pieces of a screen) finds each column's
//   and row's texel once, tints by a table per texel byte, copies opaque untinted texels, skips
//   transparent ones, blends a run of the same texel over the same pixel once (stored whole: a
//   4-byte read of 4 byte stores had stalled it), and copies a row whose source row and underlying
//   bytes repeat the row before (a stretched picture). Each step's median of five in RelWithDebInfo:
//   54 ms (147) before; 7.8 ms (35) with the texel and tint look-ups; 5.1 ms (29) with the runs;
//   3.6 ms (21.7) with the repeated rows; 3.1 ms (20.5) with each column's texel offset found once.
//   Its bytes are the general path's (`CompositorTest` in tests/engine/test_FramePicture.cpp draws
//   200 quads both ways).
// - The main screen over the sample tables, as the launch reads them (before, without city_main,
//   the city met bad data and stopped before its buildings and side menu): 2.45 (0.18 ms), met.
//   The busy screen in the same run, on the quiet machine (load 1): 35.1 (3.3 ms), its goal
//   missed; three more runs gave 20.5, 19.7 and 26.2 (3.4 to 3.5 ms): the fill is near 0.1 ms,
//   so its own spread moves the ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BenchRatio.h"
#include "BenchTables.h"
#include "Config.h"
#include "EngineResources.h"
#include "GameCity.h"
#include "GuiManager.h"
#include "ShellUiServices.h"
#include "TableMgr.h"
#include "ZovGuiManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelTTF.h"
#include "engine/labels/TrueTypeFont.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace {

constexpr int kFrameW = 720;
constexpr int kFrameH = 1280;
constexpr double kInterval = 1.0 / 30.0;

config::Node readConfig(config::Doc& doc, const char* name) {
    if (std::string(name) == "zov.xml") {
        return nullptr;
    }
    std::string text;
    if (!engine::FileUtils::getInstance()->getContents(std::string("datas/config/") + name, &text) ||
        text.empty()) {
        return nullptr;
    }
    return config::parse_document(doc, text.data(), text.size());
}

// The window, the design resolution and the font as the desktop launch sets them.
struct Window {
    bool ok = false;
    Window() {
        engine::Director* director = engine::Director::getInstance();
        engine::GLView* view = director->getOpenGLView();
        view->setFrameSize(kFrameW, kFrameH);
        view->setDesignResolutionSize(AppDelegate::kDesignWidth,
                                      static_cast<float>(AppDelegate::designHeightFor(kFrameW, kFrameH)),
                                      engine::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(kInterval);
        ok = engine::TrueTypeFont::use(ZOV_FONT_FILE);
    }
};

// The main screen over the sample set.
struct MainScreen {
    bool ok = false;
    std::string refused;  // the sample tables the store refused
    MainScreen() {
        static Window window;
        char writable[] = "/tmp/zov_bench_framepicture.XXXXXX";
        if (!window.ok || mkdtemp(writable) == nullptr) {
            return;
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourcePath(ZOV_SAMPLE_ROOT);
        files->setWritablePath(std::string(writable) + "/");
        if (!EngineResources::install()) {
            return;
        }
        config::init(&readConfig);
        // The sample set's tables, as the launch reads them: the city on the
        // main screen builds its tier's buildings from city_main (without
        // its rows it reads bad data and ends the session).
        tbx::mgr* tables = tbx::mgr::instance();
        tables->setFileReader(tbx::mgr::plainFileReader(std::string(ZOV_SAMPLE_ROOT) + "/data"));
        tables->load();
        refused = ZovBench::refusedTables(*tables);
        app::installPanelRegistry();
        app::installAnimateNodes();
        GuiManager* registry = GuiManager::instance();
        registry->switchToScene("GameMainUi");
        engine::Director* director = engine::Director::getInstance();
        director->advance(kInterval * 3);
        engine::AutoreleasePool::getCurrent()->clear();
        // The city built whole: its side menu comes after its buildings, and
        // a city that met bad data stops before them.
        const GameCity* city = ZovGuiManager::getPanel<GameCity>();
        ok = registry->getCurSceneName() == "GameMainUi" && registry->getCurScenePanel() != nullptr &&
             director->getRunningScene() != nullptr && city != nullptr && city->getSideMenu() != nullptr;
    }
};

// A full screen of the engine's own nodes.
struct BusyScreen {
    bool ok = false;
    engine::Scene* scene = nullptr;  // retained
    BusyScreen() {
        static Window window;
        if (!window.ok) {
            return;
        }
        const engine::Size design = engine::Director::getInstance()->getWinSize();
        scene = engine::Scene::create();
        scene->retain();
        // A background of stripes over the whole design area.
        std::vector<unsigned char> pixels;
        const unsigned w = 64;
        const unsigned h = 64;
        for (unsigned y = 0; y < h; ++y) {
            for (unsigned x = 0; x < w; ++x) {
                pixels.insert(pixels.end(),
                              {static_cast<unsigned char>(x * 4), static_cast<unsigned char>(y * 4),
                               static_cast<unsigned char>((x + y) * 2), 255});
            }
        }
        auto* image = new engine::Image();
        image->initWithRawData(pixels.data(), w, h);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "bench-background");
        image->release();
        engine::Sprite* background = engine::Sprite::createWithTexture(texture);
        background->setAnchorPoint(engine::Vec2(0, 0));
        background->setScaleX(design.width / float(w));
        background->setScaleY(design.height / float(h));
        scene->addChild(background);
        for (int i = 0; i < 20; ++i) {
            engine::Scale9Sprite* panel = engine::Scale9Sprite::createWithSpriteFrame(
                engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(w), float(h)), false,
                                            engine::Vec2(), engine::Size(w, h)));
            panel->setPreferredSize(engine::Size(280, 100));
            panel->setPosition(float(160 + (i % 2) * 320), float(60 + (i / 2) * 105));
            panel->setOpacity(200);
            scene->addChild(panel);
        }
        for (int i = 0; i < 100; ++i) {
            engine::LabelTTF* label = engine::LabelTTF::create(
                i % 2 == 0 ? "进度:" + std::to_string(i) : std::to_string(i) + ".2K/5.0K", "Helvetica", 22);
            label->setColor(engine::Color3B(20, 20, 20));
            label->setPosition(float(80 + (i % 4) * 160), float(30 + (i / 4) * 44));
            scene->addChild(label);
        }
        ok = true;
    }
};

void pictureAgainstFill(benchmark::State& state, engine::Scene* show) {
    engine::Director* director = engine::Director::getInstance();
    if (show != nullptr) {
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(show);
        } else {
            director->replaceScene(show);
        }
        director->advance(kInterval);
    }
    engine::Image picture;
    engine::Image fill;
    double pictureSeconds = 0;
    ZovBench::timeRatio(
        state, "picture/fill",
        [&] {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(director->drawFrame(&picture));
            pictureSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [&] {
            benchmark::DoNotOptimize(fill.initWithColor(kFrameW, kFrameH, engine::Color4B(0, 0, 0, 255)));
        });
    state.counters["ms"] = pictureSeconds * 1e3 / static_cast<double>(state.iterations());
    if (picture.getWidth() != unsigned(kFrameW) || picture.getHeight() != unsigned(kFrameH)) {
        state.SkipWithError("the picture is not of the frame's size");
    }
}

void BM_FramePicture_MainScreen_Ratio(benchmark::State& state) {
    static MainScreen screen;
    if (!screen.refused.empty()) {
        state.SkipWithError(("the table store refuses " + screen.refused).c_str());
        return;
    }
    if (!screen.ok) {
        state.SkipWithError("the main screen or its city did not come up");
        return;
    }
    pictureAgainstFill(state, nullptr);
}
BENCHMARK(BM_FramePicture_MainScreen_Ratio)->Unit(benchmark::kMillisecond);

void BM_FramePicture_Busy_Ratio(benchmark::State& state) {
    static BusyScreen screen;
    if (!screen.ok) {
        state.SkipWithError("the font did not open");
        return;
    }
    pictureAgainstFill(state, screen.scene);
}
BENCHMARK(BM_FramePicture_Busy_Ratio)->Unit(benchmark::kMillisecond);

}  // namespace
