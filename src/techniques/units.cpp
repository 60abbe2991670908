#include "techniques/units.h"
