#include "app/headless_runner.h"
