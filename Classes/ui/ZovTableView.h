#pragma once
// A table view that lays its cells out in several columns (several rows when
// it scrolls sideways), the count derived from the view and the cell size on
// every content update, with an optional proportional scroll bar on its
// content. Its index and offset functions are plain arithmetic: the engine
// calls them on every scroll to decide which cells to make and recycle.
#include <string>

#include "TypeLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/UiHandlers.h"

namespace engine {
class Scale9Sprite;
}

class ZovTableView : public engine::TableView {
  public:
    static constexpr const char* msClassTypeName = "ZovTableView";
    static constexpr int kBarThumbTag = 100;

    // The node loader's form: a default-sized table without a data source,
    // which the layout's owner supplies later.
    static ZovTableView* create();
    static ZovTableView* create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize);
    ~ZovTableView() override;

    // Lasts until the next content update derives the count again (except in
    // direction both, where it stays).
    void setColCount(unsigned count);
    unsigned getColCount() const { return _colCount; }
    // A missing picture leaves that part of the bar absent.
    virtual void initbar(const std::string& thumbPicture, const std::string& trackPicture);
    void showSliderBar(bool show);
    // Top-down vertical tables only: puts the cell at the index at the view's
    // bottom edge (the whole list at the top when it is shorter than the view).
    void scrollToIndex(int index);
    template <class T>
    void setMoveCallBack(T* target, void (T::*method)(engine::Ref*)) {
        _moveTarget = target;
        _moveCallBack = engine::menuHandler(target, method);
    }

    engine::Scale9Sprite* getBarThumb() const { return _barThumb; }
    engine::Scale9Sprite* getBarTrack() const { return _barTrack; }

    void ccTouchMoved(engine::Touch* touch) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    class Loader : public TypeLoader {
      public:
        std::string getClassTypename() const override { return msClassTypeName; }

      protected:
        engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
            return ZovTableView::create();
        }
    };

  protected:
    ZovTableView() = default;

    engine::Vec2 _offsetFromIndex(unsigned idx) override;
    int _indexFromOffset(engine::Vec2 offset) override;
    void _updateContentSize() override;

  private:
    engine::Size cellSize();
    void placeBar();

    unsigned _colCount = 1;
    engine::Scale9Sprite* _barThumb = nullptr;  // retained
    engine::Scale9Sprite* _barTrack = nullptr;  // retained
    engine::Ref* _moveTarget = nullptr;         // not owned
    engine::MenuHandler _moveCallBack;
};
