#pragma once
// Numbered game events raised in the scripts. Least form: the events the game
// data raises; the full event table grows with the scripting layer.
class LuaHandleMsg {
  public:
    enum Event {
        kTaxOver = 23,  // every resident levied: calls the script function "taxOver"
    };
    // Raises the event; an event without a script function does nothing.
    static void executeLuaScript(int event);
};
