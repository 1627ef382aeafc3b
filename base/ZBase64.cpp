#include "ZBase64.h"
