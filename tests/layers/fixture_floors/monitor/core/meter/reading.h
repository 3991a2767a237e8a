#pragma once

#include "monitor/core/presentation/grid.h"
