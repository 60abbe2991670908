#include "techniques/piles.h"
