#pragma once
// Everything the program's windows use of the dialog framework.

#include "res/resource_ids.h"
#include "gui/framework/combo_box.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/dialog.h"
#include "gui/framework/framework_types.h"
#include "gui/framework/message_box.h"
#include "gui/framework/message_map.h"
#include "gui/framework/paint_dc.h"
#include "gui/framework/property_page.h"
#include "gui/framework/property_sheet.h"
#include "gui/framework/spin_button.h"
#include "gui/framework/static_ctrl.h"
#include "gui/framework/win_app.h"
#include "gui/framework/window_services.h"
#include "gui/framework/wnd.h"
