#pragma once
// Two small system panels no screen opens: `SystemWarning`, a message box
// with one text and a close button (tag 2), and `SystemTest`, an empty test
// panel with a close button (tag 1). Each carries its type name but has no
// node loader and no registry row; whoever shows one supplies a layout with
// the member "mInfo" (the warning) and the control callback "onBtnClick".
#include <string>

#include "CCBIPanel.h"

namespace engine {
class LabelTTF;
}

class SystemWarning : public CCBIPanel {
  public:
    static constexpr const char* msClassTypeName = "SystemWarning";
    static constexpr int kCloseTag = 2;
    static constexpr int kZOrder = -200;
    static constexpr float kX = 100.0f;

    std::string getTypeName() const override { return msClassTypeName; }
    bool _isKindOf(const std::string& typeName) const override {
        return typeName == msClassTypeName || CCBIPanel::_isKindOf(typeName);
    }
    ZOV_CREATE(SystemWarning)
    ~SystemWarning() override;

    // Set behind its siblings at x 100.
    void onCreate() override;
    // Sets the text when the layout has "mInfo".
    void setText(const std::string& text);
    void onBtnClick(engine::Ref* sender, unsigned event);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::LabelTTF* mInfo = nullptr;  // retained
};

class SystemTest : public CCBIPanel {
  public:
    static constexpr const char* msClassTypeName = "SystemTest";
    static constexpr int kCloseTag = 1;

    std::string getTypeName() const override { return msClassTypeName; }
    bool _isKindOf(const std::string& typeName) const override {
        return typeName == msClassTypeName || CCBIPanel::_isKindOf(typeName);
    }
    ZOV_CREATE(SystemTest)

    // Nothing, not even the base's.
    void onCreate() override {}
    void onBtnClick(engine::Ref* sender, unsigned event);

    bool onAssignCCBMemberVariable(engine::Ref*, const std::string&, engine::Node*) override { return false; }
    engine::MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const std::string&) override {
        return nullptr;
    }
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
};
