#pragma once
// CBrenlowApp: the set-up tool's start-up, run once by the installation. While "PWD" holds the
// no-password-yet marker it runs the password dialog, then stores the installation folder (the
// process's current folder) as "CurrentPath"; otherwise it shows "Program may be used only at
// setup time!" and stores nothing. The program ends afterwards either way.

class CBrenlowApp {
public:
  // Answers false: the program has no message loop and ends.
  bool InitInstance();
};

// The program: the application object, then the start-up.
int brenlow_main(int argc, char** argv);
