#include "SystemUtil.h"
