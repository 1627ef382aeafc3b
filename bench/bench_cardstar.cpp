// The general-star overview on a star push against the overview's sort alone.
//
// Subject: the general-star page on screen on its hero overview (layouts
// "TujianJX", "TJCardStarAdjust", "TujianJXCell", "TujianBuffCell") with 300
// heroes of three stars each in the catalogue; a star push
// (HandBookManager::updateResponseCardStar, new stars for every hero) makes
// the page re-sort its heroes and redraw the list and the category row.
// Baseline: std::sort of the same 300 heroes with
// HandBookManager::sortForCardCell over the same records. The counter
// "push/sort" of BM_CardStarPush_Ratio; goal: at most 3x. Before timing the
// list is checked to show 300 heroes and a push to re-sort them. The pictures
// are in the frame cache, so no missing-picture toast is timed.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `push/sort` (`BM_CardStarPush_Ratio`): baseline `std::sort` of the same 300 heroes with
//   `HandBookManager::sortForCardCell` over the same records, against a star push
//   (`updateResponseCardStar`, every hero's stars changed) with the general-star page on screen on
//   its hero overview ("TujianJX", "TJCardStarAdjust", "TujianJXCell", "TujianBuffCell"; 300 heroes
//   × 3 stars, three categories): the overview re-sorted, its list and the category row reloaded
//   (checked before timing: 300 heroes shown, a push re-sorts and redraws them; the pictures in the
//   frame cache); goal ≤ 3; last run 2.02 (1.96 to 2.08, median of five, Release, at load 17).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "BenchTables.h"
#include "CardStarAdjust.h"
#include "CardStarBtn.h"
#include "CardStarCell.h"
#include "CardStarPage.h"
#include "GuiManager.h"
#include "HandBookManager.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "jiangxingdata.pb.h"
#include "jiangxingtype.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

constexpr int kHeroes = 300;
constexpr int kFirstHero = 1000;
constexpr int kCategories = 3;

// Two star states alternate, so every push changes the order.
card::ResponseCardStar starRecords(unsigned seed) {
    std::mt19937 random(seed);
    card::ResponseCardStar message;
    for (int i = 0; i < kHeroes; ++i) {
        card::CardStar* record = message.add_card_star();
        record->set_card_id(static_cast<uint32_t>(kFirstHero + i));
        record->set_card_star(random() % 4);
        record->set_card_have(random() % 2);
        record->set_card_new(random() % 5 == 0 ? 1 : 0);
    }
    return message;
}

bool loadTables(benchmark::State& state) {
    pb::jiangxingdata stars;
    pb::unitdata heroes;
    for (int i = 0; i < kHeroes; ++i) {
        const uint32_t hero = static_cast<uint32_t>(kFirstHero + i);
        pb::unitdata_data* unit = heroes.add_datas();
        unit->set_tbxid(hero), unit->set_id(hero), unit->set_quality(1 + hero % 5),
            unit->set_artres("hero" + std::to_string(hero)), unit->set_levelexpplan(1),
            unit->set_hirereturnitems("1-2");
        for (int k = 1; k <= 3; ++k) {
            pb::jiangxingdata_data* row = stars.add_datas();
            const uint32_t id = hero * 10 + static_cast<uint32_t>(k);
            row->set_tbxid(id), row->set_id(id), row->set_unitid(hero),
                row->set_type(static_cast<uint32_t>(k));
            row->set_dec("攻击+" + std::to_string(k) + "%");
        }
    }
    pb::jiangxingtype types;
    pb::unitquality frames;
    for (uint32_t id = 1; id <= 5; ++id) {
        pb::unitquality_quality* row = frames.add_datas();
        row->set_tbxid(id), row->set_frame("q_" + std::to_string(id) + ".png");
        if (id <= kCategories) {
            pb::jiangxingtype_type* type = types.add_datas();
            type->set_tbxid(id), type->set_icon("jx_" + std::to_string(id) + ".png");
        }
    }
    if (!ZovBench::loadCompleteTable(state, tbx::jiangxingdata(), stars) ||
        !ZovBench::loadCompleteTable(state, tbx::unitdata(), heroes) ||
        !ZovBench::loadCompleteTable(state, tbx::jiangxingtype(), types) ||
        !ZovBench::loadCompleteTable(state, tbx::unitquality(), frames)) {
        return false;
    }
    auto* image = new engine::Image();
    const unsigned char rgba[16] = {};
    if (!image->initWithRawData(rgba, 2, 2)) {
        image->release();
        return false;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    std::vector<std::string> names;
    for (uint32_t id = 1; id <= 5; ++id) {
        names.push_back("q_" + std::to_string(id) + ".png");
        names.push_back("jx_" + std::to_string(id) + ".png");
    }
    for (int i = 0; i < kHeroes; ++i) {
        names.push_back("hero" + std::to_string(kFirstHero + i) + ".png");
    }
    for (const std::string& name : names) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                        engine::Size(2, 2)),
            name);
    }
    return true;
}

