/*
 * Borrows a pane by saving it, overwriting its settings through the bar's setters, and restoring
 * it in the destructor.
 */
#include "common/statusbar/x_pane_text.h"

#include "common/statusbar/x_status_bar.h"

XPaneText::XPaneText(const char* text, int pane) : m_pane(pane) {
  XStatusBar* bar = XStatusBar::aktBar;
  if (!bar)
    return;
  // Must come before the setters, or the copy would hold the temporary settings. The mode keeps
  // its layout bits only, so scrolling and repeating stop meanwhile.
  bar->SavePane(pane);
  bar->SetMode(pane, (bar->GetMode(pane) & pane_mode::LayoutMask) | pane_mode::Text);
  const zov::gui::ColorRef fg = bar->GetFgColor(pane, true);
  const zov::gui::ColorRef bk = bar->GetBkColor(pane, true);
  bar->SetFgColor(pane, fg, fg);
  bar->SetBkColor(pane, bk, bk);
  bar->SetText(pane, text, text);
}

XPaneText::~XPaneText() {
  if (XStatusBar* bar = XStatusBar::aktBar)
    bar->RestorePane(m_pane);
}

XPaneText& XPaneText::operator=(const XPaneText& other) {
  m_pane = other.m_pane;
  return *this;
}
