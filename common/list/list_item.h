#pragma once
// The list-view item record and the style, state and format bits of the report list, with
// the values of the system's list control, so callers set rows the way the system does.

#include "platform/gui/gdi_types.h"

#include <cstdint>

using COLORREF = zov::gui::ColorRef; // 0x00BBGGRR

// Item record fields (LVITEM::mask).
inline constexpr unsigned LVIF_TEXT = 0x0001;
inline constexpr unsigned LVIF_IMAGE = 0x0002;
inline constexpr unsigned LVIF_PARAM = 0x0004;
inline constexpr unsigned LVIF_STATE = 0x0008;

// Item states.
inline constexpr unsigned LVIS_FOCUSED = 0x0001;
inline constexpr unsigned LVIS_SELECTED = 0x0002;
inline constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000;

// Column formats.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

// Special widths of SetColumnWidth.
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// Styles of the report list that change its behaviour here.
inline constexpr unsigned LVS_SINGLESEL = 0x0004;
inline constexpr unsigned LVS_SHOWSELALWAYS = 0x0008;
inline constexpr unsigned LVS_EDITLABELS = 0x0200;
inline constexpr unsigned LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr unsigned LVS_NOCOLUMNHEADER = 0x4000;

// One row (iSubItem 0) or cell of the list. Texts are UTF-8.
struct LVITEM {
  unsigned mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  unsigned state = 0;
  unsigned stateMask = 0;
  const char* pszText = nullptr;
  int iImage = 0;
  std::intptr_t lParam = 0;
};
