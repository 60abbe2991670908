#include "techniques/used_digit_elimination.h"
