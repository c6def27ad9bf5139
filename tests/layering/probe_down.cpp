// Built with the serial layer's include roots: its own headers and the platform's are there.
#include "platform/comm_api.h"
#include "serial/serial_port.h"
