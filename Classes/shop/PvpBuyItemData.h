#pragma once
// One goods entry of the shop on show: its shopmain row, the count one
// purchase gives, the server's instance id that a buy names, and whether
// the player already bought it.
#include <cstdint>

class PvpBuyItemData final {
  public:
    PvpBuyItemData() = default;
    PvpBuyItemData(bool hasSold, int shopId, int num, uint64_t itemId)
        : _hasSold(hasSold), _shopId(shopId), _num(num), _itemId(itemId) {}
    virtual ~PvpBuyItemData() = default;
    PvpBuyItemData(const PvpBuyItemData&) = default;
    PvpBuyItemData& operator=(const PvpBuyItemData&) = default;

    virtual bool getHasSold() const { return _hasSold; }
    virtual void setHasSold(bool sold) { _hasSold = sold; }
    virtual int getShopId() const { return _shopId; }
    virtual void setShopId(int id) { _shopId = id; }
    virtual int getNum() const { return _num; }
    virtual void setNum(int num) { _num = num; }
    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(uint64_t id) { _itemId = id; }

  private:
    bool _hasSold = false;
    int _shopId = 0;
    int _num = 0;
    uint64_t _itemId = 0;
};
