#pragma once
// The sub-panel host: a box sizer that shows one named panel at a time,
// switches between panels and keeps a back history of the panels shown. The
// panels of the names it was given leave the registry when it leaves the
// scene. Main thread only.
#include <set>
#include <string>
#include <vector>

#include "CCBoxSizer.h"

class Panel;
class PanelMultiplex;
void onSwithPanelReady(Panel* leaving, Panel* arriving);

class PanelMultiplex : public CCBoxSizer {
  public:
    struct PanelHistoryData {
        std::string panelName;
        int param = 0;  // handed back to the switch on return; not read here
    };

    // Further names end with a null.
    static PanelMultiplex* create(int type, int align, const engine::Size& size, const char* first, ...);
    static PanelMultiplex* create(int type, int align, const engine::Size& size,
                                  const std::vector<std::string>& names);

    virtual bool initWithPanelname(const std::vector<std::string>& names);
    virtual bool initWithPanelname(const char* first, ...);

    void setPosition(const engine::Vec2& position) override { CCBoxSizer::setPosition(position); }
    void setContentSize(const engine::Size& size) override { CCBoxSizer::setContentSize(size); }
    void onExit() override;

    bool addPanel(const std::string& name);
    // Switches and, on success, records the entry in the history.
    Panel* switchToPanel(const std::string& name, int param);
    // The switch alone, without history; the panel is handed out.
    bool switchToPanel(const std::string& name, int param, Panel*& panel);
    void switchToPanelAndCleanHistory(const std::string& name, int param);
    bool goBack();
    void goForward() {}
    std::string getPrePanel() const;
    const std::string& getCurrentPanel() const { return _curPanel; }
    void addPanelToHisList(const std::string& name, int param);
    void cleanHistory();

    const std::vector<PanelHistoryData>& getHistory() const { return _history; }
    int getHistoryIndex() const { return _historyIndex; }
    const std::set<std::string>& getPanelNames() const { return _panelNames; }

  private:
    friend void onSwithPanelReady(Panel* leaving, Panel* arriving);

    std::set<std::string> _panelNames;
    std::string _curPanel;
    std::vector<PanelHistoryData> _history;
    int _historyIndex = -1;
};

// The deferred switch's completion: shows the arriving panel in the host the
// leaving one is still attached to.
void onSwithPanelReady(Panel* leaving, Panel* arriving);
