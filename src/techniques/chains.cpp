#include "techniques/chains.h"
