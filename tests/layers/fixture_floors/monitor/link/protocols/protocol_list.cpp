#include "monitor/link/protocols/pc_link.h"
#include "monitor/link/protocols/protocol.h"
