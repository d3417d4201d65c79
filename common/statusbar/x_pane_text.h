#pragma once
// XPaneText: shows a temporary text in a pane of the most recently built status bar for one
// scope, in the pane's on colours, and puts the pane back as it was when the scope ends.
// Without a bar it does nothing.

class XPaneText {
public:
  /// text: UTF-8; pane: the pane index.
  XPaneText(const char* text, int pane);
  ~XPaneText();
  XPaneText& operator=(const XPaneText& other);

private:
  int m_pane;
};
