#pragma once
// The rename dialog. Least form: the name in its edit box and the server's
// verdict on the chosen name; its layout, buttons and request grow with the
// main screen.
#include <string>

#include "CCBIPanel.h"

class CreateName : public CCBIPanel {
    ZOV_PANEL(CreateName, CCBIPanel)

  public:
    // Puts a suggested name into the edit box; null leaves it empty.
    void randomName(const char* name);
    const std::string& getEditName() const { return _editName; }

    // The server's answer to the chosen name: 1 accepted; 2 and 3 the
    // error-code toasts 18003 and 18004; 4 "含有非法字符"; any other value
    // "未知错误%d" with the value.
    void checkBack(int result);
    bool isAccepted() const { return _accepted; }

  private:
    std::string _editName;
    bool _accepted = false;
};
