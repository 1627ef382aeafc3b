#pragma once
// Items of a Menu. A plain item only calls its handler; MenuItemSprite shows
// one of its normal, selected and disabled images (children it owns), and
// MenuItemImage builds those images from files or sprite frames.
#include <string>

#include "engine/nodes/Node.h"
#include "engine/ui/UiHandlers.h"

namespace engine {

class MenuItem : public Node {
  public:
    bool hasOpacity() const override { return true; }
    static MenuItem* create(MenuHandler handler = MenuHandler());
    bool init() override;

    // Calls the handler with the item as sender, when enabled.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setHandler(MenuHandler handler) { m_handler = std::move(handler); }
    bool hasHandler() const { return static_cast<bool>(m_handler); }

  protected:
    MenuItem() = default;

  private:
    MenuHandler m_handler;
    bool m_selected = false;
    bool m_enabled = true;
};

class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  MenuHandler handler = MenuHandler());
    // Each replaces the previous image (removed from the item); the content
    // size follows the normal image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;
    void updateImages();

  private:
    void replace(Node** slot, Node* image);

    Node* m_normal = nullptr;  // children
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create();
    // Image files; an empty or unreadable name leaves that image out.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = std::string(),
                                 MenuHandler handler = MenuHandler());

  protected:
    MenuItemImage() = default;
};

}  // namespace engine
