#pragma once
#include "Archive.h"
#include "FactoryObj.h"

namespace Zov {

// Creates archives of one kind; destroying deletes them.
class ArchiveFactory : public FactoryObj<Archive> {
  public:
    void destroyInstance(Archive* archive) override { delete archive; }
};

}  // namespace Zov
