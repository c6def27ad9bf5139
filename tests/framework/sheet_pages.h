#pragma once
// The program's own pages for the property-sheet tests, each counting how often it was
// initialised. They read the application's profile, which the fixture keeps in a scratch
// directory, so they start from the profile's defaults.

#include "gui/about_page.h"
#include "gui/comsetup_page.h"
#include "gui/filter_page.h"
#include "gui/framework/framework.h"
#include "gui/options_page.h"

namespace tarvik::test {

template <typename Page>
class CCountedPage : public Page {
public:
    CCountedPage() : Page(AfxGetApp()->GetProfile()) {}
    int m_nInits = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++m_nInits;
        return Page::OnInitDialog();
    }
};

// Template 129: three rows of caption and unsigned edges; only the low edge is bounded.
using CBandTestPage = CCountedPage<CFilterPage>;
// Template 130: the lists and the device field.
using CListTestPage = CCountedPage<CComsetupPage>;
// Template 133: two check boxes and two range-checked numbers with up-down controls.
using COptionsTestPage = CCountedPage<COptionsPage>;
// Template 131: nothing to exchange.
using CAboutTestPage = CAboutPage;

}  // namespace tarvik::test
