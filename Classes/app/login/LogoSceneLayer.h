#pragma once
// The start-up scene's panel ("LoginScene"): the splash picture and the
// version, the resource update driven through the update-download service
// (polled once a second), the question before a large download, the forced
// application update, then the XML configuration, the check of the installed
// version against the required one, the game-design tables and the scripts'
// start, and finally the switch to the login screen ("EnterGame"). The Java
// side may take the update over and report its progress (`updateInfo`).
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "ConfigReader.h"
#include "HttpDownloadService.h"

class ZovProcessBar;

class LogoSceneLayer : public CCBIPanel {
    ZOV_PANEL(LogoSceneLayer, CCBIPanel)

  public:
    // Load states.
    static constexpr int LOAD_PREPARING = 0;
    static constexpr int LOAD_LOADED = 1;
    static constexpr int LOAD_UPDATE_DONE = 3;  // update finished or handed to Java
    static constexpr float kPollSeconds = 1.0f;
    static constexpr const char* kSplash = "images/Default-568h@2x.png";

    // What the screen asks of the update download: the real service unless
    // another is installed (tests script one).
    class Updater {
      public:
        virtual ~Updater() = default;
        virtual void redownloadZovxml();
        virtual Zov::DownloadingState getDownloadingState();
        virtual bool isMustDataDone();
        virtual void pauseDownloadThread();
        virtual void wakeupDownloadThread();
        virtual void stopDownloadThread();
        // The player accepted the download (or there is nothing to ask about).
        virtual void confirmDownload();
    };
    // Null puts the real service back.
    static void setUpdater(Updater* updater);

    struct UpdateReport {
        int state = 0;
        std::string text;
    };

    ~LogoSceneLayer() override;

    // --- the platform bridge's side (static: the screen may be closed) -------
    static bool isOpen();
    static void setOpen(bool open);
    // The Java update's report: acted on by the open screen and kept in order.
    static void updateInfo(int state, const std::string& text);
    static std::vector<UpdateReport> takeUpdateReports();
    // Keeps the address; the open screen opens it 1.0 s later.
    static void showLocationUrl(const std::string& url);
    static std::string takeLocationUrl();
    // The screen on the running scene, or null.
    static LogoSceneLayer* current();

    // --- panel -----------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                       const std::string& selectorName) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch* touch) override;

    void poll(float dt);
    // True when the game data was loaded.
    bool loadData();
    void initData();
    void jumpToLogin(float dt);
    void onUpdateInfo(int state, const std::string& text);
    void buttonCallback(engine::Ref* sender, unsigned event);
    void forceUpdate(engine::Ref* sender, unsigned event);
    void onBtnClick(engine::Ref* sender, unsigned event);

    // The readers handed to the configuration and the table store.
    static config::Node load_xmlconfig(config::Doc& doc, const char* fileName);
    static void load_tbx(const std::string& fileName, unsigned char*& bytes, int& length);
    // "%0.1fM" above 1,000,000 bytes, else "%0.1fK", at least 0.1K.
    static std::string getStrWithNum(uint64_t bytes);
    static void toQuitGame();
    // The Java progress text "PERCENT:DONE/TOTAL": false (nothing read) when
    // it is not of that form; the percentage must start with a whole number
    // of at most 100 ("45" or "45.5"), the sizes must be decimal and fit.
    static bool parseProgress(const std::string& text, std::string* percent, bool* hasSizes, uint64_t* done,
                              uint64_t* total);

    int getLoadState() const { return _loadState; }
    bool isJavaUpdate() const { return _javaUpdate; }
    bool isPolling() const;
    engine::Node* getSplash() const { return _splash; }
    ZovProcessBar* getProgressBar() const { return _progressBar; }
    engine::Node* member(const std::string& name) const;

  private:
    void removeSplash(float dt);
    void openLocationUrl(float dt);
    void initDataAndJump(float dt);
    void stopPolling();
    void setBar(int value, float duration);
    void setText(const char* member, const std::string& text);
    void setShown(const char* member, bool shown);

    struct Bound {
        std::string name;
        engine::Node* node;  // retained
    };
    std::vector<Bound> _members;
    ZovProcessBar* _progressBar = nullptr;  // one of _members
    engine::Node* _splash = nullptr;        // a child; null once removed
    int _loadState = LOAD_PREPARING;
    bool _javaUpdate = false;
    std::string _locationUrl;
    static int s_dots;  // the download animation's dots, shared by every screen
};
