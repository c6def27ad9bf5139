#include "gui/framework/framework_types.h"

int GetSystemMetrics(int nIndex)
{
    // The big icon is the 32 x 32 image of an icon resource.
    constexpr int kIconSize = 32;
    return nIndex == SM_CXICON || nIndex == SM_CYICON ? kIconSize : 0;
}
