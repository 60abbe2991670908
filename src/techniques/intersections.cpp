#include "techniques/intersections.h"
