#include "techniques/box_line_reduction.h"
