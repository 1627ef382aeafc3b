#pragma once
// One paragraph of a rich text (CCMediaText, its parent): the pieces of its
// markup laid out in rows of the text's width. A row fills from x 0; a piece
// that would pass the width starts the next row; a finished row is aligned
// by the text's alignment and its pieces centred in its height. The first
// row's top is y 0, later rows go down (negative y), so the paragraph hangs
// from its origin; its content size is its widest row by all its rows.
//
// Text is cut into pieces a whole UTF-8 character at a time (a stray byte is
// one character) and measured with the engine's text metric, the sum of the
// characters' widths, as a label of the piece would measure it.
#include <libxml/tree.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/nodes/Node.h"

class CCMediaText;

namespace Zov {
class XMLParser;
}
namespace engine {
class Scale9Sprite;
}

class CCMediaParagraph : public engine::Node {
  public:
    // What a button or link reports, under its node tag.
    struct EventNodeData {
        int type = 0;
        std::string tag;
        uint64_t data = 0;
    };

    // A paragraph whose text elements place at most rowLimit pieces each
    // (0 or less: no limit).
    static CCMediaParagraph* create(int rowLimit = 0);

    // Lays the markup out after what is there. The text form parses it as
    // the children of one root element (malformed markup places nothing);
    // noWrap lets a text run past the width.
    void pareseScript(const std::string& markup, bool noWrap);
    void pareseScript(const Zov::XMLParser& parser, xmlNodePtr element, bool noWrap);

    // A piece: on a new row first when it would pass the width.
    void addNode(engine::Node* node);
    // A piece at the end of the row.
    void append(engine::Node* node);
    bool isNeedNewRow(engine::Node* node) const;
    // Finishes the row and starts the next one below it.
    void addRow();
    // addRow, an empty row taking the line height.
    void newRow();
    // Aligns the pieces of the current row.
    void format();
    void done() { format(); }
    void layOut() {}
    void setMaxRow(int rowLimit) { _rowLimit = rowLimit; }
    int getMaxRow() const { return _rowLimit; }

    void enableStrokeColor(const engine::Color3B& color, int width);
    void disableStorkeColor();

    CCMediaText* getParentMedia() const;
    // What the button with that node tag reports (a default entry when none).
    EventNodeData eventFor(int buttonTag) const;
    size_t getEventCount() const { return _events.size(); }
    // A button was pressed: its entry goes to the text's listener.
    void onButtonClick(engine::Ref* sender, unsigned event);

    int getRowX() const { return _x; }
    int getRowY() const { return _y; }
    int getRowHeight() const { return _rowHeight; }

    // Its own and every child's.
    void setOpacity(uint8_t opacity) override;
    bool hasOpacity() const override { return true; }

    // A nine-slice background from the sprite frame of that name, else from
    // the image file; null when there is neither.
    static engine::Scale9Sprite* makeBackground(const std::string& name);

  protected:
    CCMediaParagraph() = default;

  private:
    void addText(const Zov::XMLParser& parser, xmlNodePtr element, bool noWrap);
    void addImage(const Zov::XMLParser& parser, xmlNodePtr element);
    void addButton(const Zov::XMLParser& parser, xmlNodePtr element, int type);
    // The element's "color", else the text's default colour.
    uint32_t colorOf(const Zov::XMLParser& parser, xmlNodePtr element) const;
    float mediaWidth() const;

    std::map<int, EventNodeData> _events;
    int _x = 0;
    int _maxRowWidth = 0;
    int _rowHeight = 0;
    int _y = 0;
    int _rowLimit = 0;
    std::vector<engine::Node*> _currentRow;  // children of this paragraph
    engine::Color3B _strokeColor{0, 0, 0};
    bool _strokeEnabled = false;
    int _strokeWidth = 2;
};
