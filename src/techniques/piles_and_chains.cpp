#include "techniques/piles_and_chains.h"
