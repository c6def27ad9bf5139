// Built with the serial layer's include roots: the core layer above it cannot be named.
#include "core/profile.h"
