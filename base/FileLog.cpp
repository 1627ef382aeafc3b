#include "FileLog.h"
