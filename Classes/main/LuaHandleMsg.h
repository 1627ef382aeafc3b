#pragma once
// Numbered game events raised in the scripts. Least form: the events the game
// data raises; the full event table grows with the scripting layer.
class LuaHandleMsg {
  public:
    enum Event {
        kTaxOver = 23,  // every resident levied: calls the script function "taxOver"
        // Touches on a screen a tutorial guide layer masks, with x and y:
        kClickMaskOtherPlace = 25,  // inside the guide layer: "clickMaskOtherPlace"
        kMaskEventBegin = 29,       // began outside it: "maskEventBegin"
        kMaskEventMove = 30,        // moved: "maskEventMove"
        kMaskEventEnd = 31,         // ended: "maskEventEnd"
        kLevelVictoryMessage = 50,  // a stage battle was won, with its stage: "levelVictoryMessage"
    };
    // Raises the event; an event without a script function does nothing.
    static void executeLuaScript(int event);
    // Raises a touch event with its location; answers the script's integer
    // result, 0 when there is none (or for another event).
    static int executeLuaScript(int event, int x, int y);
    // Raises an event with one integer value (a stage id); an event without a
    // script function does nothing.
    static void executeLuaScript(int event, int value);
};
