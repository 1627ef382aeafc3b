#include "MemStream.h"