void BM_CardStarPush_Ratio(benchmark::State& state) {
    engine::Director::getInstance();
    engine::FileUtils::getInstance()->addSearchPath(ZOV_LAYOUT_ROOT);
    GuiManager* registry = GuiManager::instance();
    registry->init();
    registry->registCreator(CardStarPage::msClassTypeName, new CardStarPage::Loader(), "TujianJX", "");
    registry->registCreator(CardStarAdjust::msClassTypeName, new CardStarAdjust::Loader(), "TJCardStarAdjust",
                            "");
    registry->registCreator(CardStarCell::msClassTypeName, new CardStarCell::Loader(), "TujianJXCell", "");
    registry->registCreator(CardStarBtn::msClassTypeName, new CardStarBtn::Loader(), "TujianBuffCell", "");
    auto finish = [] {
        engine::AutoreleasePool::getCurrent()->clear();
        HandBookManager::destroy();
        GuiManager::destroy();
    };
    if (!loadTables(state)) {
        state.SkipWithError("the 300 heroes' stars do not load");
        finish();
        return;
    }
    HandBookManager::destroy();
    HandBookManager* book = HandBookManager::instance();
    book->setCardStarIndex(-1);
    const card::ResponseCardStar pushes[2] = {starRecords(7), starRecords(8)};
    book->updateResponseCardStar(pushes[0]);
    CardStarPage* page = GuiManager::createPanelOnly<CardStarPage>();
    if (page == nullptr) {
        state.SkipWithError("the general-star page is not built from its layout");
        finish();
        return;
    }
    page->retain();
    auto release = [page] {
        page->onExit();
        page->release();
    };
    page->onEnter();
    page->updateBaseInfo();
    CardStarAdjust* overview = page->getOverview();
    if (overview == nullptr || overview->getTableView() == nullptr ||
        overview->numberOfCellsInTableView(overview->getTableView()) != kHeroes ||
        page->numberOfCellsInTableView(page->getTableView()) != kCategories) {
        state.SkipWithError("the overview does not show the 300 heroes");
        release();
        finish();
        return;
    }
    const std::vector<int> first = book->getStarUnitIds();
    book->updateResponseCardStar(pushes[1]);
    if (book->getStarUnitIds() == first) {
        state.SkipWithError("a push does not re-sort the overview");
        release();
        finish();
        return;
    }
    const int reloads = overview->getReloads();
    book->updateResponseCardStar(pushes[0]);
    if (overview->getReloads() != reloads + 1) {
        state.SkipWithError("a push does not redraw the overview");
        release();
        finish();
        return;
    }
    engine::AutoreleasePool::getCurrent()->clear();
    // The baseline sorts the same heroes over the same records, from the
    // order the subject starts from.
    size_t push = 0;
    std::vector<int> ids;
    ZovBench::timeRatio(
        state, "push/sort",
        [&] {
            push ^= 1;
            book->updateResponseCardStar(pushes[push]);
        },
        [&] {
            ids = first;
            std::sort(ids.begin(), ids.end(), HandBookManager::sortForCardCell);
            benchmark::DoNotOptimize(ids.data());
        });
    release();
    finish();
}
BENCHMARK(BM_CardStarPush_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
