#pragma once

#include "monitor/link/protocols/pc_link.h"
