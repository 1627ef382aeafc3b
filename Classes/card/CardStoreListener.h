#pragma once
// What the card and line-up stores ask of the screens above them: the toasts
// of a card's stat rises and of a refused level-up, and the money tree when a
// level-up finds the coins short. The stores sit below the screens, so they hold one
// listener whose base methods do nothing; the shell implements it (its
// `showmsg` queues the toast with `notifymanager::showmsg`) and installs it
// at start-up; tests install a recorder. Main thread only.
class CardStoreListener {
  public:
    virtual ~CardStoreListener() = default;

    // Queues a toast of a notify type after a delay in seconds.
    virtual void showmsg(const char* /*text*/, int /*type*/, float /*delay*/) {}
    // Queues the error table's text of a code.
    virtual void showMsgErrorCode(int /*code*/, int /*type*/) {}
    // A level-up found the coins short: an open hero details panel shows the
    // money tree over itself, once however often asked. True when that panel
    // is open (the store then toasts nothing).
    virtual bool offerMoneyTree() { return false; }
};

// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
CardStoreListener& cardStoreListener();
void setCardStoreListener(CardStoreListener* listener);
