#include "techniques/pointing_pairs.h"
