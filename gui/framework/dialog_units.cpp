#include "gui/framework/dialog_units.h"

#include <algorithm>

namespace tarvik::fw {
namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

}  // namespace

DialogUnits DialogUnits::OfFont(int lettersWidth, int lineHeight)
{
    return {std::max(1, MulDiv(lettersWidth, 1, 52)), std::max(1, lineHeight)};
}

DialogUnits DialogUnits::Covering(const DialogUnits& other) const
{
    return {std::max(m_baseX, other.m_baseX), std::max(m_baseY, other.m_baseY)};
}

DialogUnits DialogUnits::SpanningX(int dlu, int px) const
{
    DialogUnits units = *this;
    if (dlu > 0)
        while (units.ToPixelsX(dlu) < px)
            units.m_baseX = std::max(units.m_baseX + 1, px * 4 / dlu);
    return units;
}

DialogUnits DialogUnits::SpanningY(int dlu, int px) const
{
    DialogUnits units = *this;
    if (dlu > 0)
        while (units.ToPixelsY(dlu) < px)
            units.m_baseY = std::max(units.m_baseY + 1, px * 8 / dlu);
    return units;
}

int DialogUnits::ToPixelsX(int dlu) const
{
    return MulDiv(dlu, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int dlu) const
{
    return MulDiv(dlu, m_baseY, 8);
}

CRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    // Both edges are mapped, not the edge and the size: controls that meet in dialog units
    // then meet in pixels too, where rounding the size apart could make them overlap.
    return {ToPixelsX(x), ToPixelsY(y), ToPixelsX(x + cx), ToPixelsY(y + cy)};
}

CSize DialogUnits::ClientSize(const res::DialogTemplate& tmpl) const
{
    return {ToPixelsX(tmpl.cx), ToPixelsY(tmpl.cy)};
}

}  // namespace tarvik::fw
