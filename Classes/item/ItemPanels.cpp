#include "ItemPanels.h"
