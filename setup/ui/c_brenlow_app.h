#pragma once
// CBrenlowApp: the set-up tool's start-up, run once by the installation. While "PWD" holds the
// no-password-yet marker it runs the password dialog, then stores the installation folder (the
// process's current folder) as "CurrentPath"; otherwise it shows "Program may be used only at
// setup time!" and stores nothing. The program ends afterwards either way. A store that is not
// used (another user's file, or one others may write to, in a folder shared with them) is told
// by the store's own box alone, and the program ends with a status that says nothing was set up.

class CBrenlowApp {
public:
  // Answers false: the program has no message loop and ends.
  bool InitInstance();

  // The program's exit status after InitInstance: UntrustedStore when the store was not used.
  int exit_status() const { return m_exit_status; }
  static constexpr int UntrustedStore = 2;

private:
  int m_exit_status = 0;
};

// The program: the application object, then the start-up.
int brenlow_main(int argc, char** argv);
