#include "XMLParser.h"
