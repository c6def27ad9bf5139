#pragma once
// CAboutPage: the "About" page: the program icon, its name and version, and what it is for.
// Everything it shows is in its template.

#include "gui/framework/framework.h"

class CAboutPage : public CPropertyPage {
public:
    CAboutPage() : CPropertyPage(tarvik::res::IDD_ABOUT_PAGE) {}
};
