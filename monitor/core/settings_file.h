#pragma once

// The monitor's loaders read through the settings reader both programs share.
#include "common/settings_file.h"
