#include "StringUtil.h"
