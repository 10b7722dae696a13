// The JSON state dump: a snapshot of the machine with a fixed key order and
// fixed formatting, for comparing runs and for test harnesses.
#pragma once

#include "runtime/context.h"

bool gb_context_write_state_json(GBContext* ctx, const char* path);
