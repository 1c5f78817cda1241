/*
 * Defines the shared globals by expanding the state table, one per row.
 */
#include "state/globals.h"

#define KORDO_DEFINE_GLOBAL(type, name, dims, initial, key, load, low, high, meaning) \
    type name dims = initial;
KORDO_STATE_TABLE(KORDO_DEFINE_GLOBAL)
#undef KORDO_DEFINE_GLOBAL
