// The DDV_ checks: plain rules on the values DDX_ has read, whatever shows the controls.

#include <string>

#include "res/resource_ids.h"
#include "gui/framework/data_exchange.h"
#include "gui/framework/resource_text.h"

namespace {

// The range check of both DDV_MinMax routines, compared in the member's own type.
template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (!pDX->m_bSaveAndValidate || pDX->Failed() || (value >= minVal && value <= maxVal))
        return;
    pDX->Fail(tarvik::res::IDP_PARSE_INT_RANGE,
              tarvik::fw::FillArgs(tarvik::fw::LoadString(tarvik::res::IDP_PARSE_INT_RANGE),
                                   {std::to_string(minVal), std::to_string(maxVal)}));
}

}  // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned int value, unsigned int minVal, unsigned int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
