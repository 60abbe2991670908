#include "solver/two_digit_trial.h"
