#pragma once
// Windows-1252, the code page of profiles written on Windows machines in the West.

namespace tarvik::platform {

// The character a byte stands for; the code page's five unassigned bytes as the
// characters of the same number (as Latin-1 reads them).
char32_t CharOf1252(unsigned char b);

}  // namespace tarvik::platform
