/*
 * Puts an errno into strerror's words and shows them, after the file name, under the caller's
 * message.
 */
#include "gui/save_message.h"

#include <cstring>

#include "gui/framework/message_box.h"

std::string SaveFailureDetail(const std::string& file, int error)
{
    return file + ": " + std::strerror(error) + ".";
}

void ShowSaveFailure(unsigned nIDPrompt, const std::string& file, int error)
{
    AfxMessageBox(nIDPrompt, SaveFailureDetail(file, error));
}
