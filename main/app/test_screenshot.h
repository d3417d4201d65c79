#pragma once
// For tests of the whole program: with ZOV_SCREENSHOT set to a file path, the program writes a
// picture of its windows (the main frame with the splash screen over it) to that file soon
// after start-up and then closes its main window as the user would.

class CMainFrame;

namespace test_screenshot {

inline constexpr char Variable[] = "ZOV_SCREENSHOT";
inline constexpr int DelayMs = 1500;

void schedule(CMainFrame& frame, const char* path);

} // namespace test_screenshot
