// The program: one application object, run by the framework's entry.

#include "ui/main_app.h"

namespace {

CMainApp theApp;

}  // namespace

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
