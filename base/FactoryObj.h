#pragma once
#include <string>

namespace Zov {

// A factory of objects of one kind, chosen by its type name.
template <class T>
class FactoryObj {
  public:
    virtual ~FactoryObj() = default;
    virtual const std::string& getType() const = 0;
    virtual T* createInstance(const std::string& name) = 0;
    virtual void destroyInstance(T* object) = 0;
};

}  // namespace Zov
