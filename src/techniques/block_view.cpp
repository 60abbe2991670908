#include "techniques/block_view.h"
