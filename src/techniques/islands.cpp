#include "techniques/islands.h"
