#pragma once
// Everything the program's windows use of the dialog framework.

#include "res/resource_ids.h"
#include "ui/framework/data_exchange.h"
#include "ui/framework/dialog.h"
#include "ui/framework/framework_types.h"
#include "ui/framework/message_box.h"
#include "ui/framework/message_map.h"
#include "ui/framework/paint_dc.h"
#include "ui/framework/property_page.h"
#include "ui/framework/property_sheet.h"
#include "ui/framework/spin_button.h"
#include "ui/framework/win_app.h"
#include "ui/framework/wnd.h"
