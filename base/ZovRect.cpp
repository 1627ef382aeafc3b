#include "ZovRect.h"
