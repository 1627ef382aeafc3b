#include "VarType.h"
