#pragma once

#include "monitor/link/protocols/protocol.h"
