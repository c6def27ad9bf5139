#pragma once
// A profile that could not be written, as the operator learns of it: which file, and why
// in words ("No space left on device"), under the message that says what is lost.

#include <string>

// "<file>: <reason>."
std::string SaveFailureDetail(const std::string& file, int error);

// Shows message nIDPrompt (IDS_SETTINGS_NOT_SAVED or IDS_POSITION_NOT_SAVED) with the detail.
void ShowSaveFailure(unsigned nIDPrompt, const std::string& file, int error);
