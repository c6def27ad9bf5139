/*
 * Puts the file name and the system's words for an errno value under a message the caller picks.
 */
#include "ui/save_message.h"

#include <cstring>

#include "ui/framework/message_box.h"

std::string SaveFailureDetail(const std::string& file, int error)
{
    return file + ": " + std::strerror(error) + ".";
}

void ShowSaveFailure(unsigned nIDPrompt, const std::string& file, int error)
{
    AfxMessageBox(nIDPrompt, SaveFailureDetail(file, error));
}
